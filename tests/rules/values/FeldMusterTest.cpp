/*
 * Tests field patterns with placeholders and the index ranges that are walked to produce concrete
 * indices. A pattern is parsed from text and then filled with an index combination to give an
 * identifier. A range holds a lower and an upper bound per position, and its iterator counts
 * through them like an odometer, optionally skipping prefixes that a filter does not know. The
 * range can be narrowed or fixed in place, and it counts its combinations to decide whether a
 * filter is worth attaching.
 */
#include "rules/values/FeldMuster.h"
#include "rules/values/IndexBereich.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using V = std::vector<int>;
using S = std::vector<std::string>;

// The loop head has no step, because naechste() returns the current combination and moves on.
// istGueltig() has to be asked first, as naechste() raises once the range is used up.
std::vector<V> alle(const IndexBereich& bereich)
{
    std::vector<V> ergebnis;
    for (IndexBereichIterator it = bereich.begin(); it.istGueltig();)
        ergebnis.push_back(it.naechste());
    return ergebnis;
}

// With one bracket group the text holds just indices and the USB is 1; with two groups the first
// is the USB. Placeholder positions count the indices alone, so "[2,-1]" has its placeholder at
// position 1 whatever the USB is.
TEST(FeldMuster, ParseNameUsbAndIndices)
{
    const FeldMuster ohneUsb = FeldMuster::parse("AbsName[1,1]");
    EXPECT_EQ(ohneUsb.getName(), "AbsName");
    EXPECT_EQ(ohneUsb.getIndizes(), (V{1, 1}));
    EXPECT_EQ(ohneUsb.getUsb(), 1);

    const FeldMuster mitUsb = FeldMuster::parse("F[-1][2,-1]");
    EXPECT_EQ(mitUsb.getName(), "F");
    EXPECT_EQ(mitUsb.getUsb(), -1);
    EXPECT_EQ(mitUsb.getIndizes(), (V{2, -1}));
    EXPECT_EQ(mitUsb.platzhalterPositionen(), (std::set<int>{1}));
    EXPECT_FALSE(mitUsb.istPlatzhalter(0));
    EXPECT_TRUE(mitUsb.istPlatzhalter(1));
    EXPECT_THROW(mitUsb.istPlatzhalter(2), std::runtime_error);

    // A missing bracket group and a group with unreadable numbers raise unrelated exception types.
    // Empty brackets belong to the second kind.
    EXPECT_THROW(FeldMuster::parse("AbsName"), std::runtime_error);
    EXPECT_THROW(FeldMuster::parse("AbsName[]"), boost::bad_lexical_cast);
    EXPECT_THROW(FeldMuster::parse("F[x][1]"), boost::bad_lexical_cast);
    EXPECT_THROW(FeldMuster::parse("F[1,a]"), boost::bad_lexical_cast);
}

TEST(FeldMuster, ZuIdentifierFillsPlaceholders)
{
    const FeldMuster muster = FeldMuster::parse("F[-1][2,-1]");
    // Values are matched by position: the fixed 2 stays and the 5 is ignored, while the
    // placeholder at position 1 takes the 9.
    const IdentifierImpl id = muster.zuIdentifier({5, 9}, 3);
    EXPECT_EQ(id.getName(), "F");
    EXPECT_EQ(id.getIndizes(), (V{2, 9}));
    EXPECT_EQ(id.getUsb(), 3);
    // A USB of 0 yields -2. With too few values a placeholder stays at -1, and surplus values are
    // ignored.
    EXPECT_EQ(muster.zuIdentifier({5, 9}, 0).getUsb(), -2);
    EXPECT_EQ(muster.zuIdentifier({5}, 3).getIndizes(), (V{2, -1}));
    EXPECT_EQ(muster.zuIdentifier({5, 9, 11}, 3).getIndizes(), (V{2, 9}));
    // A pattern with a fixed USB gives no USB.
    EXPECT_EQ(FeldMuster::parse("F[4][-1]").zuIdentifier({8}, 3).getUsb(), -2);
}

TEST(IndexBereich, OdometerVisitsLastPositionFastest)
{
    // The spans are 1, 2 and 3 wide, which makes 6 combinations.
    const IndexBereich bereich(V{-2, 1, 1}, V{-2, 2, 3});
    EXPECT_EQ(alle(bereich), (std::vector<V>{{-2, 1, 1}, {-2, 1, 2}, {-2, 1, 3}, {-2, 2, 1}, {-2, 2, 2}, {-2, 2, 3}}));
    EXPECT_EQ(bereich.anzahlKombinationen(), 6);
    EXPECT_EQ(bereich.anzahlDimensionen(), 3u);

    EXPECT_EQ(alle(IndexBereich(V{-2, 4, 7}, V{-2, 4, 7})), (std::vector<V>{{-2, 4, 7}}));

    // A reversed position keeps its lower bound; the count is negative.
    const IndexBereich verkehrt(V{1, 5}, V{2, 3});
    EXPECT_EQ(alle(verkehrt), (std::vector<V>{{1, 5}, {2, 5}}));
    // Each span counts as upper minus lower plus one: 2 for the first position and -1 for the
    // reversed one, so the product is -2. The iterator still yields two combinations, so the count
    // must not be used as a loop bound.
    EXPECT_EQ(verkehrt.anzahlKombinationen(), -2);
    EXPECT_FALSE(verkehrt.istZuGross());
}

