/*
 * Fills in values that the delivered data lacks or holds in another form. Three steps work on a
 * single tax block; the fourth works on the whole Bearbeitungsvorgang and sets the recipient of
 * its Fallinformation. The Telenummer step leaves its number in the block and the form-field step
 * reads it from there, so they have to run in that order on the same block. New identifiers also
 * go into the BearbeitungsErgebnis, from which the result document takes them.
 */
#include "comp/zupoxal2/steps/Anreicherungen.h"

#include "comp/zupoxal2/data/DatenZugriff.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALIdentifier.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/FinanzamtsdatenService.h"
#include "util/Conversion.h"
#include "util/StringUtils.h"

#include <stdexcept>

namespace zupo::xal2 {

namespace {

const std::string LEERRAUM = " \t\r\n";

// Length of one part of the Rueckuebermittlung key in the fields 0100073 to 0100075.
constexpr std::size_t SCHLUESSEL_TEIL = 999;

XALIdentifier feldIdentifier(const char* feldnummer, const tarvikrules_27_0::IMetaDatenartVZApp& meta)
{
    return XALIdentifier(lookupPfadName(feldnummer, meta));
}

} // namespace

AnreichernTeleNummer::AnreichernTeleNummer(zupo::util::RandomGenerator& zufall) : zufall_(zufall)
{
}

std::shared_ptr<AnreichernTeleNummer> AnreichernTeleNummer::create(zupo::util::RandomGenerator& zufall)
{
    return std::make_shared<AnreichernTeleNummer>(zufall);
}

int AnreichernTeleNummer::process(Fallinformation&, XALErklDaten& daten, const VerarbeitungsKontext& kontext,
                                  BearbeitungsErgebnis& ergebnis)
{
    pluginLog(LogLevel::Debug, "Telenummer wird generiert");
    const FinanzamtsdatenService* finanzamtsdaten = kontext.getFinanzamtsdatenService();
    if (finanzamtsdaten == nullptr) {
        pluginLog(LogLevel::Error, "Interner Fehler: Kein Dienst fuer Finanzamtsdaten vorhanden");
        return ergebnis::INTERNER_FEHLER;
    }
    std::string teleNummer;
    try {
        // The numbers already in use are passed as exclusions. A failed draw arrives as
        // std::runtime_error and is turned into a return code here, before the block or the result
        // has been touched.
        teleNummer = zufall_.createRandomString(3, finanzamtsdaten->getVerwendeteTelenummern());
    } catch (const std::runtime_error& fehler) {
        pluginLog(LogLevel::Error, "Telenummer kann nicht erzeugt werden: ", fehler.what());
        return ergebnis::INTERNER_FEHLER;
    }
    daten.setTeleNummer(teleNummer);
    ergebnis.setTelenummer(teleNummer);
    return ergebnis::OK;
}

AnreichernOrdnungsbegriff::AnreichernOrdnungsbegriff(std::shared_ptr<IOrdnungsbegriff> builder)
    : builder_(std::move(builder))
{
}

std::shared_ptr<AnreichernOrdnungsbegriff> AnreichernOrdnungsbegriff::create(std::shared_ptr<IOrdnungsbegriff> builder)
{
    return std::make_shared<AnreichernOrdnungsbegriff>(std::move(builder));
}

int AnreichernOrdnungsbegriff::process(Fallinformation& fallinfo, XALErklDaten& daten,
                                       const VerarbeitungsKontext& kontext, BearbeitungsErgebnis& ergebnis)
{
    // Other kinds pass with OK before the builder is asked, so their StNr stays as delivered and
    // the result gets no Ordnungsbegriff.
    if (daten.getOrdNrArt() != "O")
        return ergebnis::OK;
    pluginLog(LogLevel::Info, "Neuaufnahme einer Erklaerungssteuer");
    const std::string ordnungsbegriff = builder_->build(fallinfo, daten, kontext);
    // The length is tested before the first store: a builder text of 12 characters, or an empty
    // one, ends here and is not set as StNr or in the result.
    if (ordnungsbegriff.size() != 13) {
        pluginLog(LogLevel::Error, "Ordnungsmerkmal ist nicht 13 Zeichen lang");
        return ergebnis::INTERNER_FEHLER;
    }
    daten.setStNr(ordnungsbegriff);
    ergebnis.setOrdnungsbegriff(ordnungsbegriff);
    return ergebnis::OK;
}

AnreichernESt1A::AnreichernESt1A(const tarvikrules_27_0::IMetaDatenartVZApp& meta) : meta_(meta)
{
}

std::shared_ptr<AnreichernESt1A> AnreichernESt1A::create(const tarvikrules_27_0::IMetaDatenartVZApp& meta)
{
    return std::make_shared<AnreichernESt1A>(meta);
}

int AnreichernESt1A::process(Fallinformation&, XALErklDaten& daten, const VerarbeitungsKontext&, BearbeitungsErgebnis&)
{
    pluginLog(LogLevel::Debug,
              "Anreichern der Telenummer und der Rueckuebermittlungsdaten bei einer Erklaerungssteuer");
    const XALIdentifier teleNummer = feldIdentifier("0100070", meta_);
    const XALIdentifier art = feldIdentifier("0100071", meta_);
    const XALIdentifier adresse = feldIdentifier("0100072", meta_);
    const XALIdentifier schluessel1 = feldIdentifier("0100073", meta_);
    const XALIdentifier schluessel2 = feldIdentifier("0100074", meta_);
    const XALIdentifier schluessel3 = feldIdentifier("0100075", meta_);

    // The Telenummer is written even when it is empty. The values below are set only when present,
    // so that a missing one does not overwrite its field with an empty text.
    daten.setWert(teleNummer, daten.getTeleNummer());
    if (!daten.getArtRueckuebermittlung().empty())
        daten.setWert(art, daten.getArtRueckuebermittlung());
    if (!daten.getAdresseRueckuebermittlung().empty())
        daten.setWert(adresse, daten.getAdresseRueckuebermittlung());
    const std::string& schluessel = daten.getSchluesselRueckuebermittlung();
    if (!schluessel.empty())
        daten.setWert(schluessel1, schluessel.substr(0, SCHLUESSEL_TEIL));
    // The key is spread over three fields. With 2500 characters the first takes positions 0 to
    // 998, the second 999 to 1997 and the third the remaining 502. The strict comparisons keep a
    // key of exactly 999 characters in the first field alone and the start position given to
    // substr inside the text.
    if (schluessel.size() > SCHLUESSEL_TEIL)
        daten.setWert(schluessel2, schluessel.substr(SCHLUESSEL_TEIL, SCHLUESSEL_TEIL));
    if (schluessel.size() > 2 * SCHLUESSEL_TEIL)
        daten.setWert(schluessel3, schluessel.substr(2 * SCHLUESSEL_TEIL));

    // Only data version "2" gets this field, coded as "1" for "ja" and "2" for "nein"; another
    // text, including an empty one, leaves it unset.
    if (daten.getVersionsnummerDatensatz() == "2") {
        const XALIdentifier bescheid = feldIdentifier("0100076", meta_);
        if (daten.getRueckuebermittlungBescheid() == "ja")
            daten.setWert(bescheid, "1");
        else if (daten.getRueckuebermittlungBescheid() == "nein")
            daten.setWert(bescheid, "2");
    }
    return ergebnis::OK;
}

std::shared_ptr<AnreichernEmpfaenger> AnreichernEmpfaenger::create()
{
    return std::make_shared<AnreichernEmpfaenger>();
}

int AnreichernEmpfaenger::process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                                  BearbeitungsErgebnis&)
{
    const char* const keineNutzdaten = "Es liegen keine Nutzdaten vor";
    const XALNutzdatenListe* liste = getNutzdatenListe(&vorgang, keineNutzdaten);
    if (liste == nullptr)
        return ergebnis::OK;
    // An empty list counts as nothing to do, like a missing one, and returns OK. The test has to
    // come before getDaten(0) below.
    if (liste->getAnzahl() == 0) {
        pluginLog(LogLevel::Error, keineNutzdaten);
        return ergebnis::OK;
    }
    Fallinformation* fallinfo = vorgang.getFallinformation();
    if (fallinfo == nullptr) {
        pluginLog(LogLevel::Error, "Inkonsistenter Zustand: Es liegt keine Fallinformation vor");
        return ergebnis::INKONSISTENTER_ZUSTAND;
    }
    const XALDaten& block = *liste->getDaten(0);
    const std::string art = zupo::util::trim(block.getEmpfaengerId(), LEERRAUM);
    const std::string empfaenger = zupo::util::trim(block.getEmpfaenger(), LEERRAUM);
    if (art == "F") {
        const FinanzamtsdatenService* finanzamtsdaten = kontext.getFinanzamtsdatenService();
        if (finanzamtsdaten == nullptr) {
            pluginLog(LogLevel::Error, "Interner Fehler: Kein Dienst fuer Finanzamtsdaten vorhanden");
            return ergebnis::INTERNER_FEHLER;
        }
        // The first two characters of the office number select the federal state: "5312" is looked
        // up with "53". An empty text is valid for substr at position 0.
        const auto land = static_cast<std::int32_t>(zupo::util::toUnsigned(empfaenger.substr(0, 2), 0));
        fallinfo->setEmpfaenger(finanzamtsdaten->getLandEmpfaenger(land));
    } else {
        fallinfo->setEmpfaenger(empfaenger);
    }
    // Both branches end in kind "L", since a tax office has been replaced by its state's recipient
    // by now. The block is read through a const reference and keeps its own kind.
    fallinfo->setEmpfaengerArt("L");
    return ergebnis::OK;
}

} // namespace zupo::xal2
