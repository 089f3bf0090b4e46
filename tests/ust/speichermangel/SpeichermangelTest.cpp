// Memory running out in a whole call through the loaded plug-in, as a host makes it: importEds of the
// correct example, process and its result document, with the allocations of the call failing one at a
// time. Every call answers with a result code, a failed allocation gives no wrong success, nothing leaks,
// and the next call without failures gives the result document of a fresh process.
//
// What is process-wide (the name table, the index stock, the metadata) is built by the first call of a
// process, so each run of a first call has a child process of its own; the parent never loads the plug-in.
//
// The XML parser keeps what it had allocated when one of its own allocations fails (it leaves an
// OutOfMemoryException without cleaning up), so where the parser's code asked for the failed allocation,
// the blocks it asked for are not counted and LeakSanitizer is not asked.

#include "platform/host/HostFabriken.h"
#include "platform/host/PluginLader.h"
#include "platform/plugin2/HostLogger.h"
#include "platform/plugin2/PluginVertrag.h"
#include "platform/plugin2/standin/StandinFehlertexte.h"
#include "platform/plugin2/standin/StandinFinanzamtsdaten.h"
#include "platform/plugin2/standin/StandinVorgang.h"
#include "tests/support/allokation/FehlschlagendeAllokation.h"
#include "tests/support/allokation/KindProzess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace standin = zupo::plugin2::standin;
namespace ergebnis = zupo::plugin2::iface::ergebnis;
namespace allokation = zupo::test::allokation;

constexpr char PARSER[] = "libxerces-c";

// Every k-th allocation of a first call fails (it has some 40,000; a run takes a process of its own and
// twenty times as long under the sanitizers).
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t SCHRITT_ERSTER_AUFRUF = 397;
#else
constexpr std::uint64_t SCHRITT_ERSTER_AUFRUF = 97;
#endif

// Keeps the last warning or error the plug-in logs, without allocating: the logger is the host's, and its
// allocations are no part of the plug-in's call.
class LetzteMeldung : public zupo::plugin2::iface::HostLogger {
public:
    void log(const std::string& text, int) override
    {
        const std::size_t laenge = std::min(text.size(), sizeof text_ - 1);
        std::memcpy(text_, text.data(), laenge);
        text_[laenge] = '\0';
    }
    bool isEnabled(int level) const override { return level >= zupo::plugin2::iface::LogLevel::Warn; }
    void leere() { text_[0] = '\0'; }
    const char* text() const { return text_; }

private:
    char text_[512] = {};
};

LetzteMeldung& meldung()
{
    static LetzteMeldung logger;
    return logger;
}

