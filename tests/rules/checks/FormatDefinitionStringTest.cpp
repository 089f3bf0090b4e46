/*
 * Tests text fields of three kinds that one definition class builds from three data structures:
 * text with an optional pattern, a closed list of values and an open list. The table covers the
 * check with its findings for pattern, line breaks and length; the other tests cover construction,
 * attributes and the conversion between internal and presentation values. That conversion needs
 * both a list with presentation values and the setting KonvertiereEnumerationen, and the same
 * setting decides which of the two spellings the check accepts.
 */
#include "FormatTestHilfen.h"

#include "rules/checks/FormatDefinitionString.h"

#include <boost/xpressive/regex_error.hpp>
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
using Liste = std::vector<std::string>;

// The first two numbers are the minimum and maximum that the check applies and the attributes
// show; the next two are what getMinLaenge() and getMaxLaenge() return. Then come the pattern, its
// error text and whether line breaks are allowed. In the error text, $Feld$ is replaced by the
// field and $Feld.Wert$ by the value.
const FormatDatenString BLZ{8, 8, 8, 8, "\\d+", "Die Bankleitzahl im Feld '$Feld$' ist 8-stellig numerisch anzugeben.",
                            false};
// The pattern has to match the whole value: "2359590" begins with a valid time but is refused for
// its seventh character. "246000" fails because the hours end at 23.
const FormatDatenString UHRZEIT{-1, 999, 6, 6, "(2[0-3]|[0-1][0-9])([0-5][0-9]){2}",
                                "Der Wert '$Feld.Wert$' im Feld '$Feld$' ist keine Uhrzeit.", false};
const FormatDatenString FREITEXT{-1, 999, 1, 999, "", "", false};
// The first number counts in the check, so "a" is too short at a minimum of 2 although the third
// number is 1. A maximum of 0 means no limit: 5000 characters pass.
const FormatDatenString MEHRZEILIG{2, 0, 1, 0, "", "", true};
// -1 also means no limit, so even 99999 characters pass.
const FormatDatenString OHNE_GRENZEN{-1, -1, 1, -1, "", "", false};

// The lists are passed without a length, so the closing nullptr marks their end and must not be
// dropped.
const char* const WERTE[] = {"01", "02", nullptr};
const char* const OBERFLAECHE[] = {"eins", "zwei", nullptr};
const FormatDatenEnumeration AUSWAHL{"Ungültiger Wert '$Feld.Wert$' in '$Feld$'.", WERTE, nullptr};
// Internal and presentation values belong together by position: "01" with "eins", "02" with
// "zwei".
const FormatDatenEnumeration AUSWAHL_OBERFLAECHE{"Ungültig in '$Feld$'.", WERTE, OBERFLAECHE};
// The number is the maximum length. The list does not restrict the input: "99" is accepted without
// being in it, while six characters are too long.
const FormatDatenOffeneEnumeration OFFEN{5, WERTE};

// The value is a std::string, unlike a plain literal, because some rows build theirs at run time,
// such as 1000 times 'x'. The definition is a reference and must outlive the table.
struct Fall {
    const char* name;
    const IFormatDefinition& definition;
    std::string wert;
    bool enumerationenKonvertieren;
    const char* id; // "" for a valid value
    const char* text;
};

