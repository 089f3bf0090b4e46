// Throughput of the XML writer and of the path-query reader on result-document-like
// texts of growing size, the cost of the first query call against later ones, and the
// refusal of 100,000 nested elements by the query reader and the result-document reader.
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "util/xml/XPathQuery.h"
#include "util/xml/XmlQueryReader.h"
#include "util/xml/XmlStreamWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace zupo::util::xml;

const char* const RESULT_NAMESPACE = "http://zupo.invalid/ZupoXML/1.0/ZupoBearbeiteVorgang";

// The texts of one error entry of a result document. Every text of the message carries
// characters that need escaping, a CR LF and ISO-8859-15 umlauts.
struct Entry {
    std::string ticket, field, rule, id, text;
};

std::vector<Entry> makeEntries(int count) {
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        entries.push_back({"T" + n, "30026" + n, "/USt2A/AbgabeUR/UR_" + n, "1" + n,
                           "Die Summe \"Umsätze\" <" + n + "> & Größe\r\nweicht ab: Übertrag fehlt."});
    }
    return entries;
}

void writeResultDocument(std::string& out, const std::vector<Entry>& entries) {
    XmlStreamWriter w(out, "ISO-8859-15", true);
    w.setDefaultNamespace(RESULT_NAMESPACE);
    w.writeStartDocument();
    w.writeStartElement(RESULT_NAMESPACE, "ZupoBearbeiteVorgang");
    for (const Entry& e : entries) {
        w.writeStartElement("FehlerRegelpruefung");
        w.writeTextElement("Nutzdatenticket", e.ticket);
        w.writeTextElement("Feldidentifikator", e.field);
        w.writeTextElement("Mehrfachzeilenindex", "1");
        w.writeTextElement("LfdNrVordruck", "1");
        w.writeOptionalTextElement("Untersachbereich", "");
        w.writeOptionalTextElement("PrivateKennnummer", "");
        w.writeTextElement("RegelName", e.rule);
        w.writeTextElement("FachlicheFehlerId", e.id);
        w.writeTextElement("Text", e.text);
        w.writeEndElement();
    }
    w.writeEndDocument();
}

void BM_WriteResultDocument(benchmark::State& state) {
    const std::vector<Entry> entries = makeEntries(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        writeResultDocument(out, entries);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetComplexityN(state.range(0));
    state.counters["doc_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteResultDocument)->Arg(40)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

std::string resultDocument(int count) {
    std::string out;
    writeResultDocument(out, makeEntries(count));
    return out;
}

const char* const FIELDS[] = {"Nutzdatenticket", "Feldidentifikator", "Mehrfachzeilenindex",
                              "LfdNrVordruck",   "Untersachbereich",  "PrivateKennnummer",
                              "RegelName",       "FachlicheFehlerId", "Text"};

// The reading of the processing chain: one query for the error entries, one child per
// field, and (with readValues) every field of every entry read with getValue. Gives the
// number of bytes read back or of groups found, so that the work cannot be optimised away.
std::size_t readResultDocument(const std::string& xml, bool readValues = true) {
    XPathQueryNode entryQuery("/ZupoBearbeiteVorgang/FehlerRegelpruefung", -1);
    for (const char* field : FIELDS) {
        entryQuery.addChild(XPathQueryNode(field, -1));
    }
    XPathQuery query;
    const std::size_t position = query.addQuery(entryQuery);
    const XPathQueryResult result = queryXml(xml.data(), xml.size(), query, "", nullptr, "ISO-8859-15");
    if (result.hasError()) {
        throw std::runtime_error(result.getErrorMessage());
    }
    const std::vector<XPathQueryResult> entries = result.getSubResults(position);
    if (!readValues) {
        return entries.size();
    }
    std::size_t bytes = 0;
    for (const XPathQueryResult& entry : entries) {
        for (std::size_t field = 0; field < std::size(FIELDS); ++field) {
            bytes += entry.getValue(field).size();
        }
    }
    return bytes;
}

bool queryReaderUsed = false;

// Registered before the other query benchmarks so that, unfiltered, its first call is the
// first of the process: it then includes starting the parser platform, the transcoder and
// the parser that extracts the texts.
void BM_QueryFirstCallVersusLater(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string xml = resultDocument(40);
    const bool firstOfProcess = !queryReaderUsed;
    queryReaderUsed = true;
    double firstUs = 0;
    double laterUs = 0;
    constexpr int LATER_CALLS = 50;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(readResultDocument(xml));
        const auto t1 = Clock::now();
        for (int i = 0; i < LATER_CALLS; ++i) {
            benchmark::DoNotOptimize(readResultDocument(xml));
        }
        const auto t2 = Clock::now();
        firstUs = std::chrono::duration<double, std::micro>(t1 - t0).count();
        laterUs = std::chrono::duration<double, std::micro>(t2 - t1).count() / LATER_CALLS;
    }
    state.counters["first_us"] = firstUs;
    state.counters["later_us"] = laterUs;
    state.counters["first_of_process"] = firstOfProcess ? 1 : 0;
}
BENCHMARK(BM_QueryFirstCallVersusLater)->Iterations(1);

void queryResultDocument(benchmark::State& state, bool readValues) {
    const std::string xml = resultDocument(static_cast<int>(state.range(0)));
    queryReaderUsed = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readResultDocument(xml, readValues));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
    state.counters["doc_bytes"] = static_cast<double>(xml.size());
}

void BM_QueryResultDocument(benchmark::State& state) { queryResultDocument(state, true); }
BENCHMARK(BM_QueryResultDocument)->Arg(40)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// The same pass without reading any value: shows how much of the time the texts take.
void BM_QueryResultDocumentWithoutValues(benchmark::State& state) { queryResultDocument(state, false); }
BENCHMARK(BM_QueryResultDocumentWithoutValues)->Arg(40)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// 100,000 nested elements inside the root, refused once they pass the reader's limit
// (without it the parser's cost grows with the square of the depth).
std::string deeplyNested(const std::string& root) {
    constexpr int DEPTH = 100000;
    std::string xml = "<" + root + ">";
    xml.reserve(xml.size() + 7 * DEPTH + root.size() + 3);
    for (int i = 0; i < DEPTH; ++i) {
        xml += "<a>";
    }
    for (int i = 0; i < DEPTH; ++i) {
        xml += "</a>";
    }
    return xml + "</" + root + ">";
}

void BM_QueryDeeplyNested(benchmark::State& state) {
    const std::string xml = deeplyNested("r");
    const XPathQuery query("/r/a");
    for (auto _ : state) {
        const XPathQueryResult result = queryXml(xml.data(), xml.size(), query, "", nullptr, "");
        if (result.getStatus() != XPathQueryResult::XML_ERROR) {
            state.SkipWithError("not refused");
        }
    }
}
BENCHMARK(BM_QueryDeeplyNested)->Unit(benchmark::kMillisecond);

void BM_ResultDocumentDeeplyNested(benchmark::State& state) {
    const std::string xml = deeplyNested("ZupoBearbeiteVorgang");
    for (auto _ : state) {
        try {
            zupo::xal2::readBearbeitungsErgebnis(xml);
            state.SkipWithError("not refused");
        } catch (const zupo::xal2::XmlError&) {
        }
    }
}
BENCHMARK(BM_ResultDocumentDeeplyNested)->Unit(benchmark::kMillisecond);

} // namespace
