/*
 * Checks number layouts against regular expressions that serve as the reference. A table pairs an
 * expression with the layout meant to equal it, and one shared pool of texts runs through each
 * pair. A second test covers the form of passt that takes a pointer and a length.
 */
#include "rules/checks/Zahlenlayout.h"

#include <boost/xpressive/xpressive_dynamic.hpp>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace tarvikrules_27_0;

namespace {

using Bruch = Zahlenlayout::Bruch;
constexpr std::size_t U = Zahlenlayout::UNBEGRENZT;

// The braces give sign, whether the sign is required, most integer digits, separator, fraction
// mode, and fewest and most fraction digits.
struct Fall {
    const char* ausdruck;
    Zahlenlayout layout;
};

} // namespace

// Each layout matches exactly the texts its expression matches completely: all short texts of the
// characters that matter, and longer random ones.
TEST(Zahlenlayout, PasstWieSeinAusdruck)
{
    const std::vector<Fall> faelle = {
        {"[+][0-9]+(\\.[0-9]+)?", {'+', true, U, '.', Bruch::Optional, 1, U}},
        {"[+][0-9]+(,[0-9]+)?", {'+', true, U, ',', Bruch::Optional, 1, U}},
        {"[-]?[0-9]+(\\.[0-9]+)?", {'-', false, U, '.', Bruch::Optional, 1, U}},
        {"[-]?[0-9]+(,[0-9]+)?", {'-', false, U, ',', Bruch::Optional, 1, U}},
        {"[-]?[0-9]+,[0-9]{2}", {'-', false, U, ',', Bruch::Pflicht, 2, 2}},
        {"[-]?[0-9]+\\.[0-9]{1}", {'-', false, U, '.', Bruch::Pflicht, 1, 1}},
        {"[-]?[0-9]+(,[0-9]{0,3})?", {'-', false, U, ',', Bruch::Optional, 0, 3}},
        {"[-]?[0-9]+,[0-9]{1,3}", {'-', false, U, ',', Bruch::Pflicht, 1, 3}},
        {"[-]?[0-9]{1,3}", {'-', false, 3, '.', Bruch::Keiner, 0, 0}},
        {"[-]?[0-9]{1,1}", {'-', false, 1, '.', Bruch::Keiner, 0, 0}},
    };
    const std::string zeichen = "09+-.,a";
    std::vector<std::string> texte = {""};
    // Each pass extends the texts of the previous length, which lie in [anfang, ende). ende is
    // fixed first because the loop appends to the same vector. With 7 characters this gives 1 + 7
    // + 49 + 343 + 2401 + 16807 = 19608 texts.
    for (std::size_t laenge = 1, anfang = 0; laenge <= 5; ++laenge) {
        const std::size_t ende = texte.size();
        for (std::size_t i = anfang; i < ende; ++i)
            for (const char c : zeichen)
                texte.push_back(texte[i] + c);
        anfang = ende;
    }
    // The fixed seed makes a failure repeatable.
    std::mt19937 zufall(50);
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        // Lengths 6 to 13 continue where the complete list stops.
        for (std::size_t k = 6 + zufall() % 8; k > 0; --k)
            text += "0123456789,.-"[zufall() % 13];
        texte.push_back(text);
    }
    for (const Fall& fall : faelle) {
        const boost::xpressive::sregex ausdruck = boost::xpressive::sregex::compile(fall.ausdruck);
        for (const std::string& text : texte)
            EXPECT_EQ(boost::xpressive::regex_match(text, ausdruck), fall.layout.passt(text))
                << fall.ausdruck << " / " << text;
    }
}

TEST(Zahlenlayout, PrueftNurDenAnfangDerLaenge)
{
    // "123" fits the three digits, all six characters fail at the comma, and length 0 lacks the
    // required digit.
    const Zahlenlayout vorkomma('-', false, 3, '.', Bruch::Keiner, 0, 0);
    const std::string wert = "123,45";
    EXPECT_TRUE(vorkomma.passt(wert.data(), 3));
    EXPECT_FALSE(vorkomma.passt(wert.data(), wert.size()));
    EXPECT_FALSE(vorkomma.passt(wert.data(), 0));
}
