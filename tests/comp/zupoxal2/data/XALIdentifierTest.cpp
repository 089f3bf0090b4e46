/*
 * Pins down the identifier that serves as key for field values: how it is built, copied, ordered
 * and turned into text. An identifier can come from its parts or from a foreign IIdentifier, and
 * both ways insist on at least two indices. The order has to be the same whether two keys are
 * compared directly, through the foreign interface or through a lookup view, since a sorted map
 * searched with a view would otherwise miss entries. The text functions and the path lookup work
 * on the slash-separated name.
 */
#include "comp/zupoxal2/data/XALIdentifier.h"

#include "rules/values/IdentifierImpl.h"
#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zupo::xal2;

namespace {

const std::string FELD = "/USt2A/Nicht_zugeordnet/3008401";

TEST(XALIdentifierTest, ConstructorsFillDefaultsAndRefuseFewerThanTwoIndices)
{
    const XALIdentifier leer;
    EXPECT_EQ(leer.getName(), "");
    EXPECT_EQ(leer.getIndizes(), (std::vector<int>{1, 1}));
    EXPECT_EQ(leer.getUsb(), -2);
    EXPECT_EQ(leer.getIndexLieferung(), "DEFAULT");
    EXPECT_EQ(XALIdentifier("/A/B/C").getIndizes(), (std::vector<int>{1, 1}));
    // A null pointer yields the default identifier instead of an error.
    EXPECT_TRUE(XALIdentifier(static_cast<const IIdentifier*>(nullptr)) == leer);

    try {
        // A single index is refused, while leaving the indices out altogether gives {1, 1}.
        XALIdentifier("/A/B/C", {7});
        FAIL() << "one index accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Es sind immer mindestens zwei Indizes anzugeben");
    }
    const tarvikrules_27_0::IdentifierImpl fremd("/A/B/C", {3}, 4);
    // The cast picks the constructor for foreign identifiers, which applies the same minimum of
    // two indices.
    EXPECT_THROW(XALIdentifier{static_cast<const IIdentifier&>(fremd)}, std::invalid_argument);

    const XALIdentifier zwei("/A/B/C", {7, 8});
    EXPECT_EQ(zwei.getUsb(), -2);
    EXPECT_EQ(zwei.getIndexLieferung(), "DEFAULT");
}

TEST(XALIdentifierTest, AssignmentFromForeignIdentifierChecksBeforeChanging)
{
    XALIdentifier id("/A/B/C", {1, 2}, 3);
    const tarvikrules_27_0::IdentifierImpl kurz("/X", {5}, 1);
    // The index check comes before any member is changed, so a refused assignment leaves the old
    // name and indices intact.
    EXPECT_THROW(id = static_cast<const IIdentifier&>(kurz), std::invalid_argument);
    EXPECT_EQ(id.getName(), "/A/B/C");
    EXPECT_EQ(id.getIndizes(), (std::vector<int>{1, 2}));

    const tarvikrules_27_0::IdentifierImpl fremd("/X/Y/Z", {4, 5}, 6);
    id = static_cast<const IIdentifier&>(fremd);
    EXPECT_TRUE(id == fremd);
    // Name, indices and Usb are taken over from the foreign identifier; the delivery index ends up
    // as DEFAULT.
    EXPECT_EQ(id.getIndexLieferung(), "DEFAULT");
}

TEST(XALIdentifierTest, CloneIsIndependent)
{
    auto original = std::make_unique<XALIdentifier>(FELD, std::vector<int>{1, 2}, 3);
    std::unique_ptr<IIdentifier> kopie(original->clone());
    // The original is destroyed before the copy is read, so a clone that merely referred to the
    // original's name would fail here. The caller owns the clone.
    original.reset();
    EXPECT_EQ(kopie->getName(), FELD);
    EXPECT_EQ(kopie->getUsb(), 3);
}

TEST(XALIdentifierTest, OrderByNameThenUsbThenIndicesThenDeliveryIndex)
{
    struct Fall {
        XALIdentifier kleiner, groesser;
    };
    // Each row isolates one rule. In the first, the name decides although Usb 5 is greater than
    // -2. Among the indices a shorter list that is a prefix comes first, so {1, 2} sorts before
    // {1, 2, 0}. INT_MIN is a Usb value of its own and sorts before -2, even though the text form
    // prints both as -2 or leaves the suffix out.
    const Fall faelle[] = {
        {XALIdentifier("/A", {1, 1}, 5), XALIdentifier("/B", {1, 1}, -2)},
        {XALIdentifier("/A", {1, 1}, -2), XALIdentifier("/A", {1, 1}, 1)},
        {XALIdentifier("/A", {1, 2}), XALIdentifier("/A", {1, 2, 0})},
        {XALIdentifier("/A", {1, 2}), XALIdentifier("/A", {1, 3})},
        {XALIdentifier("/A", {1, 1}, -2, "DEFAULT"), XALIdentifier("/A", {1, 1}, -2, "X")},
        {XALIdentifier("/A", {1, 1}, INT_MIN), XALIdentifier("/A", {1, 1}, -2)},
        {XALIdentifier("/USt2A/x"), XALIdentifier("/Vorsatzdat/Vorsatzdaten/StNr")},
        {XALIdentifier("/A/x"), XALIdentifier("/A/ü")},  // bytes compare unsigned
    };
    for (const Fall& fall : faelle) {
        EXPECT_TRUE(fall.kleiner < fall.groesser) << fall.kleiner.getName() << " " << fall.groesser.getName();
        EXPECT_FALSE(fall.groesser < fall.kleiner);
        // An identifier is never less than itself, which sorted containers require of their
        // ordering.
        EXPECT_FALSE(fall.kleiner < fall.kleiner);
        // the same against the foreign-identifier form
        EXPECT_TRUE(fall.kleiner < static_cast<const IIdentifier&>(fall.groesser));
        EXPECT_FALSE(fall.kleiner == fall.groesser);
    }
}

