/*
 * Runs the generated validator on small declarations and compares the findings, written as
 * "id@field", and the logged rule names with fixed lists. Most tests take the clean base
 * declaration, change a few values through mit(), wrap the result in a Lauf and start a full check
 * with pruefe() or a partial one with check(). Each Lauf owns its data, results, mode and logger,
 * while the validator is shared between tests. RegelLauf goes one level deeper and calls the rule
 * set through a hand-built controller.
 */
#include "Formular50Fixture.h"
#include "generated/zupo_50_2012/Meta_zupo_50_2012.h"
#include "generated/zupo_50_2012/R_zupo_50_2012.h"
#include "generated/zupo_50_2012/Tabellen_zupo_50_2012.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "rules/meta/DatenImpl.h"
#include "rules/meta/ErgebnisFacade.h"
#include "rules/meta/MetaDataValidierungIntern.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/run/CheckKontext.h"
#include "rules/run/MainValidatorController.h"
#include "rules/values/ILogger.h"
#include "rules/values/ValidationLogger.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tarvikrules_27_0;
using zupo_50_2012::Meta_zupo_50_2012;
using zupo_50_2012::R_zupo_50_2012;
using zupo_50_2012::XAValidator_zupo_50_2012;

namespace {

using formular50::AufzeichnenderLogger;

// Application condition with a preset answer. wert is public so that a test can switch the answer
// after the condition has been registered.
class FesteBedingung : public IApplikationsBed {
public:
    explicit FesteBedingung(bool wert) : wert(wert) {}
    bool istErfuellt(IDaten*, const IIdentifier&, const FeldMenge&, const FeldMenge&, ILogger*) override { return wert; }
    bool wert;
};

// Result sink that throws an int, which no handler for std::exception catches, so the validator
// has to take its branch for unknown exceptions. It deletes both identifiers before throwing, and
// a null feld2 does no harm to delete.
class WerfendesErgebnis : public ErgebnisFacade {
public:
    void addFehler(const std::string&, const std::string&, IIdentifier* feld, IIdentifier* feld2, const std::string&,
                   std::int32_t) override
    {
        delete feld;
        delete feld2;
        throw 42;
    }
};

std::string pfadVon(const std::string& name)
{
    for (std::size_t i = 0; i < zupo_50_2012::ANZAHL_FELDER; ++i) {
        if (name == zupo_50_2012::FELDSAETZE[i].UniqueName) {
            return zupo_50_2012::FELDSAETZE[i].PfadName;
        }
    }
    // Throwing makes a mistyped field name fail the test instead of silently testing other data.
    throw std::invalid_argument("unknown field " + name);
}

// Created on first use and then shared by the tests, so whatever belongs to a single run has to
// live in Lauf and not here.
XAValidator_zupo_50_2012& validator()
{
    static XAValidator_zupo_50_2012 instanz;
    return instanz;
}

// A declaration without findings: Vorsatz, "Anlage UR not attached", a result and one Kz field.
std::map<std::string, std::string> vollstaendig()
{
    // Tests expect exactly the findings their own changes cause, so these values must stay free of
    // findings together. Many of them are needed for that: without StNr the check reports 10433,
    // and without 3002301 it reports 30449.
    return {{"AbsName", "Name"},     {"AbsStr", "Strasse 1"}, {"AbsOrt", "Ort"},      {"Erstelldatum", "20130115"},
            {"Erstellzeit", "120000"}, {"Zeitraum", "2012"},   {"ordNrArt", "S"},     {"StNr", "9198011310010"},
            {"unterfallart", "50"},  {"vorgang", "01"},        {"3002701", "X"},      {"3011101", "100,00"},
            {"3002301", "1000"}};
}

// One full or partial check of the given values (empty values are left out of the data).
struct Lauf {
    explicit Lauf(const std::map<std::string, std::string>& werte)
    {
        for (const auto& eintrag : werte) {
            // An empty value means that the field is absent, which is how a test removes a field
            // of the base declaration.
            if (!eintrag.second.empty()) {
                daten.setWert(IdentifierImpl(pfadVon(eintrag.first), {1, 1}, -2), eintrag.second);
            }
        }
    }

