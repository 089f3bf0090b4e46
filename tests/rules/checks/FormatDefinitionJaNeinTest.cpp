/*
 * Tests the yes-only and the yes/no field formats: check, conversion and attributes. Each answer
 * has a stored text from the format data and may have a presentation text from the settings
 * WertWahr and WertFalsch. The check compares the input with the presentation text, or with the
 * stored one if none is configured, and konvertiere translates between the two.
 */
#include "FormatTestHilfen.h"

#include "rules/checks/FormatDefinitionJaNein.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace {

using test::attribut;
using test::Befund;
using test::darstellung;
using test::erwarteBefund;
using test::FormatPruefer;
using Einstellungen = std::vector<std::pair<std::string, std::string>>;

// A yes-only field has one stored text; there is none for no.
const FormatDatenJa KREUZ{"X"};
const FormatDatenJaNein EINS_ZWEI{"1", "2"};
// A row holds its settings by reference, which cannot be null, so "nothing configured" needs an
// empty object of its own.
const Einstellungen KEINE{};
const Einstellungen JA_J{{"WertWahr", "J"}};
const Einstellungen JA_NEIN_TEXTE{{"WertWahr", "ja"}, {"WertFalsch", "nein"}};

struct Fall {
    const IFormatDefinition& definition;
    const char* wert;
    const Einstellungen& einstellungen;
    const char* id; // "" for a valid value
    const char* text;
};

// The comparison is exact, so "x" does not pass for "X". A configured text replaces the stored one
// and does not join it: with "J" configured, "X" is refused, and the message names "J".
TEST(FormatDefinitionJaNeinTest, PrueftJaUndJaNein)
{
    const FormatDefinitionJa ja(KREUZ);
    const FormatDefinitionJaNein jaNein(EINS_ZWEI);
    const Fall faelle[] = {
        {ja, "X", KEINE, "", ""},
        {ja, "x", KEINE, "feldJaFalsch", "'$Feld Eins$': Unzulässiges Zeichen: Es darf nur 'X' (für Ja) eingetragen werden."},
        {ja, "J", JA_J, "", ""},
        {ja, "X", JA_J, "feldJaFalsch", "'$Feld Eins$': Unzulässiges Zeichen: Es darf nur 'J' (für Ja) eingetragen werden."},
        {jaNein, "1", KEINE, "", ""},
        {jaNein, "2", KEINE, "", ""},
        {jaNein, "3", KEINE, "feldJaNeinFalsch",
         "'$Feld Eins$': Unzulässiges Zeichen: Es darf nur '1' (für Ja) oder '2' (für Nein) eingetragen werden."},
        {jaNein, "nein", JA_NEIN_TEXTE, "", ""},
        {jaNein, "1", JA_NEIN_TEXTE, "feldJaNeinFalsch",
         "'$Feld Eins$': Unzulässiges Zeichen: Es darf nur 'ja' (für Ja) oder 'nein' (für Nein) eingetragen werden."},
        // Only the yes text is configured: the no text stays the stored one.
        {jaNein, "2", JA_J, "", ""},
        {jaNein, "J", JA_J, "", ""},
        {jaNein, "1", JA_J, "feldJaNeinFalsch",
         "'$Feld Eins$': Unzulässiges Zeichen: Es darf nur 'J' (für Ja) oder '2' (für Nein) eingetragen werden."},
    };
    for (const Fall& fall : faelle) {
        // Rows have no name, so the trace tells them apart by value, number of settings and type,
        // which is 4 for yes-only and 5 for yes/no.
        SCOPED_TRACE(std::string("'") + fall.wert + "' bei " + std::to_string(fall.einstellungen.size()) +
                     " Einstellungen, Typ " + std::to_string(fall.definition.getTyp()));
        FormatPruefer pruefer;
        pruefer.info = darstellung(fall.einstellungen);
        const Befund befund = pruefer.pruefe(fall.definition, fall.wert);
        erwarteBefund(befund, fall.id, fall.text);
    }
}

