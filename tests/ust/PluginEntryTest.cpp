/*
 * Tests the plug-in's exported functions from the host's side. RecordingHost turns the calls that
 * the initialisation makes into lines of text, so order and arguments are compared as whole lists.
 * The other tests call the version, type and getter exports directly, and ZaehlenderKontext shows
 * through its destructor when a service gives up the context it was handed.
 */
#include "ust/PluginEntry.h"

#include "platform/plugin2/IProcessingInfoService.h"
#include "platform/plugin2/ISchemaResolverService.h"
#include "platform/plugin2/ISelectListService.h"
#include "platform/plugin2/ITarvikDataProcessingService.h"
#include "platform/plugin2/PluginHost.h"
#include "tests/support/HostFakes.h"
#include "ust/ZupoPluginExports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Properties = std::map<std::string, std::string>;

class RecordingHost : public zupo::plugin2::iface::PluginHost {
public:
    void setVersions(const std::string& p, const std::string& f, const std::string& w) override
    {
        calls.push_back("setVersions(" + p + "|" + f + "|" + w + ")");
    }
    void registerService(int type, const std::string& getter, const std::string& id, const Properties& m) override
    {
        // The properties go into a list of their own, so each full initialisation adds five
        // entries to calls but four to properties.
        calls.push_back("registerService(" + std::to_string(type) + "|" + getter + "|" + id + ")");
        properties.push_back(m);
    }
    std::vector<std::string> calls;
    std::vector<Properties> properties;
};

// Counts the deletions of contexts.
struct ZaehlenderKontext : zupo::plugin2::iface::HostKontext {
    explicit ZaehlenderKontext(int& zaehler) : geloescht(zaehler) {}
    ~ZaehlenderKontext() override { ++geloescht; }
    // Refers to the test's own counter, which must therefore outlive the context.
    int& geloescht;
};

TEST(PluginEntry, InitializeReportsVersionsAndRegistersFourGettersInOrder)
{
    const Properties m = {{"Datenart", "50"},
                          {"Label-Information", "1.8.7.11.10"},
                          {"Veranlagungszeitraum", "2012"},
                          {"XAL Runtime-Version", "27_0"}};
    // Only the last of the four registrations, type 2, carries the extra property.
    Properties mitVorlage = m;
    mitVorlage["Druckvorlage-Information"] = "2012_50.xml*1.8.7.11.10";
    // The order counts here: versions first, then types 1, 4, 7 and 2.
    const std::vector<std::string> einmal = {
        "setVersions(25, 2, 4, 0|2016, 10, 29, 0|25.0.0.0)",
        "registerService(1|zupo_plugin_get_selectlistservice_ust|USt_2012)",
        "registerService(4|zupo_plugin_get_processinginformation_service_ust|USt_2012)",
        "registerService(7|zupo_plugin_get_schema_resolver_service_ust|USt_2012)",
        "registerService(2|zupo_plugin_get_dataprocessing_service_ust|USt_2012)",
    };

    RecordingHost host;
    ASSERT_TRUE(zupo_plugin2_initialize(&host));
    // Taken between the two calls, so that the comparison below shows the second one leaves the
    // validator in place.
    tarvikrules_27_0::IXAValidator* validator = zupo::ust::getValidator();
    ASSERT_TRUE(zupo_plugin2_initialize(&host)); // a second call repeats everything

    std::vector<std::string> zweimal = einmal;
    zweimal.insert(zweimal.end(), einmal.begin(), einmal.end());
    EXPECT_EQ(host.calls, zweimal);
    // Two calls with four registrations each give eight entries.
    const std::vector<Properties> eigenschaften = {m, m, m, mitVorlage, m, m, m, mitVorlage};
    EXPECT_EQ(host.properties, eigenschaften);
    EXPECT_EQ(zupo::ust::getValidator(), validator);
    EXPECT_FALSE(zupo_plugin2_initialize(nullptr));
}

