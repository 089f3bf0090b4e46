#pragma once

#include "ust/BaseResolverService.h"

#include <string>

namespace zupo::ust {

// The two schemas of the VAT declaration: the envelope "tarvik0810_eds_000002_extern.xsd" and the
// declaration content "eds_000002.xsd", both packed into the library at build time.
class SchemaResolverService : public xal2::BaseResolverService {
public:
    // Takes the context over.
    explicit SchemaResolverService(HostKontext* hostKontext);

    // The main schema for the host's schema version: "./tarvik0810_eds_000002_extern.xsd" up to
    // version 10, "./tarvik11_eds_000002_extern.xsd" from 11 on (a schema the plug-in does not
    // carry). Always true.
    bool getSchemaDateiname(std::string& dateiname) const override;
    bool isSchemaIntern() const override;
    std::string getSchemaId() const override;
};

} // namespace zupo::ust
