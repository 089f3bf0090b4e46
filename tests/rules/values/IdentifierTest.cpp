/*
 * Checks how an IdentifierImpl is built, copied, ordered, compared and matched as a pattern. Its
 * value is a name, a USB number and an index vector, with a delivery index beside them. Most cases
 * use literal values. Two tests first register fields with index limits in a fake metadata object,
 * because constructor and matching then depend on those limits.
 */
#include "rules/values/IdentifierImpl.h"
#include "support/FakeMetaDataValidierung.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using V = std::vector<int>;

TEST(Identifier, ConstructorsFillNameUsbIndicesAndDeliveryIndex)
{
    const IdentifierImpl leer;
    EXPECT_EQ(leer.getName(), "");
    EXPECT_TRUE(leer.getIndizes().empty());
    EXPECT_EQ(leer.getUsb(), -2);
    EXPECT_EQ(leer.getIndexLieferung(), "DEFAULT");

    // The first element is the USB number and the rest are the indices, so {-2,1,1} gives USB -2
    // and indices {1,1}.
    const IdentifierImpl ausBereich = IdentifierImpl::ausUsbUndIndizes("F", V{-2, 1, 1});
    EXPECT_EQ(ausBereich.getUsb(), -2);
    EXPECT_EQ(ausBereich.getIndizes(), (V{1, 1}));
    const IdentifierImpl mitUsb = IdentifierImpl::ausUsbUndIndizes("F", V{7, 3});
    EXPECT_EQ(mitUsb.getUsb(), 7);
    EXPECT_EQ(mitUsb.getIndizes(), (V{3}));

    // With the flag set the indices are dropped, but the USB number is still read from the first
    // element.
    const IdentifierImpl ohneUsb = IdentifierImpl::ausUsbUndIndizes("F", V{-2, 1, 1}, true);
    EXPECT_EQ(ohneUsb.getUsb(), -2);
    EXPECT_TRUE(ohneUsb.getIndizes().empty());

    const IdentifierImpl zwei("F", 4, 9, 3);
    EXPECT_EQ(zwei.getIndizes(), (V{4, 9}));
    EXPECT_EQ(zwei.getUsb(), 3);
    EXPECT_EQ(zwei.getIndexLieferung(), "DEFAULT");
}

TEST(Identifier, UsbFromEmptyVectorIsRefused)
{
    // An empty vector has no element to serve as USB number; the call throws instead of falling
    // back to -2.
    EXPECT_THROW(IdentifierImpl::ausUsbUndIndizes("F", V{}), std::runtime_error);
}

TEST(Identifier, MetaConstructorTakesIndexCountFromMetadata)
{
    test::FakeMetaDataValidierung meta;
    meta.feld("A", "/E/G/A", {3, 99, 1});
    meta.feld("B", "/E/G/B", {});
    // Three limits for A mean three indices: the given 5 takes the first place and the others are
    // filled with 1. B has no limits and still gets one index.
    const IdentifierImpl a(meta, "A", 2, 5);
    EXPECT_EQ(a.getIndizes(), (V{5, 1, 1}));
    EXPECT_EQ(a.getUsb(), 2);
    EXPECT_EQ(IdentifierImpl(meta, "B", -2, 4).getIndizes(), (V{4}));
    EXPECT_THROW(IdentifierImpl(meta, "X", -2, 1), std::invalid_argument);
}

