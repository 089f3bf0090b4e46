#pragma once

// Constants of the plug-in's registration and the one validator its services share.

#include <string>

namespace tarvikrules_27_0 {
class IXAValidator;
}

namespace zupo::ust {

constexpr char PLUGIN_ID[] = "USt_2012";
constexpr char GETTER_SELECTLIST[] = "zupo_plugin_get_selectlistservice_ust";
constexpr char GETTER_PROCESSINGINFO[] = "zupo_plugin_get_processinginformation_service_ust";
constexpr char GETTER_SCHEMARESOLVER[] = "zupo_plugin_get_schema_resolver_service_ust";
constexpr char GETTER_DATAPROCESSING[] = "zupo_plugin_get_dataprocessing_service_ust";
constexpr char PRODUKTVERSION[] = "25, 2, 4, 0";
constexpr char DATEIVERSION[] = "2016, 10, 29, 0";
constexpr char KEY_DRUCKVORLAGE_INFORMATION[] = "Druckvorlage-Information";

// The process-wide generated validator of form 50/2012, created on the first call and destroyed
// when the library is unloaded.
tarvikrules_27_0::IXAValidator* getValidator();

} // namespace zupo::ust
