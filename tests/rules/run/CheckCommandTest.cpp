/*
 * Runs CheckCommand from end to end against a small scripted rule set and a condition whose
 * outcome the tests choose. A run first examines the field formats and then, depending on the
 * mode, hands a controller to the rules: checkAll leads to validate, check with a set of changed
 * fields leads to checkTeil. Formal findings, rule hits and evaluation errors all end up in an
 * ErgebnisFacade, while progress goes to the recording logger. The tests read these two, the
 * counters of the rule set and the context that the command keeps after the run.
 */
#include "LaufTestUmgebung.h"

#include "rules/meta/IValidatorIntern.h"
#include "rules/run/CheckCommand.h"
#include "rules/values/IndexBereich.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvikrules_27_0 {
namespace lauftest {
namespace {

using Regel = std::function<void(MainValidatorController&)>;
using Bedingung = std::function<bool(MainValidatorController&, const std::vector<int>&)>;

// One rule in the skeleton of the generated rules: a single combination (-2, 1, 1), the condition, the
// report, and a standard runtime error turned into an evaluation error.
Regel regel(const std::string& pfad, const std::string& nummer, const std::string& fehlerfeld, Bedingung bedingung,
            const std::string& meldung)
{
    // Captures by copy, since the returned closure is stored in the rule set and outlives the
    // arguments of this call.
    return [=](MainValidatorController& c) {
        // Has to come before the condition: the path is not passed to the report calls, yet it
        // appears as the entry's regel and in the texts about a missing or throwing condition.
        c.setAktuelleRegel(pfad, 0, false);
        const IndexBereich bereich({-2, 1, 1}, {-2, 1, 1});
        try {
            // The loop header has no step because naechste() returns the current combination and
            // moves on.
            for (IndexBereichIterator it = bereich.begin(); it.istGueltig();) {
                const std::vector<int> aktuell = it.naechste();
                if (bedingung(c, aktuell))
                    c.reportFehler(fehlerfeld, aktuell, nummer, meldung);
            }
        } catch (const std::runtime_error& fehler) {
            // Catching inside the rule lets the following rules run. The error is attached to the
            // start of the range, as aktuell is out of scope here. Exceptions not derived from
            // std::runtime_error, such as std::invalid_argument, pass through.
            c.reportAuswertungsfehler(IdentifierImpl::ausUsbUndIndizes(fehlerfeld, bereich.getVon()), nummer, fehler);
        }
    };
}

// A small scripted rule set standing in for the generated one.
class SkriptRegeln : public IValidatorIntern {
public:
    // The order of insertion is the order of execution, and so the order of the entries the tests
    // expect: 10001, 30600, 10003.
    SkriptRegeln()
    {
        regeln.push_back(regel(
            "/USt2A/Pflichtfelder/USt_10001", "10001", "3002601",
            [](MainValidatorController& c, const std::vector<int>& v) {
                // The comparison with 2 makes a rule report. A 2 means no hit: the field is
                // filled, or it may not be looked at in a partial check, so the rule stays silent
                // in both cases.
                int r = 0;
                return c.keinerGefuellt(r, v, "3002601@-2@1@1") != 2;
            },
            "Das Feld $3002601@-2@1@1$ fehlt."));
        regeln.push_back(regel(
            "/USt2A/Neuaufnahmen/USt_30600", "30600", "3000901",
            [](MainValidatorController& c, const std::vector<int>& v) {
                // Both parts must differ from 2. If the condition is not fulfilled, AbsName is no
                // longer queried; if the condition is missing or throws, the exception leaves this
                // lambda and regel() turns it into an entry.
                int r = 0;
                return c.checkApplikationsbedingung(r, "SteuerfallIstNeuaufnahme",
                                                    c.createIdentifier(v, "3000901@-2@1@1")) != 2
                       && c.alleGefuellt(r, v, "AbsName@-2@1@1") != 2;
            },
            "Neuaufnahme mit $AbsName@-2@1@1$"));
        regeln.push_back(regel(
            "/USt2A/FeldWerte/USt_10003", "10003", "3002701",
            [](MainValidatorController& c, const std::vector<int>& v) {
                // Strictly greater, so 100 itself is accepted and 250 is reported. The suffix
                // .Wert in the message inserts the value, where the other two messages insert the
                // field's path.
                return c.getZahl(c.createIdentifier(v, "3002701@-2@1@1")) > XALRationalNumber("100");
            },
            "Wert $3002701@-2@1@1.Wert$ zu groß"));
    }

