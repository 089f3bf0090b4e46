// The dynamic symbols of the plug-in and of the host program.

#include "tests/platform/host/HostTestHilfen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

namespace {

// (type, name) of every dynamic symbol that nm lists with the option.
std::vector<std::pair<char, std::string>> dynamischeSymbole(const std::string& datei, const std::string& option)
{
    std::vector<std::pair<char, std::string>> symbole;
    const std::string befehl = "nm -D " + option + " '" + datei + "'";
    std::FILE* nm = ::popen(befehl.c_str(), "r");
    if (nm == nullptr)
        return symbole;
    char zeile[4096];
    while (std::fgets(zeile, sizeof zeile, nm) != nullptr) {
        std::istringstream felder(zeile);
        std::vector<std::string> teile;
        for (std::string teil; felder >> teil;)
            teile.push_back(teil);
        if (teile.size() >= 2)
            symbole.emplace_back(teile[teile.size() - 2][0], teile.back());
    }
    ::pclose(nm);
    return symbole;
}

TEST(PluginSymbols, DefinesExactlyTheEightExportsAndNoTypeInformation)
{
    const auto definiert = dynamischeSymbole(hosttest::PLUGIN, "--defined-only");
    ASSERT_FALSE(definiert.empty());
    std::set<std::string> funktionen;
    for (const auto& [typ, name] : definiert) {
        if (typ == 'T' || typ == 't' || typ == 'W' || typ == 'i')
            funktionen.insert(name);
        EXPECT_NE(name.compare(0, 4, "_ZTI"), 0) << name;
        EXPECT_NE(name.compare(0, 4, "_ZTS"), 0) << name;
        EXPECT_NE(name.compare(0, 4, "_ZTV"), 0) << name;
    }
    const std::set<std::string> erwartet = {"zupo_plugin2_initialize",
                                            "zupo_plugin_get_dataprocessing_service_ust",
                                            "zupo_plugin_get_processinginformation_service_ust",
                                            "zupo_plugin_get_schema_resolver_service_ust",
                                            "zupo_plugin_get_selectlistservice_ust",
                                            "zupo_plugin_get_types",
                                            "getZupoSharedLibFileversion",
                                            "getZupoSharedLibProductversion"};
    EXPECT_EQ(funktionen, erwartet);
}

TEST(PluginSymbols, ExpectsOnlyGetFactoryFuncByIdFromItsHost)
{
    bool factory = false;
    for (const auto& [typ, name] : dynamischeSymbole(hosttest::PLUGIN, "--undefined-only")) {
        factory = factory || name == "getFactoryFuncById";
        // Nothing of the plug-in's own namespaces may be left to the loader to find.
        for (const char* eigen : {"_ZN4zupo", "_ZNK4zupo", "_ZN16tarvikrules_27_0", "_ZNK16tarvikrules_27_0",
                                  "_ZN12zupo_50_2012", "_ZNK12zupo_50_2012"})
            EXPECT_NE(name.compare(0, std::string(eigen).size(), eigen), 0) << name;
    }
    EXPECT_TRUE(factory);
}

TEST(PluginSymbols, HostExportsOnlyGetFactoryFuncByIdOfItsOwn)
{
    // Besides the one symbol of the dynamic list, the linker exports what the linked print library
    // refers to: the standard library's template instances and the type information of the host's
    // interfaces (shared across the boundary on purpose); nothing else of the system's own.
    bool factory = false;
    for (const auto& [typ, name] : dynamischeSymbole(hosttest::HOST, "--defined-only")) {
        if (typ != 'T' && typ != 'W' && typ != 'D' && typ != 'B' && typ != 'V' && typ != 'u')
            continue;
        if (name == "getFactoryFuncById") {
            factory = true;
            continue;
        }
        if (name.find("N4zupo7plugin25iface") != std::string::npos
            && (name.compare(0, 4, "_ZTI") == 0 || name.compare(0, 4, "_ZTS") == 0))
            continue;
        for (const char* eigen : {"4zupo", "16tarvikrules_27_0", "12zupo_50_2012", "10zupoprint2"})
            EXPECT_EQ(name.find(eigen), std::string::npos) << name;
    }
    EXPECT_TRUE(factory);
}

} // namespace
