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

TEST(NurHinweiseTest, CheckExitsWithOneAndWritesTheHints)
{
    // The host closes its stdout before it returns; stderr stays open.
    const hosttest::TempDatei ausgabe("", ".out");
    std::FILE* out = std::fopen(ausgabe.pfad().c_str(), "w");
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), std::fclose);
    ASSERT_TRUE(out != nullptr && err);
    const std::string datei = hosttest::beispiel("ust2012-korrekt.xml");

    EXPECT_EQ(zupo::host::zupoHostMain({"--plugin", ZUPO_TEST_NUR_HINWEISE_PLUGIN, "check", datei}, out, err.get()),
              1);
    const std::string dokument = hosttest::liesDatei(ausgabe.pfad());
    EXPECT_NE(dokument.find("<Hinweis>"), std::string::npos) << dokument;
    EXPECT_NE(dokument.find("<Text>Nur ein Hinweis</Text>"), std::string::npos) << dokument;
    EXPECT_EQ(dokument.find("FehlerRegelpruefung"), std::string::npos) << dokument;
    EXPECT_EQ(dokument.find("Erfolg"), std::string::npos) << dokument;
    std::fflush(err.get());
    std::rewind(err.get());
    char puffer[4096];
    const std::size_t n = std::fread(puffer, 1, sizeof puffer, err.get());
    EXPECT_EQ(std::string(puffer, n), datei + ": 610001003 nur Hinweise gefunden\n");
}

} // namespace
