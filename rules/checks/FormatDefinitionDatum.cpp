/*
 * Checks and converts dates and date ranges whose values may arrive in a presentation order chosen
 * by the settings. A check translates the stored pattern into that order, completes a missing year
 * from the assessment year, reads the text strictly and then applies the 1900 limit; it returns 0
 * or the answer of the report. The range class reuses the pattern, the prepared read patterns and
 * the error reporting of the single date, and adds the separator and the order of the two dates.
 * Conversion is left to the settings object and does not run the check.
 */
#include "rules/checks/FormatDefinitionDatum.h"

#include "rules/meta/FormatpruefungKontext.h"
#include "rules/run/FormaleFehlerTexte.h"
#include "rules/run/IFormaleFehlerConstants.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/DatumsParser.h"
#include "rules/values/DatumsText.h"
#include "rules/values/DatumsUtils.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/RegelStringUtils.h"
#include "rules/values/TeilbekanntesDatum.h"
#include "rules/values/ValidationLogger.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <stdexcept>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {

namespace {

using K = IFormaleFehlerConstants;
namespace S = FormatSchluessel;
using RegelStringUtils::ersetzeAlle;

// The display pattern of the "Format" attribute: day letters as T, year letters as J.
std::string anzeigeFormat(const std::string& muster)
{
    // "dd.MM.yyyy" becomes "TT.MM.JJJJ"; the month letters are already the ones to show.
    return RegelStringUtils::ersetzeZeichen(RegelStringUtils::ersetzeZeichen(muster, 'd', 'T'), 'y', 'J');
}

const char* teilBekanntName(std::int32_t art)
{
    static const char* const namen[] = {"Bekannt", "TagOptional", "MonatOptional", "JahrOptional"};
    // A value outside 0 to 3 gives null, and the constructor then leaves the attribute unset.
    return art >= 0 && art <= 3 ? namen[art] : nullptr;
}

// The strictly read date, or nothing when the text is no valid date.
bool leseStreng(const DatumsText& text, const DatumsMuster& muster, boost::gregorian::date& datum)
{
    // Only std::runtime_error and its subclasses count as an invalid date; other exceptions travel
    // on to the caller. On false, datum has not been assigned and must not be used.
    try {
        datum = DatumsParser::parseStreng(text, muster);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// The pattern when every run of year letters is "yyyy". The parser and the writer know no other year: a
// two-letter year ("d.M.yy") would pass the check as literal letters or, in a presentation order, as a
// four-digit year, which the writer then leaves out of the internal text, so it could not be read back.
std::string mitVierstelligemJahr(std::string muster)
{
    // In "dd.MM.yyyy" the run starts at 6 and reaches the end, so its length is 10 - 6 = 4 and the
    // pattern passes; "d.M.yy" has a run of 2 and throws. A pattern without any year letter, such
    // as "dd.MM", skips the loop and is accepted.
    for (std::string::size_type anfang = muster.find('y'); anfang != std::string::npos;) {
        const std::string::size_type ende = muster.find_first_not_of('y', anfang);
        const std::string::size_type lauf = (ende == std::string::npos ? muster.size() : ende) - anfang;
        if (lauf != 4)
            throw std::invalid_argument("Datumsmuster '" + muster + "': das Jahr ist als yyyy anzugeben.");
        anfang = ende == std::string::npos ? ende : muster.find('y', ende);
    }
    return muster;
}

// The format as a value without year is read: completed by the separator where needed and "yyyy".
std::string mitJahr(const std::string& muster)
{
    DatumsText text(std::string(), muster);
    // The year number does not matter, since only the completed format is read back and the text
    // is dropped.
    text.ergaenzeJahr(0);
    return text.getFormat();
}

} // namespace

// The parameter is moved from in the first initialiser, so the later ones read the member muster_.
// Members are initialised in the order of their declaration, which means muster_ has to be
// declared before both read patterns.
FormatDefinitionDatum::FormatDefinitionDatum(std::string muster, bool jahrAb1900, std::int32_t teilBekanntArt)
    : muster_(mitVierstelligemJahr(std::move(muster))),
      jahrAb1900_(jahrAb1900),
      teilBekanntArt_(teilBekanntArt),
      lesemuster_(muster_),
      lesemusterMitJahr_(mitJahr(muster_))
{
}

// Picks the read pattern by the format the text has now, not by muster_. The two prepared patterns
// cover the stored order with and without an added year; any other format, such as a presentation
// order, is requested from DatumsMuster.
const DatumsMuster& FormatDefinitionDatum::lesemuster(const std::string& format) const
{
    if (format == lesemuster_.getFormat())
        return lesemuster_;
    if (format == lesemusterMitJahr_.getFormat())
        return lesemusterMitJahr_;
    return DatumsMuster::fuer(format);
}

FormatDefinitionDatum::FormatDefinitionDatum(const FormatDatenDatum& d)
    : FormatDefinitionDatum(beschreibungsText(d.muster), d.jahrAb1900, d.teilBekanntArt)
{
    attribute_.setze(S::Feldtyp, std::string("Datum"));
    attribute_.setze(S::Format, anzeigeFormat(muster_));
    // Minimum and maximum are both the length of the pattern, so "dd.MM.yyyy" gives 10 for each.
    attribute_.setze(S::MinLaenge, textLaenge(muster_));
    attribute_.setze(S::MaxLaenge, textLaenge(muster_));
    if (const char* name = teilBekanntName(teilBekanntArt_))
        attribute_.setze(S::TeilBekanntArt, std::string(name));
}

// Day and month runs are first shortened to one letter and then doubled, so that "d.M.yyyy" and
// "dd.MM.yyyy" both end as "TT.MM.JJJJ". Replacing "d" directly would turn "dd" into "TTTT". The
// last step has to stay behind the shortening of "MM" for the same reason.
std::string FormatDefinitionDatum::bildeMeldungsformat(const std::string& muster)
{
    std::string text = ersetzeAlle(muster, "dd", "d");
    text = ersetzeAlle(text, "d", "TT");
    text = ersetzeAlle(text, "MM", "M");
    text = ersetzeAlle(text, "y", "J");
    return ersetzeAlle(text, "M", "MM");
}

std::int32_t FormatDefinitionDatum::meldeFehler(const FormatpruefungKontext& kontext, const std::string& meldeformat,
                                                std::int32_t nummer, const std::string& fehlerId) const
{
    // The message text is looked up by number first, and its format placeholder is then replaced
    // by the format the user is expected to type.
    const std::string text = ersetzeAlle(getFormatFehlertext(nummer, kontext), getFormatPlatzhalter(), meldeformat);
    return reportFormatFehler(fehlerId, text, kontext);
}

std::int32_t FormatDefinitionDatum::pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung& meta) const
{
    if (kontext.getLogger().isDebugEnabled())
        kontext.getLogger().debug("Validiere Datum <###> .");
    const DarstellungsEinstellungen& e = kontext.getDarstellungsEinstellungen();
    // The format named in a message (bildeMeldungsformat) is built only when there is an error to report.
    const std::string darstellung = e.wandleDatumsformat(muster_);

    DatumsText text(kontext.getWert(), darstellung);
    // Has to run before the first lesemuster call, because completing the year can change the
    // format by which the read pattern is chosen.
    DatumsUtils::ergaenzeFehlendesJahr(text, muster_, e.istDatumUmzustellen(muster_), meta.getVeranlagungsJahr());

    if (teilBekanntArt_ != 0) {
        // For partly known dates the basic layout is tested first, so a malformed text gets the
        // format message and not one about unknown parts.
        if (!DatumsParser::hatDatumsteile(text, lesemuster(text.getFormat())))
            return meldeFehler(kontext, bildeMeldungsformat(darstellung), 51, K::datumFormatFalsch);
        // The kind check answers with a message number, and an empty text for that number means
        // there is no objection.
        const std::string meldung = getFormatFehlertext(TeilbekanntesDatum::pruefeArt(text, teilBekanntArt_), kontext);
        if (!meldung.empty())
            return reportFormatFehler(K::datumFalsch, meldung, kontext);
        // Unknown parts are filled with a valid placeholder so that the strict read below checks the rest.
        std::vector<DatumsTeil> unbekannt;
        TeilbekanntesDatum::ermittleUnbekannteTeile(text, unbekannt);
    }

    boost::gregorian::date datum;
    // Full and partly known dates meet here, so impossible days or months are refused for both.
    if (!leseStreng(text, lesemuster(text.getFormat()), datum))
        return meldeFehler(kontext, bildeMeldungsformat(darstellung), 51, K::datumFormatFalsch);
    // datum is set only after a successful read, so this test must follow it. The year 1899 is
    // refused and 1900 passes.
    if (jahrAb1900_ && datum.year() < 1900)
        return meldeFehler(kontext, bildeMeldungsformat(darstellung), 52, K::datumFalsch);
    return 0;
}

std::string FormatDefinitionDatum::konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung,
                                               bool nachDarstellung, const IDefdatenSteuernummer*) const
{
    if (wert.empty())
        return wert;
    // The names run against the flag: the "Zurueck" method is the one that leads towards the
    // presentation form.
    return nachDarstellung ? darstellung.wandleDatumZurueck(wert, muster_, istTeilbekannt())
                           : darstellung.wandleDatum(wert, muster_, istTeilbekannt());
}