// Names that the metadata registered order by their entries, the others by their texts; keys and lookup
// views of either kind order alike.
TEST(XALIdentifierTest, OrderWithRegisteredAndOwnNames)
{
    // Registered and unregistered names alternate in sort order, so the pairs below cover
    // registered against registered, registered against own, and own against own.
    tarvikrules_27_0::NamensTabelle::registriere({"/R/b", "/R/d", "/R/ü"});
    const std::vector<std::string> namen = {"/R/a", "/R/b", "/R/c", "/R/d", "/R/x", "/R/ü"};
    for (const std::string& a : namen)
        for (const std::string& b : namen)
            for (const int usb : {-2, 1}) {
                const XALIdentifier links(a, {1, 2});
                const XALIdentifier rechts(b, {1, 2}, usb);
                const tarvikrules_27_0::IdentifierImpl sicht(b, {1, 2}, usb);
                // The left side has Usb -2 throughout, so for equal names it is smaller only when
                // the right side has Usb 1. Names compare as plain bytes, which puts "/R/ü" behind
                // "/R/x".
                const bool erwartet = a < b || (a == b && -2 < usb);
                EXPECT_EQ(erwartet, links < rechts) << a << " " << b;
                EXPECT_EQ(erwartet, links < static_cast<const IIdentifier&>(sicht)) << a << " " << b;
                // The comparator also takes a view of a foreign identifier, so a lookup need not
                // build a key first. Both argument orders are needed for a search.
                EXPECT_EQ(erwartet, XALIdentifierLess()(links, IdentifierSicht(sicht))) << a << " " << b;
                // Usb plays no part in this expectation: for equal names the view has -2 or 1, and
                // neither is less than the -2 on the other side.
                EXPECT_EQ(b < a, XALIdentifierLess()(IdentifierSicht(sicht), links)) << a << " " << b;
            }
}

TEST(XALIdentifierTest, TextForms)
{
    struct Fall {
        XALIdentifier id;
        std::string text, feldkennung, indiziert, entitaet;
    };
    // The short text is the last path segment, then first and last index, then "@" and the Usb
    // unless that is -2. So {1, 5, 2} gives "3008401/1.2", and the 5 appears only in the indexed
    // path, where two indices give [*]. A Usb of INT_MIN is written as "@-2". A name without any
    // slash has neither an indexed path nor an entity.
    const Fall faelle[] = {
        {XALIdentifier(FELD, {1, 2}), "3008401/1.2", "3008401", "/USt2A[1]/Nicht_zugeordnet[*]/3008401[2]", "USt2A"},
        {XALIdentifier(FELD, {1, 2}, 3), "3008401/1.2@3", "3008401", "/USt2A[1]/Nicht_zugeordnet[*]/3008401[2]",
         "USt2A"},
        {XALIdentifier(FELD, {1, 2}, INT_MIN), "3008401/1.2@-2", "3008401",
         "/USt2A[1]/Nicht_zugeordnet[*]/3008401[2]", "USt2A"},
        {XALIdentifier(FELD, {1, 5, 2}), "3008401/1.2", "3008401", "/USt2A[1]/Nicht_zugeordnet[5]/3008401[2]",
         "USt2A"},
        {XALIdentifier("/Vorsatzdat/Vorsatzdaten/StNr"), "StNr/1.1", "StNr", "/Vorsatzdat[1]/Vorsatzdaten[*]/StNr[1]",
         "Vorsatzdat"},
        {XALIdentifier("StNr"), "StNr/1.1", "StNr", "", ""},
        {XALIdentifier("abc/def", {1, 2}), "def/1.2", "def", "/def[2]", "bc"},  // the first byte is taken for "/"
        {XALIdentifier(), "/1.1", "", "", ""},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(identifierToString(fall.id), fall.text);
        EXPECT_EQ(getFeldkennung(fall.id), fall.feldkennung);
        EXPECT_EQ(toIndexedPath(fall.id), fall.indiziert);
        EXPECT_EQ(getEntitaet(fall.id), fall.entitaet);
    }
}

TEST(XALIdentifierTest, LookupPfadNameInTheFormsMetaModel)
{
    const auto& meta = zupo::test::formularMeta();
    // The lookup goes from the bare field number to the full path, the reverse of getFeldkennung.
    EXPECT_EQ(lookupPfadName("3008401", meta), FELD);
    EXPECT_EQ(lookupPfadName("StNr", meta), "/Vorsatzdat/Vorsatzdaten/StNr");
    try {
        lookupPfadName("9999999", meta);
        FAIL() << "unknown field found";
    } catch (const std::runtime_error& e) {
        // The message joins two layers: the general statement about the field, then after the
        // colon the cause reported while loading its metadata.
        EXPECT_STREQ(e.what(), "Es liegen keine entsprechenden Meta-Informationen zum Feld \"9999999\" vor: "
                               "Meta-Informationen zum Feld \"9999999\" koennen nicht geladen werden");
    }
}

} // namespace
