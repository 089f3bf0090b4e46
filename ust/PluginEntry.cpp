// The plug-in's exports: initialisation with the registration of the four service getters, the
// getters, the type query and the version queries.

#include "ust/PluginEntry.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "comp/zupoxal2/print/PrintUtils.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "platform/plugin2/HostKontext.h"
#include "platform/plugin2/PluginHost.h"
#include "platform/plugin2/PluginVertrag.h"
#include "rules/run/RuntimeInfo.h"
#include "ust/ProcessingInfoService.h"
#include "ust/SchemaResolverService.h"
#include "ust/SelectListService.h"
#include "ust/UStDataProcessingService.h"
#include "ust/ZupoPluginExports.h"
#include "util/ZupoVersion.h"
#include "util/xml/XmlEncoding.h"

#include <cstring>
#include <exception>
#include <memory>
#include <utility>

namespace zupo::ust {

tarvikrules_27_0::IXAValidator* getValidator()
{
    static zupo_50_2012::XAValidator_zupo_50_2012 validator;
    return &validator;
}

namespace {

using zupo::plugin2::iface::HostKontext;
namespace servicetyp = zupo::plugin2::iface::servicetyp;
namespace LogLevel = zupo::plugin2::iface::LogLevel;

// Logs a failure of an export at level 4; never throws.
void logFehler(const char* export_, const char* meldung) noexcept
{
    try {
        zupo::xal2::pluginLog(LogLevel::Error, "Fehler in ", export_, ": ", meldung);
    } catch (...) {
    }
}

void logFehler(const char* export_, std::exception_ptr fehler) noexcept
{
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        logFehler(export_, e.what());
    } catch (...) {
        logFehler(export_, "unbekannte Ausnahme");
    }
}

// A new service that takes the context over. The allocation comes before the constructor's
// arguments are evaluated, so the context leaves the caller's hands only when the memory is there,
// and the service's base takes it before anything else of the service is built.
template <typename Service, typename... Argumente>
std::unique_ptr<Service> neuerService(std::unique_ptr<HostKontext> kontext, Argumente&&... argumente)
{
    return std::unique_ptr<Service>(new Service(std::forward<Argumente>(argumente)..., kontext.release()));
}

} // namespace

} // namespace zupo::ust

using namespace zupo::ust;

extern "C" {

bool zupo_plugin2_initialize(zupo::plugin2::iface::PluginHost* host)
{
    if (host == nullptr) {
        logFehler("zupo_plugin2_initialize", "kein PluginHost");
        return false;
    }
    try {
        // The XML parser's platform starts with the plug-in, not in its first call: the parser ends the
        // process (its panic handler) when an allocation of that start fails, and leaves itself unusable
        // when it raises there, so a call must never be the one that starts it.
        zupo::util::xml::getDefaultTranscoder();
        host->setVersions(PRODUKTVERSION, DATEIVERSION, zupo::util::getBaseVersion());
        tarvikrules_27_0::RuntimeInfo eigenschaften = tarvikrules_27_0::getRuntimeInfo(getValidator());
        host->registerService(servicetyp::SELECT_LIST, GETTER_SELECTLIST, PLUGIN_ID, eigenschaften);
        host->registerService(servicetyp::PROCESSING_INFO, GETTER_PROCESSINGINFO, PLUGIN_ID, eigenschaften);
        host->registerService(servicetyp::SCHEMA_RESOLVER, GETTER_SCHEMARESOLVER, PLUGIN_ID, eigenschaften);
        eigenschaften[KEY_DRUCKVORLAGE_INFORMATION]
            = zupo::xal2::buildDruckvorlageInformation(zupo::xal2::DRUCKVORLAGE_INFO);
        host->registerService(servicetyp::DATA_PROCESSING, GETTER_DATAPROCESSING, PLUGIN_ID, eigenschaften);
        return true;
    } catch (...) {
        logFehler("zupo_plugin2_initialize", std::current_exception());
        return false;
    }
}

// Each getter owns the context from its first line; what fails is logged and gives null, the
// context deleted with whatever holds it.
zupo::plugin2::iface::ITarvikDataProcessingService* zupo_plugin_get_dataprocessing_service_ust(
    zupo::plugin2::iface::HostKontext* kontext)
{
    std::unique_ptr<HostKontext> besitz(kontext);
    try {
        tarvikrules_27_0::IXAValidator* validator = getValidator();
        return neuerService<UStDataProcessingService>(std::move(besitz), validator, zupo::xal2::packedDruckvorlage,
                                                      zupo::xal2::packedDruckvorlage_storedSize,
                                                      zupo::xal2::DRUCKVORLAGE_INFO)
            .release();
    } catch (...) {
        logFehler(GETTER_DATAPROCESSING, std::current_exception());
        return nullptr;
    }
}

zupo::plugin2::iface::IProcessingInfoService* zupo_plugin_get_processinginformation_service_ust(
    zupo::plugin2::iface::HostKontext* kontext)
{
    std::unique_ptr<HostKontext> besitz(kontext);
    try {
        auto service = neuerService<zupo::xal2::ProcessingInfoService>(std::move(besitz));
        zupo::xal2::fuelleProcessingInfo(*service);
        return service.release();
    } catch (...) {
        logFehler(GETTER_PROCESSINGINFO, std::current_exception());
        return nullptr;
    }
}

zupo::plugin2::iface::ISchemaResolverService* zupo_plugin_get_schema_resolver_service_ust(
    zupo::plugin2::iface::HostKontext* kontext)
{
    std::unique_ptr<HostKontext> besitz(kontext);
    try {
        return neuerService<SchemaResolverService>(std::move(besitz)).release();
    } catch (...) {
        logFehler(GETTER_SCHEMARESOLVER, std::current_exception());
        return nullptr;
    }
}

zupo::plugin2::iface::ISelectListService* zupo_plugin_get_selectlistservice_ust(
    zupo::plugin2::iface::HostKontext* kontext)
{
    std::unique_ptr<HostKontext> besitz(kontext);
    try {
        tarvikrules_27_0::IXAValidator* validator = getValidator();
        return neuerService<zupo::xal2::SelectListService>(std::move(besitz), validator).release();
    } catch (...) {
        logFehler(GETTER_SELECTLIST, std::current_exception());
        return nullptr;
    }
}

void zupo_plugin_get_types(std::list<int>* types)
{
    if (types == nullptr)
        return;
    try {
        types->push_back(servicetyp::DATA_PROCESSING);
    } catch (...) {
        logFehler("zupo_plugin_get_types", std::current_exception());
    }
}

char* getZupoSharedLibFileversion(char* buffer)
{
    if (buffer != nullptr)
        std::memcpy(buffer, DATEIVERSION, sizeof DATEIVERSION);
    return buffer;
}

char* getZupoSharedLibProductversion(char* buffer)
{
    if (buffer != nullptr)
        std::memcpy(buffer, PRODUKTVERSION, sizeof PRODUKTVERSION);
    return buffer;
}

} // extern "C"
