/*
 * Runs the formal check: it walks the field occurrences in the data, tests path, indices, USB and
 * value, and registers the values that pass, both as given and converted. Findings go to the
 * caller's IErgebnis, while kontext_ collects values, faulty occurrences and unknown fields.
 * Occurrences of fields without USB are registered during the walk; those with USB wait in a
 * sorted map, because their numbers are taken from the USB register once it is complete. So the
 * order is walk, registration, exclusion of faulty occurrences, then the report on unknown fields.
 * A failed test ends the work on that occurrence, not the walk.
 */
#include "rules/meta/FormatpruefungKontext.h"
#include "rules/meta/IErgebnis.h"
#include "rules/meta/IFormatDefinition.h"
#include "rules/meta/MetaUtils.h"
#include "rules/run/CheckCommand.h"
#include "rules/run/FormaleFehlerTexte.h"
#include "rules/values/IDaten.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/RegelStringUtils.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace tarvikrules_27_0 {

namespace {

using K = IFormaleFehlerConstants;

// Values longer than this are refused before any further check.
constexpr std::size_t MAX_WERT_LAENGE = 99999;

// Every CR LF pair becomes a single LF; a lone CR stays.
void normalisiereZeilenenden(std::string& wert)
{
    // Compacts the text in place from the first pair on. The write position ziel never gets ahead
    // of i, so no unread character is overwritten. For a, CR, LF, b the CR at 1 is skipped, LF and
    // b move to 1 and 2, and the length drops from 4 to 3.
    const std::size_t erstes = wert.find("\r\n");
    if (erstes == std::string::npos)
        return;
    std::size_t ziel = erstes;
    for (std::size_t i = erstes; i < wert.size(); ++i)
        if (!(wert[i] == '\r' && i + 1 < wert.size() && wert[i + 1] == '\n'))
            wert[ziel++] = wert[i];
    wert.resize(ziel);
}

// Passes the pointer through so that the null test can sit inside the constructor's initialiser
// list, where no statement could stand.
const IMetaDataValidierung* mitMetadaten(const IMetaDataValidierung* meta)
{
    if (meta == nullptr)
        throw std::invalid_argument("Für die Prüfung fehlen die Metadaten.");
    return meta;
}

} // namespace

// A null meta must raise the exception of mitMetadaten before meta-> is evaluated for
// darstellung_. Members are initialised in the order of their declaration, so kontext_ has to be
// declared ahead of darstellung_. maxErlaubterUsb_ starts at -1, above the -2 that marks a field
// without USB, so such fields never change it.
CheckCommand::CheckCommand(IValidatorIntern* regeln, const ValidierungsModus& modus, const IMetaDataValidierung* meta,
                           ILogger* logger)
    : kontext_(mitMetadaten(meta)),
      darstellung_(meta->getDezimaltrenner(), modus.darstellungsInformation, meta->getVeranlagungsJahr()),
      defdatenSteuernummer_(modus.defdatenSteuernummer),
      regeln_(regeln),
      modus_(modus),
      fehlerGewuenscht_(modus.regelart != REGELART_HINWEIS),
      meta_(meta),
      logger_(logger),
      testIdNrAnzahl_(0),
      maxErlaubterUsb_(-1)
{
}

