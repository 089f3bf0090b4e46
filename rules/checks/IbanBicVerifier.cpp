/*
 * Checks IBAN and BIC texts and reports the first failed step as an error id. The IBAN path runs
 * from the general form through the country table and the country's own pattern to the check
 * digits; the value sits in iban_, which these steps read. The BIC path keeps no state: it takes
 * the country code out of the matched form and looks it up in a separate list. Both lookups
 * bisect, so both tables must stay sorted.
 */
#include "rules/checks/IbanBicVerifier.h"

#include "rules/checks/VerifierHilfen.h"
#include "rules/run/IFeldtypVordefiniertFehlerIds.h"
#include "rules/values/MusterCache.h"

#include <boost/xpressive/xpressive_dynamic.hpp>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tarvikrules_27_0 {

namespace {

using boost::xpressive::smatch;
using boost::xpressive::sregex;
using Ids = IFeldtypVordefiniertFehlerIds;

// A pattern covers the whole IBAN including the country code, and with it the length: DE takes 2 +
// 2 + 8 + 10 = 22 characters. A new row has to go in its sorted place, or ermittleLaenderformat
// can miss entries.
struct IbanFormat {
    const char* code;
    const char* muster;
};

// Sorted by country code.
const IbanFormat IBAN_FORMATE[] = {
    {"AT", "AT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"BE", "BE[0-9]{2}[0-9]{3}[0-9]{7}[0-9]{2}"},
    {"BG", "BG[0-9]{2}[A-Z]{4}[0-9]{4}[0-9]{2}[a-zA-Z0-9]{8}"},
    {"CH", "CH[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"CY", "CY[0-9]{2}[0-9]{3}[0-9]{5}[a-zA-Z0-9]{16}"},
    {"CZ", "CZ[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"DE", "DE[0-9]{2}[0-9]{8}[0-9]{10}"},
    {"DK", "DK[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}"},
    {"EE", "EE[0-9]{2}[0-9]{2}[0-9]{2}[0-9]{11}[0-9]{1}"},
    {"ES", "ES[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{1}[0-9]{1}[0-9]{10}"},
    {"FI", "FI[0-9]{2}[0-9]{6}[0-9]{7}[0-9]{1}"},
    {"FR", "FR[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"GB", "GB[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"GI", "GI[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{15}"},
    {"GR", "GR[0-9]{2}[0-9]{3}[0-9]{4}[a-zA-Z0-9]{16}"},
    {"HR", "HR[0-9]{2}[0-9]{7}[0-9]{10}"},
    {"HU", "HU[0-9]{2}[0-9]{3}[0-9]{4}[0-9]{1}[0-9]{15}[0-9]{1}"},
    {"IE", "IE[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"IS", "IS[0-9]{2}[0-9]{4}[0-9]{2}[0-9]{6}[0-9]{10}"},
    {"IT", "IT[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LI", "LI[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LT", "LT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"LU", "LU[0-9]{2}[0-9]{3}[a-zA-Z0-9]{13}"},
    {"LV", "LV[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{13}"},
    {"MC", "MC[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"MT", "MT[0-9]{2}[A-Z]{4}[0-9]{5}[a-zA-Z0-9]{18}"},
    {"NL", "NL[0-9]{2}[A-Z]{4}[0-9]{10}"},
    {"NO", "NO[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{1}"},
    {"PL", "PL[0-9]{2}[0-9]{8}[0-9]{0,16}"},
    {"PT", "PT[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{11}[0-9]{2}"},
    {"RO", "RO[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{16}"},
    {"SE", "SE[0-9]{2}[0-9]{3}[0-9]{16}[0-9]{1}"},
    {"SI", "SI[0-9]{2}[0-9]{5}[0-9]{8}[0-9]{2}"},
    {"SK", "SK[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"SM", "SM[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
};

// Sorted ascending for bisection.
const char* const BIC_LAENDER[]
    = {"AT", "BE", "BG", "BL", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GF",
       "GI", "GP", "GR", "HR", "HU", "IE", "IS", "IT", "LI", "LT", "LU", "LV", "MC", "MF", "MQ",
       "MT", "NL", "NO", "PL", "PM", "PT", "RE", "RO", "SE", "SI", "SK", "SM", "YT"};

// Seven digits behind a remainder of at most two (0 to 96) give at most 969999999, which fits into
// 32 bits; with eight digits the number could overflow.
constexpr std::size_t CHUNK_LAENGE = 7;

} // namespace

std::int32_t IBANVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*)
{
    // Has to come first, because the member steps below read iban_ and not the parameter.
    iban_ = wert;
    const std::optional<std::string> laendercode = pruefeAufbau();
    if (!laendercode)
        return Ids::IBAN_AUFBAU;
    const std::optional<std::string> format = ermittleLaenderformat(*laendercode);
    // The table holds upper-case codes and the comparison is case-sensitive, so "de" passes
    // pruefeAufbau but ends here.
    if (!format)
        return Ids::IBAN_LAENDERCODE;
    if (!pruefeLaenderformat(*format))
        return Ids::IBAN_LAENDERFORMAT;
    return pruefePruefziffer() ? Ids::GUELTIG : Ids::IBAN_PRUEFZIFFER;
}

std::optional<std::string> IBANVerifier::pruefeAufbau() const
{
    // Compiled once, on the first call. regex_match must cover the whole text, so blanks between
    // the groups of an IBAN fail here.
    static const sregex muster = sregex::compile("([a-zA-Z]{2})[0-9]{2}[0-9a-zA-Z]{1,30}");
    smatch treffer;
    if (!boost::xpressive::regex_match(iban_, treffer, muster))
        return std::nullopt;
    return treffer.str(1);
}

std::optional<std::string> IBANVerifier::ermittleLaenderformat(const std::string& laendercode)
{
    // One side is a std::string, so this compares the characters and not the pointers.
    const auto vor = [](const IbanFormat& format, const std::string& code) { return format.code < code; };
    const auto it = std::lower_bound(std::begin(IBAN_FORMATE), std::end(IBAN_FORMATE), laendercode, vor);
    // lower_bound gives the first row not less than the code, which may be a different country:
    // "DD" lands on "DE". Hence the second test for equality.
    if (it == std::end(IBAN_FORMATE) || it->code != laendercode)
        return std::nullopt;
    return std::string(it->muster);
}

bool IBANVerifier::pruefeLaenderformat(const std::string& muster) const
{
    // The patterns come from a fixed table, so the cache can hand back the compiled form instead
    // of compiling it for each value.
    return boost::xpressive::regex_match(iban_, MusterCache::getRegex(muster));
}

bool IBANVerifier::pruefePruefziffer() const
{
    // substr(4) throws on a shorter text. After pruefeAufbau the value has at least five
    // characters; the test matters when this method is called on its own.
    if (iban_.size() < 4)
        return false;
    // The country code and check digits move to the end before the letters are replaced, so a DE
    // number ends in 1314 (D = 13, E = 14) followed by its two check digits.
    const std::string umgestellt = iban_.substr(4) + iban_.substr(0, 4);
    std::string ziffern;
    for (char zeichen : umgestellt) {
        if (!ziffernFuerZeichen(zeichen, ziffern))
            return false;
    }
    const std::optional<std::int32_t> rest = berechneRest(ziffern, 97);
    return rest && *rest == 1;
}

// A letter adds two digits, so the result can be longer than the input. Both cases give the same
// digits; on any other character ziffern stays as it was and the result is false.
bool IBANVerifier::ziffernFuerZeichen(char zeichen, std::string& ziffern)
{
    const auto c = static_cast<unsigned char>(zeichen);
    if (c >= '0' && c <= '9')
        ziffern += static_cast<char>(c);
    else if (c >= 'A' && c <= 'Z')
        ziffern += std::to_string(c - 'A' + 10);
    else if (c >= 'a' && c <= 'z')
        ziffern += std::to_string(c - 'a' + 10);
    else
        return false;
    return true;
}

std::optional<std::int32_t> IBANVerifier::berechneRest(const std::string& ziffern, std::int32_t divisor)
{
    std::int32_t rest = 0;
    for (std::size_t start = 0; start < ziffern.size(); start += CHUNK_LAENGE) {
        // Putting the old remainder in front of the next chunk keeps the result equal to that of
        // the whole number. For 12345678 and 97, the first chunk 1234567 leaves 48, then 488
        // leaves 3, as does 12345678 itself.
        const std::optional<std::int32_t> teil
            = verifierhilfen::leseGanzzahl(std::to_string(rest) + ziffern.substr(start, CHUNK_LAENGE));
        if (!teil)
            return std::nullopt;
        rest = *teil % divisor;
    }
    return rest;
}

std::int32_t BICVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*)
{
    const std::optional<std::string> laendercode = pruefeAufbau(wert);
    if (!laendercode)
        return Ids::BIC_AUFBAU;
    // Lower-case letters satisfy the form but not the list, so a BIC with "de" as its country code
    // gives BIC_LAENDERCODE.
    return istLaenderkennzeichenBekannt(*laendercode) ? Ids::GUELTIG : Ids::BIC_LAENDERCODE;
}

std::optional<std::string> BICVerifier::pruefeAufbau(const std::string& wert)
{
    // The last three characters are optional only as a group, so lengths of 9 or 10 fail.
    static const sregex muster = sregex::compile("[a-zA-Z]{4}([a-zA-Z]{2})[0-9a-zA-Z]{2}([0-9a-zA-Z]{3})?");
    smatch treffer;
    if (!boost::xpressive::regex_match(wert, treffer, muster))
        return std::nullopt;
    return treffer.str(1);
}

bool BICVerifier::istLaenderkennzeichenBekannt(const std::string& laendercode)
{
    // The comparison through string_view orders by content and serves both argument orders that
    // binary_search uses, array element and searched code.
    return std::binary_search(std::begin(BIC_LAENDER), std::end(BIC_LAENDER), laendercode,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

} // namespace tarvikrules_27_0
