/*
 * Checks the helpers that turn text into identifiers, copy them with a changed index and collect
 * index values from maps, plus the trimming of trailing decimal zeros. Parsed or copied
 * identifiers come back either as a smart pointer, in a set of values, or as raw pointers appended
 * to a caller's list. Tests using such a list keep it in one owner object that deletes the
 * elements. Failing calls are checked for what they leave in the output as well as for the
 * exception.
 */
#include "rules/values/IdentifierUtils.h"
#include "rules/values/WertUtils.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using V = std::vector<int>;
namespace U = IdentifierUtils;

// Owns the raw pointers that the helpers append and deletes them at scope end, also when an ASSERT
// leaves the test early. It must not be copied, since both copies would delete the same objects.
struct Besitz {
    std::vector<IIdentifier*> liste;
    ~Besitz()
    {
        for (IIdentifier* i : liste)
            delete i;
    }
};

TEST(IdentifierUtils, ParseIdentifier)
{
    // The bracket holds indices alone; the USB number is not part of the text and becomes -2. A
    // missing bracket is a runtime_error, while an empty or non-numeric index fails in the number
    // conversion.
    const std::unique_ptr<IdentifierImpl> id = U::parseIdentifier("3011101[1,1]");
    EXPECT_EQ(id->getName(), "3011101");
    EXPECT_EQ(id->getIndizes(), (V{1, 1}));
    EXPECT_EQ(id->getUsb(), -2);
    EXPECT_EQ(U::parseIdentifier("F[-1,12,3]")->getIndizes(), (V{-1, 12, 3}));
    EXPECT_THROW(U::parseIdentifier("AbsName"), std::runtime_error);
    EXPECT_THROW(U::parseIdentifier("AbsName["), std::runtime_error);
    EXPECT_THROW(U::parseIdentifier("AbsName[]"), boost::bad_lexical_cast);
    EXPECT_THROW(U::parseIdentifier("AbsName[1,x]"), boost::bad_lexical_cast);
}

TEST(IdentifierUtils, ParseIdentifierListe)
{
    Besitz b;
    U::parseIdentifierListe("", b.liste);
    EXPECT_TRUE(b.liste.empty());
    U::parseIdentifierListe("AbsName[1,1];AbsOrt[1,1]", b.liste);
    ASSERT_EQ(b.liste.size(), 2u);
    EXPECT_EQ(b.liste[0]->getName(), "AbsName");
    EXPECT_EQ(b.liste[1]->getName(), "AbsOrt");
    EXPECT_EQ(b.liste[1]->getIndizes(), (V{1, 1}));
    EXPECT_EQ(b.liste[1]->getUsb(), -2);

    // A failing piece appends nothing (and leaks nothing).
    EXPECT_THROW(U::parseIdentifierListe("A[1,1];", b.liste), std::runtime_error);
    // The trailing semicolon leaves an empty second piece. A[1,1] before it is valid, yet it is
    // not appended either, so the list stays at two.
    EXPECT_EQ(b.liste.size(), 2u);

    std::set<IdentifierImpl> menge;
    // The set drops the repeated B[2,1] and sorts by name, so A comes first although it was second
    // in the text.
    U::parseIdentifierListeInMenge("B[2,1];A[1,1];B[2,1]", menge);
    ASSERT_EQ(menge.size(), 2u);
    EXPECT_EQ(menge.begin()->getName(), "A");
}

TEST(IdentifierUtils, SetzeIndexInKopien)
{
    IdentifierImpl a("A", V{1, 1}, -2), b("B", V{4, 2}, 3);
    Besitz kopien;
    // Index 0 becomes 7 in the copies, {4,2} giving {7,2}; the originals keep their indices.
    U::setzeIndexInKopien({&a, &b}, 7, 0, kopien.liste);
    ASSERT_EQ(kopien.liste.size(), 2u);
    EXPECT_EQ(kopien.liste[0]->getIndizes(), (V{7, 1}));
    EXPECT_EQ(kopien.liste[1]->getIndizes(), (V{7, 2}));
    EXPECT_EQ(kopien.liste[1]->getUsb(), 3);
    EXPECT_EQ(a.getIndizes(), (V{1, 1}));

    // The second identifier has no position 1. The call fails as a whole, without leaving the copy
    // of the first one behind.
    IdentifierImpl kurz("K", V{1}, -2);
    EXPECT_THROW(U::setzeIndexInKopien({&a, &kurz}, 7, 1, kopien.liste), std::runtime_error);
    EXPECT_EQ(kopien.liste.size(), 2u);
}

