// The member states whose VAT identification number has a single form.
#include "rules/checks/UstIdNrLaenderValidatoren.h"
#include "rules/checks/VerifierHilfen.h"

namespace tarvikrules_27_0 {

namespace {

using Ziffern = std::vector<std::int32_t>;
using verifierhilfen::pruefzifferMod11_10;
using verifierhilfen::zehnerErgaenzung;

} // namespace

bool AustriaValidator::istGueltig(const std::string& nummer) const
{
    if (nummer.size() != 9 || nummer[0] != 'U')
        return false;
    // The nine characters less the U leave eight digits, so d[7] is the check digit.
    const Ziffern d = zerlegeZiffern(teil(nummer, 2, 9)); // d[0] is position 2
    if (d.empty())
        return false;
    const int summe
        = d[0] + d[2] + d[4] + d[6] + quersummeDoppelt(d[1]) + quersummeDoppelt(d[3]) + quersummeDoppelt(d[5]) + 4;
    return zehnerErgaenzung(summe) == d[7];
}

bool BelgienValidator::istGueltig(const std::string& nummer) const
{
    if (nummer.size() != 10)
        return false;
    const auto erste = leseZahl(teil(nummer, 1, 1));
    const auto zweite = leseZahl(teil(nummer, 2, 2));
    if (!erste || *erste != 0 || !zweite || *zweite < 1)
        return false;
    const auto n = leseZahl(teil(nummer, 1, 8));
    const auto c = leseZahl(teil(nummer, 9, 10));
    // 01234567 leaves 48 modulo 97 and needs 97 - 48 = 49. A multiple of 97 needs 97, never 00.
    return n && c && *c == 97 - *n % 97;
}

bool ZypernValidator::istGueltig(const std::string& nummer) const
{
    static const int t[10] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
    if (nummer.size() != 9)
        return false;
    const Ziffern d = zerlegeZiffern(teil(nummer, 1, 8));
    if (d.empty() || (d[0] == 1 && d[1] == 2))
        return false;
    // The digits at even indexes are swapped through t, the others count as they are. 10000000
    // gives 0 + 1 + 1 + 1 = 3 and so the letter D.
    const int summe = t[d[0]] + d[1] + t[d[2]] + d[3] + t[d[4]] + d[5] + t[d[6]] + d[7];
    return nummer[8] == 'A' + summe % 26;
}

bool DeutschlandValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    // The size test has to stay in front: it guards d[0], d[8] and the eight digits cut for the
    // check.
    return d.size() == 9 && d[0] != 0 && pruefzifferMod11_10(std::string_view(nummer).substr(0, 8)) == d[8];
}

bool DaenemarkValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    // The check digit takes part with weight 1, so the whole sum must divide by 11: 10000009 gives
    // 2 + 9 = 11.
    return d.size() == 8 && d[0] != 0 && gewichteteSumme(d, {2, 7, 6, 5, 4, 3, 2, 1}) % 11 == 0;
}

bool EstlandValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    if (d.size() != 9 || d[0] != 1 || d[1] != 0)
        return false;
    return zehnerErgaenzung(gewichteteSumme(d, {3, 7, 1, 3, 7, 1, 3, 7})) == d[8];
}

bool GriechenlandValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    // The second modulo turns remainder 10 into check digit 0: 00000005 sums to 10 and needs 0.
    return d.size() == 9 && gewichteteSumme(d, {256, 128, 64, 32, 16, 8, 4, 2}) % 11 % 10 == d[8];
}

bool FinnlandValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    if (d.size() != 8)
        return false;
    // Remainder 1 gives 10, for which no number is valid; remainder 0 gives 11, which stands for
    // check digit 0.
    int c = 11 - gewichteteSumme(d, {7, 9, 10, 5, 8, 4, 2}) % 11;
    if (c == 10)
        return false;
    if (c == 11)
        c = 0;
    return c == d[7];
}

bool KroatienValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    return d.size() == 11 && pruefzifferMod11_10(std::string_view(nummer).substr(0, 10)) == d[10];
}

bool UngarnValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    return d.size() == 8 && zehnerErgaenzung(gewichteteSumme(d, {9, 7, 3, 1, 9, 7, 3})) == d[7];
}

bool ItalienValidator::istGueltig(const std::string& nummer) const
{
    if (nummer.size() != 11)
        return false;
    const auto amt = leseZahl(teil(nummer, 8, 10));
    // Positions 8 to 10 must hold 001 to 100 or one of four single values; 000 is refused.
    if (!amt || !((*amt >= 1 && *amt <= 100) || *amt == 120 || *amt == 121 || *amt == 888 || *amt == 999))
        return false;
    const Ziffern d = zerlegeZiffern(nummer);
    if (d.empty())
        return false;
    int summe = 0;
    // Digits go in pairs, the second of each through quersummeDoppelt; d[10] stays out as the
    // check digit.
    for (int i = 0; i < 10; i += 2)
        summe += d[i] + quersummeDoppelt(d[i + 1]);
    return zehnerErgaenzung(summe) == d[10];
}