TEST(Identifier, OrderByNameThenUsbThenIndices)
{
    struct Fall {
        IdentifierImpl a, b;
        bool aKleiner, bKleiner;
    };
    // Both directions are tested, so equal values must give false twice. In the second row {9,9}
    // sorts before {1,1} because USB -2 against 1 has already decided.
    const Fall faelle[] = {
        {{"3002601", V{1, 1}, -2}, {"3002601", V{1, 1}, 1}, true, false},  // USB before indices
        {{"3002601", V{9, 9}, -2}, {"3002601", V{1, 1}, 1}, true, false},
        {{"A", V{1}, -2}, {"A", V{1, 0}, -2}, true, false},                // prefix is smaller
        {{"A", V{2}, -2}, {"A", V{1, 5}, -2}, false, true},
        {{"A", V{9}, 5}, {"B", V{1}, -2}, true, false},                    // name decides first
        {{"A", V{1, 2}, 1}, {"A", V{1, 2}, 1}, false, false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(f.a < f.b, f.aKleiner) << f.a.getName() << " " << f.b.getName();
        EXPECT_EQ(f.b < f.a, f.bKleiner) << f.a.getName() << " " << f.b.getName();
    }
}

TEST(Identifier, CopyKeepsDeliveryIndexAndEqualityIgnoresIt)
{
    const IdentifierImpl a("F", V{1, 2}, 3);
    // clone hands over an owning raw pointer, so the smart pointer has to take it at once.
    std::unique_ptr<IIdentifier> kopie(a.clone());
    EXPECT_EQ(kopie->getName(), "F");
    EXPECT_EQ(kopie->getIndizes(), (V{1, 2}));
    EXPECT_EQ(kopie->getUsb(), 3);
    EXPECT_TRUE(a == IdentifierImpl("F", V{1, 2}, 3));
    EXPECT_FALSE(a == IdentifierImpl("F", V{1, 2, 0}, 3));
    EXPECT_FALSE(a == IdentifierImpl("F", V{1, 2}, -2));

    std::set<IdentifierImpl> menge{a, IdentifierImpl("F", V{1, 2}, 3)};
    EXPECT_EQ(menge.size(), 1u);
}

TEST(Identifier, PasstZuTreatsZeroAsWildcard)
{
    // Zero in the pattern accepts every number at its place, for USB as for indices. Name and
    // number of indices must still agree, so {12} fails against {0,3}.
    const IdentifierImpl muster("F", V{0, 3}, 0);
    EXPECT_TRUE(muster.passtZu(IdentifierImpl("F", V{12, 3}, 7)));
    EXPECT_FALSE(muster.passtZu(IdentifierImpl("F", V{12, 4}, 7)));
    EXPECT_FALSE(muster.passtZu(IdentifierImpl("F", V{12}, 7)));
    EXPECT_FALSE(muster.passtZu(IdentifierImpl("G", V{12, 3}, 7)));
    const IdentifierImpl festeUsb("F", V{1, 3}, 2);
    EXPECT_TRUE(festeUsb.passtZu(IdentifierImpl("F", V{1, 3}, 2)));
    // The wildcard works one way: a zero in the argument does not match the fixed USB 2 of the
    // pattern.
    EXPECT_FALSE(festeUsb.passtZu(IdentifierImpl("F", V{1, 3}, 0)));
}

TEST(Identifier, PasstZuMitMetaMatchesRowZeroOnlyForSingleRowPositions)
{
    test::FakeMetaDataValidierung meta;
    // E has a limit of 1 at its first position and V one of 5, so row 1 matches row 0 for E but
    // not for V.
    meta.feld("E", "/E/G/E", {1});
    meta.feld("V", "/E/G/V", {5});
    EXPECT_TRUE(IdentifierImpl("E", V{1}, -2).passtZuMitMeta(IdentifierImpl("E", V{0}, -2), meta));
    EXPECT_FALSE(IdentifierImpl("E", V{1}, -2).passtZu(IdentifierImpl("E", V{0}, -2)));
    EXPECT_FALSE(IdentifierImpl("V", V{1}, -2).passtZuMitMeta(IdentifierImpl("V", V{0}, -2), meta));
    // A position beyond the metadata's limits is not treated as a single row.
    EXPECT_FALSE(IdentifierImpl("E", V{3, 1}, -2).passtZuMitMeta(IdentifierImpl("E", V{3, 0}, -2), meta));
}

} // namespace
} // namespace tarvikrules_27_0