    std::int32_t validate(RuntimeController& controller, const ValidierungsModus& modus) override
    {
        // Counted before the early return, so a run with REGELART_HINWEIS still shows one call
        // although no rule is executed.
        ++validateAufrufe;
        if (modus.regelart == REGELART_HINWEIS)
            return 0;
        // The cast is unchecked and relies on the caller passing a MainValidatorController.
        for (const Regel& r : regeln)
            r(static_cast<MainValidatorController&>(controller));
        return 0;
    }

    // Records what CheckCommand hands over, then lets the test look at the controller before the
    // rules use it. Unlike validate, it does not look at regelart.
    void checkTeil(RuntimeController& controller, const ValidierungsModus&, const Feldmuster& muster) override
    {
        ++teilAufrufe;
        erhaltenesMuster = muster;
        MainValidatorController& c = static_cast<MainValidatorController&>(controller);
        if (beimTeil)
            beimTeil(c);
        for (const Regel& r : regeln)
            r(c);
    }

    std::vector<Regel> regeln;
    // Optional hook for state that is read through the controller during a partial check, such as
    // fill status or index mask.
    std::function<void(MainValidatorController&)> beimTeil;
    int validateAufrufe = 0;
    int teilAufrufe = 0;
    Feldmuster erhaltenesMuster;
};

// Ignores its arguments and answers as the test has set it. The flag wirft takes precedence over
// erfuellt.
class Bedingung30600 : public IApplikationsBed {
public:
    bool istErfuellt(IDaten*, const IIdentifier&, const FeldMenge&, const FeldMenge&, ILogger*) override
    {
        if (wirft)
            throw std::runtime_error("keine Vorsatzdaten");
        return erfuellt;
    }
    bool erfuellt = true;
    bool wirft = false;
};

// GoogleTest builds a new fixture for each test, so data, counters and mode start fresh; within a
// test they are shared by all runs unless a case creates its own.
class CheckCommandTest : public ::testing::Test {
protected:
    // Takes the short name and lets the metadata supply the full path. The tests pass a USB other
    // than -2 just for UsbZeile.
    void setze(const std::string& name, std::vector<int> indizes, const std::string& wert, int usb = -2)
    {
        daten.setWert(IdentifierImpl(meta.pfad(name), indizes, usb), wert);
    }

    // Settings in modus have to be made before this call. Each call replaces the previous command,
    // so references to an older one or its context become invalid.
    CheckCommand& befehl()
    {
        kommando = std::make_unique<CheckCommand>(&regeln, modus, &meta, &logger);
        return *kommando;
    }

    // Joins id and text, so one comparison covers which rule reported, in what order and with
    // which message.
    std::vector<std::string> texte() const
    {
        std::vector<std::string> ergebnisTexte;
        for (const ErgebnisFacadeEintrag& eintrag : ergebnis.getEintraege())
            ergebnisTexte.push_back(eintrag.id + ": " + eintrag.text);
        return ergebnisTexte;
    }

