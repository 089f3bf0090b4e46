/*
 * Tests references to fields, written as a name followed by USB and indices, and the list iterator
 * that walks several of them together. A reference wraps an index range that a context can limit,
 * filter or judge as not evaluable. In a list the first spec supplies the leading combinations and
 * is not returned itself; the others are walked once for each of these, with their shared
 * positions fixed to it. A fake context holds limits, registered fields and exclusions as public
 * members, so a test can change them between calls.
 */
#include "rules/values/FeldReferenz.h"
#include "rules/values/IFeldReferenzKontext.h"
#include "rules/values/IndexMaske.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using V = std::vector<int>;
using S = std::vector<std::string>;

// The getters read the members at call time, so a change takes effect with the next call.
class FakeKontext : public IFeldReferenzKontext {
public:
    std::vector<int> maxIndex{0, 1};
    int maxLfdNr = 0;
    PraefixFilter filter;
    std::set<IdentifierImpl> ausgeschlossen;
    std::map<std::string, std::set<IdentifierImpl>> usbIndexFelder;

    int getMaxIndex(int p) const override
    {
        // Positions beyond the configured limits have the limit 1.
        return p < static_cast<int>(maxIndex.size()) ? maxIndex[p] : 1;
    }
    int getMaxLfdNr() const override { return maxLfdNr; }
    const PraefixFilter& getRegistrierteFelder() const override { return filter; }
    bool isAusgeschlossen(const IdentifierImpl& id) const override { return ausgeschlossen.count(id) > 0; }
    bool isUsbIndexGueltig(const IdentifierImpl& id) const override
    {
        const auto it = usbIndexFelder.find(id.getName());
        if (it == usbIndexFelder.end())
            return false;
        for (const IdentifierImpl& m : it->second)
            if (m == id || m.passtZu(id))
                return true;
        return false;
    }
    const std::map<std::string, std::set<IdentifierImpl>>& getUsbIndexFelder() const override
    {
        return usbIndexFelder;
    }
};

// Takes the reference as const: walking it uses a separate iterator and can be repeated.
std::vector<V> alle(const FeldReferenz& ref)
{
    std::vector<V> ergebnis;
    for (FeldReferenzIterator it = ref.iterator(); it.istGueltig();)
        ergebnis.push_back(it.naechste());
    return ergebnis;
}

// Puts the USB in front of the indices, in the same order as in the specs, so one vector
// comparison covers both.
struct Vorkommen {
    std::string name;
    V usbUndIndizes;
    bool operator==(const Vorkommen& o) const { return name == o.name && usbUndIndizes == o.usbUndIndizes; }
};

// Lets GoogleTest print readable values when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Vorkommen& v)
{
    os << v.name;
    for (int i : v.usbUndIndizes)
        os << " " << i;
    return os;
}

// Uses up the passed iterator. getIdentifier() returns an entry and moves on, so it is called once
// per step, and an empty name marks the end.
std::vector<Vorkommen> alle(FeldListenIterator& liste)
{
    std::vector<Vorkommen> ergebnis;
    for (IdentifierImpl id = liste.getIdentifier(); !id.getName().empty(); id = liste.getIdentifier()) {
        // The braces matter: they make a vector with this one value, while parentheses would take
        // the USB as a size.
        V v{id.getUsb()};
        v.insert(v.end(), id.getIndizes().begin(), id.getIndizes().end());
        ergebnis.push_back({id.getName(), v});
    }
    return ergebnis;
}

