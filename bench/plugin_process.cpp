// The data-processing service through the loaded plug-in, on the form fixture's 41-occurrence and
// all-fields declarations as EDS: process alone (fresh import per iteration, untimed), import +
// process + result document together, and, in the same run, checkAll of the same block and the floor
// of a bare SAX parse of the same text (empty handler, parser reused). The counters report the heap
// in use after 10,000 whole calls against before them, and the plug-in's log calls with all levels off.
//
// BM_Paare puts the check and the whole call beside their floors, paired in one run: every iteration
// makes one reused SAX parse of the EDS text, one copy of its values into a std::map, one checkAll of
// the block that the reader builds from the text, one checkAll of the same values as a DatenImpl and
// one whole call (import + process + result document); the counters give each as multiples of the
// parse and of the copy. Under callgrind the same pairs give instructions: bench/instructions.sh.

#include "comp/zupoxal2/data/ErklaerungssteuerReader.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "platform/plugin2/ITarvikDataProcessingService.h"
#include "platform/plugin2/PluginHost.h"
#include "platform/plugin2/standin/StandinFehlertexte.h"
#include "platform/plugin2/standin/StandinFinanzamtsdaten.h"
#include "platform/plugin2/standin/StandinVorgang.h"
#include "tests/generated/zupo_50_2012/Formular50Fixture.h"
#include "tests/support/HostFakes.h"

#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <iostream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace iface = zupo::plugin2::iface;
namespace standin = zupo::plugin2::standin;

std::string escape(const std::string& text)
{
    std::string aus;
    for (const char c : text) {
        switch (c) {
        case '&': aus += "&amp;"; break;
        case '<': aus += "&lt;"; break;
        case '>': aus += "&gt;"; break;
        case '"': aus += "&quot;"; break;
        default: aus += c;
        }
    }
    return aus;
}

// (path and row, value) of every occurrence of the declaration that is input: without the fields that
// processing inserts (Eingefuegt-Kennzeichen).
std::vector<std::pair<std::string, std::string>> eingabeWerte(const formular50::Erklaerung& erklaerung)
{
    std::vector<std::pair<std::string, std::string>> werte;
    for (auto& eintrag : erklaerung.alsTexte()) {
        const std::string pfad = eintrag.first.substr(0, eintrag.first.rfind('/'));
        if (pfad.compare(pfad.rfind('/') + 1, 5, "01000") != 0)
            werte.push_back(std::move(eintrag));
    }
    return werte;
}

// The declaration as an EDS document: Vorsatz fields as elements (three as attributes), every
// other input occurrence as Feld nr, lfdNr 1, index = row.
std::string alsEds(const formular50::Erklaerung& erklaerung)
{
    const std::string vorsatzPfad = "/Vorsatzdat/Vorsatzdaten/";
    std::map<std::string, std::string> vorsatz;
    std::string felder;
    for (const auto& [pfadZeile, wert] : eingabeWerte(erklaerung)) {
        const std::string::size_type schnitt = pfadZeile.rfind('/');
        const std::string pfad = pfadZeile.substr(0, schnitt);
        const std::string zeile = pfadZeile.substr(schnitt + 1);
        const std::string name = pfad.substr(pfad.rfind('/') + 1);
        if (pfad.compare(0, vorsatzPfad.size(), vorsatzPfad) == 0)
            vorsatz[name] = wert;
        else
            felder += "<Feld nr=\"" + name + "\" lfdNr=\"1\" index=\"" + zeile + "\" wert=\"" + escape(wert) + "\"/>\n";
    }
    std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n"
                       "<Tarvik xmlns=\"http://xml.zupo.invalid/2002/XMLSchema\"><TransferHeader version=\"8\"/>"
                       "<DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"10\"><NutzdatenTicket>1</NutzdatenTicket>"
                       "<Empfaenger id=\"F\">9198</Empfaenger><Hersteller><ProduktName>Bench</ProduktName>"
                       "<ProduktVersion>1</ProduktVersion></Hersteller><DatenLieferant>Bench</DatenLieferant>"
                       "</NutzdatenHeader><Nutzdaten><Jahressteuererklaerung version=\"2\"><Vorsatz";
    for (const char* attribut : {"unterfallart", "ordNrArt", "vorgang"})
        text += std::string(" ") + attribut + "=\"" + escape(vorsatz[attribut]) + "\"";
    text += ">";
    for (const char* element : {"StNr", "ID", "IDEhefrau", "Zeitraum", "Erstelldatum", "Erstellzeit", "AbsName",
                                "AbsStr", "AbsPlz", "AbsOrt"})
        if (vorsatz.count(element) > 0)
            text += std::string("<") + element + ">" + escape(vorsatz[element]) + "</" + element + ">";
    text += "<Copyright>Bench</Copyright><Rueckuebermittlung bescheid=\"nein\"/></Vorsatz>\n" + felder
            + "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil></Tarvik>\n";
    return text;
}

