/*
 * Compares the message templates of formal errors and the steps that turn them into result
 * entries. Two lookups hold the templates, defaultFehlerLookup and nopaFehlerLookup, and the
 * quelldatenart flag of a FormatpruefungKontext decides which of them is asked. A template is
 * found by number or by error key plus id; its placeholders are then filled from the context and
 * the text is added to the ErgebnisFacade. The contexts of one test share the fixture's facade, so
 * its entries add up from call to call.
 */
#include "rules/run/FormaleFehlerTexte.h"

#include "rules/meta/DatenImpl.h"
#include "rules/meta/ErgebnisFacade.h"
#include "rules/meta/FormatpruefungKontext.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/LoggerImpl.h"
#include "rules/values/ValidationLogger.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace tarvikrules_27_0 {
namespace {

using K = IFormaleFehlerConstants;

// Turns the expected exception into a comparable string. If nothing is thrown, the fixed text
// makes the comparison fail visibly; exceptions other than runtime_error pass through to
// GoogleTest.
std::string fehlerText(const std::function<void()>& aufruf)
{
    try {
        aufruf();
    } catch (const std::runtime_error& fehler) {
        return fehler.what();
    }
    return "keine Ausnahme";
}

// Provides the surroundings a format check context needs, all for the one field "/E/G/A" {1, 2}
// without USB.
class FormaleFehlerTexteTest : public ::testing::Test {
protected:
    FormaleFehlerTexteTest() : darstellung(',', DarstellungsInformation(), 2012), logger(&stumm) {}

    // Callers dereference the returned pointer within one expression; the temporary lives until
    // that expression ends, so don't keep a reference to the context. nurHinweise suppresses
    // entries, quelldatenart selects the other wording.
    std::unique_ptr<FormatpruefungKontext> kontext(const std::string& wert, bool nurHinweise = false,
                                                   bool quelldatenart = false)
    {
        return std::make_unique<FormatpruefungKontext>(wert, feld, ergebnis, nurHinweise, darstellung, nullptr,
                                                       logger, daten, quelldatenart);
    }

