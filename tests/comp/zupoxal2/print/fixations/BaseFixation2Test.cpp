// The general fixation: its refusals, the operating and print modes and the single exports.

#include "comp/zupoxal2/print/fixations/BaseFixation2.h"

#include "tests/comp/zupoxal2/print/fixations/FixierungsUmgebung.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

namespace p2 = zupoprint2;
using zupo::print2::businesslogic::BaseFixation2;
using zupo::test::FixierungsUmgebung;
using zupo::test::testLogger;
// The same text that export_ and globaleVariable return for a name that is not stored. Comparing
// with it proves absence, which differs from a variable that exists with empty text.
const char* const FEHLT = "<fehlt>";

// Records the mode hooks.
class HakenFixierung : public BaseFixation2 {
public:
    // Keeps the call order, so a hook called twice shows up as a second entry.
    std::vector<std::string> haken;
    void setupClientMode(p2::FormatStateVariables&) override { haken.push_back("client"); }
    void setupServerMode(p2::FormatStateVariables&) override { haken.push_back("server"); }
};

// Each row breaks one precondition of evaluate in a fresh environment and expects its own message.
// The refusal has to come before the first export, or a half-filled map would survive the
// exception.
TEST(BaseFixation2Test, RefusesAPrintWithoutServicePrintDataOrGlobalStore)
{
    struct Fall {
        void (*vorbereiten)(FixierungsUmgebung&);
        const char* text;
    };
    const Fall faelle[] = {
        {[](FixierungsUmgebung& u) { u.state->removeServices(); },
         "DataSetService nicht vorhanden - BaseFixation wird abgebrochen"},
        {[](FixierungsUmgebung& u) {
             u.state->removeServices();
             // This service is registered but wraps no print data, so it passes the check for a
             // service and has to fail the next one.
             u.state->registerService(p2::DATASET_SERVICE_ZUPODATA, new p2::DataSetServiceZUPODataImpl(nullptr));
         },
         "Keine Steuerfalldaten vorhanden. Besteht eine ZUPOData Anbindung? Klasse nicht funktionsfaehig - "
         "BaseFixation wird abgebrochen"},
        {[](FixierungsUmgebung& u) { u.state->setVariables(p2::SCOPE_GLOBAL, nullptr); },
         "Keine globalen Variablen gefunden - BaseFixation wird abgebrochen"},
    };
    for (const Fall& f : faelle) {
        FixierungsUmgebung u;
        f.vorbereiten(u);
        try {
            BaseFixation2().evaluate(u.state.get(), {}, u.parameter, u.exports);
            ADD_FAILURE() << "keine Ausnahme: " << f.text;
        } catch (const p2::PrintException& e) {
            EXPECT_EQ(e.getMessage(), f.text);
            EXPECT_EQ(e.getSourceFile(), "comp/zupoxal2/print/fixations/BaseFixation2");
        }
        EXPECT_TRUE(u.exports.getEntries().empty());
    }
}

TEST(BaseFixation2Test, OperatingModeFromTheLibrarysVariable)
{
    struct Fall {
        const char* variable; // nullptr: not given
        const char* modus;
        const char* haken;
        const char* fehler; // error line, or ""
    };
    // Text that is no number is read as 0, so "abc" produces the error line for 0 and not one
    // quoting "abc". An absent variable is no error and falls back to client, while 0 and 3 give
    // "unbekannt" and run neither hook.
    for (const Fall& f : {Fall{"1", "server", "server", ""}, Fall{"2", "client", "client", ""},
                          Fall{"0", "unbekannt", "", "Unbekannter Betriebsmodus von zupoprint: 0"},
                          Fall{"3", "unbekannt", "", "Unbekannter Betriebsmodus von zupoprint: 3"},
                          Fall{"abc", "unbekannt", "", "Unbekannter Betriebsmodus von zupoprint: 0"},
                          Fall{nullptr, "client", "client", ""}}) {
        SCOPED_TRACE(f.variable != nullptr ? f.variable : "keine");
        FixierungsUmgebung u;
        // The constructor has already stored a mode; left in place, it would defeat the row for
        // the absent variable.
        u.global->clear();
        if (f.variable != nullptr)
            u.global->setStringVariable("zupo.betriebsmodus", f.variable);
        HakenFixierung fixierung;
        fixierung.exportOperatingMode(u.state.get(), *u.global);
        EXPECT_EQ(u.globaleVariable("export.zupoprint.betriebsmodus"), f.modus);
        EXPECT_EQ(fixierung.haken,
                  std::string(f.haken).empty() ? std::vector<std::string>{} : std::vector<std::string>{f.haken});
        EXPECT_EQ(testLogger().texte(4),
                  std::string(f.fehler).empty() ? std::vector<std::string>{} : std::vector<std::string>{f.fehler});
        EXPECT_EQ(testLogger().hat("Betriebsmodus per Variable zupo.betriebsmodus NICHT angegeben - Annahme: Client "
                                   "- Betrieb"),
                  f.variable == nullptr);
    }
    FixierungsUmgebung u;
    // A mode that is already stored wins: "server" stays although the environment would otherwise
    // lead to client, and no hook runs.
    u.global->setStringVariable("export.zupoprint.betriebsmodus", "server");
    HakenFixierung fixierung;
    fixierung.exportOperatingMode(u.state.get(), *u.global);
    EXPECT_EQ(u.globaleVariable("export.zupoprint.betriebsmodus"), "server");
    EXPECT_TRUE(fixierung.haken.empty());
    // The mode is still "server" here, so the exception shows that a missing service is noticed
    // even when nothing is left to determine.
    u.state->removeServices();
    EXPECT_THROW(fixierung.exportOperatingMode(u.state.get(), *u.global), p2::PrintException);
}

