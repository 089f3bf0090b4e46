/*
 * Runs field values through the formatters and checks the two outputs of a call: the returned
 * display text and the Kennzahl string written through a pointer. The number rules and nurZiffern
 * are tested directly. The table tests go through FormatterTest::formatiere, which builds a field,
 * wraps it in a FieldContext and asks getFormatter for the formatter of its format name. The last
 * fixture test checks the factory itself, with its cache and its fallback to "String". The fixture
 * resets the host before each test, so a test that inspects the log sees only its own lines.
 */
#include "comp/zupoxal2/print/formatter/Formatter.h"

#include "comp/zupoxal2/print/formatter/DatumFormatter.h"
#include "comp/zupoxal2/print/formatter/DefaultFormatter.h"
#include "comp/zupoxal2/print/formatter/ZahlFormatter.h"
#include "platform/print2/zupoprint2.h"
#include "tests/platform/print2/Print2TestSupport.h"
#include "tests/support/FakeFinanzamtsdatenService.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fmt = zupo::print2::businesslogic::formatter;
using zupo::test::testLogger;
using zupoprint2::BaseIntrusivePtr;
using zupoprint2::DataField;
using zupoprint2::FeldDaten;

// Preset for the Kennzahl before each call. It separates a formatter that leaves the output alone
// (format "JJJJ") from one that writes an empty string ("JJJJMMTT").
constexpr const char* UNVERAENDERT = "<unberührt>";

// Print data that answer display texts and hand out a tax-office service.
class Daten : public print2test::TestDaten {
public:
    // Not owned. Null stands for print data that have no service to offer, which is a case of its
    // own in the Steuernummer test.
    zupo::plugin2::iface::FinanzamtsdatenService* service = nullptr;
    // The answer contains both arguments, so an expectation also notices swapped or wrong ones.
    std::string getOberflaechenwert(const std::string& feld, const std::string& wert) const override
    {
        return "Text zu " + wert + " in " + feld;
    }
    zupo::plugin2::iface::FinanzamtsdatenService* getFinanzamtsdatenService() const override { return service; }
};

// Input of one call of formatiere. The defaults allow a test to set only what matters to it.
struct Feld {
    std::string feldformat;
    std::string wert;
    // This id turns up in the expected Enumeration text and in the expected log line for "IBAN",
    // so changing it means changing those too.
    std::string id = "/USt2A/Nicht_zugeordnet/3000601";
    std::string format;
    std::string datumFormat;
    // With -1 a "Zahl" is only grouped and gets no cents: "10000" becomes "10.000".
    int nachkommastellen = -1;
    std::string vordefiniert;
};

// Both outputs of one format call, kept together because they often differ: the text is for
// display, while the Kennzahl may hold bare digits.
struct Ergebnis {
    std::string text;
    std::string kennzahl;
};

class FormatterTest : public ::testing::Test {
protected:
    void SetUp() override { zupo::test::resetHost(); }

    // Formats the field with the formatter of its format name and the year "2012".
    Ergebnis formatiere(const Feld& f, const zupo::plugin2::iface::IPrintDaten* printDaten = nullptr,
                        zupoprint2::FormatState* state = nullptr)
    {
        // The print data and the state are handed on as they come, so a null argument tests a
        // context without them.
        FeldDaten d;
        d.id = f.id;
        d.wert = f.wert;
        d.feldformat = f.feldformat;
        d.format = f.format;
        d.datumFormat = f.datumFormat;
        d.anzahlNachkommastellen = f.nachkommastellen;
        d.vordefinierterTyp = f.vordefiniert;
        // The context gets only the raw pointer. The field is declared before it and therefore
        // outlives it.
        BaseIntrusivePtr<DataField> feld(new DataField(d));
        fmt::FieldContext kontext(feld.get());
        kontext.setVeranlagungszeitraum("2012");
        kontext.setPrintDaten(printDaten);
        kontext.setState(state);
        // getFormatter takes the name by reference and may replace it with "String", so it works
        // on a copy and the caller's field stays as it is.
        std::string name = f.feldformat;
        Ergebnis e{std::string(), UNVERAENDERT};
        e.text = fmt::getFormatter(name)->format(kontext, &e.kennzahl);
        return e;
    }
};

