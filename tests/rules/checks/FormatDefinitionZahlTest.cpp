/*
 * Checks number validation in FormatDefinitionZahl against a table of rule sets and values, then
 * its long inputs, attributes, zero value and separator conversion. A FormatDatenZahl constant
 * describes one kind of number; a definition built from it goes with a value to FormatPruefer, and
 * the returned Befund is compared by error id and full text. The constants are shared by the table
 * and the separate tests, so changing one field can shift expectations in several places. The
 * decimal separator is not part of the rule set: it comes from the display settings in
 * FormatPruefer, with a comma as default.
 */
#include "FormatTestHilfen.h"

#include "rules/checks/FormatDefinitionZahl.h"
#include "rules/values/UngueltigeDarstellungsInformationException.h"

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

// Fields: vorzeichen, nullErlaubt, fuehrendeNullen, vorkommastellen, nachkommastellen,
// maxNachkommastellen, minLaengePruefung, minLaenge, maxLaengePruefung, maxLaenge, geldBetrag, minWert,
// maxWert.
const FormatDatenZahl CENT_MIT_VORZEICHEN{true, true, false, 12, 2, 2, -1, 1, -1, 16, true, "", ""};
// A -1 in a checking field switches that limit off, so the 15 here is only declared: it fits 12
// digits, the separator and 2 decimals. "1234567890123,00" has 16 characters but is reported for
// its 13 digits before the separator.
const FormatDatenZahl CENT{false, false, false, 12, 2, -1, -1, 1, -1, 15, true, "", ""};
// The checking fields decide, not the declared minimum of 1: "1,00" has 4 characters and fails the
// checked minimum of 5. With -1 for the digits before the separator, "12345,00" is caught by the
// length of 7 and not by a digit limit.
const FormatDatenZahl CENT_GRENZEN{false, true, false, -1, 2, -1, 5, 1, 7, 7, true, "20,00", "5000,00"};
// Zero decimals make the separator itself an error, so "7,5" is refused as zahlHatDezimalTrenner.
// As zero is barred too, "-0" is reported as zero and not for its sign, while "-7" is reported for
// the sign.
const FormatDatenZahl EURO{false, false, false, 12, 0, -1, -1, 1, -1, 12, true, "", ""};
// The declared maximum is one more than in EURO to leave room for the minus. The digit limit does
// not count the sign: "-1234567890123" fails because of its 13 digits.
const FormatDatenZahl EURO_MIT_VORZEICHEN{true, true, false, 12, 0, -1, -1, 1, -1, 13, true, "", ""};
// The length is judged before the range. "5" is below 20 and "12345" is above 5000, but they are
// reported as too short and too long; "15" and "5001" have permitted lengths and so reach the
// range check.
const FormatDatenZahl EURO_GRENZEN{false, true, false, -1, 0, -1, 2, 1, 4, 4, true, "20", "5000"};
// The digit limit of 5 is deliberately wider than the checked length of 4, which shows the order:
// "12345" passes the digit limit and is too long, while "1234567890123456" already fails on its
// digits. Unlike the money amounts without sign, "-0" is reported here for its sign and not as
// zero.
const FormatDatenZahl GANZZAHL{false, false, false, 5, 0, -1, 2, 1, 4, 4, false, "20", "9000"};
// Both the fixed and the maximum number of decimals are 0 here. "-123" uses the 3 digits plus sign
// in full, and "-1234" has one digit too many.
const FormatDatenZahl GANZZAHL_MIT_VORZEICHEN{true, true, false, 3, 0, 0, -1, 1, -1, 4, false, "", ""};
// Same two fixed decimals as the money amounts but without geldBetrag, which changes the wording
// of the messages. The format named in the text omits '-0,00' because no sign is allowed.
const FormatDatenZahl ZWEI_STELLEN{false, true, false, 3, 2, -1, -1, 1, -1, 6, false, "", ""};
// Combines a permitted sign with a barred zero, so the zero message says "ungleich 0" instead of
// "größer als 0". Leading zeros are allowed, hence "0001,00" passes. Bounds compare by value and
// not by text: "-50,50" equals the bound "-50,5" and passes, "-50,51" does not.
const FormatDatenZahl ZWEI_STELLEN_MIT_VORZEICHEN{true, false, true, 4, 2, -1, -1, 1, -1, 8, false, "-50,5", "100"};
// No fixed number of decimals, only a maximum of 3, so the separator becomes optional: "1" and
// "1,234" both pass, "1,2345" does not.
const FormatDatenZahl BIS_DREI_STELLEN{true, true, false, 3, -1, 3, -1, 1, -1, 8, false, "", ""};
// With no digit or length limit set, the general rule of 15 digits remains. It counts digits on
// both sides of the separator but neither sign nor separator: "-1234567890,12345" has 17
// characters and exactly 15 digits, so it passes although maxLaenge is 15.
const FormatDatenZahl FREI{true, true, false, -1, -1, -1, -1, 1, -1, 15, false, "", ""};
// The checked maximum length of 100000 replaces the 15-digit rule, which lets very long values
// reach the comparison with -100 and 100. Leading zeros are allowed so that a long padded "-100"
// can hit the lower bound exactly.
const FormatDatenZahl LANG{true, true, true, -1, -1, -1, -1, 1, 100000, 100000, false, "-100", "100"};