    DarstellungsEinstellungen darstellung;
    // Must stay declared before logger, which takes its address on construction.
    LoggerImpl stumm;
    ValidationLogger logger;
    DatenImpl daten;
    ErgebnisFacade ergebnis;
    // Appears in texts as "/E/G/A/1.2": the path, a slash and the indices joined by a dot.
    const IdentifierImpl feld{"/E/G/A", {1, 2}, -2};
};

// Number 0 is valid and has an empty text, 1 to 65 have templates, and anything outside throws.
// Different numbers may share a text, as 1 and 9 do.
TEST_F(FormaleFehlerTexteTest, FormalFehlertexteNachNummer)
{
    const std::pair<int, std::string> faelle[] = {
        {0, ""},
        {1, "Das Feld '$<fieldName>$' darf nur einen ganzzahligen Wert enthalten."},
        {9, "Das Feld '$<fieldName>$' darf nur einen ganzzahligen Wert enthalten."},
        {2, "Das Feld '$<fieldName>$' muss vom Format '0<decimalSeparator><zeros>' mit genau "
            "<numberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht "
            "zulässig."},
        {46, "Das Feld '$<fieldName>$' muss mindestens <minLength> Zeichen enthalten."},
        {49, "'$<fieldName>$': Unzulässiges Zeichen: Es darf nur '<trueValue>' (für Ja) oder '<falseValue>' (für "
             "Nein) eingetragen werden."},
        {65, "Datumsangaben für das Feld '$<fieldName>$' dürfen nicht vor dem Jahr 1900 liegen. (Erforderliches "
             "Format: <timeIntervalFormat>)."},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(fall.second, defaultFehlerLookup.getFormalFehlertext(fall.first)) << fall.first;
    // Both lookups must name the field in each template, since a message without it couldn't be
    // assigned by the user.
    for (int nummer = 1; nummer <= 65; ++nummer) {
        EXPECT_NE(std::string::npos, defaultFehlerLookup.getFormalFehlertext(nummer).find("$<fieldName>$")) << nummer;
        EXPECT_NE(std::string::npos, nopaFehlerLookup.getFormalFehlertext(nummer).find("$<fieldName>$")) << nummer;
    }
    // The message ends with a line break, which is part of the expected text. The numbers lie just
    // outside the range, above and below.
    EXPECT_EQ("Unbekannte fehlerId '66'\n", fehlerText([] { defaultFehlerLookup.getFormalFehlertext(66); }));
    EXPECT_EQ("Unbekannte fehlerId '-1'\n", fehlerText([] { nopaFehlerLookup.getFormalFehlertext(-1); }));
}

// Only some texts differ for this kind of source data: numbers 22, 23 and 50 have their own
// wording, while number 1 and the IBAN text for 601 equal the default.
TEST_F(FormaleFehlerTexteTest, QuelldatenartHatEigeneFormulierungen)
{
    const std::string vollBetraege =
        "Feld '$<fieldName>$': Volle Geldbeträge dürfen keinen Punkt, Leerzeichen oder Komma enthalten.";
    EXPECT_EQ(vollBetraege, nopaFehlerLookup.getFormalFehlertext(22));
    EXPECT_EQ(vollBetraege, nopaFehlerLookup.getFormalFehlertext(23));
    EXPECT_EQ("Der im Feld '$<fieldName>$' enthaltene Wert darf nur '<trueValue>' (für Ja) sein.",
              nopaFehlerLookup.getFormalFehlertext(50));
    EXPECT_EQ(defaultFehlerLookup.getFormalFehlertext(1), nopaFehlerLookup.getFormalFehlertext(1));

    // From here on the choice is made through the context: the same number or key gives a
    // different text depending on the flag.
    EXPECT_EQ(vollBetraege, getFormatFehlertext(22, *kontext("x", false, true)));
    EXPECT_EQ(defaultFehlerLookup.getFormalFehlertext(22), getFormatFehlertext(22, *kontext("x")));
    EXPECT_EQ("Feld '$<fieldName>$': Die angegebene Bundessteuernummer ist ungültig.",
              getVordefiniertFehlertext(K::ungueltigeBundessteuernummer, 301, *kontext("x", false, true)));
    EXPECT_EQ("Feld '$<fieldName>$': Sie haben eine ungültige Bundessteuernummer angegeben.",
              getVordefiniertFehlertext(K::ungueltigeBundessteuernummer, 301, *kontext("x")));
    EXPECT_EQ(defaultFehlerLookup.getFehlertext(K::ungueltigeIBAN, 601),
              nopaFehlerLookup.getFehlertext(K::ungueltigeIBAN, 601));
}

// For some keys the id matters, for others not: the e-mail text also comes for the arbitrary id
// 4711, while the IBAN text depends on it and id 0 gives an empty one.
TEST_F(FormaleFehlerTexteTest, VordefinierteFehlertexte)
{
    EXPECT_EQ("Feld '$<fieldName>$': ungültige E-Mail-Adresse.", defaultFehlerLookup.getFehlertext(K::ungueltigeEmail, 4711));
    EXPECT_EQ("", defaultFehlerLookup.getFehlertext(K::ungueltigeIBAN, 0));
    // Different key and id pairs may share a text, so a change to one of them shows up here.
    EXPECT_EQ(defaultFehlerLookup.getFehlertext(K::ungueltigeUStIDNr, 905),
              defaultFehlerLookup.getFehlertext(K::ungueltigeDeutscheUStIDNr, 1103));
    EXPECT_EQ(defaultFehlerLookup.getFehlertext(K::ungueltigeRegistrierungsnummer, 1303),
              defaultFehlerLookup.getFehlertext(K::ungueltigeRegistrierungsnummer, 1304));
    EXPECT_EQ("Feld '$<fieldName>$': Ungültiges Länderkürzel: Das Länderkürzel ist ungültig oder wird aktuell im "
              "TARVIK-Verfahren nicht unterstützt.",
              defaultFehlerLookup.getFehlertext(K::ungueltigesLaenderkuerzel, 801));
    // A known key with an id just behind its last one, 604, throws.
    EXPECT_EQ("Unbekannte Kombination aus errorKey 'ungueltigeIBAN' und fehlerId '605'\n",
              fehlerText([] { defaultFehlerLookup.getFehlertext(K::ungueltigeIBAN, 605); }));
    // This key has no predefined texts; its messages are found by number.
    EXPECT_EQ("Unbekannte Kombination aus errorKey 'zahlZuLang' und fehlerId '1'\n",
              fehlerText([] { nopaFehlerLookup.getFehlertext(K::zahlZuLang, 1); }));

    // Every id a verifier returns has a template under its key.
    const std::pair<std::string, std::vector<int>> schluessel[] = {
        {K::ungueltigeBIC, {101, 102}},
        {K::ungueltigeBundesfinanzamtsnummer, {201, 202}},
        {K::ungueltigeBundessteuernummer, {301}},
        {K::ungueltigesDatumMMJJ, {401}},
        {K::ungueltigesDatumTTMMJJ, {401}},
        {K::ungueltigeEmail, {501}},
        {K::ungueltigeIBAN, {601, 602, 603, 604}},
        {K::ungueltigeIDNummer, {701, 702, 703, 704}},
        {K::ungueltigesLaenderkuerzel, {801}},
        {K::ungueltigeUStIDNr, {901, 902, 903, 904, 905}},
        {K::ungueltigeSteuernummer, {1001, 1002, 1003, 1004, 1005}},
        {K::ungueltigeDeutscheUStIDNr, {1101, 1102, 1103}},
        {K::ungueltigeVerfahrenskennung, {1201, 1202, 1203}},
        {K::ungueltigeRegistrierungsnummer, {1301, 1302, 1303, 1304}},
    };
    // A new verifier id needs a template and a place in the table above; otherwise its lookup
    // isn't covered here.
    for (const auto& eintrag : schluessel)
        for (int id : eintrag.second)
            EXPECT_NE(std::string::npos, defaultFehlerLookup.getFehlertext(eintrag.first, id).find("$<fieldName>$"))
                << eintrag.first << " " << id;
}

// The return value tells the caller how to go on: 1 for a formal error, 2 for a test
// identification number. Both add an entry.
TEST_F(FormaleFehlerTexteTest, ReportFormatFehlerFuelltDenFeldnamenUndMeldet)
{
    daten.setWert(feld, "007");
    EXPECT_EQ(1, reportFormatFehler(K::zahlHatFuehrendeNullen, defaultFehlerLookup.getFormalFehlertext(17),
                                    *kontext("007")));
    // The replacement touches only <fieldName>; dollar signs around it stay, and each occurrence
    // is filled.
    EXPECT_EQ(2, reportFormatFehler(K::testIDNummer, "Test $<fieldName>$ <fieldName>", *kontext("1")));

    const auto& eintraege = ergebnis.getEintraege();
    ASSERT_EQ(2u, eintraege.size());
    EXPECT_EQ("Im Feld '$/E/G/A/1.2$' sind führende Nullen nicht zulässig.", eintraege[0].text);
    EXPECT_EQ(K::formalePruefung, eintraege[0].regel);
    EXPECT_EQ(K::zahlHatFuehrendeNullen, eintraege[0].id);
    EXPECT_EQ(0, eintraege[0].art);
    EXPECT_EQ(1, eintraege[0].kategorie);
    EXPECT_EQ(feld, eintraege[0].feld);
    EXPECT_EQ(feld, eintraege[0].feld2);
    EXPECT_EQ(K::testIDNummer, eintraege[1].id);
    EXPECT_EQ("Test $/E/G/A/1.2$ /E/G/A/1.2", eintraege[1].text);

    // Hints only: nothing is added, the answer stays.
    EXPECT_EQ(1, reportFormatFehler(K::zahlZuLang, "x", *kontext("1", true)));
    // The answer 2 must survive the suppression, because the caller still has to recognise the
    // test number.
    EXPECT_EQ(2, reportFormatFehler(K::testIDNummer, "x", *kontext("1", true)));
    // The lower-level function takes the hints-only flag as an argument instead of reading it from
    // a context.
    EXPECT_EQ(2, addFormalFehlerEintrag(ergebnis, K::testIDNummer, feld, "t", true));
    EXPECT_EQ(2u, ergebnis.getEintraege().size());
}

// Text formats use their own placeholders. $Feld$ keeps its dollar signs around the field text,
// whereas $Feld.Wert$ is replaced together with them, so '$Feld.Wert$' becomes 'Y'. Repeated
// placeholders are all filled.
TEST_F(FormaleFehlerTexteTest, FeldPlatzhalterEinesTextformats)
{
    EXPECT_EQ("Das Feld '$/E/G/A/1.2$' ist ein Ankreuzfeld und darf nur ein 'X' enthalten.",
              replaceFeldPlatzhalter("Das Feld '$Feld$' ist ein Ankreuzfeld und darf nur ein 'X' enthalten.",
                                     *kontext("Y")));
    EXPECT_EQ("Wert 'Y' in $/E/G/A/1.2$, nochmals 'Y'",
              replaceFeldPlatzhalter("Wert '$Feld.Wert$' in $Feld$, nochmals '$Feld.Wert$'", *kontext("Y")));
    EXPECT_EQ("/E/G/A/1.2", getFeldtextFuerKontext(*kontext("Y")));
    EXPECT_EQ("a /E/G/A/1.2 b", replaceFieldName("a <fieldName> b", *kontext("Y")));
}

} // namespace
} // namespace tarvikrules_27_0