TEST(ZahlFormatterRegeln, TausenderCentUndFlaeche)
{
    // Groups of three are counted leftwards from the comma, and decimals stay ungrouped:
    // "1234,5678" becomes "1.234,5678". A sign does not count as a digit, so "-123456,00" gives
    // "-123.456,00" with no point behind the minus. Empty text and a lone sign come back
    // unchanged.
    const std::pair<const char*, const char*> tausender[] = {{"1234567,89", "1.234.567,89"},
                                                             {"-1234", "-1.234"},
                                                             {"+5", "+5"},
                                                             {"123", "123"},
                                                             {"12,5", "12,5"},
                                                             {"1234,5678", "1.234,5678"},
                                                             {"1000000", "1.000.000"},
                                                             {"", ""},
                                                             {"-", "-"},
                                                             {"-123456,00", "-123.456,00"}};
    for (const auto& [ein, aus] : tausender)
        EXPECT_EQ(fmt::ZahlFormatter::gruppiereTausender(ein), aus) << ein;

    // Without a comma the digits are an amount in cents. They are filled up with zeros to at least
    // three places, with the sign kept in front: "7" becomes "0,07" and "-5" becomes "-0,05". A
    // text that already has a comma is left alone, even with one decimal as in "12,5". Empty text
    // counts as zero.
    const std::pair<const char*, const char*> cent[]
        = {{"12345", "123,45"}, {"1234,56", "1234,56"}, {"42", "0,42"}, {"7", "0,07"},   {"-5", "-0,05"},
           {"-12", "-0,12"},    {"12,5", "12,5"},       {"", "0,00"},   {"100", "1,00"}, {"+123", "+1,23"}};
    for (const auto& [ein, aus] : cent)
        EXPECT_EQ(fmt::ZahlFormatter::setzeCentKomma(ein), aus) << ein;

    // The last two pairs of digits are split off and the rest stands in front. Short values are
    // filled with zeros to five digits: "789" is taken as "00789" and gives "0/07/89".
    const std::pair<const char*, const char*> flaeche[]
        = {{"123456", "12/34/56"}, {"789", "0/07/89"}, {"12345", "1/23/45"}, {"", "0/00/00"}};
    for (const auto& [ein, aus] : flaeche)
        EXPECT_EQ(fmt::ZahlFormatter::formatiereFlaeche(ein), aus) << ein;
}

TEST_F(FormatterTest, ZahlenNachFormatUndNachkommastellen)
{
    struct Fall {
        const char* feldformat;
        const char* format;
        int nachkommastellen;
        const char* wert;
        const char* text;
        const char* kennzahl;
    };
    // With two decimals, whole digits are read as cents and then grouped: "123456" becomes
    // "1234,56" and then "1.234,56". A decimal point is accepted as well as a comma. Empty input
    // gives "0,00" with two decimals but stays empty with none. "JJJJ" keeps a year from being
    // grouped to "2.012" and does not touch the Kennzahl.
    const Fall faelle[] = {
        {"Zahl", "", 2, "123456", "1.234,56", "1.234,56"},
        {"Zahl", "", 2, "1234.56", "1.234,56", "1.234,56"},
        {"Zahl", "", 2, "5", "0,05", "0,05"},
        {"Zahl", "", 2, "", "0,00", "0,00"},
        {"Zahl", "", 2, "-12", "-0,12", "-0,12"},
        {"Zahl", "", 0, "1234567", "1.234.567", "1.234.567"},
        {"Zahl", "", 0, "-1000", "-1.000", "-1.000"},
        {"Zahl", "", 0, "12", "12", "12"},
        {"Zahl", "", 0, "", "", ""},
        {"Zahl", "", -1, "10000", "10.000", "10.000"},
        {"GeldBetragMitCent", "", 2, "123456", "1.234,56", "1.234,56"},
        {"GeldBetragOhneCent", "", 0, "-1000", "-1.000", "-1.000"},
        {"Zahl", "JJJJ", 0, "2012", "2012", UNVERAENDERT},
        {"Zahl", "ha/a/m", 0, "123456", "12/34/56", "12/34/56"},
    };
    for (const Fall& f : faelle) {
        Feld feld;
        feld.feldformat = f.feldformat;
        feld.format = f.format;
        feld.nachkommastellen = f.nachkommastellen;
        feld.wert = f.wert;
        const Ergebnis e = formatiere(feld);
        EXPECT_EQ(e.text, f.text) << f.feldformat << " " << f.wert;
        EXPECT_EQ(e.kennzahl, f.kennzahl) << f.feldformat << " " << f.wert;
    }
}

