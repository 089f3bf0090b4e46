/*
 * Runs 13-digit tax numbers through validation and through conversion to and from the display
 * form, against a fake host that supplies formats, procedures, exclusion patterns and known tax
 * offices. The first two digits select the state's entry in the host, the first four are the tax
 * office. Validation stops at the first failing step, in the order form, tax office, middle part,
 * exclusion pattern, check digit, and each step has its own id from 1001 to 1005. The host logs
 * every question in protokoll, which lets tests prove that order and show where a check ended.
 */
#include "FakeDefdatenSteuernummer.h"

#include "rules/checks/SteuernummerVerifier.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace {

using testhilfen::FakeDefdatenSteuernummer;
using testhilfen::FakeFormatierung;
using testhilfen::FakeVerfahren;

// The placeholder is expected unreplaced: the verifier hands out the template and does not fill in
// the field name.
const std::string M = "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";
const std::string NUR_GUELTIGE = "Konvertiere nur gültige Steuernummmern.";

// Entry i weights digit i of the number, counted from 0. The five leading zeros leave out the tax
// office and the fixed 0 after it; the check digit has no entry, hence 12 values for 13 digits.
// Example 9181081508158: 8*5 + 1*4 + 5*3 + 0*2 + 8*7 + 1*6 + 5*5 = 146, remainder 3 by 11, check
// digit 11 - 3 = 8.
const std::vector<std::int32_t> F11 = {0, 0, 0, 0, 0, 5, 4, 3, 2, 7, 6, 5};
// Here the remainder itself is the check digit: 5123045678905 sums to 12 + 10 + 6 + 49 + 48 + 45 +
// 0 = 170, and 170 mod 11 = 5.
const std::vector<std::int32_t> F_NRW = {0, 0, 0, 0, 0, 3, 2, 1, 7, 6, 5, 4};
const std::vector<std::int32_t> F2 = {0, 0, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2};
// Added to the digit before it is multiplied, so only the digit at index 5 is raised by 1.
const std::vector<std::int32_t> S2 = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
const std::vector<std::int32_t> F_MOD11 = {0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2};

// Host data of six federal states, one per check-digit procedure plus an unknown procedure and a
// format without middle part.
class SteuernummerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test may overwrite host entries without
    // affecting the others.
    SteuernummerTest()
    {
        // The numbers are digit counts: the last 3 of the tax office, 3 for the middle part and 4
        // for the rest, with the check digit appended. Middle part and rest must add up to 7.
        host.formate[91] = FakeFormatierung("", 3, "/", 3, "/", 4, "");
        host.verfahren[91] = FakeVerfahren("11er-Verfahren", F11);
        host.formate[28] = FakeFormatierung("", 2, "/", 3, "/", 4, "");
        host.verfahren[28] = FakeVerfahren("2er-Verfahren", F2, S2);
        host.formate[51] = FakeFormatierung("", 3, "/", 4, "/", 3, "");
        host.verfahren[51] = FakeVerfahren("11er-Verfahren-NRW", F_NRW);
        // The leading "0" is literal text of the display form: tax office 1127 is shown as 027.
        host.formate[11] = FakeFormatierung("0", 2, " ", 3, " ", 4, "");
        host.verfahren[11] = FakeVerfahren("modifiziertes 11er-Verfahren", F_MOD11);
        host.formate[99] = FakeFormatierung("", 2, "/", 3, "/", 4, "");
        host.verfahren[99] = FakeVerfahren("Quersummenverfahren", F11);
        host.formate[12] = FakeFormatierung("", 2, "/", 0, "/", 7, "");
        host.verfahren[12] = FakeVerfahren("11er-Verfahren", F11);
        // 9182 is left out on purpose, so that a well-formed number with an unknown tax office can
        // be tested.
        host.finanzaemter = {9181, 2812, 5123, 1127, 9916, 1234};
    }

    std::int32_t pruefe(const std::string& wert) { return verifier.pruefe(wert, &host); }

    FakeDefdatenSteuernummer host;
    SteuernummerVerifier verifier;
    BundessteuernummerVerifier bundVerifier;
};

