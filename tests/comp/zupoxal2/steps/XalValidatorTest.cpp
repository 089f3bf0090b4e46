/*
 * Tests the step that runs a rule validator over a declaration block and turns its findings into
 * entries and a result code, together with the adapters for results, logging and conditions. Most
 * tests prepare findings or questions in a StubValidator, call lauf() and then read what the stub
 * was asked and what reached ergebnis and the log. The stub, the step and ergebnis live for a
 * whole test, so several runs in one test share them and clear what they compare. A last test
 * without the fixture runs the form's real validator on a correct declaration.
 */
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "comp/zupoxal2/steps/XalAdapter.h"
#include "comp/zupoxal2/steps/XalValidator.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/ValidierungsModus.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/FakeFinanzamtsdatenService.h"
#include "tests/support/HostFakes.h"
#include "tests/support/FormularDaten.h"
#include "tests/support/StubValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace zupo::xal2 {
namespace {

namespace rt = tarvikrules_27_0;
using zupo::test::StubValidator;

// Builds an error whose rule, text and position are the same in every test; id, kategorie and
// field number are what the tests vary.
StubValidator::Fund fehler(const std::string& id, int kategorie = 1, const std::string& feld = "3002601")
{
    StubValidator::Fund fund;
    fund.regel = "/USt2A/AbgabeUR/UR_10007";
    fund.id = id;
    fund.feld = rt::IdentifierImpl("/USt2A/Nicht_zugeordnet/" + feld, {1, 1}, -2);
    fund.text = "T";
    fund.kategorie = kategorie;
    return fund;
}

StubValidator::Fund hinweis(const std::string& id)
{
    // A hint is an error with the flag set, so both kinds differ in nothing else that could
    // explain a different result.
    StubValidator::Fund fund = fehler(id);
    fund.hinweis = true;
    return fund;
}

// A meta model whose fields answer "ErsteSeiteFeld" as the test sets it: true, false, an empty
// value (a bad cast), an exception; a name without an entry has no field.
class ErsteSeiteMeta : public rt::IMetaDatenartVZApp {
public:
    enum class Antwort { Ja, Nein, Leer, Wirft };

    class Feld : public rt::IMetaFeld {
    public:
        explicit Feld(Antwort antwort) : antwort_(antwort) {}
        const std::set<std::string>& getSchluessel() const override { return schluessel_; }
        const std::string& getName() const override { return name_; }
        // The key is ignored: every question to the field gets the configured answer.
        const boost::any& getWert(const std::string&) const override
        {
            if (antwort_ == Antwort::Wirft)
                throw std::runtime_error("kaputt");
            // The interface returns a reference, so all three possible answers are members that
            // live as long as the field.
            return antwort_ == Antwort::Ja ? ja_ : antwort_ == Antwort::Nein ? nein_ : leer_;
        }
        const std::string& getKZ(unsigned int, unsigned int) const override { return name_; }
        boost::any getWertParams(const std::string&, const std::vector<boost::any>&) const override { return {}; }
        const std::string& getSB(unsigned int, unsigned int) const override { return name_; }
        std::string convert(const std::string& wert, const rt::DarstellungsInformation*, bool,
                            const rt::IDefdatenSteuernummer*) const override
        {
            return wert;
        }

    private:
        Antwort antwort_;
        std::set<std::string> schluessel_;
        std::string name_;
        // An any without content; casting it to bool throws, which is the bad cast that
        // Antwort::Leer stands for.
        boost::any ja_ = true, nein_ = false, leer_;
    };

    // Keyed by full field name. Callers get pointers to the values, so the map has to outlive the
    // run; adding entries to a std::map does not move existing ones.
    std::map<std::string, Feld> felder;