const formular50::Erklaerung& erklaerung(int art)
{
    static const formular50::Erklaerung korrekt = formular50::korrekteErklaerung();
    static const formular50::Erklaerung voll = formular50::volleErklaerung();
    return art == 0 ? korrekt : voll;
}

const std::string& eds(int art)
{
    static const std::string korrekt = alsEds(erklaerung(0));
    static const std::string voll = alsEds(erklaerung(1));
    return art == 0 ? korrekt : voll;
}

class NullHost : public iface::PluginHost {
public:
    void setVersions(const std::string&, const std::string&, const std::string&) override {}
    void registerService(int, const std::string&, const std::string&,
                         const std::map<std::string, std::string>&) override
    {
    }
};

// The plug-in, loaded once for the program; the host doubles answer its factories (settings with
// defaults, no progress reporter, the recording logger with every level off).
struct Plugin {
    Plugin()
    {
        zupo::test::resetHost();
        zupo::test::setFactory(4, nullptr);
        zupo::test::testLogger().alleAn(false);
        xercesc::XMLPlatformUtils::Initialize();
        handle = ::dlopen(ZUPO_BENCH_PLUGIN, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            std::cerr << ::dlerror() << "\n";
            std::abort();
        }
        NullHost host;
        auto init = reinterpret_cast<bool (*)(iface::PluginHost*)>(::dlsym(handle, "zupo_plugin2_initialize"));
        auto getter = reinterpret_cast<iface::ITarvikDataProcessingService* (*)(iface::HostKontext*)>(
            ::dlsym(handle, "zupo_plugin_get_dataprocessing_service_ust"));
        if (init == nullptr || getter == nullptr || !init(&host))
            std::abort();
        service.reset(getter(new zupo::test::TestKontext));
    }

    std::unique_ptr<standin::StandinVorgang> importiere(const std::string& text)
    {
        auto vorgang = std::make_unique<standin::StandinVorgang>(text);
        if (service->importEds(*vorgang) != 0)
            std::abort();
        return vorgang;
    }
    int ganz(const std::string& text, std::string& dokument)
    {
        standin::StandinVorgang vorgang(text);
        if (service->importEds(vorgang) != 0)
            std::abort();
        dokument.clear();
        return service->process(vorgang, finanzamtsdaten, fehlertexte, dokument);
    }

    void* handle = nullptr;
    std::unique_ptr<iface::ITarvikDataProcessingService> service;
    standin::StandinFinanzamtsdaten finanzamtsdaten;
    standin::StandinFehlertexte fehlertexte;
};

Plugin& plugin()
{
    static Plugin p;
    return p;
}

const char* name(int art)
{
    return art == 0 ? "41 Vorkommen" : "alle Felder";
}

void BM_Process(benchmark::State& state)
{
    Plugin& p = plugin();
    const std::string& text = eds(static_cast<int>(state.range(0)));
    std::string dokument;
    int code = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto vorgang = p.importiere(text);
        dokument.clear();
        state.ResumeTiming();
        code = p.service->process(*vorgang, p.finanzamtsdaten, p.fehlertexte, dokument);
        benchmark::DoNotOptimize(dokument.data());
        state.PauseTiming();
        vorgang.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(name(static_cast<int>(state.range(0)))) + ", code " + std::to_string(code));
    state.counters["log_calls"] = static_cast<double>(zupo::test::testLogger().zeilen.size());
}

