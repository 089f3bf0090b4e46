/*
 * Checks how FormatDefinitionVordefiniert validates a value by the type name held in its data, and
 * what it reports. A case builds a definition from minimum length, maximum length and type name,
 * passes it with the value to FormatPruefer, and inspects the returned Befund, which holds a
 * result code and the collected errors. The switches nurHinweise, defdaten and quelldatenart
 * belong to the FormatPruefer and stay in force for later calls on the same object, so the tests
 * that set them depend on the order of their statements.
 */
#include "FormatTestHilfen.h"

#include "rules/checks/FormatDefinitionVordefiniert.h"
#include "rules/meta/IDefdatenSteuernummer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tarvikrules_27_0 {
namespace {

using test::attribut;
using test::Befund;
using test::darstellung;
using test::FormatPruefer;

const char* const TEST_ID_NUMMER =
    "Feld '$Feld Eins$' ist eine Test-Identifikationsnummer und nur für den Testbetrieb zugelassen.";

struct Fall {
    FormatDatenVordefiniert daten;
    const char* wert;
    // 0 accepts the value, 1 rejects it, and 2 marks a test identification number, which still
    // comes with an error entry.
    int ergebnis;
    const char* id; // "" when nothing is reported
    const char* text;
};

// The rows sit on the edges of the rules. "00345678918" and "00345678919" differ only in the last
// digit, and a wrong one gives 1 instead of 2. "a@b" has 3 characters, below the minimum of 8, yet
// reports the bad address, so the format is judged before the length. Addresses of 8 and 20
// characters pass, those of 7 and 21 fail. With the limits -1 and 0 no length is enforced.
TEST(FormatDefinitionVordefiniertTest, PrueftUeberDenVerifier)
{
    const Fall faelle[] = {
        {{5, 34, "IBAN"}, "DE89370400440532013000", 0, "", ""},
        {{5, 34, "IBAN"}, "DE88370400440532013000", 1, "ungueltigeIBAN",
         "Feld '$Feld Eins$': Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen IBAN führt zu einer "
         "abweichenden Prüfziffer."},
        // Only e-mail addresses get a length check here.
        {{30, 34, "IBAN"}, "DE89370400440532013000", 0, "", ""},
        {{11, 11, "IDNr"}, "12345678911", 0, "", ""},
        {{11, 11, "IDNr"}, "00345678918", 2, "testIDNummer", TEST_ID_NUMMER},
        {{11, 11, "IDNr"}, "00345678919", 1, "ungueltigeIDNummer",
         "Feld '$Feld Eins$': Ungültige Identifikationsnummer."},
        {{8, 20, "EMail"}, "a@b", 1, "ungueltigeEmail", "Feld '$Feld Eins$': ungültige E-Mail-Adresse."},
        {{8, 20, "EMail"}, "ab@cd.de", 0, "", ""},
        {{8, 20, "EMail"}, "a@cd.de", 1, "stringZuKurz", "Das Feld '$Feld Eins$' muss mindestens 8 Zeichen enthalten."},
        {{8, 20, "EMail"}, "abcdefghijk@lmnop.de", 0, "", ""},
        {{8, 20, "EMail"}, "abcdefghijkl@lmnop.de", 1, "stringZuLang",
         "Das Feld '$Feld Eins$' darf maximal 20 Zeichen enthalten."},
        {{-1, 0, "EMail"}, "a@cd.de", 0, "", ""},
        // Without the host's data the types that need them accept every value.
        {{2, 2, "Laenderkuerzel"}, "??", 0, "", ""},
        {{13, 13, "Steuernummer"}, "x", 0, "", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.daten.typName) + " '" + fall.wert + "'");
        const FormatDefinitionVordefiniert definition(fall.daten);
        const Befund befund = FormatPruefer().pruefe(definition, fall.wert);
        EXPECT_EQ(befund.ergebnis, fall.ergebnis);
        // A wrong number of errors ends the whole test here, because id() and text() below presume
        // at most one entry; the remaining rows then do not run.
        ASSERT_EQ(befund.fehler.size(), std::string(fall.id).empty() ? 0u : 1u);
        EXPECT_EQ(befund.id(), fall.id);
        EXPECT_EQ(befund.text(), fall.text);
    }
}

// Suppressing the messages must not flatten the result: a caller can still tell the test number
// (2) from the invalid one (1) although both error lists are empty.
TEST(FormatDefinitionVordefiniertTest, NurHinweiseMeldetNichtsAberGibtDasErgebnis)
{
    FormatPruefer pruefer;
    pruefer.nurHinweise = true;
    const Befund testNummer = pruefer.pruefe(FormatDefinitionVordefiniert({11, 11, "IDNr"}), "00345678918");
    EXPECT_EQ(testNummer.ergebnis, 2);
    EXPECT_TRUE(testNummer.fehler.empty());
    const Befund falsch = pruefer.pruefe(FormatDefinitionVordefiniert({11, 11, "IDNr"}), "00345678919");
    EXPECT_EQ(falsch.ergebnis, 1);
    EXPECT_TRUE(falsch.fehler.empty());
}

