/*
 * Turns a caller's raw presentation settings into checked, typed values and converts dates and
 * date ranges between the presented and the internal form. Building the settings object validates
 * the date values first, then the key names and the decimal separator, so inconsistent settings
 * end in an exception instead of an object. A conversion derives the presented format from the
 * internal one, splits a range into its two ends, supplies a year where the format has none,
 * parses each date and writes it in the target format. The conversions change no state, so they
 * can be called in any order.
 */
#include "rules/values/DarstellungsEinstellungen.h"

#include "rules/values/DatumsParser.h"
#include "rules/values/DatumsUtils.h"
#include "rules/values/RegelStringUtils.h"
#include "rules/values/TeilbekanntesDatum.h"

#include <algorithm>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// Must equal the text that DarstellungsInformation::getWert returns for an absent entry. A caller
// who stores the literal "null" therefore gets the same result as one who stores nothing.
const std::string NICHT_GESETZT = "null";

// The accepted keys. A new setting must be added here as well as read somewhere, or the
// constructor of DarstellungsEinstellungen rejects every store that uses it.
const char* const SCHLUESSEL[] = {
    "DezimalTrenner",
    "WertWahr",
    "WertFalsch",
    "DatumTrenner",
    "DatumBereichTrenner",
    "DatumNullenOptional",
    "DatumReihenfolge",
    "KonvertiereEnumerationen",
    "KonvertiereSteuernummer",
};

// All six permutations of J, M and T, so an accepted order names each part exactly once.
const char* const REIHENFOLGEN[] = {"JMT", "JTM", "MTJ", "MJT", "TMJ", "TJM"};

bool gegeben(const std::string& wert)
{
    return wert != NICHT_GESETZT;
}

DatumsReihenfolge leseReihenfolge(const std::string& text)
{
    // Only an absent value gives the empty order. An empty string counts as given, is not in the
    // list and raises the exception below.
    if (!gegeben(text)) {
        return DatumsReihenfolge();
    }
    if (std::find(std::begin(REIHENFOLGEN), std::end(REIHENFOLGEN), text) == std::end(REIHENFOLGEN)) {
        throw UngueltigeDarstellungsInformationException("Ungueltige Reihenfolge '" + text
                                                         + "' fuer Datumsbestandteile.");
    }
    std::vector<DatumsTeil> teile;
    // The list check has already limited the letters to J, M and T, so teilFuerBuchstabe cannot
    // raise its own, differently typed exception here.
    for (char buchstabe : text) {
        teile.push_back(DatumsDarstellung::teilFuerBuchstabe(buchstabe));
    }
    return DatumsReihenfolge(teile);
}

} // namespace

std::string DatumsReihenfolge::musterFuerPosition(const DatumsTeil& teil, bool nullenOptional)
{
    if (teil == DatumsTeil::JAHR) {
        return "yyyy";
    }
    return teil == DatumsTeil::MONAT ? DatumsUtils::monatsMuster(nullenOptional)
                                     : DatumsUtils::tagesMuster(nullenOptional);
}

bool DatumsReihenfolge::beginntMitTagOderEndetMitMonat() const
{
    // The size test protects the index access for an empty order. TMJ, TJM and JTM give true,
    // which are exactly the orders where the day comes before the month; JMT, MJT and MTJ give
    // false.
    return teile_.size() == 3 && (teile_[0] == DatumsTeil::TAG || teile_[2] == DatumsTeil::MONAT);
}

// The values are read without a field name, so date entries stored for a single field have no
// effect here. datumNullenOptional_ is computed from nullenOptionalText_, which must stay declared
// before it because members are initialised in declaration order.
DatumsDarstellung::DatumsDarstellung(const DarstellungsInformation& info, int veranlagungsJahr)
    : datumTrenner_(info.getWert("DatumTrenner")),
      datumBereichTrenner_(info.getWert("DatumBereichTrenner")),
      nullenOptionalText_(info.getWert("DatumNullenOptional")),
      reihenfolge_(leseReihenfolge(info.getWert("DatumReihenfolge"))),
      datumNullenOptional_(nullenOptionalText_ == "j"),
      veranlagungsJahr_(veranlagungsJahr)
{
    pruefe();
}