TEST_F(SteuernummerTest, PruefeNachFormBekanntheitMittelteilUndVerfahren)
{
    const struct {
        const char* wert;
        std::int32_t id;
    } faelle[] = {
        {"9181081508158", 0},    {"9181081508157", 1005}, // 11er-Verfahren
        {"2812087456788", 0},    {"2812087456787", 1005}, // 2er-Verfahren
        {"5123045678905", 0},    {"5123045678904", 1005}, // 11er-Verfahren-NRW
        {"1127034567891", 0},    {"1127034567892", 1005}, // modifiziertes 11er-Verfahren
        {"9916012345678", 1005},                          // unknown procedure name
        {"1234012345677", 0},                             // m = 0: no middle part, the check goes on
        {"", 1001},              {"918108150815", 1001},  {"91810815081580", 1001},
        {"9181181508158", 1001}, {"918108150815x", 1001}, {" 9181081508158", 1001},
        {"9182081508158", 1002}, // tax office unknown
        {"9181000008158", 1003}, // middle part 000
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(pruefe(fall.wert), fall.id) << fall.wert;
}

TEST_F(SteuernummerTest, ElferVerfahrenMitRestEinsPasstZuKeinerPruefziffer)
{
    // With 9 as the twelfth digit the sum is 166, remainder 1, and 11 - 1 = 10 is not a single
    // digit. Hence all ten endings must fail.
    for (char p = '0'; p <= '9'; ++p)
        EXPECT_EQ(pruefe(std::string("918108150819") + p), 1005) << p;
}

TEST_F(SteuernummerTest, FragtDenHostInDerRichtigenReihenfolge)
{
    // A malformed value still puts one question to the host, with -1 in place of the tax office.
    EXPECT_EQ(pruefe("1234"), 1001);
    EXPECT_EQ(host.protokoll, std::vector<std::string>{"bekannt(-1)"});

    // The log grows across calls, so it is cleared before each comparison of the whole list.
    host.protokoll.clear();
    EXPECT_EQ(pruefe("9182081508158"), 1002);
    EXPECT_EQ(host.protokoll, std::vector<std::string>{"bekannt(9182)"});

    host.protokoll.clear();
    EXPECT_EQ(pruefe("9181081508158"), 0);
    EXPECT_EQ(host.protokoll, (std::vector<std::string>{"bekannt(9181)", "format(91)", "negativ(91)",
                                                        "verfahren(91,9181,815)"}));

    host.protokoll.clear();
    EXPECT_EQ(pruefe("1234012345677"), 0);
    // A format without middle part passes -1 to the procedure question instead of a number.
    EXPECT_EQ(host.protokoll.back(), "verfahren(12,1234,-1)");
}

TEST_F(SteuernummerTest, OhneHostdatenIstJederWertGueltig)
{
    // Without a host even malformed values count as valid, so a result of 0 proves nothing unless
    // host data was given.
    for (const char* wert : {"", "abc", "9182081508158", "9181081508157"}) {
        EXPECT_EQ(verifier.pruefe(wert, nullptr), 0) << wert;
        EXPECT_EQ(bundVerifier.pruefe(wert, nullptr), 0) << wert;
    }
}

TEST_F(SteuernummerTest, ErstesPassendesNegativmusterGewinntSpaetereWerdenNichtKompiliert)
{
    // The first pattern needs a 9 after 9181, which neither value has; the second matches. The
    // third has broken syntax and would throw if it were compiled.
    host.setzeNegativmuster(91, {"9181.*9", "9181.*", "[ungueltig"});
    EXPECT_EQ(pruefe("9181081508158"), 1004);
    EXPECT_EQ(pruefe("9181081508157"), 1004); // before the check digit
    EXPECT_EQ(host.protokoll.back(), "negativ(91)"); // no procedure asked

    // With no earlier match the broken pattern is reached, and the error names it.
    host.setzeNegativmuster(91, {"[ungueltig"});
    try {
        pruefe("9181081508158");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Das Negativmuster \"[ungueltig\" hat eine ungültige Syntax.");
    }
}

