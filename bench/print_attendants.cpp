// Per-field cost of the print classes the print library calls for every field: the property
// publisher's beginField and the VAT attendant's beginField and endField, called directly over 100,
// 1,000 and 10,000 fields (rows up to 99), with all log levels off and with every level on (trace).
#include "comp/zupoxal2/print/PropertyPublisherAttendant.h"
#include "comp/zupoxal2/print/UStGenericIteratorAttendant.h"
#include "comp/zupoxal2/print/formatter/Formatter.h"
#include "platform/print2/zupoprint2.h"
#include "tests/platform/print2/Print2TestSupport.h"
#include "tests/support/HostFakes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace zupoprint2;

// N fields of one block: amounts with Kennzahl and Sachbereich, every fourth a text field
// without either; rows 1 to 99.
std::vector<BaseIntrusivePtr<DataField>> felder(int anzahl)
{
    std::vector<BaseIntrusivePtr<DataField>> ergebnis;
    ergebnis.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        FeldDaten d;
        // Rows wrap round: i = 0 gives 1, i = 98 gives 99 and i = 99 gives 1 again.
        const int zeile = i % 99 + 1;
        d.indizes = {1, zeile};
        // True for i = 3, 7, 11 and so on, so 100 fields hold 25 text fields and 75 amounts.
        if (i % 4 == 3) {
            d.id = "/USt2A/Allgemeine_Angaben/0100" + std::to_string(100 + i % 900);
            d.wert = "Musterfirma " + std::to_string(i);
            d.feldformat = "String";
        } else {
            // The modulo keeps the number at seven digits: i = 0 gives 3001000 and i = 8999 gives
            // 3009999. From i = 9000 on, the ids start over, so a run of 10,000 fields contains
            // repeated ids.
            d.id = "/USt2A/Lieferungen/300" + std::to_string(1000 + i % 9000);
            d.wert = std::to_string(1234567 + i);
            d.kennzahl = std::to_string(41 + i % 50);
            d.sachbereich = "3";
            d.feldformat = "GeldBetragMitCent";
            d.anzahlNachkommastellen = 2;
            d.hatMzi = true;
            d.mzi = zeile;
        }
        ergebnis.push_back(BaseIntrusivePtr<DataField>(new DataItemDataField(d)));
    }
    return ergebnis;
}

// What an attendant needs around it to run. The data set service registered in state is given the
// address of daten; daten is declared first and therefore destroyed after state.
struct Druck {
    print2test::TestDaten daten;
    FormatState state;

    Druck()
    {
        BaseIntrusivePtr<FormatStateVariables> global = state.getVariablesByScope(SCOPE_GLOBAL);
        global->setStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock", "2");
        global->setStringVariable("export.meta.veranlagungszeitraum", "2012");
        state.registerService(DATASET_SERVICE_ZUPODATA,
                              BaseIntrusivePtr<AbstractService>(new DataSetServiceZUPODataImpl(&daten)));
        // This scope stays open for the whole benchmark; the scope opened for each field nests
        // inside it.
        state.openLocalScope();
    }
};

// Reads the second argument, so it may only be called from benchmarks registered with two. The
// reset comes first, so that the levels set after it are the ones that hold during the run.
void logStufen(benchmark::State& s)
{
    zupo::test::testLogger().reset();
    zupo::test::testLogger().alleAn(s.range(1) != 0);
    s.SetLabel(s.range(1) ? "trace an" : "aus");
}

// The recording logger keeps every line; they are dropped between iterations, outside the timing.
void zeilenVerwerfen(benchmark::State& s)
{
    // Pausing and resuming the timer costs time itself, so an iteration that logged nothing skips
    // both.
    if (zupo::test::testLogger().zeilen.empty())
        return;
    s.PauseTiming();
    zupo::test::testLogger().zeilen.clear();
    s.ResumeTiming();
}

// Call it after the timing loop, when iterations() is the final count. The inverted rate is
// seconds per field: 1,000 iterations over 100 fields in 0.01 s are 100,000 fields, which gives
// 1e-7 s, or 100 ns.
void proFeld(benchmark::State& s, int anzahl)
{
    s.SetItemsProcessed(s.iterations() * anzahl);
    s.counters["ns/Feld"] = benchmark::Counter(static_cast<double>(s.iterations()) * anzahl,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PublisherBeginField(benchmark::State& s)
{
    const int anzahl = static_cast<int>(s.range(0));
    logStufen(s);
    Druck druck;
    const auto f = felder(anzahl);
    zupo::print2::PropertyPublisherAttendant publisher;
    BaseIntrusivePtr<SimplyTypedMap> parameter(new SimplyTypedMap);
    parameter->setStringVariable("exportModus", "MAPPING");
    // The parameters and beginIteration come before the first beginField and outside the timing
    // loop, so their cost is not counted.
    publisher.setParameters(parameter);
    publisher.beginIteration(&druck.state, nullptr);
    for (auto _ : s) {
        for (const auto& feld : f) {
            // Opening and closing the scope is timed along with beginField; BM_NurLokaleSpeicher
            // shows how much of the result that is.
            druck.state.openLocalScope();
            publisher.beginField(&druck.state, nullptr, feld);
            druck.state.closeLocalScope();
        }
        zeilenVerwerfen(s);
    }
    proFeld(s, anzahl);
}

void BM_UStAttendantFeld(benchmark::State& s)
{
    const int anzahl = static_cast<int>(s.range(0));
    logStufen(s);
    Druck druck;
    const auto f = felder(anzahl);
    zupo::ust::UStGenericIteratorAttendant attendant;
    attendant.beginBlock(&druck.state, nullptr);
    for (auto _ : s) {
        for (const auto& feld : f) {
            druck.state.openLocalScope();
            attendant.beginField(&druck.state, nullptr, feld);
            // endField runs in the same local scope as its beginField, before that scope is
            // closed.
            attendant.endField(&druck.state, nullptr, feld);
            druck.state.closeLocalScope();
        }
        zeilenVerwerfen(s);
    }
    proFeld(s, anzahl);
}

// The local scopes alone, the part of the two above that is the library's.
void BM_NurLokaleSpeicher(benchmark::State& s)
{
    const int anzahl = static_cast<int>(s.range(0));
    Druck druck;
    for (auto _ : s)
        for (int i = 0; i < anzahl; ++i) {
            druck.state.openLocalScope();
            druck.state.closeLocalScope();
        }
    proFeld(s, anzahl);
}

void argumente(benchmark::internal::Benchmark* b)
{
    // Six runs per benchmark, the three with logging off first. The order within Args matters: the
    // field count is read as range(0), the log switch as range(1).
    for (int trace : {0, 1})
        for (int anzahl : {100, 1000, 10000})
            b->Args({anzahl, trace});
}

BENCHMARK(BM_PublisherBeginField)->Apply(argumente);
BENCHMARK(BM_UStAttendantFeld)->Apply(argumente);
// The same field counts as above, so the results can be set against each other; there is no log
// argument because this benchmark does not call logStufen.
BENCHMARK(BM_NurLokaleSpeicher)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
