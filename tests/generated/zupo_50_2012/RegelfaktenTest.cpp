/*
 * Cross-checks the generated constant tables of the rule set against one another without running a
 * rule. FELDSAETZE serves as the reference for field names and numbers, REGELFAKTEN as the
 * reference for rules; REGELFOLGEN and TEILPRUEFUNGEN must then name known rules and place each of
 * them exactly once. The helpers turn the tables and their comma-separated lists into maps and
 * vectors. Fixed totals such as 98 rules have to change together with the tables.
 */
#include "generated/zupo_50_2012/Regelfakten_zupo_50_2012.h"
#include "generated/zupo_50_2012/Tabellen_zupo_50_2012.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace zupo_50_2012;

namespace {

// Splits a comma list: "a,b" gives two parts, "a," gives "a" and an empty part, and an empty text
// gives no parts because the loop is never entered.
std::vector<std::string> teile(const std::string& text)
{
    std::vector<std::string> teile;
    std::string::size_type anfang = 0;
    while (!text.empty()) {
        const std::string::size_type ende = text.find(',', anfang);
        // For the last part ende is npos; substr cuts the oversized length off at the end of the
        // text.
        teile.push_back(text.substr(anfang, ende - anfang));
        if (ende == std::string::npos) {
            break;
        }
        anfang = ende + 1;
    }
    return teile;
}

// Field name -> internal number, from the field catalogue.
std::map<std::string, int> katalog()
{
    std::map<std::string, int> nummern;
    for (std::size_t i = 0; i < ANZAHL_FELDER; ++i) {
        // emplace keeps the first entry of a repeated name, so the size of the map is the number
        // of distinct names.
        nummern.emplace(FELDSAETZE[i].UniqueName, FELDSAETZE[i].Validierung);
    }
    return nummern;
}

// The pointers refer to the rows of REGELFAKTEN, not to copies, so they stay valid after the
// returned map is gone.
std::map<std::string, const RegelFakt*> regelnNachName()
{
    std::map<std::string, const RegelFakt*> regeln;
    for (const RegelFakt& regel : REGELFAKTEN) {
        regeln.emplace(regel.name, &regel);
    }
    return regeln;
}

} // namespace

TEST(Regelfakten, FieldCatalogueHas213UniqueNamesNumberedByPosition)
{
    EXPECT_EQ(katalog().size(), 213u);
    for (std::size_t i = 0; i < ANZAHL_FELDER; ++i) {
        EXPECT_EQ(FELDSAETZE[i].Validierung, static_cast<int>(i)) << FELDSAETZE[i].UniqueName;
    }
    // One closing row follows the counted ones, marked by a null PfadName.
    EXPECT_EQ(FELDSAETZE[ANZAHL_FELDER].PfadName, nullptr);
}

TEST(Regelfakten, RulesAreUniqueWithWellFormedConstants)
{
    const std::set<std::string> entitaeten = {"USt2A", "UR", "UN", "Vorsatzdat"};
    const std::map<std::string, int> felder = katalog();
    ASSERT_EQ(regelnNachName().size(), 98u);
    int neunstellig = 0;
    for (const RegelFakt& regel : REGELFAKTEN) {
        SCOPED_TRACE(regel.name);
        const std::string pfad = regel.pfad;
        // Each round takes the text behind the slash at p: "/USt2A/Neuaufnahmen/USt_30600" has
        // slashes at 0, 6 and 19 and gives three pieces. The slash at 0 is skipped unseen here and
        // checked just below.
        const std::vector<std::string> teilePfad = [&] {
            std::vector<std::string> stuecke;
            for (std::string::size_type p = 0; p != std::string::npos;) {
                const std::string::size_type q = pfad.find('/', p + 1);
                stuecke.push_back(pfad.substr(p + 1, q == std::string::npos ? q : q - p - 1));
                p = q;
            }
            return stuecke;
        }();
        ASSERT_EQ(pfad[0], '/');
        // Fatal on failure, because pieces 0 and 2 are read next.
        ASSERT_EQ(teilePfad.size(), 3u);
        EXPECT_EQ(entitaeten.count(teilePfad[0]), 1u);
        EXPECT_EQ(teilePfad[2], regel.name);

        const std::string nummer = regel.nummer;
        EXPECT_TRUE(nummer.size() == 5 || nummer.size() == 9);
        EXPECT_EQ(nummer.find_first_not_of("0123456789"), std::string::npos);
        neunstellig += nummer.size() == 9;

        EXPECT_EQ(felder.count(regel.fehlerfeld), 1u);
        const std::vector<std::string> gelesen = teile(regel.felder);
        EXPECT_FALSE(gelesen.empty());
        for (const std::string& feld : gelesen) {
            EXPECT_EQ(felder.count(feld), 1u) << feld;
        }
        EXPECT_FALSE(std::string(regel.meldung).empty());
    }
    EXPECT_EQ(neunstellig, 2);
}

