// zupo-host print: imports, processes as check does and prints what processing gave.

#include "tests/platform/host/HostTestHilfen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

using hosttest::beispiel;
using hosttest::zupoHost;
namespace fs = std::filesystem;

// The text of a PDF in its layout (pdftotext); empty when it cannot be read.
std::string pdfText(const std::string& pdf)
{
    // The file lives until the function returns; its content is copied into the result before the
    // destructor runs.
    hosttest::TempDatei text("", ".txt");
    // The paths stand in single quotes for the shell, so they must not contain one themselves. A
    // missing pdftotext also ends in an empty text, which makes the searches of the caller fail.
    const std::string befehl = "pdftotext -layout '" + pdf + "' '" + text.pfad() + "' 2>/dev/null";
    return std::system(befehl.c_str()) == 0 ? hosttest::liesDatei(text.pfad()) : std::string();
}

// A data directory of its own (no list of Telenummern in use), removed with the object.
class DruckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char muster[] = "/tmp/zupo-host-druck-XXXXXX";
        // mkdtemp replaces the X characters in place, hence the writable array. If it fails, the
        // test body is skipped but TearDown still runs, with ordner empty.
        ASSERT_NE(::mkdtemp(muster), nullptr);
        ordner = muster;
    }
    // remove_all deletes a symbolic link itself and not what it points to, so a test that links to
    // a folder outside has to remove that folder on its own.
    void TearDown() override { fs::remove_all(ordner); }

    // Absolute path, passed as --data-dir; a relative name after -o ends up below it.
    std::string ordner;
};

TEST_F(DruckTest, ANewCaseIsPrintedWithTheOrdnungsbegriffAndTelenummerThatProcessingGave)
{
    // The plug-in's random seed fixed: a check and a print draw the same Telenummer.
    const char* asan = std::getenv("ASAN_OPTIONS");
    hosttest::Start fest;
    // The library to preload is a string literal from the build, joined to the text before it. It
    // gets loaded ahead of the AddressSanitizer runtime, which would otherwise refuse to start
    // over the link order; options already set are kept in front.
    fest.umgebung = {"LD_PRELOAD=" ZUPO_TEST_FESTER_ZUFALL,
                     "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"};
    const std::string datei = beispiel("ust2012-neuaufnahme.xml");

    const hosttest::Ergebnis check = zupoHost({"check", datei, "--data-dir", ordner}, fest);
    ASSERT_EQ(check.exitCode, 0) << check.err;
    std::smatch treffer;
    // The groups take the three characters of the Telenummer and the 13 of the Ordnungsbegriff.
    // The line end and the two tabs between the elements are part of the pattern, so a change in
    // the output's indentation breaks the match.
    ASSERT_TRUE(std::regex_search(check.out, treffer,
                                  std::regex("<Telenummer>(...)</Telenummer>\r\n\t\t<Ordnungsbegriff>(.{13})<")))
        << check.out;
    const std::string telenummer = treffer.str(1);
    const std::string ordnungsbegriff = treffer.str(2);

    for (const bool entwurf : {false, true}) {
        SCOPED_TRACE(entwurf ? "--entwurf" : "");
        // Both rounds write a.pdf, so the second one also prints over an existing file.
        std::vector<std::string> aufruf = {"print", datei, "-o", "a.pdf", "--data-dir", ordner};
        if (entwurf)
            aufruf.push_back("--entwurf");
        const hosttest::Ergebnis druck = zupoHost(aufruf, fest);
        EXPECT_EQ(druck.exitCode, 0) << druck.err;
        EXPECT_EQ(druck.err, "");
        EXPECT_EQ(druck.out, "");
        const std::string text = pdfText(ordner + "/a.pdf");
        EXPECT_NE(text.find("Ordnungsbegriff " + ordnungsbegriff), std::string::npos) << text;
        // [^\n]* cannot cross a line end, so the Telenummer and the page number must stand on the
        // same printed line.
        EXPECT_TRUE(std::regex_search(text, std::regex("gedruckt mit [^\n]*Telenummer: " + telenummer + " [^\n]*Seite 1")))
            << text;
        // The mark must be there with --entwurf and absent without it; one comparison checks both
        // directions.
        EXPECT_EQ(text.find("*** Entwurf ***") != std::string::npos, entwurf) << text;
    }
}

TEST_F(DruckTest, FindingsDoNotStopThePrintAndGiveExitOne)
{
    const std::string datei = beispiel("ust2012-befunde.xml");
    const hosttest::Ergebnis e = zupoHost({"print", datei, "-o", "b.pdf", "--data-dir", ordner});
    // Exit code 1 reports the findings, while the PDF is written all the same.
    EXPECT_EQ(e.exitCode, 1);
    EXPECT_EQ(e.err, datei + ": 610001002 Fehler gefunden\n");
    EXPECT_EQ(hosttest::liesDatei(ordner + "/b.pdf").compare(0, 5, "%PDF-"), 0);
}