    TestMeta meta;
    DatenImpl daten;
    ErgebnisFacade ergebnis;
    AufzeichnenderLogger logger;
    ValidierungsModus modus;
    SkriptRegeln regeln;
    Bedingung30600 neuaufnahme;
    // Holds a pointer to the fixture's neuaufnahme, so a test can change the outcome without
    // registering the condition again.
    ApplikationsBedingungen bedingungen{{"SteuerfallIstNeuaufnahme", &neuaufnahme}};
    // Declared last and therefore destroyed first, while the rules, metadata and logger whose
    // addresses it was given still exist.
    std::unique_ptr<CheckCommand> kommando;
};

TEST_F(CheckCommandTest, PruefungsartEntscheidetUeberDieRegeln)
{
    struct Fall {
        int pruefungsart;
        std::vector<std::string> werte; // of 3002601, 3002701 and AbsName
        int formaleEintraege;
        bool regelnLaufen;
        const char* info;
    };
    // Mode 0 stops after the formal check even without findings, mode 1 stops on formal errors,
    // and mode 2 runs the rules regardless. In mode 1, two TESTID notices leave the rules running,
    // but adding "falsch" as a third finding stops them.
    const Fall faelle[] = {
        {0, {"1", "2", "x"}, 0, false, "Ende der Plausibilitaetspruefung, da nur formale Pruefung."},
        {1, {"1", "2", "falsch"}, 1, false, "Ende der Plausibilitätsprüfung, da Fehlern in der formalen Prüfung"},
        // Notices on test identification numbers alone do not stop the rules.
        {1, {"TESTID", "TESTID", "x"}, 2, true, nullptr},
        {1, {"TESTID", "TESTID", "falsch"}, 3, false,
         "Ende der Plausibilitätsprüfung, da Fehlern in der formalen Prüfung"},
        {2, {"1", "2", "falsch"}, 1, true, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.pruefungsart) + " " + fall.werte[2]);
        // Data, results, rules and logger are new for each case, so the counts below start at
        // zero.
        DatenImpl d;
        d.setWert(IdentifierImpl(meta.pfad("3002601"), {1, 1}, -2), fall.werte[0]);
        d.setWert(IdentifierImpl(meta.pfad("3002701"), {1, 1}, -2), fall.werte[1]);
        d.setWert(IdentifierImpl(meta.pfad("AbsName"), {1, 1}, -2), fall.werte[2]);
        ErgebnisFacade e;
        SkriptRegeln r;
        AufzeichnenderLogger l;
        l.infoAn = true;
        modus.pruefungsart = fall.pruefungsart;
        CheckCommand(&r, modus, &meta, &l).checkAll(&d, bedingungen, &e);
        EXPECT_EQ(fall.regelnLaufen ? 1 : 0, r.validateAufrufe);
        int formale = 0;
        // Entries of the rules themselves can be in the same result, so just those of the formal
        // check are counted.
        for (const ErgebnisFacadeEintrag& eintrag : e.getEintraege())
            formale += eintrag.regel == "formalePruefung" ? 1 : 0;
        EXPECT_EQ(fall.formaleEintraege, formale);
        EXPECT_EQ(fall.regelnLaufen ? 1 : 0, l.anzahl("info", "Starte alleRegeln"));
        if (fall.info != nullptr) {
            EXPECT_EQ(1, l.anzahl("info", fall.info));
        }
    }
}

TEST_F(CheckCommandTest, GanzerLaufMeldetUndStartetRegelnAuchOhneInfo)
{
    // 3002601 is left out on purpose of rule 10001, 250 exceeds the limit of 10003, and the
    // condition is fulfilled by default, so all three rules report.
    setze("3002701", {1, 1}, "250");
    setze("3000901", {1, 1}, "1");
    setze("AbsName", {1, 1}, "Muster");
    befehl().checkAll(&daten, bedingungen, &ergebnis);
    EXPECT_EQ((std::vector<std::string>{"10001: Das Feld $/USt2A/Nicht_zugeordnet/3002601/1.1$ fehlt.",
                                        "30600: Neuaufnahme mit $/Vorsatzdat/Vorsatzdaten/AbsName/1.1$",
                                        "10003: Wert 250 zu groß"}),
              texte());
    // Entry 1 belongs to rule 30600; its regel is the path given to setAktuelleRegel, not the
    // number.
    EXPECT_EQ("/USt2A/Neuaufnahmen/USt_30600", ergebnis.getEintraege()[1].regel);
    EXPECT_EQ(1, logger.anzahl("info", "Starte alleRegeln"));
}

// The condition's outcome decides rule 30600; a missing or throwing condition becomes that rule's
// evaluation error and the next rule still runs.
TEST_F(CheckCommandTest, ApplikationsbedingungImLauf)
{
    const std::string praefix = "30600: Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";
    struct Fall {
        const char* name;
        bool erfuellt;
        bool wirft;
        bool registriert;
        std::string erwartet; // the entry of rule 30600, empty for none
    };
    const Fall faelle[] = {
        {"erfuellt", true, false, true, "30600: Neuaufnahme mit $/Vorsatzdat/Vorsatzdaten/AbsName/1.1$"},
        {"nicht erfuellt", false, false, true, ""},
        {"fehlt", true, false, false,
         praefix + "Fehler für Applikation <zupo> Datenart <50> VeranlagungsJahr <2012>: Applikationsbedingung "
                   "'SteuerfallIstNeuaufnahme' für Regel '/USt2A/Neuaufnahmen/USt_30600' fehlt"},
        {"wirft", true, true, true,
         praefix + "Applikationsbedingung 'SteuerfallIstNeuaufnahme' in Regel '/USt2A/Neuaufnahmen/USt_30600' "
                   "wirft Exception: 'keine Vorsatzdaten'."},
    };
    // A filled 3002601 keeps rule 10001 silent, and 250 makes 10003 report in every case, which
    // proves that the run goes on after 30600.
    setze("3002601", {1, 1}, "1");
    setze("3002701", {1, 1}, "250");
    setze("AbsName", {1, 1}, "Muster");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ErgebnisFacade e;
        neuaufnahme.erfuellt = fall.erfuellt;
        neuaufnahme.wirft = fall.wirft;
        const ApplikationsBedingungen keine;
        // The fixture's rule set can serve all cases because its counters are not read here. With
        // keine the name is not registered, which is different from a condition that answers
        // false.
        CheckCommand(&regeln, modus, &meta, &logger).checkAll(&daten, fall.registriert ? bedingungen : keine, &e);
        std::vector<std::string> erwartet;
        // If the condition is not fulfilled, 30600 leaves no entry at all, not even an evaluation
        // error.
        if (!fall.erwartet.empty())
            erwartet.push_back(fall.erwartet);
        erwartet.push_back("10003: Wert 250 zu groß");
        std::vector<std::string> ist;
        for (const ErgebnisFacadeEintrag& eintrag : e.getEintraege())
            ist.push_back(eintrag.id + ": " + eintrag.text);
        EXPECT_EQ(erwartet, ist);
    }
}