// The incomplete dates are completed with the year 2012 that formatiere sets. The same year bounds
// the ranges of the /UN/Zeitraum fields.
TEST_F(FormatterTest, DatenMitVeranlagungsjahr)
{
    struct Fall {
        const char* feldformat;
        const char* datumFormat;
        const char* id;
        const char* wert;
        const char* text;
        const char* kennzahl;
    };
    // A field for which ranges are not cut to the year: its Kennzahl holds the digits of both full
    // dates.
    const char* ANDERES = "/USt2A/Allgemeine_Angaben/0100201";
    // For the Zeitraum fields only the Kennzahl is cut to 2012, the text stays as entered. In
    // 01.03.2011-30.06.2013 the start lies before the year and becomes 0101, the end lies after it
    // and becomes 3112, which gives "01013112". A range wholly outside the year gives "keinWert".
    // For "TT.MM." the text gains the year but the Kennzahl does not. "JJJJMMTT" writes an empty
    // Kennzahl and leaves a value of seven digits as it is.
    const Fall faelle[] = {
        {"Datum", "MM", ANDERES, "05", "05.2012", "05.2012"},
        {"Datum", "TT.MM.", ANDERES, "31.12.", "31.12.2012", "3112"},
        {"Datum", "TT.MM.", ANDERES, "01.07.", "01.07.2012", "0107"},
        {"Datum", "JJJJMMTT", ANDERES, "20121231", "31.12.2012", ""},
        {"Datum", "JJJJMMTT", ANDERES, "2012123", "2012123", ""},
        {"Datum", "JJJJMMTT", ANDERES, "", "", ""},
        {"Datum", "TT.MM.JJJJ", ANDERES, "01.07.2012", "01.07.2012", "01072012"},
        {"DatumBereich", "", "/UN/Zeitraum/0500703", "01.03.2011-30.06.2013", "01.03.2011-30.06.2013", "01013112"},
        {"DatumBereich", "", "/UN/Zeitraum/0500703", "01.01.2010-31.12.2010", "01.01.2010-31.12.2010", "keinWert"},
        {"DatumBereich", "", "/UN/Zeitraum/0501903", "01.01.2013-31.12.2014", "01.01.2013-31.12.2014", "keinWert"},
        {"DatumBereich", "", "/UN/Zeitraum/0500703", "01.02.2012-31.10.2012", "01.02.2012-31.10.2012", "01023110"},
        {"DatumBereich", "", "/UN/Zeitraum/0503903", "01.01.2012-31.12.2012", "01.01.2012-31.12.2012", "01013112"},
        {"DatumBereich", "", ANDERES, "01.03.2011-30.06.2013", "01.03.2011-30.06.2013", "0103201130062013"},
        // A range with too few digits gives them as they are.
        {"DatumBereich", "", "/UN/Zeitraum/0500703", "01.03.xxxx-30.06.2013", "01.03.xxxx-30.06.2013", "010330062013"},
        {"DatumBereich", "", "/UN/Zeitraum/0500703", "", "", ""},
    };
    for (const Fall& f : faelle) {
        Feld feld;
        feld.feldformat = f.feldformat;
        feld.datumFormat = f.datumFormat;
        feld.id = f.id;
        feld.wert = f.wert;
        const Ergebnis e = formatiere(feld);
        EXPECT_EQ(e.text, f.text) << f.datumFormat << " " << f.wert;
        EXPECT_EQ(e.kennzahl, f.kennzahl) << f.datumFormat << " " << f.wert;
    }
}