// In "3002601@-2@1@1" the first value after the name is the USB and the rest are indices. The
// range keeps all three as positions 0 to 2, while the identifier separates them again.
TEST(FeldReferenz, ParseAndIdentifier)
{
    const FeldReferenz ref("3002601@-2@1@1");
    EXPECT_EQ(ref.getName(), "3002601");
    EXPECT_EQ(ref.getVon(), (V{-2, 1, 1}));
    EXPECT_EQ(ref.getBereich().getBis(), (V{-2, 1, 1}));
    EXPECT_EQ(ref.anzahlDimensionen(), 3u);
    const IdentifierImpl id = ref.zuIdentifier();
    EXPECT_EQ(id.getUsb(), -2);
    EXPECT_EQ(id.getIndizes(), (V{1, 1}));
    EXPECT_FALSE(ref.istUsbBereich());

    EXPECT_EQ(alle(FeldReferenz("3002601@-2@1@1-3")), (std::vector<V>{{-2, 1, 1}, {-2, 1, 2}, {-2, 1, 3}}));
    EXPECT_EQ(alle(FeldReferenz("F@-2@e@1-2", V{-2, 4, 2})), (std::vector<V>{{-2, 4, 1}, {-2, 4, 2}}));
    // With reference indices -2 is allowed at every position.
    EXPECT_EQ(FeldReferenz("F@1-3@-2@e", V{1, 1, 6}).getVon(), (V{1, -2, 6}));
    EXPECT_TRUE(FeldReferenz("F@1-3@-2@e", V{1, 1, 6}).istUsbBereich());

    // Without reference indices "e" and a -2 after the first position are refused. With them "e"
    // still fails if the reference is too short, as here for position 2.
    EXPECT_THROW(FeldReferenz("F@-2@e@1"), boost::bad_lexical_cast);
    EXPECT_THROW(FeldReferenz("F@-2@-2@1"), boost::bad_lexical_cast);
    EXPECT_THROW(FeldReferenz("F@-2@1@e", V{-2, 1}), std::runtime_error);
    // A bare name can be parsed and walks nothing, but it has no USB from which to build an
    // identifier.
    EXPECT_THROW(FeldReferenz("F").zuIdentifier(), std::runtime_error);
    EXPECT_TRUE(alle(FeldReferenz("F")).empty());
}

// Fixing position 1 of the copy to 3 must leave the original at 1 to 5, so the two may not share a
// range. Position 3 lies beyond the three existing ones.
TEST(FeldReferenz, CopyIsDeep)
{
    FeldReferenz original("F@-2@1-5@1");
    FeldReferenz kopie(original);
    kopie.fixiereIndex(1, 3);
    EXPECT_EQ(original.getBereich().getBis(), (V{-2, 5, 1}));
    EXPECT_EQ(kopie.getBereich().getBis(), (V{-2, 3, 1}));
    EXPECT_THROW(kopie.fixiereIndex(3, 1), std::runtime_error);
}

TEST(FeldReferenz, BegrenzeAufKontextFollowsMask)
{
    FakeKontext kontext;
    // maxIndex applies to the positions before the last and maxLfdNr to the last, so the bounds
    // become 2, 4 and 3. A second call finds nothing left to lower and reports false.
    kontext.maxIndex = {2, 4};
    kontext.maxLfdNr = 3;

    FeldReferenz ganz("F@1-9@1-9@1-99");
    EXPECT_TRUE(ganz.begrenzeAufKontext(kontext, IndexMaske(), 0));
    EXPECT_EQ(ganz.getBereich().getBis(), (V{2, 4, 3}));
    EXPECT_FALSE(ganz.begrenzeAufKontext(kontext, IndexMaske(), 0));

    // Position 1 is not iterated and the row is not iterated either.
    FeldReferenz teil("F@1-9@1-9@1-99");
    // Just position 0 is flagged: it drops to 2, while position 1 keeps 9 and the last keeps 99.
    EXPECT_TRUE(teil.begrenzeAufKontext(kontext, IndexMaske({true, false, false}), 0));
    EXPECT_EQ(teil.getBereich().getBis(), (V{2, 9, 99}));
    // Positions before the first position are left alone.
    FeldReferenz ab1("F@1-9@1-9@1-99");
    EXPECT_TRUE(ab1.begrenzeAufKontext(kontext, IndexMaske(), 1));
    EXPECT_EQ(ab1.getBereich().getBis(), (V{9, 4, 3}));

    FeldReferenz usb("F@1-9@1@1");
    EXPECT_TRUE(usb.begrenzeUsb(kontext));
    EXPECT_EQ(usb.getBereich().getBis()[0], 2);
    // The last index is the fixed value 1, so there is nothing to limit. Without positions there
    // is no last index and the call raises.
    EXPECT_FALSE(usb.begrenzeLetztenIndex(kontext));
    EXPECT_THROW(FeldReferenz("F").begrenzeLetztenIndex(kontext), std::runtime_error);
}

