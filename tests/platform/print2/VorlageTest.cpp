// The template reader against hostile shapes: every form of DOCTYPE, nesting past the limit, start
// tags with too many attributes, long chains of references, and the memory a large template takes.

#include "Print2TestSupport.h"
#include "platform/print2/Vorlage.h"
#include "tests/support/StartTagTexte.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <new>

using namespace zupoprint2;
using namespace print2test;

namespace {

// The code and text of a refusal; code 0 for a template that was read.
VorlagenFehler lies(const std::string& text)
{
    // Only a VorlagenFehler is turned into a result. Any other exception passes through and fails
    // the test that called.
    try {
        parseVorlage(text);
        return {0, ""};
    } catch (const VorlagenFehler& f) {
        return f;
    }
}

std::string verschachtelt(std::size_t ebenen)
{
    // The root element is the first level, so both loops start at 1: three levels give the root
    // and two nested elements.
    std::string t = "<zupoprint>";
    for (std::size_t i = 1; i < ebenen; ++i)
        t += "<a>";
    for (std::size_t i = 1; i < ebenen; ++i)
        t += "</a>";
    return t + "</zupoprint>";
}

// UTF-16 LE with a byte-order mark, from ASCII.
std::string utf16(const std::string& ascii)
{
    // Each ASCII character becomes its own byte followed by a zero byte, "<" for example 3C 00.
    // Other characters would come out wrong.
    std::string r = "\xFF\xFE";
    for (char c : ascii) {
        r += c;
        r += '\0';
    }
    return r;
}

class VorlageTest : public ::testing::Test {
protected:
    PrintService service; // starts Xerces
};

TEST_F(VorlageTest, EveryFormOfDoctypeIsRefused)
{
    const std::string wurzel = "<zupoprint><laufdaten/></zupoprint>";
    struct Fall {
        const char* name;
        std::string text;
    } faelle[] = {
        {"bare", "<!DOCTYPE zupoprint>" + wurzel},
        {"empty subset", "<!DOCTYPE zupoprint []>" + wurzel},
        {"system id", "<!DOCTYPE zupoprint SYSTEM \"druck.dtd\">" + wurzel},
        {"public id", "<!DOCTYPE zupoprint PUBLIC \"-//Druck//DE\" \"druck.dtd\">" + wurzel},
        {"after the declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<!DOCTYPE zupoprint>" + wurzel},
        {"after a comment and a PI", "<!-- Vorlage --><?verarbeitung x?><!DOCTYPE zupoprint>" + wurzel},
        {"in UTF-16", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE zupoprint>" + wurzel)},
    };
    for (const Fall& f : faelle) {
        VorlagenFehler e = lies(f.text);
        // The text is checked as well as the code, because other faults in a template give the
        // same code.
        EXPECT_EQ(e.code, ZUPOPRINT2_ERR_TEMPLATE) << f.name;
        EXPECT_NE(e.text.find("DOCTYPE"), std::string::npos) << f.name << ": " << e.text;
    }
    // The same texts without their DOCTYPE are read, UTF-16 included.
    EXPECT_EQ(lies(wurzel).code, 0);
    EXPECT_EQ(lies(utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + wurzel)).code, 0) << lies(utf16(wurzel)).text;
}

TEST_F(VorlageTest, NestingIsBoundedWithTheTemplateCode)
{
    // The limit itself is still allowed; one level more is refused, and so is a depth far beyond
    // it.
    EXPECT_EQ(lies(verschachtelt(MAX_VERSCHACHTELUNG)).code, 0);
    for (std::size_t ebenen : {MAX_VERSCHACHTELUNG + 1, std::size_t(60000)}) {
        VorlagenFehler e = lies(verschachtelt(ebenen));
        EXPECT_EQ(e.code, ZUPOPRINT2_ERR_TEMPLATE) << ebenen;
        EXPECT_NE(e.text.find("256"), std::string::npos) << e.text;
    }
    // Through the print, the same text: a code, never a signal.
    TestDaten daten;
    TempDir dir;
    daten.datei = dir.datei("out.pdf");
    EXPECT_EQ(service.print(nullptr, &daten, verschachtelt(60000), false, 0), ZUPOPRINT2_ERR_TEMPLATE);
    EXPECT_NE(service.getLetzterFehler().find("256"), std::string::npos) << service.getLetzterFehler();
    // The refusal comes before any output, so no file may be left behind.
    EXPECT_FALSE(existiert(daten.datei));
}

TEST_F(VorlageTest, AttributesOfOneElementAreBoundedWithTheTemplateCode)
{
    // The table and the expected messages contain 64 and 256 as plain numbers, so a changed limit
    // has to stop the test here first.
    ASSERT_EQ(MAX_NAMENSRAUM_DEKLARATIONEN, 64u);
    ASSERT_EQ(MAX_ATTRIBUTE, 256u);
    const auto start = [](std::size_t deklarationen, std::size_t attribute) {
        return "<zupoprint><laufdaten/>\n<a xmlns=\"urn:x\""
               + zupo::test::namensraumDeklarationen(deklarationen - 1, "p") + zupo::test::attribute(attribute)
               + "/></zupoprint>";
    };
    // The two limits are counted apart: 64 declarations and 256 attributes in one element are read
    // together.
    struct Fall {
        std::size_t deklarationen, attribute;
        const char* text; // null: read
    } const faelle[] = {
        {64, 256, nullptr},
        {65, 0, "Druckvorlage mit zu vielen Namensraum-Deklarationen in einem Element (mehr als 64), Zeile 2"},
        {1, 257, "Druckvorlage mit zu vielen Attributen in einem Element (mehr als 256), Zeile 2"},
    };
    for (const Fall& f : faelle) {
        const VorlagenFehler e = lies(start(f.deklarationen, f.attribute));
        EXPECT_EQ(e.code, f.text != nullptr ? ZUPOPRINT2_ERR_TEMPLATE : 0) << f.deklarationen << "/" << f.attribute;
        EXPECT_EQ(e.text, f.text != nullptr ? f.text : "");
    }
}

TEST_F(VorlageTest, LongChainsOfReferencesArePrintedAndTheirCyclesFound)
{
    // Each template of the chain refers to the next one; the last one prints the text.
    const int glieder = 20000;
    // The field refers to v0, v0 to v1 and so on up to v20000. With kreis set the last link points
    // back to v0, otherwise it is the template that prints the text.
    auto kette = [&](bool kreis) {
        std::string t = "<zupoprint><laufdaten><vordruck name=\"F\"><feld id=\"/F/a\" vorlageRef=\"v0\"/>"
                        "</vordruck></laufdaten><formatvorlagen>";
        for (int i = 0; i < glieder; ++i)
            t += "<bedingtevorlage id=\"v" + std::to_string(i) + "\"><alternative vorlageRef=\"v"
                 + std::to_string(i + 1) + "\"><bedingung auswerten=\"istWahr\"/></alternative></bedingtevorlage>";
        t += kreis ? "<bedingtevorlage id=\"v" + std::to_string(glieder)
                         + "\"><alternative vorlageRef=\"v0\"><bedingung auswerten=\"istWahr\"/></alternative>"
                           "</bedingtevorlage>"
                   : "<vorlage id=\"v" + std::to_string(glieder) + "\"><HaruDruckText xpos=\"20\" text=\"Ende der Kette\"/></vorlage>";
        return t + "</formatvorlagen></zupoprint>";
    };
    TestDaten daten;
    TempDir dir;
    daten.add("/F/a", {1, 1}, "A");
    daten.datei = dir.datei("out.pdf");
    ASSERT_EQ(service.print(nullptr, &daten, kette(false), false, 0), 0) << service.getLetzterFehler();
    EXPECT_NE(pdfText(daten.datei).find("Ende der Kette"), std::string::npos);
    EXPECT_EQ(service.print(nullptr, &daten, kette(true), false, 0), ZUPOPRINT2_ERR_REFERENCE);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool MIT_SANITIZER = true;
#else
constexpr bool MIT_SANITIZER = false;
#endif

// The data segment and private mappings of this process in bytes (VmData).
long datenBytes()
{
    // The line gives the size in kB. The number starts after the seven characters of "VmData:",
    // stol skips the blanks before it and stops at the unit, and 1024 turns it into bytes.
    std::ifstream status("/proc/self/status");
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.compare(0, 7, "VmData:") == 0)
            return std::stol(zeile.substr(7)) * 1024;
    return -1;
}

TEST_F(VorlageTest, TwoMebibytesOfNestedBlocksAroundFieldsAreReadInUnder200Megabytes)
{
    if (MIT_SANITIZER)
        GTEST_SKIP() << "the sanitizer's own mappings leave no room for a data limit";
    // 250 blocks one inside the other around 2 MiB of fields: each field is stored once.
    const std::size_t bloecke = 250;
    std::string t = "<zupoprint><laufdaten><vordruck name=\"F\">";
    for (std::size_t i = 0; i < bloecke; ++i)
        t += "<block name=\"b\">";
    std::size_t felder = 0;
    // The 2000 bytes held back are for the closing tags: 250 times the 8 characters of "</block>".
    while (t.size() < 2 * 1024 * 1024 - 2000) {
        t += "<feld id=\"/USt2A/Nicht_zugeordnet/" + std::to_string(3000000 + felder) + "\" vorlageRef=\"bv_feld\"/>";
        ++felder;
    }
    for (std::size_t i = 0; i < bloecke; ++i)
        t += "</block>";
    t += "</vordruck></laufdaten></zupoprint>";
    ASSERT_GT(felder, 30000u);
    // Measured after the text was built, so the text belongs to the starting size and the 200 MB
    // are left for reading alone.
    long grenze = datenBytes();
    ASSERT_GT(grenze, 0);
    grenze += 200L * 1000 * 1000;
    // In a child whose data may grow by 200 MB at most: more ends it with std::bad_alloc.
    pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        rlimit r{static_cast<rlim_t>(grenze), static_cast<rlim_t>(grenze)};
        // Stays 3 if the limit cannot be set, so that a run without a limit does not pass as a
        // success.
        int ergebnis = 3;
        if (setrlimit(RLIMIT_DATA, &r) == 0) {
            try {
                std::unique_ptr<Vorlage> v = parseVorlage(t);
                ergebnis = v->feldpfade.size() == felder ? 0 : 4;
            } catch (const std::bad_alloc&) {
                ergebnis = 1;
            } catch (...) {
                ergebnis = 2;
            }
        }
        // Ends the child at once, without the exit handlers and output buffers it copied from the
        // test process.
        _exit(ergebnis);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    // The exit status has a meaning only after a normal end, so a signal is ruled out first.
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: more than 200 MB, 2: refused, 3: no limit, 4: fields lost";
}

} // namespace
