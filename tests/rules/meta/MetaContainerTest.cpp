/*
 * Checks how a container derives its name from the path in its record, turns the record's limits
 * into optional key values and publishes its child lists. Values come back by string key as
 * boost::any, so every cast tests the stored type along with the content. Fields and child
 * containers are collected first and become readable only after the closing call.
 */
#include "KleineMetadaten.h"

#include "rules/meta/MetaContainer.h"
#include "rules/meta/SchluesselNichtDefiniertException.h"

#include <gtest/gtest.h>

namespace tarvikrules_27_0 {
namespace {

MetaContainerSatz satz(const char* pfad, std::int32_t maxIndex, std::int32_t maxUsb, std::int32_t flag = 0)
{
    return MetaContainerSatz{pfad, maxIndex, maxUsb, "", flag};
}

TEST(MetaContainerTest, NameAndPathFromTheRecord)
{
    struct Fall {
        const char* pfad;
        std::string name;
    };
    // The name is the text after the last slash, so "/USt2A/AbgabeUR" gives "AbgabeUR". Without a
    // slash the name is empty, while the path key still returns the input unchanged.
    for (const Fall& f : {Fall{"/USt2A", "USt2A"}, Fall{"/USt2A/AbgabeUR", "AbgabeUR"}, Fall{"ohnePfad", ""}}) {
        const MetaContainer container(satz(f.pfad, 0, -1));
        EXPECT_EQ(container.getName(), f.name);
        EXPECT_EQ(boost::any_cast<std::string>(container.getWert(MetaContainer::KEY_Name)), f.name);
        EXPECT_EQ(boost::any_cast<std::string>(container.getWert(MetaContainer::KEY_PfadName)), f.pfad);
    }
}

TEST(MetaContainerTest, LimitsAreLongsOrEmpty)
{
    // An index limit of 0 and a USB limit of -1 are published as empty values, not as numbers, so
    // a reader has to test empty() before casting.
    const MetaContainer gruppe(satz("/USt2A/AbgabeUR", 0, -1));
    EXPECT_TRUE(gruppe.getWert(MetaContainer::KEY_MaxIndex).empty());
    EXPECT_TRUE(gruppe.getWert(MetaContainer::KEY_MaxUSB).empty());

    const MetaContainer entitaet(satz("/USt2A", 1, 5));
    // The record holds std::int32_t but the value is stored as long, and any_cast accepts only the
    // exact type.
    EXPECT_EQ(boost::any_cast<long>(entitaet.getWert(MetaContainer::KEY_MaxIndex)), 1L);
    EXPECT_EQ(boost::any_cast<long>(entitaet.getWert(MetaContainer::KEY_MaxUSB)), 5L);
    // This key holds a typed null pointer. An empty value would make the cast throw instead.
    EXPECT_EQ(boost::any_cast<const IMetaFeld*>(entitaet.getWert(MetaContainer::KEY_USBIndexFeld)), nullptr);
}

TEST(MetaContainerTest, ListsArePublishedWhenClosed)
{
    test::TestMetadaten meta;
    const IMetaFeld* a = &meta.neuesFeld("A", "/USt2A/AbgabeUR/A", {1, 1}, 0, 1, 1);
    const IMetaFeld* b = &meta.neuesFeld("B", "/USt2A/AbgabeUR/B", {1, 1}, 1, 1, 1);
    MetaContainer entitaet(satz("/USt2A", 1, -1));
    const MetaContainer gruppe(satz("/USt2A/AbgabeUR", 0, -1));

    entitaet.addContainer(&gruppe);
    entitaet.addFeld(b);
    entitaet.addFeld(a);
    // The field b goes in before a and then again, which shows that the list keeps insertion order
    // and repeats.
    entitaet.addFeld(b);
    EXPECT_TRUE(entitaet.getWert(MetaContainer::KEY_FelderListe).empty());

    entitaet.schliesseAb();
    EXPECT_EQ(boost::any_cast<const MetaContainer::FelderListe&>(entitaet.getWert(MetaContainer::KEY_FelderListe)),
              (MetaContainer::FelderListe{b, a, b}));
    EXPECT_EQ(
        boost::any_cast<const MetaContainer::ContainerListe&>(entitaet.getWert(MetaContainer::KEY_ContainerListe)),
        (MetaContainer::ContainerListe{&gruppe}));
    EXPECT_TRUE(boost::any_cast<const MetaContainer::RegelListe&>(entitaet.getWert(MetaContainer::KEY_RegelListe))
                    .empty());

    // Closing a second time publishes the whole collected list again: three earlier entries plus
    // this one make four.
    entitaet.addFeld(a);
    entitaet.schliesseAb();
    EXPECT_EQ(
        boost::any_cast<const MetaContainer::FelderListe&>(entitaet.getWert(MetaContainer::KEY_FelderListe)).size(),
        4u);
}

TEST(MetaContainerTest, KeysOutsideTheContainerSetAreRefused)
{
    MetaContainer container(satz("/USt2A", 1, -1));
    EXPECT_THROW(container.getWert("MaxAnzahlUSB"), SchluesselNichtDefiniertException);
    EXPECT_THROW(container.setWert("MaxAnzahlUSB", 1L), SchluesselNichtDefiniertException);
    // The cast fixes the stored type. A bare nullptr would not be stored as const IMetaFeld*, and
    // the usual cast on reading would fail.
    container.setWert(MetaContainer::KEY_USBIndexFeld, static_cast<const IMetaFeld*>(nullptr));
    EXPECT_EQ(container.getSchluessel().size(), 8u);
}

TEST(MetaContainerTest, FlagAndUsbIndexFieldName)
{
    EXPECT_EQ(MetaContainer(satz("/A", 1, -1, 0)).getFlag(), 0);
    EXPECT_EQ(MetaContainer(satz("/A", 1, -1, 1)).getFlag(), 1);
    // A flag that does not fit into a byte stays set.
    EXPECT_EQ(MetaContainer(satz("/A", 1, -1, 256)).getFlag(), 1);

    MetaContainer container(satz("/USt2A", 1, -1));
    EXPECT_EQ(container.getUsbIndexFeldName(), "");
    container.setUsbIndexFeldName("/USt2A/Nicht_zugeordnet/Kontext");
    EXPECT_EQ(container.getUsbIndexFeldName(), "/USt2A/Nicht_zugeordnet/Kontext");
}

} // namespace
} // namespace tarvikrules_27_0
