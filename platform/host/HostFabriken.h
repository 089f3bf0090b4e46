#pragma once

// The host's factory table behind getFactoryFuncById: settings, file path, file-system object,
// progress reporter and the logger, all from the stand-ins.

namespace zupo::plugin2::iface {
class HostLogger;
}

namespace zupo::host {

// The logger that factory 5 hands out for every name (not owned; null: no logger).
void setHostLogger(zupo::plugin2::iface::HostLogger* logger);

} // namespace zupo::host