void BM_ImportProcessDocument(benchmark::State& state)
{
    Plugin& p = plugin();
    const std::string& text = eds(static_cast<int>(state.range(0)));
    std::string dokument;
    for (auto _ : state) {
        p.ganz(text, dokument);
        benchmark::DoNotOptimize(dokument.data());
    }
    state.SetLabel(name(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_CheckAll(benchmark::State& state)
{
    const formular50::Erklaerung erklaerung
        = state.range(0) == 0 ? formular50::korrekteErklaerung() : formular50::volleErklaerung();
    for (auto _ : state) {
        state.PauseTiming();
        auto lauf = std::make_unique<formular50::Lauf>(erklaerung);
        lauf->logger.errorAn = false;
        state.ResumeTiming();
        lauf->pruefe();
        benchmark::DoNotOptimize(lauf->ergebnis);
        state.PauseTiming();
        lauf.reset();
        state.ResumeTiming();
    }
    state.SetLabel(name(static_cast<int>(state.range(0))));
}

class LeererHandler : public xercesc::DefaultHandler {};

// A SAX parser with an empty handler, configured once and reused from parse to parse.
struct SaxBoden {
    SaxBoden() : parser(xercesc::XMLReaderFactory::createXMLReader())
    {
        parser->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
        parser->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
        parser->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
        parser->setContentHandler(&handler);
        parser->setErrorHandler(&handler);
    }
    void parse(const std::string& text)
    {
        xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "bench", false);
        parser->parse(quelle);
    }

    LeererHandler handler;
    std::unique_ptr<xercesc::SAX2XMLReader> parser;
};

void BM_SaxFloor(benchmark::State& state)
{
    plugin(); // the platform is initialised there
    const std::string& text = eds(static_cast<int>(state.range(0)));
    SaxBoden boden;
    for (auto _ : state)
        boden.parse(text);
    state.SetLabel(name(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// --- BM_Paare: the check and the whole call beside their floors. Each measured piece is a function of
// its own that is never inlined, so that callgrind can count each call (bench/instructions.sh).

using Uhr = std::chrono::steady_clock;
using Werte = std::vector<std::pair<std::string, std::string>>;

// What the pieces work on: the text, its values, the block the reader builds from the text (with the
// statically linked reader and meta model) and the same values as a DatenImpl.
struct Paarlauf {
    explicit Paarlauf(int art)
        : text(eds(art)), werte(eingabeWerte(erklaerung(art))), datenImpl(erklaerung(art).daten())
    {
        const zupo::test::TestKontext kontext;
        zupo::xal2::ErklaerungssteuerReader reader(&kontext);
        if (reader.readErklXmlDaten(block, zupo::xal2::ErklaerungssteuerReader::EDS, text,
                                    *formular50::validator().getMeta())
            != 0)
            std::abort();
    }

    const std::string& text;
    Werte werte;
    zupo::xal2::XALErklDaten block;
    tarvikrules_27_0::DatenImpl datenImpl;
    tarvikrules_27_0::ValidierungsModus modus;
    formular50::AufzeichnenderLogger logger;
    formular50::NeuaufnahmeBedingung neuaufnahme;
    tarvikrules_27_0::ApplikationsBedingungen bedingungen{{"SteuerfallIstNeuaufnahme", &neuaufnahme}};
    SaxBoden sax;
    std::string dokument;
};

__attribute__((noinline)) void pruefeDaten(Paarlauf& lauf, tarvikrules_27_0::IDaten& daten)
{
    tarvikrules_27_0::ErgebnisFacade ergebnis;
    formular50::validator().checkAll(&daten, lauf.bedingungen, &ergebnis, lauf.modus, &lauf.logger);
    benchmark::DoNotOptimize(ergebnis.getEintraege().size());
}

} // namespace

// The measured pieces live outside the anonymous namespace, so that callgrind's function patterns name
// them plainly: bench/instructions.sh zeroes the counters on entering nullpunkt, which runs right before
// each piece, and writes them out after the piece.
__attribute__((noinline)) static void nullpunkt() { benchmark::ClobberMemory(); }

__attribute__((noinline)) static void saxParse(Paarlauf& lauf) { lauf.sax.parse(lauf.text); }

__attribute__((noinline)) static void mapKopie(const Werte& werte)
{
    std::map<std::string, std::string> kopie;
    for (const auto& wert : werte)
        kopie.emplace(wert.first, wert.second);
    benchmark::DoNotOptimize(kopie.size());
}

__attribute__((noinline)) static void blockPruefung(Paarlauf& lauf) { pruefeDaten(lauf, lauf.block); }
__attribute__((noinline)) static void datenImplPruefung(Paarlauf& lauf) { pruefeDaten(lauf, lauf.datenImpl); }
__attribute__((noinline)) static void ganzerAufruf(Paarlauf& lauf) { plugin().ganz(lauf.text, lauf.dokument); }

namespace {

template <typename Stueck>
double mikrosekunden(Stueck&& stueck)
{
    const Uhr::time_point start = Uhr::now();
    nullpunkt();
    stueck();
    return std::chrono::duration<double, std::micro>(Uhr::now() - start).count();
}

void BM_Paare(benchmark::State& state)
{
    plugin();
    const int art = static_cast<int>(state.range(0));
    Paarlauf lauf(art);
    lauf.logger.errorAn = false;
    // Warm-up outside the measured functions: the first calls fill the caches of both validators.
    lauf.sax.parse(lauf.text);
    pruefeDaten(lauf, lauf.block);
    pruefeDaten(lauf, lauf.datenImpl);
    plugin().ganz(lauf.text, lauf.dokument);
    double sax = 0;
    double kopie = 0;
    double block = 0;
    double datenImpl = 0;
    double ganz = 0;
    for (auto _ : state) {
        sax += mikrosekunden([&] { saxParse(lauf); });
        kopie += mikrosekunden([&] { mapKopie(lauf.werte); });
        block += mikrosekunden([&] { blockPruefung(lauf); });
        datenImpl += mikrosekunden([&] { datenImplPruefung(lauf); });
        ganz += mikrosekunden([&] { ganzerAufruf(lauf); });
    }
    const double n = static_cast<double>(state.iterations());
    state.SetLabel(std::string(name(art)) + ", " + std::to_string(lauf.werte.size()) + " values");
    state.counters["sax_us"] = sax / n;
    state.counters["copy_us"] = kopie / n;
    state.counters["check_us"] = block / n;
    state.counters["check_DatenImpl_us"] = datenImpl / n;
    state.counters["call_us"] = ganz / n;
    state.counters["check_parses"] = block / sax;
    state.counters["check_copies"] = block / kopie;
    state.counters["check_DatenImpl_parses"] = datenImpl / sax;
    state.counters["check_DatenImpl_copies"] = datenImpl / kopie;
    state.counters["call_parses"] = ganz / sax;
    state.counters["call_copies"] = ganz / kopie;
}

// Heap in use after 10,000 whole calls against the heap after the first 100 (warm caches).
void BM_HeapOver10000Calls(benchmark::State& state)
{
    Plugin& p = plugin();
    const std::string& text = eds(static_cast<int>(state.range(0)));
    std::string dokument;
    double vorher = 0;
    double nachher = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            p.ganz(text, dokument);
        vorher = static_cast<double>(::mallinfo2().uordblks);
        for (int i = 0; i < 10000; ++i)
            p.ganz(text, dokument);
        nachher = static_cast<double>(::mallinfo2().uordblks);
    }
    state.SetLabel(name(static_cast<int>(state.range(0))));
    state.counters["heap_before"] = vorher;
    state.counters["heap_after"] = nachher;
    state.counters["log_calls"] = static_cast<double>(zupo::test::testLogger().zeilen.size());
}

BENCHMARK(BM_SaxFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Process)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportProcessDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckAll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paare)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeapOver10000Calls)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