TEST_F(FormatterTest, JaNeinNurAufDenZweiFeldernDerAllgemeinenDaten)
{
    struct Fall {
        const char* id;
        const char* wert;
        const char* text;
    };
    // Both the field id and the value decide: "x" passes through on a matching field, and "true"
    // stays "true" on another one.
    const Fall faelle[] = {
        {"/ZMDO/Allgemeine_Daten/anzeige", "false", "Nein"},   {"/ZMDO/Allgemeine_Daten/anzeige", "true", "Ja"},
        {"/ZMDO/Allgemeine_Daten/anzeige", "x", "x"},          {"/ZMDO/Allgemeine_Daten/widerruf", "true", "Ja"},
        {"/USt2A/Allgemeine_Angaben/0100201", "true", "true"},
    };
    for (const Fall& f : faelle) {
        Feld feld;
        feld.feldformat = "JaNein";
        feld.id = f.id;
        feld.wert = f.wert;
        const Ergebnis e = formatiere(feld);
        EXPECT_EQ(e.text, f.text) << f.id << " " << f.wert;
        // The Kennzahl receives the converted word too, not the original "true" or "false".
        EXPECT_EQ(e.kennzahl, f.text);
    }
}

TEST_F(FormatterTest, VordefinierteTypenUndSteuernummer)
{
    zupo::test::FakeFinanzamtsdatenService service;
    // The fake knows this one number, so 9181000000000 shows what happens when no converted form
    // is found.
    service.konvertierteSteuernummern["9181081508155"] = "181/815/08155";
    Daten mitService;
    mitService.service = &service;
    Daten ohneService;

    struct Fall {
        const char* typ;
        const char* wert;
        const Daten* daten;
        const char* text;
        const char* kennzahl;
    };
    // The converted number goes into the text only, while the Kennzahl keeps the 13 digits. An
    // unknown number, print data without a service and missing print data all fall back to the
    // plain value. The date types keep their text and reduce the Kennzahl to digits: "31.12.12"
    // gives "311212".
    const Fall faelle[] = {
        {"DATUM_TTMMJJ", "31.12.12", nullptr, "31.12.12", "311212"},
        {"DATUM_MMJJ", "12/12", nullptr, "12/12", "1212"},
        {"Steuernummer", "9181081508155", &mitService, "181/815/08155", "9181081508155"},
        {"Steuernummer", "9181000000000", &mitService, "9181000000000", "9181000000000"},
        {"Steuernummer", "9181081508155", &ohneService, "9181081508155", "9181081508155"},
        {"Steuernummer", "9181081508155", nullptr, "9181081508155", "9181081508155"},
        {"EMail", "a@b.de", nullptr, "a@b.de", "a@b.de"},
    };
    for (const Fall& f : faelle) {
        Feld feld;
        feld.feldformat = f.typ;
        // The predefined type has to be set besides the format name. The "IBAN" field below leaves
        // it out and thereby provokes the log line.
        feld.vordefiniert = f.typ;
        feld.wert = f.wert;
        const Ergebnis e = formatiere(feld, f.daten);
        EXPECT_EQ(e.text, f.text) << f.typ << " " << f.wert;
        EXPECT_EQ(e.kennzahl, f.kennzahl) << f.typ << " " << f.wert;
    }
    // None of the fallbacks above counts as an error. This check has to come before the "IBAN"
    // call, which does log.
    EXPECT_TRUE(testLogger().texte(4).empty());

    Feld ohneTyp;
    ohneTyp.feldformat = "IBAN";
    ohneTyp.wert = "DE02";
    const Ergebnis e = formatiere(ohneTyp);
    // Without a predefined type the value is still printed, but the Kennzahl is overwritten with
    // an empty string instead of keeping its preset.
    EXPECT_EQ(e.text, "DE02");
    EXPECT_EQ(e.kennzahl, "");
    EXPECT_EQ(
        testLogger().texte(4),
        std::vector<std::string>{"Illegales Feldformat für VordefiniertFormatter: /USt2A/Nicht_zugeordnet/3000601"});
}

