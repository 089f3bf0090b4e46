/*
 * Turns the record of one validator call into a line of XML and sends it to the debug log.
 * writeTestfallXml has the signature of TestfallSchreiber and guards the whole process: it tests
 * the logger, builds the text and catches what goes wrong. writeTestfallElement puts the parts in
 * a fixed order: fields, conditions, display information, modus, data and findings. Attribute
 * values pass through schreibeAttribut, which escapes them, and identifiers are first turned into
 * paths by formatFeldPfad.
 */
#include "rules/meta/TestfallXml.h"

#include "rules/meta/MetaUtils.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/values/DatumsParser.h"
#include "rules/values/IDaten.h"
#include "rules/values/ILogger.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/IdentifierUtils.h"
#include "rules/values/RegelStringUtils.h"

#include <algorithm>
#include <locale>
#include <memory>
#include <set>
#include <sstream>

namespace tarvikrules_27_0 {

namespace {

const std::string DATEN_ANFANG = "<Daten>";
const std::string DATEN_ENDE = "</Daten>";
const std::string ERGEBNIS_ANFANG = "<Ergebnis>";
const std::string ERGEBNIS_ENDE = "</Ergebnis>";
const std::string TESTFALL_ENDE = "</Testfall>";
const std::string AUSGABE_FEHLER = "Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: ";

// One attribute: a blank, the name, "=" and the escaped value between double quotes.
void schreibeAttribut(std::ostream& aus, const std::string& name, const std::string& wert)
{
    aus << ' ' << name << "=\"" << escapeXml(wert) << '"';
}

// An ASCII XML name without a namespace colon; other keys cannot stand as attribute names.
bool istXmlName(const std::string& name)
{
    // The ranges are written out so that the locale has no influence, as it would have with
    // isalpha.
    const auto istBuchstabe
        = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    // The empty name and names such as "9x" or "-x" are refused here; digits, "-" and "." are
    // allowed only from the second character on.
    if (name.empty() || !istBuchstabe(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin() + 1, name.end(), [&](char zeichen) {
        const unsigned char c = static_cast<unsigned char>(zeichen);
        return istBuchstabe(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

// Pairs pieces and indices by position until the longer list ends, leaving the missing side blank.
// With "/[5]", the piece A and the indices 1, 2, 3 the result is "/[5]/A[1]/[2]/[3]".
std::string formatFeldPfadFlach(const std::string& usbTeil, const std::vector<std::string>& teile,
                                const std::vector<int>& indizes)
{
    std::string pfad = usbTeil;
    const std::size_t anzahl = std::max(teile.size(), indizes.size());
    for (std::size_t i = 0; i < anzahl; ++i) {
        pfad += '/';
        if (i < teile.size())
            pfad += teile[i];
        pfad += '[';
        if (i < indizes.size())
            pfad += std::to_string(indizes[i]);
        pfad += ']';
    }
    return pfad;
}

// With alleIndizes every piece carries its index; otherwise only the first piece carries the first
// index and the last piece the last one.
std::string formatFeldPfadVerschachtelt(const std::string& usbTeil, const std::vector<std::string>& teile,
                                        const std::vector<int>& indizes, bool alleIndizes)
{
    // The index list must not be empty, and with alleIndizes it needs at least one index per
    // piece, as the accesses are unchecked. Without alleIndizes, "/[5]", the pieces A, B, C and
    // the indices 1, 2 give "/[5]/A[1]/B[]/C[2]".
    std::string pfad = usbTeil + "/";
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0)
            pfad += '/';
        pfad += teile[i] + "[";
        if (alleIndizes)
            pfad += std::to_string(indizes[i]);
        else if (i == 0)
            pfad += std::to_string(indizes.front());
        else if (i + 1 == teile.size())
            pfad += std::to_string(indizes.back());
        pfad += ']';
    }
    return pfad;
}

// An unlisted value gives the empty text, so the attribute is still written, but without content.
const char* pruefungsartText(std::int32_t pruefungsart)
{
    switch (pruefungsart) {
    case PRUEFUNGSART_NUR_FORMAL: return "nurFormalOhnePflichtFeldPruefung";
    case PRUEFUNGSART_ABBRUCH_BEI_FORMALEN_FEHLERN: return "gesamtPruefungMitAbbruchBeiFormalenFehlern";
    case PRUEFUNGSART_GESAMT: return "gesamtPruefung";
    default: return "";
    }
}

const char* regelartText(std::int32_t regelart)
{
    switch (regelart) {
    case REGELART_FEHLER: return "FEHLER";
    case REGELART_HINWEIS: return "HINWEIS";
    case REGELART_ALLE: return "ALLE";
    default: return "";
    }
}

// dd.MM.yyyy; a date that is not set gives the empty text.
std::string datumText(const boost::gregorian::date& datum)
{
    // Special dates include the infinities as well as the unset date; they have no day, month or
    // year to format.
    return datum.is_special() ? std::string() : DatumsParser::formatiere(datum, "dd.MM.yyyy");
}

} // namespace

// Works through the original text once, so the "&" of an inserted entity is not escaped again:
// a<b&c becomes a&lt;b&amp;c. Other bytes are copied as they are, which keeps multi-byte
// characters whole.
std::string escapeXml(const std::string& text)
{
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (const char zeichen : text) {
        switch (zeichen) {
        case '&': ergebnis += "&amp;"; break;
        case '"': ergebnis += "&quot;"; break;
        case '\'': ergebnis += "&apos;"; break;
        case '<': ergebnis += "&lt;"; break;
        case '>': ergebnis += "&gt;"; break;
        default: ergebnis += zeichen; break;
        }
    }
    return ergebnis;
}

// Builds the path from the USB part, the pieces of the name and the indices. The name has to begin
// with "/", because the first piece after splitting is dropped without a test.
std::string formatFeldPfad(const IIdentifier& feld)
{
    const std::string& name = feld.getName();
    const std::vector<int>& indizes = feld.getIndizes();
    std::vector<std::string> teile;
    if (!name.empty()) {
        RegelStringUtils::teile(name, '/', teile);
        teile.erase(teile.begin()); // the piece before the leading "/"
    }
    // A USB of -2 is written as empty brackets, "/[]"; other numbers appear as they are, such as
    // "/[1]".
    const std::string usbTeil = "/[" + (feld.getUsb() == -2 ? std::string() : std::to_string(feld.getUsb())) + "]";

    // For "/A/B/C" with USB 1, the indices 1, 2, 3 give "/[1]/A[1]/B[2]/C[3]" and the indices 1, 2
    // give "/[1]/A[1]/B[]/C[2]". A single index 1 falls through to the flat form,
    // "/[1]/A[1]/B[]/C[]". With two pieces and two indices both inner tests would fit and yield
    // the same text.
    if (!name.empty() && indizes.size() >= 2 && teile.size() >= 2) {
        if (indizes.size() == teile.size())
            return formatFeldPfadVerschachtelt(usbTeil, teile, indizes, true);
        if (indizes.size() == 2)
            return formatFeldPfadVerschachtelt(usbTeil, teile, indizes, false);
    }
    return formatFeldPfadFlach(usbTeil, teile, indizes);
}

// Application A, data kind D, VZ 2020 and version 1.0 give "Validierungsergebnis (A_D_2020 1.0):
// ".
std::string formatTestfallPrefix(const IMetaDataValidierung& meta)
{
    return "Validierungsergebnis (" + meta.getAnwendung() + "_" + meta.getDatenart() + "_"
           + RuntimeUtils::textNachArt(&meta) + " " + meta.getVersion() + "): ";
}

std::vector<ErgebnisEintrag> getErgebnisEintraege(const ErgebnisWrapper& ergebnisWrapper)
{
    return ergebnisWrapper.getEintraege();
}

void writeDarstellungsInfo(ILogger* logger, const ValidierungsModus& modus, std::ostream& aus)
{
    const DarstellungsInformation& info = modus.darstellungsInformation;
    // Without entries the element is left out altogether.
    if (info.istLeer())
        return;
    aus << "<DarstellungsInfo";
    std::set<std::string> geschrieben;
    for (const auto& eintrag : info) {
        const std::string& schluessel = eintrag.first.first;
        const std::string& feldname = eintrag.first.second;
        // The warning does not exclude the entry; it can still become an attribute below.
        if (!feldname.empty() && logger != nullptr && logger->isWarnEnabled()) {
            logger->warn("Die DarstellungsInformation '" + schluessel + "' wurde für das Feld '" + feldname
                         + "' definiert. Es wird nicht erwartet, dass eine Darstellungsinformation für nur ein Feld "
                           "definiert ist.");
        }
        // XML forbids the same attribute twice in one element, yet a key can occur with several
        // field names. The first value met is kept and later ones are skipped, as are keys that
        // are not valid attribute names.
        if (istXmlName(schluessel) && geschrieben.insert(schluessel).second)
            schreibeAttribut(aus, schluessel, eintrag.second);
    }
    aus << " />";
}

void writeModus(const ValidierungsModus& modus, std::ostream& aus)
{
    aus << "<Modus";
    schreibeAttribut(aus, "pruefungsart", pruefungsartText(modus.pruefungsart));
    schreibeAttribut(aus, "regelart", regelartText(modus.regelart));
    schreibeAttribut(aus, "aktuellesDatumFuerTest", datumText(modus.aktuellesDatumFuerTest));
    aus << "/>";
}

std::string writeTestfallElement(const IDaten* daten, const FeldMenge& felder,
                                 const ApplikationsBedingungen& bedingungen, const ErgebnisWrapper& ergebnisWrapper,
                                 const ValidierungsModus& modus, ILogger* logger, bool istCheckAll)
{
    std::ostringstream aus;
    // A new stream takes over the global locale; the classic one keeps the output independent of
    // it.
    aus.imbue(std::locale::classic());

    aus << "<Testfall";
    schreibeAttribut(aus, "aktiv", "ja");
    schreibeAttribut(aus, "nr", "0");
    schreibeAttribut(aus, "beschreibung", "");
    schreibeAttribut(aus, "methodName", istCheckAll ? "checkAll" : "check");
    aus << '>';

    // For a whole check felder is not read, and methodName alone shows which kind of call it was.
    if (!istCheckAll) {
        // The fields appear in the order given by inIdentifierOrdnung, not in that of felder
        // itself. Its pointers are dereferenced untested and must not be null.
        for (const IIdentifier* feld : IdentifierUtils::inIdentifierOrdnung(felder)) {
            aus << "<Feld";
            schreibeAttribut(aus, "name", formatFeldPfad(*feld));
            aus << "/>";
        }
    }
    for (const auto& bedingung : bedingungen) {
        aus << "<ApplBed";
        schreibeAttribut(aus, "appl", bedingung.first);
        aus << "/>";
    }
    writeDarstellungsInfo(logger, modus, aus);
    writeModus(modus, aus);

    aus << DATEN_ANFANG;
    // Without data, or without an iterator, the Daten element stays empty. The iterator is owned
    // here and is released even if building the text throws.
    const std::unique_ptr<IDatenIterator> it(daten != nullptr ? daten->createIterator() : nullptr);
    for (; it != nullptr && it->isValid(); it->next()) {
        aus << "<Feld";
        // Only the path of a data field is written, not its value.
        schreibeAttribut(aus, "name", formatFeldPfad(it->getIdentifier()));
        aus << "/>";
    }
    aus << DATEN_ENDE;

    aus << ERGEBNIS_ANFANG;
    for (const ErgebnisEintrag& eintrag : getErgebnisEintraege(ergebnisWrapper)) {
        aus << "<Fehler";
        schreibeAttribut(aus, "name", formatFeldPfad(eintrag.feld));
        schreibeAttribut(aus, "meldungsart", eintrag.istFehler != 0 ? "Fehler" : "Hinweis");
        schreibeAttribut(aus, "id", eintrag.id);
        schreibeAttribut(aus, "regel", eintrag.regel);
        // Categories other than KATEGORIE_WERT_FEHLER, unknown ones included, are written as
        // AUSLASSUNGS_FEHLER.
        schreibeAttribut(aus, "kategory",
                         eintrag.kategorie == KATEGORIE_WERT_FEHLER ? "WERT_FEHLER" : "AUSLASSUNGS_FEHLER");
        schreibeAttribut(aus, "fehlerText", eintrag.text);
        aus << "/>";
    }
    aus << ERGEBNIS_ENDE << TESTFALL_ENDE;
    return aus.str();
}

void writeTestfallXml(const IDaten* daten, const FeldMenge& felder, const ApplikationsBedingungen& bedingungen,
                      const ErgebnisWrapper& ergebnisWrapper, const ValidierungsModus& modus, ILogger* logger,
                      bool istCheckAll, const IMetaDataValidierung& meta)
{
    if (logger == nullptr)
        return;
    try {
        // Asked before anything is built, so a run without debug output is spared the work. The
        // question stands inside the try block because the logger may throw here too.
        if (!logger->isDebugEnabled())
            return;
        std::string text;
        try {
            // The text is assigned only once both parts are complete, so a failure midway leaves
            // no half-written XML to be logged.
            text = formatTestfallPrefix(meta)
                   + writeTestfallElement(daten, felder, bedingungen, ergebnisWrapper, modus, logger, istCheckAll);
        } catch (...) {
            std::string prefix;
            // The prefix may itself have caused the failure, so the second attempt needs its own
            // try block.
            try {
                prefix = formatTestfallPrefix(meta);
            } catch (...) {
                // The notice goes out without the prefix.
            }
            text = prefix + AUSGABE_FEHLER;
        }
        // Logging stands outside the inner try block; otherwise a throwing logger would be
        // mistaken for a failure to build the text.
        logger->debug(text);
    } catch (...) {
        // The test case is a debug aid: a failing logger must not reach the validator's caller.
    }
}

} // namespace tarvikrules_27_0
