// The generated Telenummer against the numbers already in use: 0, 1,000 and 30,000 used three-symbol
// numbers. A draw of three symbols is one attempt; a drawn number in use is cut out and drawn again,
// and each attempt scans the whole set. Reported per call: the attempts (counted by replaying the
// same seed outside the timed loop) and the time per attempt, which has to grow linearly with the
// set. The step also copies the set out of the tax-office service once per call.
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/steps/Anreicherungen.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/FakeFehlertextService.h"
#include "tests/support/FakeFinanzamtsdatenService.h"
#include "tests/support/HostFakes.h"
#include "util/RandomGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using zupo::util::RandomGenerator;

constexpr std::uint32_t SAAT = 20121231;
constexpr int ALLE = 34 * 34 * 34;

// n distinct three-symbol numbers, always the same for one n.
std::set<std::string> belegteNummern(int n)
{
    std::vector<std::string> alle;
    alle.reserve(ALLE);
    for (const char* a = RandomGenerator::ALPHABET; *a; ++a)
        for (const char* b = RandomGenerator::ALPHABET; *b; ++b)
            for (const char* c = RandomGenerator::ALPHABET; *c; ++c)
                alle.push_back({*a, *b, *c});
    std::shuffle(alle.begin(), alle.end(), std::mt19937(4711));
    return std::set<std::string>(alle.begin(), alle.begin() + n);
}

// Replays the draws of createRandomString(3, belegt) on a generator in the same state: one symbol
// per createRandomString(1) call, three per attempt. Returns the attempts and the number drawn.
int versuche(RandomGenerator& zwilling, const std::set<std::string>& belegt, std::string& nummer)
{
    for (int versuch = 1;; ++versuch) {
        nummer = zwilling.createRandomString(1);
        nummer += zwilling.createRandomString(1);
        nummer += zwilling.createRandomString(1);
        if (belegt.count(nummer) == 0)
            return versuch;
    }
}

void berichte(benchmark::State& state, const std::set<std::string>& belegt, const std::string& letzte)
{
    RandomGenerator zwilling(SAAT);
    long gesamt = 0;
    std::string nummer;
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        gesamt += versuche(zwilling, belegt, nummer);
    if (nummer != letzte) {
        state.SkipWithError("replay does not match the drawn numbers");
        return;
    }
    const double proAufruf = static_cast<double>(gesamt) / static_cast<double>(state.iterations());
    state.counters["attempts"] = proAufruf;
    state.counters["attempts_expected"] = static_cast<double>(ALLE) / (ALLE - static_cast<double>(belegt.size()));
    // Time per attempt: the per-call time divided by this counter.
    state.counters["per_attempt"]
        = benchmark::Counter(static_cast<double>(gesamt), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The bare draw of the landed helper.
void BM_CreateRandomString(benchmark::State& state)
{
    const std::set<std::string> belegt = belegteNummern(static_cast<int>(state.range(0)));
    RandomGenerator zufall(SAAT);
    std::string nummer;
    for (auto _ : state) {
        nummer = zufall.createRandomString(3, belegt);
        benchmark::DoNotOptimize(nummer);
    }
    berichte(state, belegt, nummer);
}
BENCHMARK(BM_CreateRandomString)->Arg(0)->Arg(1000)->Arg(30000);

// A tax-office service that hands out its set without recording the call.
class Finanzamt : public zupo::test::FakeFinanzamtsdatenService {
public:
    std::set<std::string> getVerwendeteTelenummern() const override { return verwendeteTelenummern; }
};

// The enrichment step, with the copy of the set from the service.
void BM_AnreichernTeleNummer(benchmark::State& state)
{
    zupo::test::setFactory(zupo::plugin2::iface::FactoryId::Logger, static_cast<ZupoHostFactoryFunc>(nullptr));
    Finanzamt finanzamt;
    finanzamt.verwendeteTelenummern = belegteNummern(static_cast<int>(state.range(0)));
    zupo::test::FakeFehlertextService fehlertexte;
    zupo::test::FakeFallinformation fall;
    zupo::test::TestKontext hostKontext;
    const zupo::xal2::VerarbeitungsKontext kontext(&hostKontext, &finanzamt, &fehlertexte);
    zupo::xal2::XALErklDaten daten;
    zupo::xal2::BearbeitungsErgebnis ergebnis;
    RandomGenerator zufall(SAAT);
    const auto step = zupo::xal2::AnreichernTeleNummer::create(zufall);
    for (auto _ : state) {
        if (step->process(fall, daten, kontext, ergebnis) != 0) {
            state.SkipWithError("no Telenummer");
            return;
        }
    }
    berichte(state, finanzamt.verwendeteTelenummern, daten.getTeleNummer());
}
BENCHMARK(BM_AnreichernTeleNummer)->Arg(0)->Arg(1000)->Arg(30000);

} // namespace