TEST_F(CheckCommandTest, RegelartHinweisMeldetNichtsUndSchliesstTrotzdemAus)
{
    // The formal check still does its work in this mode: its findings are not reported, but the
    // fields concerned are excluded and their values are no longer available.
    modus.regelart = REGELART_HINWEIS;
    setze("3002601", {1, 1}, "falsch");
    setze("AbsName", {1, 1}, "");
    befehl().checkAll(&daten, bedingungen, &ergebnis);
    EXPECT_TRUE(ergebnis.getEintraege().empty());
    EXPECT_EQ(1, regeln.validateAufrufe);
    EXPECT_TRUE(kommando->getKontext().isAusgeschlossen(id("3002601")));
    EXPECT_TRUE(kommando->getKontext().isAusgeschlossen(id("AbsName")));
    EXPECT_FALSE(kommando->getKontext().hatWert(id("3002601")));
}

TEST_F(CheckCommandTest, TeilpruefungNurFuerGeaenderteVorkommen)
{
    setze("3002601", {1, 1}, "falsch"); // not relevant: neither examined nor reported
    setze("AbsName", {1, 1}, "Muster");
    setze("Zeile", {1, 1}, "a");
    setze("Zeile", {1, 2}, "b");
    setze("Zeile", {1, 3}, "c");
    // The set holds pointers, so these identifiers must live until the run and the later
    // comparison with the context are over.
    const IdentifierImpl zeile1(meta.pfad("Zeile"), std::vector<int>{1, 1}, -2);
    const IdentifierImpl zeile3(meta.pfad("Zeile"), std::vector<int>{1, 3}, -2);
    const IdentifierImpl unbekannt1("/Unbekannt/X", std::vector<int>{1, 1}, -2);
    const IdentifierImpl unbekannt2("/Unbekannt/X", std::vector<int>{1, 2}, -2);
    const FeldMenge felder{&zeile1, &zeile3, &unbekannt1, &unbekannt2};

    std::vector<int> status;
    std::vector<bool> maske;
    // Reads the controller while the partial check is running. The locals captured by reference
    // outlive the check call below.
    regeln.beimTeil = [&](MainValidatorController& c) {
        for (const IdentifierImpl& feld : {id("Zeile", {1, 1}), id("Zeile", {1, 2}), id("Zeile", {1, 3}),
                                           id("AbsName"), id("3002601")})
            status.push_back(c.fuellStatus(feld));
        maske = c.getIndexMaske().getFlags();
    };
    logger.infoAn = true;
    befehl().check(&daten, felder, bedingungen, &ergebnis);

    EXPECT_EQ(0, regeln.validateAufrufe);
    EXPECT_EQ(1, regeln.teilAufrufe);
    // Rows 1 and 3 were named as changed and give 0. Row 2, AbsName and 3002601 hold values too,
    // but give 2 because they are not part of the check.
    EXPECT_EQ((std::vector<int>{0, 2, 0, 2, 2}), status);
    // Both rows agree in USB and first index but differ in the second, 1 against 3. The last flag
    // is therefore false and the pattern has a 0 there. It is stored under the short name, and the
    // unknown path gets no pattern.
    EXPECT_EQ((std::vector<bool>{true, true, false}), maske);
    ASSERT_EQ(1u, regeln.erhaltenesMuster.size());
    EXPECT_EQ(IdentifierImpl("Zeile", std::vector<int>{1, 0}, -2), regeln.erhaltenesMuster.at("Zeile"));
    // Only the unknown path is reported, once; rule 10001 cannot look at 3002601 in this check.
    ASSERT_EQ(1u, ergebnis.getEintraege().size());
    EXPECT_EQ("feldUnbekannt", ergebnis.getEintraege()[0].id);
    // The context keeps the set as passed in, including the unknown fields.
    EXPECT_EQ(felder, kommando->getKontext().getTeilpruefungsFelder());
    EXPECT_EQ(1, logger.anzahl("info", "Ende der formalen Überprüfung für relevante Felder - 1 Fehler gefunden."));
}