    // "id@field" of every entry, in the order of the entries.
    std::vector<std::string> eintraege() const
    {
        std::vector<std::string> ids;
        for (const ErgebnisFacadeEintrag& eintrag : ergebnis.getEintraege()) {
            // Keeps only the part behind the last slash of the path. If there is no slash, npos +
            // 1 wraps to 0 and the whole name is kept.
            ids.push_back(eintrag.id + "@" + eintrag.feld.getName().substr(eintrag.feld.getName().rfind('/') + 1));
        }
        return ids;
    }
    std::vector<std::string> pruefe()
    {
        validator().checkAll(&daten, bedingungen, &ergebnis, modus, &logger);
        return eintraege();
    }

    DatenImpl daten;
    ErgebnisFacade ergebnis;
    ValidierungsModus modus;
    AufzeichnenderLogger logger;
    FesteBedingung neuaufnahme{false};
    // The map holds the address of the neighbouring member. A later change of neuaufnahme.wert is
    // therefore seen by the check, but a copied Lauf would still point at the condition of its
    // source.
    ApplikationsBedingungen bedingungen{{"SteuerfallIstNeuaufnahme", &neuaufnahme}};
};

// Overwrites or adds single values on top of the base declaration; {"StNr", ""} takes the tax
// number out, because Lauf skips empty values.
std::map<std::string, std::string> mit(std::map<std::string, std::string> aenderungen)
{
    std::map<std::string, std::string> werte = vollstaendig();
    for (const auto& eintrag : aenderungen) {
        werte[eintrag.first] = eintrag.second;
    }
    return werte;
}

} // namespace

TEST(XAValidator_zupo_50_2012, GetInfoNeedsNoModelAndTheModelIsBuiltOnce)
{
    XAValidator_zupo_50_2012 frisch;
    EXPECT_EQ(boost::any_cast<std::string>(frisch.getInfo("VZ")), "2012");
    // Still null after getInfo(), so that call has not built the rule set.
    EXPECT_EQ(frisch.getRegeln(), nullptr);
    try {
        // Keys are case-sensitive: "VZ" is answered above, "vz" is refused.
        frisch.getInfo("vz");
        FAIL() << "no exception";
    } catch (const std::runtime_error& fehler) {
        EXPECT_STREQ(fehler.what(), "Der Schlüssel wird nicht unterstützt!");
    }

    EXPECT_EQ(frisch.getMeta(), Meta_zupo_50_2012::getInstance());
    const R_zupo_50_2012* regeln = frisch.getRegeln();
    ASSERT_NE(regeln, nullptr);
    Lauf lauf(vollstaendig());
    frisch.checkAll(&lauf.daten, lauf.bedingungen, &lauf.ergebnis, lauf.modus, &lauf.logger);
    // A null logger is accepted, and the second check on the same validator must not replace the
    // rule set, which the pointer comparison below confirms.
    frisch.checkAll(&lauf.daten, lauf.bedingungen, &lauf.ergebnis, lauf.modus, nullptr);
    EXPECT_EQ(frisch.getRegeln(), regeln);
    EXPECT_TRUE(lauf.eintraege().empty());
}

