// The VAT processing chain on one data block, logging off: UStProcessingSteps::process on the form
// fixture's correct declaration (41 occurrences) and on the full declaration (every field in every row,
// less the fields the chain refuses as already inserted and the authentication field: 793), once with
// the form's validator and once with a validator that does nothing, so that the second shows the
// chain without the rules. Floor: the form validator's checkAll of the same block with the same mode,
// in the same run. Every iteration gets a fresh copy of the block and a fresh job (untimed). Last,
// the heap over 1,000 calls.
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "comp/zupoxal2/steps/DefdatenSteuernummerImpl.h"
#include "comp/zupoxal2/steps/XalAdapter.h"
#include "comp/zupoxal2/steps/XalValidator.h"
#include "rules/meta/ValidierungsModus.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/FakeFehlertextService.h"
#include "tests/support/FormularDaten.h"
#include "tests/support/HostFakes.h"
#include "tests/support/StubValidator.h"
#include "ust/UStProcessingSteps.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace xal2 = zupo::xal2;
using zupo::ust::UStProcessingSteps;

// A block with the same values and header as the template.
std::shared_ptr<xal2::XALErklDaten> kopie(const xal2::XALErklDaten& vorlage)
{
    auto block = std::make_shared<xal2::XALErklDaten>();
    for (const auto& [feld, wert] : vorlage.getFelder())
        block->setWert(feld, wert);
    block->setNutzdatenTicket(vorlage.getNutzdatenTicket());
    block->setHeaderVersion(vorlage.getHeaderVersion());
    block->setEmpfaengerId(vorlage.getEmpfaengerId());
    block->setEmpfaenger(vorlage.getEmpfaenger());
    block->setProduktName(vorlage.getProduktName());
    block->setProduktVersion(vorlage.getProduktVersion());
    block->setDatenLieferant(vorlage.getDatenLieferant());
    block->setCopyright(vorlage.getCopyright());
    block->setVersionsnummerDatensatz(vorlage.getVersionsnummerDatensatz());
    block->setRueckuebermittlungBescheid(vorlage.getRueckuebermittlungBescheid());
    return block;
}

// Every field in every row, without the fields that carry an Eingefuegt-Kennzeichen and without the
// authentication field 3000013 (which an unsigned case may not carry).
formular50::Erklaerung volleErklaerungOhneEingefuegte()
{
    formular50::Erklaerung erklaerung = formular50::volleErklaerung();
    erklaerung.entferne("3000013");
    for (std::size_t i = 0; i < zupo_50_2012::ANZAHL_FELDER; ++i) {
        const char* kennzeichen = zupo_50_2012::FELDSAETZE[i].EingefuegtKennzeichen;
        if (kennzeichen != nullptr && (std::strcmp(kennzeichen, "J") == 0 || std::strcmp(kennzeichen, "P") == 0))
            erklaerung.entferne(zupo_50_2012::FELDSAETZE[i].UniqueName);
    }
    return erklaerung;
}

const xal2::XALErklDaten& vorlage(int groesse)
{
    static const auto klein = zupo::test::erklDatenAus(formular50::korrekteErklaerung());
    static const auto voll = zupo::test::erklDatenAus(volleErklaerungOhneEingefuegte());
    return groesse == 41 ? *klein : *voll;
}

// Host, case and job of one call.
struct Umgebung {
    Umgebung()
    {
        zupo::test::resetHost();
        zupo::test::testLogger().alleAn(false);
        zupo::test::akzeptiereSteuernummer(finanzamt);
    }

    void neuerVorgang(const xal2::XALErklDaten& muster)
    {
        vorgang = std::make_unique<zupo::test::TestVorgang>();
        vorgang->fallinformation = &fallinfo;
        auto liste = std::make_unique<xal2::XALNutzdatenListe>();
        liste->add(kopie(muster));
        vorgang->nutzdaten = std::move(liste);
        ergebnis = xal2::BearbeitungsErgebnis();
    }

    // The doubles record every call; this drops the records, so that they do not count as heap growth.
    void vergiss()
    {
        vorgang.reset();
        ergebnis = xal2::BearbeitungsErgebnis();
        std::vector<std::string>().swap(finanzamt.aufrufe);
        std::vector<int>().swap(fehlertexte.abgefragt);
        std::vector<std::pair<std::string, std::string>>().swap(fallinfo.setterAufrufe);
        std::vector<zupo::test::FortschrittsBericht>().swap(zupo::test::fortschritt().berichte);
        std::vector<const zupo::plugin2::iface::HostKontext*>().swap(zupo::test::einstellungen().kontexte);
        std::vector<std::pair<int, std::string>>().swap(zupo::test::testLogger().zeilen);
    }

