// The NDS writer on declarations of 40, 213, 800 and 5,000 Feld, with a progress reporter present and
// logging off (the host doubles' logger with every level off). The whole export is measured: grouping by form,
// meta lookups, the XML text and its hand-over to the job. Items per second = Feld per second. Floor, same
// run: the XML writer alone writing one Feld element with the same four attributes per field.
#include "comp/zupoxal2/data/ErklNdsWriter.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fortschrittsmelder.h"
#include "platform/plugin2/HostFactory.h"
#include "platform/plugin2/HostKontext.h"
#include "platform/plugin2/HostLogger.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "util/xml/XmlStreamWriter.h"
#include "tests/support/HostFakes.h"

#include <benchmark/benchmark.h>
#include <boost/any.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace iface = zupo::plugin2::iface;
using namespace zupo::xal2;

class ZaehlenderMelder : public iface::Fortschrittsmelder {
public:
    void report(int, unsigned int aktuell, unsigned int) override { benchmark::DoNotOptimize(aktuell); }
};

iface::Fortschrittsmelder* neuerMelder(const iface::HostKontext*)
{
    return new ZaehlenderMelder();
}

class Vorgang : public iface::Bearbeitungsvorgang {
public:
    explicit Vorgang(iface::INutzdaten* liste) : liste_(liste) {}
    const std::string& getEingabeXml() const override { return leer_; }
    iface::Fallinformation* getFallinformation() override { return nullptr; }
    iface::INutzdaten* getNutzdaten() override { return liste_.get(); }
    void setNutzdaten(iface::INutzdaten* liste) override { liste_.reset(liste); }
    void setDatenTeilBereich(const iface::DatenTeilBereich&) override {}
    void setAusgabeXml(const std::string& xml) override { ausgabe = xml; }

    std::string ausgabe;

private:
    std::unique_ptr<iface::INutzdaten> liste_;
    const std::string leer_;
};

const tarvikrules_27_0::IMetaDatenartVZApp& meta()
{
    static zupo_50_2012::XAValidator_zupo_50_2012 validator;
    return *validator.getMeta();
}

// The form fields of the meta model (no Vorsatz), by path name.
const std::vector<std::string>& formularFelder()
{
    static const std::vector<std::string> felder = [] {
        std::vector<std::string> pfade;
        const auto& alle = boost::any_cast<const std::map<std::string, const tarvikrules_27_0::IMetaFeld*>&>(
            meta().getWert("Felder"));
        for (const auto& eintrag : alle) {
            const auto& pfad = boost::any_cast<const std::string&>(eintrag.second->getWert("PfadName"));
            if (pfad.compare(0, 11, "/Vorsatzdat") != 0)
                pfade.push_back(pfad);
        }
        return pfade;
    }();
    return felder;
}

// A declaration of n Feld: the form fields in turn, one more form occurrence (lfdNr) per round, every
// seventh in an Untersachbereich; a complete Vorsatz.
std::shared_ptr<XALErklDaten> erklaerung(int n)
{
    auto daten = std::make_shared<XALErklDaten>();
    daten->setHeaderVersion("11");
    daten->setNutzdatenTicket("4711");
    daten->setEmpfaengerId("F");
    daten->setEmpfaenger("9198");
    daten->setProduktName("Produkt");
    daten->setProduktVersion("1.0");
    daten->setDatenLieferant("Lieferant");
    daten->setOrdNrArt("S");
    daten->setUnterfallart("50");
    daten->setVorgang("01");
    daten->setStNr("9198012345678");
    daten->setZeitraum("2012");
    daten->setErstelldatum("20130115");
    daten->setErstellzeit("093000");
    daten->setAbsName("Müller & Söhne");
    daten->setAbsStr("Hauptstraße 1");
    daten->setAbsPlz("12345");
    daten->setAbsOrt("Köln");
    daten->setCopyright("Hersteller");
    const auto& felder = formularFelder();
    const int k = static_cast<int>(felder.size());
    for (int i = 0; i < n; ++i) {
        const int usb = i % 7 == 6 ? 1 + i % 3 : -2;
        daten->setWert(XALIdentifier(felder[i % k], {1 + i / k, 1}, usb), "Wert " + std::to_string(i) + " €");
    }
    return daten;
}

void BM_writeNds(benchmark::State& state)
{
    // A reporter that records nothing (the doubles' one keeps every report), logging off.
    zupo::test::resetHost();
    zupo::test::setFactory(iface::FactoryId::Fortschrittsmelder, &neuerMelder);
    zupo::test::testLogger().alleAn(false);
    meta();
    const int n = static_cast<int>(state.range(0));
    auto* liste = new XALNutzdatenListe();
    liste->add(erklaerung(n));
    Vorgang vorgang(liste);
    iface::HostKontext kontext;
    const VordruckNamen namen = {{"Vorsatzdat", ""}};
    const ErklSteuerWriter writer;
    for (auto _ : state) {
        const int code = writer.writeNds(&kontext, vorgang, meta(), namen);
        if (code != 0)
            state.SkipWithError("writeNds failed");
        benchmark::DoNotOptimize(vorgang.ausgabe.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["bytes_out"] = static_cast<double>(vorgang.ausgabe.size());
}
BENCHMARK(BM_writeNds)->Arg(40)->Arg(213)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_xmlWriterFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto daten = erklaerung(n);
    for (auto _ : state) {
        std::string text;
        zupo::util::xml::XmlStreamWriter writer(text, "ISO-8859-15", true);
        writer.writeStartElement("Vordruck");
        for (const auto& [feld, wert] : daten->getFelder()) {
            writer.writeEmptyElement("Feld");
            writer.writeAttribute("format", "C");
            writer.writeAttribute("index", std::to_string(feld.getIndizes().back()));
            writer.writeAttribute("nr", getFeldkennung(feld));
            writer.writeAttribute("wert", wert);
        }
        writer.writeEndDocument();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_xmlWriterFloor)->Arg(40)->Arg(213)->Arg(800)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