    const std::set<std::string>& getSchluessel() const override { return schluessel_; }
    const std::string& getName() const override { return name_; }
    const boost::any& getWert(const std::string&) const override { return leer_; }
    boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const override
    {
        // Only reports a wrong key and then carries on, so the caller still gets an answer.
        EXPECT_EQ(schluessel, "MetaFeld");
        // The first parameter must hold exactly a std::string, or any_cast throws; a missing
        // parameter makes at(0) throw.
        const auto it = felder.find(boost::any_cast<std::string>(parameter.at(0)));
        // An unknown name gives an any holding a null pointer, not an empty any. The cast gives
        // both branches the type const IMetaFeld*, which a reader has to name exactly in its
        // any_cast.
        return boost::any(it == felder.end() ? static_cast<const rt::IMetaFeld*>(nullptr) : &it->second);
    }

private:
    std::set<std::string> schluessel_;
    std::string name_;
    boost::any leer_;
};

class XalValidatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zupo::test::resetHost();
        // This ticket is expected again in the entries built from findings.
        daten.setNutzdatenTicket("42");
    }

    // Does not clear ergebnis; a test that compares entries after several runs resets it itself
    // where needed.
    int lauf() { return schritt.process(fallinfo, daten, kontext, ergebnis); }

    zupo::test::TestLogger& log() { return zupo::test::testLogger(); }

    StubValidator validator;
    // Refers to the stub above, which must be declared first. Tests change the stub after this
    // point, and the next run sees the change.
    XalValidator schritt{validator};
    zupo::test::FakeFallinformation fallinfo;
    zupo::test::FakeFinanzamtsdatenService finanzamt;
    zupo::test::TestKontext hostKontext;
    // The finance-office service is set because a run takes its tax-number data from it; the
    // error-text service is not needed here.
    VerarbeitungsKontext kontext{&hostKontext, &finanzamt, nullptr};
    XALErklDaten daten;
    BearbeitungsErgebnis ergebnis;
};

TEST_F(XalValidatorTest, ResultCodeByFindings)
{
    struct Fall {
        const char* name;
        std::vector<StubValidator::Fund> funde;
        int code;
        std::string logzeile;
        // Numeric log level as the logger adapter test pins it down: 1 is debug, 2 is info.
        int level;
    };
    // The mixed row holds two errors and one hint: the errors decide the code, and the message
    // counts only them. Hints alone give 610001003 and their own message.
    const Fall faelle[] = {
        {"none", {}, 0, "Beende Validierung: Keine Fehler gefunden", 1},
        {"hints", {hinweis("1"), hinweis("2")}, 610001003, "Es wurden 2 Hinweise gefunden", 2},
        {"errors", {fehler("a"), hinweis("h"), fehler("b", 0)}, 610001002, "Es wurden 2 Plausibilisierungsfehler gefunden",
         2},
        // An error of another kategorie is counted by the step, though getAnzahl knows only 0 and 1.
        {"kategorie 5", {fehler("c", 5)}, 610001002, "Es wurden 1 Plausibilisierungsfehler gefunden", 2},
    };
    for (const Fall& fall : faelle) {
        // Clears the log for each row, because the comparison below expects exactly one line at
        // the row's level. The stub's counter and the entries are not part of the host and are
        // reset separately.
        zupo::test::resetHost();
        validator.funde = fall.funde;
        validator.checkAllAufrufe = 0;
        ergebnis = BearbeitungsErgebnis();
        EXPECT_EQ(lauf(), fall.code) << fall.name;
        EXPECT_EQ(log().texte(fall.level), std::vector<std::string>{fall.logzeile}) << fall.name;
        EXPECT_EQ(validator.checkAllAufrufe, 1) << fall.name;
        // Without first-page printing the step uses the complete check, once, and never the
        // partial one.
        EXPECT_EQ(validator.checkAufrufe, 0) << fall.name;
    }
}

TEST_F(XalValidatorTest, ValidatorExceptionGives610001032AndKeepsEntries)
{
    // The stub delivers this finding and also fails. The entry must survive, although the code is
    // that of the failed call and not that of a finding.
    validator.funde = {fehler("a")};
    validator.ausnahme = "x";
    EXPECT_EQ(lauf(), 610001032);
    EXPECT_EQ(log().texte(4), std::vector<std::string>{"Aufruf des Validators scheiterte: x"});
    EXPECT_EQ(ergebnis.getFehler().size(), 1u);

    // Other exceptions leave the step.
    class Wirft : public StubValidator {
        void checkAll(rt::IDaten*, const rt::ApplikationsBedingungen&, rt::IErgebnis*, const rt::ValidierungsModus&,
                      rt::ILogger*) override
        {
            // A logic_error is not turned into a result code but passes through the step to its
            // caller.
            throw std::logic_error("anders");
        }
    } wirft;
    XalValidator anderer(wirft);
    EXPECT_THROW(anderer.process(fallinfo, daten, kontext, ergebnis), std::logic_error);
}