TEST(Regelfakten, EveryRuleRunsInExactlyOneSequence)
{
    const std::vector<std::string> erwartet = {"global", "USt2A", "UR", "UN", "Vorsatzdat"};
    ASSERT_EQ(ANZAHL_REGELFOLGEN, erwartet.size());
    const auto regeln = regelnNachName();
    std::map<std::string, int> vorkommen;
    for (std::size_t i = 0; i < ANZAHL_REGELFOLGEN; ++i) {
        EXPECT_EQ(REGELFOLGEN[i].folge, erwartet[i]);
        for (const std::string& name : teile(REGELFOLGEN[i].regeln)) {
            EXPECT_EQ(regeln.count(name), 1u) << name;
            ++vorkommen[name];
        }
    }
    // 98 distinct names, each known and each counted once, match the 98 rules of the table: none
    // is left out and none runs in two sequences.
    EXPECT_EQ(vorkommen.size(), 98u);
    for (const auto& eintrag : vorkommen) {
        EXPECT_EQ(eintrag.second, 1) << eintrag.first;
    }
}

TEST(Regelfakten, EveryRuleIsDispatchedOnceByItsErrorField)
{
    const auto regeln = regelnNachName();
    const std::map<std::string, int> felder = katalog();
    std::map<std::string, int> vorkommen;
    int vorher = -1;
    for (const TeilpruefungFakt& zeile : TEILPRUEFUNGEN) {
        SCOPED_TRACE(zeile.feld);
        // Strictly ascending numbers also rule out two rows for the same field; starting at -1
        // admits the number 0.
        EXPECT_GT(zeile.nummer, vorher);
        vorher = zeile.nummer;
        ASSERT_EQ(felder.count(zeile.feld), 1u);
        EXPECT_EQ(felder.at(zeile.feld), zeile.nummer);
        for (const std::string& name : teile(zeile.regeln)) {
            ASSERT_EQ(regeln.count(name), 1u) << name;
            // A partial check reaches a rule through the field on which the rule reports, so the
            // row and the rule must agree on that field.
            EXPECT_STREQ(regeln.at(name)->fehlerfeld, zeile.feld) << name;
            ++vorkommen[name];
        }
    }
    EXPECT_EQ(ANZAHL_TEILPRUEFUNGEN, 61u);
    EXPECT_EQ(vorkommen.size(), 98u);
    for (const auto& eintrag : vorkommen) {
        EXPECT_EQ(eintrag.second, 1) << eintrag.first;
    }
}

TEST(Regelfakten, CompletenessRuleReadsItsGeneralFieldsAndTheWholeList)
{
    // The map is a temporary, but the reference goes to the table row and outlives it.
    const RegelFakt& regel = *regelnNachName().at("USt_30449");
    const std::vector<std::string> gelesen = teile(regel.felder);
    EXPECT_EQ(gelesen.size(), 88u);
    EXPECT_EQ(std::set<std::string>(gelesen.begin(), gelesen.end()).size(), 88u);
    EXPECT_STREQ(regel.fehlerfeld, "3002301");
}

// The messages are ISO-8859-15 bytes: a UTF-8 sequence would mean the texts were not converted. Every
// field placeholder names a field of the catalogue.
TEST(Regelfakten, MessagesAreLatin9AndTheirPlaceholdersNameKnownFields)
{
    const std::map<std::string, int> felder = katalog();
    int platzhalter = 0;
    for (const RegelFakt& regel : REGELFAKTEN) {
        SCOPED_TRACE(regel.name);
        const std::string meldung = regel.meldung;
        // Writing i + 1 < size() instead of i < size() - 1 keeps an empty message from wrapping
        // the unsigned bound.
        for (std::size_t i = 0; i + 1 < meldung.size(); ++i) {
            const auto erstes = static_cast<unsigned char>(meldung[i]);
            const auto zweites = static_cast<unsigned char>(meldung[i + 1]);
            // These pairs are how UTF-8 writes U+0080 to U+00FF: an a umlaut is the single byte E4
            // in Latin-9 but C3 A4 in UTF-8.
            EXPECT_FALSE((erstes == 0xC2 || erstes == 0xC3) && zweites >= 0x80 && zweites <= 0xBF) << i;
        }
        std::vector<std::string> stuecke;
        for (std::string::size_type p = 0;;) {
            const std::string::size_type q = meldung.find('$', p);
            stuecke.push_back(meldung.substr(p, q == std::string::npos ? q : q - p));
            if (q == std::string::npos) {
                break;
            }
            p = q + 1;
        }
        // Paired signs always give an odd number of pieces, with the placeholders at the odd
        // indices: "a $F@-2@1@1$ b" gives three pieces, and piece 1 is the placeholder.
        ASSERT_EQ(stuecke.size() % 2, 1u) << "unpaired $";
        for (std::size_t i = 1; i < stuecke.size(); i += 2) {
            const std::string& spec = stuecke[i];
            const std::string::size_type at = spec.find('@');
            ASSERT_NE(at, std::string::npos) << spec;
            EXPECT_EQ(spec.substr(at), "@-2@1@1");
            EXPECT_EQ(felder.count(spec.substr(0, at)), 1u) << spec;
            ++platzhalter;
        }
    }
    EXPECT_EQ(platzhalter, 16);
    // Two spot checks of bytes the transcription must keep: a double blank and a converted umlaut.
    const auto regeln = regelnNachName();
    // A hex escape runs on as long as hex digits follow; here the blank after A7 ends it, and in
    // the next check the letter g after E4 does.
    EXPECT_NE(std::string(regeln.at("USt_30147_UR")->meldung).find("Unternehmers  (\xA7 13b"), std::string::npos);
    EXPECT_NE(std::string(regeln.at("USt_30313")->meldung).find("Betr\xE4ge  wurde"), std::string::npos);
}
