// Every validator answers for any text, of any length and with any bytes, and never throws.
#include "UstIdNrTestHilfen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace {

// Entry i belongs to entry i of kGueltige, for example "GB" at index 2 to "123456727001". A new
// state goes into both arrays at the same position, because the mutation test takes its loop bound
// from kCodes alone.
const char* const kCodes[] = {"AT", "BE", "GB", "BG", "DK", "DE", "EE", "FI", "FR", "EL", "IE", "IT", "LV", "LT",
                              "LU", "MT", "NL", "PL", "PT", "RO", "SE", "SK", "SI", "ES", "CZ", "HU", "CY", "HR"};

// One valid number per state; mutations of them reach the deeper steps of the checks.
const char* const kGueltige[] = {"U12345675",   "0123456749",  "123456727001", "7501011232",  "23456788",
                                 "123456788",   "101234568",   "23456780",     "AL123456789", "123456783",
                                 "1234567FA",   "12345670017", "31129912345",  "123456789011", "23456752",
                                 "23456734",    "123456782B01", "5210000109",  "123456789",   "1234567897",
                                 "123456789701", "1234567807", "23456787",     "A1234567D",   "7551010005",
                                 "23456787",    "10345678D",   "12345678903"};

// Plain ASCII ranges keep the result independent of the locale, which std::isalnum would not. An
// empty text gives true.
bool nurBuchstabenUndZiffern(const std::string& text)
{
    for (char zeichen : text) {
        const unsigned char c = static_cast<unsigned char>(zeichen);
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

class UstIdNrRobustheit : public testhilfen::FesterTag {
protected:
    // Checks one text: no exception, and an accepted text never holds a sign, blank or other byte.
    void pruefe(IUstIdNrValidator& validator, const std::string& text)
    {
        bool gueltig = false;
        // On an exception the assertion leaves only this helper, so the calling loop goes on with
        // the next text. The message gives the size and not the text, which may hold unprintable
        // bytes.
        ASSERT_NO_THROW(gueltig = validator.istGueltig(text))
            << validator.getLaenderkennzeichen() << " size " << text.size();
        if (gueltig) {
            EXPECT_TRUE(nurBuchstabenUndZiffern(text)) << validator.getLaenderkennzeichen() << " '" << text << "'";
        }
    }

    // The fixed seed makes a failure repeatable, and each test starts from it because GoogleTest
    // builds a new fixture object per test. The distributions are not fixed by the standard, so
    // another standard library may draw other texts.
    std::mt19937 m_zufall{20120101u};
};

TEST_F(UstIdNrRobustheit, RandomTextsOfAnyBytes)
{
    // Arbitrary bytes, and the bytes ids are made of, where the checks get further.
    static const char kNah[] = "0123456789ABGDHUWXYZabgi+- \x00\xFF";
    // The explicit length keeps the embedded zero byte and the 0xFF behind it, and drops only the
    // terminator. Built from the bare pointer, the string would end before both.
    const std::string naheZeichen(kNah, sizeof kNah - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> nah(0, naheZeichen.size() - 1);

    for (const char* code : kCodes) {
        IUstIdNrValidator& validator = testhilfen::validatorFuer(code);
        for (std::size_t laenge = 0; laenge <= 15; ++laenge) {
            for (int runde = 0; runde < 300; ++runde) {
                std::string text(laenge, '\0');
                // Even rounds draw from all 256 byte values, odd rounds from the likely
                // characters, so each length gets 150 texts of either kind.
                for (char& zeichen : text)
                    zeichen = static_cast<char>(runde % 2 == 0 ? byte(m_zufall) : naheZeichen[nah(m_zufall)]);
                pruefe(validator, text);
            }
        }
    }
}

TEST_F(UstIdNrRobustheit, MutatedValidNumbers)
{
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t i = 0; i < std::size(kCodes); ++i) {
        IUstIdNrValidator& validator = testhilfen::validatorFuer(kCodes[i]);
        const std::string gueltig = kGueltige[i];
        // If the unchanged number were refused, its mutations would stop at the same early step
        // and prove little. This also catches arrays that are out of step.
        ASSERT_TRUE(validator.istGueltig(gueltig)) << kCodes[i];
        for (std::size_t stelle = 0; stelle < gueltig.size(); ++stelle) {
            for (int runde = 0; runde < 200; ++runde) {
                std::string text = gueltig;
                // The drawn byte can equal the old one or form another valid number, so pruefe
                // does not expect a refusal.
                text[stelle] = static_cast<char>(byte(m_zufall));
                pruefe(validator, text);
                pruefe(validator, text.substr(0, stelle));
                pruefe(validator, text + static_cast<char>(byte(m_zufall)));
            }
        }
    }
}

} // namespace
} // namespace tarvikrules_27_0