// Uses the base constructor that takes a string, which checks the year letters but sets no
// attributes. They are therefore all set here, and TeilBekanntArt stays without a value.
FormatDefinitionDatumBereich::FormatDefinitionDatumBereich(const FormatDatenDatumBereich& d)
    : FormatDefinitionDatum(beschreibungsText(d.muster), d.jahrAb1900, 0),
      trenner_(beschreibungsText(d.trenner)),
      jahreswechselArt_(d.jahreswechselArt)
{
    // With "dd.MM" and "-" this is "dd.MM-dd.MM", so both length attributes become 11.
    const std::string bereich = muster_ + trenner_ + muster_;
    attribute_.setze(S::Feldtyp, std::string("DatumBereich"));
    attribute_.setze(S::Format, anzeigeFormat(bereich));
    attribute_.setze(S::MinLaenge, textLaenge(bereich));
    attribute_.setze(S::MaxLaenge, textLaenge(bereich));
}

std::int32_t FormatDefinitionDatumBereich::pruefe(const FormatpruefungKontext& kontext,
                                                  const IMetaDataValidierung& meta) const
{
    const std::string& wert = kontext.getWert();
    const DarstellungsEinstellungen& e = kontext.getDarstellungsEinstellungen();
    const std::string darstellung = e.wandleDatumsformat(muster_);
    // The separator expected in the value comes from the settings and may differ from trenner_, so
    // the search, the split and the message all use t.
    const std::string t = e.getDatumBereichTrenner(trenner_);
    const std::string meldeformat = bildeMeldungsformat(darstellung + t + darstellung);

    if (wert.find(t) == std::string::npos)
        return meldeFehler(kontext, meldeformat, 63, K::datumBereichTrennerFehlt);
    const std::pair<std::string, std::string> teile = DatumsUtils::teileBereichsText(wert, t);
    // An empty half shares number 63 with the missing separator but is reported under a different
    // key.
    if (teile.first.empty() || teile.second.empty())
        return meldeFehler(kontext, meldeformat, 63, K::datumBereichFormatFalsch);

    std::vector<DatumsText> daten;
    // The year completion and any move across the turn of the year are requested here, before the
    // dates are compared below.
    DatumsUtils::zerlegeDatumBereich(wert, t, darstellung, e.istDatumUmzustellen(muster_), meta.getVeranlagungsJahr(),
                                     jahreswechselArt_, daten);
    boost::gregorian::date anfang;
    boost::gregorian::date ende;
    // The size is tested first, and the short circuit keeps daten[0] and daten[1] from being read
    // when the split did not give two dates.
    if (daten.size() != 2 || !leseStreng(daten[0], lesemuster(daten[0].getFormat()), anfang)
        || !leseStreng(daten[1], lesemuster(daten[1].getFormat()), ende))
        return meldeFehler(kontext, meldeformat, 63, K::datumBereichFormatFalsch);
    // Equal dates pass, so a range of a single day is valid.
    if (ende < anfang)
        return meldeFehler(kontext, meldeformat, 64, K::datumBereichNichtGueltig);
    // Testing the start is enough: the end is not earlier at this point, so it cannot lie before
    // 1900 if the start does not.
    if (jahrAb1900_ && anfang.year() < 1900)
        return meldeFehler(kontext, meldeformat, 65, K::datumBereichDatumFalsch);
    return 0;
}

std::string FormatDefinitionDatumBereich::konvertiere(const std::string& wert,
                                                      const DarstellungsEinstellungen& darstellung,
                                                      bool nachDarstellung, const IDefdatenSteuernummer*) const
{
    if (wert.empty())
        return wert;
    // Passes the stored separator, not the one from the settings, together with the kind of year
    // change, since both dates are converted as one text.
    return nachDarstellung ? darstellung.wandleDatumBereichZurueck(wert, getFormat(), trenner_, jahreswechselArt_)
                           : darstellung.wandleDatumBereich(wert, getFormat(), trenner_, jahreswechselArt_);
}

} // namespace tarvikrules_27_0