DatumsTeil DatumsDarstellung::teilFuerBuchstabe(char buchstabe)
{
    switch (buchstabe) {
    case 'J': return DatumsTeil::JAHR;
    case 'M': return DatumsTeil::MONAT;
    case 'T': return DatumsTeil::TAG;
    default: throw std::runtime_error("Unerlaubte Eingabe " + std::string(1, buchstabe));
    }
}

void DatumsDarstellung::pruefe() const
{
    using Fehler = UngueltigeDarstellungsInformationException;
    if (gegeben(nullenOptionalText_) && nullenOptionalText_ != "j" && nullenOptionalText_ != "n") {
        throw Fehler("Schlüssel 'DatumNullenOptional' hat unzulässigen Wert '" + nullenOptionalText_ + "'");
    }
    // An empty separator is allowed and writes the parts without a gap. Length is counted in
    // bytes, so a character that takes several bytes in the string's encoding is refused.
    if (gegeben(datumTrenner_)) {
        if (datumTrenner_ == " ") {
            throw Fehler("Datumstrenner darf nicht das Leerzeichen sein");
        }
        if (datumTrenner_.size() > 1) {
            throw Fehler("Datumstrenner darf nur ein Zeichen umfassen ('" + datumTrenner_ + "')");
        }
    }
    // Unlike the date separator, this one may not be empty: exactly one byte is required when it
    // is given.
    if (gegeben(datumBereichTrenner_) && datumBereichTrenner_.size() != 1) {
        throw Fehler("DatumsBereichtrenner darf nur ein Zeichen umfassen");
    }
    // Separator, range separator and order are given together or not at all. With only
    // DatumTrenner set to ".", both flags are false and the exception follows.
    const bool keiner = !gegeben(datumTrenner_) && !gegeben(datumBereichTrenner_) && reihenfolge_.istLeer();
    const bool alle = gegeben(datumTrenner_) && gegeben(datumBereichTrenner_) && !reihenfolge_.istLeer();
    if (!keiner && !alle) {
        throw Fehler("Wenn für einen der Schlüssel 'DatumTrenner', 'DatumBereichTrenner' "
                     "oder 'DatumReihenfolge' ein Wert spezifiziert wird, muss für die anderen Schlüssel auch "
                     "ein Wert spezifiziert werden.");
    }
    // Without a separator, optional zeros would make dates ambiguous: "111" could be day 1 in
    // month 11 or day 11 in month 1.
    if (datumNullenOptional_ && (!gegeben(datumTrenner_) || datumTrenner_.empty())) {
        throw Fehler("DatumNullenOptional gewählt, aber keinen DatumTrenner spezifiziert.");
    }
    // With equal separators the boundary between the two dates of a range could not be told from
    // those inside a date. The test for a given value is needed because two absent separators are
    // both "null" and would compare equal.
    if (gegeben(datumTrenner_) && datumTrenner_ == datumBereichTrenner_) {
        throw Fehler("DatumTrenner und DatumBereichTrenner müssen verschieden sein.");
    }
}

std::string DatumsDarstellung::wandleDatumsformat(const std::string& format) const
{
    if (reihenfolge_.istLeer()) {
        return datumNullenOptional_ ? DatumsUtils::nullenOptional(format) : format;
    }
    const std::string s = gegeben(datumTrenner_) ? datumTrenner_ : DatumsUtils::trennerDesFormats(format);
    std::vector<std::string> stuecke;
    // The configured order decides the sequence, and parts that the internal format lacks are
    // skipped. With order TMJ and separator ".", a format with day, month and year becomes
    // "dd.MM.yyyy", or "d.M.yyyy" with optional zeros; one with month and year only becomes
    // "MM.yyyy".
    for (const DatumsTeil& teil : reihenfolge_.getTeile()) {
        if (teil.kommtVorIn(format)) {
            stuecke.push_back(DatumsReihenfolge::musterFuerPosition(teil, datumNullenOptional_));
        }
    }
    return RegelStringUtils::verbinde(stuecke, s);
}

