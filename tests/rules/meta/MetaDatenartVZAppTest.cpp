/*
 * Builds a complete metadata object from plain record tables and checks what it publishes, which
 * keys and tables it refuses and what it owns. Most tests start from a standard set of tables,
 * change single entries where a variant is needed and then build. Building links paths to
 * containers and fields and derives lists and limits, which are read back by string key, by finder
 * methods or through the per-field view. The table errors tried here raise an exception during
 * building, not at a later query.
 */
#include "MetaTestTabellen.h"

#include "rules/meta/MetaContainer.h"
#include "rules/meta/MetaFeld.h"
#include "rules/meta/SchluesselNichtDefiniertException.h"
#include "rules/values/IMetaDataValidierung.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using namespace test;
using K = MetaDatenartVZAppSchluessel;

// Reduces fields to their names so that order and repeats can be compared in one step. The
// pointers must not be null.
std::vector<std::string> namenVon(const std::vector<const MetaFeld*>& felder)
{
    std::vector<std::string> namen;
    for (const MetaFeld* feld : felder)
        namen.push_back(feld->getName());
    return namen;
}

TEST(MetaDatenartVZAppTest, KeyValuesAfterConstructionHaveTheirExactTypes)
{
    const auto meta = baueStandard();
    // An empty value is kept apart from a value that is merely blank: AppVersion has none,
    // BranchUrsprung holds an empty string, and XMLReader holds a typed null pointer. Readers that
    // cast without testing empty() depend on this difference.
    const std::vector<Erwartung> erwartungen = {
        erwarte<std::string>("Datenart", "77"),
        erwarte<std::string>("LangName", "Test"),
        erwarte<std::string>("VZ", "2012"),
        erwarteLeer("AppVersion"),
        erwarte("VZFuerDatumsErgaenzung", boost::gregorian::date(2012, 1, 1)),
        erwarte<std::string>("Anwendung", "app"),
        erwarte<std::string>("Version", "9.9"),
        erwarte<std::string>("XAVersion", "1.0"),
        erwarte<std::string>("BranchUrsprung", ""),
        erwarte("Dezimaltrenner", ','),
        erwarteLeer("FeldMap"),
        erwarte("VZbasiert", true),
        erwarte("ApplikationsBedingungen", std::set<std::string>{"BedingungX"}),
        erwarteLeer("MaxAnzahlUSB"),
        erwarte<std::string>("XAServletname", "servlet"),
        erwarte<std::string>("XAHostname", "host"),
        erwarte("Feldnamen_Eindeutig", true),
        erwarte("MitOberflaeche", false),
        erwarte("Teilgenerierung", false),
        erwarteLeer("AdditivPflichtfeld"),
        erwarteLeer("Pflichtfeld"),
        erwarteLeer("Pflichtmenge"),
        erwarte("Jahressteuer", true),
        erwarteLeer("UseUsbIndexFelder"),
        erwarte("UsbIndexFelderNamen", std::vector<std::string>()),
        erwarteLeer("QuellDatenarten"),
        erwarteLeer("ZielDatenart"),
        erwarteLeer("ZuordnungEinfuelldaten"),
        erwarteLeer("ZuordnungBenoetigteZielFelder"),
        erwarteLeer("EinfuelldatenAusVorjahr"),
        erwarteLeer("DatenuebernahmeInnerhalbVonVZ"),
        erwarte("XMLReader", static_cast<const IXMLReader*>(nullptr)),
        erwarte("XMLWriter", static_cast<const IXMLWriter*>(nullptr)),
    };
    for (const Erwartung& erwartung : erwartungen)
        erwartung.pruefe(meta->getWert(erwartung.schluessel));

    // Casting to a const reference avoids copying the map and still throws if the stored type
    // differs.
    const auto& felder = boost::any_cast<const MetaDatenartVZApp::FeldMap&>(meta->getWert("Felder"));
    ASSERT_EQ(felder.size(), 9u);
    // The map is keyed by unique name and leads to the same object as the path lookup.
    EXPECT_EQ(felder.at("A2"), meta->findeFeldNachPfad("/A/G/A2"));

    const auto& entitaeten = boost::any_cast<const MetaDatenartVZApp::ContainerListe&>(meta->getWert("ContainerListe"));
    ASSERT_EQ(entitaeten.size(), 2u);
    EXPECT_EQ(entitaeten[0]->getName(), "A");
    EXPECT_EQ(entitaeten[1]->getName(), "B");
    // The name joins Anwendung, Datenart, VZ and XAVersion with underscores: app, 77, 2012 and
    // 1.0. Version, here 9.9, has no part in it.
    EXPECT_EQ(meta->getName(), "app_77_2012_1.0");
}

