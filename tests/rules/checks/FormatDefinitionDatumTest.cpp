/*
 * Tests the date and date-range formats: which texts the check accepts in a given year and what it
 * reports, whether check and conversion agree, which attributes a definition exposes, and how
 * presentation settings rearrange a value. The constants supply the format data from which the
 * definitions are built. A FormatPruefer carries the year, the settings, the logger and the
 * hints-only flag into a check or conversion, so these must be set before the call. The table
 * loops make a new one for each combination, which keeps year and settings from leaking into the
 * next.
 */
#include "FormatTestHilfen.h"

#include "rules/checks/FormatDefinitionDatum.h"
#include "rules/values/DatumBereichGrenze.h"
#include "support/AufzeichnenderLogger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace {

using test::attribut;
using test::Befund;
using test::darstellung;
using test::erwarteBefund;
using test::FormatPruefer;

// Fields: the pattern, whether years before 1900 are refused, and which parts may be unknown. The
// last one runs from 0 (all parts known) through 1 (day optional) and 2 (month optional) to 3
// (year optional).
const FormatDatenDatum DATUM_AB_1900{"dd.MM.yyyy", true, 0};
// The pattern has no year, so the year set in the FormatPruefer decides: "29.02." is valid for
// 2012 and refused for 2013. The closing dot belongs to the value, which makes its length 6.
const FormatDatenDatum TAG_MONAT{"dd.MM.", false, 0};
// Zeros stand for an unknown part, and a larger part may be unknown only together with the smaller
// ones. With the month optional, "00.00.2012" passes but "05.00.2012" does not; with the year
// optional, "00.00.0000" passes but "05.05.0000" does not.
const FormatDatenDatum TAG_OPTIONAL{"dd.MM.yyyy", false, 1};
const FormatDatenDatum MONAT_OPTIONAL{"dd.MM.yyyy", false, 2};
const FormatDatenDatum JAHR_OPTIONAL{"dd.MM.yyyy", false, 3};
// Fields: the pattern of one side, the 1900 limit, the separator between the sides and the kind of
// year change. Kind 0 puts both sides in the same year, so "01.12-31.01" ends before it starts.
const FormatDatenDatumBereich BEREICH{"dd.MM", false, "-", 0};
// Kind 1 puts the end into the following year. "01.12-29.02" is therefore valid for 2011, as 2012
// has a 29 February, and refused for 2012, as 2013 has none.
const FormatDatenDatumBereich BEREICH_INS_NEUE_JAHR{"dd.MM", false, "-", 1};
// Kind 2 puts the start into the preceding year: for 2012, "01.03-29.02" runs from 1 March 2011 to
// 29 February 2012.
const FormatDatenDatumBereich BEREICH_AUS_DEM_ALTEN_JAHR{"dd.MM", false, "-", 2};
// Here the sides carry their own years and the 1900 limit applies. A range may start and end on
// the same day, as "01.01.1900-01.01.1900" shows.
const FormatDatenDatumBereich BEREICH_AB_1900{"dd.MM.yyyy", true, "-", 0};

// Presentation settings: the year first, parts joined by "-", ranges by "_".
const std::vector<std::pair<std::string, std::string>> JAHR_ZUERST{
    {"DatumReihenfolge", "JMT"}, {"DatumTrenner", "-"}, {"DatumBereichTrenner", "_"}};
// Differs from the stored spelling only in the range separator, so a failure with these settings
// points to the split of the range.
const std::vector<std::pair<std::string, std::string>> SCHRAEGSTRICH{
    {"DatumReihenfolge", "TMJ"}, {"DatumTrenner", "."}, {"DatumBereichTrenner", "/"}};
// The year first, parts joined by "/" with leading zeros optional, ranges by "~".
const std::vector<std::pair<std::string, std::string>> OHNE_NULLEN{
    {"DatumReihenfolge", "JMT"}, {"DatumTrenner", "/"}, {"DatumBereichTrenner", "~"}, {"DatumNullenOptional", "j"}};

