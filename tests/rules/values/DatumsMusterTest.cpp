/*
 * Checks a date pattern reader against a reader built on regular expressions. Two helpers run the
 * same text and format through either reader and turn the parts into comparable pairs of letter
 * and number. Fixed cases pin the expected parts directly, then generated texts demand that both
 * readers agree, including on what they reject. The last test covers the lookup that hands out a
 * shared pattern for a format.
 */
#include "rules/values/DatumsMuster.h"

#include "rules/values/DatumsParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace tarvikrules_27_0;

namespace {

// Pairs compare with == inside a vector, and the order of the parts is kept, so a part read at the
// wrong position fails the comparison too.
std::vector<std::pair<char, int>> teileVon(const std::vector<DatumsTeilWert>& teile)
{
    std::vector<std::pair<char, int>> paare;
    for (const DatumsTeilWert& teil : teile)
        paare.emplace_back(teil.kennung, teil.wert);
    return paare;
}

// Looks just at the filled vector, so a rejected text shows as an empty list.
std::vector<std::pair<char, int>> gelesen(const std::string& text, const std::string& format)
{
    std::vector<DatumsTeilWert> teile;
    DatumsMuster(format).zerlege(text, teile);
    return teileVon(teile);
}

// Reference side of the comparison: same inputs and same result form as gelesen, but read by the
// regular expression.
std::vector<std::pair<char, int>> mitAusdruck(const std::string& text, const std::string& format)
{
    std::vector<DatumsTeilWert> teile;
    DatumsParser::zerlegeMitAusdruck(text, format, teile);
    return teileVon(teile);
}

// A text shaped like the format: each run of letters one to four digits, each other character kept or
// replaced by a digit, another separator or a line end.
std::string aehnlicherText(const std::string& format, std::mt19937& zufall)
{
    const std::string fremd = "0.-/\n a";
    std::string text;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        std::size_t ende = i;
        while (ende < format.size() && format[ende] == c)
            ++ende;
        if (c == 'd' || c == 'M' || c == 'y') {
            // Length runs from one to the run length plus two: "dd" gives 1 to 4 digits, "yyyy" 1
            // to 6, so runs come out too short, exact and too long. The first digit stays within 0
            // to 3, which keeps many two-digit days plausible.
            const std::size_t stellen = 1 + zufall() % (ende - i + 2);
            for (std::size_t k = 0; k < stellen; ++k)
                text += static_cast<char>('0' + zufall() % (k == 0 ? 4 : 10));
        } else {
            for (std::size_t k = i; k < ende; ++k)
                text += zufall() % 3 == 0 ? fremd[zufall() % fremd.size()] : c;
        }
        // ende is at least i + 1, because format[i] equals c, so the loop moves on with each pass.
        i = ende;
    }
    return text;
}

} // namespace

TEST(DatumsMuster, LiestWieDerAusdruck)
{
    EXPECT_EQ(gelesen("24.12.2012", "dd.MM.yyyy"),
              (std::vector<std::pair<char, int>>{{'d', 24}, {'M', 12}, {'y', 2012}}));
    EXPECT_EQ(gelesen("5.3.2012", "d.M.yyyy"), (std::vector<std::pair<char, int>>{{'d', 5}, {'M', 3}, {'y', 2012}}));
    EXPECT_TRUE(gelesen("5.3.2012", "dd.MM.yyyy").empty());
    EXPECT_TRUE(gelesen("24/12/2012", "dd.MM.yyyy").empty());
    // A digit in the separator's place is one number too many.
    EXPECT_TRUE(gelesen("2412.2012", "dd.MM.yyyy").empty());
    // Without separators the widths of the letter runs alone decide where a number ends.
    EXPECT_EQ(gelesen("20121224", "yyyyMMdd"), (std::vector<std::pair<char, int>>{{'y', 2012}, {'M', 12}, {'d', 24}}));
    // A format with a second separator is read by the expression.
    EXPECT_EQ(gelesen("24.12-2012", "dd.MM-yyyy"), mitAusdruck("24.12-2012", "dd.MM-yyyy"));
}

// Every format against texts shaped like it and against random texts: the parts the pattern reads are
// those of the regular expression.
TEST(DatumsMuster, GleichesErgebnisWieDerAusdruckFuerVieleFormateUndTexte)
{
    // Besides usual formats the list holds doubled, leading and trailing separators, a digit as
    // separator, a line end, the empty format and characters with a meaning in regular
    // expressions.
    const std::vector<std::string> formate
        = {"dd.MM.yyyy", "d.M.yyyy",   "dd.MM.",     "dd.MM",    "MM.yyyy", "yyyy",     "yyyyMMdd",    "ddMMyyyy",
           "dd/MM/yyyy", "d.MM.yyyy",  "dd.M.yyyy",  "yy.MM.dd", "yyyyy",   "dd.MM.yy", "dddd",        "MMM",
           "dd..MM",     "dd0MM0yyyy", "dd.MM-yyyy", "",         "d",       "M.d",      "dd.MM.yyyy.", ".dd.MM",
           "yyyy-M-d",   "MM/dd",      "d.M.",       "yyyyMM",   "dd\nMM",  "(d",       "dd.MM[",      "dMy"};
    // The NUL is appended as a char, because inside the literal it would end the conversion to
    // std::string.
    const std::string zeichen = std::string("0123456789.-/ y\na") + '\0';
    // A fixed seed repeats the same texts on each run. The generator is shared by the formats, so
    // inserting one changes the texts of those after it.
    std::mt19937 zufall(2012);
    for (const std::string& format : formate) {
        for (int i = 0; i < 400; ++i) {
            const std::string text = aehnlicherText(format, zufall);
            EXPECT_EQ(gelesen(text, format), mitAusdruck(text, format)) << format << " / " << text;
        }
        for (int i = 0; i < 200; ++i) {
            std::string text;
            // The length, 0 to 11, is drawn once in the loop head, so empty texts occur as well.
            for (std::size_t k = zufall() % 12; k > 0; --k)
                text += zeichen[zufall() % zeichen.size()];
            EXPECT_EQ(gelesen(text, format), mitAusdruck(text, format)) << format << " / " << text;
        }
    }
}

// Compares addresses, not contents: a repeated request must return the same object, and the first
// reference is still read after further lookups.
TEST(DatumsMuster, FuerGibtJedemFormatEinMuster)
{
    const DatumsMuster& eins = DatumsMuster::fuer("dd.MM.yyyy");
    EXPECT_EQ(&eins, &DatumsMuster::fuer("dd.MM.yyyy"));
    EXPECT_EQ("dd.MM.yyyy", eins.getFormat());
    EXPECT_NE(&eins, &DatumsMuster::fuer("d.M.yyyy"));
}
