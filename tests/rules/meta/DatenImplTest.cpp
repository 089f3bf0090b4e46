/*
 * Checks a value store keyed by identifier. Values go in through setWert and come back through
 * getWert or an iterator, and a field can also be rendered as text.
 */
#include "rules/meta/DatenImpl.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvikrules_27_0 {
namespace {

// The text takes only the first and last index, so {1, 4, 9} gives "1.9". A missing index reads as
// 1: {5} gives "5.1" and an empty list "1.1". USB -2 drops the '@' part, while 0 is still written.
TEST(DatenImplTest, FieldTextNamesFirstAndLastIndexAndTheUsb)
{
    DatenImpl daten;
    struct Fall {
        IdentifierImpl feld;
        std::string text;
    };
    for (const Fall& f : {Fall{IdentifierImpl("A", std::vector<int>{5}, -2), "A/5.1"},
                          Fall{IdentifierImpl("A", std::vector<int>{2, 7}, 3), "A/2.7@3"},
                          Fall{IdentifierImpl("10", std::vector<int>{1, 3}, 2), "10/1.3@2"},
                          Fall{IdentifierImpl("B", std::vector<int>{1, 4, 9}, 0), "B/1.9@0"},
                          Fall{IdentifierImpl("C", std::vector<int>{}, -2), "C/1.1"}}) {
        EXPECT_EQ(daten.getFeldtext(f.feld), f.text);
    }
}

TEST(DatenImplTest, ValuesByNameUsbAndIndicesFirstValueKept)
{
    DatenImpl daten;
    daten.setWert(IdentifierImpl("A", std::vector<int>{1, 1}, -2), "eins");
    // Same name, indices and USB as before, so this call must leave "eins" in place.
    daten.setWert(IdentifierImpl("A", std::vector<int>{1, 1}, -2), "zwei");
    daten.setWert(IdentifierImpl("A", std::vector<int>{1, 1}, 1), "usb1");

    EXPECT_EQ(daten.getWert(IdentifierImpl("A", std::vector<int>{1, 1}, -2)), "eins");
    EXPECT_EQ(daten.getWert(IdentifierImpl("A", std::vector<int>{1, 1}, 1)), "usb1");
    EXPECT_EQ(daten.getWert(IdentifierImpl("A", std::vector<int>{1, 2}, -2)), "");
    // A lookup does not fill up indices: {1} does not find {1, 1}, although the field text would
    // treat both alike.
    EXPECT_EQ(daten.getWert(IdentifierImpl("A", std::vector<int>{1}, -2)), "");
    EXPECT_EQ(daten.getWert(IdentifierImpl("B", std::vector<int>{1, 1}, -2)), "");
}

TEST(DatenImplTest, IteratorVisitsEveryOccurrenceOnceInIdentifierOrder)
{
    DatenImpl daten;
    daten.setWert(IdentifierImpl("B", std::vector<int>{1, 1}, -2), "b");
    daten.setWert(IdentifierImpl("A", std::vector<int>{1, 2}, -2), "a2");
    daten.setWert(IdentifierImpl("A", std::vector<int>{1, 1}, -2), "a1");

    // The caller owns the iterator.
    std::unique_ptr<IDatenIterator> it(daten.createIterator());
    std::vector<std::string> gesehen;
    for (; it->isValid(); it->next())
        gesehen.push_back(it->getIdentifier().getName() + "=" + it->getWert());
    EXPECT_EQ(gesehen, (std::vector<std::string>{"A=a1", "A=a2", "B=b"}));
    it->next(); // at the end: stays there
    EXPECT_FALSE(it->isValid());

    // An empty store still hands out an iterator, which is invalid from the start.
    DatenImpl leer;
    std::unique_ptr<IDatenIterator> keiner(leer.createIterator());
    EXPECT_FALSE(keiner->isValid());
}

} // namespace
} // namespace tarvikrules_27_0