// A row keeps only a reference to its definition, so the definitions have to be named objects that
// are declared before the table and outlive the loop.
struct Fall {
    const char* name;
    const IFormatDefinition& definition;
    const char* wert;
    int jahr;
    // nullptr leaves the FormatPruefer with its default settings.
    const std::vector<std::pair<std::string, std::string>>* einstellungen;
    const char* id; // "" for a valid value
    const char* text;
};

// The id separates two kinds of failure. A text that is no date of the pattern, such as
// "30.02.2012" or "1.1.2012" for dd.MM.yyyy, gives datumFormatFalsch; a readable date that breaks
// a further rule, such as 1899 or a forbidden zero part, gives datumFalsch. For ranges, a missing
// separator, a bad side, an end before the start and a year before 1900 have an id each.
TEST(FormatDefinitionDatumTest, PrueftDatenUndBereiche)
{
    const FormatDefinitionDatum ab1900(DATUM_AB_1900), tagMonat(TAG_MONAT), tagOptional(TAG_OPTIONAL),
        monatOptional(MONAT_OPTIONAL), jahrOptional(JAHR_OPTIONAL);
    const FormatDefinitionDatumBereich bereich(BEREICH), insNeueJahr(BEREICH_INS_NEUE_JAHR),
        ausDemAltenJahr(BEREICH_AUS_DEM_ALTEN_JAHR), bereichAb1900(BEREICH_AB_1900);
    const char* const ungueltig = "Das Datum im Feld '$Feld Eins$' ist nicht gültig. (Erforderliches Format: TT.MM.JJJJ).";
    const char* const bereichUngueltig =
        "Der Datumsbereich im Feld '$Feld Eins$' ist nicht gültig. (Erforderliches Format: TT.MM-TT.MM).";
    const char* const endeVorAnfang =
        "Der Datumsbereich im Feld '$Feld Eins$' beschreibt kein gültiges Datumsintervall, da das Ende des "
        "Datumsbereiches vor dem Anfang des Datumsbereiches liegt. (Erforderliches Format: TT.MM-TT.MM).";
    // "01.04-" and "01.04-30.06-01.01" do contain the separator, so they are reported as a wrong
    // format and not as a missing separator: a range needs exactly two filled sides.
    const Fall faelle[] = {
        {"ab 1900", ab1900, "31.12.1899", 2012, nullptr, "datumFalsch",
         "Das Datum im Feld '$Feld Eins$' darf nicht vor dem Jahr 1900 liegen. (Erforderliches Format: TT.MM.JJJJ)."},
        {"ab 1900", ab1900, "30.02.2012", 2012, nullptr, "datumFormatFalsch", ungueltig},
        {"ab 1900", ab1900, "1.1.2012", 2012, nullptr, "datumFormatFalsch", ungueltig},
        {"ab 1900", ab1900, "00.01.2012", 2012, nullptr, "datumFormatFalsch", ungueltig},
        {"ab 1900", ab1900, "01.01.1900", 2012, nullptr, "", ""},
        {"ab 1900", ab1900, "29.02.2012", 2012, nullptr, "", ""},
        {"tag monat", tagMonat, "29.02.", 2012, nullptr, "", ""},
        {"tag monat", tagMonat, "29.02.", 2013, nullptr, "datumFormatFalsch",
         "Das Datum im Feld '$Feld Eins$' ist nicht gültig. (Erforderliches Format: TT.MM.)."},
        {"tag monat", tagMonat, "29.02.2012", 2012, nullptr, "datumFormatFalsch",
         "Das Datum im Feld '$Feld Eins$' ist nicht gültig. (Erforderliches Format: TT.MM.)."},
        // Partly known dates.
        {"tag optional", tagOptional, "00.05.2012", 2012, nullptr, "", ""},
        {"tag optional", tagOptional, "05.00.2012", 2012, nullptr, "datumFalsch",
         "'$Feld Eins$': Es wurde '00' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen muss."},
        {"tag optional", tagOptional, "05.05.0000", 2012, nullptr, "datumFalsch",
         "'$Feld Eins$': Es wurde '0000' für das Jahr spezifiziert, obwohl eine Jahresangabe erfolgen muss."},
        {"tag optional", tagOptional, "abc", 2012, nullptr, "datumFormatFalsch", ungueltig},
        {"tag optional", tagOptional, "31.02.2012", 2012, nullptr, "datumFormatFalsch", ungueltig},
        {"monat optional", monatOptional, "00.00.2012", 2012, nullptr, "", ""},
        {"monat optional", monatOptional, "05.00.2012", 2012, nullptr, "datumFalsch",
         "'$Feld Eins$': Es wurde '00' für den Monat spezifiziert, daher muss '00' für den Tag spezifiziert werden."},
        {"jahr optional", jahrOptional, "00.00.0000", 2012, nullptr, "", ""},
        {"jahr optional", jahrOptional, "05.05.0000", 2012, nullptr, "datumFalsch",
         "'$Feld Eins$': Es wurde '0000' für das Jahr spezifiziert, daher muss '00' für den Tag und '00' für den "
         "Monat spezifiziert werden."},
        // The presentation settings rearrange the pattern of the check and of the message.
        {"jahr zuerst", ab1900, "2012-05-31", 2012, &JAHR_ZUERST, "", ""},
        {"jahr zuerst", ab1900, "31.05.2012", 2012, &JAHR_ZUERST, "datumFormatFalsch",
         "Das Datum im Feld '$Feld Eins$' ist nicht gültig. (Erforderliches Format: JJJJ-MM-TT)."},
        // Ranges.
        {"bereich", bereich, "01.04-30.06", 2012, nullptr, "", ""},
        {"bereich", bereich, "30.06-01.04", 2012, nullptr, "datumBereichNichtGueltig", endeVorAnfang},
        {"bereich", bereich, "01.12-31.01", 2012, nullptr, "datumBereichNichtGueltig", endeVorAnfang},
        {"bereich", bereich, "01.04", 2012, nullptr, "datumBereichTrennerFehlt", bereichUngueltig},
        {"bereich", bereich, "01.04-", 2012, nullptr, "datumBereichFormatFalsch", bereichUngueltig},
        {"bereich", bereich, "-30.06", 2012, nullptr, "datumBereichFormatFalsch", bereichUngueltig},
        {"bereich", bereich, "01.04-31.06", 2012, nullptr, "datumBereichFormatFalsch", bereichUngueltig},
        {"bereich", bereich, "01.04-30.06-01.01", 2012, nullptr, "datumBereichFormatFalsch", bereichUngueltig},
        {"bereich", bereich, "01.02-29.02", 2013, nullptr, "datumBereichFormatFalsch", bereichUngueltig},
        {"ins neue jahr", insNeueJahr, "01.12-31.01", 2012, nullptr, "", ""},
        {"ins neue jahr", insNeueJahr, "01.12-29.02", 2012, nullptr, "datumBereichFormatFalsch", bereichUngueltig},
        {"ins neue jahr", insNeueJahr, "01.12-29.02", 2011, nullptr, "", ""},
        {"aus dem alten jahr", ausDemAltenJahr, "01.03-29.02", 2012, nullptr, "", ""},
        {"ab 1900", bereichAb1900, "01.01.1899-01.01.1900", 2012, nullptr, "datumBereichDatumFalsch",
         "Datumsangaben für das Feld '$Feld Eins$' dürfen nicht vor dem Jahr 1900 liegen. (Erforderliches Format: "
         "TT.MM.JJJJ-TT.MM.JJJJ)."},
        {"ab 1900", bereichAb1900, "01.01.1900-01.01.1900", 2012, nullptr, "", ""},
        // A configured range separator is used for the split and the message.
        {"schrägstrich", bereich, "01.04/30.06", 2012, &SCHRAEGSTRICH, "", ""},
        {"schrägstrich", bereich, "01.04-30.06", 2012, &SCHRAEGSTRICH, "datumBereichTrennerFehlt",
         "Der Datumsbereich im Feld '$Feld Eins$' ist nicht gültig. (Erforderliches Format: TT.MM/TT.MM)."},
        {"jahr zuerst", bereich, "04-01_06-30", 2012, &JAHR_ZUERST, "", ""},
    };
    for (const Fall& fall : faelle) {
        // The year is part of the trace because some values occur twice with different results,
        // such as "29.02." for 2012 and 2013.
        SCOPED_TRACE(std::string(fall.name) + " '" + fall.wert + "' im Jahr " + std::to_string(fall.jahr));
        FormatPruefer pruefer;
        pruefer.meta.veranlagungsJahr = fall.jahr;
        if (fall.einstellungen != nullptr)
            pruefer.info = darstellung(*fall.einstellungen);
        const Befund befund = pruefer.pruefe(fall.definition, fall.wert);
        erwarteBefund(befund, fall.id, fall.text);
    }
}