TEST_F(CheckCommandTest, TeilpruefungOhneBekannteFelderPrueftAllesFormal)
{
    // With no known field to narrow the check, the wrong value in 3002601 is found although nobody
    // named it as changed. The rules still go through checkTeil and not through validate.
    setze("3002601", {1, 1}, "falsch");
    const IdentifierImpl unbekannt("/Unbekannt/X", std::vector<int>{1, 1}, -2);
    for (const FeldMenge& felder : {FeldMenge{}, FeldMenge{&unbekannt}}) {
        ErgebnisFacade e;
        SkriptRegeln r;
        // Filled beforehand, so that an empty pattern afterwards proves that checkTeil was given
        // one and overwrote this entry.
        r.erhaltenesMuster["x"] = IdentifierImpl();
        CheckCommand(&r, modus, &meta, &logger).check(&daten, felder, bedingungen, &e);
        ASSERT_FALSE(e.getEintraege().empty());
        EXPECT_EQ("stringFalschesMuster", e.getEintraege()[0].id);
        // The unknown path adds the second entry; with an empty set the format error is the sole
        // one.
        EXPECT_EQ(felder.empty() ? 1u : 2u, e.getEintraege().size());
        EXPECT_EQ(1, r.teilAufrufe);
        EXPECT_TRUE(r.erhaltenesMuster.empty());
    }
}

