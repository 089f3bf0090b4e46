#pragma once

// The schema version setting of the host and the declaration namespace that follows from it.

#include <string>

namespace zupo::plugin2::iface {
class HostKontext;
}

namespace zupo::xal2 {

// Name of the integer host setting that holds the schema version.
constexpr char SCHEMA_VERSION_EINSTELLUNG[] = "zupo.schema_version";
constexpr int STANDARD_SCHEMA_VERSION = 8;

// The schema version from the host settings (factory 1); 8 when there is no factory, no settings
// object or no such setting.
int getSchemaVersion(const zupo::plugin2::iface::HostKontext* kontext);

// Up to version 10 the 2002 schema namespace, from 11 on the version-11 namespace.
std::string getTarvikNamespace(const zupo::plugin2::iface::HostKontext* kontext);
std::string getTarvikNamespace(int schemaVersion);

} // namespace zupo::xal2
