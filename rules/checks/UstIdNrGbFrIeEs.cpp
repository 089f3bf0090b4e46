// The member states whose VAT identification number has several forms with letters: the United
// Kingdom, France, Ireland and Spain.
#include "rules/checks/UstIdNrLaenderValidatoren.h"
#include "rules/checks/VerifierHilfen.h"

#include <cstring>

namespace tarvikrules_27_0 {

namespace {

using Ziffern = std::vector<std::int32_t>;

bool liegtIn(std::int64_t wert, std::int64_t von, std::int64_t bis)
{
    return wert >= von && wert <= bis;
}

// Value of a French key character; -1 for 'I', 'O', lower-case letters and everything else.
int franzoesischerWert(char zeichen)
{
    if (zeichen >= '0' && zeichen <= '9')
        return zeichen - '0';
    if (zeichen >= 'A' && zeichen <= 'H')
        return zeichen - 'A' + 10;
    if (zeichen >= 'J' && zeichen <= 'N')
        return zeichen - 'J' + 18;
    if (zeichen >= 'P' && zeichen <= 'Z')
        return zeichen - 'P' + 23;
    return -1;
}

// Value of the Irish check letter: 'A' to 'V' give 1 to 22, 'W' gives 0, anything else -1.
int irischerPruefwert(char zeichen)
{
    if (zeichen >= 'A' && zeichen <= 'V')
        return zeichen - 'A' + 1;
    return zeichen == 'W' ? 0 : -1;
}

// Value of the Irish second letter: 'A' to 'I' give 1 to 9, anything else -1.
int irischerZusatzwert(char zeichen)
{
    return zeichen >= 'A' && zeichen <= 'I' ? zeichen - 'A' + 1 : -1;
}

// True when the character is one of the given ones (the terminating zero is never matched).
bool istEinesVon(char zeichen, const char* auswahl)
{
    return zeichen != '\0' && std::strchr(auswahl, zeichen) != nullptr;
}

} // namespace

bool BritannienValidator::istGueltig(const std::string& nummer) const
{
    const std::size_t laenge = nummer.size();
    if (laenge == 5) {
        const auto n = leseZahl(teil(nummer, 3, 5));
        if (!n)
            return false;
        const std::string_view praefix = teil(nummer, 1, 2);
        return (praefix == "GD" && liegtIn(*n, 0, 499)) || (praefix == "HA" && liegtIn(*n, 500, 999));
    }
    if (laenge != 9 && laenge != 12)
        return false;
    if (laenge == 12) {
        const auto filiale = leseZahl(teil(nummer, 10, 12));
        if (!filiale || *filiale == 0)
            return false;
    }
    const auto ganz = leseZahl(teil(nummer, 1, 9));
    if (!ganz || *ganz == 0)
        return false;
    const Ziffern d = zerlegeZiffern(teil(nummer, 1, 9));
    const int summe = gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2, 10, 1});
    const std::int64_t e = leseZahl(teil(nummer, 1, 7)).value_or(0); // digits, checked above
    if (summe % 97 == 0)
        return !(liegtIn(e, 100000, 999999) || liegtIn(e, 9490001, 9700000) || liegtIn(e, 9990001, 9999999));
    return (summe + 55) % 97 == 0 && !liegtIn(e, 1, 1000000);
}

bool FrankreichValidator::istGueltig(const std::string& nummer) const
{
    if (nummer.size() != 11)
        return false;

    // Digit key: positions 1 and 2 are the key of the nine-digit number.
    const auto n = leseZahl(teil(nummer, 3, 11));
    if (n) {
        const auto schluessel = leseZahl(teil(nummer, 1, 2));
        if (schluessel && (100 * *n + 12) % 97 == *schluessel)
            return true;
    }

    // Letter key.
    const int a = franzoesischerWert(nummer[0]);
    const int b = franzoesischerWert(nummer[1]);
    if (a < 0 || b < 0)
        return false;
    int s = 0;
    if (istZiffer(nummer[0])) {
        if (!istBuchstabe(nummer[1]))
            return false;
        s = 24 * a + b - 10;
    } else {
        s = 34 * a + b - 100;
    }
    return n && s % 11 == (*n + s / 11 + 1) % 11;
}

bool IrlandValidator::istGueltig(const std::string& nummer) const
{
    // S = 8·e1 + 7·e2 + ... + 2·e7 over seven digits.
    const auto summe = [](const Ziffern& e) { return gewichteteSumme(e, {8, 7, 6, 5, 4, 3, 2}); };

    if (nummer.size() == 8) {
        const int pruefwert = irischerPruefwert(nummer[7]);
        if (istBuchstabe(nummer[1])) {
            // Old form: the first digit moves behind positions 3 to 7, led by a zero.
            std::string umgestellt = "0";
            umgestellt.append(teil(nummer, 3, 7));
            umgestellt.push_back(nummer[0]);
            const Ziffern e = zerlegeZiffern(umgestellt);
            return !e.empty() && summe(e) % 23 == pruefwert;
        }
        if (istZiffer(nummer[1])) {
            const Ziffern d = zerlegeZiffern(teil(nummer, 1, 7));
            return !d.empty() && summe(d) % 23 == pruefwert;
        }
        return false;
    }
    if (nummer.size() == 9) {
        const int zusatz = irischerZusatzwert(nummer[8]);
        if (zusatz < 0)
            return false;
        const Ziffern d = zerlegeZiffern(teil(nummer, 1, 7));
        return !d.empty() && (summe(d) + 9 * zusatz) % 23 == irischerPruefwert(nummer[7]);
    }
    return false;
}

bool SpanienValidator::istGueltig(const std::string& nummer) const
{
    if (nummer.size() != 9)
        return false;
    const Ziffern e = zerlegeZiffern(teil(nummer, 2, 8));
    if (e.empty())
        return false;
    const char f = nummer[0];
    const char l = nummer[8];
    const bool juristischMitBuchstabe = (f >= 'A' && f <= 'H') || istEinesVon(f, "NPQRSW");
    const bool juristischMitZiffer = (f >= 'A' && f <= 'H') || istEinesVon(f, "JUV");
    const int summe = quersummeDoppelt(e[0]) + e[1] + quersummeDoppelt(e[2]) + e[3] + quersummeDoppelt(e[4]) + e[5]
                      + quersummeDoppelt(e[6]);

    if (istBuchstabe(l)) {
        if (juristischMitBuchstabe)
            return l == "ABCDEFGHIJ"[9 - summe % 10]; // control value k = 10 - S mod 10, letter k
        if (!istEinesVon(f, "KLMXYZ") && !istZiffer(f))
            return false;
        std::string zahl;
        if (f == 'Y')
            zahl = "1";
        else if (f == 'Z')
            zahl = "2";
        else if (istZiffer(f))
            zahl = std::string(1, f);
        zahl.append(teil(nummer, 2, 8));
        const auto n = leseZahl(zahl);
        return n && l == "TRWAGMYFPDXBNJZSQVHLCKE"[*n % 23];
    }
    if (istZiffer(l))
        return juristischMitZiffer && verifierhilfen::zehnerErgaenzung(summe) == l - '0';
    return false;
}

} // namespace tarvikrules_27_0