// A value the check accepts converts to the internal text, which converts back to a value that the check
// accepts again and that gives the same internal text. A pattern whose year is not written yyyy (a
// two-letter year such as d.M.yy) is refused when the definition is made: the parser reads its letters
// as literal text and the writer leaves the year out.
TEST(FormatDefinitionDatumTest, PruefungUndKonvertierungStimmenUeberein)
{
    // A pattern may have no year or one written as exactly four y. Six are refused like two, and
    // "yyyy.yy" is refused although it also holds a proper year.
    const struct {
        const char* muster;
        bool abgelehnt;
    } faelle[] = {
        {"dd.MM.yyyy", false}, {"d.M.yyyy", false}, {"dd.MM.", false},   {"dd.MM", false},
        {"MM.yyyy", false},    {"yyyyMMdd", false}, {"d.M.yy", true},    {"ddMMyy", true},
        {"yyMMdd", true},      {"MM.yy", true},     {"dd.MM.y", true},   {"dd.MM.yyy", true},
        {"yyyyyy", true},      {"yy", true},        {"yyyy.yy", true},
    };
    const std::vector<std::pair<std::string, std::string>>* const einstellungen[] = {nullptr, &JAHR_ZUERST,
                                                                                     &SCHRAEGSTRICH, &OHNE_NULLEN};
    // One list serves all patterns and settings, and a value that does not fit a combination is
    // skipped. "3102/2/1" is year 3102, month 2, day 1 in year-first order. "1.2.yy" would fit a
    // parser that takes the year letters as literal text; if it were accepted, it would have to
    // survive the round trip as well.
    const char* const werte[] = {"31.05.2012", "1.2.2012", "2012-05-31", "3102/2/1", "2012/02/29", "31.05.",
                                 "31.05",      "05-31",    "2/29",       "05.2012",  "2012-05",    "3102/2",
                                 "20120531",   "1.2.yy",   "31.05.12",   "310512",   "05.12"};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.muster);
        if (fall.abgelehnt) {
            // The range definition must refuse the same patterns as the single date. With no
            // definition to convert with, the rest of the loop body is skipped.
            EXPECT_THROW(FormatDefinitionDatum(FormatDatenDatum{fall.muster, false, 0}), std::invalid_argument);
            EXPECT_THROW(FormatDefinitionDatumBereich(FormatDatenDatumBereich{fall.muster, false, "-", 0}),
                         std::invalid_argument);
            continue;
        }
        const FormatDefinitionDatum definition(FormatDatenDatum{fall.muster, false, 0});
        for (const auto* einstellung : einstellungen) {
            FormatPruefer pruefer;
            if (einstellung != nullptr)
                pruefer.info = darstellung(*einstellung);
            // Counts the accepted values, because a combination that refuses the whole list would
            // otherwise pass without testing a conversion.
            int angenommen = 0;
            for (const char* wert : werte) {
                if (pruefer.pruefe(definition, wert).ergebnis != 0)
                    continue;
                SCOPED_TRACE(std::string("'") + wert + "' in " + pruefer.info.getWert("DatumReihenfolge"));
                ++angenommen;
                std::string intern;
                std::string zurueck;
                // The last argument gives the direction: false turns a typed text into the
                // internal one, true turns the internal text into the displayed one. ASSERT ends
                // the test on an exception, as the lines below need both results.
                ASSERT_NO_THROW(intern = pruefer.konvertiere(definition, wert, false));
                ASSERT_NO_THROW(zurueck = pruefer.konvertiere(definition, intern, true));
                EXPECT_EQ(pruefer.pruefe(definition, zurueck).ergebnis, 0) << zurueck;
                // The internal texts are compared, not zurueck with wert: where leading zeros are
                // optional, one date has several spellings, and the displayed text may differ from
                // the typed one.
                EXPECT_EQ(pruefer.konvertiere(definition, zurueck, false), intern);
            }
            EXPECT_GT(angenommen, 0) << "no value of the table fits " << pruefer.info.getWert("DatumReihenfolge");
        }
    }
}