TEST(MetaDatenartVZAppTest, ConfigurationVariantsChangeNameAndOptionalKeys)
{
    Tabellen tabellen;
    // Without VZbasiert the AppVersion takes the place of the year, which turns "app_77_2012_1.0"
    // into "app_77_V3_1.0", and the VZ key becomes empty.
    tabellen.konfiguration.VZbasiert = 0;
    tabellen.konfiguration.VZ = 0;
    tabellen.konfiguration.AppVersion = "V3";
    tabellen.konfiguration.MaxAnzahlUSB = 5;
    const auto meta = tabellen.baue();
    EXPECT_EQ(meta->getName(), "app_77_V3_1.0");
    erwarteLeer("VZ").pruefe(meta->getWert("VZ"));
    erwarte<std::string>("AppVersion", "V3").pruefe(meta->getWert("AppVersion"));
    // A configured limit is published as long, while the standard tables leave this key empty.
    erwarte("MaxAnzahlUSB", 5L).pruefe(meta->getWert("MaxAnzahlUSB"));
    erwarte("VZbasiert", false).pruefe(meta->getWert("VZbasiert"));
}

TEST(MetaDatenartVZAppTest, ReducedKeySetDependsOnTransferFlagsButEveryKeyIsAnswered)
{
    const std::set<std::string> quellSchluessel = {"ZuordnungReferenzierteQuellfelder", "ZuordnungBenoetigteZielFelder"};
    const std::set<std::string> zielSchluessel = {"QuellDatenarten", "ZielDatenart", "ZuordnungEinfuelldaten"};
    struct Fall {
        bool ziel;
        bool quelle;
        std::size_t anzahl;
    };
    // The base set has 39 keys. The target flag adds the three transfer keys for 42, and the
    // source flag adds those three plus its own two for 44.
    for (const Fall fall : {Fall{false, false, 39}, Fall{true, false, 42}, Fall{false, true, 44}}) {
        Tabellen tabellen;
        tabellen.konfiguration.istZieldatenart = fall.ziel;
        tabellen.konfiguration.istQuelldatenart = fall.quelle;
        const auto meta = tabellen.baue();
        const std::set<std::string>& schluessel = meta->getSchluessel();
        EXPECT_EQ(schluessel.size(), fall.anzahl);
        for (const std::string& s : quellSchluessel)
            EXPECT_EQ(schluessel.count(s), fall.quelle ? 1u : 0u) << s;
        for (const std::string& s : zielSchluessel)
            EXPECT_EQ(schluessel.count(s), fall.quelle || fall.ziel ? 1u : 0u) << s;
        // The key is answered with an empty value even when the reduced set does not list it. So
        // getSchluessel says which keys apply to this object, not which ones getWert accepts.
        EXPECT_TRUE(meta->getWert("QuellDatenarten").empty());
        EXPECT_EQ(meta->getSchluessel().count("Dezimaltrenner"), 1u);
    }
}

