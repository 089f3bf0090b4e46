// Bulgaria, the Czech Republic, Latvia and Lithuania: forms recognised by a birth date. "Today" is
// fixed to 30 June 2012, so two-digit years lie in 1913 to 2012.
#include "UstIdNrTestHilfen.h"

#include <gtest/gtest.h>

namespace tarvikrules_27_0 {
namespace {

using testhilfen::kZiffern;

class UstIdNrBgCzLvLt : public testhilfen::FesterTag {};

TEST_F(UstIdNrBgCzLvLt, ValidAndInvalidNumbers)
{
    testhilfen::pruefeFaelle({
        // Nine digits.
        {"BG", "123456786", true},
        {"BG", "100000086", true},  // first remainder 10, second weighting
        {"BG", "100000550", true},  // second remainder 10 counts as 0
        {"BG", "123456787", false},
        {"BG", "12345678A", false},
        // Natural persons: month plus 0, 20 or 40.
        {"BG", "7501011232", true},
        {"BG", "7541011231", true},
        {"BG", "7521011237", true},
        {"BG", "7552121230", true},
        {"BG", "7501010010", true}, // remainder 10 counts as 0
        {"BG", "0002291230", true}, // 29 February 2000
        {"BG", "0102291233", false}, // 29 February 2001
        {"BG", "7502301236", false}, // 30 February
        {"BG", "7532121231", false}, // month 32 gives 12, wrong check digit
        // The year is taken from the two digits alone; the century coded in the month is ignored,
        // so 00 with month 22 (1800, no leap year) still counts as 2000.
        {"BG", "0022291234", true},
        // Foreigners and the other check.
        {"BG", "1000000001", true},
        {"BG", "1000000007", true},
        {"BG", "1000000120", true}, // C = 11 counts as 0
        {"BG", "1000000045", true},
        {"BG", "1000000002", false},
        {"BG", "100000000", false},
        {"BG", "12345678901", false},
        {"BG", "+000000001", false},

        // Legal entities.
        {"CZ", "23456787", true},
        {"CZ", "12345679", true},
        {"CZ", "10000020", true}, // 11 - remainder = 10 gives 0
        {"CZ", "10000071", true}, // 11 - remainder = 11 gives 1
        {"CZ", "23456788", false},
        {"CZ", "2345678A", false},
        // Nine digits: old birth numbers.
        {"CZ", "530101123", true},
        {"CZ", "535101123", true}, // month 51 gives 1
        {"CZ", "000229123", true},
        {"CZ", "531231999", true},
        {"CZ", "540101123", false}, // year above 53
        {"CZ", "530230123", false}, // 30 February
        {"CZ", "010229123", false}, // 29 February 2001
        {"CZ", "535231999", false}, // month 52 gives 2, 31 February
        {"CZ", "531331999", false}, // month 13
        {"CZ", "534901123", false}, // month 49 gives -1
        {"CZ", "5301011+3", false},
        {"CZ", "+30101123", false}, // a sign is no digit
        {"CZ", "53+101123", false},
        // Nine digits: special form.
        {"CZ", "612345670", true},
        {"CZ", "610000029", true}, // A = 10
        {"CZ", "610000078", true}, // A = 11
        {"CZ", "612345671", false},
        {"CZ", "712345670", false},
        // Ten digits: birth numbers.
        {"CZ", "7501010000", true},
        {"CZ", "7551010005", true}, // month 51 gives 1
        {"CZ", "1251010002", true}, // year 12 is not later than 2012
        {"CZ", "1262010002", true}, // month 62 gives 12
        {"CZ", "0002290002", true}, // 29 February 2000
        {"CZ", "0452290003", true}, // 29 February 2004
        {"CZ", "5602290001", true}, // 29 February 1956
        {"CZ", "5402290003", false}, // 1954 is no leap year
        {"CZ", "0102290001", false},
        {"CZ", "1301010007", false}, // year 13 lies after 2012 and below 54
        {"CZ", "5351010005", false},
        {"CZ", "8113010004", false}, // month 13
        {"CZ", "7501010001", false}, // not divisible by 11
        {"CZ", "750101000A", false},
        {"CZ", "75010100000", false},

        // Legal entities.
        {"LV", "40003123453", true},
        {"LV", "90003123452", true},
        {"LV", "40000000034", true}, // remainder 10 needs 14 - 10
        {"LV", "40003123454", false},
        // Persons: a date ddMMyy and no check digit.
        {"LV", "31129912345", true},
        {"LV", "29020012345", true}, // 2000 is a leap year
        {"LV", "29021212345", true},
        {"LV", "29029612345", true},
        {"LV", "29020112345", false},
        {"LV", "31049912345", false}, // 31 April
        {"LV", "00019912345", false},
        {"LV", "31139912345", false},
        {"LV", "3112991234", false},
        {"LV", "3112991234A", false},

        // Nine digits.
        {"LT", "123456710", true},
        {"LT", "123456715", true},
        {"LT", "100000019", true},  // first sum
        {"LT", "100000014", true},  // second sum, although the first remainder is 9
        {"LT", "100000810", true},  // first remainder 10, second sum
        {"LT", "123456711", false},
        {"LT", "123456720", false}, // eighth digit not 1
        // Twelve digits.
        {"LT", "123456789011", true},
        {"LT", "123456789016", true},
        {"LT", "100000000013", true}, // first sum
        {"LT", "100000000017", true}, // second sum
        {"LT", "123456789012", false},
        {"LT", "123456789021", false}, // eleventh digit not 1
        {"LT", "1234567890110", false},
        {"LT", "12345678901A", false},
    });
}

TEST_F(UstIdNrBgCzLvLt, FormsWithoutAnyValidCheckDigit)
{
    testhilfen::pruefeKeineErgaenzungGueltig("LV", "4000000002?", kZiffern); // R = -1 and no date
    // No legal-entity number begins with 9, although the weighted sum would give a check digit.
    testhilfen::pruefeKeineErgaenzungGueltig("CZ", "9234567?", kZiffern);
    testhilfen::pruefeKeineErgaenzungGueltig("CZ", "9000000?", kZiffern);
}

TEST_F(UstIdNrBgCzLvLt, CzechYearLimitFollowsTheCurrentYear)
{
    IUstIdNrValidator& tschechien = testhilfen::validatorFuer("CZ");
    EXPECT_FALSE(tschechien.istGueltig("1301010007"));
    DatumsUtils::setzeHeuteFuerTest(boost::gregorian::date(2013, 1, 1));
    EXPECT_TRUE(tschechien.istGueltig("1301010007"));
}

} // namespace
} // namespace tarvikrules_27_0