bool LuxemburgValidator::istGueltig(const std::string& nummer) const
{
    if (nummer.size() != 8)
        return false;
    const auto n = leseZahl(teil(nummer, 1, 6));
    const auto c = leseZahl(teil(nummer, 7, 8));
    // 100000 leaves 53 modulo 89, so 10000053 is valid.
    return n && c && *n % 89 == *c;
}

bool MaltaValidator::istGueltig(const std::string& nummer) const
{
    if (nummer.size() != 8)
        return false;
    const auto n = leseZahl(teil(nummer, 1, 6));
    if (!n || *n < 100001)
        return false;
    const auto c = leseZahl(teil(nummer, 7, 8));
    const Ziffern d = zerlegeZiffern(teil(nummer, 1, 6));
    // 100001 sums to 3 + 9 = 12 and needs 37 - 12 = 25. The result runs from 1 to 37, so 00 never
    // fits.
    return c && !d.empty() && 37 - gewichteteSumme(d, {3, 4, 6, 7, 8, 9}) % 37 == *c;
}

bool NiederlandeValidator::istGueltig(const std::string& nummer) const
{
    if (nummer.size() != 12 || nummer[9] != 'B')
        return false;
    const auto c = leseZahl(teil(nummer, 11, 12));
    if (!c || *c == 0)
        return false;
    const Ziffern d = zerlegeZiffern(teil(nummer, 1, 9));
    if (d.empty())
        return false;
    const int rest = gewichteteSumme(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    // Remainder 10 has no check digit, so such a number is invalid whatever its ninth digit.
    return rest != 10 && rest == d[8];
}

bool PolenValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    if (d.size() != 10)
        return false;
    const int rest = gewichteteSumme(d, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
    return rest != 10 && rest == d[9];
}

bool PortugalValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    if (d.size() != 9)
        return false;
    int c = 11 - gewichteteSumme(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    // Remainders 0 and 1 give 11 and 10, and both stand for check digit 0.
    if (c >= 10)
        c = 0;
    return c == d[8];
}

bool RumaenienValidator::istGueltig(const std::string& nummer) const
{
    // Must precede the padding: with more than ten characters the unsigned 10 - size would wrap
    // around.
    if (nummer.size() < 5 || nummer.size() > 10)
        return false;
    // Leading zeros line short numbers up with the weights. 12340 becomes 0000012340, sums to 34,
    // and 340 % 11 = 10 turns into check digit 0.
    const Ziffern e = zerlegeZiffern(std::string(10 - nummer.size(), '0') + nummer);
    if (e.empty())
        return false;
    int c = 10 * gewichteteSumme(e, {7, 5, 3, 2, 1, 7, 5, 3, 2}) % 11;
    if (c == 10)
        c = 0;
    return c == e[9];
}

bool SchwedenValidator::istGueltig(const std::string& nummer) const
{
    if (nummer.size() != 12)
        return false;
    const Ziffern d = zerlegeZiffern(teil(nummer, 1, 10));
    if (d.empty())
        return false;
    // d[8] is added ahead of the loop because its neighbour d[9] is the check digit and must not
    // enter the sum.
    int summe = quersummeDoppelt(d[8]);
    for (int i = 0; i < 8; i += 2)
        summe += quersummeDoppelt(d[i]) + d[i + 1];
    if (zehnerErgaenzung(summe) != d[9])
        return false;
    const auto suffix = leseZahl(teil(nummer, 11, 12));
    return suffix && *suffix == 1;
}

bool SlowenienValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    if (d.size() != 8 || d[0] == 0)
        return false;
    const int c = 11 - gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2}) % 11;
    // The reverse of FinnlandValidator: here 11 is refused and 10 stands for check digit 0.
    if (c == 11)
        return false;
    if (c == 10)
        return d[7] == 0;
    return c == d[7];
}

bool SlowakeiValidator::istGueltig(const std::string& nummer) const
{
    const Ziffern d = zerlegeZiffern(nummer);
    if (d.size() != 10)
        return false;
    const int dritte = d[2];
    if (!(dritte == 2 || dritte == 3 || dritte == 4 || dritte == 7 || dritte == 8 || dritte == 9))
        return false;
    const auto n = leseZahl(nummer);
    // The lower bound refuses a leading 0; there is no separate check digit, the whole number must
    // divide by 11.
    return n && *n >= 1000000000 && *n % 11 == 0;
}

} // namespace tarvikrules_27_0