// ergebnis must not be null: checkFeldwert dereferences it for the format check even when messages
// are switched off. A null or empty relevanteFelder means no restriction.
void CheckCommand::checkFormal(IErgebnis* ergebnis, const std::set<IdentifierImpl>* relevanteFelder)
{
    if (logger_.isDebugEnabled())
        logger_.debug("Starte die formale Pruefung");
    const Zeitstempel start = logger_.getZeitstempel();

    // Tested before the walk because the iterator, the field texts in messages and the format
    // check all use this pointer without a further test.
    IDaten* daten = kontext_.getDaten();
    if (daten == nullptr)
        throw std::runtime_error("Für die formale Prüfung wurden keine Daten übergeben.");

    WerteDesLaufs werteDesLaufs;
    std::unique_ptr<IdentifierNachName> filter;
    // An empty set leaves filter null, which gehoertZuFilter treats as a match for everything. The
    // names in the set have to be unique field names, since the lookup below uses the normalised
    // identifier.
    if (relevanteFelder != nullptr && !relevanteFelder->empty()) {
        filter = std::make_unique<IdentifierNachName>();
        for (const IdentifierImpl& feld : *relevanteFelder)
            (*filter)[feld.getName()].insert(feld);
    }

    // What the metadata answers for a path; occurrences of one field come one after the other, so the
    // answers of the previous path are kept.
    struct PfadInfo {
        // As the data name it; passed on as the name table's own text where it is an entry.
        IdentifierName pfad;
        // While this is false, the members below may still hold the answers for an earlier path
        // and must not be read.
        bool bekannt = false;
        IdentifierName name;
        // Points into the metadata and is used again for later occurrences of the same path, so
        // the vector has to stay in place during the walk.
        const std::vector<long>* maxima = nullptr;
        const IFormatDefinition* format = nullptr;
        // The value -2 means no USB. maxUsbFeld decides below how a value is registered, maxUsb is
        // the limit that checkUsb applies.
        int maxUsbFeld = -2; // getMaxUSB of the unique name
        int maxUsb = -2;     // MetaUtils::getMaxUsb of the path
    };
    PfadInfo info;
    // Forces the lookup for the first occurrence, whose path could otherwise be compared with a
    // still unset info.pfad.
    bool infoGueltig = false;

    for (FeldWerteIteratorWrapper it(logger_.getILogger(), daten->createIterator()); it.isValid(); it.next()) {
        const IdentifierImpl feld = it.getAktuellesFeld();
        if (!infoGueltig || info.pfad != feld.getIdentifierName()) {
            info.pfad = feld.getIdentifierName();
            const std::string& pfad = info.pfad.text();
            info.bekannt = MetaUtils::istBekannterPfad(pfad, meta_);
            if (info.bekannt) {
                info.name = IdentifierName(MetaUtils::getFeldname(pfad, meta_));
                const std::string& name = info.name.text();
                info.maxima = &meta_->getMaxIndices(name);
                info.format = meta_->getFormatDefinition(name);
                info.maxUsbFeld = meta_->getMaxUSB(name);
                // For a path MetaUtils::getMaxUsb asks for the unique name, as just done.
                info.maxUsb = pfad.front() == '/' ? info.maxUsbFeld : MetaUtils::getMaxUsb(pfad, meta_);
            }
            infoGueltig = true;
        }
        // Only collected here. checkFeldUnterstuetzt reports after the walk, once per path however
        // often it occurs.
        if (!info.bekannt) {
            kontext_.addUnbekanntesFeld(feld);
            continue;
        }
        const std::vector<long>& maxima = *info.maxima;
        // Has to come first: the two range checks call front() and read maxima[p] without testing
        // sizes, relying on equal, non-zero lengths.
        if (!checkIndexAnzahl(feld, maxima.size(), ergebnis))
            continue;
        // A field without a format definition is passed over without a message, and no value is
        // registered for it.
        const IFormatDefinition* format = info.format;
        if (format == nullptr)
            continue;
        // Evaluation stops at the first failure, so an occurrence gets at most one message from
        // these three. They run ahead of the filter, so fields outside it are reported too. Unlike
        // value errors, failures here do not go to addFormalFehlerFeld.
        if (!checkIndexUntergrenzen(feld, ergebnis) || !checkIndexObergrenzen(feld, maxima, ergebnis)
            || !checkUsb(feld, info.maxUsb, ergebnis))
            continue;
        // Carries the unique name but still the USB from the data; the run number is set in
        // registerFeldwerte.
        IdentifierImpl normalisiert(info.name, feld.getIndexVektor(), feld.getUsb());
        if (!gehoertZuFilter(normalisiert, filter.get()))
            continue;

        if (logger_.isDebugEnabled())
            logger_.debug(" Formatpruefung fuer Feld " + daten->getFeldtext(feld));
        // The iterator stands on the occurrence: its value is the one the data hold for it.
        std::string wert = it.getWert();
        // Measures the raw value, so a CR LF pair still counts as two characters. A length of
        // 99999 passes, 100000 is refused.
        if (wert.size() > MAX_WERT_LAENGE) {
            reportFormalFehler(ergebnis, feld, K::wertZuLang,
                               "Der Wert des Feldes '$<fieldName>$' überschreitet die maximal erlaubte Anzahl an "
                               "Zeichen.");
            kontext_.addFormalFehlerFeld(feld);
            continue;
        }
        // Done before checkFeldwert, so that neither the character set test nor the format check
        // meets the CR of a pair.
        normalisiereZeilenenden(wert);
        const std::int32_t ergebnisFormat = checkFeldwert(ergebnis, wert, feld, *format);
        // The occurrence is recorded even when messages are switched off, so it is still excluded
        // from the rules.
        if (ergebnisFormat == 1) {
            kontext_.addFormalFehlerFeld(feld);
            continue;
        }
        // Result 2 is counted but is no error: the value is converted and registered like other
        // values that pass.
        if (ergebnisFormat == 2)
            ++testIdNrAnzahl_;

        // Must precede the registration, which moves wert away.
        std::string konvertiert = format->konvertiere(wert, darstellung_, false, defdatenSteuernummer_);
        // The unique name decides here, not the limit from the path.
        if (info.maxUsbFeld == -2) {
            // Without USB the numbered identifier is the normalised one: registered right away.
            kontext_.registriereWert(normalisiert, std::move(wert), std::move(konvertiert));
            continue;
        }
        // One search gives both the entry to overwrite and the place for a new one.
        const auto stelle = werteDesLaufs.lower_bound(normalisiert);
        if (stelle != werteDesLaufs.end() && !(normalisiert < stelle->first)) {
            // The later occurrence wins; its USB was recorded with the first one.
            stelle->second = std::make_pair(std::move(wert), std::move(konvertiert));
            continue;
        }
        // normalisiert is moved into the map, so the USB register is given the key and the
        // converted value from the new entry.
        const auto neu = werteDesLaufs.emplace_hint(stelle, std::move(normalisiert),
                                                    std::make_pair(std::move(wert), std::move(konvertiert)));
        kontext_.getUsbRegister().registriereUsb(neu->first, neu->second.second);
    }

    // The occurrences with USB are numbered once the walk has met every USB.
    registerFeldwerte(werteDesLaufs);
    // Stores the exclusions under run numbers, so it too has to wait until the walk has filled the
    // USB register.
    kontext_.schliesseFormalFehlerAus();
    checkFeldUnterstuetzt(ergebnis);

    if (logger_.isTraceEnabled())
        logger_.logDauer("Die formale Prüfung benötigt ", start);
}