TEST_F(XalValidatorTest, ModeOfTheRun)
{
    struct Fall {
        bool hinweise, fehler;
        // Rule selection derived from the two wishes: 0 for errors only, 1 for hints only, 2 for
        // both. If neither is wanted, the run still checks as for errors only.
        int regelart;
    };
    for (const Fall& fall : {Fall{false, true, 0}, Fall{false, false, 0}, Fall{true, false, 1}, Fall{true, true, 2}}) {
        fallinfo.hinweiseGewuenscht = fall.hinweise;
        fallinfo.fehlerGewuenscht = fall.fehler;
        lauf();
        // Guards the dereferences that follow; the stub has a mode only once a run has reached it.
        ASSERT_TRUE(validator.modus);
        EXPECT_EQ(validator.modus->regelart, fall.regelart) << fall.hinweise << fall.fehler;
        EXPECT_EQ(validator.modus->pruefungsart, rt::PRUEFUNGSART_GESAMT);
    }
    // The tax-number data of the run ask the context's service; without one the run has none.
    ASSERT_NE(validator.modus->defdatenSteuernummer, nullptr);
    validator.modus->defdatenSteuernummer = nullptr;
    const VerarbeitungsKontext ohneFinanzamt(&hostKontext, nullptr, nullptr);
    schritt.process(fallinfo, daten, ohneFinanzamt, ergebnis);
    EXPECT_EQ(validator.modus->defdatenSteuernummer, nullptr);
    // Compares the type name the stub recorded, which shows that rules log through
    // XalLoggerAdapter.
    EXPECT_EQ(validator.loggerTyp, typeid(XalLoggerAdapter).name());
}

TEST_F(XalValidatorTest, TestIdNumberIsDroppedOnlyAsErrorOfATestCase)
{
    validator.funde = {fehler("testIDNummer")};
    // With the test flag on, the error is neither stored nor counted, so the run ends with 0 as if
    // nothing had been found.
    fallinfo.testfall = true;
    EXPECT_EQ(lauf(), 0);
    EXPECT_TRUE(ergebnis.getFehler().empty());

    // The same id as a hint is kept even in a test case; the exception is for errors alone.
    validator.funde = {hinweis("testIDNummer")};
    EXPECT_EQ(lauf(), 610001003);
    EXPECT_EQ(ergebnis.getHinweise().size(), 1u);

    fallinfo.testfall = false;
    validator.funde = {fehler("testIDNummer")};
    EXPECT_EQ(lauf(), 610001002);
    EXPECT_EQ(ergebnis.getFehler().size(), 1u);
}

TEST_F(XalValidatorTest, NewCaseConditionAsksTheBlockOfTheRun)
{
    schritt.addApplikationsbedingung("SteuerfallIstNeuaufnahme", CheckIstNeuaufnahme::create());
    // Names the stub asks the run's conditions for. Each run appends one answer, so the three
    // values of OrdNrArt below give three answers, and only "O" is a new case.
    validator.bedingungenFragen = {"SteuerfallIstNeuaufnahme"};
    for (const char* art : {"O", "S", ""}) {
        daten.setOrdNrArt(art);
        lauf();
    }
    EXPECT_EQ(validator.bedingungsAntworten, (std::vector<bool>{true, false, false}));

    // A plain data block is not a declaration: the condition does not hold.
    XALDaten plain("");
    schritt.process(fallinfo, plain, kontext, ergebnis);
    // The list has grown by one more answer; back() is the one of this run.
    EXPECT_EQ(validator.bedingungsAntworten.back(), false);
    EXPECT_EQ(log().texte(4), std::vector<std::string>{"Nutzdaten liegen nicht im erwarteten Format vor"});
}

TEST_F(XalValidatorTest, LaterRegistrationUnderOneNameWins)
{
    class Fest : public XalApplikationsbedingung {
    public:
        explicit Fest(bool wert) : wert_(wert) {}
        bool istErfuellt(rt::IDaten*, const IIdentifier&, const FeldMenge&, const FeldMenge&, rt::ILogger*) override
        {
            // Returns true only if the step has also handed over block, case, context and result,
            // so one true answer checks all four as well as the chosen condition.
            return wert_ && getDaten() != nullptr && getFallinformation() != nullptr && getKontext() != nullptr &&
                   getErgebnis() != nullptr;
        }

    private:
        bool wert_;
    };
    // Kept in a variable so that the replaced condition can be inspected after the run.
    auto erste = std::make_shared<Fest>(false);
    schritt.addApplikationsbedingung("B", erste);
    schritt.addApplikationsbedingung("B", std::make_shared<Fest>(true));
    validator.bedingungenFragen = {"B"};
    lauf();
    // The first registration would have answered false, so true can only come from the second.
    EXPECT_EQ(validator.bedingungsAntworten, std::vector<bool>{true});
    EXPECT_EQ(schritt.getRegistry().getBedingungen().size(), 1u);
    // Both owners are kept, and both get the objects of the run.
    EXPECT_EQ(erste->getDaten(), &daten);
}

