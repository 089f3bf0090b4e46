#pragma once

// Builder of a machine-made Ordnungsbegriff for a declaration of a new tax case.

#include <string>

namespace zupo::plugin2::iface {
class Fallinformation;
} // namespace zupo::plugin2::iface

namespace zupo::xal2 {

class XALErklDaten;
class VerarbeitungsKontext;

class IOrdnungsbegriff {
public:
    virtual ~IOrdnungsbegriff() = default;
    virtual std::string build(const zupo::plugin2::iface::Fallinformation& fall, const XALErklDaten& daten,
                              const VerarbeitungsKontext& kontext)
        = 0;
};

} // namespace zupo::xal2