// A value that breaks both pattern and length is reported for its pattern, as the seven characters
// of "2359590" show. List values must match exactly, so "1" and "01 " do not pass for "01". With
// conversion on, the presentation value replaces the internal one: "eins" passes and "01" is
// refused.
TEST(FormatDefinitionStringTest, PrueftMusterListeZeilenumbruchUndLaenge)
{
    const FormatDefinitionString blz(BLZ), uhrzeit(UHRZEIT), freitext(FREITEXT), mehrzeilig(MEHRZEILIG),
        ohneGrenzen(OHNE_GRENZEN), auswahl(AUSWAHL), auswahlOberflaeche(AUSWAHL_OBERFLAECHE), offen(OFFEN);
    const char* const zuLang999 = "Das Feld '$Feld Eins$' darf maximal 999 Zeichen enthalten.";
    const Fall faelle[] = {
        {"blz", blz, "2345678X", false, "stringFalschesMuster",
         "Die Bankleitzahl im Feld '$Feld Eins$' ist 8-stellig numerisch anzugeben."},
        {"blz", blz, "2345678", false, "stringZuKurz", "Das Feld '$Feld Eins$' muss mindestens 8 Zeichen enthalten."},
        {"blz", blz, "234567890", false, "stringZuLang", "Das Feld '$Feld Eins$' darf maximal 8 Zeichen enthalten."},
        {"blz", blz, "23456789", false, "", ""},
        {"uhrzeit", uhrzeit, "246000", false, "stringFalschesMuster",
         "Der Wert '246000' im Feld '$Feld Eins$' ist keine Uhrzeit."},
        {"uhrzeit", uhrzeit, "2359590", false, "stringFalschesMuster",
         "Der Wert '2359590' im Feld '$Feld Eins$' ist keine Uhrzeit."},
        {"uhrzeit", uhrzeit, "235959", false, "", ""},
        {"freitext", freitext, "a\r", false, "stringMitNewline",
         "Das Feld '$Feld Eins$' darf keine Zeilenumbrüche enthalten."},
        {"freitext", freitext, "a\nb", false, "stringMitNewline",
         "Das Feld '$Feld Eins$' darf keine Zeilenumbrüche enthalten."},
        {"freitext", freitext, std::string(1000, 'x'), false, "stringZuLang", zuLang999},
        {"freitext", freitext, std::string(999, 'x'), false, "", ""},
        {"mehrzeilig", mehrzeilig, "a\nb\r\nc", false, "", ""},
        {"mehrzeilig", mehrzeilig, "a", false, "stringZuKurz",
         "Das Feld '$Feld Eins$' muss mindestens 2 Zeichen enthalten."},
        {"mehrzeilig", mehrzeilig, std::string(5000, 'x'), false, "", ""},
        {"ohne grenzen", ohneGrenzen, std::string(99999, 'x'), false, "", ""},
        {"auswahl", auswahl, "01", false, "", ""},
        {"auswahl", auswahl, "1", false, "stringFalschesMuster", "Ungültiger Wert '1' in '$Feld Eins$'."},
        {"auswahl", auswahl, "01 ", false, "stringFalschesMuster", "Ungültiger Wert '01 ' in '$Feld Eins$'."},
        // Without presentation values the conversion setting changes nothing.
        {"auswahl", auswahl, "02", true, "", ""},
        {"auswahl oberfläche", auswahlOberflaeche, "eins", false, "stringFalschesMuster",
         "Ungültig in '$Feld Eins$'."},
        {"auswahl oberfläche", auswahlOberflaeche, "01", false, "", ""},
        {"auswahl oberfläche", auswahlOberflaeche, "eins", true, "", ""},
        {"auswahl oberfläche", auswahlOberflaeche, "01", true, "stringFalschesMuster", "Ungültig in '$Feld Eins$'."},
        {"offen", offen, "99", false, "", ""},
        {"offen", offen, "123456", false, "stringZuLang", "Das Feld '$Feld Eins$' darf maximal 5 Zeichen enthalten."},
        {"offen", offen, "a\nb", false, "stringMitNewline",
         "Das Feld '$Feld Eins$' darf keine Zeilenumbrüche enthalten."},
    };
    for (const Fall& fall : faelle) {
        // The value is cut to 20 characters to keep the trace readable for the very long ones;
        // substr accepts shorter values as they are.
        SCOPED_TRACE(std::string(fall.name) + " '" + fall.wert.substr(0, 20) + "'");
        FormatPruefer pruefer;
        if (fall.enumerationenKonvertieren)
            pruefer.info = darstellung({{"KonvertiereEnumerationen", "j"}});
        const Befund befund = pruefer.pruefe(fall.definition, fall.wert);
        erwarteBefund(befund, fall.id, fall.text);
    }
}