// Nothing is printed, and the line of the code is followed by the reason (once, also when logging
// writes it).
TEST_F(DruckTest, NothingIsPrintedWhenTheDeclarationOrTheNameIsRefusedAndTheHostSaysWhy)
{
    // A relative name whose folder is a link that leads out of the data directory.
    char muster[] = "/tmp/zupo-host-draussen-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    const std::string draussen = muster;
    // The name raus/d.pdf looks as if it stayed inside the data directory; only resolving the link
    // shows that it does not.
    fs::create_directory_symlink(draussen, ordner + "/raus");
    const std::string fehlerhaft = beispiel("ust2012-fehlerhaft.xml");
    const std::string korrekt = beispiel("ust2012-korrekt.xml");
    const std::string name = korrekt + ": 610001032 interner Fehler\n";
    const std::string nichtZulaessig = "ERROR zupo\\.plugin2: Ausgabedateiname nicht zulaessig\n";
    struct Fall {
        std::string datei;
        const char* ausgabe;
        std::string zeile;
        std::string grund; // a pattern
    };
    // In the first pattern \D after 32 and 11 keeps longer numbers such as 320 or 115 from
    // matching. The other two cases use a valid declaration, so only the output name can be the
    // cause.
    const Fall faelle[] = {
        {fehlerhaft, "c.pdf", fehlerhaft + ": 610301006 Deklarations-XML kann nicht eingelesen werden\n",
         "ERROR zupo\\.plugin2: [^\n]*Zeile 32\\D[^\n]*Spalte 11\\D[^\n]*\n"},
        {korrekt, "../y.pdf", name, nichtZulaessig},
        {korrekt, "raus/d.pdf", name, nichtZulaessig},
    };
    for (const Fall& fall : faelle) {
        for (const bool logging : {false, true}) {
            SCOPED_TRACE(std::string(fall.ausgabe) + (logging ? " --log-level error" : ""));
            std::vector<std::string> aufruf = {"print", fall.datei, "-o", fall.ausgabe, "--data-dir", ordner};
            if (logging)
                aufruf.insert(aufruf.end(), {"--log-level", "error"});
            const hosttest::Ergebnis e = zupoHost(aufruf);
            EXPECT_EQ(e.exitCode, 2);
            const std::size_t zeile = e.err.find(fall.zeile);
            ASSERT_NE(zeile, std::string::npos) << e.err;
            // Logging writes the lines as they come; without it they follow the line of the code.
            const std::string vorher = e.err.substr(0, zeile);
            const std::string nachher = e.err.substr(zeile + fall.zeile.size());
            const std::regex grund(fall.grund);
            EXPECT_TRUE(std::regex_search(logging ? vorher : nachher, grund)) << e.err;
            EXPECT_FALSE(std::regex_search(logging ? nachher : vorher, grund)) << e.err;
            EXPECT_FALSE(std::regex_search(e.err, std::regex("(^|\n)(TRACE|DEBUG|INFO|WARN) "))) << e.err;
        }
    }
    EXPECT_FALSE(fs::exists(ordner + "/c.pdf"));
    // ../y.pdf would land next to the data directory, in /tmp, so this check needs that no y.pdf
    // lies there already.
    EXPECT_FALSE(fs::exists(fs::path(ordner).parent_path() / "y.pdf"));
    EXPECT_TRUE(fs::is_empty(draussen));
    // TearDown removes only the link in the data directory, not this folder.
    fs::remove_all(draussen);
}

TEST_F(DruckTest, ALinkToStandardOutputIsRefusedAndStays)
{
    const std::string korrekt = beispiel("ust2012-korrekt.xml");
    // The link is resolved by the process that opens it, so for the host it means the host's own
    // stdout.
    fs::create_symlink("/proc/self/fd/1", ordner + "/ausgabe.pdf");
    for (const std::string& name : {std::string("ausgabe.pdf"), ordner + "/ausgabe.pdf", std::string("/dev/stdout")}) {
        SCOPED_TRACE(name);
        const hosttest::Ergebnis e = zupoHost({"print", korrekt, "-o", name, "--data-dir", ordner});
        EXPECT_EQ(e.exitCode, 2);
        // This is the code of a failed output, not the 610001032 given for a refused name: the
        // names get through that check and the target is turned down later.
        EXPECT_NE(e.err.find(korrekt + ": 690001006 "), std::string::npos) << e.err;
        EXPECT_EQ(e.out, "");
        // Replacing the link by a regular file would also leave stdout empty, so the link itself
        // is compared.
        EXPECT_EQ(fs::read_symlink(ordner + "/ausgabe.pdf"), "/proc/self/fd/1");
    }
}

TEST_F(DruckTest, AReprintKeepsTheModeOfTheFile)
{
    const std::string pdf = ordner + "/privat.pdf";
    std::ofstream(pdf) << "%PDF-alt";
    ASSERT_EQ(::chmod(pdf.c_str(), 0600), 0);
    // With this mask a newly created file would normally get 0644, so 0600 at the end shows that
    // the old mode was carried over. The mask belongs to the whole test process and is put back
    // right after the run.
    const mode_t vorher = ::umask(022);
    const hosttest::Ergebnis e = zupoHost({"print", beispiel("ust2012-korrekt.xml"), "-o", "privat.pdf", "--data-dir", ordner});
    ::umask(vorher);
    EXPECT_EQ(e.exitCode, 0) << e.err;
    struct stat info {};
    ASSERT_EQ(::stat(pdf.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // The mode alone would also be right if nothing had been printed; the changed content rules
    // that out.
    EXPECT_NE(hosttest::liesDatei(pdf), "%PDF-alt");
}

TEST_F(DruckTest, TheCorrectDeclarationPrintsWithoutAWarning)
{
    // The level warn lets warnings and errors through, so an empty stderr means that neither
    // occurred.
    const hosttest::Ergebnis e
        = zupoHost({"print", beispiel("ust2012-korrekt.xml"), "-o", "e.pdf", "--data-dir", ordner, "--log-level", "warn"});
    EXPECT_EQ(e.exitCode, 0) << e.err;
    // No template set is an empty setting, and the publisher's properties are all exported.
    EXPECT_EQ(e.err, "");
}

} // namespace
