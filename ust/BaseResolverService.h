#pragma once

#include "platform/plugin2/ISchemaResolverService.h"
#include "ust/BasePluginService.h"

#include <cstddef>
#include <string>

namespace zupo::xal2 {

// One schema the plug-in carries: its file name and the accessor of its packed bytes, which sets
// the unpacked and the packed size and returns the bytes (constant data of the library).
struct SchemaEintrag {
    const char* dateiname;
    const unsigned char* (*daten)(int& entpackteGroesse, int& gepackteGroesse);
};

// Schema resolver over a constant table of schemas.
class BaseResolverService : public BasePluginService<plugin2::iface::ISchemaResolverService> {
public:
    // The table is not copied; it has to live as long as the service.
    BaseResolverService(HostKontext* hostKontext, const SchemaEintrag* tabelle, std::size_t anzahl);

    // The schema of that file name, with or without a leading "./"; the name is compared exactly
    // otherwise. The unpacked size is set to 0 first; without a match the data and the packed
    // size stay untouched and the result is false.
    bool getSchema(const std::string& dateiname, const unsigned char*& daten, int& entpackteGroesse,
                   int& gepackteGroesse) const override;
    std::string getSchemaId() const override;
    std::string getSchemaZusatz() const override;

private:
    const SchemaEintrag* tabelle_;
    std::size_t anzahl_;
};

} // namespace zupo::xal2
