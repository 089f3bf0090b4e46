/*
 * Converts a field's text value from the form of the source field to that of the target field.
 * getInstanz picks the shared strategy for a field type; transformiereWert answers constants at
 * once, checks that the strategy permits the requested conversion kind and then calls its
 * transformiere. The strategies take formats, separators and value texts from the two IMetaFeld
 * objects. The date, yes/no and enumeration strategies return the value unchanged when the target
 * type is not one they convert to. Unsupported types or kinds raise std::runtime_error.
 */
#include "rules/meta/WertTransformation.h"

#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/values/DatumsParser.h"
#include "rules/values/RationalNumber.h"
#include "rules/values/RegelStringUtils.h"
#include "rules/values/WertUtils.h"

#include <boost/any.hpp>

#include <map>
#include <vector>

namespace tarvikrules_27_0 {

namespace {

using K = MetaFeldSchluessel;

// The kind texts in the order of the kind values.
const char* const ART_TEXTE[] = {"RUNDEN",
                                 "AUFRUNDEN",
                                 "ABRUNDEN",
                                 "TRUNCATE",
                                 "VORZEICHEN_WECHSEL",
                                 "AUFRUNDEN_UND_VORZEICHEN_WECHSEL",
                                 "ABRUNDEN_UND_VORZEICHEN_WECHSEL",
                                 "RUNDEN_UND_VORZEICHEN_WECHSEL",
                                 "WERTE_ZUORDNUNG",
                                 "FOLGE_JAHR",
                                 "KONSTANTE_ZUORDNUNG",
                                 "NONE"};

// Hands on a reference instead of a copy, so the attribute must stay in place while the text is
// used. An attribute that is no std::string raises boost::bad_any_cast.
const std::string& text(const IMetaFeld& feld, const std::string& schluessel)
{
    return boost::any_cast<const std::string&>(feld.getWert(schluessel));
}

// The attribute must be stored as exactly char; a one-character string raises boost::bad_any_cast.
char zeichen(const IMetaFeld& feld, const std::string& schluessel)
{
    return boost::any_cast<char>(feld.getWert(schluessel));
}

// An integer attribute; formats store int or long.
long ganzzahl(const IMetaFeld& feld, const std::string& schluessel)
{
    const boost::any& wert = feld.getWert(schluessel);
    // The pointer form of any_cast gives null for another type, so long can be tried without an
    // exception. If the attribute is no int either, the last cast raises boost::bad_any_cast.
    if (const long* l = boost::any_cast<long>(&wert))
        return *l;
    return boost::any_cast<int>(wert);
}

bool istTyp(const IMetaFeld& feld, const char* typ)
{
    return text(feld, K::KEY_Feldtyp) == typ;
}

// Changes only a to z, so the result does not depend on the locale and other bytes stay as they
// are.
std::string grossbuchstabenAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

std::string WertTransformation::transformiereWert(const std::string& wert, const KonvertierungsInformation& info,
                                                  const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const
{
    // Answered before the checks below, so a constant needs neither field nor a permitted kind.
    // That is why it also works for number fields, whose permitted set does not list it.
    if (info.getKonvertierungsart() == KONSTANTE_ZUORDNUNG)
        return info.getKonstante();
    if (quellFeld == nullptr || zielFeld == nullptr)
        throw std::runtime_error("Für die Wertetransformation müssen Quell- und Zielfeld angegeben werden.");
    pruefeKonvertierungsart(info.getKonvertierungsart(), text(*quellFeld, K::KEY_Name));
    return transformiere(wert, info, quellFeld, zielFeld);
}

// Each strategy brings its own permitted set; transformiere relies on this check having run.
void WertTransformation::pruefeKonvertierungsart(Konvertierungsart art, const std::string& feldName) const
{
    if (getErlaubteKonvertierungsarten().count(art) == 0)
        throw std::runtime_error("Die Konvertierungsart '" + konvertierungsartText(art) + "' wird für das Feld '"
                                 + feldName + "' nicht unterstützt\n");
}

// The strategies test the target's type but not the source's, so the type passed here has to fit
// the source field whose attributes they read. An unknown type raises std::runtime_error instead
// of falling back to a plain copy.
const WertTransformation& WertTransformation::getInstanz(const std::string& feldtyp)
{
    // Built once, on the first call. The pointers stay valid because they lead to function-local
    // statics.
    static const std::map<std::string, const WertTransformation*> nachTyp = [] {
        std::map<std::string, const WertTransformation*> typen
            = {{"String", &WertTransformationString::instanz()},
               {"NichtAbgeschlosseneEnumeration", &WertTransformationString::instanz()},
               {"Zahl", &WertTransformationZahl::instanz()},
               {"GeldBetragOhneCent", &WertTransformationZahl::instanz()},
               {"GeldBetragMitCent", &WertTransformationZahl::instanz()},
               {"Datum", &WertTransformationDatum::instanz()},
               {"DatumBereich", &WertTransformationDatumBereich::instanz()},
               {"Ja", &WertTransformationJa::instanz()},
               {"JaNein", &WertTransformationJaNein::instanz()},
               {"Enumeration", &WertTransformationEnumeration::instanz()}};
        // These types share one strategy that never alters the text.
        for (const char* typ : {"EMail", "BIC", "IBAN", "Bundesfinanzamtsnummer", "Laenderkuerzel", "Steuernummer",
                                "UStIdNr", "DATUM_MMJJ", "DATUM_TTMMJJ", "Bundessteuernummer", "deutscheUStIdNr",
                                "Verfahrenskennung", "Registrierungsnummer", "IDNr"})
            typen[typ] = &WertTransformationVordefiniert::instanz();
        return typen;
    }();
    const auto it = nachTyp.find(feldtyp);
    if (it != nachTyp.end())
        return *it->second;
    throw std::runtime_error("Der Feldtyp '" + feldtyp + "' wird nicht unterstützt.");
}

// Letter case is ignored, so "runden" gives RUNDEN. An empty text means no conversion, while an
// unknown one raises std::runtime_error.
Konvertierungsart WertTransformation::parseKonvertierungsart(const std::string& text)
{
    if (text.empty())
        return NONE;
    const std::string gross = grossbuchstabenAscii(text);
    // The value doubles as index into ART_TEXTE, so a new kind needs its text at the matching
    // place and NONE must stay last.
    for (Konvertierungsart art = RUNDEN; art <= NONE; ++art)
        if (gross == ART_TEXTE[art])
            return art;
    throw std::runtime_error("Die Konvertierungsart '" + text + "' wird nicht unterstützt.");
}

std::string WertTransformation::konvertierungsartText(Konvertierungsart art)
{
    // Guards the array access below against values outside the known kinds.
    if (art < RUNDEN || art > NONE)
        throw std::runtime_error("Unbekannte KovnertierungsArt.");
    return ART_TEXTE[art];
}

// --- String ---

WertTransformationString::WertTransformationString() : erlaubt_{NONE, KONSTANTE_ZUORDNUNG, TRUNCATE}
{
}

const WertTransformationString& WertTransformationString::instanz()
{
    static const WertTransformationString instanz;
    return instanz;
}

// Only TRUNCATE changes the text, and only then is the target's maximum length read. The length
// counts bytes: with a maximum of 5, "Abteilung" becomes "Abtei".
std::string WertTransformationString::transformiere(const std::string& wert, const KonvertierungsInformation& info,
                                                    const IMetaFeld*, const IMetaFeld* zielFeld) const
{
    if (info.getKonvertierungsart() != TRUNCATE)
        return wert;
    // Compared as unsigned lengths: a negative maximum never cuts.
    const auto maxLaenge = static_cast<std::string::size_type>(ganzzahl(*zielFeld, K::KEY_MaxLaenge));
    return wert.size() > maxLaenge ? wert.substr(0, maxLaenge) : wert;
}

// --- Zahl ---

WertTransformationZahl::WertTransformationZahl()
    : erlaubt_{NONE,
               RUNDEN,
               AUFRUNDEN,
               ABRUNDEN,
               VORZEICHEN_WECHSEL,
               RUNDEN_UND_VORZEICHEN_WECHSEL,
               AUFRUNDEN_UND_VORZEICHEN_WECHSEL,
               ABRUNDEN_UND_VORZEICHEN_WECHSEL}
{
}

const WertTransformationZahl& WertTransformationZahl::instanz()
{
    static const WertTransformationZahl instanz;
    return instanz;
}

bool WertTransformationZahl::istZahlfeld(const IMetaFeld& feld)
{
    return istTyp(feld, "Zahl") || istTyp(feld, "GeldBetragMitCent") || istTyp(feld, "GeldBetragOhneCent");
}

// Pads with zeros up to n decimals and never cuts. With n = 2, "5" becomes "5.00", "5,1" becomes
// "5,10" and "5.123" stays. An existing separator is kept; a missing one is added as a point,
// which the caller must replace if the target wants another.
std::string WertTransformationZahl::fuelleNachkommastellen(const std::string& text, int n)
{
    if (n <= 0)
        return text;
    std::string ergebnis = text;
    std::string::size_type trenner = ergebnis.find('.');
    if (trenner == std::string::npos)
        trenner = ergebnis.find(',');
    int anzahl = 0;
    if (trenner == std::string::npos)
        ergebnis += '.';
    else
        anzahl = static_cast<int>(ergebnis.size() - trenner - 1);
    if (n > anzahl)
        ergebnis.append(static_cast<std::string::size_type>(n - anzahl), '0');
    return ergebnis;
}

// The rounding and sign kinds calculate with RationalNumber, whereas NONE works on the text and so
// keeps the digits as written. Afterwards negative results may be set to zero and the separator is
// adapted.
std::string WertTransformationZahl::transformiere(const std::string& wert, const KonvertierungsInformation& info,
                                                  const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const
{
    int nk = 0;
    int maxNk = 0;
    // For a target that is no number field both counts stay 0, so no decimals are padded.
    if (istZahlfeld(*zielFeld)) {
        nk = boost::any_cast<int>(zielFeld->getWert(K::KEY_Nachkommastellen));
        maxNk = boost::any_cast<int>(zielFeld->getWert(K::KEY_MaxNachkommastellen));
    }
    const char qt = zeichen(*quellFeld, K::KEY_DezimalTrenner);
    const char zt = zeichen(*zielFeld, K::KEY_DezimalTrenner);
    // The source separator becomes a point before the number is parsed. This happens for each
    // kind, even for NONE, which does not use the number.
    const RationalNumber zahl(RegelStringUtils::ersetzeZeichen(wert, qt, '.'));

    const Konvertierungsart art = info.getKonvertierungsart();
    std::string ergebnis;
    switch (art) {
    case RUNDEN:
    case AUFRUNDEN:
    // The kind itself serves as rounding mode. The combined kinds below map to 0, 1 and 2 for the
    // same modes, so the values of these three must stay in that order. Rounding goes to whole
    // numbers; nk only sets the decimals written.
    case ABRUNDEN: ergebnis = zahl.runde(0, art).toString(nk, art); break;
    case RUNDEN_UND_VORZEICHEN_WECHSEL:
    case AUFRUNDEN_UND_VORZEICHEN_WECHSEL:
    case ABRUNDEN_UND_VORZEICHEN_WECHSEL: {
        const int rundung = art == RUNDEN_UND_VORZEICHEN_WECHSEL ? 0 : art == AUFRUNDEN_UND_VORZEICHEN_WECHSEL ? 1 : 2;
        // Rounded before the sign changes, so the rounding works on the source value and not on
        // its negation.
        ergebnis = (zahl.runde(0, rundung) * -1).toString(nk, rundung);
        break;
    }
    case VORZEICHEN_WECHSEL: {
        int stellen = nk;
        const std::string::size_type trenner = wert.find(qt);
        // A target without fixed decimals keeps those of the source up to its maximum: with maxNk
        // = 2, "12,3" is written with 1 decimal and "12,345" with 2.
        if (nk == 0 && trenner != std::string::npos)
            stellen = std::min(static_cast<int>(wert.size() - trenner - 1), maxNk);
        ergebnis = WertUtils::entferneNachkommaNullen((zahl * -1).toString(stellen, 0), nk);
        break;
    }
    case NONE: {
        ergebnis = fuelleNachkommastellen(wert, nk);
        // True only if padding had to add the separator itself, which then stands directly behind
        // the original text.
        const bool angehaengt = ergebnis.size() > wert.size() && wert.find('.') == std::string::npos
                                && wert.find(',') == std::string::npos;
        ergebnis = RegelStringUtils::ersetzeZeichen(ergebnis, qt, zt);
        // The added point is not replaced above when the source separator is a comma. For "12"
        // with nk = 2 and commas on both sides, padding gives "12.00" and this line makes it
        // "12,00".
        if (angehaengt)
            ergebnis[wert.size()] = zt;
        break;
    }
    case KONSTANTE_ZUORDNUNG: ergebnis = info.getKonstante(); break;
    default:
        throw std::runtime_error("Konvertierungsart '" + std::to_string(art)
                                 + "' für Quellfelder vom Typ Zahl und GeldBetrag nicht erlaubt.");
    }
    // Looks at the finished result, so a positive source made negative by a sign change becomes
    // zero too. With nk = 2 and a comma as target separator the result is "0,00".
    if (info.isNegativAufNull() && ergebnis.find('-') != std::string::npos)
        ergebnis = RegelStringUtils::ersetzeZeichen(fuelleNachkommastellen("0", nk), '.', zt);
    // The calculating branches return their text without adapting the separator, so a comma left
    // in it is replaced here.
    return RegelStringUtils::ersetzeZeichen(ergebnis, ',', zt);
}

// --- Datum ---

WertTransformationDatum::WertTransformationDatum() : erlaubt_{NONE, FOLGE_JAHR, KONSTANTE_ZUORDNUNG}
{
}

const WertTransformationDatum& WertTransformationDatum::instanz()
{
    static const WertTransformationDatum instanz;
    return instanz;
}

// A target that is no date field gets the value as it is, even when FOLGE_JAHR was requested.
std::string WertTransformationDatum::transformiere(const std::string& wert, const KonvertierungsInformation& info,
                                                   const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const
{
    if (!istTyp(*zielFeld, "Datum"))
        return wert;
    return konvertiereDatum(wert, info, text(*quellFeld, K::KEY_Format), text(*zielFeld, K::KEY_Format));
}

// The format serves as a map of the value: the first position of the letter in the format is the
// position of the part in the value, so both must match character by character. In "31.12.2023"
// with "TT.MM.JJJJ" the letter J is found at 6 and gives "2023".
std::string WertTransformationDatum::ermittleTeil(const std::string& wert, const std::string& quellFormat,
                                                  char buchstabe)
{
    const std::string::size_type position = quellFormat.find(buchstabe);
    if (position == std::string::npos)
        throw FehlenderDatumsteil();
    // A position beyond the value raises std::out_of_range; a part cut short by the end is shorter.
    return wert.substr(position, buchstabe == 'J' ? 4 : 2);
}

// Starts from the target format and replaces its placeholders by parts of the value, so separators
// come from the target: "31.12.2023" becomes "20231231" for "JJJJMMTT". Only parts the target
// names are fetched; if the source lacks one, FehlenderDatumsteil is thrown.
std::string WertTransformationDatum::konvertiereDatum(const std::string& wert, const KonvertierungsInformation& info,
                                                      const std::string& quellFormat, const std::string& zielFormat)
{
    using RegelStringUtils::ersetzeAlle;
    std::string ergebnis = zielFormat;
    if (zielFormat.find('T') != std::string::npos)
        ergebnis = ersetzeAlle(ergebnis, "TT", ermittleTeil(wert, quellFormat, 'T'));
    if (zielFormat.find('M') != std::string::npos)
        ergebnis = ersetzeAlle(ergebnis, "MM", ermittleTeil(wert, quellFormat, 'M'));
    // The year has to come last: the correction of 29 to 28 searches the whole text, and a year
    // such as 2029 already filled in would be changed as well.
    if (zielFormat.find('J') != std::string::npos) {
        std::string jahr = ermittleTeil(wert, quellFormat, 'J');
        // The year "0000" is not advanced.
        if (info.getKonvertierungsart() == FOLGE_JAHR && jahr != "0000") {
            const int y = RegelStringUtils::zuInt(jahr);
            // 29 February has no counterpart in the following year.
            if (DatumsParser::istTagGueltig(29, 2, y) && ermittleTeil(wert, quellFormat, 'M') == "02")
                ergebnis = ersetzeAlle(ergebnis, "29", "28");
            // Together with the correction above, 29.02.2024 becomes 28.02.2025, while 28.02.2024
            // only changes its year.
            jahr = std::to_string(static_cast<long long>(y) + 1);
        }
        ergebnis = ersetzeAlle(ergebnis, "JJJJ", jahr);
    }
    return ergebnis;
}

// --- DatumBereich ---

WertTransformationDatumBereich::WertTransformationDatumBereich() : erlaubt_{NONE, KONSTANTE_ZUORDNUNG}
{
}

const WertTransformationDatumBereich& WertTransformationDatumBereich::instanz()
{
    static const WertTransformationDatumBereich instanz;
    return instanz;
}

// Splits value and formats in the middle and converts each half as a date of its own. Both formats
// must therefore be symmetric, with the start before the end.
std::string WertTransformationDatumBereich::transformiere(const std::string& wert,
                                                          const KonvertierungsInformation& info,
                                                          const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const
{
    if (!istTyp(*zielFeld, "DatumBereich"))
        return wert;
    const std::string& quellFormat = text(*quellFeld, K::KEY_Format);
    const std::string& zielFormat = text(*zielFeld, K::KEY_Format);
    const std::string::size_type qHalb = quellFormat.size() / 2;
    const std::string::size_type zHalb = zielFormat.size() / 2;
    // An odd length means one separator character in the middle. "TT.MM.JJJJ-TT.MM.JJJJ" has 21
    // characters, so the halves have 10 and the second starts at 11; a format of 16 characters
    // splits into 8 and 8 without separator.
    const std::string::size_type qMitte = quellFormat.size() % 2;
    const std::string::size_type zMitte = zielFormat.size() % 2;
    const std::string von = wert.substr(0, qHalb);
    // Raises std::out_of_range if the value ends before its second half.
    const std::string bis = wert.substr(qHalb + qMitte);
    // The middle character is taken from the target format, not from the value.
    return konvertiereDatum(von, info, quellFormat.substr(0, qHalb), zielFormat.substr(0, zHalb))
           + zielFormat.substr(zHalb, zMitte)
           + konvertiereDatum(bis, info, quellFormat.substr(qHalb + qMitte), zielFormat.substr(zHalb + zMitte));
}

// --- Ja, JaNein ---

WertTransformationJa::WertTransformationJa() : erlaubt_{NONE, KONSTANTE_ZUORDNUNG}
{
}

const WertTransformationJa& WertTransformationJa::instanz()
{
    static const WertTransformationJa instanz;
    return instanz;
}

// Only the source's true text is translated, for instance "X" to "1" if the fields define these.
// Anything else passes unchanged.
std::string WertTransformationJa::transformiere(const std::string& wert, const KonvertierungsInformation&,
                                                const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const
{
    if ((istTyp(*zielFeld, "Ja") || istTyp(*zielFeld, "JaNein")) && wert == text(*quellFeld, K::KEY_WertWahr))
        return text(*zielFeld, K::KEY_WertWahr);
    return wert;
}

WertTransformationJaNein::WertTransformationJaNein() : erlaubt_{NONE, KONSTANTE_ZUORDNUNG}
{
}

const WertTransformationJaNein& WertTransformationJaNein::instanz()
{
    static const WertTransformationJaNein instanz;
    return instanz;
}

// Unlike WertTransformationJa this accepts only JaNein as target, since a Ja field is not offered
// a counterpart for the false text. A value that is neither of the source's two texts passes
// unchanged.
std::string WertTransformationJaNein::transformiere(const std::string& wert, const KonvertierungsInformation&,
                                                    const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const
{
    if (!istTyp(*zielFeld, "JaNein"))
        return wert;
    if (wert == text(*quellFeld, K::KEY_WertWahr))
        return text(*zielFeld, K::KEY_WertWahr);
    if (wert == text(*quellFeld, K::KEY_WertFalsch))
        return text(*zielFeld, K::KEY_WertFalsch);
    return wert;
}

// --- Enumeration ---

WertTransformationEnumeration::WertTransformationEnumeration() : erlaubt_{NONE, KONSTANTE_ZUORDNUNG, WERTE_ZUORDNUNG}
{
}

const WertTransformationEnumeration& WertTransformationEnumeration::instanz()
{
    static const WertTransformationEnumeration instanz;
    return instanz;
}

// The table is consulted only for WERTE_ZUORDNUNG and a String or Enumeration target; otherwise
// the value passes unchanged.
std::string WertTransformationEnumeration::transformiere(const std::string& wert, const KonvertierungsInformation& info,
                                                         const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const
{
    if ((istTyp(*zielFeld, "String") || istTyp(*zielFeld, "Enumeration"))
        && info.getKonvertierungsart() == WERTE_ZUORDNUNG)
        return ordneWertZu(wert, *quellFeld, *zielFeld);
    return wert;
}

// The source field supplies the table that belongs to the target field's name. A value without an
// entry is kept rather than reported.
std::string WertTransformationEnumeration::ordneWertZu(const std::string& wert, const IMetaFeld& quellFeld,
                                                       const IMetaFeld& zielFeld)
{
    // Must stay a named local, because tabelle and it refer to the map held inside it.
    const boost::any antwort = quellFeld.getWertParams(
        K::KEY_WertZuordnung, std::vector<boost::any>{boost::any(text(zielFeld, K::KEY_Name))});
    const auto& tabelle = boost::any_cast<const std::map<std::string, std::string>&>(antwort);
    const auto it = tabelle.find(wert);
    return it == tabelle.end() ? wert : it->second;
}

// --- Vordefiniert ---

WertTransformationVordefiniert::WertTransformationVordefiniert() : erlaubt_{NONE, KONSTANTE_ZUORDNUNG}
{
}

const WertTransformationVordefiniert& WertTransformationVordefiniert::instanz()
{
    static const WertTransformationVordefiniert instanz;
    return instanz;
}

// Values of these types have no format to convert between, so neither field is read and both may
// hold any attributes.
std::string WertTransformationVordefiniert::transformiere(const std::string& wert, const KonvertierungsInformation&,
                                                          const IMetaFeld*, const IMetaFeld*) const
{
    return wert;
}

} // namespace tarvikrules_27_0
