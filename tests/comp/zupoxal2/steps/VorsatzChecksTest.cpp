#include "comp/zupoxal2/steps/VorsatzChecks.h"

#include "PruefschrittHilfen.h"

#include <functional>
#include <stdexcept>
#include <typeinfo>

namespace zupo::test {
namespace {

using namespace zupo::xal2;
using Ids = std::vector<std::string>;

class VorsatzChecksTest : public PruefschrittTest {
protected:
    // The base version must run first: it resets the host doubles and sets the ticket "T1" that
    // the entries are compared with.
    void SetUp() override
    {
        PruefschrittTest::SetUp();
        // A Vorsatz that passes every check.
        daten.setVersionsnummerDatensatz("2");
        daten.setCopyright("C");
        // With "nein" the kind, key and address of the return transmission have to stay empty, as
        // they are in a new block.
        daten.setRueckuebermittlungBescheid("nein");
    }
    // Builds a new check for every call, so no state of an earlier run can influence the result.
    int pruefeVorsatz() { return CheckVorsatz().process(fall, daten, kontext, ergebnis); }
};

struct VorsatzFall {
    const char* name;
    // A std::function rather than a plain function pointer, because the 51-character case captures
    // s51.
    std::function<void(XALErklDaten&, FakeFallinformation&)> aendern;
    // Expected ids in the order the checks run; an empty list also stands for result code 0.
    Ids ids;
};

TEST_F(VorsatzChecksTest, EachFindingGivesItsEntriesAndAllChecksRun)
{
    const std::string s51(51, 's');
    const VorsatzFall faelle[] = {
        {"valid", [](XALErklDaten&, FakeFallinformation&) {}, {}},
        {"version trimmed", [](XALErklDaten& d, FakeFallinformation&) { d.setVersionsnummerDatensatz(" 2\t"); }, {}},
        {"version 1", [](XALErklDaten& d, FakeFallinformation&) { d.setVersionsnummerDatensatz("1"); }, {"10432"}},
        {"version empty",
         [](XALErklDaten& d, FakeFallinformation&) { d.setVersionsnummerDatensatz(" "); },
         {"10421", "10432"}},
        {"copyright 50", [](XALErklDaten& d, FakeFallinformation&) { d.setCopyright(std::string(50, 'c')); }, {}},
        {"copyright 51", [&](XALErklDaten& d, FakeFallinformation&) { d.setCopyright(s51); }, {"10411"}},
        {"copyright empty", [](XALErklDaten& d, FakeFallinformation&) { d.setCopyright(""); }, {"6"}},
        {"copyright tab",
         [](XALErklDaten& d, FakeFallinformation&) { d.setCopyright("a\tb"); },
         {"ZeichenNichtImZeichensatz"}},
        {"copyright line feed",
         [](XALErklDaten& d, FakeFallinformation&) { d.setCopyright("a\nb"); },
         {"ZeichenNichtImZeichensatz"}},
        {"copyright latin-9", [](XALErklDaten& d, FakeFallinformation&) { d.setCopyright("Müller € ©"); }, {}},
        {"copyright 0x80",
         [](XALErklDaten& d, FakeFallinformation&) { d.setCopyright("a\x80"); },
         {"ZeichenNichtImZeichensatz"}},
        // Two findings in one block: every check runs although an earlier one failed.
        {"version and address",
         [](XALErklDaten& d, FakeFallinformation&) {
             // "ja" with "INTERNET" is an allowed pair, so the address contributes only its
             // carriage return. The version's id comes first because that check runs earlier.
             d.setVersionsnummerDatensatz("3");
             d.setRueckuebermittlungBescheid("ja");
             d.setArtRueckuebermittlung("INTERNET");
             d.setAdresseRueckuebermittlung("x\ry");
         },
         {"10432", "ZeichenNichtImZeichensatz"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Called by hand to restore the valid block and clear the log for each row. It touches
        // neither ergebnis, which is cleared separately, nor the kind and address fields; the row
        // that sets those two stands last, so no other row inherits them.
        SetUp();
        ergebnis = BearbeitungsErgebnis();
        f.aendern(daten, fall);
        EXPECT_EQ(pruefeVorsatz(), f.ids.empty() ? 0 : 610001002);
        EXPECT_EQ(fehlerIds(), f.ids);
    }
}

TEST_F(VorsatzChecksTest, MessagesAndEntriesAreTheSystemsTexts)
{
    daten.setVersionsnummerDatensatz("1");
    daten.setCopyright(std::string(51, 'c'));
    // Only 10432 gets a text. For 10411 the fake answers with its default, "Fehler 10411", which
    // shows that texts are looked up by error number.
    fehlertexte.texte[10432] = "Version falsch";
    EXPECT_EQ(pruefeVorsatz(), 610001002);
    EXPECT_EQ(fehlerLog(), (Ids{"\"VersionsnummerDatensatz\" ist nicht 2",
                                "Die Laenge von \"Copyright\" ist nicht kleiner als oder gleich 50"}));
    ASSERT_EQ(ergebnis.getFehler().size(), 2u);
    // Whole entries are compared, so the fields not set here, such as feldidentifikator and
    // regelName, must be empty in the real entry too.
    BearbeitungsMeldung erwartet;
    erwartet.nutzdatenticket = "T1";
    erwartet.fachlicheId = "10432";
    erwartet.text = "Version falsch";
    EXPECT_EQ(ergebnis.getFehler()[0], erwartet);
    EXPECT_EQ(ergebnis.getFehler()[1].text, "Fehler 10411");
    // Only the outer check writes begin and end lines; the checks inside it add none of their own.
    EXPECT_EQ(testLogger().texte(zupo::plugin2::iface::LogLevel::Debug),
              (Ids{"Beginne Verarbeitung von Allgemeiner Vorsatz-Check",
                   "Beende Verarbeitung von Allgemeiner Vorsatz-Check"}));

    // Only the entries are cleared. The log still holds the lines of the first run, which is why
    // the last expectation searches for a line instead of comparing the whole log.
    ergebnis = BearbeitungsErgebnis();
    daten.setVersionsnummerDatensatz("2");
    daten.setCopyright("a\tb");
    EXPECT_EQ(pruefeVorsatz(), 610001002);
    ASSERT_EQ(ergebnis.getFehler().size(), 1u);
    erwartet = BearbeitungsMeldung();
    erwartet.nutzdatenticket = "T1";
    // Unlike the numbered errors above, a character finding names the field and the rule, and its
    // id is a word.
    erwartet.feldidentifikator = "Copyright";
    erwartet.regelName = "formalePruefung";
    erwartet.fachlicheId = "ZeichenNichtImZeichensatz";
    erwartet.text = "Das Feld '$Copyright$' enthält ein oder mehrere ungültige Zeichen.";
    EXPECT_EQ(ergebnis.getFehler()[0], erwartet);
    EXPECT_TRUE(testLogger().hat("\"Copyright\" enthaelt ungueltige Zeichen"));
}

TEST_F(VorsatzChecksTest, NoDeclarationBlockGivesInternalErrorSilently)
{
    XALDaten block("");
    // Clears the log right before the run, so an empty log afterwards means that not even the
    // begin line was written.
    testLogger().reset();
    // The code differs from that of ErklProcessingStepAdapter, which answers a plain block with
    // 610001017 and an error line.
    EXPECT_EQ(CheckVorsatz().process(fall, block, kontext, ergebnis), 610001032);
    EXPECT_TRUE(ergebnis.getFehler().empty());
    EXPECT_TRUE(testLogger().zeilen.empty());
}

TEST_F(VorsatzChecksTest, CountsItselfAndItsChecks)
{
    const CheckVorsatz check;
    // Counted inside the composite: the control-character check is present twice, the
    // return-transmission check once.
    EXPECT_EQ(check.countSteps(typeid(CheckSteuerungszeichen).name()), 2);
    EXPECT_EQ(check.countSteps(typeid(CheckRueckuebermittlung).name()), 1);
    // CheckVorsatz reports itself under its own type and not as an ErklProcessingSteps, which a
    // plain composite does not count either.
    EXPECT_EQ(check.countSteps(typeid(CheckVorsatz).name()), 1);
    EXPECT_EQ(check.countSteps(typeid(ErklProcessingSteps).name()), 0);
}

TEST_F(VorsatzChecksTest, SizeRelations)
{
    struct Fall {
        int relation;
        std::size_t laenge;
        bool gilt;
        // Null for the rows that hold; it is read only in the branch for a failed relation.
        const char* text;
    };
    // The limit is 3 throughout. Each relation gets one length that holds and one that just
    // misses: relation 0 accepts 2 and rejects 3, relation 1 accepts 3 and rejects 4.
    const Fall faelle[] = {
        {0, 2, true, nullptr}, {0, 3, false, "kleiner als"},
        {1, 3, true, nullptr}, {1, 4, false, "kleiner als oder gleich"},
        {2, 3, true, nullptr}, {2, 2, false, "gleich"},
        {3, 3, true, nullptr}, {3, 2, false, "groesser als oder gleich"},
        {4, 4, true, nullptr}, {4, 3, false, "groesser als"},
        {5, 2, true, nullptr}, {5, 3, false, "ungleich"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.relation);
        testLogger().reset();
        ergebnis = BearbeitungsErgebnis();
        // Blanks make the point: had the value been trimmed, its length would be 0 in every row.
        daten.setCopyright(std::string(f.laenge, ' ')); // not trimmed
        const auto check = CheckSize::create("F", &XALErklDaten::getCopyright, f.relation, 3, 610001002, 77);
        EXPECT_EQ(check->process(fall, daten, kontext, ergebnis), f.gilt ? 0 : 610001002);
        if (f.gilt)
            EXPECT_TRUE(fehlerLog().empty());
        else
            EXPECT_EQ(fehlerLog(), Ids{std::string("Die Laenge von \"F\" ist nicht ") + f.text + " 3"});
    }
    // Relations run from 0 to 5. Creating a check with 6 succeeds; the exception comes only when
    // the check is processed.
    const auto ungueltig = CheckSize::create("F", &XALErklDaten::getCopyright, 6, 3, 610001002, 77);
    // Caught by hand so that the message can be compared as well; ADD_FAILURE covers the case that
    // nothing is thrown.
    try {
        ungueltig->process(fall, daten, kontext, ergebnis);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Ungueltige Relation");
    }
}

TEST_F(VorsatzChecksTest, ContentSplitsAllowedValuesAndOnlyAppendsForTheErrorCode)
{
    // The value is trimmed before it is compared, and "1;2" splits into the allowed values "1" and
    // "2".
    daten.setCopyright(" 2 ");
    EXPECT_EQ(CheckErklContent::create("F", &XALErklDaten::getCopyright, "1;2", 610001002, 5)
                  ->process(fall, daten, kontext, ergebnis),
              0);
    daten.setCopyright("");
    EXPECT_EQ(CheckErklContent::create("F", &XALErklDaten::getCopyright, "1,:2", 610001002, 5)
                  ->process(fall, daten, kontext, ergebnis),
              0); // the empty part between "," and ":" is an allowed value
    daten.setCopyright("3");
    EXPECT_EQ(CheckErklContent::create("F", &XALErklDaten::getCopyright, "1;2", 610001002, 5)
                  ->process(fall, daten, kontext, ergebnis),
              610001002);
    // The passing checks above logged nothing, so this is the only line. The allowed values are
    // joined with "oder".
    EXPECT_EQ(fehlerLog(), Ids{"\"F\" ist nicht 1 oder 2"});
    EXPECT_EQ(fehlerIds(), Ids{"5"});

    // Another failure code is returned and logged, but appends nothing.
    EXPECT_EQ(CheckErklContent::create("F", &XALErklDaten::getCopyright, "1", 610001032, 5)
                  ->process(fall, daten, kontext, ergebnis),
              610001032);
    daten.setCopyright("");
    EXPECT_EQ(
        CheckNotEmpty::create("F", &XALErklDaten::getCopyright, 610001032, 5)->process(fall, daten, kontext, ergebnis),
        610001032);
    // Still the single entry of the 610001002 check: neither of the two 610001032 failures has
    // appended one.
    EXPECT_EQ(fehlerIds(), Ids{"5"});
    EXPECT_EQ(fehlerLog().back(), "\"F\" ist leer");
}

// --- Rueckuebermittlung

struct RueckFall {
    const char* name;
    const char* version;
    // Strings, because some rows need values of exactly 10, 290, 291, 2997 or 2998 characters.
    std::string bescheid, art, schluessel, adresse;
    const char* hersteller;
    const char* versandart;
    Ids ids;
};

TEST_F(VorsatzChecksTest, RueckuebermittlungRules)
{
    // 2997 blanks are within the length limit but count as no key (10153). One more breaks the
    // limit, and then 10413 is the only finding, without 10153.
    const std::string key2997(2997, ' ');
    const std::string key2998(2998, ' ');
    // Rows differ in what is trimmed: blanks around "ja" and a kind of ten blanks are ignored,
    // while a single blank as address already counts as filled (10158). "Ja" is not "ja", so it
    // gives 10152, and the kind "INTERNET" then gives 10150 as well. "PK" passes for producer 200
    // but not for 201.
    const RueckFall faelle[] = {
        {"nothing wanted", "2", "nein", "", "", "", "", "", {}},
        {"empty bescheid", "2", "", "", "", "", "", "", {"10151", "10152"}},
        {"empty bescheid with art", "2", "", "INTERNET", "", "", "", "", {"10151", "10152", "10150"}},
        {"unknown bescheid", "2", "vielleicht", "", "", "", "", "", {"10152"}},
        {"version 1 skips 2 and 3", "1", "vielleicht", "", "", "", "", "", {}},
        {"ja INTERNET trimmed", "2", " ja ", " INTERNET ", "", "", "", "", {}},
        {"ja without art", "2", "ja", "", "", "", "", "", {"10150"}},
        {"Ja is not ja", "2", "Ja", "INTERNET", "", "", "", "", {"10152", "10150"}},
        {"PK of producer 200", "1", "", "PK", "", "", "200", "", {}},
        {"PK of another producer", "1", "", "PK", "", "", "201", "", {"10150"}},
        {"art of 11 characters", "1", "ja", "INTERNET123", "", "", "", "", {"10412", "10150"}},
        {"art of 10 blanks is empty", "1", "", std::string(10, ' '), "", "", "", "", {}},
        {"send-NoSig without key", "2", "ja", "INTERNET", "", "", "", "send-NoSig", {"10153"}},
        {"send-NoSig key of blanks", "2", "ja", "INTERNET", key2997, "", "", "send-NoSig", {"10153"}},
        {"key 2998 untrimmed", "2", "ja", "INTERNET", key2998, "", "", "send-NoSig", {"10413"}},
        {"nein with key", "2", "nein", "", "k", "", "", "", {"10155"}},
        {"nein with blank address", "2", "nein", "", "", " ", "", "", {"10158"}},
        {"address 290", "2", "ja", "INTERNET", "", std::string(290, 'a'), "", "", {}},
        {"address 291", "2", "ja", "INTERNET", "", std::string(291, 'a'), "", "", {"10414"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // SetUp is not repeated here. Each row writes all seven inputs, so only the collected
        // entries have to be cleared.
        ergebnis = BearbeitungsErgebnis();
        daten.setVersionsnummerDatensatz(f.version);
        daten.setRueckuebermittlungBescheid(f.bescheid);
        daten.setArtRueckuebermittlung(f.art);
        daten.setSchluesselRueckuebermittlung(f.schluessel);
        daten.setAdresseRueckuebermittlung(f.adresse);
        fall.herstellerId = f.hersteller;
        fall.versandart = f.versandart;
        EXPECT_EQ(CheckRueckuebermittlung().process(fall, daten, kontext, ergebnis), f.ids.empty() ? 0 : 610001002);
        EXPECT_EQ(fehlerIds(), f.ids);
    }
}

TEST_F(VorsatzChecksTest, RueckuebermittlungMessagesAndTexts)
{
    daten.setVersionsnummerDatensatz("2");
    daten.setRueckuebermittlungBescheid("");
    // Together with the empty bescheid this value triggers three findings at once, in the order
    // 10151, 10152, 10150.
    daten.setArtRueckuebermittlung("X");
    fehlertexte.texte[10150] = "Art falsch";
    EXPECT_EQ(CheckRueckuebermittlung().process(fall, daten, kontext, ergebnis), 610001002);
    EXPECT_EQ(fehlerLog(),
              (Ids{"Das Attribut bescheid des Elements <Rueckuebermittlung> ist leer",
                   "Das Attribut bescheid des Elements <Rueckuebermittlung> weder \"ja\" noch \"nein\"",
                   "Falls eine Bescheidabholung gewünscht ist, darf das Element <ArtRueckuebermittlung> nur den Wert "
                   "\"INTERNET\" enthalten, andernfalls muss es leer sein"}));
    // An ASSERT, since the next lines read index 2 and must not run on a shorter list.
    ASSERT_EQ(ergebnis.getFehler().size(), 3u);
    EXPECT_EQ(ergebnis.getFehler()[2].nutzdatenticket, "T1");
    EXPECT_EQ(ergebnis.getFehler()[2].text, "Art falsch");

    // Without the error level nothing is logged, and the entries are appended all the same.
    testLogger().reset();
    testLogger().an[zupo::plugin2::iface::LogLevel::Error] = false;
    // The block stays as it was, so the same three findings are due; only the logging differs
    // between the two runs.
    ergebnis = BearbeitungsErgebnis();
    EXPECT_EQ(CheckRueckuebermittlung().process(fall, daten, kontext, ergebnis), 610001002);
    EXPECT_EQ(ergebnis.getFehler().size(), 3u);
    EXPECT_TRUE(testLogger().zeilen.empty());
}

} // namespace
} // namespace zupo::test
