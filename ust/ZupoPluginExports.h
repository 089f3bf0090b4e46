#pragma once

// The plug-in's eight C exports. The host resolves them by name after loading the library; the
// plug-in id of every registration is "USt_2012".
//
// getZupoSharedLibFileversion writes 16 bytes ("2016, 10, 29, 0" and its terminating zero) and
// getZupoSharedLibProductversion 12 bytes ("25, 2, 4, 0" and its zero) into the caller's buffer.
// No length is passed, so the writes are unbounded: the caller must provide at least that much
// room (32 bytes leave a margin).

#include "platform/plugin2/HostApi.h"
#include "platform/plugin2/PluginVertrag.h"

#include <list>
#include <type_traits>

#define ZUPO_PLUGIN_EXPORT __attribute__((visibility("default")))

extern "C" {

// Reports the versions and registers the four service getters (types 1, 4, 7, 2). False when a
// call failed; registrations made before the failure stay made.
ZUPO_PLUGIN_EXPORT bool zupo_plugin2_initialize(zupo::plugin2::iface::PluginHost* host);

// The getters: a new service that owns the given context from then on, or null when it could
// not be made (the context is deleted then). The host deletes the service.
ZUPO_PLUGIN_EXPORT zupo::plugin2::iface::ITarvikDataProcessingService* zupo_plugin_get_dataprocessing_service_ust(
    zupo::plugin2::iface::HostKontext* kontext);
ZUPO_PLUGIN_EXPORT zupo::plugin2::iface::IProcessingInfoService* zupo_plugin_get_processinginformation_service_ust(
    zupo::plugin2::iface::HostKontext* kontext);
ZUPO_PLUGIN_EXPORT zupo::plugin2::iface::ISchemaResolverService* zupo_plugin_get_schema_resolver_service_ust(
    zupo::plugin2::iface::HostKontext* kontext);
ZUPO_PLUGIN_EXPORT zupo::plugin2::iface::ISelectListService* zupo_plugin_get_selectlistservice_ust(
    zupo::plugin2::iface::HostKontext* kontext);

// Appends 2 (data processing) to the caller's list.
ZUPO_PLUGIN_EXPORT void zupo_plugin_get_types(std::list<int>* types);

// Copy the version texts into the caller's buffer (unbounded, see above) and return it.
ZUPO_PLUGIN_EXPORT char* getZupoSharedLibFileversion(char* buffer);
ZUPO_PLUGIN_EXPORT char* getZupoSharedLibProductversion(char* buffer);
}

// The exports have the function types of the contract with the host.
static_assert(std::is_same_v<decltype(&zupo_plugin2_initialize), zupo::plugin2::iface::InitializeFunc>);
static_assert(std::is_same_v<decltype(&zupo_plugin_get_dataprocessing_service_ust),
                             zupo::plugin2::iface::DataProcessingGetterFunc>);
static_assert(std::is_same_v<decltype(&zupo_plugin_get_processinginformation_service_ust),
                             zupo::plugin2::iface::ProcessingInfoGetterFunc>);
static_assert(std::is_same_v<decltype(&zupo_plugin_get_schema_resolver_service_ust),
                             zupo::plugin2::iface::SchemaResolverGetterFunc>);
static_assert(
    std::is_same_v<decltype(&zupo_plugin_get_selectlistservice_ust), zupo::plugin2::iface::SelectListGetterFunc>);
static_assert(std::is_same_v<decltype(&zupo_plugin_get_types), zupo::plugin2::iface::GetTypesFunc>);
static_assert(std::is_same_v<decltype(&getZupoSharedLibFileversion), zupo::plugin2::iface::GetVersionFunc>);
static_assert(std::is_same_v<decltype(&getZupoSharedLibProductversion), zupo::plugin2::iface::GetVersionFunc>);
