// The print classes of the declaration: a condition per field (100, 1,000 and 10,000 fields, rows up
// to 99), the VAT fixation's evaluate, the whole print of the examples' correct declaration (41
// occurrences) through the data-processing service, the embedded template's unpacking, and the heap
// over 1,000 prints; each with every log level off and with every level on (trace included). As the
// floor libhpdf alone writes the same number of lines and pages.
#include "comp/zupoxal2/data/PrintDaten.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "comp/zupoxal2/print/PrintUtils.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatKennzahl_istSachbereichswechsel.h"
#include "comp/zupoxal2/print/fixations/UStVorbereitung.h"
#include "platform/print2/OutputChannelPDF.h"
#include "platform/print2/zupoprint2.h"
#include "tests/support/FakeDateisystem.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/FakeFinanzamtsdatenService.h"
#include "tests/support/HostFakes.h"
#include "ust/PluginEntry.h"
#include "ust/UStDataProcessingService.h"

#include <benchmark/benchmark.h>
#include <hpdf.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace p2 = zupoprint2;
namespace fs = std::filesystem;

// Arg 0: every level off; 1: every level on.
void setzeLogStufen(const benchmark::State& state)
{
    zupo::test::testLogger().alleAn(state.range(0) == 1);
}
void leereLog()
{
    zupo::test::testLogger().zeilen.clear();
}

