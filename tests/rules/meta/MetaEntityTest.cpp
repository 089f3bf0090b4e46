/*
 * Checks a store of boost::any values that accepts only the keys of a given set, and the key sets
 * used with it. Reading and writing both refuse a foreign key with an exception that carries the
 * key and the refusing object. The entity refers to the key set by pointer and does not copy it,
 * so the set has to outlive the entity.
 */
#include "rules/meta/MetaEntity.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/meta/SchluesselNichtDefiniertException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvikrules_27_0;

TEST(MetaEntity, StoresAndReplacesValuesOfAllowedKeys)
{
    MetaEntity entity(&MetaFeldSchluessel::schluesselMenge());
    EXPECT_TRUE(entity.getWert("MaxLaenge").empty()); // allowed, never set

    entity.setWert(MetaFeldSchluessel::KEY_MaxLaenge, boost::any(10L));
    entity.setWert(MetaFeldSchluessel::KEY_Name, boost::any(std::string("AbsName")));
    const boost::any& laenge = entity.getWert("MaxLaenge");
    EXPECT_EQ(boost::any_cast<long>(laenge), 10L);
    EXPECT_THROW(boost::any_cast<int>(laenge), boost::bad_any_cast); // the stored type is kept exactly

    entity.setWert("MaxLaenge", boost::any(20L));
    EXPECT_EQ(boost::any_cast<long>(entity.getWert("MaxLaenge")), 20L);
    // Writing an empty value clears the entry, but the key stays allowed and other keys keep their
    // values.
    entity.setWert("MaxLaenge", boost::any());
    EXPECT_TRUE(entity.getWert("MaxLaenge").empty());
    EXPECT_EQ(boost::any_cast<std::string>(entity.getWert("Name")), "AbsName");

    EXPECT_EQ(entity.getName(), "MetaEntity");
    EXPECT_EQ(&entity.getSchluessel(), &MetaFeldSchluessel::schluesselMenge());
}

TEST(MetaEntity, RefusesUnknownKeysAndKeepsValues)
{
    MetaEntity entity(&MetaDatenartVZAppSchluessel::schluesselMenge());
    entity.setWert("Dezimaltrenner", boost::any(','));
    // Keys must match exactly, including case. "MetaFeldEindeutig" exists as a constant of this
    // group but is left out of its set, so it is refused too.
    for (const std::string schluessel : {"dezimaltrenner", "DezimalTrenner", "MetaFeldEindeutig", ""}) {
        try {
            entity.setWert(schluessel, boost::any(1));
            FAIL() << schluessel;
        } catch (const SchluesselNichtDefiniertException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Unbekannter Schluessel '" + schluessel + "' beim Zugriff auf die Metadatenschnittstelle.");
            EXPECT_EQ(e.getSchluessel(), schluessel);
            EXPECT_EQ(e.getEntity(), &entity);
            // Copies of the exception must keep both details. The entity is held as a plain
            // address, which is of use only while that object lives.
            const SchluesselNichtDefiniertException kopie(e);
            EXPECT_EQ(kopie.getSchluessel(), schluessel);
            EXPECT_EQ(kopie.getEntity(), &entity);
        }
        EXPECT_THROW(entity.getWert(schluessel), SchluesselNichtDefiniertException);
    }
    // The refused writes must leave the value stored before the loop untouched.
    EXPECT_EQ(boost::any_cast<char>(entity.getWert("Dezimaltrenner")), ',');
}

TEST(MetaEntity, EntityWithoutKeySetRefusesEverything)
{
    MetaEntity entity(nullptr);
    EXPECT_THROW(entity.getWert("Name"), SchluesselNichtDefiniertException);
    // The key set is returned by reference, so a missing set cannot be reported as null and raises
    // an exception instead.
    EXPECT_THROW(entity.getSchluessel(), std::runtime_error);
}

TEST(MetaSchluessel, KeySetsHoldTheirKeys)
{
    struct Fall {
        // The table refers to the sets and does not copy them, so they must live at least as long
        // as the table.
        const std::set<std::string>& menge;
        std::size_t anzahl;
        std::vector<std::string> enthalten;
        std::vector<std::string> fehlen;
    };
    const std::vector<Fall> faelle = {
        {MetaDatenartVZAppSchluessel::schluesselMenge(), 44, {"Datenart", "Dezimaltrenner", "XMLWriter"},
         {"DezimalTrenner", "MetaFeldEindeutig"}},
        {MetaContainerSchluessel::schluesselMenge(), 8, {"Name", "USBIndexFeld"}, {"MaxZeile"}},
        {MetaFeldSchluessel::schluesselMenge(), 41, {"DezimalTrenner", "Validierung", "NutzdatenFeld"},
         {"Dezimaltrenner", "WertTransformation", "Zusatzpruefung"}},
        {MetaRegelSchluessel::schluesselMenge(), 10, {"Container", "Fehlerfeld"}, {"ReferenzierteFeldIdentifier"}},
        {MetaZuordnungSchluessel::schluesselMenge(), 4, {"Quelleinheit", "GruppenIDFuerNaechsteFreie"}, {"Name"}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(f.menge.size(), f.anzahl);
        for (const std::string& s : f.enthalten) {
            EXPECT_EQ(f.menge.count(s), 1u) << s;
        }
        for (const std::string& s : f.fehlen) {
            EXPECT_EQ(f.menge.count(s), 0u) << s;
        }
    }
    // Each of these three constants has a value although its set lacks it, as checked above.
    // Having a constant therefore does not mean that an entity accepts the key.
    EXPECT_EQ(MetaDatenartVZAppSchluessel::KEY_MetaFeldUnique, "MetaFeldEindeutig");
    EXPECT_EQ(MetaFeldSchluessel::KEY_WertTransformation, "WertTransformation");
    EXPECT_EQ(MetaRegelSchluessel::KEY_ReferenzierteFeldIdentifier, "ReferenzierteFeldIdentifier");
}

TEST(MetaEntity, RegistersTablesUpToTheNullPointer)
{
    // Reading stops at the null pointer, so "C" is not registered, and the repeated "A" collapses
    // in the set.
    const char* const tabelle[] = {"A", "B", "A", nullptr, "C"};
    std::set<std::string> menge;
    MetaEntity::registriereSchluessel(menge, tabelle);
    EXPECT_EQ(menge, (std::set<std::string>{"A", "B"}));
}
