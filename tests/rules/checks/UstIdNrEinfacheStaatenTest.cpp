// The twenty member states with a single form of VAT identification number.
#include "UstIdNrTestHilfen.h"

#include <gtest/gtest.h>

namespace tarvikrules_27_0 {
namespace {

using testhilfen::kGrossbuchstaben;
using testhilfen::kZiffern;

// The rows are grouped by state, and pruefeFaelle sends each one to the shared validator of its
// code. A wrong answer is recorded and the loop goes on, so one run shows every deviating row,
// while a code without a validator throws and ends the test. The day is not fixed here, so numbers
// whose validity depends on today's date belong in a test based on FesterTag.
TEST(UstIdNrEinfacheStaaten, ValidAndInvalidNumbers)
{
    // Some refused rows carry a correct checksum, so that only the rule noted beside them can turn
    // them down: DK 01234005 sums to 7 + 12 + 15 + 16 + 5 = 55, a multiple of 11, and falls on its
    // leading 0. Accepted rows pin the edges: in LU 23456752 the last two digits are 234567 mod 89
    // = 52, and MT 20003937 sums to 6 + 24 + 81 = 111 = 3 * 37, where the check pair is 37 and not
    // 00. Keep such sums intact when changing a row.
    testhilfen::pruefeFaelle({
        {"AT", "U12345675", true},
        {"AT", "U00000006", true},
        {"AT", "U98765434", true},
        {"AT", "U12345674", false}, // check digit
        {"AT", "12345675", false},
        {"AT", "u12345675", false},
        {"AT", "X12345675", false},
        {"AT", "U1234567A", false},
        {"AT", "U123456750", false},

        {"BE", "0123456749", true},
        {"BE", "0987654394", true},
        {"BE", "0123456748", false},
        {"BE", "1123456749", false}, // first digit not 0
        {"BE", "0023456749", false}, // second digit 0
        {"BE", "012345674", false},
        {"BE", "01234567A9", false},

        {"CY", "10345678D", true},
        {"CY", "00000000E", true},
        {"CY", "10345678E", false},
        {"CY", "10345678d", false},
        {"CY", "103456783", false},
        {"CY", "1034567XD", false},
        {"CY", "10345678DD", false},

        {"DE", "123456788", true},
        {"DE", "987654328", true},
        {"DE", "111111117", true},
        {"DE", "123456789", false},
        {"DE", "023456788", false}, // leading 0
        {"DE", "12345678", false},

        {"DK", "23456788", true},
        {"DK", "98765433", true},
        {"DK", "23456789", false},
        {"DK", "01234005", false}, // divisible by 11, but leading 0

        {"EE", "101234568", true},
        {"EE", "100000007", true},
        {"EE", "109876546", true},
        {"EE", "101234567", false},
        {"EE", "111234568", false}, // second digit not 0
        {"EE", "201234568", false}, // first digit not 1

        {"EL", "123456783", true},
        {"EL", "100000090", true}, // remainder 10 gives 0
        {"EL", "123456784", false},
        {"EL", "12345678", false},

        {"FI", "23456780", true},
        {"FI", "10000020", true}, // C = 11 counts as 0
        {"FI", "23456781", false},
        {"FI", "234567800", false},

        {"HR", "12345678903", true},
        {"HR", "00000000001", true},
        {"HR", "98765432106", true},
        {"HR", "12345678904", false},
        {"HR", "1234567890", false},

        {"HU", "23456787", true},
        {"HU", "10000070", true}, // R = 0
        {"HU", "23456788", false},

        {"IT", "12345670017", true},
        {"IT", "12345671007", true},
        {"IT", "12345671205", true},
        {"IT", "12345671213", true},
        {"IT", "12345678887", true},
        {"IT", "12345679992", true},
        {"IT", "12345670018", false},
        {"IT", "12345670007", false}, // office 000
        {"IT", "12345671017", false}, // office 101
        {"IT", "12345671227", false}, // office 122
        {"IT", "1234567A017", false},
        {"IT", "1234567+017", false},

        {"LU", "23456752", true},
        {"LU", "98765421", true},
        {"LU", "00000000", true}, // 0 mod 89 = 0
        {"LU", "23456753", false},
        {"LU", "-0000000", false}, // a sign is no digit
        {"LU", "+0000000", false},
        {"LU", "00000+00", false},
        {"LU", "2345675", false},

        {"MT", "23456734", true},
        {"MT", "20003937", true}, // check 37
        {"MT", "10001737", true}, // check 37
        {"MT", "10000125", true}, // smallest allowed number 100001
        {"MT", "23456735", false},
        {"MT", "10000037", false}, // below 100001
        {"MT", "100001+5", false},

        {"NL", "123456782B01", true},
        {"NL", "987654329B12", true},
        {"NL", "123456783B01", false},
        {"NL", "123456782B00", false},
        {"NL", "123456782b01", false},
        {"NL", "123456782B+1", false},
        {"NL", "123456782X01", false},

        {"PL", "5210000109", true},
        {"PL", "9876543210", true},
        {"PL", "5210000108", false},

        {"PT", "123456789", true},
        {"PT", "100000070", true}, // C = 10 counts as 0
        {"PT", "100000010", true}, // C = 11 counts as 0
        {"PT", "123456788", false},

        {"RO", "123453", true},
        {"RO", "1234567897", true},
        {"RO", "12340", true},
        {"RO", "99991", true},
        {"RO", "10080", true}, // C = 10 counts as 0
        {"RO", "0000123453", true},
        {"RO", "123454", false},
        {"RO", "1234", false},
        {"RO", "12345678970", false},
        {"RO", "+23453", false},

        {"SE", "123456789701", true},
        {"SE", "987654321701", true},
        {"SE", "123456789702", false}, // suffix not 01
        {"SE", "123456789801", false},
        {"SE", "1234567897+1", false},

        {"SI", "23456787", true},
        {"SI", "98765434", true},
        {"SI", "20000090", true}, // C = 10 with last digit 0
        {"SI", "20000091", false},
        {"SI", "23456788", false},
        {"SI", "03456787", false},

        {"SK", "1234567807", true},
        {"SK", "1290000008", true},
        {"SK", "9870000008", true},
        {"SK", "1230000002", true},
        {"SK", "1234567808", false},
        {"SK", "1204567807", false}, // third digit 0
        {"SK", "1210000000", false}, // third digit 1
        {"SK", "0020000002", false}, // below 1000000000
    });
}

// States differ on a check value that has no single digit: some count it as 0, others give out no
// such number. The first four patterns are of the second kind, and trying every digit at '?'
// catches a validator that folds the value to 0 or to its last digit.
TEST(UstIdNrEinfacheStaaten, PrefixesWithoutAnyValidCheckCharacter)
{
    // The weighted sum is 2*7 + 1*4 + 8*2 = 34, and 11 - 34 mod 11 = 10. Finland counts only 11 as
    // 0, as 10000020 in the table shows.
    testhilfen::pruefeKeineErgaenzungGueltig("FI", "2000018?", kZiffern);     // C = 10
    // The sum 1*6 + 1*6 + 6*7 = 54 leaves 10 when divided by 11.
    testhilfen::pruefeKeineErgaenzungGueltig("PL", "100000016?", kZiffern);   // R = 10
    // The sum 2*8 + 3*2 = 22 leaves 0, so C is 11 - 0. Slovenia is the reverse of Finland: 10
    // becomes 0 and 11 is refused.
    testhilfen::pruefeKeineErgaenzungGueltig("SI", "2000003?", kZiffern);     // C = 11
    // The sum 1*9 + 6*2 = 21 leaves 10. The suffix B01 is an accepted one, so it cannot be the
    // cause of the refusal.
    testhilfen::pruefeKeineErgaenzungGueltig("NL", "10000006?B01", kZiffern); // R = 10
    // All 26 letters are tried, so a wrong check letter cannot explain the refusal. It must come
    // from the digits, which start with 12, while 10345678D is accepted.
    testhilfen::pruefeKeineErgaenzungGueltig("CY", "12345678?", kGrossbuchstaben);
}

} // namespace
} // namespace tarvikrules_27_0
