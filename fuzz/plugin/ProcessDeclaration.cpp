// A whole processing call through the loaded plug-in, as a host makes it: arbitrary bytes as the
// declaration (imported as EDS or NDS) and, when the first byte asks for it, as the result
// document the host hands in. Every answer is one of the documented codes; a successful call
// leaves a well-formed result document, any other leaves the host's text as it was; and no
// exception escapes to the operation's last guard, except the one for an unreadable document.

#include "fuzz/FuzzTarget.h"
#include "platform/host/HostFabriken.h"
#include "platform/host/PluginLader.h"
#include "platform/plugin2/HostLogger.h"
#include "platform/plugin2/PluginVertrag.h"
#include "platform/plugin2/standin/StandinFehlertexte.h"
#include "platform/plugin2/standin/StandinFinanzamtsdaten.h"
#include "platform/plugin2/standin/StandinVorgang.h"
#include "util/xml/XPathQuery.h"
#include "util/xml/XmlQueryReader.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

using zupo::fuzz::require;
namespace standin = zupo::plugin2::standin;
namespace ergebnis = zupo::plugin2::iface::ergebnis;

namespace {

// The warnings and errors the plug-in logs during one input.
class Protokoll : public zupo::plugin2::iface::HostLogger {
public:
    void log(const std::string& text, int level) override
    {
        if (level >= zupo::plugin2::iface::LogLevel::Warn)
            zeilen.push_back(text);
    }
    bool isEnabled(int level) const override { return level >= zupo::plugin2::iface::LogLevel::Warn; }

    std::vector<std::string> zeilen;
};

struct Plugin {
    Protokoll protokoll;
    std::unique_ptr<zupo::host::PluginLader> lader;
    std::unique_ptr<zupo::plugin2::iface::ITarvikDataProcessingService> service;

    Plugin()
    {
        zupo::host::setHostLogger(&protokoll);
        lader = std::make_unique<zupo::host::PluginLader>(std::make_shared<standin::StandinEinstellungen>());
        std::string fehler;
        require(lader->lade(ZUPO_FUZZ_PLUGIN, fehler), "the plug-in does not load: " + fehler);
        service = lader->getDataProcessing(fehler);
        require(service != nullptr, "no data-processing service: " + fehler);
    }
    ~Plugin()
    {
        service.reset();
        lader.reset();
        zupo::host::setHostLogger(nullptr);
    }
};

Plugin& plugin()
{
    static Plugin geladen;
    return geladen;
}

const std::set<int> IMPORT_CODES = {ergebnis::OK, ergebnis::XML_LESEFEHLER, ergebnis::FELD_EINGEFUEGT,
                                    ergebnis::ZU_VIELE_NUTZDATEN, ergebnis::ZU_VIELE_NUTZDATENBLOECKE};
const std::set<int> PROCESS_CODES = {ergebnis::OK,
                                     ergebnis::FEHLER_GEFUNDEN,
                                     ergebnis::NUR_HINWEISE,
                                     ergebnis::INKONSISTENTER_ZUSTAND,
                                     ergebnis::INTERNER_FEHLER,
                                     ergebnis::UNGUELTIGER_EMPFAENGER,
                                     ergebnis::NUTZDATENTICKET_MEHRFACH,
                                     ergebnis::FELD_EINGEFUEGT};
const std::set<int> ERFOLG_CODES = {ergebnis::OK, ergebnis::FEHLER_GEFUNDEN, ergebnis::NUR_HINWEISE};

// The last guard of every operation logs an escaped exception with this beginning.
const std::string GUARD = "Fehler in zupo::ust::UStDataProcessingService::";
const std::string UNLESBARES_ERGEBNIS = GUARD + "process: Fehler beim Einlesen des XML-Dokuments";

void requireNichtsEntkommen(const std::vector<std::string>& zeilen)
{
    for (const std::string& zeile : zeilen)
        require(zeile.rfind(GUARD, 0) != 0 || zeile == UNLESBARES_ERGEBNIS, "an exception escaped: " + zeile);
}

bool wohlgeformt(const std::string& dokument)
{
    zupo::util::xml::XPathQuery abfrage;
    const std::size_t wurzel = abfrage.addQuery(zupo::util::xml::XPathQueryNode("/ZupoBearbeiteVorgang", 1));
    const zupo::util::xml::XPathQueryResult ergebnis
        = zupo::util::xml::queryXml(dokument.data(), dokument.size(), abfrage, std::string(), nullptr, std::string());
    return !ergebnis.hasError() && ergebnis.hasMatch(wurzel);
}

} // namespace

ZUPO_FUZZ_TARGET(process)
{
    zupo::fuzz::Input input(data, size);
    const std::uint8_t choice = input.byte();
    std::string dokument = (choice & 2) ? input.text('\0') : std::string();
    Plugin& geladen = plugin();
    // What was logged for this input goes with it.
    struct Leeren {
        std::vector<std::string>& zeilen;
        ~Leeren() { zeilen = {}; }
    } leeren{geladen.protokoll.zeilen};

    standin::StandinVorgang vorgang(input.rest());
    const int importiert = (choice & 1) ? geladen.service->importNds(vorgang) : geladen.service->importEds(vorgang);
    require(IMPORT_CODES.count(importiert) == 1, "import code " + std::to_string(importiert));
    requireNichtsEntkommen(geladen.protokoll.zeilen);
    if (importiert != 0)
        return 0;

    standin::StandinFinanzamtsdaten finanzamtsdaten;
    standin::StandinFehlertexte fehlertexte;
    const std::string vorher = dokument;
    const int code = geladen.service->process(vorgang, finanzamtsdaten, fehlertexte, dokument);
    require(PROCESS_CODES.count(code) == 1, "process code " + std::to_string(code));
    requireNichtsEntkommen(geladen.protokoll.zeilen);
    if (ERFOLG_CODES.count(code) == 1)
        require(wohlgeformt(dokument), "the result document is not well formed:\n" + dokument);
    else
        require(dokument == vorher, "a failed call changed the result document");
    return 0;
}