// A missing error text does not suppress the finding: it is reported with its id and an empty
// message.
TEST(FormatDefinitionStringTest, MusterOhneFehlertextMeldetLeereMeldung)
{
    const FormatDatenString daten{-1, -1, 1, -1, "[a-z]+", "", false};
    const Befund befund = FormatPruefer().pruefe(FormatDefinitionString(daten), "A");
    EXPECT_EQ(befund.ergebnis, 1);
    EXPECT_EQ(befund.id(), "stringFalschesMuster");
    EXPECT_EQ(befund.text(), "");
}

TEST(FormatDefinitionStringTest, UngueltigesMusterScheitertBeimBau)
{
    const FormatDatenString daten{-1, -1, 1, -1, "([a-z", "x", false};
    // The braces matter. Written with parentheses, the statement would declare a new variable
    // named daten and would not build a definition from the existing data.
    EXPECT_THROW(FormatDefinitionString{daten}, boost::xpressive::regex_error);
}

TEST(FormatDefinitionStringTest, AttributeJeArt)
{
    using S = std::string;
    const FormatDefinitionString uhrzeit(UHRZEIT);
    EXPECT_EQ(attribut<S>(uhrzeit, "Feldtyp"), "String");
    // A minimum of -1 is shown as 1 in the attribute, while getMinLaenge() below returns the
    // separate value 6.
    EXPECT_EQ(attribut<int>(uhrzeit, "MinLaenge"), 1);
    EXPECT_EQ(attribut<int>(uhrzeit, "MaxLaenge"), 999);
    EXPECT_EQ(uhrzeit.getMinLaenge(), 6);
    EXPECT_EQ(uhrzeit.getMaxLaenge(), 6);
    EXPECT_EQ(attribut<S>(uhrzeit, "Muster"), UHRZEIT.muster);
    EXPECT_EQ(attribut<S>(uhrzeit, "Fehlertext"), UHRZEIT.fehlertext);
    EXPECT_FALSE(attribut<bool>(uhrzeit, "Zeilenumbruch"));
    EXPECT_TRUE(uhrzeit.getWert("EnumerationWerte").empty());
    EXPECT_EQ(attribut<int>(FormatDefinitionString(BLZ), "MinLaenge"), 8);
    const FormatDefinitionString freitext(FREITEXT);
    // Without a pattern both attributes are absent, not empty strings.
    EXPECT_TRUE(freitext.getWert("Muster").empty());
    EXPECT_TRUE(freitext.getWert("Fehlertext").empty());

    const FormatDefinitionString auswahl(AUSWAHL_OBERFLAECHE);
    EXPECT_EQ(attribut<S>(auswahl, "Feldtyp"), "Enumeration");
    EXPECT_EQ(attribut<int>(auswahl, "MinLaenge"), 1);
    EXPECT_EQ(attribut<int>(auswahl, "MaxLaenge"), -1);
    EXPECT_EQ(auswahl.getMinLaenge(), -1);
    EXPECT_EQ(auswahl.getMaxLaenge(), -1);
    EXPECT_EQ(attribut<S>(auswahl, "Fehlertext"), "Ungültig in '$Feld$'.");
    EXPECT_EQ(attribut<Liste>(auswahl, "EnumerationWerte"), (Liste{"01", "02"}));
    EXPECT_EQ(attribut<Liste>(auswahl, "EnumerationOberflaechenwerte"), (Liste{"eins", "zwei"}));
    EXPECT_TRUE(auswahl.getWert("Muster").empty());
    EXPECT_TRUE(auswahl.getWert("Zeilenumbruch").empty());
    // A closed list without presentation values still has the attribute, as an empty list; the
    // open list further down does not have it at all.
    EXPECT_EQ(attribut<Liste>(FormatDefinitionString(AUSWAHL), "EnumerationOberflaechenwerte"), Liste{});
    const FormatDatenEnumeration ohneFehlertext{"", WERTE, nullptr};
    // The same holds for the error text of a closed list: it is present even when empty.
    EXPECT_EQ(attribut<S>(FormatDefinitionString(ohneFehlertext), "Fehlertext"), "");

    const FormatDefinitionString offen(OFFEN);
    EXPECT_EQ(attribut<S>(offen, "Feldtyp"), "NichtAbgeschlosseneEnumeration");
    EXPECT_EQ(attribut<int>(offen, "MinLaenge"), 1);
    EXPECT_EQ(attribut<int>(offen, "MaxLaenge"), 5);
    EXPECT_EQ(attribut<Liste>(offen, "EnumerationWerte"), (Liste{"01", "02"}));
    EXPECT_TRUE(offen.getWert("EnumerationOberflaechenwerte").empty());
    EXPECT_TRUE(offen.getWert("Fehlertext").empty());

    // All three kinds share type 1, so Feldtyp is what tells them apart.
    for (const FormatDefinitionString* d : {&uhrzeit, &auswahl, &offen}) {
        EXPECT_EQ(d->getTyp(), 1);
        EXPECT_EQ(d->getNullwert(test::FakeMetaDataValidierung(), DarstellungsInformation()), "");
    }
}