std::string liesBeispiel(const std::string& name)
{
    std::ifstream in(std::string(ZUPO_TEST_QUELLEN) + "/examples/" + name, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << in.rdbuf();
    return inhalt.str();
}

// The correct example.
const std::string& korrekt()
{
    static const std::string text = liesBeispiel("ust2012-korrekt.xml");
    return text;
}

// The example with findings and a second period of the entrepreneurship that begins before the first one
// ends, so that a rule on two date ranges reports a finding too.
const std::string& mitBefunden()
{
    static const std::string text = [] {
        std::string beispiel = liesBeispiel("ust2012-befunde.xml");
        const std::string erster = "<Feld nr=\"3001401\" lfdNr=\"1\" index=\"1\" wert=\"01.01-31.12\"/>";
        const std::size_t stelle = beispiel.find(erster);
        if (stelle == std::string::npos)
            throw std::runtime_error("ust2012-befunde.xml hat den ersten Zeitraum nicht");
        beispiel.insert(stelle + erster.size(), "<Feld nr=\"3001501\" lfdNr=\"1\" index=\"1\" wert=\"01.06-30.09\"/>");
        return beispiel;
    }();
    return text;
}

// The answers of a whole call.
struct Antwort {
    int import = -1;
    int process = -1; // -1: not called, the import refused
    std::string dokument;
    std::uint64_t allokationen = 0;
    bool fehlschlag = false;      // the allocation that was to fail was reached
    bool fehlschlagFremd = false; // and the parser asked for it

    Antwort()
    {
        // The document holds one block whatever the call makes of it, so runs compare by their blocks.
        dokument.reserve(8192);
    }
};

struct Plugin {
    std::unique_ptr<zupo::host::PluginLader> lader;
    std::unique_ptr<zupo::plugin2::iface::ITarvikDataProcessingService> service;

    Plugin()
    {
        zupo::host::setHostLogger(&meldung());
        lader = std::make_unique<zupo::host::PluginLader>(std::make_shared<standin::StandinEinstellungen>());
        std::string fehler;
        if (!lader->lade(ZUPO_TEST_PLUGIN, fehler) || !(service = lader->getDataProcessing(fehler)))
            throw std::runtime_error(fehler);
        if (!allokation::setzeFremdbibliothek(PARSER))
            throw std::runtime_error(std::string(PARSER) + " ist nicht geladen");
    }
    ~Plugin()
    {
        service.reset();
        lader.reset();
    }

    // The whole call on the declaration, the allocation of the number failing (0: none).
    void rufeAuf(const std::string& deklaration, Antwort& antwort, std::uint64_t fehlschlag = 0)
    {
        standin::StandinVorgang vorgang(deklaration);
        standin::StandinFinanzamtsdaten finanzamtsdaten;
        standin::StandinFehlertexte fehlertexte;
        meldung().leere();
        allokation::starte(fehlschlag);
        antwort.import = service->importEds(vorgang);
        if (antwort.import == ergebnis::OK)
            antwort.process = service->process(vorgang, finanzamtsdaten, fehlertexte, antwort.dokument);
        antwort.allokationen = allokation::stoppe();
        antwort.fehlschlag = allokation::getFehlschlaege() == 1;
        antwort.fehlschlagFremd = allokation::istFehlschlagFremd();
    }
};

// The blocks allocated so far: all, and those the parser asked for.
struct Bloecke {
    std::int64_t alle = allokation::getBelegt();
    std::int64_t parser = allokation::getBelegtFremd();
};

// The blocks allocated between the two counts; with ohneParser those the parser asked for are left out.
std::string vergleicheBloecke(const Bloecke& vorher, const Bloecke& nachher, const Bloecke& richtig, bool ohneParser)
{
    const std::int64_t alle = nachher.alle - vorher.alle;
    const std::int64_t parser = nachher.parser - vorher.parser;
    if (alle - parser != richtig.alle - richtig.parser || (!ohneParser && parser != richtig.parser))
        return "belegt: " + std::to_string(alle) + " Blöcke (" + std::to_string(parser) + " des Parsers) statt "
               + std::to_string(richtig.alle) + " (" + std::to_string(richtig.parser) + ")";
    return "";
}

// The Telenummer is drawn anew for each call.
std::string ohneTelenummer(const std::string& dokument)
{
    return std::regex_replace(dokument, std::regex("<Telenummer>[^<]*</Telenummer>"), "<Telenummer/>");
}

std::string beschreibe(const Antwort& antwort)
{
    return "import " + std::to_string(antwort.import) + ", process " + std::to_string(antwort.process)
           + ", zuletzt geloggt \"" + meldung().text() + "\"";
}

// What a call that met a failed allocation may answer: a refusal that left the document empty, or the
// answer of the call without failures.
std::string pruefeAntwort(const Antwort& antwort, const Antwort& richtig)
{
    if (!antwort.fehlschlag)
        return "die Allokation wurde nicht erreicht";
    if (antwort.import != ergebnis::OK)
        return antwort.import == ergebnis::XML_LESEFEHLER && antwort.dokument.empty()
                   ? ""
                   : "Import falsch verweigert: " + beschreibe(antwort);
    if (antwort.process != richtig.process)
        return antwort.process == ergebnis::INTERNER_FEHLER && antwort.dokument.empty()
                   ? ""
                   : "falsche Antwort: " + beschreibe(antwort);
    if (ohneTelenummer(antwort.dokument) != ohneTelenummer(richtig.dokument))
        return "falsches Dokument bei " + beschreibe(antwort) + ":\n" + antwort.dokument;
    return "";
}

std::string pruefeGleich(const Antwort& antwort, const Antwort& richtig)
{
    if (antwort.import != richtig.import || antwort.process != richtig.process
        || ohneTelenummer(antwort.dokument) != ohneTelenummer(richtig.dokument))
        return "der Aufruf danach weicht ab: " + beschreibe(antwort) + "\n" + antwort.dokument;
    return "";
}

// Blocks that LeakSanitizer finds unreachable (under AddressSanitizer only).
std::string lecks()
{
#if defined(__SANITIZE_ADDRESS__)
    if (__lsan_do_recoverable_leak_check() != 0)
        return "LeakSanitizer meldet verlorenen Speicher";
#endif
    return "";
}

// A fresh process's answer without failures, made in a child: the plug-in loaded, called and unloaded.
Antwort referenz(const std::string& deklaration, int code)
{
    const std::string bericht = allokation::imKind([&] {
        Antwort antwort;
        {
            Plugin plugin;
            plugin.rufeAuf(deklaration, antwort);
        }
        return std::to_string(antwort.import) + " " + std::to_string(antwort.process) + "\n" + antwort.dokument;
    });
    Antwort r;
    std::istringstream kopf(bericht.substr(0, bericht.find('\n')));
    kopf >> r.import >> r.process;
    r.dokument = bericht.substr(bericht.find('\n') + 1);
    if (r.import != ergebnis::OK || r.process != code)
        throw std::runtime_error("der Aufruf ohne Fehlschlag gelingt nicht: " + bericht);
    return r;
}

// Two calls, the first with the allocation of the number failing, the second without; each answers as it
// may, and between them the blocks grow by as many as given (those the parser asked for aside when it
// asked for the failed allocation, which only a run in a process of its own, imKind, may meet); there
// LeakSanitizer is asked as well. Empty when all is right.
std::string pruefeZweiAufrufe(Plugin& plugin, const std::string& deklaration, std::uint64_t nummer,
                              const Antwort& richtig, const Bloecke& zuwachs, bool imKind)
{
    Antwort erste;
    Antwort zweite;
    const Bloecke vorher;
    plugin.rufeAuf(deklaration, erste, nummer);
    plugin.rufeAuf(deklaration, zweite);
    std::string befund = pruefeAntwort(erste, richtig);
    if (befund.empty())
        befund = pruefeGleich(zweite, richtig);
    if (befund.empty())
        befund = vergleicheBloecke(vorher, Bloecke(), zuwachs, erste.fehlschlagFremd);
    if (befund.empty() && erste.fehlschlagFremd && !imKind)
        befund = "der Parser fragte nach der Allokation, anders als im Aufruf davor";
    if (befund.empty() && imKind && !erste.fehlschlagFremd)
        befund = lecks();
    return befund;
}

// The first call of a process, with each k-th of its allocations failing, each run in a process of its own
// that has just loaded the plug-in: the first build of the metadata, of the name table and of the index
// stock is part of it.
TEST(Speichermangel, ErsterAufrufEinesProzesses)
{
    const std::string& deklaration = korrekt();
    const Antwort richtig = referenz(deklaration, ergebnis::OK);
    const std::string bericht = allokation::imKind([&]() -> std::string {
        Plugin plugin;
        // Two calls without failures: their allocations and the blocks they leave.
        Bloecke zuwachs{0, 0};
        std::uint64_t anzahl = 0;
        const std::string leer = allokation::imKind([&] {
            Antwort erste;
            Antwort zweite;
            const Bloecke vorher;
            plugin.rufeAuf(deklaration, erste);
            plugin.rufeAuf(deklaration, zweite);
            const Bloecke nachher;
            return std::to_string(erste.allokationen) + " " + std::to_string(nachher.alle - vorher.alle) + " "
                   + std::to_string(nachher.parser - vorher.parser) + "\n" + pruefeGleich(erste, richtig)
                   + pruefeGleich(zweite, richtig);
        });
        std::istringstream(leer) >> anzahl >> zuwachs.alle >> zuwachs.parser;
        if (anzahl < 1000 || leer.find('\n') + 1 != leer.size())
            return "ohne Fehlschlag: " + leer;
        const std::uint64_t schritt = SCHRITT_ERSTER_AUFRUF;
        std::printf("Erster Aufruf: %llu Allokationen, jede %llu.\n", static_cast<unsigned long long>(anzahl),
                    static_cast<unsigned long long>(schritt));
        for (std::uint64_t nummer = 1; nummer <= anzahl; nummer += schritt) {
            const std::string befund = allokation::imKind(
                [&] { return pruefeZweiAufrufe(plugin, deklaration, nummer, richtig, zuwachs, true); });
            if (!befund.empty())
                return "Allokation " + std::to_string(nummer) + " von " + std::to_string(anzahl) + ": " + befund;
        }
        return "";
    });
    EXPECT_EQ("", bericht);
}

// A call after the first, with each of its allocations failing in turn, all in one process: each failure
// leaves the process as it was, so that the next call gives what the first gave. A run whose failed
// allocation the parser asks for goes with a child of its own, which takes the parser's blocks along. The
// correct example, and one with findings whose rules read numbers, texts and date ranges.
TEST(Speichermangel, WeitererAufruf)
{
    const struct {
        const char* name;
        const std::string& deklaration;
        int code;
    } faelle[] = {{"korrekt", korrekt(), ergebnis::OK}, {"mit Befunden", mitBefunden(), ergebnis::FEHLER_GEFUNDEN}};
    for (const auto& fall : faelle) {
        const Antwort richtig = referenz(fall.deklaration, fall.code);
        const std::string bericht = allokation::imKind([&]() -> std::string {
            Plugin plugin;
            Antwort erste;
            plugin.rufeAuf(fall.deklaration, erste);
            Antwort warm;
            plugin.rufeAuf(fall.deklaration, warm);
            const std::uint64_t anzahl = warm.allokationen;
            std::vector<bool> desParsers(anzahl + 1);
            for (std::uint64_t nummer = 1; nummer <= anzahl; ++nummer)
                desParsers[nummer] = allokation::warFremd(nummer);
            std::printf("Weiterer Aufruf %s: %llu Allokationen, %llu des Parsers.\n", fall.name,
                        static_cast<unsigned long long>(anzahl),
                        static_cast<unsigned long long>(std::count(desParsers.begin(), desParsers.end(), true)));
            for (std::uint64_t nummer = 1; nummer <= anzahl; ++nummer) {
                const auto lauf = [&] {
                    return pruefeZweiAufrufe(plugin, fall.deklaration, nummer, richtig, Bloecke{0, 0},
                                             desParsers[nummer]);
                };
                const std::string befund = desParsers[nummer] ? allokation::imKind(lauf) : lauf();
                if (!befund.empty())
                    return "Allokation " + std::to_string(nummer) + " von " + std::to_string(anzahl) + ": " + befund;
            }
            return lecks();
        });
        EXPECT_EQ("", bericht) << fall.name;
    }
}

} // namespace