TEST_F(CheckCommandTest, TeilpruefungMitUntersachbereichen)
{
    setze("UsbZeile", {1, 3}, "1", 1);
    setze("UsbZeile", {1, 5}, "2", 2);
    const IdentifierImpl a(meta.pfad("UsbZeile"), std::vector<int>{1, 3}, 1);
    const IdentifierImpl b(meta.pfad("UsbZeile"), std::vector<int>{1, 5}, 2);
    const IdentifierImpl alle(meta.pfad("UsbZeile"), std::vector<int>{1, 3}, 0);
    struct Fall {
        FeldMenge felder;
        IdentifierImpl muster;
        bool usbTeilmenge;
        bool usbBereichAuswertbar;
    };
    // Fields a and b differ in USB (1 and 2) and row (3 and 5), so both become 0 in the pattern. A
    // USB of 0 in a field itself stands for all USBs. The pattern shows 0 in both cases, so the
    // subset flag has to tell them apart; it also decides whether a USB range can be evaluated.
    const Fall faelle[] = {
        {{&a, &b}, IdentifierImpl("UsbZeile", std::vector<int>{1, 0}, 0), true, false},
        {{&a}, IdentifierImpl("UsbZeile", std::vector<int>{1, 3}, 1), true, false},
        {{&alle}, IdentifierImpl("UsbZeile", std::vector<int>{1, 3}, 0), false, true},
    };
    for (const Fall& fall : faelle) {
        SkriptRegeln r;
        bool bereichAuswertbar = false;
        r.beimTeil = [&](MainValidatorController& c) { bereichAuswertbar = c.istUsbBereichAuswertbar("UsbZeile"); };
        CheckCommand kommandoUsb(&r, modus, &meta, &logger);
        kommandoUsb.check(&daten, fall.felder, bedingungen, &ergebnis);
        // The limit does not follow from the data, which use just the USBs 1 and 2.
        EXPECT_EQ(9, kommandoUsb.getMaxErlaubterUsb());
        EXPECT_EQ(fall.muster, r.erhaltenesMuster.at("UsbZeile"));
        EXPECT_EQ(fall.usbTeilmenge, kommandoUsb.getKontext().istUsbTeilmenge());
        EXPECT_EQ(fall.usbBereichAuswertbar, bereichAuswertbar);
    }
}

TEST_F(CheckCommandTest, DauerNurBeiTrace)
{
    logger.traceAn = true;
    befehl().checkAll(&daten, bedingungen, &ergebnis);
    befehl().check(&daten, FeldMenge{}, bedingungen, &ergebnis);
    int zeilen = 0;
    // One line is expected from checkAll and one from check. The measured time varies, so only the
    // start of the text is compared; rfind with position 0 matches nowhere else.
    for (const auto& zeile : logger.zeilen)
        if (zeile.first == "trace"
            && (zeile.second.rfind("Die Validierung der neuen Schnittstelle benötigt : ", 0) == 0
                || zeile.second.rfind("Die Teilvalidierung der neuen Schnittstelle benötigt : ", 0) == 0))
            ++zeilen;
    EXPECT_EQ(2, zeilen);
}

TEST_F(CheckCommandTest, FehlendeEingabenWerdenAbgewiesen)
{
    EXPECT_THROW(befehl().checkAll(nullptr, bedingungen, &ergebnis), std::invalid_argument);
    EXPECT_THROW(befehl().checkAll(&daten, bedingungen, nullptr), std::invalid_argument);
    // A null pointer inside the set is rejected as well, not just a missing argument.
    EXPECT_THROW(befehl().check(&daten, FeldMenge{nullptr}, bedingungen, &ergebnis), std::invalid_argument);
    EXPECT_THROW(CheckCommand(nullptr, modus, &meta, &logger).checkAll(&daten, bedingungen, &ergebnis),
                 std::invalid_argument);
    // Missing metadata already fails in the constructor, without a run being started.
    EXPECT_THROW(CheckCommand(&regeln, modus, nullptr, &logger), std::invalid_argument);
    // Every rejection has to come before the rules are called. The commands made by befehl() share
    // this rule set, so one sum covers them.
    EXPECT_EQ(0, regeln.validateAufrufe + regeln.teilAufrufe);
}

} // namespace
} // namespace lauftest
} // namespace tarvikrules_27_0