std::string DatumsDarstellung::formatiereUm(DatumsText text, const std::string& zielFormat, int jahr)
{
    // Copied before the separators are aligned, so the test for a missing year looks at the format
    // the caller supplied. text itself is passed by value, and the changes below do not reach the
    // caller.
    const std::string format = text.getFormat();
    text.angleichenTrenner();
    // The year has to be added before parsing, because day and month alone are no complete date:
    // 29 February exists only in some years.
    if (DatumsUtils::hatTagUndMonatOhneJahr(format)) {
        text.ergaenzeJahr(jahr);
    }
    const boost::gregorian::date datum = DatumsParser::parse(text);
    // A special date stands for unreadable input and becomes an exception here. The message quotes
    // text after the steps above, so it can differ from what the caller passed.
    if (datum.is_special()) {
        throw std::runtime_error("Das Datum '" + text.getWert() + "' passt nicht zum Datumsformat '" + text.getFormat()
                                 + "'.");
    }
    return DatumsParser::formatiere(datum, zielFormat);
}

std::string DatumsDarstellung::wandleUm(const std::string& text, const std::string& quellFormat,
                                        const std::string& zielFormat, bool teilbekannt, int jahr)
{
    DatumsText datum(text, quellFormat);
    std::vector<DatumsTeil> unbekannt;
    // Unknown parts are collected from the source before it is parsed, since a parsed date has no
    // place for them, and are marked again in the finished result. Without teilbekannt the list
    // stays empty.
    if (teilbekannt) {
        TeilbekanntesDatum::ermittleUnbekannteTeile(datum, unbekannt);
    }
    DatumsText ergebnis(formatiereUm(datum, zielFormat, jahr), zielFormat);
    TeilbekanntesDatum::setzeTeileUnbekannt(ergebnis, unbekannt);
    return ergebnis.getWert();
}

std::string DatumsDarstellung::wandleDatum(const std::string& text, const std::string& format, bool teilbekannt,
                                           int jahr) const
{
    // format is the internal format in both directions. Here the derived presented format is the
    // source, while in wandleDatumZurueck it is the target.
    return wandleUm(text, wandleDatumsformat(format), format, teilbekannt, jahr);
}

std::string DatumsDarstellung::wandleDatumZurueck(const std::string& text, const std::string& format, bool teilbekannt,
                                                  int jahr) const
{
    return wandleUm(text, format, wandleDatumsformat(format), teilbekannt, jahr);
}

std::string DatumsDarstellung::wandleDatumBereich(const std::string& text, const std::string& format,
                                                  const std::string& internerTrenner, int jahreswechselArt) const
{
    // The presented text is split at the configured range separator, or at internerTrenner if none
    // is given; the result is joined with internerTrenner.
    const auto teile = DatumsUtils::teileBereichsText(text, getDatumBereichTrenner(internerTrenner));
    const std::string praesentation = wandleDatumsformat(format);
    const bool umstellen = istDatumUmzustellen(praesentation);
    // The years come from both ends together, because one end alone cannot show that a range runs
    // across a turn of the year. Each end then gets its own year, which formatiereUm uses only if
    // the format has day and month without a year.
    const auto jahre = DatumsUtils::ermittleJahre(praesentation, teile, jahreswechselArt, veranlagungsJahr_, umstellen);
    return wandleDatum(teile.first, format, false, jahre.first) + internerTrenner
           + wandleDatum(teile.second, format, false, jahre.second);
}

std::string DatumsDarstellung::wandleDatumBereichZurueck(const std::string& text, const std::string& format,
                                                         const std::string& internerTrenner, int jahreswechselArt) const
{
    const auto teile = DatumsUtils::teileBereichsText(text, internerTrenner);
    const bool umstellen = istDatumUmzustellen(format);
    // The two texts are still in internal form here, so the years are worked out with format
    // itself and not with the presented format.
    const auto jahre = DatumsUtils::ermittleJahre(format, teile, jahreswechselArt, veranlagungsJahr_, umstellen);
    return wandleDatumZurueck(teile.first, format, false, jahre.first) + getDatumBereichTrenner(internerTrenner)
           + wandleDatumZurueck(teile.second, format, false, jahre.second);
}