// Both values are wrong for their format. In hints-only mode the result stays 1 and no finding is
// recorded.
TEST(FormatDefinitionJaNeinTest, NurHinweiseMeldetNichtsUndGibtEins)
{
    FormatPruefer pruefer;
    pruefer.nurHinweise = true;
    for (const Befund& befund : {pruefer.pruefe(FormatDefinitionJa(KREUZ), "x"),
                                 pruefer.pruefe(FormatDefinitionJaNein(EINS_ZWEI), "3")}) {
        EXPECT_EQ(befund.ergebnis, 1);
        EXPECT_TRUE(befund.fehler.empty());
    }
}

// With true the stored text becomes the presentation text, with false the reverse. Without
// settings the value comes back unchanged.
TEST(FormatDefinitionJaNeinTest, Konvertiere)
{
    const FormatDefinitionJa ja(KREUZ);
    const FormatDefinitionJaNein jaNein(EINS_ZWEI);
    FormatPruefer pruefer;
    EXPECT_EQ(pruefer.konvertiere(ja, "X", true), "X");
    EXPECT_EQ(pruefer.konvertiere(jaNein, "1", true), "1");

    pruefer.info = darstellung(JA_J);
    EXPECT_EQ(pruefer.konvertiere(ja, "X", true), "J");
    EXPECT_EQ(pruefer.konvertiere(ja, "J", false), "X");
    // On the way back a yes-only field gives its stored text even for an input that is not the
    // configured one. The conversion does not validate, so a wrong text has to be caught by the
    // check.
    EXPECT_EQ(pruefer.konvertiere(ja, "irgendwas", false), "X");

    pruefer.info = darstellung(JA_NEIN_TEXTE);
    EXPECT_EQ(pruefer.konvertiere(jaNein, "1", true), "ja");
    EXPECT_EQ(pruefer.konvertiere(jaNein, "2", true), "nein");
    EXPECT_EQ(pruefer.konvertiere(jaNein, "nein", false), "2");
    EXPECT_EQ(pruefer.konvertiere(jaNein, "ja", false), "1");
    // A yes/no field behaves differently: a text that matches neither answer passes through
    // unchanged in both directions.
    EXPECT_EQ(pruefer.konvertiere(jaNein, "3", true), "3");
    EXPECT_EQ(pruefer.konvertiere(jaNein, "3", false), "3");
    for (const bool richtung : {true, false}) {
        EXPECT_EQ(pruefer.konvertiere(ja, "", richtung), "");
        EXPECT_EQ(pruefer.konvertiere(jaNein, "", richtung), "");
    }
}

TEST(FormatDefinitionJaNeinTest, Attribute)
{
    using S = std::string;
    const FormatDefinitionJa ja(KREUZ);
    EXPECT_EQ(attribut<S>(ja, "Feldtyp"), "Ja");
    EXPECT_EQ(attribut<S>(ja, "WertWahr"), "X");
    // An attribute that a format does not have comes back as an empty value, not as an exception.
    EXPECT_TRUE(ja.getWert("WertFalsch").empty());
    EXPECT_EQ(attribut<int>(ja, "MinLaenge"), 1);
    EXPECT_EQ(attribut<int>(ja, "MaxLaenge"), 1);
    EXPECT_EQ(ja.getTyp(), 4);

    const FormatDefinitionJaNein jaNein(FormatDatenJaNein{"ja", "nein"});
    EXPECT_EQ(attribut<S>(jaNein, "Feldtyp"), "JaNein");
    EXPECT_EQ(attribut<S>(jaNein, "WertWahr"), "ja");
    EXPECT_EQ(attribut<S>(jaNein, "WertFalsch"), "nein");
    // The lengths span both answers: the shorter, "ja", gives 2 and the longer, "nein", gives 4.
    EXPECT_EQ(attribut<int>(jaNein, "MinLaenge"), 2);
    EXPECT_EQ(attribut<int>(jaNein, "MaxLaenge"), 4);
    EXPECT_EQ(jaNein.getTyp(), 5);
    EXPECT_EQ(jaNein.getNullwert(test::FakeMetaDataValidierung(), DarstellungsInformation()), "");
}

} // namespace
} // namespace tarvikrules_27_0