// Covers three ways to fail: an unsupported Regelart in the full check, the same in the partial
// check, and a foreign exception type. In each case one error text naming the entry method is
// logged, and the exception still reaches the caller.
TEST(XAValidator_zupo_50_2012, FailuresAreLoggedAndPassedOn)
{
    Lauf regelart(vollstaendig());
    regelart.modus.regelart = 7;
    try {
        regelart.pruefe();
        FAIL() << "no exception";
    } catch (const std::runtime_error& fehler) {
        EXPECT_STREQ(fehler.what(), "Regelart 7 wird nicht unterstuetzt.");
    }
    EXPECT_EQ(regelart.logger.fehlerTexte, std::vector<std::string>{
        "Unerwarteter Fehler in Validator_zupo_50_2012::checkAll(): Regelart 7 wird nicht unterstuetzt."});

    Lauf teil(vollstaendig());
    teil.modus.regelart = 7;
    const IdentifierImpl feld(pfadVon("3002601"), {1, 1}, -2);
    EXPECT_THROW(validator().check(&teil.daten, {&feld}, teil.bedingungen, &teil.ergebnis, teil.modus, &teil.logger),
                 std::runtime_error);
    EXPECT_EQ(teil.logger.fehlerTexte, std::vector<std::string>{
        "Unerwarteter Fehler in Validator_zupo_50_2012::check(): Regelart 7 wird nicht unterstuetzt."});

    // The value 2 causes finding 30010, without which addFehler() would not be called and nothing
    // would be thrown.
    Lauf fremd(mit({{"3000601", "2"}}));
    WerfendesErgebnis ergebnis;
    // The throwing sink is passed in place of fremd.ergebnis. The exception has to arrive as an
    // int, not wrapped in another type.
    EXPECT_THROW(validator().checkAll(&fremd.daten, fremd.bedingungen, &ergebnis, fremd.modus, &fremd.logger), int);
    EXPECT_EQ(fremd.logger.fehlerTexte,
              std::vector<std::string>{"Unbekannte exception in Validator_zupo_50_2012::checkAll()."});
}

TEST(XAValidator_zupo_50_2012, DebugOutputWritesOneTestCaseAndKeepsTheEntries)
{
    Lauf ohne(mit({{"3000601", "2"}}));
    Lauf mitDebug(mit({{"3000601", "2"}}));
    mitDebug.logger.debugAn = true;
    // Both runs get the same data and differ only in the debug switch, so equal entries show that
    // the debug output does not influence the result.
    EXPECT_EQ(mitDebug.pruefe(), ohne.pruefe());
    EXPECT_EQ(ohne.eintraege(), std::vector<std::string>{"30010@3000601"});
    auto testfaelle = [](const AufzeichnenderLogger& logger) {
        int anzahl = 0;
        for (const std::string& text : logger.debugTexte) {
            // The comparison adds 1 for each text that contains the tag and 0 otherwise.
            anzahl += text.find("<Testfall") != std::string::npos;
        }
        return anzahl;
    };
    EXPECT_EQ(testfaelle(ohne.logger), 0);
    EXPECT_EQ(testfaelle(mitDebug.logger), 1);

    // The test case is also written, once, when the check ends with an exception.
    Lauf fehler(vollstaendig());
    fehler.logger.debugAn = true;
    fehler.modus.regelart = 7;
    EXPECT_THROW(fehler.pruefe(), std::runtime_error);
    EXPECT_EQ(testfaelle(fehler.logger), 1);
}

TEST(Regelablauf_zupo_50_2012, EmptyDataRunsTheGlobalRulesOnly)
{
    Lauf lauf({});
    // Rule names reach regelLog() only while tracing is on.
    lauf.logger.traceAn = true;
    EXPECT_EQ(lauf.pruefe(), (std::vector<std::string>{"10007@3002601", "30070@3011101", "10425@unterfallart",
                                                        "10428@Erstelldatum", "10429@Erstellzeit", "10100@AbsName",
                                                        "10110@AbsStr", "10130@AbsOrt", "10423@ordNrArt",
                                                        "10427@vorgang", "109000004@Zeitraum"}));
    const std::vector<std::string> log = lauf.logger.regelLog();
    // With no data there is no entity instance, so the log ends after the 30 global rules, which
    // appear with the instance 0 in brackets.
    ASSERT_EQ(log.size(), 30u);
    EXPECT_EQ(log.front(), "UR_10007(0)");
    EXPECT_EQ(log.back(), "Vorsatzdaten_Zeitraum_Pflichtfeld(0)");
}

