// Reading and writing a declaration: readEds, readNds and writeNds for 40, 213, 800 and 5,000 Feld,
// with logging off and a progress reporter present, against the floors of a bare SAX parse of the
// same text with an empty handler (a parser made per parse, and one reused as the reader keeps its
// configured parser from one reading to the next).
// Also the cost per Feld, the heap over 10,000 reads, the peak heap of one read of 100,000 Feld, and
// the refusals of a "billion laughs" document, of 100,000 nested elements and of namespace floods.
#include "comp/zupoxal2/data/ErklNdsWriter.h"
#include "comp/zupoxal2/data/ErklaerungssteuerReader.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "generated/zupo_50_2012/Tabellen_zupo_50_2012.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "platform/plugin2/PluginVertrag.h"
#include "tests/support/HostFakes.h"
#include "util/xml/XmlEncoding.h"

#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

// The heap in use and its peak, counted by the program's own operator new and delete; the parser
// allocates through them as well.
namespace {
std::size_t heapInUse = 0;
std::size_t heapPeak = 0;
} // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    heapInUse += malloc_usable_size(block);
    heapPeak = std::max(heapPeak, heapInUse);
    return block;
}

// The replacement pairs with the operator new above, which takes its blocks from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept
{
    if (block != nullptr)
        heapInUse -= malloc_usable_size(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}
#pragma GCC diagnostic pop

namespace {

using namespace xercesc;
namespace test = zupo::test;

const tarvikrules_27_0::IMetaDatenartVZApp& meta()
{
    static zupo_50_2012::XAValidator_zupo_50_2012 validator;
    return *validator.getMeta();
}

// An EDS declaration with n Feld: the numeric fields of the form in table order, one form occurrence
// (lfdNr) after the other.
std::string edsText(int n)
{
    std::vector<std::string> nummern;
    for (std::size_t i = 0; i < zupo_50_2012::ANZAHL_FELDER; ++i)
        if (std::isdigit(static_cast<unsigned char>(zupo_50_2012::FELDSAETZE[i].UniqueName[0])))
            nummern.emplace_back(zupo_50_2012::FELDSAETZE[i].UniqueName);
    std::string text
        = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<Tarvik xmlns=\"http://xml.zupo.invalid/2002/"
          "XMLSchema\"><TransferHeader version=\"8\"><Verfahren>TarvikErklaerung</Verfahren></TransferHeader>"
          "<DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>42</NutzdatenTicket>"
          "<Empfaenger id=\"F\">9198</Empfaenger><Hersteller><ProduktName>P</ProduktName><ProduktVersion>1.0"
          "</ProduktVersion></Hersteller><DatenLieferant>D</DatenLieferant></NutzdatenHeader><Nutzdaten>"
          "<Jahressteuererklaerung version=\"2\"><Vorsatz unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\">"
          "<StNr>9198012345678</StNr><Zeitraum>2012</Zeitraum><Erstelldatum>20130115</Erstelldatum>"
          "<Erstellzeit>093000</Erstellzeit><AbsName>Müller</AbsName><AbsStr>Weg 1</AbsStr>"
          "<AbsPlz>12345</AbsPlz><AbsOrt>Ort</AbsOrt><Copyright>C</Copyright></Vorsatz>\n";
    for (int k = 0; k < n; ++k)
        text += "<Feld nr=\"" + nummern[static_cast<std::size_t>(k) % nummern.size()] + "\" lfdNr=\""
                + std::to_string(1 + static_cast<std::size_t>(k) / nummern.size()) + "\" index=\"1\" wert=\"100\"/>\n";
    text += "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil></Tarvik>";
    return text;
}

// The host as the benchmarks see it: logger present with every level off, a reporter present.
void host()
{
    test::resetHost();
    test::testLogger().alleAn(false);
}

int lies(test::TestVorgang& vorgang, bool nds)
{
    const test::TestKontext kontext;
    zupo::xal2::ErklaerungssteuerReader reader(&kontext);
    return nds ? reader.readNds(vorgang, meta()) : reader.readEds(vorgang, meta());
}

std::string ndsText(int n)
{
    host();
    test::TestVorgang vorgang(edsText(n));
    if (lies(vorgang, false) != 0)
        throw std::runtime_error("EDS not read");
    const test::TestKontext kontext;
    if (zupo::xal2::ErklSteuerWriter().writeNds(&kontext, vorgang, meta(), {{"Vorsatzdat", ""}}) != 0)
        throw std::runtime_error("NDS not written");
    return vorgang.ausgabe;
}

void lesen(benchmark::State& state, bool nds)
{
    const int n = static_cast<int>(state.range(0));
    const std::string text = nds ? ndsText(n) : edsText(n);
    host();
    test::TestVorgang vorgang(text);
    for (auto _ : state) {
        if (lies(vorgang, nds) != 0)
            state.SkipWithError("reading failed");
        test::fortschritt().berichte.clear();
        vorgang.aufrufe.clear();
    }
    state.counters["feld"] = n;
    state.counters["ns_per_feld"]
        = benchmark::Counter(n * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
void BM_ReadEds(benchmark::State& state)
{
    lesen(state, false);
}
void BM_ReadNds(benchmark::State& state)
{
    lesen(state, true);
}

void BM_WriteNds(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    host();
    test::TestVorgang vorgang(edsText(n));
    if (lies(vorgang, false) != 0)
        state.SkipWithError("EDS not read");
    const test::TestKontext kontext;
    for (auto _ : state) {
        if (zupo::xal2::ErklSteuerWriter().writeNds(&kontext, vorgang, meta(), {{"Vorsatzdat", ""}}) != 0)
            state.SkipWithError("writing failed");
        test::fortschritt().berichte.clear();
    }
    state.counters["feld"] = n;
}

// The floors: the same features as the reader, an empty handler.
std::unique_ptr<SAX2XMLReader> leererParser(DefaultHandler& handler)
{
    std::unique_ptr<SAX2XMLReader> reader(
        XMLReaderFactory::createXMLReader(XMLPlatformUtils::fgMemoryManager, nullptr));
    reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
    reader->setFeature(XMLUni::fgXercesSchema, false);
    reader->setFeature(XMLUni::fgXercesLoadSchema, false);
    reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    return reader;
}

void parse(SAX2XMLReader& reader, const std::string& text)
{
    MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(), u"floor", false);
    reader.parse(quelle);
}

void BM_SaxFloor_ParserPerParse(benchmark::State& state)
{
    zupo::util::xml::getDefaultTranscoder();
    const std::string text = edsText(static_cast<int>(state.range(0)));
    DefaultHandler handler;
    for (auto _ : state) {
        const auto reader = leererParser(handler);
        parse(*reader, text);
    }
    state.counters["feld"] = static_cast<double>(state.range(0));
}

void BM_SaxFloor_ParserReused(benchmark::State& state)
{
    zupo::util::xml::getDefaultTranscoder();
    const std::string text = edsText(static_cast<int>(state.range(0)));
    DefaultHandler handler;
    const auto reader = leererParser(handler);
    for (auto _ : state)
        parse(*reader, text);
    state.counters["feld"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_SaxFloor_ParserPerParse)->Arg(40)->Arg(213)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaxFloor_ParserReused)->Arg(40)->Arg(213)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadEds)->Arg(40)->Arg(213)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadNds)->Arg(40)->Arg(213)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteNds)->Arg(40)->Arg(213)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Paired, so that both see the same machine load: readEds and the per-parse floor run alternately on