TEST(MetaDatenartVZAppTest, ParameterKeysAndUnknownKeysAreRefusedWithTheirTexts)
{
    Tabellen quelle;
    quelle.konfiguration.istQuelldatenart = true; // a source flag without the source interface
    // The list keeps both objects alive for the whole loop. The source flag changes none of the
    // texts: ZuordnungReferenzierteQuellfelder is refused on both objects, although the flag puts
    // it into the key set.
    for (const auto& meta : {baueStandard(), quelle.baue()}) {
        // The texts quote the name of the key constant, which can differ from the key itself:
        // "MetaFeldEindeutig" is reported as 'KEY_MetaFeldUnique'.
        const std::vector<std::pair<std::string, std::string>> faelle = {
            {"MetaContainer", "Für den Schlüssel 'KEY_MetaContainer' muss ein Parameter angegeben werden. Dies erfolgt "
                              "mit getWertParams()."},
            {"MetaRegel", "Für den Schlüssel 'KEY_MetaRegel' muss ein Parameter angegeben werden. Dies erfolgt mit "
                          "getWertParams()."},
            {"MetaFeld", "Für den Schlüssel 'KEY_MetaFeld' muss ein Parameter angegeben werden. Dies erfolgt mit "
                         "getWertParams()."},
            {"MetaFeldEindeutig", "Für den Schlüssel 'KEY_MetaFeldUnique' muss ein Parameter angegeben werden. Dies "
                                  "erfolgt mit getWertParams()."},
            {"ZuordnungReferenzierteQuellfelder",
             "Der Schlüssel 'ZuordnungReferenzierteQuellfelder' darf nur für Quelldatenarten und nur auf den "
             "Quelldatenartmetadaten aufgerufen werden."},
        };
        for (const auto& fall : faelle) {
            // These keys are known but cannot be read this way, so the exception for unknown keys
            // counts as a failure. Its handler has to come before the one for std::runtime_error,
            // which is the type expected here.
            try {
                meta->getWert(fall.first);
                ADD_FAILURE() << fall.first;
            } catch (const SchluesselNichtDefiniertException&) {
                ADD_FAILURE() << fall.first;
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), fall.second);
            }
        }
    }

    const auto meta = baueStandard();
    // Keys are case-sensitive. "DezimalTrenner" is a valid key for fields but not for this object,
    // which spells it "Dezimaltrenner".
    for (const std::string schluessel : {"dezimaltrenner", "DezimalTrenner", ""}) {
        // Both ways of access must refuse an unknown key with the same text, whether or not
        // parameters are passed.
        for (const bool mitParametern : {false, true}) {
            try {
                if (mitParametern)
                    meta->getWertParams(schluessel, {boost::any(std::string("x")), boost::any(1)});
                else
                    meta->getWert(schluessel);
                ADD_FAILURE() << schluessel;
            } catch (const SchluesselNichtDefiniertException& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Unbekannter Schluessel '" + schluessel + "' beim Zugriff auf die Metadatenschnittstelle.");
            }
        }
    }
}

