/*
 * Checks how validators are created, stored and handed out per country code, and then the digit
 * and date helpers that the country checks share. A cache returns the same validator for a code on
 * every request, gives null for an unknown code and takes an inserted validator only under a free
 * one. Tests that insert use a local cache, because the one behind getInstanz is shared with the
 * other tests of the program and would keep their entries. The helper tests run on a fixed day,
 * since two-digit years are read relative to today.
 */
#include "rules/checks/UstIdNrLaenderValidatoren.h"
#include "rules/checks/UstIdNrValidatorCache.h"

#include "UstIdNrTestHilfen.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace tarvikrules_27_0 {
namespace {

const std::vector<std::string> kAlleCodes = {"AT", "BE", "GB", "BG", "DK", "DE", "EE", "FI", "FR", "EL",
                                             "IE", "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO",
                                             "SE", "SK", "SI", "ES", "CZ", "HU", "CY", "HR"};

TEST(UstIdNrValidatorCache, HandsOutOneValidatorPerCodeThatKnowsItsCode)
{
    UstIdNrValidatorCache cache;
    std::set<IUstIdNrValidator*> verschiedene;
    for (const std::string& code : kAlleCodes) {
        IUstIdNrValidator* erster = cache.getUstIdNrValidator(code);
        ASSERT_NE(erster, nullptr) << code;
        EXPECT_EQ(cache.getUstIdNrValidator(code), erster) << code;
        EXPECT_EQ(erster->getLaenderkennzeichen(), code);
        // The cache keeps ownership, so the set holds plain pointers that are valid only while the
        // local cache lives. Its size shows at the end that no two codes share an object.
        verschiedene.insert(erster);
    }
    EXPECT_EQ(verschiedene.size(), kAlleCodes.size());
}

TEST(UstIdNrValidatorCache, FactoryMapsCodesToTheirClasses)
{
    // typeid on the dereferenced pointer gives the class of the object itself, not the interface.
    // Greece is known under "EL"; the ISO code "GR" counts as unknown in the next test.
    EXPECT_EQ(typeid(*UstIdNrValidatorCache::erzeugeUstIdNrValidator("EL")), typeid(GriechenlandValidator));
    EXPECT_EQ(typeid(*UstIdNrValidatorCache::erzeugeUstIdNrValidator("HR")), typeid(KroatienValidator));
    EXPECT_EQ(typeid(*UstIdNrValidatorCache::erzeugeUstIdNrValidator("GB")), typeid(BritannienValidator));
    EXPECT_EQ(typeid(*UstIdNrValidatorCache::erzeugeUstIdNrValidator("CZ")), typeid(TschechienValidator));
}

TEST(UstIdNrValidatorCache, UnknownCodesGiveNoneAndAddNoEntry)
{
    // The list covers lower case, codes that are too short or too long, and a code with a zero
    // byte inside, which needs the explicit length 3 to avoid ending as "A". The entries must
    // differ from each other, or the second insert of the same code below would fail.
    const std::vector<std::string> unbekannte = {"GR", "el", "at", "A", "ATX", "", "XX", "CH", std::string("A\0T", 3)};
    UstIdNrValidatorCache cache;
    for (const std::string& code : unbekannte) {
        EXPECT_EQ(UstIdNrValidatorCache::erzeugeUstIdNrValidator(code), nullptr) << code;
        EXPECT_EQ(cache.getUstIdNrValidator(code), nullptr) << code;
    }
    // Nothing is stored under any of them: each insert still succeeds.
    for (const std::string& code : unbekannte)
        EXPECT_TRUE(cache.fuegeEin(code, std::make_unique<AustriaValidator>())) << code;
}

TEST(UstIdNrValidatorCache, InsertKeepsTheFirstValidator)
{
    UstIdNrValidatorCache cache;
    IUstIdNrValidator* gespeichert = cache.getUstIdNrValidator("AT");
    EXPECT_FALSE(cache.fuegeEin("AT", std::make_unique<AustriaValidator>())); // deleted, not leaked
    EXPECT_EQ(cache.getUstIdNrValidator("AT"), gespeichert);

    // A refused null must not leave an entry behind, or the next request would return null for a
    // known state.
    EXPECT_FALSE(cache.fuegeEin("BE", nullptr));
    EXPECT_NE(cache.getUstIdNrValidator("BE"), nullptr);
}

TEST(UstIdNrValidatorCache, LibraryCacheIsOneObject)
{
    UstIdNrValidatorCache& cache = UstIdNrValidatorCache::getInstanz();
    EXPECT_EQ(&UstIdNrValidatorCache::getInstanz(), &cache);
    EXPECT_EQ(cache.getUstIdNrValidator("HR"), cache.getUstIdNrValidator("HR"));
}

// Helpers shared by the country checks.
class UstIdNrValidatorBaseTest : public testhilfen::FesterTag {};

TEST_F(UstIdNrValidatorBaseTest, DigitsOfATextOrNoneAtAll)
{
    EXPECT_EQ(UstIdNrValidatorBase::zerlegeZiffern("0123"), (std::vector<std::int32_t>{0, 1, 2, 3}));
    // One bad character discards the whole text instead of returning the digits before it. Bad and
    // empty input both give an empty vector, so a caller cannot tell them apart by the result.
    EXPECT_TRUE(UstIdNrValidatorBase::zerlegeZiffern("01a3").empty());
    EXPECT_TRUE(UstIdNrValidatorBase::zerlegeZiffern("").empty());
    EXPECT_TRUE(UstIdNrValidatorBase::zerlegeZiffern("-12").empty());
    EXPECT_TRUE(UstIdNrValidatorBase::zerlegeZiffern("12 ").empty());

    EXPECT_EQ(UstIdNrValidatorBase::ziffernwert('9'), 9);
    // The length 11 takes in the terminator as a zero byte. '/' and ':' are the direct neighbours
    // of '0' and '9' in ASCII and catch a range that is off by one.
    for (char zeichen : std::string("/:aA+- \xB2\xFF\x80", 11))
        EXPECT_EQ(UstIdNrValidatorBase::ziffernwert(zeichen), -1) << static_cast<int>(zeichen);
}

TEST_F(UstIdNrValidatorBaseTest, DigitSumOfTwiceTheDigit)
{
    // From 5 on the doubled digit has two places: 7 gives 14, and 1 + 4 = 5.
    const int erwartet[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(UstIdNrValidatorBase::quersummeDoppelt(d), erwartet[d]) << d;
}

TEST_F(UstIdNrValidatorBaseTest, DateTest)
{
    // This holds only if 00 is read as 2000, since 1900 had no 29 February.
    EXPECT_TRUE(UstIdNrValidatorBase::pruefeDatum("yyMMdd", "000229"));  // 2000 is a leap year
    EXPECT_FALSE(UstIdNrValidatorBase::pruefeDatum("yyMMdd", "010229"));
    EXPECT_FALSE(UstIdNrValidatorBase::pruefeDatum("ddMMyy", "310412")); // April has 30 days
    EXPECT_TRUE(UstIdNrValidatorBase::pruefeDatum("ddMMyy", "311212"));
    EXPECT_FALSE(UstIdNrValidatorBase::pruefeDatum("yyMMdd", "001301"));
    EXPECT_FALSE(UstIdNrValidatorBase::pruefeDatum("yyMMdd", "000100"));
    EXPECT_FALSE(UstIdNrValidatorBase::pruefeDatum("yyMMdd", "00021"));
    // The text has the full six characters, so its length cannot be the reason for the refusal.
    EXPECT_FALSE(UstIdNrValidatorBase::pruefeDatum("yyMMdd", "00+1+1")); // signs are no digits
}

} // namespace
} // namespace tarvikrules_27_0
