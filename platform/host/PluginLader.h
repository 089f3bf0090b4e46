#pragma once

// Loads the plug-in with dlopen, initialises it with a recording host and hands out its services.
// Every call into the plug-in is guarded; the services are deleted by their owners (unique
// pointers) before the library is unloaded.

#include "platform/host/Terminaltext.h"
#include "platform/plugin2/IProcessingInfoService.h"
#include "platform/plugin2/ISchemaResolverService.h"
#include "platform/plugin2/ISelectListService.h"
#include "platform/plugin2/ITarvikDataProcessingService.h"
#include "platform/plugin2/standin/StandinEinstellungen.h"
#include "platform/plugin2/standin/StandinHost.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace zupo::host {

class PluginLader {
public:
    // Settings handed to every service through its context; the messages are written for the
    // terminal (paths and the C library's reasons as given).
    explicit PluginLader(std::shared_ptr<const zupo::plugin2::standin::StandinEinstellungen> einstellungen,
                         Terminaltext terminal = Terminaltext());
    // Unloads the library; every service obtained must have been deleted before.
    ~PluginLader();
    PluginLader(const PluginLader&) = delete;
    PluginLader& operator=(const PluginLader&) = delete;

    // Loads the library and calls zupo_plugin2_initialize. False with a message on failure.
    bool lade(const std::string& pfad, std::string& fehler);

    const zupo::plugin2::standin::AufzeichnenderPluginHost& getHost() const { return host_; }

    // A new service of the registered type, or null (with a message) when the plug-in registered
    // none, the getter is missing or it failed.
    std::unique_ptr<zupo::plugin2::iface::ITarvikDataProcessingService> getDataProcessing(std::string& fehler);
    std::unique_ptr<zupo::plugin2::iface::IProcessingInfoService> getProcessingInfo(std::string& fehler);
    std::unique_ptr<zupo::plugin2::iface::ISchemaResolverService> getSchemaResolver(std::string& fehler);
    std::unique_ptr<zupo::plugin2::iface::ISelectListService> getSelectList(std::string& fehler);

    // The plug-in's type list, the version texts of the two version exports.
    bool getTypes(std::list<int>& types, std::string& fehler);
    bool getVersionen(std::string& dateiversion, std::string& produktversion, std::string& fehler);

private:
    void* getter(int typ, std::string& fehler);
    void* symbol(const char* name, std::string& fehler);
    zupo::plugin2::iface::HostKontext* neuerKontext();

    std::shared_ptr<const zupo::plugin2::standin::StandinEinstellungen> einstellungen_;
    Terminaltext t_;
    zupo::plugin2::standin::AufzeichnenderPluginHost host_;
    void* handle_ = nullptr;
};

} // namespace zupo::host
