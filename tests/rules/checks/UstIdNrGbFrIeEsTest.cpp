// The United Kingdom, France, Ireland and Spain: several forms with letters.
#include "UstIdNrTestHilfen.h"

#include <gtest/gtest.h>

namespace tarvikrules_27_0 {
namespace {

using testhilfen::kGrossbuchstaben;
using testhilfen::kZiffern;

TEST(UstIdNrGbFrIeEs, ValidAndInvalidNumbers)
{
    testhilfen::pruefeFaelle({
        // Government departments and health authorities.
        {"GB", "GD000", true},
        {"GB", "GD123", true},
        {"GB", "GD499", true},
        {"GB", "HA500", true},
        {"GB", "HA999", true},
        {"GB", "GD500", false},
        {"GB", "HA499", false},
        {"GB", "gd123", false},
        {"GB", "XY123", false},
        {"GB", "GD+12", false}, // a sign is no digit
        {"GB", "GD12", false},
        // Nine digits, S mod 97 = 0.
        {"GB", "234567847", true},
        {"GB", "100000089", true}, // E = 1000000 lies in no excluded range
        {"GB", "970000171", true}, // E = 9700001
        {"GB", "010000090", false}, // E = 100000
        {"GB", "099999948", false}, // E = 999999
        {"GB", "949000138", false}, // E = 9490001
        {"GB", "970000073", false}, // E = 9700000
        {"GB", "999000103", false}, // E = 9990001
        {"GB", "999999973", false}, // E = 9999999
        // Nine digits, (S + 55) mod 97 = 0.
        {"GB", "123456727", true},
        {"GB", "000000042", true}, // E = 0
        {"GB", "100000132", true}, // E = 1000001
        {"GB", "970000018", true},
        {"GB", "000000140", false}, // E = 1
        {"GB", "010000133", false}, // E = 100001
        {"GB", "100000034", false}, // E = 1000000
        {"GB", "123456728", false},
        {"GB", "000000000", false}, // number 0
        {"GB", "12345672A", false},
        {"GB", "+23456727", false},
        // Twelve digits with a branch.
        {"GB", "123456727001", true},
        {"GB", "234567847999", true},
        {"GB", "123456727000", false}, // branch 0
        {"GB", "123456727+01", false},
        {"GB", "123456728001", false},
        {"GB", "1234567270", false},

        // Digit key.
        {"FR", "32123456789", true},
        {"FR", "05987654321", true},
        {"FR", "33123456789", false},
        {"FR", "+5987654321", false}, // a sign is no digit
        // Letter key, letter first.
        {"FR", "AL123456789", true},
        {"FR", "A0000000009", true},
        {"FR", "AA000000007", true},
        {"FR", "HJ000000010", true},
        {"FR", "ZZ000000002", true},
        {"FR", "AL123456788", false},
        {"FR", "al123456789", false},
        // Letter key, digit first and letter second.
        {"FR", "1G123456789", true},
        {"FR", "0A000000010", true},
        {"FR", "9Z000000008", true},
        {"FR", "1G123456788", false},
        {"FR", "1G12345678A", false},
        {"FR", "1G12345678", false},
        {"FR", "12000000003", false}, // two digits take only the digit key

        // Eight characters, digit form.
        {"IE", "1234567T", true},
        {"IE", "7654321G", true},
        {"IE", "1000016W", true}, // remainder 0 gives W
        {"IE", "1234567U", false},
        {"IE", "1234567t", false},
        {"IE", "1234567X", false},
        // Eight characters, old form with a letter in position 2.
        {"IE", "1A23456W", true},
        {"IE", "9Z87654Q", true},
        {"IE", "1A23456T", false},
        {"IE", "1+23456W", false},
        {"IE", "AA23456W", false},
        // Nine characters.
        {"IE", "1234567FA", true},
        {"IE", "7654321SI", true},
        {"IE", "1000006WH", true},
        {"IE", "1234567GA", false},
        {"IE", "1234567Fa", false},
        {"IE", "123456A7FA", false},

        // Persons.
        {"ES", "12345678Z", true},
        {"ES", "98765432M", true},
        {"ES", "00000000T", true},
        {"ES", "X1234567L", true},
        {"ES", "K1234567L", true},
        {"ES", "L1234567L", true},
        {"ES", "M1234567L", true},
        {"ES", "Y1234567X", true},
        {"ES", "Z1234567R", true},
        {"ES", "12345678A", false},
        {"ES", "X1234567M", false},
        {"ES", "12345678z", false},
        // Legal entities with a check letter.
        {"ES", "A1234567D", true},
        {"ES", "N1234567D", true},
        {"ES", "P1234567D", true},
        {"ES", "Q1234567D", true},
        {"ES", "W1234567D", true},
        {"ES", "C7654321D", true},
        {"ES", "B0000000J", true}, // S mod 10 = 0 gives J
        {"ES", "A1234567E", false},
        {"ES", "J1234567D", false}, // J only with a digit
        {"ES", "a1234567D", false},
        // Legal entities with a check digit.
        {"ES", "A12345674", true},
        {"ES", "J12345674", true},
        {"ES", "H12345674", true},
        {"ES", "U12345674", true},
        {"ES", "V12345674", true},
        {"ES", "C76543214", true},
        {"ES", "A12345675", false},
        {"ES", "K12345674", false}, // K only with a letter
        {"ES", "123456784", false},
        // Neither letter nor digit at the end, non-digits inside, lengths.
        {"ES", "A1234567+", false},
        {"ES", "A12345B7D", false},
        {"ES", "A1234567", false},
        {"ES", "A1234567DD", false},
    });
}

TEST(UstIdNrGbFrIeEs, FormsWithoutAnyValidCheckCharacter)
{
    // 'I' and 'O' have no key value in France, in either position.
    for (const char* muster : {"I?123456789", "?I123456789", "O?123456789", "?O123456789"}) {
        testhilfen::pruefeKeineErgaenzungGueltig("FR", muster, kZiffern);
        testhilfen::pruefeKeineErgaenzungGueltig("FR", muster, kGrossbuchstaben);
    }
    // A second Irish letter after 'I' has no value.
    testhilfen::pruefeKeineErgaenzungGueltig("IE", "1234567?J", kGrossbuchstaben);
    testhilfen::pruefeKeineErgaenzungGueltig("IE", "1234567?Z", kGrossbuchstaben);
    // 'J' with a check letter is no form in Spain.
    testhilfen::pruefeKeineErgaenzungGueltig("ES", "J1234567?", kGrossbuchstaben);
}

} // namespace
} // namespace tarvikrules_27_0