// On a memory file system when there is one: the print's fsync then costs nothing and the figures
// are those of the print itself.
const fs::path& ordner()
{
    static const fs::path d = [] {
        const fs::path basis = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path p = basis / ("bench-print-fixations-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return d;
}

std::string beispiel()
{
    std::ifstream in(fs::path(__FILE__).parent_path() / "../examples/ust2012-korrekt.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The examples' correct declaration, read once through the data-processing service.
struct Druckauftrag {
    zupo::ust::UStDataProcessingService service{zupo::ust::getValidator(), zupo::xal2::packedDruckvorlage,
                                                zupo::xal2::packedDruckvorlage_storedSize,
                                                zupo::xal2::DRUCKVORLAGE_INFO, new zupo::test::TestKontext};
    zupo::test::TestVorgang vorgang{beispiel()};
    zupo::test::FakeFallinformation fall;
    zupo::test::FakeFinanzamtsdatenService finanzamtsdaten;

    Druckauftrag()
    {
        zupo::test::resetHost();
        zupo::test::FakeDateisystem::installieren();
        zupo::test::einstellungen().pfade["basis.data_dir"] = ordner().string();
        fall.ausgabedateiname = (ordner() / "ust.pdf").string();
        fall.druckGewuenscht = true;
        vorgang.fallinformation = &fall;
        finanzamtsdaten.konvertierteSteuernummern["9198011310010"] = "198/113/10010";
        finanzamtsdaten.finanzaemter["9198"].texte = {"Musterstadt"};
        if (service.importEds(vorgang) != 0)
            throw std::runtime_error("Beispiel nicht lesbar");
    }
    zupo::xal2::XALDaten& block() const
    {
        return *static_cast<zupo::xal2::XALNutzdatenListe*>(vorgang.nutzdaten.get())->getDaten(0);
    }
    int drucke(p2::PrintService& druck)
    {
        // The doubles record every call; emptied so that only the print's own heap is measured.
        zupo::test::FakeDateisystem::aufrufe.clear();
        zupo::test::einstellungen().kontexte.clear();
        vorgang.aufrufe.clear();
        finanzamtsdaten.aufrufe.clear();
        return service.print(vorgang, finanzamtsdaten, druck);
    }
};

void BM_Bedingung_ProFeld(benchmark::State& state)
{
    zupo::test::resetHost();
    zupo::test::testLogger().alleAn(state.range(1) == 1);
    const int anzahl = static_cast<int>(state.range(0));
    std::vector<p2::BaseIntrusivePtr<p2::DataField>> felder;
    for (int i = 0; i < anzahl; ++i) {
        p2::FeldDaten d;
        d.id = "/USt2A/Nicht_zugeordnet/3007401";
        d.kennzahl = i % 3 == 0 ? std::string() : "177";
        d.sachbereich = std::to_string(10 + i / 50 % 10);
        d.hatMzi = true;
        d.mzi = 1 + i % 99;
        d.indizes = {1, d.mzi};
        felder.emplace_back(new p2::DataItemDataField(d));
    }
    p2::BaseIntrusivePtr<p2::FormatState> zustand(new p2::FormatState());
    p2::BaseIntrusivePtr<p2::DataSetServiceZUPODataImpl> dienst(new p2::DataSetServiceZUPODataImpl(nullptr));
    zustand->registerService(p2::DATASET_SERVICE_ZUPODATA, dienst);
    p2::BaseIntrusivePtr<p2::FormatStateVariables> global;
    zustand->getVariables(global, p2::SCOPE_GLOBAL);
    global->setStringVariable(p2::CONTEXT_KEY_LETZTER_SB, "12");
    zupo::print2::Bedingung_hatKennzahl_istSachbereichswechsel bedingung;
    for (auto _ : state) {
        int wahr = 0;
        for (const auto& feld : felder) {
            dienst->setAktuellesFeld(feld);
            wahr += bedingung.evaluate(zustand.get(), nullptr) ? 1 : 0;
        }
        benchmark::DoNotOptimize(wahr);
        leereLog();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * anzahl);
}
BENCHMARK(BM_Bedingung_ProFeld)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->ArgNames({"felder", "log"})
    ->Unit(benchmark::kMicrosecond);

void BM_UStVorbereitung_Evaluate(benchmark::State& state)
{
    static Druckauftrag auftrag;
    setzeLogStufen(state);
    zupo::xal2::PrintDaten daten(&auftrag.block(), 0, 1, zupo::ust::getValidator(), &auftrag.fall, "a.pdf",
                                 &auftrag.finanzamtsdaten);
    p2::SimplyTypedMap parameter;
    parameter.setStringVariable("prefix.steuernummer", "Steuernummer ");
    parameter.setStringVariable("feldid.stpfl1.nachname", "3000901");
    parameter.setStringVariable("mitwirkung.telefon.feldid", "3002505");
    for (auto _ : state) {
        p2::BaseIntrusivePtr<p2::FormatState> zustand(new p2::FormatState());
        zustand->registerService(p2::DATASET_SERVICE_ZUPODATA, new p2::DataSetServiceZUPODataImpl(&daten));
        p2::SimplyTypedMap exports;
        zupo::ust::UStVorbereitung().evaluate(zustand.get(), {}, parameter, exports);
        benchmark::DoNotOptimize(exports.getEntries().size());
        leereLog();
    }
}
BENCHMARK(BM_UStVorbereitung_Evaluate)->Arg(0)->Arg(1)->ArgName("log")->Unit(benchmark::kMicrosecond);

void BM_Druck_Ganz(benchmark::State& state)
{
    static Druckauftrag auftrag;
    setzeLogStufen(state);
    p2::PrintService druck;
    for (auto _ : state) {
        if (auftrag.drucke(druck) != 0)
            state.SkipWithError("Druck gescheitert");
        leereLog();
    }
}
BENCHMARK(BM_Druck_Ganz)->Arg(0)->Arg(1)->ArgName("log")->Unit(benchmark::kMillisecond);

// One print as a host makes it that creates a print service for every print.
__attribute__((noinline)) int druckeMitNeuemDienst(Druckauftrag& auftrag)
{
    p2::PrintService druck;
    return auftrag.drucke(druck);
}

void BM_Druck_NeuerDienst(benchmark::State& state)
{
    static Druckauftrag auftrag;
    zupo::test::testLogger().alleAn(false);
    for (auto _ : state) {
        if (druckeMitNeuemDienst(auftrag) != 0)
            state.SkipWithError("Druck gescheitert");
        leereLog();
    }
}
BENCHMARK(BM_Druck_NeuerDienst)->Unit(benchmark::kMillisecond);

void BM_Vorlage_Entpacken(benchmark::State& state)
{
    zupo::test::resetHost();
    setzeLogStufen(state);
    zupo::test::TestKontext kontext;
    for (auto _ : state) {
        std::string vorlage;
        zupo::xal2::PrintUtils::getPageDescription(&kontext, zupo::xal2::packedDruckvorlage,
                                                   zupo::xal2::packedDruckvorlage_storedSize,
                                                   zupo::xal2::DRUCKVORLAGE_INFO, vorlage);
        benchmark::DoNotOptimize(vorlage.data());
        leereLog();
    }
}
BENCHMARK(BM_Vorlage_Entpacken)->Arg(0)->Arg(1)->ArgName("log")->Unit(benchmark::kMicrosecond);

// The floor: libhpdf alone writing as many text lines and pages as the whole print's PDF holds
// (3 pages; the line count is that of pdftotext -layout of the print, without empty lines), in the
// print's two fonts embedded with the same encoding, every fifth line bold, rendered in memory as
// the print renders it.
__attribute__((noinline)) std::string bodenEinmal(int zeilen)
{
    const int seiten = 3;
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_Font normal = HPDF_GetFont(
        doc, HPDF_LoadTTFontFromFile(doc, p2::OutputChannelPDF::SCHRIFT_NORMAL, HPDF_TRUE), "ISO8859-15");
    HPDF_Font fett = HPDF_GetFont(
        doc, HPDF_LoadTTFontFromFile(doc, p2::OutputChannelPDF::SCHRIFT_FETT, HPDF_TRUE), "ISO8859-15");
    HPDF_Page page = nullptr;
    const int proSeite = (zeilen + seiten - 1) / seiten;
    for (int i = 0; i < zeilen; ++i) {
        if (i % proSeite == 0) {
            page = HPDF_AddPage(doc);
            HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        }
        const float y = static_cast<float>(800 - (i % proSeite) * 10.8);
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, i % 5 == 0 ? fett : normal, 9);
        HPDF_Page_TextOut(page, 37, y, "33");
        HPDF_Page_TextOut(page, 113, y, "Feldtext eines Feldes der Erklärung 10.000");
        HPDF_Page_EndText(page);
    }
    HPDF_SaveToStream(doc);
    std::string pdf(HPDF_GetStreamSize(doc), '\0');
    HPDF_UINT32 groesse = static_cast<HPDF_UINT32>(pdf.size());
    HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(pdf.data()), &groesse);
    HPDF_Free(doc);
    return pdf;
}

void BM_Boden_Libhpdf(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bodenEinmal(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Boden_Libhpdf)->Arg(75)->ArgName("zeilen")->Unit(benchmark::kMillisecond);

// Heap in use after 1,000 whole prints, against the heap after the first 10.
void BM_Druck_Speicher1000(benchmark::State& state)
{
    static Druckauftrag auftrag;
    zupo::test::testLogger().alleAn(false);
    p2::PrintService druck;
    double vorher = 0, nachher = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            auftrag.drucke(druck);
        malloc_trim(0);
        vorher = static_cast<double>(mallinfo2().uordblks);
        for (int i = 0; i < 1000; ++i)
            auftrag.drucke(druck);
        malloc_trim(0);
        nachher = static_cast<double>(mallinfo2().uordblks);
    }
    state.counters["heap_after_10_KiB"] = vorher / 1024.0;
    state.counters["heap_after_1010_KiB"] = nachher / 1024.0;
    state.counters["growth_per_print_B"] = (nachher - vorher) / 1000.0;
}
BENCHMARK(BM_Druck_Speicher1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
