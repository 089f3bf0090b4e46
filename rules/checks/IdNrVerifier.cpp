/*
 * Checks three kinds of eleven-character numbers, each by length, then form, then its own rules,
 * and last the check digit. The first failed step decides the error id. The form check must
 * precede the digit arithmetic, which expects digits at the positions it reads. IdNrVerifier and
 * VerfahrenskennungVerifier share one check digit method, while RegistrierungsnummerVerifier uses
 * a weighted sum and a table of country codes.
 */
#include "rules/checks/IdNrVerifier.h"

#include "rules/checks/VerifierHilfen.h"
#include "rules/run/IFeldtypVordefiniertFehlerIds.h"

#include <boost/xpressive/xpressive_dynamic.hpp>

#include <array>
#include <iterator>
#include <string_view>

namespace tarvikrules_27_0 {

namespace {

using boost::xpressive::regex_match;
using boost::xpressive::sregex;
using Ids = IFeldtypVordefiniertFehlerIds;
using verifierhilfen::ziffer;

// Shared by all three verifiers; the patterns and the check digit position 10 are written for the
// same length and must change with it.
constexpr std::size_t LAENGE = 11;

// The numeric country codes of ISO 3166-1 (the edition with 728, 531, 534 and 535) and the former
// code 530 of the Netherlands Antilles.
const char* const LAENDERSCHLUESSEL[] = {
    "004", "008", "010", "012", "016", "020", "024", "028", "031", "032", "036", "040", "044", "048", "050", "051",
    "052", "056", "060", "064", "068", "070", "072", "074", "076", "084", "086", "090", "092", "096", "100", "104",
    "108", "112", "116", "120", "124", "132", "136", "140", "144", "148", "152", "156", "158", "162", "166", "170",
    "174", "175", "178", "180", "184", "188", "191", "192", "196", "203", "204", "208", "212", "214", "218", "222",
    "226", "231", "232", "233", "234", "238", "239", "242", "246", "248", "250", "254", "258", "260", "262", "266",
    "268", "270", "275", "276", "288", "292", "296", "300", "304", "308", "312", "316", "320", "324", "328", "332",
    "334", "336", "340", "344", "348", "352", "356", "360", "364", "368", "372", "376", "380", "384", "388", "392",
    "398", "400", "404", "408", "410", "414", "417", "418", "422", "426", "428", "430", "434", "438", "440", "442",
    "446", "450", "454", "458", "462", "466", "470", "474", "478", "480", "484", "492", "496", "498", "499", "500",
    "504", "508", "512", "516", "520", "524", "528", "531", "533", "534", "535", "540", "548", "554", "558", "562",
    "566", "570", "574", "578", "580", "581", "583", "584", "585", "586", "591", "598", "600", "604", "608", "612",
    "616", "620", "624", "626", "630", "634", "638", "642", "643", "646", "652", "654", "659", "660", "662", "663",
    "666", "670", "674", "678", "682", "686", "688", "690", "694", "702", "703", "704", "705", "706", "710", "716",
    "724", "728", "729", "732", "740", "744", "748", "752", "756", "760", "762", "764", "768", "772", "776", "780",
    "784", "788", "792", "795", "796", "798", "800", "804", "807", "818", "826", "831", "832", "833", "834", "840",
    "850", "854", "858", "860", "862", "876", "882", "887", "894", "530",
};

// ISO 7064 MOD 11,10 over the first ten digits compared with the eleventh.
bool pruefeMod11_10(const std::string& wert)
{
    // Needs at least eleven characters with digits in front, which the callers' pattern checks
    // ensure.
    return verifierhilfen::pruefzifferMod11_10(std::string_view(wert).substr(0, 10)) == ziffer(wert, 10);
}

} // namespace

std::int32_t IdNrVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*)
{
    static const sregex muster = sregex::compile("[0-9]{11}");
    // The pattern would reject a wrong length too; the separate test gives that case its own error
    // id.
    if (wert.size() != LAENGE)
        return Ids::IDNR_LAENGE;
    if (!regex_match(wert, muster))
        return Ids::IDNR_KEINE_ZIFFERN;
    if (!pruefeZiffernwiederholung(wert))
        return Ids::IDNR_ZIFFERNWIEDERHOLUNG;
    return pruefePruefziffer(wert) ? Ids::GUELTIG : Ids::IDNR_PRUEFZIFFER;
}