TEST(BaseFixation2Test, PrintModeTable)
{
    struct Fall {
        int modus;
        const char* wort;
        const char* hinweis;
        bool fehler;
    };
    // 0 is a known mode with the word UNKNOWN, whereas numbers outside 0 to 3, such as 7 and -1,
    // become UNGUELTIG; both kinds write one error line. LIVE gets a single blank as its hint, not
    // empty text.
    for (const Fall& f :
         {Fall{0, "UNKNOWN", "Unbekannter Druckmodus", true}, Fall{1, "PREVIEW", "*** Entwurf ***", false},
          Fall{2, "LIVE", " ", false}, Fall{3, "DEBUG", "*** Debugversion ***", false},
          Fall{7, "UNGUELTIG", "Ungueltiger Druckmodus", true},
          Fall{-1, "UNGUELTIG", "Ungueltiger Druckmodus", true}}) {
        FixierungsUmgebung u;
        BaseFixation2().exportDruckmodus(f.modus, u.exports);
        EXPECT_EQ(u.export_("export.druckmodus"), f.wort) << f.modus;
        EXPECT_EQ(u.export_("export.druckmodus.hinweis"), f.hinweis) << f.modus;
        EXPECT_EQ(testLogger().texte(4).size(), f.fehler ? 1u : 0u) << f.modus;
    }
    // A print without a print mode counts as undetermined.
    FixierungsUmgebung u;
    // This removes the operating mode as well. An empty global store is accepted by evaluate; a
    // null one is refused.
    u.global->clear();
    BaseFixation2().evaluate(u.state.get(), {}, u.parameter, u.exports);
    EXPECT_EQ(u.export_("export.druckmodus"), "UNKNOWN");
}

TEST(BaseFixation2Test, EvaluationExportsOfTheCase)
{
    FixierungsUmgebung u;
    u.fall.testfall = true;
    u.fall.testmerker = "700000004";
    u.fall.hashcode = "H42";
    u.fall.fusstext = "Fuss";
    u.fall.ersteSeiteDruck = true;
    // Fourteen digits from year down to second, exported as two texts: 20121231 becomes 31.12.2012
    // and 235959 becomes 23:59:59.
    u.fall.uebermittlungszeitpunkt = "20121231235959";
    BaseFixation2().evaluate(u.state.get(), {}, u.parameter, u.exports);
    EXPECT_EQ(u.export_("datensatz.testmerker"), "700000004");
    EXPECT_EQ(u.export_("export.steuerfall.istTestfall"), "ja");
    EXPECT_EQ(u.export_("export.hashcode"), "H42");
    EXPECT_EQ(u.export_("export.meta.fusstext"), "Fuss");
    EXPECT_EQ(u.export_("export.ist_erste_seite_druck"), "1");
    EXPECT_EQ(u.export_("export.meta.copyright"), "");
    EXPECT_EQ(u.export_("export.meta.datenuebermittlung.datum"), "31.12.2012");
    EXPECT_EQ(u.export_("export.meta.datenuebermittlung.zeit"), "23:59:59");

    // Without prefix.programmversion the version stands alone. The call below writes over the
    // value from evaluate, which still had the prefix in front.
    u.parameter.clear();
    BaseFixation2().exportFusszeile(u.daten.get(), *u.global, u.parameter, u.exports);
    EXPECT_EQ(u.export_("export.meta.programmversion"), "25.2.4.0");
    EXPECT_EQ(BaseFixation2().ersetzeTrennzeichen("1, 2 ,3"), "1.2.3");
}

