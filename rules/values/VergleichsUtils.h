#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <string>

namespace tarvikrules_27_0 {

class XALRationalNumber;

// Operator codes of the generated rules: 0 >, 1 !=, 2 <, 3 ==, 4 >=, 5 <=, and for numbers the
// tolerance comparisons 8 |a-b| > 10, 9 > 5, 10 > 2, 11 > 1. Other codes are generator errors.
using Vergleichsoperator = int;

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