// A host whose registration fails: the export reports false and keeps what was registered.
TEST(PluginEntry, InitializeReportsAFailingHostAsFalse)
{
    class FailingHost : public RecordingHost {
    public:
        void registerService(int type, const std::string& getter, const std::string& id, const Properties& m) override
        {
            // Type 7 comes third in the registration order, and the throw comes before the
            // recording. So calls ends with type 4, and type 2 is not tried after the failure.
            if (type == 7)
                throw std::runtime_error("voll");
            RecordingHost::registerService(type, getter, id, m);
        }
    };
    zupo::test::resetHost();
    FailingHost host;
    EXPECT_FALSE(zupo_plugin2_initialize(&host));
    EXPECT_EQ(host.calls.size(), 3u); // versions, types 1 and 4
    EXPECT_TRUE(zupo::test::testLogger().hat("Fehler in zupo_plugin2_initialize: voll"));
}

TEST(PluginEntry, VersionExportsWriteTheirTextAndZeroOnly)
{
    struct Fall {
        char* (*exportFn)(char*);
        std::string text;
    };
    for (const Fall& fall : {Fall{&getZupoSharedLibFileversion, "2016, 10, 29, 0"},
                             Fall{&getZupoSharedLibProductversion, "25, 2, 4, 0"}}) {
        unsigned char puffer[32];
        // Filled with a byte that occurs in neither text, so that a write past the closing zero
        // shows up.
        std::memset(puffer, 0xFF, sizeof puffer);
        char* zeichen = reinterpret_cast<char*>(puffer);
        EXPECT_EQ(fall.exportFn(zeichen), zeichen);
        // The closing zero is included: the first text has 15 characters, so 16 bytes are compared
        // and bytes 16 to 31 must still be 0xFF.
        const std::size_t n = fall.text.size() + 1;
        EXPECT_EQ(std::memcmp(puffer, fall.text.c_str(), n), 0) << fall.text;
        for (std::size_t i = n; i < sizeof puffer; ++i)
            EXPECT_EQ(puffer[i], 0xFF) << fall.text << " byte " << i;
    }
}

TEST(PluginEntry, TypesAppendsOneTwo)
{
    std::list<int> typen = {7, 9};
    zupo_plugin_get_types(&typen);
    // The export adds to the list and keeps the entries already in it.
    EXPECT_EQ(typen, (std::list<int>{7, 9, 2}));
}

TEST(PluginEntry, GettersReturnDistinctServicesThatOwnTheirContext)
{
    zupo::test::resetHost();
    int geloescht = 0;
    // Raw pointers, because the service deletes its context; a unique_ptr here would delete it a
    // second time.
    auto* k1 = new ZaehlenderKontext(geloescht);
    auto* k2 = new ZaehlenderKontext(geloescht);
    std::unique_ptr<zupo::plugin2::iface::ITarvikDataProcessingService> a(
        zupo_plugin_get_dataprocessing_service_ust(k1));
    std::unique_ptr<zupo::plugin2::iface::ITarvikDataProcessingService> b(
        zupo_plugin_get_dataprocessing_service_ust(k2));
    // Ends the test before a null service is used below.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->getHostContext(), k1);
    EXPECT_EQ(b->getHostContextConst(), k2);
    // Deleting one service must delete its own context only, so the count is 1 while b still holds
    // k2.
    a.reset();
    EXPECT_EQ(geloescht, 1);
    b.reset();
    EXPECT_EQ(geloescht, 2);

    std::unique_ptr<zupo::plugin2::iface::IProcessingInfoService> info(
        zupo_plugin_get_processinginformation_service_ust(new ZaehlenderKontext(geloescht)));
    std::unique_ptr<zupo::plugin2::iface::ISchemaResolverService> schema(
        zupo_plugin_get_schema_resolver_service_ust(new ZaehlenderKontext(geloescht)));
    std::unique_ptr<zupo::plugin2::iface::ISelectListService> liste(
        zupo_plugin_get_selectlistservice_ust(new ZaehlenderKontext(geloescht)));
    ASSERT_TRUE(info && schema && liste);
    std::string wert;
    EXPECT_TRUE(info->getProperty("forcePrintForSendNoSig", wert));
    EXPECT_EQ(wert, "true");
    EXPECT_EQ(schema->getSchemaId(), "000002");
    std::string dokument;
    EXPECT_EQ(liste->getSelectList("", dokument), 610001008);
    info.reset();
    schema.reset();
    liste.reset();
    // Two contexts from the data processing services and one from each of these three.
    EXPECT_EQ(geloescht, 5);
}

} // namespace
