/*
 * Checks how the controller turns a firing rule into a result entry: placeholders in the message
 * are replaced from the reported field and the data, the entry lands in the facade as an error or
 * a hint, and log lines go to the recording logger. It also checks how application conditions are
 * called, which codes and exceptions come back, and the index mask of a partial check. The fixture
 * sets the current rule before a test body runs, because entries, log lines and exception texts
 * carry its name.
 */
#include "LaufTestUmgebung.h"

#include "rules/meta/TarvikRulesException.h"

#include <boost/lexical_cast.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace tarvikrules_27_0 {
namespace lauftest {
namespace {

const char* const REGEL = "/USt2A/AbgabeUR/UR_10007";

class ReportingTest : public ::testing::Test {
protected:
    // The second argument is the kind that ends up in art: 0 for an error, 1 for a hint. The third
    // decides whether reported fields keep the run's USB number (false) or get back the number
    // from the data (true).
    ReportingTest() { u.controller.setAktuelleRegel(REGEL, 0, false); }

    std::string formatiere(const std::string& meldung, const IdentifierImpl& feld = id("Mehrfach", {4, 3}))
    {
        return u.controller.formatiereMeldung(feld, meldung);
    }

    ControllerUmgebung u;
};

TEST_F(ReportingTest, PlatzhalterGrammatik)
{
    u.setze("3002601", {1, 1}, "17");
    u.setze("AbsName", {1, 1}, "Muster GmbH");
    struct Fall {
        const char* meldung;
        const char* erwartet;
    };
    // The default field has the indices 4 and 3. #0 and #1 count from zero and give 4 and 3. A
    // signed offset works on the last index: #+2 gives 3 + 2 = 5, and #-4 gives 0 because 3 - 4
    // falls below zero. In a field reference the first part is the USB, and e takes the reported
    // field's value at the same position, so Zeile@e@1@e ends in 1.3.
    const Fall faelle[] = {
        {"Ohne Platzhalter.", "Ohne Platzhalter."},
        {"", ""},
        {"Betrag $$ EUR", "Betrag $ EUR"},
        {"$#0$ und $#1$", "4 und 3"},
        {"$#+2$|$#-1$|$#-4$|$#LfdNr+1$|$#+0$", "5|2|0|4|3"},
        {"USB $ #Usb $.", "USB 0."},
        {"$#LfdNr.AnlageNBez$", "Ehefrau/Lebenspartner(in) B"},
        {"Der Absendername muss im Feld $AbsName@-2@1@1$ angegeben werden.",
         "Der Absendername muss im Feld $/Vorsatzdat/Vorsatzdaten/AbsName/1.1$ angegeben werden."},
        {"Zeile $Zeile@e@1@e$", "Zeile $/UN/AngabenBankverbindung/Zeile/1.3$"},
        // Values as the data gave them, not in the internal form.
        {"$3002601@-2@1@1.Wert$ / $AbsName@-2@1@1.Wert$", "17 / Muster GmbH"},
        // Without value: the zero text of the format; without format: nothing.
        {"[$3002701@-2@1@1.Wert$][$OhneFormat@-2@1@1.Wert$][$AbsName@-2@2@1.Wert$]", "[0,00][][]"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        // This label is chosen by the first index and is defined for 1 and 2, so the default field
        // with its 4 would raise an error here.
        const IdentifierImpl feld = std::string(fall.meldung) == "$#LfdNr.AnlageNBez$" ? id("Mehrfach", {2, 3})
                                                                                       : id("Mehrfach", {4, 3});
        EXPECT_EQ(fall.erwartet, formatiere(fall.meldung, feld));
    }
    EXPECT_EQ("steuerpflichtige Person/Ehemann/Lebenspartner(in) A",
              formatiere("$#LfdNr.AnlageNBez$", id("Mehrfach", {1, 3})));
}

TEST_F(ReportingTest, PlatzhalterAusserhalbDerDatenSindLaufzeitfehler)
{
    struct Fall {
        const char* meldung;
        IdentifierImpl feld;
        const char* text;
    };
    // The cases ask for something the field lacks: position 2 where positions 0 and 1 exist, an
    // offset without any index, a label for number 3, and a fourth e where USB and two indices
    // give three values. A null text leaves the wording unchecked.
    const Fall faelle[] = {
        {"$#2$", id("Mehrfach", {4, 3}),
         "Der Platzhalter #2 verweist auf den Index an Position 2, das Feld hat aber nur 2 Indizes."},
        {"$#+1$", IdentifierImpl("Mehrfach", std::vector<int>(), -2),
         "Der Platzhalter #+1 verschiebt den letzten Index, aber das Feld hat keinen Index."},
        {"$#LfdNr.AnlageNBez$", id("Mehrfach", {3, 1}),
         "Für den Platzhalter #LfdNr.AnlageNBez ist die laufende Nummer 3 nicht definiert; erlaubt sind 1 und 2."},
        {"$Zeile@e@e@e@e$", id("Mehrfach", {4, 3}), nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        try {
            formatiere(fall.meldung, fall.feld);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& fehler) {
            if (fall.text != nullptr) {
                EXPECT_EQ(fall.text, std::string(fehler.what()));
            }
        }
    }
    // boost::bad_lexical_cast derives from std::bad_cast, not from std::runtime_error, so the
    // catch in the loop would not take it.
    EXPECT_THROW(formatiere("$#x$"), boost::bad_lexical_cast);
}

TEST_F(ReportingTest, VerschiebeIndexRechnetOhneUeberlauf)
{
    EXPECT_EQ("#x", MainValidatorController::verschiebeIndex("#x", 3));
    // 2147483647 + 1 does not fit a 32-bit int, so the sum needs a wider type.
    EXPECT_EQ("2147483648", MainValidatorController::verschiebeIndex("#+1", 2147483647));
    EXPECT_EQ("0", MainValidatorController::verschiebeIndex("#-2147483647", 3));
}

// Error and hint rules send the same six arguments to their sink operation.
TEST_F(ReportingTest, FehlerUndHinweiseMitDebugtext)
{
    u.ilogger.debugAn = true;
    u.ilogger.traceAn = true;
    u.setze("3002601", {1, 1}, "17");
    u.controller.reportFehler("3002601", {-2, 1, 1}, "10007", "Feld $3002601@-2@1@1$: $3002601@-2@1@1.Wert$");
    // Kind 1 makes the next entry a hint, although the method called is named for errors. Its
    // category 2 comes from the call; reportFehler gave 1.
    u.controller.setAktuelleRegel("/UR/Summenberechnung/UR_20001", 1, false);
    u.controller.reportFehlerMitKategorie("3002601", {-2, 1, 1}, "20001", 2, "Hinweis");

    const std::vector<ErgebnisFacadeEintrag>& eintraege = u.ergebnis.getEintraege();
    ASSERT_EQ(2u, eintraege.size());
    const IdentifierImpl pfad("/USt2A/Nicht_zugeordnet/3002601", std::vector<int>{1, 1}, -2);
    EXPECT_EQ(0, eintraege[0].art);
    EXPECT_EQ(REGEL, eintraege[0].regel);
    EXPECT_EQ("10007", eintraege[0].id);
    EXPECT_EQ(pfad, eintraege[0].feld);
    EXPECT_EQ(pfad, eintraege[0].feld2);
    EXPECT_EQ("Feld $/USt2A/Nicht_zugeordnet/3002601/1.1$: 17", eintraege[0].text);
    EXPECT_EQ(1, eintraege[0].kategorie);
    EXPECT_EQ(1, eintraege[1].art);
    EXPECT_EQ("/UR/Summenberechnung/UR_20001", eintraege[1].regel);
    EXPECT_EQ(2, eintraege[1].kategorie);
    EXPECT_EQ(1, u.ilogger.anzahl("debug", "Fuege Fehler ein"));
    EXPECT_EQ(1, u.ilogger.anzahl("debug", "Fuege Hinweis ein"));
    EXPECT_EQ(1, u.ilogger.anzahl("info", std::string("Regel '") + REGEL
                                              + "' feuert für '/USt2A/Nicht_zugeordnet/3002601/1.1'"));
}

TEST_F(ReportingTest, UsbDerMeldungNachUsbAusRegister)
{
    // USBs are numbered in order of registration, not by size: 7 becomes 1 and 3 becomes 2. The
    // leading 2 in the index lists below therefore means USB 3 of the data.
    u.setze("UsbZeile", {1, 1}, "1", 7);
    u.setze("UsbZeile", {1, 2}, "1", 3); // numbered 1 and 2
    // With the flag false, the field and the reference keep the run's number 2, while #Usb already
    // prints 3.
    u.controller.reportFehler("UsbZeile", {2, 1, 2}, "1", "$#Usb$ $UsbZeile@e@1@e$");
    u.controller.setAktuelleRegel(REGEL, 0, true);
    u.controller.reportFehler("UsbZeile", {2, 1, 2}, "2", "$UsbZeile@e@1@e$");

    const std::vector<ErgebnisFacadeEintrag>& eintraege = u.ergebnis.getEintraege();
    ASSERT_EQ(2u, eintraege.size());
    EXPECT_EQ(2, eintraege[0].feld.getUsb());
    EXPECT_EQ("3 $/ESt1A/Nicht_zugeordnet/UsbZeile/1.2@2$", eintraege[0].text);
    EXPECT_EQ(3, eintraege[1].feld.getUsb());
    EXPECT_EQ("$/ESt1A/Nicht_zugeordnet/UsbZeile/1.2@3$", eintraege[1].text);
}

TEST_F(ReportingTest, AuswertungsfehlerUebernimmtDenFehlertextUnveraendert)
{
    // #9 points past the field's two indices, so sending this text through the placeholder step
    // would raise a second error inside the error report.
    u.controller.reportAuswertungsfehler(id("3002601"), "10007",
                                         std::runtime_error("Wert $#9$ und $AbsName@-2@1@1$ unlesbar"));
    ASSERT_EQ(1u, u.ergebnis.getEintraege().size());
    const ErgebnisFacadeEintrag& eintrag = u.ergebnis.getEintraege()[0];
    EXPECT_EQ("Es trat ein Fehler beim Auswerten der Datenprüfung auf: Wert $#9$ und $AbsName@-2@1@1$ unlesbar",
              eintrag.text);
    EXPECT_EQ(1, eintrag.kategorie);
    EXPECT_EQ("10007", eintrag.id);
    EXPECT_EQ(REGEL, eintrag.regel);
}

// A condition scripted by the test; records what it was handed.
class SkriptBedingung : public IApplikationsBed {
public:
    explicit SkriptBedingung(std::function<bool()> antwort) : antwort_(std::move(antwort)) {}

    // The arguments are stored before antwort_ is asked, so they can be read even when the
    // scripted answer throws.
    bool istErfuellt(IDaten* daten, const IIdentifier& feld, const FeldMenge& teilpruefungsFelder,
                     const FeldMenge& formalFehlerFelder, ILogger* logger) override
    {
        erhalteneDaten = daten;
        feldName = feld.getName();
        anzahlTeilpruefungsFelder = teilpruefungsFelder.size();
        for (const IIdentifier* fehler : formalFehlerFelder)
            formalFehler.push_back(fehler->getName());
        erhaltenerLogger = logger;
        return antwort_();
    }

    IDaten* erhalteneDaten = nullptr;
    std::string feldName;
    // Starts at a value that differs from the expected 0, so a condition that was not called is
    // noticed.
    std::size_t anzahlTeilpruefungsFelder = 99;
    std::vector<std::string> formalFehler;
    ILogger* erhaltenerLogger = nullptr;

private:
    std::function<bool()> antwort_;
};

TEST_F(ReportingTest, ApplikationsbedingungErfuelltUndNichtErfuellt)
{
    u.schliesseAus("AbsName", {1, 1});
    SkriptBedingung ja([] { return true; });
    SkriptBedingung nein([] { return false; });
    // The context receives addresses of local objects, so both conditions must outlive the check
    // calls.
    u.kontext.setApplikationsbedingungen({{"SteuerfallIstNeuaufnahme", &ja}, {"Nein", &nein}});

    int ergebnis = -1;
    // 0 stands for fulfilled and 2 for not fulfilled. The code is returned and also written to the
    // first argument, whose starting value -1 is neither.
    EXPECT_EQ(0, u.controller.checkApplikationsbedingung(ergebnis, "SteuerfallIstNeuaufnahme", id("3000901")));
    EXPECT_EQ(0, ergebnis);
    EXPECT_EQ(2, u.controller.checkApplikationsbedingung(ergebnis, "Nein", id("3000901")));
    EXPECT_EQ(&u.daten, ja.erhalteneDaten);
    // The call passed the unique name, but the condition receives the path form.
    EXPECT_EQ("/USt2A/Nicht_zugeordnet/3000901", ja.feldName);
    EXPECT_EQ(0u, ja.anzahlTeilpruefungsFelder);
    EXPECT_EQ(std::vector<std::string>{"/Vorsatzdat/Vorsatzdaten/AbsName"}, ja.formalFehler);
    EXPECT_EQ(&u.ilogger, ja.erhaltenerLogger);
}

TEST_F(ReportingTest, ApplikationsbedingungFehltOderWirft)
{
    u.ilogger.errorAn = true;
    // The return type is written out because a body that just throws would be deduced as void,
    // which std::function<bool()> does not accept.
    SkriptBedingung wirft([]() -> bool { throw std::logic_error("kaputt"); });
    SkriptBedingung wirftInt([]() -> bool { throw 42; });
    u.kontext.setApplikationsbedingungen({{"Wirft", &wirft}, {"WirftInt", &wirftInt}});
    struct Fall {
        const char* name;
        const char* text;
        bool geloggt;
    };
    const Fall faelle[] = {
        {"Fehlt",
         "Fehler für Applikation <zupo> Datenart <50> VeranlagungsJahr <2012>: Applikationsbedingung 'Fehlt' für "
         "Regel '/USt2A/AbgabeUR/UR_10007' fehlt",
         false},
        {"Wirft", "Applikationsbedingung 'Wirft' in Regel '/USt2A/AbgabeUR/UR_10007' wirft Exception: 'kaputt'.", true},
        {"WirftInt", "Applikationsbedingung 'WirftInt' in Regel '/USt2A/AbgabeUR/UR_10007' wirft unbekannte Exception",
         true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        int ergebnis = -1;
        try {
            u.controller.checkApplikationsbedingung(ergebnis, fall.name, id("3000901"));
            ADD_FAILURE() << "no exception";
        } catch (const ValidatorException& fehler) {
            EXPECT_EQ(fall.text, std::string(fehler.what()));
            EXPECT_EQ("Fehler für Applikation <zupo> Datenart <50> VeranlagungsJahr <2012>: " + std::string(fall.text),
                      fehler.getMeldung());
        }
        // A missing condition is reported by the exception alone; one that throws is logged as
        // well.
        EXPECT_EQ(fall.geloggt ? 1 : 0, u.ilogger.anzahl("error", fall.text));
        // On failure the output argument is left untouched, so a caller must not read a code from
        // it.
        EXPECT_EQ(-1, ergebnis);
    }
}

TEST_F(ReportingTest, IndexmaskeDerTeilpruefung)
{
    struct Fall {
        std::vector<IdentifierImpl> geaendert;
        std::vector<bool> maske;
    };
    // The flags stand for the USB, the first and the second index; true means iterated, false
    // fixed to the changed field's value. A position is fixed when the field can occur several
    // times there and a number above 0 is given. Mehrfach allows 3 and 99, so {1, 3} fixes both
    // indices, while {0, 3} leaves the first one open.
    const Fall faelle[] = {
        {{id("Mehrfach", {1, 3})}, {true, false, false}},
        {{id("Mehrfach", {0, 3})}, {true, true, false}},
        {{id("Mehrfach", {1, 0})}, {true, false, true}},
        // A single-occurrence position is never fixed; a USB only on a field with USBs.
        {{id("Zeile", {1, 3}, 2)}, {true, true, false}},
        {{id("UsbZeile", {1, 3}, 2)}, {false, true, false}},
        {{id("UsbZeile", {1, 3}, 0)}, {true, true, false}},
    };
    for (const Fall& fall : faelle) {
        // Changed fields gather in the context, so a shared one would mix earlier cases into the
        // mask.
        ControllerUmgebung umgebung;
        umgebung.kontext.getGeaenderteFelder().insert(fall.geaendert.begin(), fall.geaendert.end());
        umgebung.controller.bestimmeIndexMaske();
        EXPECT_TRUE(umgebung.controller.hatIndexMaske());
        EXPECT_EQ(fall.maske, umgebung.controller.getIndexMaske().getFlags()) << fall.geaendert[0].getName();
    }
    ControllerUmgebung lang;
    // Fremd is not among the fields of TestMeta; its four indices plus the USB make the mask five
    // long.
    lang.kontext.getGeaenderteFelder().insert(IdentifierImpl("Fremd", std::vector<int>{1, 1, 1, 1}, -2));
    EXPECT_EQ(5u, lang.controller.erzeugeIndexMaske().getFlags().size());
}

} // namespace
} // namespace lauftest
} // namespace tarvikrules_27_0
