// zupo-host print onto a full disk: a tmpfs of 12 KiB with 4 KiB free (only where the test may
// mount one, as root): the print fails with exit code 2 and the old PDF stays byte for byte.

#include "HostTestHilfen.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(ZupoHostPrintAusgabe, AFullDiskLeavesTheOldPdfAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    char muster[] = "/tmp/zupo-host-voll-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    const std::string ordner = muster;
    if (::mount("tmpfs", ordner.c_str(), "tmpfs", 0, "size=12k,mode=0755") != 0) {
        fs::remove(ordner);
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const std::string ziel = ordner + "/out.pdf";
    const std::string alt = "%PDF-1.3 der alte Ausdruck\n" + std::string(4000, 'x');
    std::ofstream(ziel, std::ios::binary) << alt;
    std::ofstream(ordner + "/belegt", std::ios::binary) << std::string(4096, 'y');
    const hosttest::Ergebnis e
        = hosttest::zupoHost({"print", hosttest::beispiel("ust2012-korrekt.xml"), "-o", ziel, "--data-dir", ordner});
    EXPECT_EQ(e.exitCode, 2) << e.err;
    EXPECT_NE(e.err.find("690001006"), std::string::npos) << e.err;
    EXPECT_EQ(hosttest::liesDatei(ziel), alt);
    std::vector<std::string> namen;
    for (const auto& eintrag : fs::directory_iterator(ordner))
        namen.push_back(eintrag.path().filename().string());
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"belegt", "out.pdf"})) << "no temporary file is left";
    ::umount(ordner.c_str());
    fs::remove(ordner);
}

} // namespace