// The count is the empty product 1, although the iterator is exhausted from the start.
TEST(IndexBereich, WithoutPositionsYieldsNothing)
{
    const IndexBereich leer(V{}, V{});
    EXPECT_EQ(leer.anzahlKombinationen(), 1);
    EXPECT_FALSE(leer.istZuGross());
    IndexBereichIterator it = leer.begin();
    EXPECT_FALSE(it.istGueltig());
    EXPECT_THROW(it.naechste(), std::runtime_error);
}

// A prefix is allowed when a registered combination begins with it. One that is longer than the
// registered entries is refused, and so is the empty one.
TEST(IndexBereich, FilterPrunesOnlyTheAdvancedPosition)
{
    PraefixFilter filter;
    filter.fuegeHinzu({-2, 1, 1});
    filter.fuegeHinzu({-2, 3, 2});
    EXPECT_TRUE(filter.erlaubt({-2, 3}));
    EXPECT_FALSE(filter.erlaubt({-2, 2}));
    EXPECT_FALSE(filter.erlaubt({-2, 3, 2, 1}));
    EXPECT_FALSE(filter.erlaubt({}));

    // The walk starts at {-2,1,1}, drops {-2,1,2}, then drops the whole block {-2,2} at once and
    // accepts {-2,3}.
    const IndexBereich bereich(V{-2, 1, 1}, V{-2, 3, 2}, &filter);
    // {-2,3,1} is yielded although not registered: a carry reset is not tested.
    EXPECT_EQ(alle(bereich), (std::vector<V>{{-2, 1, 1}, {-2, 3, 1}, {-2, 3, 2}}));
}

TEST(IndexBereich, IstZuGrossAndFilterAttachment)
{
    // The limit is 100 combinations: exactly 100 is not too large, 110 and 101 are.
    EXPECT_FALSE(IndexBereich(V{1, 1}, V{10, 10}).istZuGross());
    EXPECT_TRUE(IndexBereich(V{1, 1}, V{10, 11}).istZuGross());
    EXPECT_TRUE(IndexBereich(V{1}, V{101}).istZuGross());
    // Empty spans are skipped, not multiplied in.
    EXPECT_TRUE(IndexBereich(V{1, 5, 1}, V{11, 3, 10}).istZuGross());

    // The range stores the address of the filter, and a copy shares it, so the filter has to
    // outlive both. Ranges of up to 100 combinations do not take it.
    PraefixFilter filter;
    IndexBereich klein(V{1}, V{100});
    klein.setzeFilterBeiVielenKombinationen(&filter);
    EXPECT_EQ(klein.getFilter(), nullptr);
    IndexBereich gross(V{1, 1}, V{10, 11});
    gross.setzeFilterBeiVielenKombinationen(&filter);
    EXPECT_EQ(gross.getFilter(), &filter);
    EXPECT_EQ(IndexBereich(gross).getFilter(), &filter);
}

