#include "rules/checks/IdNrVerifier.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvikrules_27_0 {
namespace {

struct Fall {
    const char* wert;
    std::int32_t id;
};

template <class Verifier, std::size_t N>
void pruefeFaelle(Verifier& verifier, const Fall (&faelle)[N])
{
    for (const Fall& fall : faelle)
        EXPECT_EQ(verifier.pruefe(fall.wert, nullptr), fall.id) << fall.wert;
}

TEST(IdNrVerifier, FaelleNachPruefschritt)
{
    const Fall faelle[] = {
        {"12345678911", 0},
        {"11123456786", 0},  // one digit three times
        {"00345678918", 0},  // leading 0: valid here, the test-number notice is not the verifier's
        {"24639076560", 0},  // p = 1 after ten digits: check digit 0
        {"", 703},
        {"1234567891", 703},
        {"123456789112", 703},
        {"1234567891a", 701}, // eleven characters with a letter: pattern, not length
        {" 1234567891", 701},
        {"01234567890", 702}, // ten different digits
        {"11112345678", 702}, // one digit four times
        {"11233456780", 702}, // two digits repeated
        {"12345678912", 704},
        {"00345678919", 704},
    };
    IdNrVerifier verifier;
    pruefeFaelle(verifier, faelle);
}

TEST(VerfahrenskennungVerifier, FaelleNachPruefschritt)
{
    const Fall faelle[] = {
        {"12345678903", 0},    {"24639076560", 0}, // p = 1: check digit 0
        {"", 1201},            {"1234567890", 1201}, {"123456789030", 1201},
        {"02345678910", 1202}, {"1234567890a", 1202},
        {"12345678904", 1203}, {"24639076561", 1203},
    };
    VerfahrenskennungVerifier verifier;
    pruefeFaelle(verifier, faelle);
}

TEST(RegistrierungsnummerVerifier, FaelleNachPruefschritt)
{
    const Fall faelle[] = {
        {"EU276123454", 0},
        {"EU276000081", 0},    // remainder 10 expects 1
        {"EU276000090", 0},    // remainder 0 expects 0
        {"EU530000006", 0},    // former code of the Netherlands Antilles
        {"EU004000002", 0},    // leading zeros of the country code
        {"", 1301},
        {"EU27612345", 1301},
        {"EU2761234540", 1301},
        {"eu276123454", 1302},
        {"EU27612345A", 1302},
        {"DE276123454", 1302},
        {"EU999000000", 1303},
        {"EU000000000", 1303},
        {"EU276123455", 1304},
        {"EU276000080", 1304}, // remainder 10 does not expect 0
    };
    RegistrierungsnummerVerifier verifier;
    pruefeFaelle(verifier, faelle);
}

TEST(RegistrierungsnummerVerifier, KenntDieLaendercodesDerNorm)
{
    RegistrierungsnummerVerifier verifier;
    for (const char* code : {"004", "276", "728", "531", "534", "535", "530", "894", "104", "180"})
        EXPECT_TRUE(verifier.istLaenderschluesselBekannt(code)) << code;
    for (const char* code : {"000", "999", "4", "04", "532", "736", "891"})
        EXPECT_FALSE(verifier.istLaenderschluesselBekannt(code)) << code;
}

} // namespace
} // namespace tarvikrules_27_0
