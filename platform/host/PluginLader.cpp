/*
 * Opens a plug-in library, lets it register its services with the recording host, and later looks
 * up a registered getter by service type. A getter call hands over a fresh context and yields an
 * owned service object. lade() must succeed first, because the lookups read both the library
 * handle and the registrations it leaves behind. Exceptions from the plug-in are turned into
 * messages here, so callers see only false or null.
 */
#include "platform/host/PluginLader.h"

#include "platform/plugin2/PluginVertrag.h"

#include <cstring>
#include <dlfcn.h>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zupo::host {

namespace {

using zupo::plugin2::iface::HostKontext;
namespace iface = zupo::plugin2::iface;
namespace servicetyp = zupo::plugin2::iface::servicetyp;

// The message of the exception in flight.
std::string meldung()
{
    // Rethrows in order to sort by type, which works only while a handler is active; called
    // outside a catch block the bare throw would end the process.
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unbekannte Ausnahme";
    }
}

// Calls a getter whose address is known only as an untyped pointer; Service must be the interface
// that the registered type stands for, since nothing checks the cast.
template <typename Service>
std::unique_ptr<Service> rufeGetter(void* adresse, HostKontext* kontext, std::string& fehler, const Terminaltext& t)
{
    // The lookup has already put its reason in fehler, so the message is left as it is. Deleting a
    // null context does nothing.
    if (adresse == nullptr) {
        delete kontext;
        return nullptr;
    }
    try {
        Service* service = reinterpret_cast<iface::ServiceGetterFunc<Service>>(adresse)(kontext);
        if (service == nullptr)
            fehler = "Der Service-Getter lieferte kein Objekt";
        return std::unique_ptr<Service>(service);
    } catch (...) {
        // The getter owned the context from the call on.
        fehler = t("Ausnahme im Service-Getter: " + meldung());
        return nullptr;
    }
}

// False for an entry that exists and is no regular file: dlopen would block on a FIFO. What cannot
// be opened is left to dlopen, which says why.
bool istLadbar(const std::string& pfad)
{
    // With O_NONBLOCK the open of a FIFO returns at once instead of waiting for a writer, and
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return true;
    struct stat info {};
    // The open followed symbolic links, so a link to a regular file passes, while a directory,
    // which can be opened for reading, is turned away.
    const bool regulaer = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regulaer;
}

} // namespace

PluginLader::PluginLader(std::shared_ptr<const zupo::plugin2::standin::StandinEinstellungen> einstellungen,
                         Terminaltext terminal)
    : einstellungen_(std::move(einstellungen)), t_(terminal)
{
}

// Runs before the members are destroyed. A service still alive here would be left with code that
// is no longer mapped.
PluginLader::~PluginLader()
{
    if (handle_ != nullptr)
        ::dlclose(handle_);
}

bool PluginLader::lade(const std::string& pfad, std::string& fehler)
{
    if (handle_ != nullptr) {
        fehler = "Plug-in ist bereits geladen";
        return false;
    }
    // A bare name would be searched on the library path; the host takes only what it is given.
    const std::string name = pfad.find('/') == std::string::npos ? "./" + pfad : pfad;
    if (!istLadbar(name)) {
        fehler = t_("Plug-in kann nicht geladen werden: ") + pfad + t_(": keine reguläre Datei");
        return false;
    }
    // RTLD_NOW makes an unresolved function fail here, with a reason, and not at some later call;
    // RTLD_LOCAL keeps the plug-in's symbols out of the lookup of libraries loaded afterwards.
    handle_ = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* grund = ::dlerror();
        fehler = t_("Plug-in kann nicht geladen werden: ") + std::string(grund != nullptr ? grund : pfad);
        return false;
    }
    // From here on a failure leaves handle_ set: the destructor still unloads the library, and a
    // second lade() on this object is refused.
    void* init = symbol("zupo_plugin2_initialize", fehler);
    if (init == nullptr)
        return false;
    try {
        // The plug-in gets the address of host_, a member, so the host it sees lives as long as
        // the loader.
        if (!reinterpret_cast<iface::InitializeFunc>(init)(&host_)) {
            fehler = "zupo_plugin2_initialize meldet einen Fehler";
            return false;
        }
    } catch (...) {
        fehler = t_("Ausnahme in zupo_plugin2_initialize: " + meldung());
        return false;
    }
    return true;
}

