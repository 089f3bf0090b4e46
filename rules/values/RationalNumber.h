#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace tarvikrules_27_0 {

// Raised when the integer part of an invalid fraction is asked for.
class DivisionByZero : public std::runtime_error {
public:
    explicit DivisionByZero(const std::string& meldung);
    virtual ~DivisionByZero();
};

// Exact fraction of two signed 64-bit integers. Zero denominators, divisions by zero and results that
// do not fit 64 bits give an invalid value instead of an exception; every later operation on an
// invalid value stays invalid or answers false. All intermediate results are computed in 128 bits.
class RationalNumber {
public:
    RationalNumber();
    RationalNumber(int wert);
    RationalNumber(long wert);
    RationalNumber(long long wert);
    RationalNumber(unsigned int wert);
    RationalNumber(unsigned long wert);
    // Denominator < 0 moves the sign to the numerator; denominator 0 gives an invalid value.
    RationalNumber(int zaehler, int nenner);
    // Reads digits, ',' or '.' as decimal separator and '-' anywhere; ignores every other character.
    explicit RationalNumber(const std::string& text);
    // Takes the fields over (not reduced); a zero denominator makes the value invalid.
    RationalNumber(std::int64_t zaehler, std::int64_t nenner, bool gekuerzt, bool wertUngueltig);

    RationalNumber(const RationalNumber& other);
    RationalNumber& operator=(const RationalNumber& other);

    RationalNumber& operator+=(const RationalNumber& rechts);
    RationalNumber& operator-=(const RationalNumber& rechts);
    RationalNumber& operator*=(const RationalNumber& rechts);
    RationalNumber& operator/=(const RationalNumber& rechts);
    RationalNumber& operator+=(int rechts);
    RationalNumber& operator-=(int rechts);
    RationalNumber& operator*=(int rechts);
    RationalNumber& operator/=(int rechts);
    RationalNumber operator-() const;

    RationalNumber abs() const;
    RationalNumber kehrwert() const;

    // Rounding kind: 1 towards plus infinity, 2 towards minus infinity, otherwise half away from zero.
    RationalNumber runde(int kommastellen, int rundungsArt) const;
    // Decimal text with ',' and exactly kommastellen decimals; "Ungültiger Wert" for an invalid value.
    std::string toString(int kommastellen, int rundungsArt) const;
    // "z" or "z/n"; "Ungültiger Wert" for an invalid value.
    std::string toBruchString() const;
    // Integer part, truncated towards zero; throws DivisionByZero for an invalid value.
    std::int64_t toLong() const;

    bool isWertUngueltig() const;
    void setzeUngueltig();
    bool einerUngueltig(const RationalNumber& other) const;
    void kuerze(bool erzwingen);

    bool operator==(const RationalNumber& rechts) const;
    bool operator!=(const RationalNumber& rechts) const;
    bool operator<(const RationalNumber& rechts) const;
    bool operator<=(const RationalNumber& rechts) const;
    bool operator>(const RationalNumber& rechts) const;
    bool operator>=(const RationalNumber& rechts) const;
    bool operator==(int rechts) const;
    bool operator!=(int rechts) const;
    bool operator<(int rechts) const;
    bool operator<=(int rechts) const;
    bool operator>(int rechts) const;
    bool operator>=(int rechts) const;

    // Greatest common divisor of the absolute values (Stein); 0 when either argument is 0.
    // Throws std::runtime_error for the one unrepresentable answer 2^63.
    static std::int64_t ggT(std::int64_t a, std::int64_t b);
    // 10^|n|; throws std::runtime_error when the power does not fit 64 bits (|n| > 18).
    static std::int64_t zehnHoch(int n);

private:
    std::int64_t zaehler_;
    std::int64_t nenner_;
    bool gekuerzt_;
    bool wertUngueltig_;

    static RationalNumber ungueltig();
    static RationalNumber ausBruch(__int128 zaehler, __int128 nenner);
    RationalNumber& addiere(const RationalNumber& rechts, bool abziehen);
    void setzeAusText(const std::string& text);
    bool kleinerAls(const RationalNumber& rechts) const;
};

RationalNumber operator+(RationalNumber links, const RationalNumber& rechts);
RationalNumber operator-(RationalNumber links, const RationalNumber& rechts);
RationalNumber operator*(RationalNumber links, const RationalNumber& rechts);
RationalNumber operator/(RationalNumber links, const RationalNumber& rechts);
RationalNumber operator+(RationalNumber links, int rechts);
RationalNumber operator-(RationalNumber links, int rechts);
RationalNumber operator*(RationalNumber links, int rechts);
RationalNumber operator/(RationalNumber links, int rechts);

RationalNumber abs(const RationalNumber& zahl);
RationalNumber kehrwert(const RationalNumber& zahl);
RationalNumber runde(const RationalNumber& zahl, int kommastellen, int rundungsArt);

std::ostream& operator<<(std::ostream& out, const RationalNumber& zahl);

} // namespace tarvikrules_27_0