TEST(IdentifierUtils, MaxIndexAndCollections)
{
    // The result is at least 1, also for zero indices and for an empty vector.
    EXPECT_EQ(U::maxIndex(IdentifierImpl("A", V{0, 0}, -2)), 1);
    EXPECT_EQ(U::maxIndex(IdentifierImpl("A", V{3, 7}, -2)), 7);
    EXPECT_EQ(U::maxIndex(IdentifierImpl("A", V{}, -2)), 1);

    // Entries with the value "null" or an empty text are skipped, but "0" counts. That leaves A
    // and D: first indices 2 and 6, maxima 5 and 6.
    const std::map<IdentifierImpl, std::string> werte = {
        {IdentifierImpl("A", V{2, 5}, -2), "x"},
        {IdentifierImpl("B", V{3, 1}, -2), "null"},
        {IdentifierImpl("C", V{4, 9}, -2), ""},
        {IdentifierImpl("D", V{6, 1}, -2), "0"},
    };
    std::set<int> erste, maxima;
    U::sammleErsteIndizes(werte, erste);
    U::sammleMaxIndizes(werte, maxima);
    EXPECT_EQ(erste, (std::set<int>{2, 6}));
    EXPECT_EQ(maxima, (std::set<int>{5, 6}));

    const std::vector<IdentifierImpl> liste = {IdentifierImpl("A", V{1}, -2), IdentifierImpl("B", V{1}, 2)};
    EXPECT_TRUE(U::enthaeltGleichen(liste, IdentifierImpl("B", V{1}, 2)));
    EXPECT_FALSE(U::enthaeltGleichen(liste, IdentifierImpl("B", V{1}, -2)));
}

TEST(IdentifierUtils, KopiereAlsIdentifierImplKeepsExistingValues)
{
    // A is already in the target and keeps "alt"; B is new and is added.
    IdentifierImpl a("A", V{1, 1}, -2), b("B", V{2, 1}, 3);
    const std::map<PIIdentifier, std::string> quelle = {{&a, "neu"}, {&b, "b"}};
    std::map<IdentifierImpl, std::string> ziel = {{IdentifierImpl("A", V{1, 1}, -2), "alt"}};
    U::kopiereAlsIdentifierImpl(quelle, ziel);
    ASSERT_EQ(ziel.size(), 2u);
    EXPECT_EQ(ziel.at(IdentifierImpl("A", V{1, 1}, -2)), "alt");
    EXPECT_EQ(ziel.at(IdentifierImpl("B", V{2, 1}, 3)), "b");

    const std::map<PIIdentifier, std::string> mitNull = {{nullptr, "x"}};
    EXPECT_THROW(U::kopiereAlsIdentifierImpl(mitNull, ziel), std::runtime_error);
}

TEST(WertUtils, EntferneNachkommaNullen)
{
    struct Fall {
        std::string text;
        int minimum;
        std::string erwartet;
    };
    // The minimum is how many decimals must survive trimming, not a width to pad to: "3,0000" with
    // 6 stays as it is. Zeros of a whole number such as "1200" are kept, a separator left bare is
    // removed, and a negative minimum acts like 0.
    const Fall faelle[] = {
        {"1234,5000", 2, "1234,50"}, {"1234,5000", 0, "1234,5"}, {"12,0000", 0, "12"},
        {"3,0000", 6, "3,0000"},     {"1200", 0, "1200"},         {"1.500,00", 0, "1.500"},
        {"0.10", 0, "0.1"},          {"7,", 0, "7"},              {"5,00", -3, "5"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(WertUtils::entferneNachkommaNullen(f.text, f.minimum), f.erwartet) << f.text << " " << f.minimum;
}

} // namespace
} // namespace tarvikrules_27_0
