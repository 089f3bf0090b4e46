/*
 * Drives one publisher through setParameters, beginIteration and beginField, then reads the
 * variables it left in the local store and the texts it logged at levels 3 and 4. In mapping mode
 * the item's properties arrive under names starting with "feld.", in every other mode tried here
 * under their own names. The fixture shares the format state, the store, the data item and the
 * publisher within a test, so tests with several passes empty the store before each one. A field
 * without a data item publishes nothing and is only logged.
 */
#include "comp/zupoxal2/print/PropertyPublisherAttendant.h"

#include "platform/print2/zupoprint2.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zupo::test::testLogger;
using zupoprint2::BaseIntrusivePtr;
using zupoprint2::DataItemSetZUPOData2;
using zupoprint2::FormatStateVariables;
using zupoprint2::PropertyValue;
using zupoprint2::TypedValue;

// A data item with exactly the properties a test gives.
class Item : public zupoprint2::AbstractDataItem {
public:
    Item() : AbstractDataItem(DataItemSetZUPOData2::descriptor()) {}
};

class PublisherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zupo::test::resetHost();
        // The scope has to be open before the first beginField. The tests keep this pointer so
        // that they can read and clear the very store the publisher writes to.
        lokal = state.openLocalScope();
        item.reset(new Item);
    }

    // A null modus leaves the parameter out altogether, which is a different case from an unknown
    // text. The mode can be queried once this has run, and calling it again on the same publisher
    // switches the mode.
    void starte(const char* modus)
    {
        BaseIntrusivePtr<zupoprint2::SimplyTypedMap> parameter(new zupoprint2::SimplyTypedMap);
        if (modus)
            parameter->setStringVariable("exportModus", modus);
        publisher.setParameters(parameter);
        publisher.beginIteration(&state, nullptr);
    }

    // Wraps whatever item holds at the moment of the call. After item.reset() the field still has
    // the type DataItemDataField but carries a null item, which one test uses on purpose.
    void feld()
    {
        publisher.beginField(
            &state, nullptr,
            BaseIntrusivePtr<zupoprint2::DataField>(new zupoprint2::DataItemDataField(zupoprint2::FeldDaten{}, item)));
    }

    // Every variable of the local store as "name=value".
    std::vector<std::string> variablen() const
    {
        // The order is that of getEntries(). The expected lists below are sorted by variable name,
        // not by the order in which properties were set.
        std::vector<std::string> ergebnis;
        for (const auto& [name, wert] : lokal->getEntries())
            ergebnis.push_back(name + "=" + wert.toString());
        return ergebnis;
    }

    // Declared first and therefore destroyed last: beginIteration hands the publisher a plain
    // pointer to it.
    zupoprint2::FormatState state;
    BaseIntrusivePtr<FormatStateVariables> lokal;
    BaseIntrusivePtr<zupoprint2::AbstractDataItem> item;
    zupo::print2::PropertyPublisherAttendant publisher;
};

TEST_F(PublisherTest, MappingVeroeffentlichtUnterDenFeldnamenDerVorlage)
{
    item->setProperty(DataItemSetZUPOData2::PROPERTY_WERT, PropertyValue::text("10000"));
    item->setProperty(DataItemSetZUPOData2::PROPERTY_WERTLAENGE, PropertyValue::unsignedInteger(5));
    item->setProperty(DataItemSetZUPOData2::PROPERTY_UNTERSACHBEREICH, PropertyValue::integer(-2));
    item->setProperty(DataItemSetZUPOData2::PROPERTY_FELDFORMAT, PropertyValue::text("Zahl"));
    // The digit is part of the property name and comes back as its own segment: this entry is
    // expected as "feld.index.2=4".
    item->setProperty(std::string(DataItemSetZUPOData2::PROPERTY_INDEX) + "2", PropertyValue::integer(4));
    // A boolean is not published. It must be missing from the variables and leave one text at
    // level 3.
    item->setProperty(DataItemSetZUPOData2::PROPERTY_ERSTE_SEITE_FELD, PropertyValue::boolean(true));
    // No template name exists for this property, so mapping drops it with a text at level 4
    // instead of passing it on.
    item->setProperty("unbekannt", PropertyValue::text("x"));

    // The mode is recognised in upper, lower and mixed case.
    for (const char* modus : {"MAPPING", "mapping", "MaPpInG"}) {
        // Both resets are needed because each pass compares complete lists; leftovers of the pass
        // before would hide a missing variable or add a second log text.
        testLogger().reset();
        lokal->clear();
        starte(modus);
        EXPECT_EQ(publisher.getExportModus(), zupo::print2::PropertyPublisherAttendant::EXPORTMODUS_MAPPING);
        feld();
        EXPECT_EQ(variablen(),
                  (std::vector<std::string>{"feld.feldformat.wird.nicht.exportiert=Zahl", "feld.index.2=4",
                                            "feld.untersachbereich=-2", "feld.wert=10000", "feld.wert.laenge=5"}))
            << modus;
        // The text "5" looks the same for signed and unsigned values, so the type is checked on
        // the variable itself.
        TypedValue laenge;
        ASSERT_TRUE(lokal->getVariable("feld.wert.laenge", laenge));
        EXPECT_EQ(laenge.getTyp(), TypedValue::Typ::Unsigned);
        EXPECT_EQ(testLogger().texte(3), std::vector<std::string>{"Property nicht exportiert: ersteSeiteFeld"});
        EXPECT_EQ(testLogger().texte(4), std::vector<std::string>{"Fehlende Information, worunter die Property "
                                                                  "[unbekannt] veroeffentlicht werden soll - wird "
                                                                  "ignoriert"});
    }
}