TEST(FeldReferenz, FilterOnlyForLargeRanges)
{
    FakeKontext kontext;
    kontext.filter.fuegeHinzu({-2, 1, 7});
    kontext.filter.fuegeHinzu({-2, 40, 2});
    // 100 combinations are still walked without a filter, 500 are not.
    FeldReferenz klein("F@-2@1-10@1-10");
    EXPECT_FALSE(klein.setzeFilterBeiVielenKombinationen(kontext));
    FeldReferenz gross("F@-2@1-50@1-10");
    EXPECT_TRUE(gross.setzeFilterBeiVielenKombinationen(kontext));
    // {-2,1,1} as the start and {-2,40,1} after a carry are yielded although neither is
    // registered, so a filtered walk can return unregistered combinations.
    EXPECT_EQ(alle(gross), (std::vector<V>{{-2, 1, 1}, {-2, 1, 7}, {-2, 40, 1}, {-2, 40, 2}}));
}

TEST(FeldReferenz, Auswertbarkeit)
{
    FakeKontext kontext;
    // The 0 entries leave the USB and the second index open, so {2,5} with USB 3 fits and {1,5}
    // does not. The constructor takes the indices before the USB, the reverse of the order in a
    // spec.
    kontext.usbIndexFelder["A"] = {IdentifierImpl("A", V{2, 0}, 0)};
    kontext.usbIndexFelder["B"] = {IdentifierImpl("B", V{0, 0}, 0)};

    EXPECT_TRUE(istIdentifierAuswertbar(IdentifierImpl("A", V{2, 5}, 3), kontext));
    EXPECT_FALSE(istIdentifierAuswertbar(IdentifierImpl("A", V{1, 5}, 3), kontext));

    struct Fall {
        const char* angabe;
        bool nichtAuswertbar;
    };
    // A span over an index that the registry leaves open is fine, as for "B". A span over an index
    // the registry fixes makes the reference not evaluable, even if the span includes the
    // registered value.
    const Fall faelle[] = {
        {"X@1@1@1", true},       // no registered occurrence of the field
        {"A@3@2@5", false},
        {"A@3@1@5", true},       // not in the registry
        {"A@3@2@1-9", false},    // the registry names no row, so the row range is fine
        {"A@3@1-2@5", true},     // a registered occurrence fixes index 0 to 2
        {"B@1-3@1-2@1-9", false},
        {"B@1-3@1@1", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FeldReferenz(f.angabe).istNichtAuswertbar(kontext), f.nichtAuswertbar) << f.angabe;

    // An exclusion wins over the registry: the same reference counted as evaluable above.
    kontext.ausgeschlossen.insert(IdentifierImpl("A", V{2, 5}, 3));
    EXPECT_TRUE(FeldReferenz("A@3@2@5").istNichtAuswertbar(kontext));
    EXPECT_FALSE(istIdentifierAuswertbar(IdentifierImpl("A", V{2, 5}, 3), kontext));
}

TEST(FeldListenIterator, WalksReferencesPerLeadingCombination)
{
    // X spans two leading combinations. For the second one the index 1 written in the specs of A
    // and B is replaced by 2, while the last index of A runs on its own.
    FeldListenIterator liste(S{"X@-2@1-2", "A@-2@1@1-2", "B@-2@1@1"}, V{-2});
    EXPECT_EQ(liste.anzahlKombinationen(), 2);
    const std::vector<Vorkommen> erwartet = {
        {"A", {-2, 1, 1}}, {"A", {-2, 1, 2}}, {"B", {-2, 1, 1}},
        {"A", {-2, 2, 1}}, {"A", {-2, 2, 2}}, {"B", {-2, 2, 1}},
    };
    // Copied before the first read, since walking changes the iterator.
    FeldListenIterator kopie(liste);
    EXPECT_EQ(alle(liste), erwartet);
    // After the end, further reads keep giving an empty name and weiter() reports false instead of
    // raising.
    EXPECT_EQ(liste.getIdentifier().getName(), "");
    EXPECT_FALSE(liste.weiter());
    // The copy iterates on its own.
    EXPECT_EQ(alle(kopie), erwartet);
}

// After the first entry of A, weiter() drops the remaining {1,2} of A and the entry of B, and goes
// on with leading index 2.
TEST(FeldListenIterator, WeiterSkipsRestOfCombination)
{
    FeldListenIterator liste(S{"X@-2@1-2", "A@-2@1@1-2", "B@-2@1@1"}, V{-2});
    EXPECT_EQ(liste.getIdentifier().getIndizes(), (V{1, 1}));
    EXPECT_TRUE(liste.weiter());
    const std::vector<Vorkommen> rest = {{"A", {-2, 2, 1}}, {"A", {-2, 2, 2}}, {"B", {-2, 2, 1}}};
    EXPECT_EQ(alle(liste), rest);
}

TEST(FeldListenIterator, EdgeCases)
{
    // With a leading spec alone there are combinations but no field to return. An empty list has
    // no leading spec at all and raises.
    FeldListenIterator nurHaupt(S{"X@-2@1-3"}, V{-2});
    EXPECT_EQ(nurHaupt.getIdentifier().getName(), "");
    EXPECT_THROW(FeldListenIterator(S{}, V{}), std::out_of_range);
    // "e" in the leading spec needs the reference indices.
    FeldListenIterator mitBezug(S{"X@-2@e", "A@-2@1@1"}, V{-2, 5});
    EXPECT_EQ(alle(mitBezug), (std::vector<Vorkommen>{{"A", {-2, 5, 1}}}));
    // A reference with fewer positions than the leading range is refused.
    EXPECT_THROW(FeldListenIterator(S{"X@-2@1@1", "A@-2@1"}, V{-2}), std::runtime_error);
}

TEST(FeldListenIterator, BegrenzeAufKontextLimitsAndRestarts)
{
    FakeKontext kontext;
    kontext.maxIndex = {0, 2};
    kontext.maxLfdNr = 1;
    FeldListenIterator liste(S{"X@-2@1-99", "A@-2@1@1-99"}, V{-2});
    // Reads one entry before limiting. The full result below contains {-2,1,1} again, so limiting
    // also restarts the walk.
    EXPECT_EQ(liste.getIdentifier().getIndizes(), (V{1, 1}));
    liste.begrenzeAufKontext(kontext, IndexMaske());
    // The leading range is cut by maxIndex at position 1, which is 2, and not by maxLfdNr,
    // although that position is its last.
    EXPECT_EQ(liste.anzahlKombinationen(), 2);
    EXPECT_EQ(alle(liste), (std::vector<Vorkommen>{{"A", {-2, 1, 1}}, {"A", {-2, 2, 1}}}));

    kontext.usbIndexFelder["A"] = {IdentifierImpl("A", V{1, 1}, -2), IdentifierImpl("A", V{2, 1}, -2)};
    // After the walk A stands at {2,1}, which is registered. Excluding just that identifier
    // changes the answer.
    EXPECT_FALSE(liste.enthaeltNichtAuswertbare(kontext));
    kontext.ausgeschlossen.insert(IdentifierImpl("A", V{2, 1}, -2));
    EXPECT_TRUE(liste.enthaeltNichtAuswertbare(kontext));  // the reference stays fixed to the last combination
}

// The leading range has 50 times 10 combinations, which is over the limit of 100, so the context's
// filter is attached. The limits are set high enough not to cut it below that.
TEST(FeldListenIterator, LargeLeadingRangeUsesFilter)
{
    FakeKontext kontext;
    kontext.maxIndex = {0, 50, 50};
    kontext.maxLfdNr = 10;
    kontext.filter.fuegeHinzu({-2, 3, 1});
    kontext.filter.fuegeHinzu({-2, 7, 1});
    FeldListenIterator liste(S{"X@-2@1-50@1-10", "A@-2@1-50@1-10"}, V{-2});
    liste.begrenzeAufKontext(kontext, IndexMaske());
    // Leading combinations {-2,1,1} (never tested), then only registered prefixes.
    EXPECT_EQ(alle(liste), (std::vector<Vorkommen>{{"A", {-2, 1, 1}}, {"A", {-2, 3, 1}}, {"A", {-2, 7, 1}}}));
}

// An empty mask means that everything is iterated. In a filled one the last flag stands for the
// last index alone: position 2 counts as iterated although its flag is false, and that flag shows
// up in istLetzterIndexIteriert().
TEST(IndexMaske, IterationFlags)
{
    const IndexMaske leer;
    EXPECT_TRUE(leer.istIndexIteriert(0));
    EXPECT_TRUE(leer.istLetzterIndexIteriert());
    const IndexMaske maske({false, true, false});
    EXPECT_FALSE(maske.istIndexIteriert(0));
    EXPECT_TRUE(maske.istIndexIteriert(1));
    EXPECT_TRUE(maske.istIndexIteriert(2));  // at or beyond the last flag
    EXPECT_TRUE(maske.istIndexIteriert(7));
    EXPECT_FALSE(maske.istLetzterIndexIteriert());
    EXPECT_EQ(maske, IndexMaske({false, true, false}));
    EXPECT_NE(maske, leer);
}

} // namespace
} // namespace tarvikrules_27_0