// Three spans of 2000000001 multiply to about 8e27, far beyond 64 bits, so the count stops at the
// maximum instead of wrapping to a value that could look small.
TEST(IndexBereich, AnzahlKombinationenSaturates)
{
    const IndexBereich riesig(V{0, 0, 0}, V{2000000000, 2000000000, 2000000000});
    EXPECT_EQ(riesig.anzahlKombinationen(), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(riesig.istZuGross());
}

// A spec is a number or a span such as "1-3". The minus of "-2" is read as a sign, and that value
// is accepted just at the first position. "e" has no meaning without reference indices.
TEST(IndexBereich, AusAngaben)
{
    const std::unique_ptr<IndexBereich> b = IndexBereich::ausAngaben(S{"-2", "1", "1-3"});
    EXPECT_EQ(b->getVon(), (V{-2, 1, 1}));
    EXPECT_EQ(b->getBis(), (V{-2, 1, 3}));
    EXPECT_EQ(b->getFilter(), nullptr);
    EXPECT_EQ(IndexBereich::ausAngaben(S{"4", "2-99"})->getBis(), (V{4, 99}));
    EXPECT_THROW(IndexBereich::ausAngaben(S{"-2", "-2", "1"}), boost::bad_lexical_cast);
    EXPECT_THROW(IndexBereich::ausAngaben(S{"-2", "a", "1"}), boost::bad_lexical_cast);
    EXPECT_THROW(IndexBereich::ausAngaben(S{"-2", "e", "1"}), boost::bad_lexical_cast);
    EXPECT_THROW(IndexBereich::ausAngaben(S{"-2", "", "1"}), boost::bad_lexical_cast);

    // Here "e" takes the reference index of its own position, 4 at position 1, and -2 is allowed
    // further back too. It fails when the reference has no such position.
    const std::unique_ptr<IndexBereich> m = IndexBereich::ausAngabenMitBezug(S{"-2", "e", "1"}, V{-2, 4, 7});
    EXPECT_EQ(m->getVon(), (V{-2, 4, 1}));
    EXPECT_EQ(m->getBis(), (V{-2, 4, 1}));
    EXPECT_EQ(IndexBereich::ausAngabenMitBezug(S{"e", "-2", "e"}, V{3, 4, 7})->getVon(), (V{3, -2, 7}));
    EXPECT_THROW(IndexBereich::ausAngabenMitBezug(S{"-2", "1", "e"}, V{-2, 4}), std::runtime_error);
}

// Narrowing reports whether it changed something, while fixing reports whether the index was
// acceptable. The upper bound does not drop below the lower one: 2 to 10 with limit 0 ends at 2.
TEST(IndexBereich, BegrenzeUndFixiere)
{
    struct Fall {
        int von, bis, grenze;
        bool erwartet;
        int neuBis;
    };
    const Fall faelle[] = {
        {1, 10, 3, true, 3}, {2, 10, 0, true, 2}, {1, 10, 12, false, 10}, {1, 10, 10, false, 10},
        {4, 4, 1, false, 4}, {5, 3, 1, false, 3},  // fixed and reversed positions stay as they are
    };
    for (const Fall& f : faelle) {
        IndexBereich b(V{-2, f.von}, V{-2, f.bis});
        EXPECT_EQ(b.begrenzeObergrenze(1, f.grenze), f.erwartet) << f.von << ".." << f.bis << " " << f.grenze;
        EXPECT_EQ(b.getBis()[1], f.neuBis);
        EXPECT_EQ(b.getVon()[1], f.von);
    }

    IndexBereich b(V{-2, 1, 1}, V{-2, 5, 9});
    // Index 0 leaves the position open and still counts as success. An index outside the span is
    // refused and the range stays as it was.
    EXPECT_TRUE(b.fixiereAufIndex(1, 0));
    EXPECT_FALSE(b.fixiereAufIndex(1, 6));
    EXPECT_EQ(b.getBis(), (V{-2, 5, 9}));
    EXPECT_TRUE(b.fixiereAufIndex(1, 3));
    EXPECT_EQ(b.getVon(), (V{-2, 3, 1}));
    EXPECT_EQ(b.getBis(), (V{-2, 3, 9}));

    IndexBereich c(V{-2, 1, 1}, V{-2, 5, 9});
    // The list applies from position 1 on, after the leading one. 2 fits into 1 to 5 and is
    // applied before 10 fails against 1 to 9, so a false result can leave the range partly fixed.
    EXPECT_FALSE(c.fixiereAufIndizes(V{2, 10}));
    EXPECT_EQ(c.getVon(), (V{-2, 2, 1}));  // the first position stays fixed
    EXPECT_EQ(c.getBis(), (V{-2, 2, 9}));
    IndexBereich d(V{-2, 1, 1}, V{-2, 5, 9});
    EXPECT_TRUE(d.fixiereAufIndizes(V{0, 4}));
    EXPECT_EQ(d.getVon(), (V{-2, 1, 4}));
    EXPECT_EQ(d.getBis(), (V{-2, 5, 4}));
}

TEST(IndexBereich, PositionsOutsideTheRangeAreRefused)
{
    // Two positions exist, 0 and 1, so position 2 is the first one out of range. fixiereAufIndizes
    // with two values needs it as well, since it begins at position 1.
    IndexBereich b(V{-2, 1}, V{-2, 5});
    EXPECT_THROW(b.setVon(2, 1), std::runtime_error);
    EXPECT_THROW(b.setBis(2, 1), std::runtime_error);
    EXPECT_THROW(b.begrenzeObergrenze(2, 1), std::runtime_error);
    EXPECT_THROW(b.fixiereAufIndex(2, 1), std::runtime_error);
    EXPECT_THROW(b.fixiereAufIndizes(V{1, 1}), std::runtime_error);
    EXPECT_THROW(IndexBereich(V{}, V{}).getErstesVon(), std::runtime_error);
    EXPECT_THROW(IndexBereich(V{1}, V{1, 2}), std::runtime_error);
    EXPECT_EQ(b.getErstesVon(), -2);
    EXPECT_EQ(b.getErstesBis(), -2);
    IndexBereichIterator it = b.begin();
    // The position is inclusive: praefix(0) holds one value.
    EXPECT_EQ(it.praefix(0), (V{-2}));
    EXPECT_THROW(it.praefix(2), std::runtime_error);
}

} // namespace
} // namespace tarvikrules_27_0
