#include "rules/checks/IbanBicVerifier.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvikrules_27_0 {
namespace {

struct Fall {
    const char* wert;
    std::int32_t id;
};

TEST(IbanVerifier, FaelleNachPruefschritt)
{
    const Fall faelle[] = {
        {"DE89370400440532013000", 0},
        {"GB82WEST12345698765432", 0},
        {"FR1420041010050500013M02606", 0},
        {"FR1420041010050500013m02606", 0}, // lower case letters count as upper case
        {"AT611904300234573201", 0},
        {"NL91ABNA0417164300", 0},
        {"PL2012345678", 0},                 // 8 digits after the check digits
        {"PL73111111111111111111111111", 0}, // 24 digits
        {"", 601},
        {"DE89 3704 0044 0532 0130 00", 601},
        {"D89370400440532013000", 601},
        {"DE893704004405320130001234567890123", 601}, // more than 30 characters after the check digits
        {"XX89370400440532013000", 602},
        {"de89370400440532013000", 602}, // country code only in upper case in the table
        {"DE893704004405320130001", 603}, // 21 digits after the country code
        {"PL661234567", 603},
        {"PL851111111111111111111111111", 603},
        {"GB82west12345698765432", 603}, // the bank code of GB must be upper case
        {"DE88370400440532013000", 604},
        {"GB83WEST12345698765432", 604},
    };
    IBANVerifier verifier;
    for (const Fall& fall : faelle)
        EXPECT_EQ(verifier.pruefe(fall.wert, nullptr), fall.id) << fall.wert;
}

TEST(IbanVerifier, RestInSiebenerStueckenWieMitGanzerZahl)
{
    EXPECT_EQ(IBANVerifier::berechneRest("123456789012345678901234567890", 97), 52);
    EXPECT_EQ(IBANVerifier::berechneRest("96", 97), 96);
    EXPECT_FALSE(IBANVerifier::berechneRest("12x4", 97).has_value());
}

TEST(IbanVerifier, LaenderformatNurFuerBekannteCodes)
{
    EXPECT_EQ(IBANVerifier::ermittleLaenderformat("SM"),
              std::string("SM[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"));
    EXPECT_EQ(IBANVerifier::ermittleLaenderformat("AT"), std::string("AT[0-9]{2}[0-9]{5}[0-9]{11}"));
    EXPECT_FALSE(IBANVerifier::ermittleLaenderformat("US").has_value());
    EXPECT_FALSE(IBANVerifier::ermittleLaenderformat("at").has_value());
}

TEST(BicVerifier, FaelleNachPruefschritt)
{
    const Fall faelle[] = {
        {"DEUTDEFF", 0},
        {"DEUTDEFF500", 0},
        {"BNPAFRPPXXX", 0},
        {"abcdYT12", 0}, // the first four letters and the location part may be lower case
        {"", 101},
        {"DEUTDEF", 101},
        {"DEUTDEFF5", 101},
        {"DEUTDEFF50", 101},
        {"DEUTDEFF5000", 101},
        {"DEU1DEFF", 101},
        {"DEUTUSFF", 102},
        {"DEUTdeFF", 102},
        {"DEUTAAFF500", 102},
        {"DEUTZZFF", 102},
    };
    BICVerifier verifier;
    for (const Fall& fall : faelle)
        EXPECT_EQ(verifier.pruefe(fall.wert, nullptr), fall.id) << fall.wert;
}

TEST(BicVerifier, KonvertierenIstDieIdentitaet)
{
    BICVerifier verifier;
    const KonvertierungsErgebnis ergebnis = verifier.konvertiereNachIntern("deutdeff", nullptr);
    EXPECT_EQ(ergebnis.wert, "deutdeff");
    EXPECT_EQ(ergebnis.meldung, "");
}

} // namespace
} // namespace tarvikrules_27_0
