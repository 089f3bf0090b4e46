#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <string>

namespace tarvikrules_27_0 {

class XALRationalNumber;

// Operator codes of the generated rules: 0 >, 1 !=, 2 <, 3 ==, 4 >=, 5 <=, and for numbers the
// tolerance comparisons 8 |a-b| > 10, 9 > 5, 10 > 2, 11 > 1. Other codes are generator errors.
using Vergleichsoperator = int;

// The operator codes by name.
namespace Vergleich {
constexpr Vergleichsoperator GROESSER = 0;
constexpr Vergleichsoperator UNGLEICH = 1;
constexpr Vergleichsoperator KLEINER = 2;
constexpr Vergleichsoperator GLEICH = 3;
constexpr Vergleichsoperator GROESSER_GLEICH = 4;
constexpr Vergleichsoperator KLEINER_GLEICH = 5;
constexpr Vergleichsoperator ABSTAND_UEBER_10 = 8;
constexpr Vergleichsoperator ABSTAND_UEBER_5 = 9;
constexpr Vergleichsoperator ABSTAND_UEBER_2 = 10;
constexpr Vergleichsoperator ABSTAND_UEBER_1 = 11;
} // namespace Vergleich

namespace VergleichsUtils {

// 0 holds and stays, 1 holds but may change, 2 does not hold (also for invalid or not relevant operands).
int vergleicheZahlen(Vergleichsoperator code, const XALRationalNumber& a, const XALRationalNumber& b);
// False when either date is no date.
bool vergleicheDaten(Vergleichsoperator code, const boost::gregorian::date& d1, const boost::gregorian::date& d2);
// False when either text is empty; only == and != are allowed.
bool vergleicheStrings(Vergleichsoperator code, const std::string& s1, const std::string& s2);
// Whether the change flags allow the order of a and b to change.
bool aenderungMoeglich(const XALRationalNumber& a, const XALRationalNumber& b);

} // namespace VergleichsUtils
} // namespace tarvikrules_27_0
