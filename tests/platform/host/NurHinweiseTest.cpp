// The host's exit code for a declaration with hints only: 1, through the real data-processing
// service of a plug-in whose validator reports one hint (form 50/2012 has no hint rule, so no
// declaration reaches this code with the real validator).

#include "platform/host/ZupoHost.h"
#include "tests/platform/host/HostTestHilfen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The whole text written to a temporary stream.
std::string inhalt(std::FILE* datei)
{
    std::fflush(datei);
    std::rewind(datei);
    std::string text;
    char puffer[4096];
    for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, datei)) > 0;)
        text.append(puffer, n);
    return text;
}

TEST(NurHinweiseTest, CheckExitsWithOneAndWritesTheHints)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), std::fclose);
    ASSERT_TRUE(out && err);
    const std::string datei = hosttest::beispiel("ust2012-korrekt.xml");

    EXPECT_EQ(zupo::host::zupoHostMain({"--plugin", ZUPO_TEST_NUR_HINWEISE_PLUGIN, "check", datei}, out.get(),
                                       err.get()),
              1);
    const std::string dokument = inhalt(out.get());
    EXPECT_NE(dokument.find("<Hinweis>"), std::string::npos) << dokument;
    EXPECT_NE(dokument.find("<Text>Nur ein Hinweis</Text>"), std::string::npos) << dokument;
    EXPECT_EQ(dokument.find("FehlerRegelpruefung"), std::string::npos) << dokument;
    EXPECT_EQ(dokument.find("Erfolg"), std::string::npos) << dokument;
    EXPECT_EQ(inhalt(err.get()), datei + ": 610001003 nur Hinweise gefunden\n");
}

} // namespace