TEST_F(FormatterTest, EnumerationDrucktAnzeigetextNurAufVerlangen)
{
    Daten daten;
    zupoprint2::FormatState state;
    // Opens the local scope in which the variable is set further down. The first call runs with
    // the scope open but the variable absent, and prints the key.
    state.openLocalScope();
    Feld feld;
    feld.feldformat = "Enumeration";
    feld.wert = "2";

    Ergebnis e = formatiere(feld, &daten, &state);
    EXPECT_EQ(e.text, "2");
    EXPECT_EQ(e.kennzahl, "2");

    // The value 0 switches the display text on, so the variable must not be read as an ordinary
    // flag where 0 means off. The Kennzahl stays the key either way.
    state.getVariablesByScope(zupoprint2::SCOPE_LOCAL)->setIntVariable("oberflaechenwertDrucken", 0);
    e = formatiere(feld, &daten, &state);
    EXPECT_EQ(e.text, "Text zu 2 in /USt2A/Nicht_zugeordnet/3000601");
    EXPECT_EQ(e.kennzahl, "2");

    // Without print data the key stays.
    e = formatiere(feld, nullptr, &state);
    EXPECT_EQ(e.text, "2");
}

TEST_F(FormatterTest, FabrikUndCache)
{
    // A variable rather than a literal, because getFormatter needs a string it can change.
    std::string name = "Länderkürzel";
    EXPECT_NE(dynamic_cast<fmt::VordefiniertFormatter*>(fmt::getFormatter(name)), nullptr);
    name = "Zahl";
    fmt::Formatter* zahl = fmt::getFormatter(name);
    EXPECT_NE(dynamic_cast<fmt::ZahlFormatter*>(zahl), nullptr);
    // The same pointer on a second request shows that the formatter was cached, not built again.
    EXPECT_EQ(fmt::getFormatter(name), zahl);
    // A known name that also leads to a StringFormatter. Unlike an unknown name it is cached,
    // keeps its spelling and logs nothing.
    name = "NichtAbgeschlosseneEnumeration";
    fmt::Formatter* offen = fmt::getFormatter(name);
    EXPECT_NE(dynamic_cast<fmt::StringFormatter*>(offen), nullptr);
    EXPECT_EQ(fmt::getFormatter(name), offen);
    EXPECT_EQ(name, "NichtAbgeschlosseneEnumeration");
    EXPECT_TRUE(testLogger().zeilen.empty());

    // A name outside the table is never cached: each request logs and replaces "String".
    for (int i = 0; i < 2; ++i) {
        // Has to be set again in each pass, since the call before has turned it into "String",
        // which would no longer be an unknown name.
        name = "Text";
        EXPECT_NE(dynamic_cast<fmt::StringFormatter*>(fmt::getFormatter(name)), nullptr);
        EXPECT_EQ(name, "String");
    }
    const std::string meldung = "Unbekanntes Feldformat: Text. Es wird das Feldformat 'String' verwendet.";
    // Two equal messages for two requests: a cached result would have logged just once.
    EXPECT_EQ(testLogger().texte(4), (std::vector<std::string>{meldung, meldung}));
}

TEST(NurZiffern, BehaeltNurZiffern)
{
    // The separators vanish without a substitute, so a range becomes 16 digits in a row. Input
    // without digits gives an empty string.
    EXPECT_EQ(fmt::nurZiffern("01.02.2012-31.10.2012"), "0102201231102012");
    EXPECT_EQ(fmt::nurZiffern("a-b"), "");
}

} // namespace