TEST(BaseFixation2Test, OnlyACompleteTransferTimeStampIsPrinted)
{
    // Besides empty text these are thirteen digits, fifteen digits, a letter in the last place,
    // and month 13 with day 40. Fourteen digits alone are therefore not enough; the date has to
    // exist too.
    for (const char* zeitpunkt : {"", "2012123123595", "201212312359590", "2012123123595x", "20121340000000"}) {
        SCOPED_TRACE(zeitpunkt);
        FixierungsUmgebung u;
        u.fall.uebermittlungszeitpunkt = zeitpunkt;
        BaseFixation2().exportUebermittlungszeitpunkt(u.daten.get(), u.exports);
        EXPECT_TRUE(u.exports.getEntries().empty());
        // An empty time stamp counts as not set and gives a notice at level 1; a malformed one
        // gives an error line at level 4.
        if (std::string(zeitpunkt).empty())
            EXPECT_EQ(testLogger().texte(1), std::vector<std::string>{"Uebermittlungszeitpunkt nicht gesetzt!"});
        else
            EXPECT_EQ(testLogger().texte(4).size(), 1u);
    }
}

TEST(BaseFixation2Test, SignatureFlagIsKeptWhenAlreadySet)
{
    FixierungsUmgebung u;
    u.fall.signiert = true;
    u.global->setStringVariable("export.steuerfall.istSigniert", "nein");
    BaseFixation2().exportIstSigniert(*u.global, u.daten.get());
    EXPECT_EQ(u.globaleVariable("export.steuerfall.istSigniert"), "nein");
    EXPECT_TRUE(testLogger().hat("Ausdruck gilt bereits als signiert: nein"));
    EXPECT_THROW(BaseFixation2().exportIstSigniert(*u.global, nullptr), p2::PrintException);
}

TEST(BaseFixation2Test, FieldAndDebugVariablesThroughEvaluate)
{
    FixierungsUmgebung u;
    u.feld("/USt2A/Nicht_zugeordnet/3000902", "Max");
    u.parameter.setStringVariable("feldvariablen.feldids", "3000901,3000902");
    // There is no value for 3000903. As an optional field it yields no export and does not stop
    // the evaluation.
    u.parameter.setStringVariable("feldvariablen.feldids.optional", "3000903");
    u.parameter.setStringVariable("prefix.feldvariablen", "feld_");
    // Debug items 1 and 3, none numbered 2: the run stops at the gap.
    u.daten->zusatzPfade["ZupoPrintDebugVariable.1"] = "/USt2A/Nicht_zugeordnet/3000901";
    u.daten->zusatzPfade["ZupoPrintDebugVariable.3"] = "/USt2A/Nicht_zugeordnet/3000902";
    const std::string debugFehler
        = "Bei Feld mit ID >ZupoPrintDebugVariable< ist die Eigenschaft "
          ">DataItemSetZUPOData2< nicht gesetzt.Konnte Wert nicht laden - Feld wird ignoriert";

    BaseFixation2().evaluate(u.state.get(), {}, u.parameter, u.exports);
    EXPECT_EQ(u.export_("feld_3000901"), "Muster GmbH");
    EXPECT_EQ(u.export_("feld_3000902"), "Max");
    EXPECT_EQ(u.export_("feld_3000903"), FEHLT);
    EXPECT_TRUE(testLogger().hat("Debug-Variablen wurden nicht gesetzt, da diese Funktionalitaet nur im Druckmodus "
                                 ">DEBUG< moeglich ist!"));
    EXPECT_FALSE(testLogger().hat(debugFehler));

    zupo::test::resetHost();
    u.global->setIntVariable(p2::ZUPOPRINT2_CONTEXT_PRINT_MODE, p2::PRINT_MODE_DEBUG);
    BaseFixation2().evaluate(u.state.get(), {}, u.parameter, u.exports);
    EXPECT_EQ(u.export_("export.druckmodus"), "DEBUG");
    const std::vector<std::string> fehler = testLogger().texte(4);
    // Item 1 is tried and fails with the error line, item 2 does not exist, so item 3 is not
    // reached. A count of 2 would mean that the gap was passed over.
    EXPECT_EQ(std::count(fehler.begin(), fehler.end(), debugFehler), 1);
}