// The range ends before it starts and would normally be reported as datumBereichNichtGueltig. In
// hints-only mode the result is still 1, but the list of findings stays empty.
TEST(FormatDefinitionDatumTest, NurHinweiseMeldetNichtsUndGibtEins)
{
    FormatPruefer pruefer;
    pruefer.nurHinweise = true;
    const Befund befund = pruefer.pruefe(FormatDefinitionDatumBereich(BEREICH), "30.06-01.04");
    EXPECT_EQ(befund.ergebnis, 1);
    EXPECT_TRUE(befund.fehler.empty());
}

// Checking a valid date with debug switched on writes exactly one debug line, which shows "###"
// where the value would stand. The logger is declared before the FormatPruefer that points to it
// and so outlives it.
TEST(FormatDefinitionDatumTest, SchreibtDebugTextNurBeiDebug)
{
    test::AufzeichnenderLogger logger;
    logger.debugAn = true;
    FormatPruefer pruefer;
    pruefer.ilogger = &logger;
    pruefer.pruefe(FormatDefinitionDatum(DATUM_AB_1900), "01.01.2012");
    EXPECT_EQ(logger.texte("debug"), std::vector<std::string>{"Validiere Datum <###> ."});
}

TEST(FormatDefinitionDatumTest, AttributeUndFormate)
{
    using S = std::string;
    const FormatDefinitionDatum datum(DATUM_AB_1900);
    EXPECT_EQ(attribut<S>(datum, "Feldtyp"), "Datum");
    // The attribute holds the spelling used in messages, while getFormat() returns the pattern as
    // it was given.
    EXPECT_EQ(attribut<S>(datum, "Format"), "TT.MM.JJJJ");
    EXPECT_EQ(attribut<int>(datum, "MinLaenge"), 10);
    EXPECT_EQ(attribut<int>(datum, "MaxLaenge"), 10);
    EXPECT_EQ(attribut<S>(datum, "TeilBekanntArt"), "Bekannt");
    EXPECT_EQ(datum.getFormat(), "dd.MM.yyyy");
    EXPECT_EQ(datum.getFormatPlatzhalter(), "<dateFormat>");
    EXPECT_EQ(datum.getTyp(), 2);
    EXPECT_FALSE(datum.istTeilbekannt());
    EXPECT_FALSE(datum.istBereich());
    EXPECT_EQ(attribut<S>(FormatDefinitionDatum(TAG_OPTIONAL), "TeilBekanntArt"), "TagOptional");
    EXPECT_EQ(attribut<S>(FormatDefinitionDatum(MONAT_OPTIONAL), "TeilBekanntArt"), "MonatOptional");
    EXPECT_EQ(attribut<S>(FormatDefinitionDatum(JAHR_OPTIONAL), "TeilBekanntArt"), "JahrOptional");
    EXPECT_TRUE(FormatDefinitionDatum(JAHR_OPTIONAL).istTeilbekannt());
    // An unknown kind such as 7 does not stop the construction; the attribute is then simply
    // empty.
    EXPECT_TRUE(FormatDefinitionDatum(FormatDatenDatum{"dd.MM.yyyy", false, 7}).getWert("TeilBekanntArt").empty());
    EXPECT_EQ(attribut<int>(FormatDefinitionDatum(TAG_MONAT), "MaxLaenge"), 6);

    const FormatDefinitionDatumBereich bereich(BEREICH_INS_NEUE_JAHR);
    EXPECT_EQ(attribut<S>(bereich, "Feldtyp"), "DatumBereich");
    EXPECT_EQ(attribut<S>(bereich, "Format"), "TT.MM-TT.MM");
    // Both sides and the separator count: 5 + 1 + 5 = 11.
    EXPECT_EQ(attribut<int>(bereich, "MinLaenge"), 11);
    EXPECT_EQ(attribut<int>(bereich, "MaxLaenge"), 11);
    EXPECT_TRUE(bereich.getWert("TeilBekanntArt").empty());
    EXPECT_EQ(bereich.getFormat(), "dd.MM");
    EXPECT_EQ(bereich.getFormatPlatzhalter(), "<timeIntervalFormat>");
    EXPECT_EQ(bereich.getTrenner(), "-");
    EXPECT_EQ(bereich.getJahreswechselArt(), 1);
    EXPECT_EQ(bereich.getTyp(), 3);
    EXPECT_TRUE(bereich.istBereich());
    EXPECT_FALSE(bereich.istTeilbekannt());
    EXPECT_EQ(bereich.getNullwert(test::FakeMetaDataValidierung(), DarstellungsInformation()), "");

    // Single letters in the pattern are shown doubled, so "d.M.yyyy" reads TT.MM.JJJJ in a
    // message.
    EXPECT_EQ(FormatDefinitionDatum::bildeMeldungsformat("d.M.yyyy"), "TT.MM.JJJJ");
    EXPECT_EQ(FormatDefinitionDatum::bildeMeldungsformat("yyyy-MM-dd"), "JJJJ-MM-TT");
    EXPECT_EQ(getDatumBereichGrenze(true).getStandardMonat(), "01");
    EXPECT_EQ(getDatumBereichGrenze(false).getIndex(), 1);
}

