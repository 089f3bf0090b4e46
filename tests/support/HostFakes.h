#pragma once

// Test doubles of the host: getFactoryFuncById over a per-test registry, settings (factory 1),
// progress reporters (factory 4), one recording logger (factory 5) and a job.
//
// The plug-in keeps the first logger it gets for the life of the process, so a test program keeps
// factory 5 as installed at start (the recording logger) and calls resetHost() before each test:
// that resets the logger's lines and levels, the settings and the progress records, and installs
// the default factories 1 and 4 again. A program that tests the plug-in without a logger removes
// factory 5 before anything logs (setFactory(5, nullptr) in main or a global environment).

#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fortschrittsmelder.h"
#include "platform/plugin2/HostEinstellungen.h"
#include "platform/plugin2/HostFactory.h"
#include "platform/plugin2/HostKontext.h"
#include "platform/plugin2/HostLogger.h"
#include "platform/plugin2/INutzdaten.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zupo::test {

namespace iface = zupo::plugin2::iface;

// --- Registry behind getFactoryFuncById.

// Installs (or with null removes) the factory of an id; any id may be used.
void setFactory(int id, ZupoHostFactoryFunc factory);
inline void setFactory(int id, std::nullptr_t) { setFactory(id, ZupoHostFactoryFunc{}); }
template <typename Factory>
void setFactory(int id, Factory factory)
{
    setFactory(id, reinterpret_cast<ZupoHostFactoryFunc>(factory));
}
// How often getFactoryFuncById was asked for the id since the last resetHost.
int factoryAnfragen(int id);
// Resets the doubles below and installs factories 1 and 4 again; factory 5 stays as it is.
void resetHost();
// Resets the doubles when made and again when it goes, so that one fuzz input finds the host as
// the last one found it and leaves nothing of its own behind.
struct HostRuecksetzung {
    HostRuecksetzung() { resetHost(); }
    ~HostRuecksetzung() { resetHost(); }
    HostRuecksetzung(const HostRuecksetzung&) = delete;
    HostRuecksetzung& operator=(const HostRuecksetzung&) = delete;
};

// A host context for tests.
class TestKontext : public iface::HostKontext {};

// --- Settings (factory 1): every settings object reads the store as it is when asked.
struct EinstellungsSpeicher {
    std::map<std::string, int> zahlen;
    std::map<std::string, std::string> texte;
    std::map<std::string, std::string> pfade;
    bool liefertKeinObjekt = false;  // the factory answers null
    std::vector<const iface::HostKontext*> kontexte;  // context of every factory call
};
EinstellungsSpeicher& einstellungen();

// --- Progress (factory 4): every report of every reporter, and how many were made and deleted.
struct FortschrittsBericht {
    int art;
    unsigned int aktuell;
    unsigned int gesamt;
    bool operator==(const FortschrittsBericht& o) const
    {
        return art == o.art && aktuell == o.aktuell && gesamt == o.gesamt;
    }
};
struct FortschrittsProtokoll {
    std::vector<FortschrittsBericht> berichte;
    int erzeugt = 0;
    int geloescht = 0;
    bool liefertKeinObjekt = false;
};
FortschrittsProtokoll& fortschritt();

// --- The one recording logger (factory 5). All levels are on after resetHost.
class TestLogger : public iface::HostLogger {
public:
    void log(const std::string& text, int level) override { zeilen.emplace_back(level, text); }
    bool isEnabled(int level) const override
    {
        ++enabledAnfragen;
        return level >= 0 && level < 5 && an[level];
    }

    // The texts of one level, in order.
    std::vector<std::string> texte(int level) const;
    // Whether any line has exactly this text.
    bool hat(const std::string& text) const;
    void alleAn(bool wert);
    void reset();

    std::vector<std::pair<int, std::string>> zeilen;
    bool an[5] = {true, true, true, true, true};
    mutable int enabledAnfragen = 0;
    std::vector<std::string> namen;  // names the factory was asked with
};
TestLogger& testLogger();

// --- A job with a stable input text that records its calls and owns its data list.
class TestVorgang : public iface::Bearbeitungsvorgang {
public:
    explicit TestVorgang(std::string eingabe = std::string()) : eingabe_(std::move(eingabe)) {}

    const std::string& getEingabeXml() const override
    {
        aufrufe.push_back("getEingabeXml");
        return eingabe_;
    }
    iface::Fallinformation* getFallinformation() override
    {
        aufrufe.push_back("getFallinformation");
        return fallinformation;
    }
    iface::INutzdaten* getNutzdaten() override
    {
        aufrufe.push_back("getNutzdaten");
        return nutzdaten.get();
    }
    void setNutzdaten(iface::INutzdaten* neu) override
    {
        aufrufe.push_back("setNutzdaten");
        nutzdaten.reset(neu);
    }
    void setDatenTeilBereich(const iface::DatenTeilBereich& neu) override
    {
        aufrufe.push_back("setDatenTeilBereich");
        bereich = neu;
        hatBereich = true;
    }
    void setAusgabeXml(const std::string& xml) override
    {
        aufrufe.push_back("setAusgabeXml");
        ausgabe = xml;
        hatAusgabe = true;
    }

    // The DatenTeil range as text (empty without one).
    std::string bereichText() const { return hatBereich ? std::string(bereich.start, bereich.laenge) : std::string(); }
    // Number of calls of one operation.
    int anzahl(const std::string& aufruf) const;

    std::unique_ptr<iface::INutzdaten> nutzdaten;
    iface::Fallinformation* fallinformation = nullptr;  // not owned
    iface::DatenTeilBereich bereich;
    bool hatBereich = false;
    std::string ausgabe;
    bool hatAusgabe = false;
    mutable std::vector<std::string> aufrufe;

private:
    const std::string eingabe_;
};

} // namespace zupo::test