// Before the setting is switched on, "01" stays "01" even with presentation values. Afterwards, a
// text without a partner such as "drei" passes unchanged, and so do values of lists that have no
// presentation values.
TEST(FormatDefinitionStringTest, KonvertiertNurEnumerationenMitOberflaechenwerten)
{
    const FormatDefinitionString auswahl(AUSWAHL_OBERFLAECHE);
    FormatPruefer pruefer;
    EXPECT_EQ(pruefer.konvertiere(auswahl, "01", true), "01");
    pruefer.info = darstellung({{"KonvertiereEnumerationen", "j"}});
    EXPECT_EQ(pruefer.konvertiere(auswahl, "01", true), "eins");
    EXPECT_EQ(pruefer.konvertiere(auswahl, "zwei", false), "02");
    EXPECT_EQ(pruefer.konvertiere(auswahl, "drei", false), "drei");
    EXPECT_EQ(pruefer.konvertiere(auswahl, "", true), "");
    EXPECT_EQ(pruefer.konvertiere(FormatDefinitionString(AUSWAHL), "01", true), "01");
    EXPECT_EQ(pruefer.konvertiere(FormatDefinitionString(OFFEN), "01", true), "01");
}

// By position the pairs are A-x, A-y and B-y, and "z" is left without a partner. In each direction
// the first match wins: A gives x and not y, and y gives A and not B. A later duplicate must
// therefore not overwrite an earlier pair.
TEST(FormatDefinitionStringTest, DoppelteWerteBehaltenDasErstePaar)
{
    const char* const werte[] = {"A", "A", "B", nullptr};
    const char* const oberflaeche[] = {"x", "y", "y", "z", nullptr};
    const FormatDefinitionString auswahl(FormatDatenEnumeration{"", werte, oberflaeche});
    FormatPruefer pruefer;
    pruefer.info = darstellung({{"KonvertiereEnumerationen", "j"}});
    EXPECT_EQ(pruefer.konvertiere(auswahl, "A", true), "x");
    EXPECT_EQ(pruefer.konvertiere(auswahl, "y", false), "A");
    // Presentation values beyond the internal ones take part in the check but do not convert.
    EXPECT_EQ(pruefer.pruefe(auswahl, "z").ergebnis, 0);
    EXPECT_EQ(pruefer.konvertiere(auswahl, "z", false), "z");
}

} // namespace
} // namespace tarvikrules_27_0