void* PluginLader::symbol(const char* name, std::string& fehler)
{
    if (handle_ == nullptr) {
        fehler = "Kein Plug-in geladen";
        return nullptr;
    }
    ::dlerror();
    void* adresse = ::dlsym(handle_, name);
    if (adresse == nullptr)
        fehler = std::string("Export fehlt im Plug-in: ") + name;
    return adresse;
}

// Takes the first registration of the type, so a second one of the same type is not reached. The
// getter's name comes from the plug-in and may still lack an export, which symbol() reports.
void* PluginLader::getter(int typ, std::string& fehler)
{
    for (const auto& registrierung : host_.registrierungen)
        if (registrierung.type == typ)
            return symbol(registrierung.getterName.c_str(), fehler);
    fehler = "Das Plug-in hat keinen Service des Typs " + std::to_string(typ) + " registriert";
    return nullptr;
}

// The caller must pass the new context on to a getter, which takes ownership of it; the settings
// behind it are shared by all contexts.
HostKontext* PluginLader::neuerKontext()
{
    return new zupo::plugin2::standin::StandinKontext(einstellungen_);
}

std::unique_ptr<zupo::plugin2::iface::ITarvikDataProcessingService> PluginLader::getDataProcessing(std::string& fehler)
{
    // Without an address no context is created, so there is nothing to release when the lookup
    // failed. The three getters below follow the same pattern.
    void* adresse = getter(servicetyp::DATA_PROCESSING, fehler);
    return rufeGetter<zupo::plugin2::iface::ITarvikDataProcessingService>(adresse, adresse ? neuerKontext() : nullptr,
                                                                          fehler, t_);
}

std::unique_ptr<zupo::plugin2::iface::IProcessingInfoService> PluginLader::getProcessingInfo(std::string& fehler)
{
    void* adresse = getter(servicetyp::PROCESSING_INFO, fehler);
    return rufeGetter<zupo::plugin2::iface::IProcessingInfoService>(adresse, adresse ? neuerKontext() : nullptr, fehler,
                                                                    t_);
}

std::unique_ptr<zupo::plugin2::iface::ISchemaResolverService> PluginLader::getSchemaResolver(std::string& fehler)
{
    void* adresse = getter(servicetyp::SCHEMA_RESOLVER, fehler);
    return rufeGetter<zupo::plugin2::iface::ISchemaResolverService>(adresse, adresse ? neuerKontext() : nullptr, fehler,
                                                                    t_);
}

std::unique_ptr<zupo::plugin2::iface::ISelectListService> PluginLader::getSelectList(std::string& fehler)
{
    void* adresse = getter(servicetyp::SELECT_LIST, fehler);
    return rufeGetter<zupo::plugin2::iface::ISelectListService>(adresse, adresse ? neuerKontext() : nullptr, fehler,
                                                                t_);
}

bool PluginLader::getTypes(std::list<int>& types, std::string& fehler)
{
    void* adresse = symbol("zupo_plugin_get_types", fehler);
    if (adresse == nullptr)
        return false;
    try {
        reinterpret_cast<iface::GetTypesFunc>(adresse)(&types);
        return true;
    } catch (...) {
        fehler = t_("Ausnahme in zupo_plugin_get_types: " + meldung());
        return false;
    }
}

bool PluginLader::getVersionen(std::string& dateiversion, std::string& produktversion, std::string& fehler)
{
    void* datei = symbol("getZupoSharedLibFileversion", fehler);
    // Both exports are looked up before either is called, so a missing one leaves the two result
    // texts unchanged.
    void* produkt = datei != nullptr ? symbol("getZupoSharedLibProductversion", fehler) : nullptr;
    if (produkt == nullptr)
        return false;
    try {
        // The exports write without a length: 16 and 12 bytes; 32 leave room.
        char puffer[32];
        // Zeroing ends the text even if the export writes no terminator: after 16 written bytes
        // the seventeenth is still zero. The second clearing removes what the first call left.
        std::memset(puffer, 0, sizeof puffer);
        reinterpret_cast<iface::GetVersionFunc>(datei)(puffer);
        puffer[sizeof puffer - 1] = '\0';
        dateiversion = puffer;
        std::memset(puffer, 0, sizeof puffer);
        reinterpret_cast<iface::GetVersionFunc>(produkt)(puffer);
        puffer[sizeof puffer - 1] = '\0';
        produktversion = puffer;
        return true;
    } catch (...) {
        fehler = t_("Ausnahme in den Versions-Exporten: " + meldung());
        return false;
    }
}

} // namespace zupo::host
