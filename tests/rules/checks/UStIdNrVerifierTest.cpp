/*
 * Feeds VAT numbers with and without country code to two verifiers and compares the id of the
 * first failing step, 0 meaning valid. With a code, form comes before length and the country's
 * check digit last; without one, length comes before form.
 */
#include "rules/checks/UStIdNrVerifier.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvikrules_27_0 {
namespace {

struct Fall {
    const char* wert;
    std::int32_t id;
};

TEST(UStIdNrVerifier, FaelleNachPruefschritt)
{
    const Fall faelle[] = {
        {"DE123456788", 0},
        {"ATU12345675", 0},
        {"", 901},
        {"D", 901},
        {"deU123456788", 901},
        {"De123456788", 901},
        {"DE 123456788", 901},
        {"DE12345678-", 901},
        {"DE", 902},
        {"DE12345678", 902},  // 8 characters: the German rule, not the general minimum
        {"DE1234", 902},
        {"DE1234567880", 902},
        {"AT1234", 903},
        {"ATU123456789012", 904}, // 13 characters after the code
        {"ATU12345674", 905},      // the validator rejects the check digit
        {"DE123456789", 905},
        {"GR123456789", 905},      // no validator for GR (Greece uses EL)
        {"XX12345", 905},
    };
    UStIdNrVerifier verifier;
    // The quotes in the failure text keep empty values and blanks visible.
    for (const Fall& fall : faelle)
        EXPECT_EQ(verifier.pruefe(fall.wert, nullptr), fall.id) << "'" << fall.wert << "'";
}

TEST(DeutscheUStIdNrVerifier, FaelleNachPruefschritt)
{
    // "DE1234567" has the nine characters required, so it passes the length step and fails on its
    // letters. 123456789 differs from the valid 123456788 only in the check digit.
    const Fall faelle[] = {
        {"123456788", 0},     {"", 1101},           {"12345678", 1101},   {"1234567880", 1101},
        {"DE1234567", 1102}, {"023456788", 1102},  {"12345678a", 1102},  {"123456789", 1103},
    };
    DeutscheUStIdNrVerifier verifier;
    for (const Fall& fall : faelle)
        EXPECT_EQ(verifier.pruefe(fall.wert, nullptr), fall.id) << "'" << fall.wert << "'";
}

} // namespace
} // namespace tarvikrules_27_0