// Guarantees for the later index checks that there is at least one index and a maximum for each.
// Two indices where the metadata lists three maxima are refused, as is an occurrence with none at
// all.
bool CheckCommand::checkIndexAnzahl(const IdentifierImpl& feld, std::size_t erwartet, IErgebnis* ergebnis)
{
    const std::size_t anzahl = feld.getIndizes().size();
    // An occurrence needs at least the number of its form; without any index nothing can be checked.
    if (anzahl == erwartet && anzahl > 0)
        return true;
    reportFormalFehler(ergebnis, feld, K::falscheAnzahlIndices,
                       "Für das Feld '" + feld.getName() + "' wurden " + std::to_string(anzahl)
                           + " Indices spezifiziert, aber " + std::to_string(erwartet) + " Indices erwartet.");
    return false;
}

// Needs at least one index, as checkIndexAnzahl ensures. The first index is the form number, the
// last of several is the line, and those between are context instances. With {2, 0, 1} the loop
// stops at p = 1 with zuKleineKontextnummer, with {2, 1, 0} at p = 2 with zuKleineZeile. Only the
// first bad index is reported.
bool CheckCommand::checkIndexUntergrenzen(const IdentifierImpl& feld, IErgebnis* ergebnis)
{
    const std::vector<int>& indizes = feld.getIndizes();
    if (indizes.front() < 1) {
        addFormalFehler(ergebnis, feld, K::zuKleineLfdNummer,
                        "Das Feld '$<fieldName>$' befindet sich auf einem Vordruck mit ungültiger Nummer.");
        return false;
    }
    for (std::size_t p = 1; p < indizes.size(); ++p) {
        if (indizes[p] >= 1)
            continue;
        if (p + 1 == indizes.size())
            addFormalFehler(ergebnis, feld, K::zuKleineZeile,
                            "Das Feld '$<fieldName>$' hat eine ungültige Zeilennummer.");
        else
            addFormalFehler(ergebnis, feld, K::zuKleineKontextnummer,
                            "Die Instanznummer für Kontext '" + kontextName(feld.getName(), p) + "' wurde mit "
                                + std::to_string(indizes[p])
                                + " spezifiziert, es sind aber nur Zahlen größer 0 erlaubt.");
        return false;
    }
    return true;
}