// Among the first ten digits exactly one digit value must occur two or three times, and the others
// at most once. 1123456789 passes; 1234567890 has no repeat, 1122345678 has two repeated values,
// and 1111234567 has one value four times, so these fail.
bool IdNrVerifier::pruefeZiffernwiederholung(const std::string& wert)
{
    std::array<std::int32_t, 10> anzahl{};
    // The eleventh digit is left out because it is the check digit and may repeat any value.
    for (std::size_t i = 0; i < 10; ++i)
        ++anzahl.at(static_cast<std::size_t>(ziffer(wert, i)));
    std::int32_t wiederholte = 0;
    for (std::int32_t n : anzahl) {
        if (n > 3)
            return false;
        if (n > 1)
            ++wiederholte;
    }
    return wiederholte == 1;
}

bool IdNrVerifier::pruefePruefziffer(const std::string& wert)
{
    return pruefeMod11_10(wert);
}

std::int32_t VerfahrenskennungVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*)
{
    // Unlike the IdNr, a leading zero is refused, and there is no rule on repeated digits.
    static const sregex muster = sregex::compile("[1-9]{1}[0-9]{10}");
    if (wert.size() != LAENGE)
        return Ids::VERFAHRENSKENNUNG_LAENGE;
    if (!regex_match(wert, muster))
        return Ids::VERFAHRENSKENNUNG_AUFBAU;
    return pruefePruefziffer(wert) ? Ids::GUELTIG : Ids::VERFAHRENSKENNUNG_PRUEFZIFFER;
}

bool VerfahrenskennungVerifier::pruefePruefziffer(const std::string& wert)
{
    return pruefeMod11_10(wert);
}

// Copies the code table into the lookup member once per instance. The table itself is not fully
// sorted, as 530 stands at its end, so it could not be bisected directly.
RegistrierungsnummerVerifier::RegistrierungsnummerVerifier()
    : laenderschluessel_(std::begin(LAENDERSCHLUESSEL), std::end(LAENDERSCHLUESSEL))
{
}

std::int32_t RegistrierungsnummerVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*)
{
    static const sregex muster = sregex::compile("EU[0-9]{9}");
    if (wert.size() != LAENGE)
        return Ids::REGISTRIERUNGSNUMMER_LAENGE;
    if (!regex_match(wert, muster))
        return Ids::REGISTRIERUNGSNUMMER_AUFBAU;
    // Positions 2 to 4 follow "EU": EU276123454 gives "276". The codes are compared as text, so
    // leading zeros count, as in "004".
    if (!istLaenderschluesselBekannt(wert.substr(2, 3)))
        return Ids::REGISTRIERUNGSNUMMER_LAENDERSCHLUESSEL;
    return pruefePruefziffer(wert) ? Ids::GUELTIG : Ids::REGISTRIERUNGSNUMMER_PRUEFZIFFER;
}

bool RegistrierungsnummerVerifier::istLaenderschluesselBekannt(const std::string& schluessel) const
{
    return laenderschluessel_.count(schluessel) != 0;
}

bool RegistrierungsnummerVerifier::pruefePruefziffer(const std::string& wert)
{
    // Weights 8 down to 1 on the digits 3 to 10; remainder 10 expects the check digit 1.
    std::int32_t summe = 0;
    for (std::size_t i = 2; i < 10; ++i)
        summe += static_cast<std::int32_t>(10 - i) * ziffer(wert, i);
    // For EU276123454 the sum is 16 + 49 + 36 + 5 + 8 + 9 + 8 + 5 = 136, which leaves 4, the last
    // digit. With 0 instead of 5 at position 9 the sum is 131 and leaves 10, so EU276123401 is the
    // valid number.
    const std::int32_t rest = summe % 11;
    return (rest == 10 ? 1 : rest) == ziffer(wert, 10);
}

} // namespace tarvikrules_27_0