TEST_F(XalValidatorTest, FirstPagePrintChecksTheFirstPageFields)
{
    ErsteSeiteMeta meta;
    using A = ErsteSeiteMeta::Antwort;
    meta.felder.emplace("/USt2A/A/1", ErsteSeiteMeta::Feld(A::Ja));
    meta.felder.emplace("/USt2A/A/2", ErsteSeiteMeta::Feld(A::Nein));
    meta.felder.emplace("/USt2A/A/3", ErsteSeiteMeta::Feld(A::Leer));
    meta.felder.emplace("/USt2A/A/4", ErsteSeiteMeta::Feld(A::Wirft));
    meta.felder.emplace("/USt2A/A/5", ErsteSeiteMeta::Feld(A::Ja));
    validator.meta = &meta;
    // The declaration fills all six fields while the meta model knows five. Only 1 and 5 answer
    // true; false, an empty value, an exception and an unknown field all count as not on the first
    // page.
    for (const char* name : {"/USt2A/A/1", "/USt2A/A/2", "/USt2A/A/3", "/USt2A/A/4", "/USt2A/A/5", "/USt2A/A/6"})
        daten.setWert(XALIdentifier(name, {1, 1}), "x");
    // Switches the run from checkAll to the partial check with the selected fields.
    fallinfo.ersteSeiteDruck = true;

    lauf();
    EXPECT_EQ(validator.checkAufrufe, 1);
    EXPECT_EQ(validator.checkAllAufrufe, 0);
    EXPECT_EQ(validator.teilFelder, (std::vector<std::string>{"/USt2A/A/1", "/USt2A/A/5"}));

    // No first-page field: an empty set.
    XALErklDaten leer;
    schritt.process(fallinfo, leer, kontext, ergebnis);
    // Even with nothing selected the partial check is called; the step does not fall back to the
    // complete one.
    EXPECT_EQ(validator.checkAufrufe, 2);
    EXPECT_TRUE(validator.teilFelder.empty());
}

TEST_F(XalValidatorTest, EntryOfAFinding)
{
    // Of the pair {2, 5}, 2 becomes lfdNrVordruck and 5 mehrfachzeilenindex, and the entry names
    // only the last part of the path, 3002601. The INT_MIN is expected as "-2" in the entry, not
    // as its decimal value.
    const rt::IdentifierImpl feld("/USt2A/Nicht_zugeordnet/3002601", {2, 5}, INT_MIN);
    XalErgebnisAdapter adapter(fallinfo, daten, ergebnis);
    adapter.addFehler("/USt2A/AbgabeUR/UR_10007", "10007", feld.clone(), feld.clone(), "T", 1);

    BearbeitungsMeldung erwartet;
    erwartet.nutzdatenticket = "42";
    erwartet.feldidentifikator = "3002601";
    erwartet.mehrfachzeilenindex = "5";
    erwartet.lfdNrVordruck = "2";
    erwartet.untersachbereich = "-2";
    erwartet.regelName = "/USt2A/AbgabeUR/UR_10007";
    erwartet.fachlicheId = "10007";
    erwartet.text = "T";
    ASSERT_EQ(ergebnis.getFehler().size(), 1u);
    EXPECT_EQ(ergebnis.getFehler()[0], erwartet);

    // Untersachbereich: none is empty, 0 and others in decimal; the private Kennnummer of the field.
    const XALIdentifier mitKennnummer("/UR/Nicht_zugeordnet/3100902", {1, 1}, 0);
    // Has to be registered before the hint is added, because the adapter takes the Kennnummer from
    // the block while it builds the entry.
    daten.addPrivateKennnummer(mitKennnummer, "PK1");
    adapter.addHinweis("formalePruefung", "h", mitKennnummer.clone(), nullptr, "H", 1);
    const XALIdentifier ohneUsb("/UR/Nicht_zugeordnet/3100903", {1, 3}, KEIN_USB);
    adapter.addHinweis("formalePruefung", "h", ohneUsb.clone(), nullptr, "H", 1);
    EXPECT_EQ(ergebnis.getHinweise()[0].untersachbereich, "0");
    EXPECT_EQ(ergebnis.getHinweise()[0].privateKennnummer, "PK1");
    EXPECT_EQ(ergebnis.getHinweise()[1].untersachbereich, "");
    EXPECT_EQ(ergebnis.getHinweise()[1].mehrfachzeilenindex, "3");
    // Hints were added with kategorie 1 too, yet the count stays 1: getAnzahl covers errors only,
    // and hints have their own counter.
    EXPECT_EQ(adapter.getAnzahl(1), 1);
    EXPECT_EQ(adapter.getAnzahl(0), 0);
    EXPECT_EQ(adapter.getAnzahl(5), 0);
    EXPECT_EQ(adapter.getAnzahlHinweise(), 2);
}

