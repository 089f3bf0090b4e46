#include "comp/zupoxal2/steps/VorsatzChecks.h"

#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "platform/plugin2/Fallinformation.h"
#include "util/Conversion.h"
#include "util/StringUtils.h"

#include <cstdint>
#include <stdexcept>

namespace zupo::xal2 {

namespace {

// Only these four characters count as blank. A value made of a form feed, for instance, is not
// reduced to an empty text and passes CheckNotEmpty.
const std::string LEERRAUM = " \t\r\n";

std::string getrimmt(const std::string& text)
{
    return zupo::util::trim(text, LEERRAUM);
}

std::string inAnfuehrung(const std::string& text)
{
    return "\"" + text + "\"";
}

// Compares the length with the limit under a numeric relation code. With relation 1 and limit 50,
// a length of 50 holds and 51 does not. An unknown code is not noticed when the check is created
// but throws here, on the first block it sees.
bool relationGilt(int relation, std::size_t laenge, unsigned grenze)
{
    switch (relation) {
    case 0: return laenge < grenze;
    case 1: return laenge <= grenze;
    case 2: return laenge == grenze;
    case 3: return laenge >= grenze;
    case 4: return laenge > grenze;
    case 5: return laenge != grenze;
    default: throw std::runtime_error("Ungueltige Relation");
    }
}

// The wording must stay in step with the cases of relationGilt, because the log message combines
// both. CheckSize calls this after relationGilt has returned false, so an unknown code has already
// thrown there and does not reach the default branch from that path.
const char* relationText(int relation)
{
    switch (relation) {
    case 0: return "kleiner als";
    case 1: return "kleiner als oder gleich";
    case 2: return "gleich";
    case 3: return "groesser als oder gleich";
    case 4: return "groesser als";
    case 5: return "ungleich";
    default: throw std::runtime_error("Ungueltige Relation");
    }
}

} // namespace

CheckNotEmpty::CheckNotEmpty(std::string feldname, ErklTextGetter getter, int fehlercode, int fehlernummer)
    : feldname_(std::move(feldname)), getter_(getter), fehlercode_(fehlercode), fehlernummer_(fehlernummer)
{
}

std::shared_ptr<CheckNotEmpty> CheckNotEmpty::create(const std::string& feldname, ErklTextGetter getter, int fehlercode,
                                                     int fehlernummer)
{
    return std::make_shared<CheckNotEmpty>(feldname, getter, fehlercode, fehlernummer);
}

// Reads the field through the stored member pointer and trims a copy, so the block itself stays
// unchanged. A value of blanks and line breaks therefore counts as empty.
int CheckNotEmpty::process(Fallinformation&, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                           BearbeitungsErgebnis& ergebnis)
{
    if (!getrimmt((daten.*getter_)()).empty())
        return ergebnis::OK;
    pluginLog(LogLevel::Error, inAnfuehrung(feldname_), " ist leer");
    // The configured code decides whether an entry is written: with FEHLER_GEFUNDEN the error
    // number goes into the result, with any other code the failure is just logged and returned to
    // the caller.
    if (fehlercode_ == ergebnis::FEHLER_GEFUNDEN)
        ergebnis.addFehlerNummer(daten.getNutzdatenTicket(), fehlernummer_, kontext);
    return fehlercode_;
}

CheckErklContent::CheckErklContent(std::string feldname, ErklTextGetter getter, const std::string& erlaubteWerte,
                                   int fehlercode, int fehlernummer)
    : feldname_(std::move(feldname)),
      getter_(getter),
      erlaubteWerte_(zupo::util::split(erlaubteWerte, ",:;")),
      fehlercode_(fehlercode),
      fehlernummer_(fehlernummer)
{
}

std::shared_ptr<CheckErklContent> CheckErklContent::create(const std::string& feldname, ErklTextGetter getter,
                                                           const std::string& erlaubteWerte, int fehlercode,
                                                           int fehlernummer)
{
    return std::make_shared<CheckErklContent>(feldname, getter, erlaubteWerte, fehlercode, fehlernummer);
}

int CheckErklContent::process(Fallinformation&, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                              BearbeitungsErgebnis& ergebnis)
{
    // The value is trimmed, but the allowed parts are compared as they were split. The list must
    // thus be written without blanks around its separators: " 2" in the block matches the part
    // "2", while a part " 2" would match nothing. As empty parts are kept, a list such as "ja,"
    // also accepts an empty value.
    const std::string wert = getrimmt((daten.*getter_)());
    for (const std::string& erlaubt : erlaubteWerte_)
        if (wert == erlaubt)
            return ergebnis::OK;
    pluginLog(LogLevel::Error, inAnfuehrung(feldname_), " ist nicht ", zupo::util::joinAlternatives(erlaubteWerte_));
    if (fehlercode_ == ergebnis::FEHLER_GEFUNDEN)
        ergebnis.addFehlerNummer(daten.getNutzdatenTicket(), fehlernummer_, kontext);
    return fehlercode_;
}

CheckSize::CheckSize(std::string feldname, ErklTextGetter getter, int relation, unsigned grenze, int fehlercode,
                     int fehlernummer)
    : feldname_(std::move(feldname)),
      getter_(getter),
      relation_(relation),
      grenze_(grenze),
      fehlercode_(fehlercode),
      fehlernummer_(fehlernummer)
{
}

std::shared_ptr<CheckSize> CheckSize::create(const std::string& feldname, ErklTextGetter getter, int relation,
                                             unsigned grenze, int fehlercode, int fehlernummer)
{
    return std::make_shared<CheckSize>(feldname, getter, relation, grenze, fehlercode, fehlernummer);
}

int CheckSize::process(Fallinformation&, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                       BearbeitungsErgebnis& ergebnis)
{
    // size() counts the bytes of the string as stored, including leading and trailing blanks, so
    // padding uses up part of the limit.
    if (relationGilt(relation_, (daten.*getter_)().size(), grenze_))
        return ergebnis::OK;
    pluginLog(LogLevel::Error, "Die Laenge von ", inAnfuehrung(feldname_), " ist nicht ", relationText(relation_), " ",
              grenze_);
    if (fehlercode_ == ergebnis::FEHLER_GEFUNDEN)
        ergebnis.addFehlerNummer(daten.getNutzdatenTicket(), fehlernummer_, kontext);
    return fehlercode_;
}

CheckSteuerungszeichen::CheckSteuerungszeichen(ErklTextGetter getter, std::string feldname, bool zeilenumbruchErlaubt)
    : getter_(getter), feldname_(std::move(feldname)), zeilenumbruchErlaubt_(zeilenumbruchErlaubt)
{
}

std::shared_ptr<CheckSteuerungszeichen> CheckSteuerungszeichen::create(ErklTextGetter getter,
                                                                       const std::string& feldname,
                                                                       bool zeilenumbruchErlaubt)
{
    return std::make_shared<CheckSteuerungszeichen>(getter, feldname, zeilenumbruchErlaubt);
}

// The context stays unused because this check has no error number to look up; it fills the entry
// itself and, unlike the configurable checks, has one fixed failure code.
int CheckSteuerungszeichen::process(Fallinformation&, XALErklDaten& daten, const VerarbeitungsKontext&,
                                    BearbeitungsErgebnis& ergebnis)
{
    // The search result npos means that no invalid character was found. The flag passed along
    // decides whether tab, LF and CR are tolerated.
    if (zupo::util::findInvalidCharacter((daten.*getter_)(), zeilenumbruchErlaubt_) == std::string::npos)
        return ergebnis::OK;
    pluginLog(LogLevel::Error, inAnfuehrung(feldname_), " enthaelt ungueltige Zeichen");
    BearbeitungsMeldung meldung;
    meldung.nutzdatenticket = daten.getNutzdatenTicket();
    meldung.feldidentifikator = feldname_;
    meldung.regelName = "formalePruefung";
    meldung.fachlicheId = "ZeichenNichtImZeichensatz";
    meldung.text = "Das Feld '$" + feldname_ + "$' enthält ein oder mehrere ungültige Zeichen.";
    ergebnis.addFehler(meldung);
    return ergebnis::FEHLER_GEFUNDEN;
}

std::shared_ptr<CheckRueckuebermittlung> CheckRueckuebermittlung::create()
{
    return std::make_shared<CheckRueckuebermittlung>();
}

// Normalises the fields first and then runs the rules one after another without an early return,
// so one call can report several errors. Several rules overlap on purpose of their conditions:
// version "2" with an empty bescheid yields both 10151 and 10152.
int CheckRueckuebermittlung::process(Fallinformation& fallinfo, XALErklDaten& daten,
                                     const VerarbeitungsKontext& kontext, BearbeitungsErgebnis& ergebnis)
{
    const std::string& artRoh = daten.getArtRueckuebermittlung();
    // Trimming is limited to texts of at most 10 characters so that the length rule below still
    // sees the raw length of longer ones. "INTERNET" plus two blanks has 10 characters and becomes
    // "INTERNET"; with three blanks it stays at 11, fails with 10412 and also no longer equals
    // "INTERNET".
    const std::string art = artRoh.size() <= 10 ? getrimmt(artRoh) : artRoh;
    const std::string version = getrimmt(daten.getVersionsnummerDatensatz());
    const std::string bescheid = getrimmt(daten.getRueckuebermittlungBescheid());
    const std::string& schluesselRoh = daten.getSchluesselRueckuebermittlung();
    // The same pattern as for art: a key within the limit is trimmed and may become empty, a
    // longer one keeps its raw length for the rule on 2997 characters.
    const std::string schluessel = schluesselRoh.size() <= 2997 ? getrimmt(schluesselRoh) : schluesselRoh;
    // The address is not trimmed. A single blank therefore counts as content and fails with 10158
    // when bescheid is "nein".
    const std::string& adresse = daten.getAdresseRueckuebermittlung();
    // The second argument becomes 4294967295, a value that cannot be mistaken for the manufacturer
    // number 200 tested below.
    const std::uint32_t hersteller = zupo::util::toUnsigned(fallinfo.getHerstellerId(), static_cast<std::uint32_t>(-1));
    const std::string versandart = fallinfo.getVersandart();

    int code = ergebnis::OK;
    // Captures by reference so that each failed rule logs, appends its entry and sets the shared
    // code. Nothing sets the code back to OK, so one failure is enough for the final result,
    // however many rules pass afterwards.
    auto fehler = [&](const char* meldung, int fehlernummer) {
        pluginLog(LogLevel::Error, meldung);
        ergebnis.addFehlerNummer(daten.getNutzdatenTicket(), fehlernummer, kontext);
        code = ergebnis::FEHLER_GEFUNDEN;
    };

    if (art.size() > 10)
        fehler("Element <ArtRueckuebermittlung> ist laenger als 10 Zeichen", 10412);
    if (version == "2" && bescheid.empty())
        fehler("Das Attribut bescheid des Elements <Rueckuebermittlung> ist leer", 10151);
    if (version == "2" && bescheid != "ja" && bescheid != "nein")
        fehler("Das Attribut bescheid des Elements <Rueckuebermittlung> weder \"ja\" noch \"nein\"", 10152);
    // Three combinations are accepted: "ja" with "INTERNET", anything other than "ja" with an
    // empty art, and "PK" for manufacturer 200 whatever bescheid says. A missing bescheid is
    // treated like "nein" here, so "INTERNET" without "ja" fails with 10150.
    const bool artErlaubt = (bescheid == "ja" && art == "INTERNET") || (bescheid != "ja" && art.empty())
                            || (hersteller == 200 && art == "PK");
    if (!artErlaubt)
        fehler("Falls eine Bescheidabholung gewünscht ist, darf das Element <ArtRueckuebermittlung> nur den Wert "
               "\"INTERNET\" enthalten, andernfalls muss es leer sein",
               10150);
    if (schluessel.size() > 2997)
        fehler("Das Element <SchluesselRueckuebermittlung> ist laenger als 2997 Zeichen", 10413);
    // With "ja" a key is demanded just for the send type "send-NoSig"; other send types may leave
    // it empty or fill it. With "nein" it must be empty. For any other bescheid the key's presence
    // is not judged, though its length has been tested above.
    if (bescheid == "ja") {
        if (versandart == "send-NoSig" && schluessel.empty())
            fehler("Das Element <SchluesselRueckuebermittlung> ist leer obwohl der Vorgang send-NoSig ist", 10153);
    } else if (bescheid == "nein" && !schluessel.empty()) {
        fehler("Das Element <SchluesselRueckuebermittlung> ist nicht leer obwohl das Attribut bescheid des Elements "
               "<Rueckuebermittlung> den Wert \"nein\" hat",
               10155);
    }
    if (adresse.size() > 290)
        fehler("Das Element <AdresseRueckuebermittlung> ist laenger als 290 Zeichen", 10414);
    if (bescheid == "nein" && !adresse.empty())
        fehler("Das Element <AdresseRueckuebermittlung> ist nicht leer, obwohl das Attribut bescheid des Elements "
               "<Rueckuebermittlung> den Wert \"nein\" hat",
               10158);
    return code;
}

// Registers the checks in a fixed order with their error numbers. The getter pointer and the field
// name are passed separately, so both must name the same field or messages will point to the wrong
// one.
CheckVorsatz::CheckVorsatz() : checks_(ErklProcessingSteps::create("Allgemeiner Vorsatz-Check"))
{
    const int fehler = ergebnis::FEHLER_GEFUNDEN;
    checks_->add(
        CheckNotEmpty::create("VersionsnummerDatensatz", &XALErklDaten::getVersionsnummerDatensatz, fehler, 10421));
    // A list without separators gives a single allowed value, so the trimmed version must be
    // exactly "2".
    checks_->add(CheckErklContent::create("VersionsnummerDatensatz", &XALErklDaten::getVersionsnummerDatensatz, "2",
                                          fehler, 10432));
    checks_->add(CheckNotEmpty::create("Copyright", &XALErklDaten::getCopyright, fehler, 6));
    // Relation 1 means "at most": 50 characters pass, 51 give error 10411.
    checks_->add(CheckSize::create("Copyright", &XALErklDaten::getCopyright, 1, 50, fehler, 10411));
    checks_->add(CheckSteuerungszeichen::create(&XALErklDaten::getCopyright, "Copyright", false));
    checks_->add(CheckRueckuebermittlung::create());
    // CheckRueckuebermittlung tests the address for length and presence but not for its
    // characters, which is why this check is added as well.
    checks_->add(CheckSteuerungszeichen::create(&XALErklDaten::getAdresseRueckuebermittlung,
                                                "AdresseRueckuebermittlung", false));
}

std::shared_ptr<CheckVorsatz> CheckVorsatz::create()
{
    return std::make_shared<CheckVorsatz>();
}

int CheckVorsatz::process(Fallinformation& fallinfo, XALDaten& daten, const VerarbeitungsKontext& kontext,
                          BearbeitungsErgebnis& ergebnis)
{
    // The cast to a reference's address yields null for a block of another type. In that case no
    // check runs and no entry is added; the caller learns of it through the return code alone.
    auto* erkl = dynamic_cast<XALErklDaten*>(&daten);
    if (erkl == nullptr)
        return ergebnis::INTERNER_FEHLER;
    return checks_->process(fallinfo, *erkl, kontext, ergebnis);
}

int CheckVorsatz::countSteps(const std::string& typName) const
{
    // Adds the count inside the composite to what the base class counts for this step, since the
    // base method alone does not look into checks_.
    return checks_->countSteps(typName) + INutzdatenProcessingStep::countSteps(typName);
}

} // namespace zupo::xal2