TEST(FormatDefinitionDatumTest, KonvertiertNachDenDarstellungseinstellungen)
{
    const FormatDefinitionDatum datum(DATUM_AB_1900);
    const FormatDefinitionDatumBereich bereich(BEREICH);
    FormatPruefer pruefer;
    EXPECT_EQ(pruefer.konvertiere(datum, "31.05.2012", true), "31.05.2012");
    pruefer.info = darstellung(JAHR_ZUERST);
    EXPECT_EQ(pruefer.konvertiere(datum, "31.05.2012", true), "2012-05-31");
    EXPECT_EQ(pruefer.konvertiere(datum, "2012-05-31", false), "31.05.2012");
    // Each side is rearranged by itself. The pattern has no year, so the order JMT leaves month
    // and day: 01.04 becomes 04-01 and 30.06 becomes 06-30. The range separator must differ from
    // the part separator, as "04-01-06-30" would have no clear place to split.
    EXPECT_EQ(pruefer.konvertiere(bereich, "01.04-30.06", true), "04-01_06-30");
    EXPECT_EQ(pruefer.konvertiere(bereich, "04-01_06-30", false), "01.04-30.06");
    // An empty value stays empty in both directions and is not treated as a malformed date.
    for (const bool richtung : {true, false}) {
        EXPECT_EQ(pruefer.konvertiere(datum, "", richtung), "");
        EXPECT_EQ(pruefer.konvertiere(bereich, "", richtung), "");
    }
}

} // namespace
} // namespace tarvikrules_27_0