std::string DatumsDarstellung::getDatumBereichTrenner(const std::string& standardTrenner) const
{
    return gegeben(datumBereichTrenner_) ? datumBereichTrenner_ : standardTrenner;
}

bool DatumsDarstellung::istDatumUmzustellen(const std::string& praesentationsFormat) const
{
    // True only for a presented day and month, in that order, separated by a point. An absent
    // separator is "null" and gives false.
    return datumTrenner_ == "." && DatumsUtils::hatTagUndMonatOhneJahr(praesentationsFormat)
           && reihenfolge_.beginntMitTagOderEndetMitMonat();
}

std::size_t DatumsDarstellung::laengeDatum(const std::string& format) const
{
    const std::string praesentation = wandleDatumsformat(format);
    // Measures the presented date at its longest, with zeros counted as mandatory: "d.M.yyyy"
    // counts as "dd.MM.yyyy", so 10. A day and month that meet istDatumUmzustellen get a closing
    // point, so "dd.MM." counts 6.
    return DatumsUtils::nullenPflicht(istDatumUmzustellen(praesentation) ? praesentation + "." : praesentation).size();
}

std::size_t DatumsDarstellung::laengeDatumsformat(const std::string& format) const
{
    // Length of the pattern as written, without the widening done in laengeDatum: "d.M.yyyy" gives
    // 8.
    return wandleDatumsformat(format).size();
}

std::size_t DatumsDarstellung::laengeDatumBereichTrenner(const std::string& standardTrenner) const
{
    return getDatumBereichTrenner(standardTrenner).size();
}

std::size_t DatumsDarstellung::laengeDatumBereich(const std::string& format, const std::string& standardTrenner) const
{
    // Two dates and one separator: for "dd.MM.yyyy" and a one-character separator, 1 + 2 * 10 =
    // 21.
    return laengeDatumBereichTrenner(standardTrenner) + 2 * laengeDatum(format);
}

std::size_t DatumsDarstellung::laengeDatumBereichsformat(const std::string& format,
                                                         const std::string& standardTrenner) const
{
    return laengeDatumBereichTrenner(standardTrenner) + 2 * laengeDatumsformat(format);
}

// datum_ is built from the member info_, which must therefore stay declared before it. Its date
// checks run ahead of the body, so a store with both a bad date value and an unknown key reports
// the date value.
DarstellungsEinstellungen::DarstellungsEinstellungen(char standardDezimalTrenner, const DarstellungsInformation& info,
                                                     int veranlagungsJahr)
    : info_(info),
      datum_(info_, veranlagungsJahr),
      konvertiereSteuernummer_(false),
      konvertiereEnumerationen_(false),
      dezimalTrennerGesetzt_(false),
      standardDezimalTrenner_(standardDezimalTrenner),
      dezimalTrenner_(standardDezimalTrenner)
{
    // Settings are read by fixed names, so a misspelt key would otherwise be ignored silently.
    // Only the key of the pair is checked, not the field name.
    for (const auto& eintrag : info_) {
        const std::string& schluessel = eintrag.first.first;
        if (std::find(std::begin(SCHLUESSEL), std::end(SCHLUESSEL), schluessel) == std::end(SCHLUESSEL)) {
            throw UngueltigeDarstellungsInformationException("Ungueltiger Schluessel '" + schluessel
                                                             + "' in Darstellungsinformation verwendet.");
        }
    }
    const std::string dezimalTrenner = info_.getWert("DezimalTrenner");
    // When absent, the default from the initialiser list stays and the flag remains false, which
    // tells an explicit "," from a default one. An empty string is refused, so reading the first
    // character is valid.
    if (gegeben(dezimalTrenner)) {
        if (dezimalTrenner != "." && dezimalTrenner != ",") {
            throw UngueltigeDarstellungsInformationException("Ungueltiger Dezimaltrenner '" + dezimalTrenner
                                                             + "' in Darstellungsinformation.");
        }
        dezimalTrenner_ = dezimalTrenner[0];
        dezimalTrennerGesetzt_ = true;
    }
    wertWahr_ = info_.getWert("WertWahr");
    wertFalsch_ = info_.getWert("WertFalsch");
    // Only "j" switches a conversion on; any other text, including "null" for an absent entry,
    // leaves it off.
    konvertiereSteuernummer_ = info_.getWert("KonvertiereSteuernummer") == "j";
    konvertiereEnumerationen_ = info_.getWert("KonvertiereEnumerationen") == "j";
}