TEST_F(PublisherTest, DurchreichenVeroeffentlichtUnterDenPropertyNamen)
{
    item->setProperty(DataItemSetZUPOData2::PROPERTY_WERT, PropertyValue::text("10000"));
    item->setProperty(DataItemSetZUPOData2::PROPERTY_LFDNR_VORDRUCK, PropertyValue::integer(1));
    item->setProperty("eigene", PropertyValue::text("x"));
    // A missing parameter, the explicit name and an unknown text all end in the same mode.
    for (const char* modus : {static_cast<const char*>(nullptr), "DURCHREICHEN", "xyz"}) {
        lokal->clear();
        starte(modus);
        EXPECT_EQ(publisher.getExportModus(), zupo::print2::PropertyPublisherAttendant::EXPORTMODUS_DURCHREICHEN);
        feld();
        EXPECT_EQ(variablen(), (std::vector<std::string>{"eigene=x", "lfdNrVordruck=1", "wert=10000"}));
    }
    // The log is not reset inside the loop, so this covers all three passes: even "xyz" causes no
    // text at level 4.
    EXPECT_TRUE(testLogger().texte(4).empty());
}

TEST_F(PublisherTest, FelderOhneDataItemWerdenNichtVeroeffentlicht)
{
    starte("MAPPING");
    const std::string meldung = "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit "
                                "dem neuen Data API benutzt werden!";
    publisher.beginField(&state, nullptr,
                         BaseIntrusivePtr<zupoprint2::DataField>(new zupoprint2::DataField(zupoprint2::FeldDaten{})));
    // The second way to lack a data item: the right field type with a null item. It must give the
    // same message as the plain DataField above.
    item.reset();
    feld();
    EXPECT_EQ(testLogger().texte(4), (std::vector<std::string>{meldung, meldung}));
    EXPECT_TRUE(lokal->getEntries().empty());
}

TEST_F(PublisherTest, VeroeffentlichtAlleEigenschaftenEinesDeklarationsfelds)
{
    zupoprint2::FeldDaten d;
    d.id = "/USt2A/B/3003303";
    d.wert = "10000";
    d.kennzahl = "177";
    d.indizes = {1, 1};
    item.reset();
    starte("MAPPING");
    // Without a separate item argument the field supplies its own properties from d; for example,
    // d.id is read back as feld.kennung.
    publisher.beginField(&state, nullptr,
                         BaseIntrusivePtr<zupoprint2::DataField>(new zupoprint2::DataItemDataField(d)));
    std::string wert;
    EXPECT_TRUE(lokal->getStringVariable("feld.kennung", wert));
    EXPECT_EQ(wert, "/USt2A/B/3003303");
    EXPECT_TRUE(lokal->getStringVariable("feld.kennzahl", wert));
    EXPECT_EQ(wert, "177");
    EXPECT_TRUE(lokal->hasVariable("feld.index.2"));
    EXPECT_TRUE(testLogger().texte(4).empty());
    // Every property the library gives is of a published type: no warning.
    EXPECT_TRUE(lokal->hasVariable("feld.ersteSeiteFeld.wird.nicht.exportiert"));
    EXPECT_TRUE(testLogger().texte(3).empty());
}

} // namespace