// Mirrors the roles of checkIndexUntergrenzen against the maxima, which are inclusive. Indices {3,
// 5} with maxima {5, 4} pass the first test and fail at p = 1, the last position, with
// zuGrosseZeile. The vectors must have equal length.
bool CheckCommand::checkIndexObergrenzen(const IdentifierImpl& feld, const std::vector<long>& maxima,
                                         IErgebnis* ergebnis)
{
    const std::vector<int>& indizes = feld.getIndizes();
    if (indizes.front() > maxima.front()) {
        reportFormalFehler(ergebnis, feld, K::zuGrosseLfdNummer,
                           "Laufende Nummer für das Feld '$<fieldName>$' ist größer als die maximal erlaubte laufende "
                           "Nummer.");
        return false;
    }
    for (std::size_t p = 1; p < indizes.size(); ++p) {
        if (indizes[p] <= maxima[p])
            continue;
        if (p + 1 == indizes.size())
            reportFormalFehler(ergebnis, feld, K::zuGrosseZeile,
                               "Zeilenangabe für das Feld '$<fieldName>$' ist größer als die maximal erlaubte "
                               "Zeilenangabe.");
        else
            reportFormalFehler(ergebnis, feld, K::zuGrosseKontextnummer,
                               "Die Instanznummer für Kontext '" + kontextName(feld.getName(), p) + "' wurde mit "
                                   + std::to_string(indizes[p]) + " spezifiziert, es sind aber maximal "
                                   + std::to_string(maxima[p]) + " erlaubt.");
        return false;
    }
    return true;
}

// Cuts the path after the element that belongs to index k, for use in messages. For "/A/B/C/D" and
// k = 1 the slashes at 0, 2 and 4 are found, which gives "/A/B". A path with fewer slashes comes
// back whole.
std::string CheckCommand::kontextName(const std::string& pfad, std::size_t k)
{
    // The element k + 1 ends at the (k + 2)-th "/" of the path.
    std::size_t position = 0;
    for (std::size_t gefunden = 0; gefunden < k + 2; ++gefunden) {
        // The first search starts at 0 so that a leading slash is counted; later ones start behind
        // the previous hit.
        position = pfad.find('/', gefunden == 0 ? 0 : position + 1);
        if (position == std::string::npos)
            return pfad;
    }
    return pfad.substr(0, position);
}

// With maxUsb 3, a USB of 1 to 3 passes, 4 gives zuGrosserUsb, 0 gives zuKleinerUsb and -2,
// meaning none given, gives keinUsbAngegeben. With maxUsb -2 only -2 passes.
bool CheckCommand::checkUsb(const IdentifierImpl& feld, int maxUsb, IErgebnis* ergebnis)
{
    // Updated before the tests, so an occurrence that is then refused still raises the maximum.
    if (maxUsb > maxErlaubterUsb_)
        maxErlaubterUsb_ = maxUsb;
    const int usb = feld.getUsb();
    if (maxUsb == -2) {
        if (usb == -2)
            return true;
        reportFormalFehler(ergebnis, feld, K::usbAngegebenBeiMaxUsbNull,
                           "Für das Feld '$<fieldName>$' wurde ein USB angegeben, obwohl es auf einem Vordruck ohne "
                           "USB liegt.");
        return false;
    }
    if (usb == -2) {
        reportFormalFehler(ergebnis, feld, K::keinUsbAngegeben,
                           "Für das Feld '$<fieldName>$' wurde kein oder ein ungültiger USB angegeben.");
        return false;
    }
    if (usb >= 1) {
        if (usb <= maxUsb)
            return true;
        reportFormalFehler(ergebnis, feld, K::zuGrosserUsb,
                           "Der angegebene USB für das Feld '$<fieldName>$' ist größer als der maximal erlaubte USB.");
        return false;
    }
    addFormalFehler(ergebnis, feld, K::zuKleinerUsb, "Das Feld '$<fieldName>$' hat einen ungültigen USB.");
    return false;
}

