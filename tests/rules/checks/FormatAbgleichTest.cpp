// The order of the number checks: a value that breaks several rules of its format is reported once,
// under the id of the first check in the order plus sign, characters, digit count, sign and zero,
// separator, decimal places, digits before the separator, zero, leading zeros, length, range.

#include "FormatTestHilfen.h"

#include "rules/checks/FormatDefinitionZahl.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvikrules_27_0 {
namespace {

using test::Befund;
using test::FormatPruefer;

// Fields: vorzeichen, nullErlaubt, fuehrendeNullen, vorkommastellen, nachkommastellen,
// maxNachkommastellen, minLaengePruefung, minLaenge, maxLaengePruefung, maxLaenge, geldBetrag, minWert,
// maxWert.
const FormatDatenZahl EURO{false, false, false, 12, 0, -1, -1, 1, -1, 12, true, "", ""};
const FormatDatenZahl EURO_VORZEICHEN_NULL{true, true, false, 12, 0, -1, -1, 1, -1, 13, true, "", ""};
const FormatDatenZahl CENT{false, false, false, 12, 2, -1, -1, 1, -1, 15, true, "", ""};
const FormatDatenZahl ZAHL_LAENGEN{false, false, false, 5, 0, -1, 2, 1, 4, 4, false, "20", "5000"};

struct Fall {
    const FormatDatenZahl& daten;
    const char* wert;
    const char* id; // the first finding
};

TEST(FormatAbgleichTest, ZahlMeldetDieErsteVerletzteRegel)
{
    const std::string sechzehnNullen = "-" + std::string(16, '0');
    const Fall faelle[] = {
        {EURO, "+05,5", "zahlMitPlus"},                                        // plus before characters
        {EURO, "12345678901234567x", "zahlHatUngueltigeZeichen"},              // characters before digit count
        {EURO, sechzehnNullen.c_str(), "stelligkeitZuLang"},                   // digit count before sign
        {EURO_VORZEICHEN_NULL, "-0,0", "zahlNullEnthaeltVorzeichen"},          // zero with sign before separator
        {EURO, "-0,5", "zahlMitVorzeichen"},                                   // sign before separator
        {EURO, "-0", "zahlIstNull"},                                           // unsigned money: -0 is zero
        {EURO, "07,5", "zahlHatDezimalTrenner"},                               // separator before leading zeros
        {CENT, "1234567890123", "zahlOhneDezimalTrenner"},                     // separator before digits
        {CENT, "1234567890123,5", "zahlFalscheAnzahlNachkommastellen"},        // places before digits
        {EURO, "0000000000000", "zahlZuvieleVorkommastellen"},                 // digits before zero
        {EURO, "00", "zahlIstNull"},                                           // zero before leading zeros
        {ZAHL_LAENGEN, "012", "zahlHatFuehrendeNullen"},                       // leading zeros before range
        {ZAHL_LAENGEN, "5", "zahlZuKurz"},                                     // length before minimum
        {ZAHL_LAENGEN, "12345", "zahlZuLang"},                                 // length before maximum
        {ZAHL_LAENGEN, "19", "zahlZuKlein"},
        {ZAHL_LAENGEN, "5001", "zahlZuGross"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wert);
        const Befund befund = FormatPruefer().pruefe(FormatDefinitionZahl(fall.daten), fall.wert);
        EXPECT_EQ(1, befund.ergebnis);
        ASSERT_EQ(1u, befund.fehler.size());
        EXPECT_EQ(fall.id, befund.id());
    }
}

} // namespace
} // namespace tarvikrules_27_0