    zupo::test::FakeFinanzamtsdatenService finanzamt;
    zupo::test::FakeFehlertextService fehlertexte;
    zupo::test::TestKontext hostKontext;
    xal2::VerarbeitungsKontext kontext{&hostKontext, &finanzamt, &fehlertexte};
    zupo::test::FakeFallinformation fallinfo;
    std::unique_ptr<zupo::test::TestVorgang> vorgang;
    xal2::BearbeitungsErgebnis ergebnis;
};

zupo::test::StubValidator& stub()
{
    static zupo::test::StubValidator validator = [] {
        zupo::test::StubValidator v;
        v.meta = formular50::validator().getMeta();
        return v;
    }();
    return validator;
}

tarvikrules_27_0::IXAValidator& validatorFuer(bool echt)
{
    return echt ? static_cast<tarvikrules_27_0::IXAValidator&>(formular50::validator()) : stub();
}

void kette(benchmark::State& state, bool echt)
{
    const int groesse = static_cast<int>(state.range(0));
    const xal2::XALErklDaten& muster = vorlage(groesse);
    Umgebung umgebung;
    UStProcessingSteps schritte(validatorFuer(echt));
    int code = 0;
    for (auto _ : state) {
        state.PauseTiming();
        umgebung.neuerVorgang(muster);
        state.ResumeTiming();
        code = schritte.process(*umgebung.vorgang, umgebung.kontext, umgebung.ergebnis);
        benchmark::DoNotOptimize(code);
    }
    state.counters["occurrences"] = static_cast<double>(muster.getFelder().size());
    state.counters["code"] = code;
    state.counters["errors"] = static_cast<double>(umgebung.ergebnis.getFehler().size());
}

void BM_Kette_Regeln(benchmark::State& state) { kette(state, true); }
void BM_Kette_ohneRegeln(benchmark::State& state) { kette(state, false); }

// The floor: checkAll of the same block with the mode, sink and logger that the rules step uses.
void BM_CheckAll(benchmark::State& state)
{
    const int groesse = static_cast<int>(state.range(0));
    const xal2::XALErklDaten& muster = vorlage(groesse);
    Umgebung umgebung;
    xal2::CheckIstNeuaufnahme neuaufnahme;
    const tarvikrules_27_0::ApplikationsBedingungen bedingungen{{"SteuerfallIstNeuaufnahme", &neuaufnahme}};
    xal2::DefdatenSteuernummerImpl defdaten(umgebung.finanzamt);
    tarvikrules_27_0::ValidierungsModus modus;
    modus.defdatenSteuernummer = &defdaten;
    xal2::XalLoggerAdapter logger;
    for (auto _ : state) {
        state.PauseTiming();
        const auto block = kopie(muster);
        xal2::BearbeitungsErgebnis ergebnis;
        xal2::XalErgebnisAdapter adapter(umgebung.fallinfo, *block, ergebnis);
        neuaufnahme.setKontext(&umgebung.fallinfo, block.get(), &umgebung.kontext, &adapter);
        state.ResumeTiming();
        formular50::validator().checkAll(block.get(), bedingungen, &adapter, modus, &logger);
        benchmark::DoNotOptimize(ergebnis.getFehler().size());
    }
    state.counters["occurrences"] = static_cast<double>(muster.getFelder().size());
}

BENCHMARK(BM_CheckAll)->Arg(41)->Arg(801)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Kette_Regeln)->Arg(41)->Arg(801)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Kette_ohneRegeln)->Arg(41)->Arg(801)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Heap in use before and after 1,000 further calls on fresh blocks (after 20 warm-up calls).
void BM_Heap_1000(benchmark::State& state)
{
    const bool echt = state.range(0) != 0;
    const xal2::XALErklDaten& muster = vorlage(41);
    Umgebung umgebung;
    UStProcessingSteps schritte(validatorFuer(echt));
    const auto lauf = [&] {
        umgebung.neuerVorgang(muster);
        benchmark::DoNotOptimize(schritte.process(*umgebung.vorgang, umgebung.kontext, umgebung.ergebnis));
    };
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i)
            lauf();
        umgebung.vergiss();
        const std::size_t vorher = mallinfo2().uordblks;
        for (int i = 0; i < 1000; ++i)
            lauf();
        umgebung.vergiss();
        const std::size_t nachher = mallinfo2().uordblks;
        state.counters["heap_growth_bytes"] = static_cast<double>(nachher) - static_cast<double>(vorher);
    }
}
BENCHMARK(BM_Heap_1000)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