TEST(MetaDatenartVZAppTest, StructureListsAndLimitsAreBuiltFromTheTables)
{
    const auto meta = baueStandard();
    const IMetaDataValidierung& view = meta->getMetaDataValidierung();

    EXPECT_EQ(view.getMaxIndices("A1"), (std::vector<long>{1, 1}));
    EXPECT_EQ(view.getMaxIndices("A2"), (std::vector<long>{1, 99}));
    EXPECT_EQ(view.getMaxIndices("B1"), (std::vector<long>{3, 1}));
    // The line limit of A2 equals the second of its two index limits, 99. A name that does not
    // exist yields 0 and no exception.
    EXPECT_EQ(view.getMaxZeile("A2"), 99);
    EXPECT_EQ(view.getMaxZeile("nichtDa"), 0);
    EXPECT_EQ(view.getMaxUSB("A1"), -2);
    // B1 has a real USB limit of 4, in contrast to the -2 reported for A1.
    EXPECT_EQ(view.getMaxUSB("B1"), 4);
    EXPECT_EQ(view.getFormatDefinition("A3"), meta->findeFeldNachName("A3")->getFormatDefinition());
    EXPECT_EQ(view.getPfadName("B2"), "/B/G/B2");
    EXPECT_EQ(view.getVeranlagungsJahr(), 2012);

    // A1 is mandatory by its flag and by its list.
    EXPECT_EQ(namenVon(meta->getPflichtFelder()), (std::vector<std::string>{"A1", "A1"}));
    // This map is filled independently of the flat list: A1 appears once here but twice there, and
    // B1 appears here although the flat list lacks it.
    const auto& nachEntitaet = meta->getVordruckPflichtFelderNachEntitaet();
    ASSERT_EQ(nachEntitaet.size(), 2u);
    EXPECT_EQ(namenVon(nachEntitaet.at("A")), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(namenVon(nachEntitaet.at("B")), (std::vector<std::string>{"B1"}));

    const MetaContainer* gruppe = meta->findeContainerNachPfad("/B/G");
    ASSERT_NE(gruppe, nullptr);
    const auto& felder = boost::any_cast<const MetaContainer::FelderListe&>(gruppe->getWert("FelderListe"));
    ASSERT_EQ(felder.size(), 5u);
    EXPECT_EQ(felder.front()->getName(), "B1");
    const auto& kinder = boost::any_cast<const MetaContainer::ContainerListe&>(
        meta->findeContainerNachPfad("/B")->getWert("ContainerListe"));
    ASSERT_EQ(kinder.size(), 2u);
    EXPECT_EQ(kinder[1]->getName(), "Regeln");
    // An entity without a USB index field holds a null pointer under this key, not an empty value.
    EXPECT_EQ(boost::any_cast<const IMetaFeld*>(meta->findeContainerNachPfad("/A")->getWert("USBIndexFeld")), nullptr);

    EXPECT_EQ(meta->findeFeldNachNummer(6)->getName(), "B3");
    // A number without a field gives a null pointer, so callers have to check before using the
    // result.
    EXPECT_EQ(meta->findeFeldNachNummer(60), nullptr);
    // The entity is the first segment of the field's path: B2 lies at "/B/G/B2" and belongs to
    // "B". A path works as well as a unique name, and an unknown field gives an empty string.
    EXPECT_EQ(meta->getEntitaetsname(IdentifierImpl("B2", 1, 1, -2)), "B");
    EXPECT_EQ(meta->getEntitaetsname(IdentifierImpl("/A/G/A2", 1, 1, -2)), "A");
    EXPECT_EQ(meta->getEntitaetsname(IdentifierImpl("C9", 1, 1, -2)), "");
    EXPECT_TRUE(meta->getWertZuordnung("/A/G/A1", "x").empty());
}

TEST(MetaDatenartVZAppTest, UsbIndexFieldOfAnEntityIsResolved)
{
    Tabellen tabellen;
    // The table names the field by path. The name list publishes its unique name "B2", and the
    // container holds a pointer to the field itself.
    tabellen.container[2].USBIndexFeld = "/B/G/B2";
    const auto meta = tabellen.baue();
    EXPECT_EQ(meta->getUsbIndexFelderNamen(), (std::vector<std::string>{"B2"}));
    EXPECT_EQ(boost::any_cast<const IMetaFeld*>(meta->findeContainerNachPfad("/B")->getWert("USBIndexFeld")),
              meta->findeFeldNachName("B2"));
}

TEST(MetaDatenartVZAppTest, InconsistentTablesAreRefusedWithoutLeaking)
{
    // Each entry spoils one aspect of an otherwise valid set of tables, and the loop gives it a
    // fresh copy, so the index printed on failure identifies the rule that was not enforced.
    const std::vector<std::function<void(Tabellen&)>> fehler = {
        [](Tabellen& t) { t.felder[3].formatArt = 9; },                 // unknown format kind
        [](Tabellen& t) { t.felder[3].PfadName = "/C/G/A4"; },          // unknown entity
        [](Tabellen& t) { t.felder[3].PfadName = "/A/H/A4"; },          // unknown group
        [](Tabellen& t) { t.felder[3].UniqueName = "A1"; },             // repeated unique name
        [](Tabellen& t) { t.felder[3].Validierung = 0; },               // repeated number
        [](Tabellen& t) { t.container[1].PfadName = "/A"; },            // repeated container
        [](Tabellen& t) { t.container[1].PfadName = "/X/G"; },          // container without parent
        [](Tabellen& t) {                                               // rule without container
            t.regeln.insert(t.regeln.begin(), MetaRegelSatz{"R", "/A/H/R", "", "1", "T", "0", 0, nullptr, "A1"});
        },
        [](Tabellen& t) {                                               // repeated rule name
            // The two rules share the name R but sit in different containers, "/A/G" and "/B/G".
            // Rule names therefore have to be unique across the whole object.
            t.regeln.insert(t.regeln.begin(), MetaRegelSatz{"R", "/A/G/R", "", "1", "T", "0", 0, nullptr, "A1"});
            t.regeln.insert(t.regeln.begin(), MetaRegelSatz{"R", "/B/G/R", "", "1", "T", "0", 0, nullptr, "A1"});
        },
    };
    for (std::size_t i = 0; i < fehler.size(); ++i) {
        Tabellen tabellen;
        fehler[i](tabellen);
        EXPECT_THROW(tabellen.baue(), std::runtime_error) << i;
    }
    Tabellen jahr;
    // A Boost Gregorian date accepts years from 1400 to 9999 and reports others with an exception
    // derived from std::out_of_range. That is a std::logic_error, so a handler for
    // std::runtime_error around building does not catch it.
    jahr.konfiguration.VZFuerDatumsErgaenzung = 99;
    EXPECT_THROW(jahr.baue(), std::out_of_range);
    Tabellen ohneFabrik;
    // The constructor receives no count, so the array of field tables ends with a null pointer.
    const MetaFeldSatz* const feldTabellen[] = {ohneFabrik.felder.data(), nullptr};
    // The tables are the valid standard ones, so the refusal comes from a null argument passed
    // beside them.
    EXPECT_THROW(MetaDatenartVZApp(ohneFabrik.konfiguration, feldTabellen, nullptr, ohneFabrik.container.data(),
                                   nullptr),
                 std::runtime_error);
}

TEST(MetaDatenartVZAppTest, ReaderAndWriterAreOwned)
{
    // The counter is static because member functions of a local class cannot use automatic
    // variables of the enclosing function. It keeps its value between runs, hence the reset before
    // use.
    static int geloescht = 0;
    struct Reader : IXMLReader {
        ~Reader() override { ++geloescht; }
    };
    struct Writer : IXMLWriter {
        ~Writer() override { ++geloescht; }
    };
    geloescht = 0;
    {
        auto meta = baueStandard();
        // Passing the raw pointer to the setter hands over ownership, so the test must not delete
        // it.
        const Reader* reader = new Reader;
        meta->setXMLReader(reader);
        meta->setXMLReader(reader); // the same object again is kept, not deleted
        meta->setXMLWriter(new Writer);
        meta->setXMLWriter(new Writer); // replaces and deletes the first writer
        EXPECT_EQ(geloescht, 1);
        EXPECT_EQ(boost::any_cast<const IXMLReader*>(meta->getWert("XMLReader")), reader);
    }
    // Leaving the scope destroys the metadata together with the reader and the second writer,
    // which adds two to the one deletion counted before.
    EXPECT_EQ(geloescht, 3);
}

TEST(MetaDatenartVZAppTest, SubsetAndUniformUsb)
{
    const auto meta = baueStandard();
    using M = MetaDatenartVZApp::IdentifierMenge;
    const M leer;
    const M a11{IdentifierImpl("A1", 1, 1, -2)};
    // This set holds A1 with both indices 0, which has to match the A1 with indices 1 and 1 in the
    // next checks.
    const M muster{IdentifierImpl("A1", 0, 0, -2), IdentifierImpl("A2", 1, 1, -2)};
    // The second argument is the one tested for being contained in the first, as the two calls
    // with an empty set show. Swapping them reverses the answer.
    EXPECT_TRUE(meta->istTeilmenge(leer, leer));
    EXPECT_TRUE(meta->istTeilmenge(a11, leer));
    EXPECT_FALSE(meta->istTeilmenge(leer, a11));
    EXPECT_TRUE(meta->istTeilmenge(muster, a11));
    // This fails in any case because A2 is missing from the first set, so it does not show whether
    // a 0 in the second argument would match.
    EXPECT_FALSE(meta->istTeilmenge(a11, muster));

    // An empty set has no uniform USB. Identifiers with -2 do not disturb the comparison: 2, -2
    // and 2 count as uniform, and so does a lone -2, but 2 and 3 do not.
    EXPECT_FALSE(MetaDatenartVZApp::hatEinheitlicheUsb(leer));
    EXPECT_TRUE(MetaDatenartVZApp::hatEinheitlicheUsb(a11));
    EXPECT_TRUE(MetaDatenartVZApp::hatEinheitlicheUsb(
        M{IdentifierImpl("B1", 1, 1, 2), IdentifierImpl("A1", 1, 1, -2), IdentifierImpl("B2", 1, 1, 2)}));
    EXPECT_FALSE(MetaDatenartVZApp::hatEinheitlicheUsb(M{IdentifierImpl("B1", 1, 1, 2), IdentifierImpl("B2", 1, 1, 3)}));
}

} // namespace
} // namespace tarvikrules_27_0