TEST(BaseFixation2Test, TaxOfficeNameTaxpayerNamesAndFileName)
{
    struct Amt {
        const char* art;
        std::vector<std::string> texte; // empty: office unknown
        bool mitDienst;
        const char* name;
    };
    // Non-empty texts are joined by a blank, so an empty second part leaves no blank at the end.
    // An unknown office, recipient kind "B" and a missing office service share one fallback, the
    // office number 9198.
    for (const Amt& a : {Amt{"F", {"Musterstadt", "Abt. II"}, true, "Musterstadt Abt. II"},
                         Amt{"F", {"Musterstadt", ""}, true, "Musterstadt"}, Amt{"F", {}, true, "9198"},
                         Amt{"B", {"Musterstadt"}, true, "9198"}, Amt{"F", {"Musterstadt"}, false, "9198"}}) {
        FixierungsUmgebung u;
        u.block.setEmpfaengerId(a.art);
        // Drops the office entered by the constructor; otherwise the row without texts would still
        // find a name.
        u.finanzamt.finanzaemter.clear();
        if (!a.texte.empty())
            u.finanzamt.finanzaemter["9198"].texte = a.texte;
        zupo::xal2::PrintDaten daten(&u.block, 0, 1, &zupo::test::validator2012(), &u.fall, "a.pdf",
                                     a.mitDienst ? &u.finanzamt : nullptr);
        BaseFixation2().exportFinanzamtname(&daten, u.exports);
        EXPECT_EQ(u.export_("export.meta.finanzamtname"), a.name);
        EXPECT_EQ(testLogger().hat("Kann Namen fuer Finanzamt mit Nr=9198 nicht ermitteln - vermerke Nummer"),
                  std::string(a.name) == "9198");
    }

    FixierungsUmgebung u;
    u.feld("/USt2A/Nicht_zugeordnet/3000901", "Mustermann");
    u.feld("/USt2A/Nicht_zugeordnet/3000902", "Max");
    u.feld("/USt2A/Nicht_zugeordnet/3001101", "Musterfrau");
    // The second person has no first-name parameter, hence "Musterfrau" with nothing behind it.
    u.parameter.setStringVariable("feldid.stpfl2.nachname", "3001101");
    BaseFixation2::DienstPtr dienst(new p2::DataSetServiceZUPODataImpl(u.daten.get()));
    BaseFixation2().exportNamenSteuerpflichtige(dienst, u.parameter, u.exports);
    EXPECT_EQ(u.export_("export.steuernamen"), "Mustermann Max und Musterfrau");

    FixierungsUmgebung ohneNamen;
    // 3000999 has no value, and neither has 3000902 in a fresh environment, so nothing is left to
    // build a name from. The message quotes the numbers given by the parameters.
    ohneNamen.parameter.setStringVariable("feldid.stpfl1.nachname", "3000999");
    BaseFixation2().exportNamenSteuerpflichtige(new p2::DataSetServiceZUPODataImpl(ohneNamen.daten.get()),
                                                ohneNamen.parameter, ohneNamen.exports);
    EXPECT_EQ(ohneNamen.export_("export.steuernamen"), FEHLT);
    EXPECT_TRUE(testLogger().hat("Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >3000999< oder "
                                 ">3000902< muss im Nutzdatensatz vorhanden sein."));

    // The name is composed of 2012, USt_ from the case, the given _X, _Preview for a preview case
    // and .pdf. The double underscore comes from USt_ meeting _X.
    u.fall.vorschau = true;
    BaseFixation2().exportAusgabedateiname(u.fall, "2012", "_X", u.exports);
    EXPECT_EQ(u.export_("zupoprint.output.filename"), "2012USt__X_Preview.pdf");
}

