#pragma once

#include "rules/checks/UstIdNrValidatorCache.h"
#include "rules/values/DatumsUtils.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace tarvikrules_27_0::testhilfen {

// One VAT id without its country code and the expected answer of the state's validator.
struct UstIdNrFall {
    const char* code;
    std::string nummer;
    bool gueltig;
};

inline IUstIdNrValidator& validatorFuer(const std::string& code)
{
    IUstIdNrValidator* validator = UstIdNrValidatorCache::getInstanz().getUstIdNrValidator(code);
    if (validator == nullptr)
        throw std::invalid_argument("no validator for " + code);
    return *validator;
}

inline void pruefeFaelle(const std::vector<UstIdNrFall>& faelle)
{
    for (const UstIdNrFall& fall : faelle) {
        EXPECT_EQ(validatorFuer(fall.code).istGueltig(fall.nummer), fall.gueltig)
            << fall.code << " '" << fall.nummer << "'";
    }
}

// Every text made from the pattern by putting one character of the alphabet at '?' is invalid.
inline void pruefeKeineErgaenzungGueltig(const char* code, const std::string& muster, const std::string& alphabet)
{
    const std::string::size_type stelle = muster.find('?');
    ASSERT_NE(stelle, std::string::npos);
    for (char zeichen : alphabet) {
        std::string nummer = muster;
        nummer[stelle] = zeichen;
        EXPECT_FALSE(validatorFuer(code).istGueltig(nummer)) << code << " '" << nummer << "'";
    }
}

const std::string kZiffern = "0123456789";
const std::string kGrossbuchstaben = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Fixes "today" so that two-digit years and the Czech year limit never depend on the clock.
class FesterTag : public ::testing::Test {
protected:
    void SetUp() override { DatumsUtils::setzeHeuteFuerTest(boost::gregorian::date(2012, 6, 30)); }
    void TearDown() override { DatumsUtils::ruecksetzenHeute(); }
};

} // namespace tarvikrules_27_0::testhilfen