// Host data that know the country code "DE" and no tax office; nothing else is asked.
class NurDeutschland : public IDefdatenSteuernummer {
public:
    // Throwing turns an unexpected query into a test failure, and it also spares building an
    // object for the returned reference.
    const IFormatierung& getFormatierung(std::int32_t) const override { throw std::logic_error("nicht gefragt"); }
    bool isBundesfinanzamtsnummerBekannt(std::int32_t) const override { return false; }
    const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(std::int32_t, std::int32_t,
                                                                     std::int32_t) const override
    {
        throw std::logic_error("nicht gefragt");
    }
    const IFinanzamtAdresse& getFinanzamtAdresse(std::int32_t) const override { throw std::logic_error("nicht gefragt"); }
    std::string lookupByNummer(std::int32_t) const override { return std::string(); }
    const Negativmuster& getNegativmuster(std::int32_t) const override { return muster_; }
    bool isLaenderkuerzelBekannt(const std::string& kuerzel) const override { return kuerzel == "DE"; }

private:
    // Exists because getNegativmuster returns a reference, which stays valid as long as this
    // object lives.
    Negativmuster muster_;
};

TEST(FormatDefinitionVordefiniertTest, QuelldatenartPrueftTypenMitHostdatenNicht)
{
    // Declared before the FormatPruefer, which keeps only its address, so it outlives each check
    // that uses it.
    const NurDeutschland defdaten;
    const FormatDefinitionVordefiniert land({2, 2, "Laenderkuerzel"});
    const FormatDefinitionVordefiniert finanzamt({4, 4, "Bundesfinanzamtsnummer"});
    FormatPruefer pruefer;
    pruefer.defdaten = &defdaten;
    EXPECT_EQ(pruefer.pruefe(land, "DE").ergebnis, 0);
    const Befund unbekannt = pruefer.pruefe(land, "FR");
    EXPECT_EQ(unbekannt.ergebnis, 1);
    EXPECT_EQ(unbekannt.id(), "ungueltigesLänderkürzel");
    EXPECT_EQ(unbekannt.text(), "Feld '$Feld Eins$': Ungültiges Länderkürzel: Das Länderkürzel ist ungültig oder "
                                "wird aktuell im TARVIK-Verfahren nicht unterstützt.");
    EXPECT_EQ(pruefer.pruefe(finanzamt, "1234").id(), "ungueltigeBundesfinanzamtsnummer");

    // The same FormatPruefer goes on with the host data still set. Only this flag changes, and it
    // alone turns "FR" and "1234" from rejected to accepted.
    pruefer.quelldatenart = true;
    EXPECT_EQ(pruefer.pruefe(land, "FR").ergebnis, 0);
    EXPECT_EQ(pruefer.pruefe(finanzamt, "1234").ergebnis, 0);
    // Other types are checked as always, in the wording for source data kinds.
    const Befund befund = pruefer.pruefe(FormatDefinitionVordefiniert({5, 34, "IBAN"}), "DE88370400440532013000");
    EXPECT_EQ(befund.id(), "ungueltigeIBAN");
}

// Constructing a definition does not validate the type name. Attributes and conversion work with
// an unknown one, and the exception comes from the check.
TEST(FormatDefinitionVordefiniertTest, UnbekannterTypScheitertErstBeimPruefen)
{
    const FormatDefinitionVordefiniert definition({1, 5, "Unbekannt"});
    EXPECT_EQ(attribut<std::string>(definition, "Feldtyp"), "Unbekannt");
    EXPECT_EQ(FormatPruefer().konvertiere(definition, "abc", true), "abc");
    try {
        FormatPruefer().pruefe(definition, "abc");
        // Reached only if nothing was thrown. FAIL records the failure and returns, so the handler
        // below does not see it.
        FAIL() << "keine Ausnahme";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Ungültiger Vordefinierter Typ");
    }
}

TEST(FormatDefinitionVordefiniertTest, AttributeUndKonvertierung)
{
    const FormatDefinitionVordefiniert iban({5, 34, "IBAN"});
    EXPECT_EQ(attribut<std::string>(iban, "Feldtyp"), "IBAN");
    EXPECT_EQ(attribut<int>(iban, "MinLaenge"), 5);
    EXPECT_EQ(attribut<int>(iban, "MaxLaenge"), 34);
    // An attribute name that this kind of definition does not carry yields an empty value, not an
    // exception.
    EXPECT_TRUE(iban.getWert("WertWahr").empty());
    EXPECT_EQ(iban.getTyp(), 6);
    EXPECT_EQ(iban.getNullwert(test::FakeMetaDataValidierung(), DarstellungsInformation()), "");

    FormatPruefer pruefer;
    // The switch for converting tax numbers is on, yet a BIC passes through unchanged in both
    // directions, and an empty tax number stays empty.
    pruefer.info = darstellung({{"KonvertiereSteuernummer", "j"}});
    const FormatDefinitionVordefiniert bic({8, 11, "BIC"});
    for (const bool richtung : {true, false}) {
        EXPECT_EQ(pruefer.konvertiere(bic, "MARKDEFF", richtung), "MARKDEFF");
        EXPECT_EQ(pruefer.konvertiere(bic, "", richtung), "");
        EXPECT_EQ(pruefer.konvertiere(FormatDefinitionVordefiniert({13, 13, "Bundessteuernummer"}), "", richtung), "");
    }
}

} // namespace
} // namespace tarvikrules_27_0