TEST_F(XalValidatorTest, LoggerAdapterLevels)
{
    XalLoggerAdapter logger;
    logger.debug("m");
    logger.info("i");
    logger.trace("t");
    logger.warn("w");
    logger.error("e");
    logger.fatal("f");
    // There is no separate level for fatal: it shares level 4 with error. Every message gets the
    // prefix "XAL  ".
    EXPECT_EQ(log().zeilen, (std::vector<std::pair<int, std::string>>{
                                {1, "XAL  m"}, {2, "XAL  i"}, {0, "XAL  t"}, {3, "XAL  w"}, {4, "XAL  e"}, {4, "XAL  f"}}));

    log().reset();
    log().alleAn(false);
    // Leaves debug as the only active level, so each query is tested against its own level.
    log().an[1] = true;
    EXPECT_TRUE(logger.isDebugEnabled());
    EXPECT_FALSE(logger.isInfoEnabled() || logger.isTraceEnabled() || logger.isWarnEnabled() ||
                 logger.isErrorEnabled() || logger.isFatalEnabled());
    logger.info("i");
    // Even a fatal message is dropped while level 4 is off.
    logger.fatal("f");
    EXPECT_TRUE(log().zeilen.empty());
}

} // namespace
} // namespace zupo::xal2

namespace zupo::xal2 {
namespace {

// The form's own validator on the fixture's declaration without findings.
TEST(XalValidatorFormularTest, RealValidatorOnTheCorrectDeclaration)
{
    // This test does not use the fixture, so it has to reset the host doubles itself.
    zupo::test::resetHost();
    zupo::test::FakeFinanzamtsdatenService finanzamt;
    // Prepares the fake service before the run, so that the declaration's tax number counts as
    // known.
    zupo::test::akzeptiereSteuernummer(finanzamt);
    zupo::test::TestKontext hostKontext;
    const VerarbeitungsKontext kontext(&hostKontext, &finanzamt, nullptr);
    zupo::test::FakeFallinformation fallinfo;
    const auto daten = zupo::test::erklDatenAus(formular50::korrekteErklaerung());

    XalValidator mitBedingung(formular50::validator());
    mitBedingung.addApplikationsbedingung("SteuerfallIstNeuaufnahme", CheckIstNeuaufnahme::create());
    BearbeitungsErgebnis ergebnis;
    EXPECT_EQ(mitBedingung.process(fallinfo, *daten, kontext, ergebnis), 0);
    // The streamed text is evaluated only if the expectation fails, so index 0 is not read on the
    // empty list.
    EXPECT_TRUE(ergebnis.getFehler().empty()) << ergebnis.getFehler()[0].fachlicheId << " "
                                             << ergebnis.getFehler()[0].text;
    // Proves that the real rules reached the service of this context and did not merely pass
    // without asking.
    EXPECT_NE(std::find(finanzamt.aufrufe.begin(), finanzamt.aufrufe.end(), "isBundesfinanzamtsnummerBekannt(9198)"),
              finanzamt.aufrufe.end());

    // Without the condition the new-case rule reports its evaluation error.
    XalValidator ohneBedingung(formular50::validator());
    // Reuses ergebnis, which is empty after the first run, so the one entry found below belongs to
    // this run.
    EXPECT_EQ(ohneBedingung.process(fallinfo, *daten, kontext, ergebnis), 610001002);
    ASSERT_EQ(ergebnis.getFehler().size(), 1u);
    const BearbeitungsMeldung& eintrag = ergebnis.getFehler()[0];
    EXPECT_EQ(eintrag.fachlicheId, "30600");
    EXPECT_EQ(eintrag.feldidentifikator, "3000901");
    EXPECT_EQ(eintrag.nutzdatenticket, "1");
    // rfind with position 0 returns 0 only if the string starts with the given text, which makes
    // it a prefix test. The rest of the rule name is left open.
    EXPECT_EQ(eintrag.regelName.rfind("/USt2A/", 0), 0u);
    EXPECT_EQ(eintrag.text.rfind("Es trat ein Fehler beim Auswerten der Datenprüfung auf: ", 0), 0u) << eintrag.text;
}

} // namespace
} // namespace zupo::xal2
