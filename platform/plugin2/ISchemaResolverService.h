#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupo::plugin2::iface {

class HostKontext;

// Hands the host the XML schemas of the declaration, still zlib-compressed.
class ZUPO_HOST_API ISchemaResolverService {
public:
    virtual ~ISchemaResolverService() = default;
    // The file name of the main schema; true when there is one.
    virtual bool getSchemaDateiname(std::string& dateiname) const = 0;
    virtual bool isSchemaIntern() const = 0;
    // The packed bytes of the schema with that file name, with its unpacked and packed sizes. The
    // bytes stay valid as long as the plug-in is loaded; the host must not free them. False when
    // there is no such schema.
    virtual bool getSchema(const std::string& dateiname, const unsigned char*& daten, int& entpackteGroesse,
                           int& gepackteGroesse) const = 0;
    virtual std::string getSchemaId() const = 0;
    virtual std::string getSchemaZusatz() const = 0;
    virtual const HostKontext* getHostContextConst() const = 0;
    virtual HostKontext* getHostContext() = 0;
};

} // namespace zupo::plugin2::iface