const std::string& DarstellungsEinstellungen::getWertWahr(const std::string&) const
{
    return wertWahr_;
}

const std::string& DarstellungsEinstellungen::getWertFalsch(const std::string&) const
{
    return wertFalsch_;
}

std::string DarstellungsEinstellungen::getWert(const std::string& schluessel) const
{
    return info_.getWert(schluessel);
}

std::string DarstellungsEinstellungen::wandleDatum(const std::string& text, const std::string& format,
                                                   bool teilbekannt) const
{
    // With an empty store the text is not even parsed, so a malformed date passes through. A
    // single entry, even one unrelated to dates such as WertWahr, sends it through parsing, where
    // an unreadable date raises std::runtime_error. The assessment year completes dates without a
    // year.
    return info_.istLeer() ? text : datum_.wandleDatum(text, format, teilbekannt, datum_.getVeranlagungsJahr());
}

std::string DarstellungsEinstellungen::wandleDatumZurueck(const std::string& text, const std::string& format,
                                                          bool teilbekannt) const
{
    return info_.istLeer() ? text : datum_.wandleDatumZurueck(text, format, teilbekannt, datum_.getVeranlagungsJahr());
}

std::string DarstellungsEinstellungen::wandleDatumBereich(const std::string& text, const std::string& format,
                                                          const std::string& internerTrenner,
                                                          int jahreswechselArt) const
{
    return info_.istLeer() ? text : datum_.wandleDatumBereich(text, format, internerTrenner, jahreswechselArt);
}

std::string DarstellungsEinstellungen::wandleDatumBereichZurueck(const std::string& text, const std::string& format,
                                                                 const std::string& internerTrenner,
                                                                 int jahreswechselArt) const
{
    return info_.istLeer() ? text : datum_.wandleDatumBereichZurueck(text, format, internerTrenner, jahreswechselArt);
}

std::string DarstellungsEinstellungen::wandleDatumsformat(const std::string& format) const
{
    return info_.istLeer() ? format : datum_.wandleDatumsformat(format);
}

std::string DarstellungsEinstellungen::getDatumBereichTrenner(const std::string& standardTrenner) const
{
    // Needs no test for an empty store: the separator is then "null" and standardTrenner is
    // returned.
    return datum_.getDatumBereichTrenner(standardTrenner);
}

bool DarstellungsEinstellungen::istDatumUmzustellen(const std::string& praesentationsFormat) const
{
    return datum_.istDatumUmzustellen(praesentationsFormat);
}

std::size_t DarstellungsEinstellungen::laengeDatum(const std::string& format) const
{
    return datum_.laengeDatum(format);
}

std::size_t DarstellungsEinstellungen::laengeDatumsformat(const std::string& format) const
{
    return datum_.laengeDatumsformat(format);
}

std::size_t DarstellungsEinstellungen::laengeDatumBereich(const std::string& format,
                                                          const std::string& standardTrenner) const
{
    return datum_.laengeDatumBereich(format, standardTrenner);
}

std::size_t DarstellungsEinstellungen::laengeDatumBereichsformat(const std::string& format,
                                                                 const std::string& standardTrenner) const
{
    // Uses the pattern length, so with optional zeros it can be smaller than laengeDatumBereich: 1
    // + 2 * 8 = 17 for "d.M.yyyy" against 21.
    return datum_.laengeDatumBereichsformat(format, standardTrenner);
}

} // namespace tarvikrules_27_0