TEST(Regelablauf_zupo_50_2012, EntitySequencesRunForTheirInstanceAndRegelartChoosesTheRules)
{
    Lauf fehler(vollstaendig());
    fehler.logger.traceAn = true;
    EXPECT_TRUE(fehler.pruefe().empty());
    const std::vector<std::string> log = fehler.logger.regelLog();
    // 30 global rules, 32 of USt2A and 5 of the Vorsatz; no annex is present.
    ASSERT_EQ(log.size(), 67u);
    // Indices 0 to 29 belong to the global rules, so 30 is the first rule of USt2A. The Vorsatz
    // sequence comes last.
    EXPECT_EQ(log[30], "UR_10008");
    EXPECT_EQ(log.back(), "Vorsatzdaten_ordNrArt_NeuaufnahmeStNr_zupo");

    // The value 2 gives one finding and the Swiss IBAN without BIC gives three, which makes the
    // four entries expected below.
    Lauf alle(mit({{"3000601", "2"}, {"3201001", "CH9300762011623852957"}}));
    alle.modus.regelart = REGELART_ALLE;
    Lauf nurFehler(mit({{"3000601", "2"}, {"3201001", "CH9300762011623852957"}}));
    nurFehler.modus.regelart = REGELART_FEHLER;
    EXPECT_EQ(alle.pruefe(), nurFehler.pruefe());
    EXPECT_EQ(alle.eintraege().size(), 4u);

    // The same value 2 that is reported above yields nothing here: with REGELART_HINWEIS no rule
    // is even started, as the empty log shows.
    Lauf hinweise(mit({{"3000601", "2"}}));
    hinweise.modus.regelart = REGELART_HINWEIS;
    hinweise.logger.traceAn = true;
    EXPECT_TRUE(hinweise.pruefe().empty());
    EXPECT_TRUE(hinweise.logger.regelLog().empty());
}

TEST(Teilpruefung_zupo_50_2012, RunsTheRulesOfTheNamedFieldsInNameOrder)
{
    Lauf lauf(mit({{"3002601", "X"}, {"AbsName", ""}}));
    lauf.logger.traceAn = true;
    const IdentifierImpl vorsatz(pfadVon("AbsName"), {1, 1}, -2);
    const IdentifierImpl anlage(pfadVon("3002601"), {1, 1}, -2);
    const IdentifierImpl ohneRegel(pfadVon("3001001"), {1, 1}, -2);
    // The fields are passed as AbsName, 3002601, 3001001 but visited by name, and digits sort
    // before letters. So the three rules of 3002601 come first and the one of AbsName last;
    // 3001001 adds no rule.
    validator().check(&lauf.daten, {&vorsatz, &anlage, &ohneRegel}, lauf.bedingungen, &lauf.ergebnis, lauf.modus,
                      &lauf.logger);
    EXPECT_EQ(lauf.logger.regelLog(), (std::vector<std::string>{"UR_10007", "UR_10008", "UR_10009",
                                                                 "Vorsatzdaten_AbsName_Pflichtfeld_zupo"}));
    // Only the named occurrences are evaluable: 3002701 does not count for UR_10008, and the annex is
    // not looked at, so UR_10009 stays silent too.
    EXPECT_EQ(lauf.eintraege(), std::vector<std::string>{"10100@AbsName"});
}

