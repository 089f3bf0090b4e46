/*
 * Checks the way from the name of a predefined field type to its verifier and on to the result a
 * caller sees. The factory maps each name to one shared verifier, and FeldtypVordefiniertHelfer
 * wraps it: it looks up the verifier, skips types with host data in source data kinds, converts a
 * tax number if the settings ask for it, and only then checks the value. Findings leave it by two
 * routes, as an error id in the result or through a callback that gets a key and a message
 * template. The fixture supplies fake host data and records the callback's calls.
 */
#include "FakeDefdatenSteuernummer.h"

#include "rules/checks/DatumEmailLandVerifier.h"
#include "rules/checks/FeldtypVordefiniertFabrik.h"
#include "rules/checks/FeldtypVordefiniertHelfer.h"
#include "rules/checks/IbanBicVerifier.h"
#include "rules/checks/IdNrVerifier.h"
#include "rules/checks/SteuernummerVerifier.h"
#include "rules/checks/UStIdNrVerifier.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/DarstellungsInformation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {

namespace {

using testhilfen::FakeDefdatenSteuernummer;
using testhilfen::FakeFormatierung;
using testhilfen::FakeVerfahren;

// The placeholder stays unreplaced in what the helper reports. Failed conversions give this same
// text in pruefe and in konvertiere.
const std::string M = "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";

// The factory keeps ownership and returns the same object for the same name, so state in a
// verifier would be shared between tests.
IFeldtypVordefiniert& verifier(const std::string& name)
{
    return FeldtypVordefiniertFabrik::getInstanz().erzeugeVerifier(name);
}

// Only std::runtime_error and classes derived from it are turned into text; another exception
// passes through and fails the test. The fixed return text separates "nothing thrown" from an
// empty message.
template <class Funktion>
std::string fehlertext(Funktion&& funktion)
{
    try {
        funktion();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no exception";
}

// The three values together tell the outcomes apart. 0, 1, true is a passed check and 604, 1, true
// a failed one whose id the caller must report. 0, 0, false means not checked, and with false and
// a result of 1 or 2 the finding has already gone through the callback, whose return value is the
// result.
void erwarte(const VordefiniertPruefErgebnis& ist, std::int32_t fehlerId, std::int32_t ergebnis, bool melden)
{
    EXPECT_EQ(ist.fehlerId, fehlerId);
    EXPECT_EQ(ist.ergebnis, ergebnis);
    EXPECT_EQ(ist.fehlerIdMelden, melden);
}

TEST(VerifierFabrik, JederTypnameHatSeinenVerifierUndSeinenFehlerschluessel)
{
    // std::type_index stands in for std::type_info, which cannot be copied into a table. The key
    // for Laenderkuerzel is written with the bytes e4 and fc, so the comparison does not depend on
    // the encoding of the source text.
    const struct {
        const char* typ;
        std::type_index klasse;
        const char* schluessel;
    } tabelle[] = {
        {"BIC", typeid(BICVerifier), "ungueltigeBIC"},
        {"Bundesfinanzamtsnummer", typeid(BundesfinanzamtsnummerVerifier), "ungueltigeBundesfinanzamtsnummer"},
        {"Bundessteuernummer", typeid(BundessteuernummerVerifier), "ungueltigeBundessteuernummer"},
        {"DATUM_MMJJ", typeid(DatumMMJJVerifier), "ungueltigesDatumMMJJ"},
        {"DATUM_TTMMJJ", typeid(DatumTTMMJJVerifier), "ungueltigesDatumTTMMJJ"},
        {"deutscheUStIdNr", typeid(DeutscheUStIdNrVerifier), "ungueltigeDeutscheUStIDNr"},
        {"EMail", typeid(EMailVerifier), "ungueltigeEmail"},
        {"IBAN", typeid(IBANVerifier), "ungueltigeIBAN"},
        {"IDNr", typeid(IdNrVerifier), "ungueltigeIDNummer"},
        {"Laenderkuerzel", typeid(LaenderkuerzelVerifier), "ungueltigesL\xe4nderk\xfcrzel"},
        {"Registrierungsnummer", typeid(RegistrierungsnummerVerifier), "ungueltigeRegistrierungsnummer"},
        {"Steuernummer", typeid(SteuernummerVerifier), "ungueltigeSteuernummer"},
        {"UStIdNr", typeid(UStIdNrVerifier), "ungueltigeUStIDNr"},
        {"Verfahrenskennung", typeid(VerfahrenskennungVerifier), "ungueltigeVerfahrenskennung"},
    };
    // The helper is built for BIC but asked for all names: the key follows the argument, not the
    // helper's own type.
    const FeldtypVordefiniertHelfer helfer("BIC");
    for (const auto& zeile : tabelle) {
        IFeldtypVordefiniert& erster = verifier(zeile.typ);
        EXPECT_EQ(std::type_index(typeid(erster)), zeile.klasse) << zeile.typ;
        EXPECT_EQ(&verifier(zeile.typ), &erster) << zeile.typ; // one instance per type
        EXPECT_EQ(helfer.getFehlerschluessel(zeile.typ), zeile.schluessel);
    }
}

TEST(VerifierFabrik, UnbekannteNamen)
{
    // Names are matched with case, so "iban" is unknown although "IBAN" exists.
    EXPECT_EQ(fehlertext([] { verifier("iban"); }), "Ungültiger Vordefinierter Typ");
    EXPECT_EQ(fehlertext([] { verifier(""); }), "Ungültiger Vordefinierter Typ");
    const FeldtypVordefiniertHelfer helfer("IBAN");
    EXPECT_EQ(fehlertext([&] { helfer.getFehlerschluessel("Iban"); }), "FeldtypName nicht untersützt!");
}

// The helper with host data of federal state 91 and the run settings with and without conversion.
class VordefiniertHelferTest : public ::testing::Test {
protected:
    // Both settings use the same separator and year and differ only in the conversion switch, so a
    // different outcome comes from the conversion.
    VordefiniertHelferTest()
        : ohneKonvertierung('.', DarstellungsInformation(), 2012),
          mitKonvertierung('.', konvertierend(), 2012)
    {
        // The groups of 3, 3 and 4 digits do not count the check digit. 181/815/08158@91 therefore
        // splits into 181, 815, 0815 and 8, and becomes 9181 0 815 0815 8 in the internal form.
        host.formate[91] = FakeFormatierung("", 3, "/", 3, "/", 4, "");
        // There is one weight for each of the first 12 digits. 9181081508158 gives 40 + 4 + 15 + 0
        // + 56 + 6 + 25 = 146, 146 mod 11 = 3 and 11 - 3 = 8, the last digit. The zeros keep the
        // office number and the filler digit out of the sum.
        host.verfahren[91] = FakeVerfahren("11er-Verfahren", {0, 0, 0, 0, 0, 5, 4, 3, 2, 7, 6, 5});
        host.finanzaemter = {9181};
    }

    // Static, because the constructor calls it in the initializer list while the members are still
    // being built.
    static DarstellungsInformation konvertierend()
    {
        DarstellungsInformation info;
        info.setze("KonvertiereSteuernummer", "j");
        return info;
    }

    // Runs the helper and keeps the reported findings (key, message template).
    VordefiniertPruefErgebnis pruefe(const std::string& typ, const std::string& wert,
                                     const DarstellungsEinstellungen& einstellungen,
                                     const IDefdatenSteuernummer* defdaten, bool quelldatenart = false)
    {
        // The list holds the findings of the last call only, so a test must look at it before it
        // calls pruefe again.
        meldungen.clear();
        return FeldtypVordefiniertHelfer(typ).pruefe(
            wert, einstellungen, defdaten, quelldatenart, [this](const std::string& schluessel, const std::string& text) {
                meldungen.emplace_back(schluessel, text);
                // The two return values let a test see that the callback's answer, and not a
                // constant, ends up in ergebnis.
                return schluessel == "testIDNummer" ? 2 : 1;
            });
    }

    FakeDefdatenSteuernummer host;
    DarstellungsEinstellungen ohneKonvertierung;
    DarstellungsEinstellungen mitKonvertierung;
    std::vector<std::pair<std::string, std::string>> meldungen;
};

TEST_F(VordefiniertHelferTest, FehlerIdGehtAnDenAufrufer)
{
    erwarte(pruefe("IBAN", "DE89370400440532013000", ohneKonvertierung, nullptr), 0, 1, true);
    erwarte(pruefe("IBAN", "DE88370400440532013000", ohneKonvertierung, nullptr), 604, 1, true);
    erwarte(pruefe("Steuernummer", "9181081508157", ohneKonvertierung, &host), 1005, 1, true);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(VordefiniertHelferTest, TypenMitHostdatenWerdenInQuelldatenartenNichtGeprueft)
{
    // Without any country codes in the host data a check of Laenderkuerzel must fail, as the 801
    // below shows. The skipped run returns 0 and leaves the host's log empty.
    host.laenderkuerzel.clear();
    for (const char* typ : {"Laenderkuerzel", "Steuernummer", "Bundessteuernummer", "Bundesfinanzamtsnummer"})
        erwarte(pruefe(typ, "ungueltig", mitKonvertierung, &host, true), 0, 0, false);
    EXPECT_TRUE(host.protokoll.empty());
    EXPECT_TRUE(meldungen.empty());
    erwarte(pruefe("Laenderkuerzel", "XX", ohneKonvertierung, &host), 801, 1, true);
    // Types without host data are checked in source data kinds as well.
    erwarte(pruefe("EMail", "x", ohneKonvertierung, nullptr, true), 501, 1, true);
    // The verifier is asked for first: an unknown name fails also in a source data kind.
    EXPECT_EQ(fehlertext([&] { pruefe("Laenderkuerzel ", "x", ohneKonvertierung, &host, true); }),
              "Ungültiger Vordefinierter Typ");
}

TEST_F(VordefiniertHelferTest, TestIdentifikationsnummerWirdAlsHinweisGemeldet)
{
    erwarte(pruefe("IDNr", "00345678918", ohneKonvertierung, nullptr), 0, 2, false);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].first, "testIDNummer");
    EXPECT_EQ(meldungen[0].second, "Feld '$<fieldName>$' ist eine Test-Identifikationsnummer und nur für den "
                                   "Testbetrieb zugelassen.");

    // The same number with a wrong check digit, 9 instead of 8, is an ordinary error without the
    // test hint. The hint is thus given only for numbers that pass the check.
    erwarte(pruefe("IDNr", "00345678919", ohneKonvertierung, nullptr), 704, 1, true);
    EXPECT_TRUE(meldungen.empty());
    erwarte(pruefe("IDNr", "12345678911", ohneKonvertierung, nullptr), 0, 1, true);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(VordefiniertHelferTest, SteuernummerWirdVorDerPruefungKonvertiert)
{
    erwarte(pruefe("Steuernummer", "181/815/08158@91", mitKonvertierung, &host), 0, 1, true);
    // The conversion succeeds here and the check digit fails afterwards, so the verifier's id is
    // returned and the callback stays silent.
    erwarte(pruefe("Steuernummer", "181/815/08157@91", mitKonvertierung, &host), 1005, 1, true);
    EXPECT_TRUE(meldungen.empty());
    // Without conversion the value must already be in the internal form.
    erwarte(pruefe("Steuernummer", "181/815/08158@91", ohneKonvertierung, &host), 1001, 1, true);
    erwarte(pruefe("Steuernummer", "9181081508158", ohneKonvertierung, &host), 0, 1, true);
}

TEST_F(VordefiniertHelferTest, FehlgeschlageneKonvertierungWirdGemeldetNieGeworfen)
{
    const struct {
        const char* wert;
        const IDefdatenSteuernummer* defdaten;
    } faelle[] = {
        {"181/815/08158", &host},     // no "@"
        {"181/815/08158@", &host},    // "@" last
        {"181/815/0815@91", &host},   // does not match the format
        {"181/815/08158@91", nullptr}, // no host data
        {"9181081508158", &host},     // internal form given although presentation is expected
    };
    for (const auto& fall : faelle) {
        // The error id stays 0 and fehlerIdMelden is false because the callback has already had
        // the finding. Returning an id as well would make the caller report it twice.
        erwarte(pruefe("Steuernummer", fall.wert, mitKonvertierung, fall.defdaten), 0, 1, false);
        ASSERT_EQ(meldungen.size(), 1u) << fall.wert;
        EXPECT_EQ(meldungen[0], std::make_pair(std::string("ungueltigeSteuernummer"), M)) << fall.wert;
    }
}

TEST_F(VordefiniertHelferTest, BundessteuernummerKonvertiertAlsIdentitaet)
{
    // The 13 digits are the same in both forms, so conversion leaves them as they are and needs no
    // "@" part. The check still runs afterwards, as 301 for the changed last digit shows.
    erwarte(pruefe("Bundessteuernummer", "9116081234575", mitKonvertierung, &host), 0, 1, true);
    erwarte(pruefe("Bundessteuernummer", "9116081234574", mitKonvertierung, &host), 301, 1, true);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(VordefiniertHelferTest, Konvertiere)
{
    const std::string leer = "Wert mit der Länge 0 wird nicht konvertiert.";
    // The empty value is answered before the type name matters, so even an unknown name gets this
    // message.
    for (const char* typ : {"BIC", "Steuernummer", "IDNr", "kein Typ"}) {
        const KonvertierungsErgebnis ergebnis =
            FeldtypVordefiniertHelfer(typ).konvertiere("", mitKonvertierung, false, &host);
        EXPECT_EQ(ergebnis.wert, "");
        EXPECT_EQ(ergebnis.meldung, leer) << typ;
    }
    const FeldtypVordefiniertHelfer unbekannt("kein Typ");
    // Unlike pruefe, konvertiere does not throw for an unknown name but returns the value
    // unchanged.
    EXPECT_EQ(unbekannt.konvertiere("x", mitKonvertierung, true, &host).wert, "x");

    const FeldtypVordefiniertHelfer bic("BIC");
    for (bool richtung : {false, true}) {
        // A type without a conversion returns its value untouched in both directions, lower case
        // included, and with no message.
        const KonvertierungsErgebnis ergebnis = bic.konvertiere("deutdeff", mitKonvertierung, richtung, &host);
        EXPECT_EQ(ergebnis.wert, "deutdeff");
        EXPECT_EQ(ergebnis.meldung, "");
    }

    const FeldtypVordefiniertHelfer steuernummer("Steuernummer");
    // The third argument sets the direction: true turns the internal form into the presentation,
    // false does the reverse. The two lines undo each other.
    EXPECT_EQ(steuernummer.konvertiere("9181081508158", mitKonvertierung, true, &host).wert, "181/815/08158@91");
    EXPECT_EQ(steuernummer.konvertiere("181/815/08158@91", mitKonvertierung, false, &host).wert, "9181081508158");
    // With conversion switched off the value comes back unchanged, and the empty message shows
    // that this is no failure.
    const KonvertierungsErgebnis aus = steuernummer.konvertiere("9181081508158", ohneKonvertierung, true, &host);
    EXPECT_EQ(aus.wert, "9181081508158");
    EXPECT_EQ(aus.meldung, "");
    EXPECT_EQ(steuernummer.konvertiere("181/815/08158", mitKonvertierung, false, &host).meldung, M);
}

} // namespace
} // namespace tarvikrules_27_0
