// The plausibility check of form 50/2012 through the generated validator, with logging off: the first
// call (meta model, format definitions, rule set), the steady-state full check of a declaration of 41
// occurrences and of one with every field filled (801 occurrences), the split into the formal phase and
// the rules, a partial check of one field, the growth with the number of occurrences, the heap over
// 10,000 checks, and as the floor the copy of the same values into a std::map.
#include "tests/generated/zupo_50_2012/Formular50Fixture.h"

#include "rules/values/LoggerImpl.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace formular50;

using Uhr = std::chrono::steady_clock;

double mikrosekundenSeit(Uhr::time_point start)
{
    return std::chrono::duration<double, std::micro>(Uhr::now() - start).count();
}

struct Umgebung {
    explicit Umgebung(const Erklaerung& erklaerung) : daten(erklaerung.daten()), texte(erklaerung.alsTexte()) {}

    void pruefe()
    {
        ErgebnisFacade ergebnis;
        validator().checkAll(&daten, bedingungen, &ergebnis, modus, &logger);
        benchmark::DoNotOptimize(ergebnis.getEintraege().size());
    }

    DatenImpl daten;
    std::vector<std::pair<std::string, std::string>> texte;
    ValidierungsModus modus;
    LoggerImpl logger;
    NeuaufnahmeBedingung neuaufnahme;
    ApplikationsBedingungen bedingungen{{"SteuerfallIstNeuaufnahme", &neuaufnahme}};
};

// The correct declaration with the six fields with rows filled in their first k rows.
Erklaerung mitZeilen(int k)
{
    Erklaerung erklaerung = korrekteErklaerung();
    for (const char* feld : {"3007401", "3007402", "3007403", "3007404", "3007405", "3007406"})
        for (int zeile = 1; zeile <= k; ++zeile)
            erklaerung.setze(feld, gueltigerWert(feld), zeile);
    return erklaerung;
}

// Runs first: the one call per process that builds the meta model, its format definitions and the rule
// set, then the first check (first use of the pattern and verifier caches). Single samples; run the
// binary several times for their spread.
void BM_ErsterAufruf(benchmark::State& state)
{
    double meta = 0;
    double ersterCheck = 0;
    for (auto _ : state) {
        Umgebung umgebung(volleErklaerung());
        const Uhr::time_point start = Uhr::now();
        benchmark::DoNotOptimize(validator().getMeta());
        meta = mikrosekundenSeit(start);
        const Uhr::time_point check = Uhr::now();
        umgebung.pruefe();
        ersterCheck = mikrosekundenSeit(check);
    }
    state.counters["meta_us"] = meta;
    state.counters["first_check_us"] = ersterCheck;
}
BENCHMARK(BM_ErsterAufruf)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMicrosecond);

void checkAll(benchmark::State& state, const Erklaerung& erklaerung, int pruefungsart)
{
    Umgebung umgebung(erklaerung);
    umgebung.modus.pruefungsart = pruefungsart;
    umgebung.pruefe();
    for (auto _ : state)
        umgebung.pruefe();
    state.counters["occurrences"] = static_cast<double>(erklaerung.anzahl());
}

void BM_CheckAll_41(benchmark::State& state) { checkAll(state, korrekteErklaerung(), PRUEFUNGSART_GESAMT); }
void BM_Formal_41(benchmark::State& state) { checkAll(state, korrekteErklaerung(), PRUEFUNGSART_NUR_FORMAL); }
void BM_CheckAll_Voll(benchmark::State& state) { checkAll(state, volleErklaerung(), PRUEFUNGSART_GESAMT); }
void BM_Formal_Voll(benchmark::State& state) { checkAll(state, volleErklaerung(), PRUEFUNGSART_NUR_FORMAL); }
BENCHMARK(BM_CheckAll_41)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Formal_41)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckAll_Voll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Formal_Voll)->Unit(benchmark::kMicrosecond);

// The floor: the same values copied into a map of texts.
void kopie(benchmark::State& state, const Erklaerung& erklaerung)
{
    const std::vector<std::pair<std::string, std::string>> texte = erklaerung.alsTexte();
    for (auto _ : state) {
        std::map<std::string, std::string> kopie;
        for (const auto& text : texte)
            kopie.emplace(text.first, text.second);
        benchmark::DoNotOptimize(kopie.size());
    }
}
void BM_Kopie_41(benchmark::State& state) { kopie(state, korrekteErklaerung()); }
void BM_Kopie_Voll(benchmark::State& state) { kopie(state, volleErklaerung()); }
BENCHMARK(BM_Kopie_41)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kopie_Voll)->Unit(benchmark::kMicrosecond);

// A partial check of the one total 3006001 (its four rules) in the correct declaration.
void BM_Check_EinFeld(benchmark::State& state)
{
    Umgebung umgebung(korrekteErklaerung());
    const IdentifierImpl feld = vorkommen("3006001");
    const FeldMenge felder{&feld};
    for (auto _ : state) {
        ErgebnisFacade ergebnis;
        validator().check(&umgebung.daten, felder, umgebung.bedingungen, &ergebnis, umgebung.modus, &umgebung.logger);
        benchmark::DoNotOptimize(ergebnis.getEintraege().size());
    }
}
BENCHMARK(BM_Check_EinFeld)->Unit(benchmark::kMicrosecond);

// Growth: the correct declaration plus k rows of the six fields with rows (41 + 6k occurrences).
void BM_CheckAll_Zeilen(benchmark::State& state)
{
    const Erklaerung erklaerung = mitZeilen(static_cast<int>(state.range(0)));
    checkAll(state, erklaerung, PRUEFUNGSART_GESAMT);
    state.counters["us_per_occurrence"] =
        benchmark::Counter(static_cast<double>(erklaerung.anzahl()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckAll_Zeilen)->Arg(0)->Arg(16)->Arg(33)->Arg(66)->Arg(99)->Unit(benchmark::kMicrosecond);

// Heap in use before and after 10,000 full checks of the full declaration.
void BM_Speicher_10000(benchmark::State& state)
{
    Umgebung umgebung(volleErklaerung());
    for (int i = 0; i < 10; ++i)
        umgebung.pruefe();
    const double vorher = static_cast<double>(mallinfo2().uordblks);
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i)
            umgebung.pruefe();
    const double nachher = static_cast<double>(mallinfo2().uordblks);
    state.counters["heap_before_kB"] = vorher / 1024;
    state.counters["heap_after_kB"] = nachher / 1024;
}
BENCHMARK(BM_Speicher_10000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

} // namespace
