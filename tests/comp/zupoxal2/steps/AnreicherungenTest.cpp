/*
 * Runs the steps that enrich a case and checks their return code, the data they set and their log
 * lines. Three of them work on a single data block, while the recipient step takes a whole Vorgang
 * and reads its list of blocks. The objects passed to a step belong to the fixture and survive
 * from one table row to the next, so loops reset them or use a fresh block. Where a number or
 * identifier cannot be produced, the step returns 610001032, logs one error and leaves block and
 * result as they were.
 */
#include "comp/zupoxal2/steps/Anreicherungen.h"

#include "PruefschrittHilfen.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"

#include <map>
#include <utility>

namespace zupo::test {
namespace {

using namespace zupo::xal2;
using Ids = std::vector<std::string>;

class AnreicherungenTest : public PruefschrittTest {
protected:
    // The block's fields as "number{indices}@usb" -> value.
    std::map<std::string, std::string> felder() const
    {
        // The map sorts by key, so a comparison does not depend on the order in which a step sets
        // the fields.
        std::map<std::string, std::string> ergebnis;
        for (const auto& [feld, wert] : daten.getFelder()) {
            // Each index is followed by a comma, the last one too, hence keys such as
            // "0100070{1,1,}@-2".
            std::string schluessel = getFeldkennung(feld) + "{";
            for (int index : feld.getIndizes())
                schluessel += std::to_string(index) + ",";
            ergebnis[schluessel + "}@" + std::to_string(feld.getUsb())] = wert;
        }
        return ergebnis;
    }
    // The fixed seed makes the draws repeatable.
    zupo::util::RandomGenerator zufall{42};
};

// All 34 symbols of a TeleNummer as one-symbol texts.
std::set<std::string> alleSymbole()
{
    std::set<std::string> symbole;
    // The alphabet is a zero-terminated text, so the loop needs no length.
    for (const char* s = zupo::util::RandomGenerator::ALPHABET; *s != '\0'; ++s)
        symbole.insert(std::string(1, *s));
    return symbole;
}

TEST_F(AnreicherungenTest, TeleNummerAvoidsTheNumbersInUse)
{
    // A single symbol in the set blocks each number that contains it. With only "Z" left free,
    // "ZZZ" is the one possible result, whatever the seed is.
    finanzamt.verwendeteTelenummern = alleSymbole();
    finanzamt.verwendeteTelenummern.erase("Z");
    EXPECT_EQ(AnreichernTeleNummer::create(zufall)->process(fall, daten, kontext, ergebnis), 0);
    EXPECT_EQ(daten.getTeleNummer(), "ZZZ");
    EXPECT_EQ(ergebnis.getTelenummer(), "ZZZ");
    EXPECT_EQ(testLogger().texte(zupo::plugin2::iface::LogLevel::Debug), Ids{"Telenummer wird generiert"});
    // The number is kept as a property of the block. Turning it into a form field is left to
    // AnreichernESt1A.
    EXPECT_TRUE(daten.getFelder().empty());
}

TEST_F(AnreicherungenTest, TeleNummerThatCannotBeDrawnSetsNothing)
{
    // With each symbol blocked no number can be formed, so the step has to give up instead of
    // drawing on without end.
    finanzamt.verwendeteTelenummern = alleSymbole();
    // An old number in the block shows that a failed step neither overwrites nor clears it.
    daten.setTeleNummer("ALT");
    EXPECT_EQ(AnreichernTeleNummer::create(zufall)->process(fall, daten, kontext, ergebnis), 610001032);
    ASSERT_EQ(fehlerLog().size(), 1u);
    // Only the beginning is compared, because the rest of the message is the text passed on from
    // the failed draw.
    EXPECT_EQ(fehlerLog()[0].rfind("Telenummer kann nicht erzeugt werden: Zufallstext", 0), 0u) << fehlerLog()[0];
    EXPECT_EQ(daten.getTeleNummer(), "ALT");
    EXPECT_EQ(ergebnis.getTelenummer(), "");
}

// A builder that hands out a fixed text and counts its calls.
class FesterBegriff : public IOrdnungsbegriff {
public:
    explicit FesterBegriff(std::string text) : text_(std::move(text)) {}
    std::string build(const Fallinformation&, const XALErklDaten&, const VerarbeitungsKontext&) override
    {
        ++aufrufe;
        return text_;
    }
    // Lets a test tell a builder that was not asked from one whose text was rejected.
    int aufrufe = 0;

private:
    std::string text_;
};

TEST_F(AnreicherungenTest, OrdnungsbegriffOnlyForANewCaseAndOnlyWith13Characters)
{
    // The kind must be exactly "O": " O" is not trimmed and does not even reach the builder. With
    // "O" the builder is asked once, and its text replaces the StNr only if it has 13 characters.
    // The texts of 12 and 14 characters try both sides of that limit.
    struct Fall {
        const char* ordNrArt;
        const char* begriff;
        int code;
        const char* stnr; // afterwards
        const char* ergebnisBegriff;
        int aufrufe;
    } const faelle[] = {
        {"S", "9198YLZU35K7Q", 0, "9198012345678", "", 0},
        {" O", "9198YLZU35K7Q", 0, "9198012345678", "", 0},
        {"O", "9198YLZU35K7Q", 0, "9198YLZU35K7Q", "9198YLZU35K7Q", 1},
        {"O", "9198YLZU35K7", 610001032, "9198012345678", "", 1},
        {"O", "9198YLZU35K7QQ", 610001032, "9198012345678", "", 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.ordNrArt) + " " + f.begriff);
        // Log, result and block are shared by all rows. Without the reset, the StNr written by the
        // third row would still be there when the fourth expects the old one.
        testLogger().reset();
        ergebnis = BearbeitungsErgebnis();
        daten.setOrdNrArt(f.ordNrArt);
        daten.setStNr("9198012345678");
        auto builder = std::make_shared<FesterBegriff>(f.begriff);
        EXPECT_EQ(AnreichernOrdnungsbegriff::create(builder)->process(fall, daten, kontext, ergebnis), f.code);
        EXPECT_EQ(daten.getStNr(), f.stnr);
        EXPECT_EQ(ergebnis.getOrdnungsbegriff(), f.ergebnisBegriff);
        EXPECT_EQ(builder->aufrufe, f.aufrufe);
        EXPECT_EQ(fehlerLog(), f.code == 0 ? Ids{} : Ids{"Ordnungsmerkmal ist nicht 13 Zeichen lang"});
    }
}

TEST_F(AnreicherungenTest, ESt1AFieldsFromTeleNummerAndRueckuebermittlung)
{
    const auto step = AnreichernESt1A::create(formularMeta());
    daten.setVersionsnummerDatensatz("2");
    daten.setRueckuebermittlungBescheid("ja");
    // Longer than two fields can hold: 2000 characters are cut into pieces of 999, 999 and 2,
    // which fill 0100073 to 0100075.
    daten.setSchluesselRueckuebermittlung(std::string(2000, 'k'));
    daten.setTeleNummer("K7Q");
    EXPECT_EQ(step->process(fall, daten, kontext, ergebnis), 0);
    // The kind and the address were not set, so 0100071 and 0100072 are missing. The answer "ja"
    // becomes "1" in 0100076. The whole map is compared, so an extra field would fail the test
    // too.
    const std::map<std::string, std::string> erwartet = {
        {"0100070{1,1,}@-2", "K7Q"},
        {"0100073{1,1,}@-2", std::string(999, 'k')},
        {"0100074{1,1,}@-2", std::string(999, 'k')},
        {"0100075{1,1,}@-2", "kk"},
        {"0100076{1,1,}@-2", "1"},
    };
    EXPECT_EQ(felder(), erwartet);
    EXPECT_EQ(testLogger().texte(zupo::plugin2::iface::LogLevel::Debug),
              Ids{"Anreichern der Telenummer und der Rueckuebermittlungsdaten bei einer Erklaerungssteuer"});
}

TEST_F(AnreicherungenTest, ESt1AFillsOnlyWhatIsThere)
{
    // 0100070 is written even when the number is empty, the other fields only when there is
    // something to write. A lone blank counts as something, and values are not trimmed. 0100076
    // needs exactly version "2" and "ja" or "nein": "Ja", " 2" and version "1" each leave it out.
    // A key of 999 characters fits into one field, and the 1000th goes into the next.
    struct Fall {
        const char* name;
        const char* version;
        const char* bescheid;
        std::size_t schluessel;
        const char* art;
        const char* adresse;
        std::map<std::string, std::string> felder;
    } const faelle[] = {
        {"empty", "2", "Ja", 0, "", "", {{"0100070", ""}}},
        {"key 999",
         "1",
         "ja",
         999,
         " A ",
         "",
         {{"0100070", ""}, {"0100071", " A "}, {"0100073", std::string(999, 'k')}}},
        {"key 1000",
         "2",
         "nein",
         1000,
         "",
         " ",
         {{"0100070", ""}, {"0100072", " "}, {"0100073", std::string(999, 'k')}, {"0100074", "k"}, {"0100076", "2"}}},
        {"version 2 untrimmed", " 2", "ja", 0, "", "", {{"0100070", ""}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new block for each row, since fields set by an earlier row would otherwise show up in
        // the comparison.
        XALErklDaten block;
        block.setVersionsnummerDatensatz(f.version);
        block.setRueckuebermittlungBescheid(f.bescheid);
        block.setSchluesselRueckuebermittlung(std::string(f.schluessel, 'k'));
        block.setArtRueckuebermittlung(f.art);
        block.setAdresseRueckuebermittlung(f.adresse);
        EXPECT_EQ(AnreichernESt1A::create(formularMeta())->process(fall, block, kontext, ergebnis), 0);
        // Only the field numbers matter here. The indices and the Usb value are covered by the
        // test before.
        std::map<std::string, std::string> gesetzt;
        for (const auto& [feld, wert] : block.getFelder())
            gesetzt[getFeldkennung(feld)] = wert;
        EXPECT_EQ(gesetzt, f.felder);
    }
}

class AnreichernEmpfaengerTest : public PruefschrittTest {
protected:
    void SetUp() override
    {
        PruefschrittTest::SetUp();
        // The Vorgang points to the fixture's case, whose recorded setter calls the tests read
        // afterwards.
        vorgang.fallinformation = &fall;
        finanzamt.landEmpfaenger[91] = "Bayern";
    }
    // Gives the Vorgang a new list with a single block. The list replaces the one of the row
    // before, so a step sees just this block.
    void block(const std::string& art, const std::string& empfaenger)
    {
        auto liste = std::make_unique<XALNutzdatenListe>();
        auto b = std::make_shared<XALErklDaten>();
        b->setEmpfaengerId(art);
        b->setEmpfaenger(empfaenger);
        liste->add(b);
        vorgang.nutzdaten = std::move(liste);
    }
    TestVorgang vorgang;
};

TEST_F(AnreichernEmpfaengerTest, RecipientOfTheCase)
{
    using Aufrufe = std::vector<std::pair<std::string, std::string>>;
    // For kind "F" the leading two digits select the Land: "9198" leads to 91 and so to "Bayern",
    // and the kind is changed to "L". A number that cannot be read is looked up as 0, which sets
    // an empty recipient and still returns 0. For kind "L" the trimmed name is taken over without
    // a lookup.
    struct Fall {
        const char* art;
        const char* empfaenger;
        Aufrufe setter;
        Ids finanzamtAufrufe;
    } const faelle[] = {
        {"F", "9198", {{"setEmpfaenger", "Bayern"}, {"setEmpfaengerArt", "L"}}, {"getLandEmpfaenger(91)"}},
        {" F ", " 9198 ", {{"setEmpfaenger", "Bayern"}, {"setEmpfaengerArt", "L"}}, {"getLandEmpfaenger(91)"}},
        {"F", "x198", {{"setEmpfaenger", ""}, {"setEmpfaengerArt", "L"}}, {"getLandEmpfaenger(0)"}},
        {"L", " Hamburg ", {{"setEmpfaenger", "Hamburg"}, {"setEmpfaengerArt", "L"}}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.art) + "/" + f.empfaenger);
        // Both records grow with each call, so they are emptied before the next row.
        fall.setterAufrufe.clear();
        finanzamt.aufrufe.clear();
        block(f.art, f.empfaenger);
        EXPECT_EQ(AnreichernEmpfaenger::create()->process(vorgang, kontext, ergebnis), 0);
        // The lists are compared in order: the recipient has to be set before its kind.
        EXPECT_EQ(fall.setterAufrufe, f.setter);
        EXPECT_EQ(finanzamt.aufrufe, f.finanzamtAufrufe);
    }
}

TEST_F(AnreichernEmpfaengerTest, WithoutBlocksOnlyLogs)
{
    // The first call runs without any list, the second with an empty one. Both are logged but
    // return 0, so they do not count as a failure of the step.
    EXPECT_EQ(AnreichernEmpfaenger::create()->process(vorgang, kontext, ergebnis), 0);
    vorgang.nutzdaten = std::make_unique<XALNutzdatenListe>();
    EXPECT_EQ(AnreichernEmpfaenger::create()->process(vorgang, kontext, ergebnis), 0);
    // Round brackets are needed here: they build a vector with two copies of the text, one for
    // each call.
    EXPECT_EQ(fehlerLog(), Ids(2, "Es liegen keine Nutzdaten vor"));
    EXPECT_TRUE(fall.setterAufrufe.empty());
}

} // namespace
} // namespace zupo::test