TEST_F(SteuernummerTest, FalscheListenlaengenSindKonfigurationsfehler)
{
    host.verfahren[91] = FakeVerfahren("11er-Verfahren", {1, 2, 3});
    try {
        pruefe("9181081508158");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Der Array mit den im Prüfziffernverfahren notwendigen Faktoren hat nicht die erwartete Länge 12.");
    }
    // The factors keep their proper length here, so the error can only come from the summands.
    host.verfahren[28] = FakeVerfahren("2er-Verfahren", F2, {1});
    try {
        pruefe("2812087456788");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Der Array mit den im Prüfziffernverfahren notwendigen Summanden hat nicht die erwartete Länge 12.");
    }
}

TEST(SteuernummerVerfahren, ZweierVerfahrenBildetDieQuersummeBisEinstellig)
{
    // (8 + 1) * 8 = 72 adds 7 + 2 = 9; 7 * 7 = 49 adds 4 + 9 = 13, then 1 + 3 = 4; 10 - 13 mod 10 = 7.
    const std::vector<std::int32_t> faktoren = {0, 0, 0, 0, 0, 8, 7, 0, 0, 0, 0, 0};
    const std::vector<std::int32_t> summanden = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(SteuernummerVerifier::pruefe2erVerfahren("0000087000007", 7, faktoren, summanden));
    // 8 would result from stopping at the first digit sum: 9 + 13 = 22, and 10 - 2 = 8.
    EXPECT_FALSE(SteuernummerVerifier::pruefe2erVerfahren("0000087000008", 8, faktoren, summanden));
    // 9 would result from adding the products themselves: 72 + 49 = 121, and 10 - 1 = 9.
    EXPECT_FALSE(SteuernummerVerifier::pruefe2erVerfahren("0000087000009", 9, faktoren, summanden));
}

TEST(SteuernummerVerfahren, ModifiziertesElferVerfahrenNimmtEinerPlusEins)
{
    // 9 * 9 = 81 counts as 1 + 1 = 2, so the check digit is 8 (not 1 as for the digit sum 9).
    const std::vector<std::int32_t> faktoren = {0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0};
    // The factors 1 and 2 of F_MOD11 give products up to 18, where units plus one equals the digit
    // sum. Only a larger factor such as 9 separates the two rules.
    EXPECT_TRUE(SteuernummerVerifier::pruefeModifiziertes11erVerfahren("0000090000008", 8, faktoren));
    EXPECT_FALSE(SteuernummerVerifier::pruefeModifiziertes11erVerfahren("0000090000001", 1, faktoren));
}

TEST_F(SteuernummerTest, BundessteuernummerUeberspringtDieFinanzamtsfrage)
{
    // With no office known, a question about the tax office would be answered with no; the log
    // confirms that none is asked and that the procedure gets -1 instead. Each failure gives the
    // single id 301.
    host.finanzaemter.clear();
    EXPECT_EQ(bundVerifier.pruefe("9116081234575", &host), 0);
    EXPECT_EQ(host.protokoll, (std::vector<std::string>{"format(91)", "negativ(91)", "verfahren(91,-1,812)"}));
    EXPECT_EQ(bundVerifier.pruefe("9116081234574", &host), 301);
    EXPECT_EQ(bundVerifier.pruefe("9181081508158", &host), 301); // not a federal number
    EXPECT_EQ(bundVerifier.pruefe("", &host), 301);
}

TEST_F(SteuernummerTest, KonvertierungHinUndZurueck)
{
    const struct {
        const char* intern;
        const char* darstellung;
    } faelle[] = {
        {"9181081508158", "181/815/08158@91"},
        {"2812087456788", "12/874/56788@28"},
        {"5123045678905", "123/4567/8905@51"},
        {"1127034567891", "027 345 67891@11"},
    };
    // Trace for 9181081508158: 181 from the tax office, 815, then 08158, and "@91" for the state.
    // The fifth digit 0 is dropped. The way back takes the missing 9 from the state number and
    // puts the 0 in again.
    for (const auto& fall : faelle) {
        const KonvertierungsErgebnis darstellung = verifier.konvertiereNachDarstellung(fall.intern, &host);
        EXPECT_EQ(darstellung.wert, fall.darstellung);
        EXPECT_EQ(darstellung.meldung, "");
        const KonvertierungsErgebnis intern = verifier.konvertiereNachIntern(darstellung.wert, &host);
        EXPECT_EQ(intern.wert, fall.intern);
        EXPECT_EQ(intern.meldung, "");
    }
}

