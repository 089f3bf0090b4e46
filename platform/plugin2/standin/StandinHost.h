#pragma once

#include "platform/plugin2/Fortschrittsmelder.h"
#include "platform/plugin2/HostKontext.h"
#include "platform/plugin2/PluginHost.h"
#include "platform/plugin2/standin/StandinEinstellungen.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zupo::plugin2::iface {
class HostDateipfad;
class HostEinstellungen;
class HostLogger;
class IFileSystemObject;
} // namespace zupo::plugin2::iface

namespace zupo::plugin2::standin {

// The context a stand-in host hands to every service getter: the settings of the run.
class StandinKontext : public zupo::plugin2::iface::HostKontext {
public:
    explicit StandinKontext(std::shared_ptr<const StandinEinstellungen> einstellungen)
        : einstellungen_(std::move(einstellungen))
    {
    }
    const StandinEinstellungen& getEinstellungen() const { return *einstellungen_; }

private:
    std::shared_ptr<const StandinEinstellungen> einstellungen_;
};

// A progress reporter that keeps its reports (factory 4).
class StandinFortschritt : public zupo::plugin2::iface::Fortschrittsmelder {
public:
    struct Meldung {
        int kind;
        unsigned current;
        unsigned total;
    };
    void report(int kind, unsigned int current, unsigned int total) override
    {
        meldungen.push_back({kind, current, total});
    }
    std::vector<Meldung> meldungen;
};

// Records what the plug-in reports at initialisation.
class AufzeichnenderPluginHost : public zupo::plugin2::iface::PluginHost {
public:
    struct Registrierung {
        int type;
        std::string getterName;
        std::string pluginId;
        std::map<std::string, std::string> properties;
    };
    struct Versionen {
        std::string product;
        std::string file;
        std::string framework;
    };

    void setVersions(const std::string& productVersion, const std::string& fileVersion,
                     const std::string& frameworkVersion) override
    {
        versionen.push_back({productVersion, fileVersion, frameworkVersion});
    }
    void registerService(int type, const std::string& getterName, const std::string& pluginId,
                         const std::map<std::string, std::string>& properties) override
    {
        registrierungen.push_back({type, getterName, pluginId, properties});
    }

    std::vector<Versionen> versionen;
    std::vector<Registrierung> registrierungen;
};

// The factories of a stand-in host. Factories 1 to 4 take a StandinKontext (another context
// gives none); factory 5 hands out the logger installed with setLogger, for every name.
zupo::plugin2::iface::HostEinstellungen* erzeugeEinstellungen(const zupo::plugin2::iface::HostKontext* kontext);
zupo::plugin2::iface::HostDateipfad* erzeugeDateipfad(const zupo::plugin2::iface::HostKontext* kontext);
zupo::plugin2::iface::IFileSystemObject* erzeugeFileSystemObject(const zupo::plugin2::iface::HostKontext* kontext);
zupo::plugin2::iface::Fortschrittsmelder* erzeugeFortschrittsmelder(const zupo::plugin2::iface::HostKontext* kontext);
zupo::plugin2::iface::HostLogger* erzeugeLogger(const char* name);

// The logger of factory 5 (not owned; null means none).
void setLogger(zupo::plugin2::iface::HostLogger* logger);

} // namespace zupo::plugin2::standin