TEST(Regeln_zupo_50_2012, FindingsOfChangedDeclarations)
{
    // One change to the base declaration and the complete list of findings it must cause; an empty
    // list means that the change is allowed.
    struct Fall {
        const char* beschreibung;
        std::map<std::string, std::string> aenderungen;
        std::vector<std::string> erwartet;
    };
    // Several cases come in pairs around a limit. 600,00 + 400,00 matches the 1000,00 in 3006001,
    // while 600,00 + 399,00 = 999,00 gives 30314. A second period starting on 30.06, the day the
    // first one ends, is accepted, while a start on 29.06 gives 30081.
    const std::vector<Fall> faelle = {
        {"yes field with 1", {{"3000601", "1"}}, {}},
        {"yes field with 2", {{"3000601", "2"}}, {"30010@3000601"}},
        {"both check boxes, no annex", {{"3002601", "X"}}, {"10009@3002601", "10008@3002601"}},
        {"sum matches", {{"3006001", "1000,00"}, {"3003304", "600,00"}, {"3003406", "400,00"}, {"3009201", "1000,00"}}, {}},
        {"sum differs", {{"3006001", "1000,00"}, {"3003304", "600,00"}, {"3003406", "399,00"}, {"3009201", "1000,00"}},
         {"30314@3006001"}},
        {"total missing", {{"3006401", "5,00"}}, {"30367@3006901"}},
        {"transfer from an absent annex", {{"3009401", "5,00"}}, {"30490@3009401"}},
        {"creditable amounts carried, source empty", {{"3010602", "5,00"}}, {"30545@3202102"}},
        {"creditable amounts differ", {{"3010602", "6,00"}, {"3202102", "5,00"}}, {"30313@3202102", "30348@3202102"}},
        {"Swiss IBAN without BIC", {{"3201001", "CH9300762011623852957"}},
         {"30612@3201001", "30613@3200901", "30614@3200904"}},
        {"second period without first", {{"3001501", "01.07-31.12"}}, {"30086@3001501"}},
        {"second period begins before the first ends", {{"3001401", "01.01-30.06"}, {"3001501", "29.06-31.12"}},
         {"30081@3001501"}},
        {"periods on the same day", {{"3001401", "01.01-30.06"}, {"3001501", "30.06-31.12"}}, {}},
        {"no Kz field", {{"3002301", ""}}, {"30449@3002301"}},
        {"no Kz field, zero results", {{"3002301", ""}, {"3011101", "0,00"}, {"3011401", "0,00"}}, {}},
        {"new case with tax number", {{"ordNrArt", "O"}}, {"10434@StNr"}},
        {"tax number missing", {{"StNr", ""}}, {"10433@StNr"}},
        {"other year", {{"Zeitraum", "2011"}}, {"109000005@Zeitraum"}},
        {"identification numbers", {{"ID", "86095742719"}, {"IDEhefrau", "86095742719"}}, {"10079@ID", "10080@IDEhefrau"}},
    };
    for (const Fall& fall : faelle) {
        // A fresh Lauf for each case keeps the findings of one case out of the next.
        Lauf lauf(mit(fall.aenderungen));
        // The order counts as well: 10009 is expected before 10008 because UR_10008 runs only
        // after the global rules.
        EXPECT_EQ(lauf.pruefe(), fall.erwartet) << fall.beschreibung;
    }
}

TEST(Regeln_zupo_50_2012, ConditionFailureBecomesAnEvaluationError)
{
    Lauf ohneBedingung(vollstaendig());
    // Without its condition rule 30600 cannot be evaluated. The run does not abort; the failure
    // appears as an entry under the id of that rule.
    ohneBedingung.bedingungen.clear();
    EXPECT_EQ(ohneBedingung.pruefe(), std::vector<std::string>{"30600@3000901"});
    const std::string text = ohneBedingung.ergebnis.getEintraege().at(0).text;
    // rfind with start position 0 can only match at the beginning, so this tests the prefix and
    // leaves the rest of the text open.
    EXPECT_EQ(text.rfind("Es trat ein Fehler beim Auswerten der Datenprüfung auf: Fehler für Applikation <zupo>", 0), 0u)
        << text;
    EXPECT_EQ(ohneBedingung.ergebnis.getEintraege().at(0).regel, "/USt2A/Neuaufnahmen/USt_30600");

    // A tax number together with ordNrArt "O" would add finding 10434, so StNr is removed to leave
    // 30600 alone. This time the condition exists and answers true.
    Lauf neuaufnahme(mit({{"ordNrArt", "O"}, {"StNr", ""}}));
    neuaufnahme.neuaufnahme.wert = true;
    EXPECT_EQ(neuaufnahme.pruefe(), std::vector<std::string>{"30600@3000901"});
}

// A controller over a check context filled directly, for calling the rule set without a full run.
struct RegelLauf {
    // Keys are used as field names as they stand, without the path lookup of Lauf, and empty
    // values are not skipped.
    explicit RegelLauf(const std::map<std::string, std::string>& werte)
        : meta(static_cast<Meta_zupo_50_2012*>(Meta_zupo_50_2012::getInstance())),
          kontext(meta->getMetaDataValidierungIntern()), laufLogger(&logger),
          controller(&ergebnis, &kontext, &laufLogger, &modus, meta->getMetaDataValidierungIntern()), regeln(meta)
    {
        for (const auto& eintrag : werte) {
            const IdentifierImpl feld(eintrag.first, {1, 1}, -2);
            // Each field is both given its value and registered in the context.
            kontext.setWert(feld, eintrag.second, eintrag.second);
            kontext.registerFeld(feld);
        }
    }