// the same text; the median of the per-pair ratios readEds / floor.
void BM_ReadEds_ZuBoden(benchmark::State& state)
{
    using Uhr = std::chrono::steady_clock;
    zupo::util::xml::getDefaultTranscoder();
    const std::string text = edsText(static_cast<int>(state.range(0)));
    host();
    test::TestVorgang vorgang(text);
    DefaultHandler handler;
    std::vector<double> verhaeltnisse;
    for (auto _ : state) {
        for (int i = 0; i < 301; ++i) {
            const auto a = Uhr::now();
            {
                const auto reader = leererParser(handler);
                parse(*reader, text);
            }
            const auto b = Uhr::now();
            lies(vorgang, false);
            const auto c = Uhr::now();
            vorgang.aufrufe.clear();
            test::fortschritt().berichte.clear();
            verhaeltnisse.push_back(std::chrono::duration<double>(c - b).count()
                                    / std::chrono::duration<double>(b - a).count());
        }
    }
    std::sort(verhaeltnisse.begin(), verhaeltnisse.end());
    state.counters["median_ratio"] = verhaeltnisse[verhaeltnisse.size() / 2];
}
BENCHMARK(BM_ReadEds_ZuBoden)->Arg(40)->Arg(213)->Arg(800)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Heap in use before and after 10,000 reads of 213 Feld.
void BM_Heap_10000_ReadEds(benchmark::State& state)
{
    host();
    test::TestVorgang vorgang(edsText(213));
    for (int i = 0; i < 10; ++i)
        lies(vorgang, false);
    const double vorher = static_cast<double>(mallinfo2().uordblks);
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) {
            lies(vorgang, false);
            test::fortschritt().berichte.clear();
            vorgang.aufrufe.clear();
        }
    const double nachher = static_cast<double>(mallinfo2().uordblks);
    state.counters["heap_before_kB"] = vorher / 1024;
    state.counters["heap_after_kB"] = nachher / 1024;
}
BENCHMARK(BM_Heap_10000_ReadEds)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peak heap of one reading of 100,000 Feld (about 5.5 MB of text) above the heap in use before
// it; the text itself, the job's, is not part of it.
void BM_Spitzenheap_ReadEds_100000(benchmark::State& state)
{
    const std::string text = edsText(100000);
    host();
    test::TestVorgang vorgang(text);
    lies(vorgang, false); // the kept parser and the meta model's caches exist from here on
    double spitze = 0;
    for (auto _ : state) {
        vorgang.aufrufe.clear();
        vorgang.nutzdaten.reset();
        test::fortschritt().berichte.clear();
        const std::size_t vorher = heapInUse;
        heapPeak = vorher;
        if (lies(vorgang, false) != 0)
            state.SkipWithError("reading failed");
        spitze = static_cast<double>(heapPeak - vorher);
    }
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["peak_heap_MB"] = spitze / 1e6;
}
BENCHMARK(BM_Spitzenheap_ReadEds_100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// 100,000 nested elements, refused once they pass the reader's limit (without it the parser's cost
// grows with the square of the depth).
void tiefVerschachtelt(benchmark::State& state, bool nds)
{
    constexpr int TIEFE = 100000;
    std::string text = nds ? "<Nutzdatenblock>" : "<Tarvik><DatenTeil><Nutzdatenblock>";
    text.reserve(text.size() + 7 * TIEFE + 64);
    for (int i = 0; i < TIEFE; ++i)
        text += "<a>";
    for (int i = 0; i < TIEFE; ++i)
        text += "</a>";
    text += nds ? "</Nutzdatenblock>" : "</Nutzdatenblock></DatenTeil></Tarvik>";
    host();
    test::TestVorgang vorgang(text);
    for (auto _ : state) {
        if (lies(vorgang, nds) != zupo::plugin2::iface::ergebnis::XML_LESEFEHLER)
            state.SkipWithError("not refused");
        vorgang.aufrufe.clear();
        test::fortschritt().berichte.clear();
    }
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
}
void BM_Verschachtelt_100000_ReadEds(benchmark::State& state)
{
    tiefVerschachtelt(state, false);
}
void BM_Verschachtelt_100000_ReadNds(benchmark::State& state)
{
    tiefVerschachtelt(state, true);
}
BENCHMARK(BM_Verschachtelt_100000_ReadEds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Verschachtelt_100000_ReadNds)->Unit(benchmark::kMillisecond);

// Namespace declarations beyond the reader's bound, refused at the first element that passes it:
// 100,000 on the root before 50,000 Feld (without the bound every later start tag with attributes
// costs in proportion to the root's), or 64 on each of 61 nested elements around 1,000,000 empty
// ones at the nesting limit (every prefix looked up through all of them).
void BM_Namensraumflut_ReadEds(benchmark::State& state)
{
    const auto deklarationen = [](int n, const std::string& praefix) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += " xmlns:" + praefix + std::to_string(i) + "=\"urn:" + std::to_string(i) + "\"";
        return text;
    };
    std::string text;
    if (state.range(0) == 0) {
        text = edsText(50000);
        text.insert(text.find("<Tarvik") + 7, deklarationen(100000, "p"));
    } else {
        text = "<Tarvik xmlns=\"http://xml.zupo.invalid/2002/XMLSchema\"><TransferHeader>";
        for (int ebene = 0; ebene < 61; ++ebene)
            text += "<x" + deklarationen(64, "e" + std::to_string(ebene) + "p") + ">";
        for (int i = 0; i < 1000000; ++i)
            text += "<a/>";
        for (int ebene = 0; ebene < 61; ++ebene)
            text += "</x>";
        text += "</TransferHeader><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\"/></Nutzdatenblock>"
                "</DatenTeil></Tarvik>";
    }
    host();
    test::TestVorgang vorgang(text);
    for (auto _ : state) {
        if (lies(vorgang, false) != zupo::plugin2::iface::ergebnis::XML_LESEFEHLER)
            state.SkipWithError("not refused");
        vorgang.aufrufe.clear();
        test::fortschritt().berichte.clear();
    }
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_Namensraumflut_ReadEds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "Billion laughs": ten levels of ten references each; refused at its document type declaration.
void BM_BillionLaughs(benchmark::State& state)
{
    std::string text = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int stufe = 1; stufe <= 9; ++stufe) {
        text += "<!ENTITY lol" + std::to_string(stufe) + " \"";
        for (int k = 0; k < 10; ++k)
            text += "&lol" + (stufe == 1 ? std::string() : std::to_string(stufe - 1)) + ";";
        text += "\">";
    }
    text += "]><lolz>&lol9;</lolz>";
    host();
    test::TestVorgang vorgang(text);
    double hoechsterHeap = 0;
    const double vorher = static_cast<double>(mallinfo2().uordblks);
    for (auto _ : state) {
        if (lies(vorgang, false) != zupo::plugin2::iface::ergebnis::XML_LESEFEHLER)
            state.SkipWithError("not refused");
        vorgang.aufrufe.clear();
        test::fortschritt().berichte.clear();
        hoechsterHeap = std::max(hoechsterHeap, static_cast<double>(mallinfo2().uordblks) - vorher);
    }
    state.counters["heap_growth_kB"] = hoechsterHeap / 1024;
}
BENCHMARK(BM_BillionLaughs)->Unit(benchmark::kMicrosecond);

} // namespace
