/*
 * Checks the splitting of slash-separated paths, the flattening of an identifier into a plain
 * integer vector, and the parsing of comma-separated integers. The vector and list helpers write
 * to a caller's vector, so the tests also fix what is in it afterwards.
 */
#include "rules/values/IdentifierImpl.h"
#include "rules/values/PfadUtils.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

namespace tarvikrules_27_0 {
namespace {

using V = std::vector<int>;

TEST(PfadUtils, PathElements)
{
    struct Fall {
        std::string pfad, erstes, letztes, eltern;
    };
    // A first element needs a leading slash: "USt2A/x" has none, yet its last element and parent
    // are still found. Without a slash all three results are empty.
    const Fall faelle[] = {
        {"/USt2A/AbgabeUR/UR_10007", "USt2A", "UR_10007", "/USt2A/AbgabeUR"},
        {"/USt2A", "USt2A", "USt2A", ""},
        {"USt2A/x", "", "x", "USt2A"},
        {"ohne", "", "", ""},
        {"", "", "", ""},
        {"/", "", "", ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(getErstesPfadElement(f.pfad), f.erstes) << f.pfad;
        EXPECT_EQ(getLetztesPfadElement(f.pfad), f.letztes) << f.pfad;
        EXPECT_EQ(getElternPfad(f.pfad), f.eltern) << f.pfad;
    }
}

TEST(PfadUtils, IndexVectorAndPrefixAppendUsbFirst)
{
    // Existing content stays, so 9 remains in front of the USB number and the indices. The prefix
    // form leaves out the last index, here 7.
    V vektor{9};
    getIndexVektor(IdentifierImpl("F", V{2, 4, 7}, 3), vektor);
    EXPECT_EQ(vektor, (V{9, 3, 2, 4, 7}));
    V praefix;
    getIndexPraefix(IdentifierImpl("F", V{2, 4, 7}, 3), praefix);
    EXPECT_EQ(praefix, (V{3, 2, 4}));
    V ohneIndizes;
    getIndexPraefix(IdentifierImpl("F", V{}, -2), ohneIndizes);
    EXPECT_EQ(ohneIndizes, (V{-2}));
}

TEST(PfadUtils, ParseIntListe)
{
    V werte;
    parseIntListe("1,2,-3", werte);
    EXPECT_EQ(werte, (V{1, 2, -3}));

    V teilweise;
    // The 1 before the empty piece is already stored when the conversion throws, so callers must
    // expect partial output after a failure.
    EXPECT_THROW(parseIntListe("1,,3", teilweise), boost::bad_lexical_cast);
    EXPECT_EQ(teilweise, (V{1}));
    // Empty text, blanks, values beyond int and decimals are refused rather than skipped or cut
    // off.
    for (const char* falsch : {"", "1, 2", "x", "99999999999", "1.5"}) {
        V v;
        EXPECT_THROW(parseIntListe(falsch, v), boost::bad_lexical_cast) << falsch;
    }
}

} // namespace
} // namespace tarvikrules_27_0