TEST_F(SteuernummerTest, NachInternScheitertMitMeldungStattAusnahme)
{
    for (const char* wert : {
             "181/815/08158@",   // "@" last
             "181/815/08158",    // no "@" at all
             "",                 //
             "181/815/08158@9x", // not a number after "@"
             "181/815/0815@91",  // does not match the state's pattern
             "281/815/08158@91", // rebuilt tax office 9281 is not of state 91
             "181/815/08158@55", // the host has no format: its runtime error becomes the message
         }) {
        const KonvertierungsErgebnis ergebnis = verifier.konvertiereNachIntern(wert, &host);
        EXPECT_EQ(ergebnis.wert, wert);
        EXPECT_EQ(ergebnis.meldung, M) << wert;
    }
    // A missing host is an ordinary conversion failure in this direction, whereas
    // konvertiereNachDarstellung throws.
    const KonvertierungsErgebnis ohneHost = verifier.konvertiereNachIntern("181/815/08158@91", nullptr);
    EXPECT_EQ(ohneHost.wert, "181/815/08158@91");
    EXPECT_EQ(ohneHost.meldung, M);
}

TEST_F(SteuernummerTest, NachDarstellungNurFuerGueltigeWerte)
{
    EXPECT_EQ(verifier.konvertiereNachDarstellung("9181081508157", &host).meldung, NUR_GUELTIGE);
    EXPECT_EQ(verifier.konvertiereNachDarstellung("9181081508157", &host).wert, "9181081508157");
    EXPECT_EQ(verifier.konvertiereNachDarstellung("181/815/08158@91", &host).meldung, NUR_GUELTIGE);
    try {
        verifier.konvertiereNachDarstellung("9181081508158", nullptr);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Die Convert-Methode im SteuernummerVerifier benötigt eine gültige "
                                         "defdatenSteuernummer! (IMetafeld::convert)");
    }
}

TEST_F(SteuernummerTest, UnstimmigesFormatIstEinKonvertierungsfehler)
{
    // f outside 0..4, negative parts and m + e != 7 would cut outside the 13 digits.
    const FakeFormatierung unstimmig[] = {
        FakeFormatierung("", 5, "/", 3, "/", 4, ""),  FakeFormatierung("", -1, "/", 3, "/", 4, ""),
        FakeFormatierung("", 3, "/", -1, "/", 8, ""), FakeFormatierung("", 3, "/", 5, "/", 5, ""),
        FakeFormatierung("", 3, "/", 3, "/", 3, ""),
    };
    // In the third format -1 + 8 is 7, so the sum alone would accept it; the sign has to be
    // checked as well.
    for (const FakeFormatierung& format : unstimmig) {
        host.formate[91] = format;
        EXPECT_EQ(pruefe("9181081508158"), 0); // no middle part read, the procedure still decides
        // Passing pruefe is therefore not enough for a conversion: the format must also fit the 13
        // digits.
        const KonvertierungsErgebnis darstellung = verifier.konvertiereNachDarstellung("9181081508158", &host);
        EXPECT_EQ(darstellung.wert, "9181081508158");
        EXPECT_EQ(darstellung.meldung, NUR_GUELTIGE);
        const KonvertierungsErgebnis intern = verifier.konvertiereNachIntern("181/815/08158@91", &host);
        EXPECT_EQ(intern.wert, "181/815/08158@91");
        EXPECT_EQ(intern.meldung, M);
    }
}

TEST_F(SteuernummerTest, GetMeldung)
{
    // The text is empty for a valid number and the same for a wrong check digit as for a wrong
    // form; only pruefe tells the causes apart.
    EXPECT_EQ(verifier.getMeldung("9181081508158", &host), "");
    EXPECT_EQ(verifier.getMeldung("9181081508157", &host), M);
    EXPECT_EQ(verifier.getMeldung("x", &host), M);
}

} // namespace
} // namespace tarvikrules_27_0