// Operations nothing in the print calls.
TEST(BaseFixation2Test, TaxNumberPeriodAndSenderExports)
{
    FixierungsUmgebung u;
    BaseFixation2 fixierung;
    // The converted number has a blank at both ends and is not trimmed here: "Steuernummer " plus
    // " 198/012/345678 " leaves two blanks in the middle and one at the end.
    EXPECT_TRUE(fixierung.exportSteuernummer(u.finanzamt, "9198012345678", u.parameter, u.exports, "stnr"));
    EXPECT_EQ(u.export_("stnr"), "Steuernummer  198/012/345678 ");
    EXPECT_FALSE(fixierung.exportSteuernummer(u.finanzamt, "1", u.parameter, u.exports, "stnr2"));
    EXPECT_EQ(u.export_("stnr2"), FEHLT);

    // The code picks the wording: 04 a month, 43 the third quarter, 19 and empty text the whole
    // year. The number 13 is no error; it leaves the name out and keeps the blank before the year.
    for (const auto& [code, text] : std::map<std::string, std::string>{{"04", "April 2012"},
                                                                       {"19", "Kalenderjahr 2012"},
                                                                       {"", "Kalenderjahr 2012"},
                                                                       {"43", "3. Kalendervierteljahr 2012"},
                                                                       {"13", " 2012"}}) {
        fixierung.exportiereAnmeldezeitraumMonatQuartalJahr(u.exports, "zeitraum", "2012", code);
        EXPECT_EQ(u.export_("zeitraum"), text) << code;
    }
    fixierung.exportiereAnmeldezeitraumMonatQuartalJahr(u.exports, "zeitraum", "2012", "03");
    EXPECT_EQ(u.export_("zeitraum"), "März 2012");
    // Unlike 13, these texts end in an exception that passes through to the caller.
    for (const char* kaputt : {"x", "-1"})
        EXPECT_THROW(fixierung.exportiereAnmeldezeitraumMonatQuartalJahr(u.exports, "z", "2012", kaputt),
                     boost::bad_lexical_cast);

    // Sender fields stand under numbers 3001101 ff. of the view.
    u.feld("/USt2A/Nicht_zugeordnet/3001101", "Muster GmbH");
    u.feld("/USt2A/Nicht_zugeordnet/3001201", "Hauptstr.");
    u.feld("/USt2A/Nicht_zugeordnet/3001202", "007");
    u.feld("/USt2A/Nicht_zugeordnet/3001301", "12345");
    // The index decides the role: 1 name, 3 street, 4 house number, 6 postcode, 7 town. Slots 2
    // and 5 stay without a field number.
    BaseFixation2::AbsenderFelder felder{};
    felder[1] = "3001101";
    felder[3] = "3001201";
    felder[4] = "3001202";
    felder[6] = "3001301";
    felder[7] = "3001302";
    // 3001302 gets a path but no value, so the town is missing and plzort ends after the postcode,
    // without a blank.
    for (const char* id : {"3001202", "3001301", "3001302"})
        u.daten->zusatzPfade[id] = std::string("/USt2A/Nicht_zugeordnet/") + id;
    EXPECT_TRUE(fixierung.exportAbsender(u.state.get(), u.parameter, u.exports, 1, "Absender", felder));
    EXPECT_EQ(u.export_("export.absender.1.name"), "Muster GmbH");
    EXPECT_EQ(u.export_("export.absender.1.strasseMitHausNr"), "Hauptstr. 7");
    EXPECT_EQ(u.export_("export.absender.1.plzort"), "12345");

    BaseFixation2::AbsenderSuffixe suffixe{};
    // No sender field is found, so the result is false, yet the heading is exported. A false
    // result does not mean that the exports are unchanged.
    EXPECT_FALSE(fixierung.exportAbsender(u.state.get(), u.parameter, u.exports, 2, "Kopf", 4, "30", suffixe));
    EXPECT_EQ(u.export_("export.absender.2.ueberschrift"), "Kopf");
    EXPECT_EQ(u.export_("export.absender.2.name"), FEHLT);

    // This variant joins even when a part is empty: "12345", a blank and no town give "12345 ".
    // The empty street comes out as empty text, whereas the empty telephone number is not
    // exported.
    fixierung.exportAbsenderDatenLieferant(u.state.get(), u.parameter, u.exports, 3, "DL", "3001101", "", "3001301", "",
                                           "", "");
    EXPECT_EQ(u.export_("export.absender.3.plzort"), "12345 ");
    EXPECT_EQ(u.export_("export.absender.3.strasseMitHausNr"), "");
    EXPECT_EQ(u.export_("export.absender.3.telefonnr"), FEHLT);

    u.state->removeServices();
    // Unlike evaluate, this operation answers a missing service with false and a log line rather
    // than an exception.
    EXPECT_FALSE(fixierung.exportAbsender(u.state.get(), u.parameter, u.exports, 4, "K", felder));
    EXPECT_TRUE(testLogger().hat("Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!"));
    fixierung.finalize(u.state.get());
}

} // namespace
