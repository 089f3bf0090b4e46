// The print library stand-in: the print template from the driver (embedded and from a file), the
// template parse (first and cached), printing a fixture template with no-op attendants over 100,
// 1,000 and 10,000 fields, the heap over 1,000 prints; as the floor libhpdf alone writing as many
// lines and pages with the same font and compression.
#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "comp/zupoxal2/print/PrintUtils.h"
#include "platform/print2/OutputChannelPDF.h"
#include "platform/print2/Vorlage.h"
#include "tests/platform/print2/Print2TestSupport.h"
#include "tests/support/FakeDateisystem.h"
#include "tests/support/HostFakes.h"

#include <benchmark/benchmark.h>
#include <hpdf.h>

#include <filesystem>
#include <malloc.h>
#include <string>

namespace {

using namespace zupoprint2;
using print2test::TempDir;
using print2test::TestDaten;

// On a memory file system when there is one: the print's fsync then costs nothing.
TempDir& ordner()
{
    // The directory is made on the first call and shared by the benchmarks that write files; being
    // static, it lives until the process ends.
    static TempDir d(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
    return d;
}

// The service keeps Xerces initialised for the parse benchmarks.
PrintService& dienst()
{
    static PrintService s;
    return s;
}

// The first call resets the host doubles before it unpacks the template; later calls return the
// kept text and leave the host alone. A benchmark with its own host setup must therefore make the
// first call before that setup.
std::string eingebetteteVorlage()
{
    static std::string t;
    // An empty text doubles as the mark for "not loaded yet".
    if (t.empty()) {
        zupo::test::resetHost();
        zupo::test::TestKontext k;
        zupo::xal2::PrintUtils::getPageDescription(&k, zupo::xal2::packedDruckvorlage,
                                                   zupo::xal2::packedDruckvorlage_storedSize,
                                                   zupo::xal2::DRUCKVORLAGE_INFO, t);
    }
    return t;
}

void BM_PageDescription_Embedded(benchmark::State& state)
{
    zupo::test::setFactory(5, nullptr);
    zupo::test::resetHost();
    zupo::test::TestKontext k;
    for (auto _ : state) {
        // The text starts empty in each iteration, so its allocation and release are part of the
        // measured time.
        std::string t;
        zupo::xal2::PrintUtils::getPageDescription(&k, zupo::xal2::packedDruckvorlage,
                                                   zupo::xal2::packedDruckvorlage_storedSize,
                                                   zupo::xal2::DRUCKVORLAGE_INFO, t);
        benchmark::DoNotOptimize(t.data());
    }
    // Throughput is counted in unpacked bytes, not in the smaller or larger stored size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * zupo::xal2::packedDruckvorlage_unpackedSize);
}
BENCHMARK(BM_PageDescription_Embedded)->Unit(benchmark::kMicrosecond);

void BM_PageDescription_File(benchmark::State& state)
{
    zupo::test::setFactory(5, nullptr);
    std::string datei = ordner().datei("vorlage.xml");
    {
        // The inner scope closes the stream, so the whole text is in the file before the timed
        // loop reads it. Fetching the template here also gets its possible host reset done before
        // the settings below are made.
        std::ofstream f(datei, std::ios::binary);
        f << eingebetteteVorlage();
    }
    zupo::test::resetHost();
    zupo::test::FakeDateisystem::installieren();
    zupo::test::einstellungen().texte["zupo.druckvorlage"] = datei;
    zupo::test::TestKontext k;
    std::size_t groesse = 0;
    for (auto _ : state) {
        std::string t;
        zupo::xal2::PrintUtils::getPageDescription(&k, zupo::xal2::packedDruckvorlage,
                                                   zupo::xal2::packedDruckvorlage_storedSize,
                                                   zupo::xal2::DRUCKVORLAGE_INFO, t);
        groesse = t.size();
        benchmark::DoNotOptimize(t.data());
    }
    zupo::test::FakeDateisystem::entfernen();
    zupo::test::resetHost();
    if (groesse != eingebetteteVorlage().size())
        state.SkipWithError("the file was not used");
}
BENCHMARK(BM_PageDescription_File)->Unit(benchmark::kMicrosecond);

// Parsing and indexing the embedded template (what a first print does before anything else).
void BM_Parse_EmbeddedTemplate(benchmark::State& state)
{
    // Called only for its side effect: the service has to exist before parseVorlage runs, and its
    // construction stays outside the timed loop.
    dienst();
    std::string t = eingebetteteVorlage();
    for (auto _ : state) {
        // The parsed template is released at the end of each iteration, so the time covers
        // building and freeing it.
        auto v = parseVorlage(t);
        benchmark::DoNotOptimize(v.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(t.size()));
}
BENCHMARK(BM_Parse_EmbeddedTemplate)->Unit(benchmark::kMicrosecond);

// A fixture template: one form, one block, an mzi of 10 fields per row; every field prints one
// row with its line number and a static text.
std::string fixtur()
{
    // The ids run from 3000000 to 3000009 and the line numbers from 10 to 19. The ids must agree
    // with those in datenMit, and the count with felderanzahl in the mzi below.
    std::string felder;
    for (int i = 0; i < 10; ++i)
        felder += "<feld id=\"/F/B/" + std::to_string(3000000 + i) + "\" vorlageRef=\"w\" zeilennummer=\""
                  + std::to_string(10 + i) + "\"/>";
    return R"(<?xml version="1.0" encoding="ISO-8859-15"?><zupoprint template="bench">
 <konfigurationen><konfiguration name="swhersteller" typ="pdf" klienten="swhersteller">
  <komponente name="R" klassenname="FormatTemplateRendererIndexed"><variable varname="benutzeKomponenten" varstringwert="A,B"/></komponente>
  <komponente name="A" klassenname="BenchBegleiter"/><komponente name="B" klassenname="BenchBegleiter"/>
 </konfiguration></konfigurationen>
 <ausgabe vorlageRef="kopf"/>
 <laufdaten><vordruck name="F"><block name="B"><mzi max="99999" felderanzahl="10">)"
           + felder + R"(</mzi></block></vordruck></laufdaten>
 <formatvorlagen typ="PDF">
  <vorlage id="kopf"><HaruDruckText xpos="13" ypos="5" groesse="7" text="Seite ${seitennummer}"/></vorlage>
  <vorlage id="w"><HaruDruckZeile><HaruDruckText xpos="13" breite="20" text="${zeilennummer}"/>
   <HaruDruckText xpos="40" breite="140" text="Feldtext eines Feldes der Erklärung"/></HaruDruckZeile></vorlage>
 </formatvorlagen></zupoprint>)";
}

void registriereBegleiter()
{
    // The registered name is the template's klassenname BenchBegleiter with Allocator in front, so
    // the two have to be changed together. Components A and B both use this class.
    print2test::registriere("AllocatorBenchBegleiter", [] { return new IteratorAttendant(); });
}

// Spreads the values over rows of ten fields. For i = 27 the field is 3000007, the index pair is
// {1, 3} and the value is "27"; 100 values fill rows 1 to 10.
std::unique_ptr<TestDaten> datenMit(int anzahl)
{
    auto d = std::make_unique<TestDaten>();
    for (int i = 0; i < anzahl; ++i)
        d->add("/F/B/" + std::to_string(3000000 + i % 10), {1, i / 10 + 1}, std::to_string(i));
    d->datei = ordner().datei("bench.pdf");
    return d;
}

// Argument 0 measures a print that has to parse the template, argument 1 prints that find it
// cached.
void BM_Print_FirstAndCachedParse(benchmark::State& state)
{
    registriereBegleiter();
    std::string t = fixtur();
    auto d = datenMit(100);
    bool erster = state.range(0) == 0;
    // With argument 1 the first print of a run still parses, and that cost is spread over all
    // iterations of the run.
    PrintService cached;
    for (auto _ : state) {
        if (erster) {
            // Construction and destruction of the service fall inside the timed loop, so they
            // count towards this case.
            PrintService s;
            if (s.print(nullptr, d.get(), t, false, 0) != 0)
                state.SkipWithError("print failed");
        } else if (cached.print(nullptr, d.get(), t, false, 0) != 0) {
            state.SkipWithError("print failed");
        }
    }
    state.SetLabel(erster ? "a new service per print" : "one service");
}
BENCHMARK(BM_Print_FirstAndCachedParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Print_Fields(benchmark::State& state)
{
    registriereBegleiter();
    std::string t = fixtur();
    // The data is built once and reused by each print, so only printing is timed.
    auto d = datenMit(static_cast<int>(state.range(0)));
    PrintService s;
    for (auto _ : state)
        if (s.print(nullptr, d.get(), t, false, 0) != 0)
            state.SkipWithError(s.getLetzterFehler().c_str());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Print_Fields)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor: libhpdf writing the same rows (two texts each, one header per page) and pages in the
// print's embedded font, rendered in memory as the print renders it.
void BM_Floor_Libhpdf(benchmark::State& state)
{
    // Each field of the fixture prints one row, so equal arguments here and in BM_Print_Fields
    // mean equal numbers of rows.
    const int zeilen = static_cast<int>(state.range(0));
    // Row height in millimetres: 9 pt with a line spacing of 1.2 is 10.8 pt, which is 3.81 mm.
    const double zeile = 9.0 * 1.2 * 25.4 / 72.0;
    // 263 mm divided by 3.81 mm gives 69.03, cut to 69 rows per page.
    const int proSeite = static_cast<int>((275.0 - 12.0) / zeile);
    int seiten = 0;
    for (auto _ : state) {
        HPDF_Doc doc = HPDF_New(nullptr, nullptr);
        HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
        // The font belongs to the document and goes with it, so each iteration loads and embeds it
        // again.
        HPDF_Font font = HPDF_GetFont(
            doc, HPDF_LoadTTFontFromFile(doc, OutputChannelPDF::SCHRIFT_NORMAL, HPDF_TRUE), "ISO8859-15");
        HPDF_Page page = nullptr;
        seiten = 0;
        for (int i = 0; i < zeilen; ++i) {
            // True for i = 0 as well, so a page exists before the first row is written; the next
            // ones start at rows 69 and 138.
            if (i % proSeite == 0) {
                page = HPDF_AddPage(doc);
                HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
                ++seiten;
                HPDF_Page_BeginText(page);
                HPDF_Page_SetFontAndSize(page, font, 7);
                HPDF_Page_TextOut(page, 37, 820, ("Seite " + std::to_string(seiten)).c_str());
                HPDF_Page_EndText(page);
            }
            // Coordinates are in points from the bottom edge. The first row is at 800, below the
            // header at 820, and the 69th at 800 - 68 * 10.8 = 65.6.
            float y = static_cast<float>(800 - (i % proSeite) * 10.8);
            HPDF_Page_BeginText(page);
            HPDF_Page_SetFontAndSize(page, font, 9);
            // The x positions 37 and 113 are the fixture's 13 mm and 40 mm in points, and the
            // number repeats its line numbers 10 to 19.
            HPDF_Page_TextOut(page, 37, y, std::to_string(10 + i % 10).c_str());
            HPDF_Page_EndText(page);
            HPDF_Page_BeginText(page);
            HPDF_Page_SetFontAndSize(page, font, 9);
            HPDF_Page_TextOut(page, 113, y, "Feldtext eines Feldes der Erklärung");
            HPDF_Page_EndText(page);
        }
        // The document has to be rendered into its memory stream first; only then is the size for
        // the buffer known.
        HPDF_SaveToStream(doc);
        std::string pdf(HPDF_GetStreamSize(doc), '\0');
        // Passed in as the room in the buffer and set by the call to the bytes actually read.
        HPDF_UINT32 groesse = static_cast<HPDF_UINT32>(pdf.size());
        HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(pdf.data()), &groesse);
        benchmark::DoNotOptimize(pdf.data());
        HPDF_Free(doc);
    }
    // Pages of the last iteration: 2, 15 and 145 for the three arguments.
    state.counters["pages"] = seiten;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * zeilen);
}
BENCHMARK(BM_Floor_Libhpdf)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Heap in use after 1,000 prints of 100 fields, against the heap after the first 10.
void BM_Print_Memory1000(benchmark::State& state)
{
    registriereBegleiter();
    std::string t = fixtur();
    auto d = datenMit(100);
    PrintService s;
    double vorher = 0, nachher = 0;
    for (auto _ : state) {
        // The warm-up lets one-time allocations, such as the cached template, happen before the
        // first reading, so that they do not count as growth.
        for (int i = 0; i < 10; ++i)
            s.print(nullptr, d.get(), t, false, 0);
        malloc_trim(0);
        // uordblks counts the bytes in allocated blocks, not free memory that the allocator still
        // holds.
        vorher = static_cast<double>(mallinfo2().uordblks);
        for (int i = 0; i < 1000; ++i)
            s.print(nullptr, d.get(), t, false, 0);
        malloc_trim(0);
        nachher = static_cast<double>(mallinfo2().uordblks);
    }
    state.counters["heap_after_10_KiB"] = vorher / 1024.0;
    state.counters["heap_after_1010_KiB"] = nachher / 1024.0;
    // The difference is taken in double, so a shrinking heap gives a negative figure. A growth of
    // 16,000 bytes would show as 16 per print.
    state.counters["growth_per_print_B"] = (nachher - vorher) / 1000.0;
}
// One iteration already holds all 1,010 prints; a second would warm up on a service that had
// already printed and overwrite both readings.
BENCHMARK(BM_Print_Memory1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