    // Members are initialised in this order, whatever the constructor's list says: meta has to
    // come first because the context, controller and rule set are built from it, and logger has to
    // precede laufLogger. The controller keeps company with the objects whose addresses it is
    // given, so they are declared before it.
    Meta_zupo_50_2012* meta;
    CheckKontext kontext;
    ErgebnisFacade ergebnis;
    AufzeichnenderLogger logger;
    ValidationLogger laufLogger;
    ValidierungsModus modus;
    MainValidatorController controller;
    R_zupo_50_2012 regeln;
};

// Values that the formal check keeps away from a full check, given to the rule directly.
TEST(Regeln_zupo_50_2012, PeriodYearAtRuleLevel)
{
    // "201" and "20a2" are reported like a wrong year, whereas "2012X" is not: text behind a
    // matching year causes no finding in this rule.
    for (const auto& fall : std::vector<std::pair<std::string, bool>>{
             {"2012", false}, {"2013", true}, {"201", true}, {"20a2", true}, {"2012X", false}}) {
        RegelLauf lauf({{"Zeitraum", fall.first}});
        lauf.regeln.Vorsatzdaten_Zeitraum_VZ(lauf.controller, {1});
        ASSERT_EQ(lauf.ergebnis.getEintraege().size(), fall.second ? 1u : 0u) << fall.first;
        if (fall.second) {
            EXPECT_EQ(lauf.ergebnis.getEintraege()[0].id, "109000005");
            EXPECT_EQ(lauf.ergebnis.getEintraege()[0].regel, "/Vorsatzdat/Vorsatzdaten/Vorsatzdaten_Zeitraum_VZ");
        }
    }
}

TEST(Teilpruefung_zupo_50_2012, DispatchAtRuleSetLevel)
{
    // An identifier without indices is logged with the instance 0.
    RegelLauf ohneIndizes({});
    ohneIndizes.logger.traceAn = true;
    ohneIndizes.regeln.checkTeil(ohneIndizes.controller, ohneIndizes.modus,
                                 {{"3002701", IdentifierImpl("3002701", std::vector<int>{}, -2)}});
    EXPECT_EQ(ohneIndizes.logger.regelLog(), std::vector<std::string>{"UR_10010(0)"});

    // Fields are visited in name order; an unknown name ends the check after the fields before it.
    RegelLauf unbekannt({});
    try {
        unbekannt.regeln.checkTeil(unbekannt.controller, unbekannt.modus,
                                   {{"Unbekannt", IdentifierImpl("Unbekannt", {1, 1}, -2)},
                                    {"AbsName", IdentifierImpl("AbsName", {1, 1}, -2)}});
        FAIL() << "no exception";
    } catch (const std::exception& fehler) {
        EXPECT_STREQ(fehler.what(), "Feld <Unbekannt> in Regelmenge nicht definiert");
    }
    // The finding for AbsName, listed second but visited first, is still there after the
    // exception.
    ASSERT_EQ(unbekannt.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(unbekannt.ergebnis.getEintraege()[0].id, "10100");

    RegelLauf ausserhalb({});
    ausserhalb.logger.traceAn = true;
    zupo_50_2012::TVCheckAlle_zupo_50_2012 checker;
    // The checker is used without checkTeil() here, so the test itself has to connect it to the
    // rule set before the first call.
    checker.fehler.regeln = &ausserhalb.regeln;
    // Catalogue numbers run from 0 to 212, so -1, 213 and 100000 lie outside, with 213 just past
    // the end. 0, 7 and 10 lie inside but start no rule either; the dispatcher has to ignore all
    // six silently.
    for (const int nummer : {-1, 0, 7, 10, 213, 100000}) {
        checker.check(ausserhalb.controller, nummer, {1, 1});
    }
    EXPECT_TRUE(ausserhalb.logger.regelLog().empty());

    RegelLauf regelart({});
    regelart.modus.regelart = 3;
    // The field map is empty, so the exception shows that the Regelart is checked even when there
    // is no field to visit.
    EXPECT_THROW(regelart.regeln.checkTeil(regelart.controller, regelart.modus, {}), std::runtime_error);
}