struct Fall {
    const char* name;
    // A reference, so a row owns no rule set and relies on the constants above, which live as long
    // as the table.
    const FormatDatenZahl& daten;
    const char* wert;
    // The separator in force while checking, not necessarily the one in the value: "5.00" is
    // invalid with ',' and valid with '.'.
    char trenner;
    const char* id;  // "" for a valid value
    // Compared in full. The text follows the separator too, naming '0.00' and "Kommata" instead of
    // '0,00' and "Punkte" when a dot is set.
    const char* text;
};

// Many values break several rules, and the expected id fixes which one wins. "1234567890123456,00"
// exceeds both 15 digits in total and 12 before the separator, and the total is reported;
// "1234567890123,00" has exactly 15 digits and so gets to the second rule. For the plain integer,
// "0" is also too short and below 20 but counts as zero, and "05" is reported for its leading zero
// although 5 is below 20. Reordering the checks in the definition therefore breaks rows here even
// if the same values stay invalid.
const Fall FAELLE[] = {
    // Money amount with cents, sign and zero allowed.
    {"cent+", CENT_MIT_VORZEICHEN, "+5,00", ',', "zahlMitPlus",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Der Betrag 0,00 sowie positive Beträge müssen ohne Vorzeichen eingetragen werden."},
    {"cent+", CENT_MIT_VORZEICHEN, "5.00", ',', "zahlHatUngueltigeZeichen",
     "Feld '$Feld Eins$': Geldbeträge müssen vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht zulässig."},
    {"cent+", CENT_MIT_VORZEICHEN, "5", ',', "zahlOhneDezimalTrenner",
     "Feld '$Feld Eins$': Geldbeträge müssen vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht zulässig."},
    {"cent+", CENT_MIT_VORZEICHEN, "5,0", ',', "zahlFalscheAnzahlNachkommastellen",
     "Feld '$Feld Eins$': Geldbeträge müssen vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht zulässig."},
    {"cent+", CENT_MIT_VORZEICHEN, "-0,00", ',', "zahlNullEnthaeltVorzeichen",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Der Betrag 0,00 sowie positive Beträge müssen ohne Vorzeichen eingegeben werden."},
    {"cent+", CENT_MIT_VORZEICHEN, "0001,00", ',', "zahlHatFuehrendeNullen",
     "Im Feld '$Feld Eins$' sind führende Nullen nicht zulässig."},
    {"cent+", CENT_MIT_VORZEICHEN, "1234567890123,00", ',', "zahlZuvieleVorkommastellen",
     "Das Feld '$Feld Eins$' darf maximal 12 Vorkommastellen und ein negatives Vorzeichen enthalten."},
    {"cent+", CENT_MIT_VORZEICHEN, "1234567890123456,00", ',', "stelligkeitZuLang",
     "Das Feld '$Feld Eins$' darf nur maximal 15 Stellen umfassen."},
    {"cent+", CENT_MIT_VORZEICHEN, "0,50", ',', "", ""},
    {"cent+", CENT_MIT_VORZEICHEN, "-12,34", ',', "", ""},
    {"cent+", CENT_MIT_VORZEICHEN, "0,00", ',', "", ""},
    // Money amount with cents, no sign, no zero.
    {"cent", CENT, "-5,00", ',', "zahlMitVorzeichen",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen eingetragen werden."},
    {"cent", CENT, "+5,00", ',', "zahlMitPlus",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen eingetragen werden."},
    {"cent", CENT, "-0,00", ',', "zahlIstNull", "Der im Feld '$Feld Eins$' eingegebene Wert muss größer als 0 sein."},
    {"cent", CENT, "0,00", ',', "zahlIstNull", "Der im Feld '$Feld Eins$' eingegebene Wert muss größer als 0 sein."},
    {"cent", CENT, "5,5", ',', "zahlFalscheAnzahlNachkommastellen",
     "Feld '$Feld Eins$': Geldbeträge müssen vom Format '0,00' mit genau 2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht zulässig."},
    {"cent", CENT, "1234567890123,00", ',', "zahlZuvieleVorkommastellen",
     "Das Feld '$Feld Eins$' darf maximal 12 Vorkommastellen enthalten."},
    {"cent", CENT, "05,00", ',', "zahlHatFuehrendeNullen", "Im Feld '$Feld Eins$' sind führende Nullen nicht zulässig."},
    {"cent", CENT, "5,00", '.', "zahlHatUngueltigeZeichen",
     "Feld '$Feld Eins$': Geldbeträge müssen vom Format '0.00' mit genau 2 Nachkommastellen sein. Leerzeichen oder Kommata sind nicht zulässig."},
    {"cent", CENT, "5.00", '.', "", ""},
    // Money amount with cents, lengths and range.
    {"cent-grenzen", CENT_GRENZEN, "1,00", ',', "zahlZuKurz", "Das Feld '$Feld Eins$' muss mindestens 5 Zeichen enthalten."},
    {"cent-grenzen", CENT_GRENZEN, "12345,00", ',', "zahlZuLang", "Das Feld '$Feld Eins$' darf maximal 7 Zeichen enthalten."},
    {"cent-grenzen", CENT_GRENZEN, "19,99", ',', "zahlZuKlein",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss größer oder gleich 20,00 sein."},
    {"cent-grenzen", CENT_GRENZEN, "5000,01", ',', "zahlZuGross",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss kleiner oder gleich 5000,00 sein."},
    {"cent-grenzen", CENT_GRENZEN, "20,00", ',', "", ""},
    {"cent-grenzen", CENT_GRENZEN, "5000,00", ',', "", ""},
    // Full-euro amount without sign and without zero.
    {"euro", EURO, "-0", ',', "zahlIstNull", "Der im Feld '$Feld Eins$' eingegebene Wert muss größer als 0 sein."},
    {"euro", EURO, "-7", ',', "zahlMitVorzeichen",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen eingetragen werden."},
    {"euro", EURO, "0", ',', "zahlIstNull", "Der im Feld '$Feld Eins$' eingegebene Wert muss größer als 0 sein."},
    {"euro", EURO, "+7", ',', "zahlMitPlus",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen eingetragen werden."},
    {"euro", EURO, "7,5", ',', "zahlHatDezimalTrenner",
     "Feld '$Feld Eins$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder Komma eingetragen werden. Negative Geldbeträge sind nicht zulässig."},
    {"euro", EURO, "7 5", ',', "zahlHatUngueltigeZeichen",
     "Feld '$Feld Eins$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder Komma eingetragen werden. Negative Geldbeträge sind nicht zulässig."},
    {"euro", EURO, "1234567890123", ',', "zahlZuvieleVorkommastellen",
     "Das Feld '$Feld Eins$' darf maximal 12 Stellen enthalten."},
    {"euro", EURO, "007", ',', "zahlHatFuehrendeNullen", "Im Feld '$Feld Eins$' sind führende Nullen nicht zulässig."},
    {"euro", EURO, "1500", ',', "", ""},
    // Full-euro amount with sign and zero.
    {"euro+", EURO_MIT_VORZEICHEN, "+7", ',', "zahlMitPlus",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen ohne Vorzeichen eingetragen werden."},
    {"euro+", EURO_MIT_VORZEICHEN, "7,5", ',', "zahlHatDezimalTrenner",
     "Feld '$Feld Eins$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder Komma eingetragen werden. Negativen Geldbeträgen ist ein negatives Vorzeichen voranzustellen."},
    {"euro+", EURO_MIT_VORZEICHEN, "-0", ',', "zahlNullEnthaeltVorzeichen",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen ohne Vorzeichen eingegeben werden."},
    {"euro+", EURO_MIT_VORZEICHEN, "-1234567890123", ',', "zahlZuvieleVorkommastellen",
     "Das Feld '$Feld Eins$' darf maximal 12 Stellen und ein negatives Vorzeichen enthalten."},
    {"euro+", EURO_MIT_VORZEICHEN, "-05", ',', "zahlHatFuehrendeNullen",
     "Im Feld '$Feld Eins$' sind führende Nullen nicht zulässig."},
    {"euro+", EURO_MIT_VORZEICHEN, "-7", ',', "", ""},
    {"euro+", EURO_MIT_VORZEICHEN, "0", ',', "", ""},
    // Full-euro amount, lengths and range.
    {"euro-grenzen", EURO_GRENZEN, "5", ',', "zahlZuKurz", "Das Feld '$Feld Eins$' muss mindestens 2 Zeichen enthalten."},
    {"euro-grenzen", EURO_GRENZEN, "12345", ',', "zahlZuLang", "Das Feld '$Feld Eins$' darf maximal 4 Zeichen enthalten."},
    {"euro-grenzen", EURO_GRENZEN, "15", ',', "zahlZuKlein",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss größer oder gleich 20 sein."},
    {"euro-grenzen", EURO_GRENZEN, "5001", ',', "zahlZuGross",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss kleiner oder gleich 5000 sein."},
    {"euro-grenzen", EURO_GRENZEN, "20", ',', "", ""},
    // Plain integer without sign and zero; the length limits switch the 15-digit rule off.
    {"ganz", GANZZAHL, "3x", ',', "zahlHatUngueltigeZeichen",
     "Das Feld '$Feld Eins$' darf nur einen ganzzahligen Wert enthalten."},
    {"ganz", GANZZAHL, "3,5", ',', "zahlHatDezimalTrenner",
     "Das Feld '$Feld Eins$' darf nur einen ganzzahligen Wert enthalten."},
    {"ganz", GANZZAHL, "-5", ',', "zahlMitVorzeichen",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Werte müssen ohne Vorzeichen eingetragen werden."},
    {"ganz", GANZZAHL, "-0", ',', "zahlMitVorzeichen",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Werte müssen ohne Vorzeichen eingetragen werden."},
    {"ganz", GANZZAHL, "+5", ',', "zahlMitPlus",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Werte müssen ohne Vorzeichen eingetragen werden."},
    {"ganz", GANZZAHL, "0", ',', "zahlIstNull", "Der im Feld '$Feld Eins$' eingegebene Wert muss größer als 0 sein."},
    {"ganz", GANZZAHL, "05", ',', "zahlHatFuehrendeNullen", "Im Feld '$Feld Eins$' sind führende Nullen nicht zulässig."},
    {"ganz", GANZZAHL, "7", ',', "zahlZuKurz", "Das Feld '$Feld Eins$' muss mindestens 2 Zeichen enthalten."},
    {"ganz", GANZZAHL, "12345", ',', "zahlZuLang", "Das Feld '$Feld Eins$' darf maximal 4 Zeichen enthalten."},
    {"ganz", GANZZAHL, "1234567890123456", ',', "zahlZuvieleVorkommastellen",
     "Das Feld '$Feld Eins$' darf maximal 5 Stellen enthalten."},
    {"ganz", GANZZAHL, "15", ',', "zahlZuKlein",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss größer oder gleich 20 sein."},
    {"ganz", GANZZAHL, "9001", ',', "zahlZuGross",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss kleiner oder gleich 9000 sein."},
    {"ganz", GANZZAHL, "20", ',', "", ""},
    // Plain integer with sign (no decimal places at all).
    {"ganz+", GANZZAHL_MIT_VORZEICHEN, "1,5", ',', "zahlHatDezimalTrenner",
     "Das Feld '$Feld Eins$' darf nur einen ganzzahligen Wert enthalten."},
    {"ganz+", GANZZAHL_MIT_VORZEICHEN, "-1234", ',', "zahlZuvieleVorkommastellen",
     "Das Feld '$Feld Eins$' darf maximal 3 Stellen und ein negatives Vorzeichen enthalten."},
    {"ganz+", GANZZAHL_MIT_VORZEICHEN, "-0", ',', "zahlNullEnthaeltVorzeichen",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte müssen ohne Vorzeichen eingetragen werden."},
    {"ganz+", GANZZAHL_MIT_VORZEICHEN, "-123", ',', "", ""},
    // Plain number with exactly two decimal places.
    {"zwei", ZWEI_STELLEN, "1,5", ',', "zahlFalscheAnzahlNachkommastellen",
     "Das Feld '$Feld Eins$' muss vom Format '0,00' mit genau 2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht zulässig."},
    {"zwei", ZWEI_STELLEN, "1234,00", ',', "zahlZuvieleVorkommastellen",
     "Das Feld '$Feld Eins$' darf maximal 3 Vorkommastellen enthalten."},
    {"zwei+", ZWEI_STELLEN_MIT_VORZEICHEN, "+1,00", ',', "zahlMitPlus",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte müssen ohne Vorzeichen eingetragen werden."},
    {"zwei+", ZWEI_STELLEN_MIT_VORZEICHEN, "1", ',', "zahlOhneDezimalTrenner",
     "Das Feld '$Feld Eins$' muss vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht zulässig."},
    {"zwei+", ZWEI_STELLEN_MIT_VORZEICHEN, "1,00", '.', "zahlHatUngueltigeZeichen",
     "Das Feld '$Feld Eins$' muss vom Format '0.00' oder '-0.00' mit genau 2 Nachkommastellen sein. Leerzeichen oder Kommata sind nicht zulässig."},
    {"zwei+", ZWEI_STELLEN_MIT_VORZEICHEN, "12345,00", ',', "zahlZuvieleVorkommastellen",
     "Das Feld '$Feld Eins$' darf maximal 4 Vorkommastellen und ein negatives Vorzeichen enthalten."},
    {"zwei+", ZWEI_STELLEN_MIT_VORZEICHEN, "-0,00", ',', "zahlIstNull",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss ungleich 0 sein."},
    {"zwei+", ZWEI_STELLEN_MIT_VORZEICHEN, "-50,51", ',', "zahlZuKlein",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss größer oder gleich -50,5 sein."},
    {"zwei+", ZWEI_STELLEN_MIT_VORZEICHEN, "100,01", ',', "zahlZuGross",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss kleiner oder gleich 100 sein."},
    {"zwei+", ZWEI_STELLEN_MIT_VORZEICHEN, "-50,50", ',', "", ""},
    {"zwei+", ZWEI_STELLEN_MIT_VORZEICHEN, "0001,00", ',', "", ""},
    {"zwei+", ZWEI_STELLEN_MIT_VORZEICHEN, "1.00", '.', "", ""},
    // Plain number with up to three decimal places.
    {"bis3", BIS_DREI_STELLEN, "1,2345", ',', "zahlFalscheAnzahlNachkommastellen",
     "Das Feld '$Feld Eins$' muss eine Zahl mit 0 bis 3 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht zulässig."},
    {"bis3", BIS_DREI_STELLEN, "1234", ',', "zahlZuvieleVorkommastellen",
     "Das Feld '$Feld Eins$' darf maximal 3 Vorkommastellen und ein negatives Vorzeichen enthalten."},
    {"bis3", BIS_DREI_STELLEN, "1,234", ',', "", ""},
    {"bis3", BIS_DREI_STELLEN, "1", ',', "", ""},
    // Plain number with any number of decimal places.
    {"frei", FREI, "3,14159", ',', "", ""},
    {"frei", FREI, "3x", ',', "zahlHatUngueltigeZeichen",
     "Das Feld '$Feld Eins$' muss eine Zahl sein. Leerzeichen oder Punkte sind nicht zulässig."},
    {"frei", FREI, "", ',', "zahlHatUngueltigeZeichen",
     "Das Feld '$Feld Eins$' muss eine Zahl sein. Leerzeichen oder Punkte sind nicht zulässig."},
    {"frei", FREI, "-0", ',', "zahlNullEnthaeltVorzeichen",
     "Feld '$Feld Eins$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte müssen ohne Vorzeichen eingetragen werden."},
    {"frei", FREI, "1234567890123456", ',', "stelligkeitZuLang",
     "Das Feld '$Feld Eins$' darf nur maximal 15 Stellen umfassen."},
    {"frei", FREI, "-1234567890,12345", ',', "", ""},
    {"frei", FREI, "-00,5", ',', "zahlHatFuehrendeNullen", "Im Feld '$Feld Eins$' sind führende Nullen nicht zulässig."},
    {"frei", FREI, "-0,5", ',', "", ""},
    // Values beyond 64 bits are still compared exactly with the bounds.
    {"lang", LANG, "1234567890123456789012345", ',', "zahlZuGross",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss kleiner oder gleich 100 sein."},
    {"lang", LANG, "-1234567890123456789012345", ',', "zahlZuKlein",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss größer oder gleich -100 sein."},
    {"lang", LANG, "99,9999999999999999999999999", ',', "", ""},
    {"lang", LANG, "100,0000000000000000000000001", ',', "zahlZuGross",
     "Der im Feld '$Feld Eins$' eingegebene Wert muss kleiner oder gleich 100 sein."},
    {"lang", LANG, "-0000000000000000000000000100,000", ',', "", ""},
};

TEST(FormatDefinitionZahlTest, PrueftJedeArtMitIdUndText)
{
    for (const Fall& fall : FAELLE) {
        // Value and separator belong in the trace because rows share a name, and some values recur
        // with another separator.
        SCOPED_TRACE(std::string(fall.name) + " '" + fall.wert + "' mit '" + fall.trenner + "'");
        const FormatDefinitionZahl definition(fall.daten);
        // A new object for each row keeps a dot set for one row from carrying over to the next.
        FormatPruefer pruefer;
        // The comma rows leave the settings untouched and so also prove that the comma is the
        // default.
        if (fall.trenner == '.')
            pruefer.info = darstellung({{"DezimalTrenner", "."}});
        const Befund befund = pruefer.pruefe(definition, fall.wert);
        erwarteBefund(befund, fall.id, fall.text);
    }
}

// The inputs are far too long for a built-in integer, so a check that parsed them into one would
// overflow or give a wrong comparison.
TEST(FormatDefinitionZahlTest, LangeWerteWerdenOhneUeberlaufGeprueft)
{
    FormatPruefer pruefer;
    // One character below the limit of 100000 in LANG, so that even with the appended "x" the
    // length is still permitted and cannot be the reported error.
    const std::string ziffern(99999, '7');
    // Bounded by the 15-digit rule when no maximum length is given ...
    EXPECT_EQ(pruefer.pruefe(FormatDefinitionZahl(FREI), ziffern).id(), "stelligkeitZuLang");
    // ... and else compared exactly with the bounds.
    EXPECT_EQ(pruefer.pruefe(FormatDefinitionZahl(LANG), ziffern).id(), "zahlZuGross");
    // Two characters plus 99997 zeros again make 99999. The value is zero, which LANG permits and
    // which lies between its bounds, so the long run of decimals alone must not cause an error.
    EXPECT_EQ(pruefer.pruefe(FormatDefinitionZahl(LANG), "0," + std::string(99997, '0')).ergebnis, 0);
    // The digits alone would be too large, yet the stray character is reported, so the characters
    // are examined before the range.
    EXPECT_EQ(pruefer.pruefe(FormatDefinitionZahl(LANG), ziffern + "x").id(), "zahlHatUngueltigeZeichen");
}

// The result is the only sign of failure when messages are suppressed. The valid "7" shows that 1
// is not simply what this mode returns.
TEST(FormatDefinitionZahlTest, NurHinweiseMeldetNichtsUndGibtEins)
{
    FormatPruefer pruefer;
    pruefer.nurHinweise = true;
    const Befund befund = pruefer.pruefe(FormatDefinitionZahl(EURO), "-7");
    EXPECT_EQ(befund.ergebnis, 1);
    EXPECT_TRUE(befund.fehler.empty());
    EXPECT_EQ(pruefer.pruefe(FormatDefinitionZahl(EURO), "7").ergebnis, 0);
}

// Values may be arbitrarily long, but a bound must itself be representable, otherwise it is left
// out of the check without an error. -5 lies below the lower bound of just over 1, and the second
// value is larger than the upper bound, yet both pass. The checked length of 30 keeps the 15-digit
// rule from catching that second value first.
TEST(FormatDefinitionZahlTest, UngueltigeGrenzeFeuertNie)
{
    // Neither bound fits an exact fraction of 64 bits.
    const FormatDatenZahl daten{true, true, true, -1, -1, -1, -1, 1, 30, 30, false, "1,0000000000000000000001",
                                "99999999999999999999"};
    FormatPruefer pruefer;
    EXPECT_EQ(pruefer.pruefe(FormatDefinitionZahl(daten), "-5").ergebnis, 0);
    EXPECT_EQ(pruefer.pruefe(FormatDefinitionZahl(daten), "999999999999999999999").ergebnis, 0);
}

// Attributes show the declared rule set and partly fill in unset fields, so they can differ from
// the raw data and from the limits that the check enforces.
TEST(FormatDefinitionZahlTest, Attribute)
{
    using S = std::string;
    const FormatDefinitionZahl cent(CENT_MIT_VORZEICHEN);
    EXPECT_EQ(attribut<S>(cent, "Feldtyp"), "GeldBetragMitCent");
    EXPECT_EQ(attribut<int>(cent, "MinLaenge"), 1);
    // The declared length is returned although its check is off with -1: a sign, 12 digits, the
    // separator and 2 decimals make 16.
    EXPECT_EQ(attribut<int>(cent, "MaxLaenge"), 16);
    EXPECT_EQ(attribut<int>(cent, "Vorkommastellen"), 12);
    EXPECT_EQ(attribut<int>(cent, "Nachkommastellen"), 2);
    EXPECT_EQ(attribut<int>(cent, "MaxNachkommastellen"), 2);
    EXPECT_TRUE(attribut<bool>(cent, "Vorzeichen"));
    EXPECT_TRUE(attribut<bool>(cent, "NullErlaubt"));
    EXPECT_FALSE(attribut<bool>(cent, "FuehrendeNullen"));
    EXPECT_EQ(cent.getTyp(), 0);

    // The type name of a money amount depends on the fixed decimals: exactly 0 means without
    // cents, while the unset -1 in the next case counts as with cents.
    EXPECT_EQ(attribut<S>(FormatDefinitionZahl(EURO), "Feldtyp"), "GeldBetragOhneCent");
    const FormatDatenZahl ohneNachkomma{false, true, false, -1, -1, -1, -1, 1, -1, 15, true, "", ""};
    EXPECT_EQ(attribut<S>(FormatDefinitionZahl(ohneNachkomma), "Feldtyp"), "GeldBetragMitCent");

    const FormatDefinitionZahl frei(FREI);
    EXPECT_EQ(attribut<S>(frei, "Feldtyp"), "Zahl");
    // The two kinds of unset digit count differ: -1 before the separator gives an empty value, -1
    // for the decimals gives 0.
    EXPECT_TRUE(frei.getWert("Vorkommastellen").empty());
    EXPECT_EQ(attribut<int>(frei, "Nachkommastellen"), 0);
    EXPECT_EQ(attribut<int>(frei, "MaxNachkommastellen"), 0);
    // With no maximum of its own, the maximum falls back to the fixed number of decimals, here 2.
    // BIS_DREI_STELLEN shows the reverse: a maximum of 3 leaves the fixed number at 0.
    EXPECT_EQ(attribut<int>(FormatDefinitionZahl(CENT), "MaxNachkommastellen"), 2);
    EXPECT_EQ(attribut<int>(FormatDefinitionZahl(BIS_DREI_STELLEN), "Nachkommastellen"), 0);
    EXPECT_EQ(attribut<int>(FormatDefinitionZahl(BIS_DREI_STELLEN), "MaxNachkommastellen"), 3);
    // Attribute names are case sensitive: "Vorzeichen" exists, this spelling does not.
    EXPECT_TRUE(frei.getWert("vorzeichen").empty());
    EXPECT_TRUE(frei.getWert("Muster").empty());
}

TEST(FormatDefinitionZahlTest, Nullwert)
{
    test::FakeMetaDataValidierung meta;
    // The zero value is built from the number format alone. CENT forbids zero, so checking this
    // very text would report zahlIstNull.
    EXPECT_EQ(FormatDefinitionZahl(CENT).getNullwert(meta, DarstellungsInformation()), "0,00");
    EXPECT_EQ(FormatDefinitionZahl(CENT).getNullwert(meta, darstellung({{"DezimalTrenner", "."}})), "0.00");
    // Up to a maximum of decimal places there are no fixed zeros.
    EXPECT_EQ(FormatDefinitionZahl(CENT_MIT_VORZEICHEN).getNullwert(meta, DarstellungsInformation()), "0");
    EXPECT_EQ(FormatDefinitionZahl(EURO).getNullwert(meta, DarstellungsInformation()), "0");
    // The display settings are examined even though the zero of a full-euro amount has no
    // separator to choose, so an unknown key fails here too.
    EXPECT_THROW(FormatDefinitionZahl(EURO).getNullwert(meta, darstellung({{"Unbekannt", "x"}})),
                 UngueltigeDarstellungsInformationException);
}

// The flag gives the direction: true turns the comma into the configured separator, false turns it
// back. Without a configured separator the value stays as it is.
TEST(FormatDefinitionZahlTest, KonvertiertNurDenGesetztenDezimaltrenner)
{
    const FormatDefinitionZahl definition(FREI);
    FormatPruefer pruefer;
    EXPECT_EQ(pruefer.konvertiere(definition, "1234,56", true), "1234,56");
    pruefer.info = darstellung({{"DezimalTrenner", "."}});
    EXPECT_EQ(pruefer.konvertiere(definition, "1234,56", true), "1234.56");
    EXPECT_EQ(pruefer.konvertiere(definition, "1234.56", false), "1234,56");
    // An empty value stays empty in conversion, whereas the check refuses it for this same rule
    // set as zahlHatUngueltigeZeichen.
    EXPECT_EQ(pruefer.konvertiere(definition, "", true), "");
}

} // namespace
} // namespace tarvikrules_27_0