// Returns 1 for a general error found here; otherwise the result of the field's own format check
// is passed on unchanged. The tests stop at the first hit, so a value gets one message from them
// at most. Expects line endings to be normalised already.
std::int32_t CheckCommand::checkFeldwert(IErgebnis* ergebnis, const std::string& wert, const IdentifierImpl& feld,
                                         const IFormatDefinition& format)
{
    if (wert.empty()) {
        reportFormalFehler(ergebnis, feld, K::feldLeer,
                           "Der Wert des Feldes '$<fieldName>$' darf kein Leerstring sein.");
        return 1;
    }
    if (!isZeichensatzGueltig(wert)) {
        reportFormalFehler(ergebnis, feld, K::ZeichenNichtImZeichensatz,
                           "Das Feld '$<fieldName>$' enthält ein oder mehrere ungültige Zeichen.");
        return 1;
    }
    if (RegelStringUtils::beginntMitLeerzeichen(wert)) {
        reportFormalFehler(ergebnis, feld, K::fuehrendesBlank,
                           "Der Wert des Feldes '$<fieldName>$' darf nicht mit einem Leerzeichen beginnen.");
        return 1;
    }
    if (RegelStringUtils::endetMitLeerzeichen(wert)) {
        reportFormalFehler(ergebnis, feld, K::nachfolgendesBlank,
                           "Der Wert des Feldes '$<fieldName>$' darf nicht mit einem Leerzeichen enden.");
        return 1;
    }
    // Receives ergebnis as well, so the format check can add its own findings. The flag for
    // REGELART_HINWEIS is the reverse of fehlerGewuenscht_.
    const FormatpruefungKontext pruefKontext(wert, feld, *ergebnis, modus_.regelart == REGELART_HINWEIS, darstellung_,
                                             defdatenSteuernummer_, logger_, *kontext_.getDaten(),
                                             meta_->istQuelldatenart());
    return format.pruefe(pruefKontext, *meta_);
}

// Judges every char on its own and stops at the first one not allowed. An empty value would pass,
// which is why checkFeldwert tests for that earlier.
bool CheckCommand::isZeichensatzGueltig(const std::string& wert) const
{
    // The character set is asked for once per value.
    const std::vector<bool>& zeichensatz = meta_->getZeichensatz();
    for (const char zeichen : wert)
        if (!MetaUtils::istZeichenErlaubt(zeichen, zeichensatz))
            return false;
    return true;
}

// Works on copies of the keys, since map keys are constant, and moves the texts out. The map is
// therefore spent afterwards and must not be registered a second time.
void CheckCommand::registerFeldwerte(WerteDesLaufs& werte)
{
    UsbRegister& usbRegister = kontext_.getUsbRegister();
    for (auto& eintrag : werte) {
        IdentifierImpl nummeriert(eintrag.first);
        // The number is looked up with the USB from the data still in place and replaces it only
        // then.
        nummeriert.setUsb(usbRegister.getUsbNummer(nummeriert));
        kontext_.setWert(nummeriert, std::move(eintrag.second.first), std::move(eintrag.second.second));
        kontext_.registerFeld(nummeriert);
    }
}

// Builds one general identifier per unknown path: all indices 0, and USB 0 if the first occurrence
// had one, else -2. A first occurrence with indices {2, 7} and USB 1 is reported as {0, 0} with
// USB 0.
void CheckCommand::checkFeldUnterstuetzt(IErgebnis* ergebnis)
{
    for (const auto& eintrag : kontext_.getUnbekannteFelder()) {
        const IdentifierImpl& erstes = eintrag.second;
        const IdentifierImpl feld(eintrag.first, std::vector<int>(erstes.getIndizes().size(), 0),
                                  erstes.getUsb() == -2 ? -2 : 0);
        reportFormalFehler(ergebnis, feld, K::feldUnbekannt,
                           "Das Feld '$<fieldName>$' wird im angegebenen Veranlagungszeitraum bzw. bei der angegebenen "
                           "Veranlagungsart nicht unterstützt.");
    }
}

// Logs the finding, then records it. The early return also saves building the log text; the text
// is logged with its placeholder unreplaced.
void CheckCommand::reportFormalFehler(IErgebnis* ergebnis, const IIdentifier& feld, const std::string& id,
                                      const std::string& text)
{
    if (!fehlerGewuenscht_)
        return;
    if (logger_.isInfoEnabled())
        logger_.info("Feld <" + kontext_.getDaten()->getFeldtext(feld) + "> hat formalen Fehler " + id + ": " + text);
    addFormalFehler(ergebnis, feld, id, text);
}

// Tests fehlerGewuenscht_ again because some checks call it directly, without the log entry. Only
// the token <fieldName> is given for replacement, so the $ signs around it stay in the message.
void CheckCommand::addFormalFehler(IErgebnis* ergebnis, const IIdentifier& feld, const std::string& id,
                                   const std::string& text)
{
    if (!fehlerGewuenscht_)
        return;
    const std::string meldung
        = RegelStringUtils::ersetzeAlle(text, "<fieldName>", kontext_.getDaten()->getFeldtext(feld));
    addFormalFehlerEintrag(*ergebnis, id, feld, meldung, false);
}

} // namespace tarvikrules_27_0
