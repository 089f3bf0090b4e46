/*
 * Checks how a value is converted on its way from a source field to a target field: which
 * transformation a field type gets, which kinds it accepts, and what text comes out. Conversions
 * run on fake fields built from attribute maps; a helper picks the transformation by the source's
 * field type and hands it both fields, while the target's attributes shape the result. Failures
 * are caught and compared by their exact message, so a changed wording breaks a test. The last
 * test leaves the fakes and goes through real metadata, where the keyed query checks the result
 * against the target and words errors with field paths.
 */
#include "MetaTestTabellen.h"

#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaEntity.h"
#include "rules/meta/MetaFeld.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/meta/WertTransformation.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <typeinfo>

namespace tarvikrules_27_0 {
namespace {

using W = WertTransformation;
using Werte = std::map<std::string, boost::any>;

// A field that answers the attributes it is given and a value table for "WertZuordnung".
class Feld : public IMetaFeld {
public:
    // Without a table the field still answers "WertZuordnung", with an empty map, so number, date
    // and text fields can leave the argument out.
    explicit Feld(const Werte& werte, std::map<std::string, std::string> tabelle = {})
        : werte_(werte), tabelle_(std::move(tabelle))
    {
    }
    const std::set<std::string>& getSchluessel() const override { return MetaFeldSchluessel::schluesselMenge(); }
    // The cast needs "Name" to be stored as a std::string. A plain literal in the attribute map
    // would be held as const char* and the cast would throw, which is why the tests wrap names in
    // std::string.
    const std::string& getName() const override { return boost::any_cast<const std::string&>(getWert("Name")); }
    const boost::any& getWert(const std::string& schluessel) const override
    {
        // A reference has to be returned even for an unknown key, so the empty value needs static
        // lifetime. Callers can tell a missing attribute by empty().
        static const boost::any leer;
        const auto it = werte_.find(schluessel);
        return it == werte_.end() ? leer : it->second;
    }
    const std::string& getKZ(unsigned int, unsigned int) const override { return getName(); }
    boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const override
    {
        // The table is handed out for a target named "Ziel" and for no other name, so enumeration
        // tests must give their target that name. A missing first parameter throws through at(),
        // one that is not a std::string through the cast.
        if (schluessel == "WertZuordnung" && boost::any_cast<std::string>(parameter.at(0)) == "Ziel")
            return tabelle_;
        return std::map<std::string, std::string>();
    }
    const std::string& getSB(unsigned int, unsigned int) const override { return getName(); }
    std::string convert(const std::string& wert, const DarstellungsInformation*, bool,
                        const IDefdatenSteuernummer*) const override
    {
        return wert;
    }

private:
    // Held by value, so a field built from a temporary map stays usable after the constructor
    // returns.
    Werte werte_;
    std::map<std::string, std::string> tabelle_;
};

// The argument types matter: the separator is stored as char and the two counts as int, and
// boost::any gives a value back only under the exact type it was stored with.
Feld zahl(char trenner, int nk, int maxNk, const std::string& name = "Ziel")
{
    return Feld(Werte{{"Name", name}, {"Feldtyp", std::string("Zahl")}, {"DezimalTrenner", trenner},
                      {"Nachkommastellen", nk}, {"MaxNachkommastellen", maxNk}});
}

// The field type is a parameter so that the same pattern can also be put on a field that is no
// date, as the "String" target in the date test does.
Feld datum(const std::string& feldtyp, const std::string& format, const std::string& name = "Ziel")
{
    return Feld(Werte{{"Name", name}, {"Feldtyp", feldtyp}, {"Format", format}});
}

// Returns a fixed text when nothing is thrown, so a missing error shows up as a readable mismatch
// in EXPECT_EQ. Exceptions not derived from std::exception pass through.
std::string fehlerVon(const std::function<void()>& aufruf)
{
    try {
        aufruf();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "kein Fehler";
}

// The constant is fixed to "K" here, so a "K" in a result would mean that the constant was used in
// place of the converted value.
std::string transformiere(const Feld& quelle, const Feld& ziel, Konvertierungsart art, const std::string& wert,
                          bool negativAufNull = false)
{
    // The instance depends on the source alone. The target's type reaches the transformation
    // through the field pointer and can still change the outcome, for instance by leaving a date
    // unformatted.
    const WertTransformation& t =
        W::getInstanz(boost::any_cast<const std::string&>(quelle.getWert("Feldtyp")));
    return t.transformiereWert(wert, KonvertierungsInformation(art, "K", negativAufNull), &quelle, &ziel);
}

TEST(WertTransformationTest, KindTextsParseCaseInsensitivelyAndRoundTrip)
{
    // An empty text stands for "no conversion" and is no error, unlike other unknown texts.
    EXPECT_EQ(W::parseKonvertierungsart(""), W::NONE);
    for (const char* text : {"runden", "Runden", "rUNDEN"})
        EXPECT_EQ(W::parseKonvertierungsart(text), W::RUNDEN) << text;
    // The loop relies on the kinds being consecutive integers from RUNDEN to NONE; a new kind
    // placed outside that range would not be covered.
    for (Konvertierungsart art = W::RUNDEN; art <= W::NONE; ++art)
        EXPECT_EQ(W::parseKonvertierungsart(W::konvertierungsartText(art)), art);
    EXPECT_EQ(W::konvertierungsartText(W::AUFRUNDEN_UND_VORZEICHEN_WECHSEL), "AUFRUNDEN_UND_VORZEICHEN_WECHSEL");
    EXPECT_EQ(W::konvertierungsartText(W::RUNDEN_UND_VORZEICHEN_WECHSEL), "RUNDEN_UND_VORZEICHEN_WECHSEL");
    // Upper-casing is ASCII only: a Latin-9 letter is not folded and does not match.
    EXPECT_EQ(fehlerVon([] { W::parseKonvertierungsart("rundén"); }),
              "Die Konvertierungsart 'rundén' wird nicht unterstützt.");
    // The whole text must match: the beginning of a valid kind is refused.
    EXPECT_EQ(fehlerVon([] { W::parseKonvertierungsart("RUND"); }),
              "Die Konvertierungsart 'RUND' wird nicht unterstützt.");
    // 12 and -1 are values outside the known kinds, one above and one below, so both ends of the
    // range check are covered.
    EXPECT_EQ(fehlerVon([] { W::konvertierungsartText(12); }), "Unbekannte KovnertierungsArt.");
    EXPECT_EQ(fehlerVon([] { W::konvertierungsartText(-1); }), "Unbekannte KovnertierungsArt.");
}

TEST(WertTransformationTest, InstanceByFieldTypeAndAllowedKinds)
{
    // Several field types share one class, for example the three number and money types, so the
    // table compares classes and not instances.
    const std::vector<std::pair<std::string, const std::type_info*>> faelle = {
        {"String", &typeid(WertTransformationString)},
        {"NichtAbgeschlosseneEnumeration", &typeid(WertTransformationString)},
        {"Zahl", &typeid(WertTransformationZahl)},
        {"GeldBetragOhneCent", &typeid(WertTransformationZahl)},
        {"GeldBetragMitCent", &typeid(WertTransformationZahl)},
        {"Datum", &typeid(WertTransformationDatum)},
        {"DatumBereich", &typeid(WertTransformationDatumBereich)},
        {"Ja", &typeid(WertTransformationJa)},
        {"JaNein", &typeid(WertTransformationJaNein)},
        {"Enumeration", &typeid(WertTransformationEnumeration)},
        {"EMail", &typeid(WertTransformationVordefiniert)},
        {"IDNr", &typeid(WertTransformationVordefiniert)},
        {"DATUM_TTMMJJ", &typeid(WertTransformationVordefiniert)},
    };
    // typeid applied to a reference of a polymorphic type yields the dynamic type, which is what
    // tells the subclasses apart here.
    for (const auto& fall : faelle)
        EXPECT_EQ(typeid(W::getInstanz(fall.first)), *fall.second) << fall.first;
    // Field types are matched with their case, unlike the kind texts: "String" is known, "string"
    // is not.
    EXPECT_EQ(fehlerVon([] { W::getInstanz("string"); }), "Der Feldtyp 'string' wird nicht unterstützt.");

    using S = std::set<Konvertierungsart>;
    EXPECT_EQ(W::getInstanz("String").getErlaubteKonvertierungsarten(), (S{W::NONE, W::KONSTANTE_ZUORDNUNG, W::TRUNCATE}));
    // The eight are the kinds run in NumbersByKind: three roundings, the same three with a sign
    // change, the sign change alone, and NONE. KONSTANTE_ZUORDNUNG is not among them.
    EXPECT_EQ(W::getInstanz("Zahl").getErlaubteKonvertierungsarten().size(), 8u);
    EXPECT_EQ(W::getInstanz("Datum").getErlaubteKonvertierungsarten(),
              (S{W::NONE, W::FOLGE_JAHR, W::KONSTANTE_ZUORDNUNG}));
    EXPECT_EQ(W::getInstanz("DatumBereich").getErlaubteKonvertierungsarten(), (S{W::NONE, W::KONSTANTE_ZUORDNUNG}));
    EXPECT_EQ(W::getInstanz("Enumeration").getErlaubteKonvertierungsarten(),
              (S{W::NONE, W::KONSTANTE_ZUORDNUNG, W::WERTE_ZUORDNUNG}));
}

TEST(WertTransformationTest, ConstantAssignmentSkipsEveryTest)
{
    // Even a number source, whose set lacks the kind, and a missing target give the constant.
    const Feld quelle = zahl(',', 0, 0, "Quelle");
    // Source and target are both null, so the constant has to be returned before either field is
    // touched.
    for (const char* typ : {"Zahl", "String", "Datum", "Ja", "EMail"})
        EXPECT_EQ(W::getInstanz(typ).transformiereWert("x", KonvertierungsInformation(W::KONSTANTE_ZUORDNUNG, "K", false),
                                                       nullptr, nullptr),
                  "K")
            << typ;
    // The counterpart: with any other kind the target is needed, and a null target ends in an
    // exception even for NONE.
    EXPECT_THROW(W::getInstanz("Zahl").transformiereWert("1", KonvertierungsInformation(W::NONE, "", false), &quelle,
                                                         nullptr),
                 std::runtime_error);
}

TEST(WertTransformationTest, KindCheckNamesKindAndSourceField)
{
    const Feld quelle = zahl(',', 0, 0, "Betrag");
    const Feld ziel = zahl(',', 0, 0);
    // The message names the source field, "Betrag", and not the target, and it ends with a line
    // break that belongs to the expected text.
    EXPECT_EQ(fehlerVon([&] { transformiere(quelle, ziel, W::TRUNCATE, "1"); }),
              "Die Konvertierungsart 'TRUNCATE' wird für das Feld 'Betrag' nicht unterstützt\n");
    // 42 is no kind at all, so the error is the one for a kind without a text and carries no field
    // name.
    EXPECT_EQ(fehlerVon([&] { transformiere(quelle, ziel, 42, "1"); }), "Unbekannte KovnertierungsArt.");
    // Reached directly, the number transformation refuses a kind it does not handle.
    EXPECT_EQ(fehlerVon([&] {
                  WertTransformationZahl::instanz().transformiere("1", KonvertierungsInformation(W::FOLGE_JAHR, "", false),
                                                                  &quelle, &ziel);
              }),
              "Konvertierungsart '9' für Quellfelder vom Typ Zahl und GeldBetrag nicht erlaubt.");
}

TEST(WertTransformationTest, NumbersByKind)
{
    // One row per conversion: qt and zt are the separators of source and target, nk and maxNk the
    // smallest and largest number of decimals of the target.
    struct Fall {
        Konvertierungsart art;
        std::string wert;
        char qt, zt;
        int nk, maxNk;
        // Negative results become zero. The sign of the result counts, not that of the input: "4"
        // with a sign change turns into -4 and therefore "0".
        bool negativAufNull;
        std::string erwartet;
    };
    // Halves round away from zero (12,5 to 13, -12,5 to -13), while AUFRUNDEN goes towards the
    // larger number (-12,5 to -12). Rounding comes before the sign change: -2,4 rounded down is
    // -3, then 3. A plain sign change drops trailing zeros and limits the decimals to maxNk, so
    // 12,50 gives -12,5 and 1,2345 gives -1,23, then fills up to nk, so -3,1 gives 3.10.
    const std::vector<Fall> faelle = {
        {W::RUNDEN, "12,5", ',', ',', 2, 2, false, "13,00"},
        {W::RUNDEN, "-12,5", ',', ',', 0, 0, false, "-13"},
        {W::ABRUNDEN, "12,5", ',', ',', 2, 2, false, "12,00"},
        {W::AUFRUNDEN, "-12,5", ',', ',', 2, 2, false, "-12,00"},
        {W::AUFRUNDEN, "12,1", ',', '.', 1, 1, false, "13.0"},
        {W::RUNDEN_UND_VORZEICHEN_WECHSEL, "2,4", ',', ',', 0, 0, false, "-2"},
        {W::AUFRUNDEN_UND_VORZEICHEN_WECHSEL, "2,4", ',', ',', 0, 0, false, "-3"},
        {W::ABRUNDEN_UND_VORZEICHEN_WECHSEL, "-2,4", ',', ',', 1, 1, false, "3,0"},
        {W::VORZEICHEN_WECHSEL, "12,50", ',', ',', 0, 2, false, "-12,5"},
        {W::VORZEICHEN_WECHSEL, "7", ',', ',', 0, 2, false, "-7"},
        {W::VORZEICHEN_WECHSEL, "1,2345", ',', ',', 0, 2, false, "-1,23"},
        {W::VORZEICHEN_WECHSEL, "-3,1", ',', '.', 2, 2, false, "3.10"},
        {W::NONE, "12", ',', ',', 2, 2, false, "12,00"},
        {W::NONE, "12.5", '.', ',', 2, 2, false, "12,50"},
        {W::NONE, "12,125", ',', '.', 2, 3, false, "12.125"},
        {W::NONE, "12", ',', ',', 0, 0, false, "12"},
        {W::NONE, "-4", ',', ',', 2, 2, true, "0,00"},
        {W::VORZEICHEN_WECHSEL, "4", ',', ',', 0, 0, true, "0"},
        {W::RUNDEN, "4,4", ',', ',', 0, 0, true, "4"},
    };
    for (const Fall& f : faelle) {
        // The source declares no decimals although inputs such as "12,125" have them, so the
        // decimals in the results come from the input and the target's limits.
        const Feld quelle = zahl(f.qt, 0, 0, "Quelle");
        const Feld ziel = zahl(f.zt, f.nk, f.maxNk);
        EXPECT_EQ(transformiere(quelle, ziel, f.art, f.wert, f.negativAufNull), f.erwartet)
            << W::konvertierungsartText(f.art) << " " << f.wert;
    }
    // A target that is no number field gets no decimals.
    const Feld text(Werte{{"Name", std::string("Ziel")}, {"Feldtyp", std::string("String")}, {"DezimalTrenner", ','}});
    // 2,5 rounds to 3 and stays "3": the String target has no decimal count that would call for
    // zeros.
    EXPECT_EQ(transformiere(zahl(',', 0, 0), text, W::RUNDEN, "2,5"), "3");
}

TEST(WertTransformationTest, FillingDecimals)
{
    using Z = WertTransformationZahl;
    // Zero decimals must not leave a lone separator behind.
    EXPECT_EQ(Z::fuelleNachkommastellen("12", 0), "12");
    // Without a separator in the text a '.' is used; an existing one is kept, as the ',' in the
    // next check shows.
    EXPECT_EQ(Z::fuelleNachkommastellen("12", 2), "12.00");
    EXPECT_EQ(Z::fuelleNachkommastellen("12,5", 3), "12,500");
    // The number of places is a minimum: four existing decimals are not cut to two.
    EXPECT_EQ(Z::fuelleNachkommastellen("1.2345", 2), "1.2345");
}

TEST(WertTransformationTest, TextsAreCutOnlyWhenLonger)
{
    const Feld quelle(Werte{{"Name", std::string("Q")}, {"Feldtyp", std::string("String")}});
    const Feld ziel(Werte{{"Name", std::string("Ziel")}, {"Feldtyp", std::string("String")}, {"MaxLaenge", 3}});
    // Three characters with MaxLaenge 3 is the boundary and stays whole; the fourth character is
    // the first one cut.
    EXPECT_EQ(transformiere(quelle, ziel, W::TRUNCATE, "abc"), "abc");
    EXPECT_EQ(transformiere(quelle, ziel, W::TRUNCATE, "abcd"), "abc");
    // Too long a text passes unchanged with NONE, so the transformation itself does not enforce
    // the length.
    EXPECT_EQ(transformiere(quelle, ziel, W::NONE, "abcd"), "abcd");
    EXPECT_EQ(fehlerVon([&] { transformiere(quelle, ziel, W::RUNDEN, "a"); }),
              "Die Konvertierungsart 'RUNDEN' wird für das Feld 'Q' nicht unterstützt\n");
}

TEST(WertTransformationTest, DatesAndDateRanges)
{
    const Feld quelle = datum("Datum", "JJJJMMTT", "Q");
    const Feld ziel = datum("Datum", "TT.MM.JJJJ");
    EXPECT_EQ(transformiere(quelle, ziel, W::NONE, "20120229"), "29.02.2012");
    // 29 February has no counterpart in 2013, so the day falls back to 28.
    EXPECT_EQ(transformiere(quelle, ziel, W::FOLGE_JAHR, "20120229"), "28.02.2013");
    // The reverse does not hold: the last day of February 2011 stays the 28th in 2012 and is not
    // moved to the 29th.
    EXPECT_EQ(transformiere(quelle, ziel, W::FOLGE_JAHR, "20110228"), "28.02.2012");
    EXPECT_EQ(transformiere(quelle, ziel, W::FOLGE_JAHR, "20120329"), "29.03.2013");
    // An all-zero date is no real date; it is reformatted, but its year is not advanced.
    EXPECT_EQ(transformiere(quelle, ziel, W::FOLGE_JAHR, "00000000"), "00.00.0000");
    // Parts that the target pattern lacks are dropped: the day 31 disappears, month and next year
    // remain.
    EXPECT_EQ(transformiere(quelle, datum("Datum", "MM/JJJJ"), W::FOLGE_JAHR, "20001231"), "12/2001");
    // A target that is no date keeps the value.
    EXPECT_EQ(transformiere(quelle, datum("String", "TT.MM.JJJJ"), W::FOLGE_JAHR, "20120229"), "20120229");

    // The source pattern lacks the month of a leap-year date: an error without text.
    const Feld ohneMonat = datum("Datum", "JJJJ", "Q");
    // Written out because the type of the exception and its empty text both have to be checked;
    // fehlerVon would show the text alone.
    try {
        transformiere(ohneMonat, datum("Datum", "JJJJ"), W::FOLGE_JAHR, "2012");
        // Without this line the test would pass silently if nothing were thrown.
        ADD_FAILURE() << "kein Fehler";
    } catch (const FehlenderDatumsteil& e) {
        EXPECT_STREQ(e.what(), "");
    }
    // 2011 is no leap year, so the missing month is not needed and the year alone can be advanced.
    EXPECT_EQ(transformiere(ohneMonat, datum("Datum", "JJJJ"), W::FOLGE_JAHR, "2011"), "2012");
    // Here the target asks for the month, so even NONE fails when the source pattern cannot supply
    // it.
    EXPECT_THROW(transformiere(ohneMonat, datum("Datum", "MM.JJJJ"), W::NONE, "2011"), FehlenderDatumsteil);
    // A part beyond the end of the value.
    EXPECT_THROW(transformiere(quelle, ziel, W::NONE, "2012"), std::out_of_range);

    const Feld bereichQ = datum("DatumBereich", "TT.MM.JJJJ-TT.MM.JJJJ", "Q");
    const Feld bereichZ = datum("DatumBereich", "JJJJMMTTJJJJMMTT");
    // Both dates are rearranged separately; the '-' comes from the pattern, so it vanishes in one
    // direction and returns in the other.
    EXPECT_EQ(transformiere(bereichQ, bereichZ, W::NONE, "01.02.2012-29.02.2012"), "2012020120120229");
    EXPECT_EQ(transformiere(bereichZ, bereichQ, W::NONE, "2012020120120229"), "01.02.2012-29.02.2012");
    // A range does not fit a single-date target, so it is passed on as it stands.
    EXPECT_EQ(transformiere(bereichQ, ziel, W::NONE, "01.02.2012-29.02.2012"), "01.02.2012-29.02.2012");
}

TEST(WertTransformationTest, YesAndYesNoTexts)
{
    // For a yes field "X" is the one text with a meaning; other texts cannot be mapped.
    const Feld ja(Werte{{"Name", std::string("Q")}, {"Feldtyp", std::string("Ja")}, {"WertWahr", std::string("X")}});
    const Feld jaNein(Werte{{"Name", std::string("Q")},
                            {"Feldtyp", std::string("JaNein")},
                            {"WertWahr", std::string("1")},
                            {"WertFalsch", std::string("2")}});
    const Feld jaNeinZiel(Werte{{"Name", std::string("Ziel")},
                                {"Feldtyp", std::string("JaNein")},
                                {"WertWahr", std::string("J")},
                                {"WertFalsch", std::string("N")}});
    const Feld jaZiel(Werte{{"Name", std::string("Ziel")}, {"Feldtyp", std::string("Ja")}, {"WertWahr", std::string("ja")}});
    const Feld text(Werte{{"Name", std::string("Ziel")}, {"Feldtyp", std::string("String")}});
    struct Fall {
        const Feld* quelle;
        const Feld* ziel;
        std::string wert, erwartet;
    };
    // The source's own true or false text is replaced by the target's: "1" becomes "J", "2"
    // becomes "N". Unknown texts ("Y", "3") and targets of an unsuited type keep the value. A
    // yes/no source is not mapped to a plain yes target, so "1" stays "1" there.
    const std::vector<Fall> faelle = {
        {&ja, &jaNeinZiel, "X", "J"}, {&ja, &jaZiel, "X", "ja"},      {&ja, &jaNeinZiel, "Y", "Y"},
        {&ja, &text, "X", "X"},       {&jaNein, &jaNeinZiel, "1", "J"}, {&jaNein, &jaNeinZiel, "2", "N"},
        {&jaNein, &jaNeinZiel, "3", "3"}, {&jaNein, &jaZiel, "1", "1"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(transformiere(*f.quelle, *f.ziel, W::NONE, f.wert), f.erwartet) << f.wert;
}

TEST(WertTransformationTest, EnumerationsMapThroughTheValueTable)
{
    // The table sits on the source, which is asked with the target's name.
    const Feld quelle(Werte{{"Name", std::string("Q")}, {"Feldtyp", std::string("Enumeration")}}, {{"01", "A"}});
    const Feld zielText(Werte{{"Name", std::string("Ziel")}, {"Feldtyp", std::string("String")}});
    const Feld zielEnum(Werte{{"Name", std::string("Ziel")}, {"Feldtyp", std::string("Enumeration")}});
    const Feld zielZahl = zahl(',', 0, 0);
    EXPECT_EQ(transformiere(quelle, zielText, W::WERTE_ZUORDNUNG, "01"), "A");
    // A key missing from the table is no error; the value passes through.
    EXPECT_EQ(transformiere(quelle, zielEnum, W::WERTE_ZUORDNUNG, "02"), "02");
    EXPECT_EQ(transformiere(quelle, zielEnum, W::NONE, "01"), "01");
    // "01" is in the table, yet a number target keeps it: the lookup depends on the target's type
    // too.
    EXPECT_EQ(transformiere(quelle, zielZahl, W::WERTE_ZUORDNUNG, "01"), "01");
    const Feld vordefiniert(Werte{{"Name", std::string("Q")}, {"Feldtyp", std::string("IBAN")}});
    EXPECT_EQ(transformiere(vordefiniert, zielText, W::NONE, "DE02"), "DE02");
}

// Through the field's keyed query: the errors of a transformation become the field's messages.
TEST(WertTransformationTest, FieldTransformationWrapsErrors)
{
    const auto meta = test::baueStandard();
    const MetaFeld& text = *meta->findeFeldNachName("A2");   // String, valid up to 5 characters
    const MetaFeld& betrag = *meta->findeFeldNachName("A1"); // Zahl
    using P = std::vector<boost::any>;
    // The query reads its parameters by position: value, target, kind text, constant, and the flag
    // for negative values. Passing the target as const IMetaFeld* fixes the type that boost::any
    // stores.
    const auto anfrage = [&](const MetaFeld& quelle, const std::string& wert, const IMetaFeld* ziel,
                             const std::string& art, const std::string& konstante) {
        return boost::any_cast<std::string>(quelle.getWertParams(
            "WertTransformation", P{wert, ziel, art, konstante, false}));
    };
    EXPECT_EQ(anfrage(text, "abc", &text, "", ""), "abc");
    EXPECT_EQ(anfrage(text, "abc", &text, "konstante_zuordnung", "xy"), "xy");
    // Six characters exceed the limit of five. NONE does not cut, so the check against the target
    // finds it.
    EXPECT_EQ(fehlerVon([&] { anfrage(text, "abcdef", &text, "NONE", ""); }),
              "Der Wert 'abcdef' ist für das Zielfeld '/A/G/A2' nicht gültig.");
    // The constant skips the tests of the transformation but not the target's validation, which
    // refuses an empty text here.
    EXPECT_EQ(fehlerVon([&] { anfrage(text, "abc", &text, "KONSTANTE_ZUORDNUNG", ""); }),
              "Der Wert '' ist für das Zielfeld '/A/G/A2' nicht gültig.");
    // TRUNCATE is not allowed for numbers; the field replaces the transformation's own message by
    // one naming both paths.
    EXPECT_EQ(fehlerVon([&] { anfrage(betrag, "12", &text, "TRUNCATE", ""); }),
              "Der Wert '12' kann nicht vom Quellfeld '/A/G/A1' ins Zielfeld '/A/G/A2' transformiert werden.");
    // An unknown kind text keeps its own message and is not reworded with the field paths.
    EXPECT_EQ(fehlerVon([&] { anfrage(text, "abc", &text, "RAUF", ""); }),
              "Die Konvertierungsart 'RAUF' wird nicht unterstützt.");

    const std::string parameterFehler = "Der zweite Parameter muss drei Referencen in der Reihenfolge [String, "
                                        "IMetaFeld, KonvertierungsInformation] beinhalten.";
    EXPECT_EQ(fehlerVon([&] { text.getWertParams("WertTransformation", P{std::string("a")}); }), parameterFehler);
    // A null target is reported like a wrong parameter list, not as a failed transformation.
    EXPECT_EQ(fehlerVon([&] { anfrage(text, "abc", nullptr, "", ""); }), parameterFehler);
    EXPECT_EQ(fehlerVon([&] {
                  // Count and target are right here; the int in place of the kind text is the one
                  // wrong entry.
                  text.getWertParams("WertTransformation", P{std::string("a"), static_cast<const IMetaFeld*>(&text), 1, std::string(), false});
              }),
              parameterFehler);
    EXPECT_EQ(text.transformiereVon("ab", text, "truncate", "", false), "ab");
}

} // namespace
} // namespace tarvikrules_27_0
