// The data block on the rules runtime's hot path: the full check of form 50/2012 on an XALErklDaten
// and on the runtime's own DatenImpl holding the same values, for the declarations of 41 and 801
// occurrences, in one run. Each pair is repeated; compare the medians. Also the plain lookup of every
// occurrence with the runtime's identifiers, and the walk of all values through the iterator.
#include "comp/zupoxal2/data/XALDaten.h"
#include "rules/values/LoggerImpl.h"
#include "tests/generated/zupo_50_2012/Formular50Fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace formular50;

// The same values in an XALErklDaten, under the same identifiers.
std::unique_ptr<zupo::xal2::XALErklDaten> alsBlock(const DatenImpl& daten)
{
    auto block = std::make_unique<zupo::xal2::XALErklDaten>();
    const std::unique_ptr<IDatenIterator> it(daten.createIterator());
    for (; it->isValid(); it->next())
        block->setWert(it->getIdentifier(), it->getWert());
    return block;
}

template <typename Daten>
struct Umgebung {
    explicit Umgebung(const Erklaerung& erklaerung) : impl(erklaerung.daten()), block(alsBlock(impl)) {}

    IDaten& daten()
    {
        if constexpr (std::is_same_v<Daten, DatenImpl>)
            return impl;
        else
            return *block;
    }
    void pruefe()
    {
        ErgebnisFacade ergebnis;
        validator().checkAll(&daten(), bedingungen, &ergebnis, modus, &logger);
        benchmark::DoNotOptimize(ergebnis.getEintraege().size());
    }

    DatenImpl impl;
    std::unique_ptr<zupo::xal2::XALErklDaten> block;
    ValidierungsModus modus;
    LoggerImpl logger;
    NeuaufnahmeBedingung neuaufnahme;
    ApplikationsBedingungen bedingungen{{"SteuerfallIstNeuaufnahme", &neuaufnahme}};
};

template <typename Daten>
void checkAll(benchmark::State& state, const Erklaerung& erklaerung)
{
    Umgebung<Daten> umgebung(erklaerung);
    umgebung.pruefe();
    for (auto _ : state)
        umgebung.pruefe();
    state.counters["occurrences"] = static_cast<double>(erklaerung.anzahl());
}

void BM_CheckAll_41_DatenImpl(benchmark::State& s) { checkAll<DatenImpl>(s, korrekteErklaerung()); }
void BM_CheckAll_41_XALErklDaten(benchmark::State& s) { checkAll<zupo::xal2::XALErklDaten>(s, korrekteErklaerung()); }
void BM_CheckAll_801_DatenImpl(benchmark::State& s) { checkAll<DatenImpl>(s, volleErklaerung()); }
void BM_CheckAll_801_XALErklDaten(benchmark::State& s) { checkAll<zupo::xal2::XALErklDaten>(s, volleErklaerung()); }
BENCHMARK(BM_CheckAll_41_DatenImpl)->Repetitions(12)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckAll_41_XALErklDaten)->Repetitions(12)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckAll_801_DatenImpl)->Repetitions(12)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckAll_801_XALErklDaten)->Repetitions(12)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Paired: the two blocks checked alternately, so that both see the same machine load; the median of
// the per-pair time ratios XALErklDaten / DatenImpl (1.00 = equally fast).
void verhaeltnis(benchmark::State& state, const Erklaerung& erklaerung)
{
    using Uhr = std::chrono::steady_clock;
    Umgebung<DatenImpl> impl(erklaerung);
    Umgebung<zupo::xal2::XALErklDaten> block(erklaerung);
    impl.pruefe();
    block.pruefe();
    std::vector<double> verhaeltnisse;
    for (auto _ : state) {
        for (int i = 0; i < 201; ++i) {
            // The order alternates, so that neither profits from running second.
            const bool blockZuerst = i % 2 == 0;
            const auto a = Uhr::now();
            blockZuerst ? block.pruefe() : impl.pruefe();
            const auto b = Uhr::now();
            blockZuerst ? impl.pruefe() : block.pruefe();
            const auto c = Uhr::now();
            const double erste = std::chrono::duration<double>(b - a).count();
            const double zweite = std::chrono::duration<double>(c - b).count();
            verhaeltnisse.push_back(blockZuerst ? erste / zweite : zweite / erste);
        }
    }
    std::sort(verhaeltnisse.begin(), verhaeltnisse.end());
    state.counters["median_ratio"] = verhaeltnisse[verhaeltnisse.size() / 2];
    state.counters["pairs"] = static_cast<double>(verhaeltnisse.size());
}
void BM_CheckAll_41_Verhaeltnis(benchmark::State& s) { verhaeltnis(s, korrekteErklaerung()); }
void BM_CheckAll_801_Verhaeltnis(benchmark::State& s) { verhaeltnis(s, volleErklaerung()); }
BENCHMARK(BM_CheckAll_41_Verhaeltnis)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAll_801_Verhaeltnis)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every occurrence looked up once with the runtime's identifiers.
template <typename Daten>
void lookup(benchmark::State& state)
{
    Umgebung<Daten> umgebung(volleErklaerung());
    std::vector<IdentifierImpl> schluessel;
    const std::unique_ptr<IDatenIterator> it(umgebung.impl.createIterator());
    for (; it->isValid(); it->next())
        schluessel.emplace_back(it->getIdentifier().getName(), it->getIdentifier().getIndizes(),
                                it->getIdentifier().getUsb());
    const IDaten& daten = umgebung.daten();
    for (auto _ : state)
        for (const IdentifierImpl& feld : schluessel)
            benchmark::DoNotOptimize(daten.getWert(feld));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(schluessel.size()));
}
void BM_GetWert_801_DatenImpl(benchmark::State& s) { lookup<DatenImpl>(s); }
void BM_GetWert_801_XALErklDaten(benchmark::State& s) { lookup<zupo::xal2::XALErklDaten>(s); }
BENCHMARK(BM_GetWert_801_DatenImpl)->Repetitions(12)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetWert_801_XALErklDaten)->Repetitions(12)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// All values through the iterator.
template <typename Daten>
void iteration(benchmark::State& state)
{
    Umgebung<Daten> umgebung(volleErklaerung());
    for (auto _ : state) {
        const std::unique_ptr<IDatenIterator> it(umgebung.daten().createIterator());
        for (; it->isValid(); it->next())
            benchmark::DoNotOptimize(it->getWert());
    }
}
void BM_Iterator_801_DatenImpl(benchmark::State& s) { iteration<DatenImpl>(s); }
void BM_Iterator_801_XALErklDaten(benchmark::State& s) { iteration<zupo::xal2::XALErklDaten>(s); }
BENCHMARK(BM_Iterator_801_DatenImpl)->Repetitions(12)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Iterator_801_XALErklDaten)->Repetitions(12)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
