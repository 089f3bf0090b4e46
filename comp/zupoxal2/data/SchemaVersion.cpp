/*
 * Reads the schema version from the host settings, falling back to a default, and builds the
 * matching namespace from it. The overload that takes a context simply chains the two steps.
 */
#include "comp/zupoxal2/data/SchemaVersion.h"

#include "platform/plugin2/HostEinstellungen.h"
#include "platform/plugin2/HostFactory.h"

#include <memory>

namespace zupo::xal2 {

namespace {
// Has no trailing slash, since both paths appended in getTarvikNamespace begin with one.
const char NAMENSRAUM_HOST[] = "http://xml.zupo.invalid";
}

int getSchemaVersion(const zupo::plugin2::iface::HostKontext* kontext)
{
    const auto fabrik = zupo::plugin2::iface::getEinstellungenFactory();
    if (fabrik == nullptr)
        return STANDARD_SCHEMA_VERSION;
    const std::unique_ptr<zupo::plugin2::iface::HostEinstellungen> einstellungen(fabrik(kontext));
    int version = STANDARD_SCHEMA_VERSION;
    // A non-zero return from getInt counts as failure; the default is then returned whatever
    // version holds.
    if (!einstellungen || einstellungen->getInt(SCHEMA_VERSION_EINSTELLUNG, version) != 0)
        return STANDARD_SCHEMA_VERSION;
    return version;
}

std::string getTarvikNamespace(int schemaVersion)
{
    return std::string(NAMENSRAUM_HOST) + (schemaVersion <= 10 ? "/2002/XMLSchema" : "/tarvikxml/schema/v11");
}

std::string getTarvikNamespace(const zupo::plugin2::iface::HostKontext* kontext)
{
    return getTarvikNamespace(getSchemaVersion(kontext));
}

} // namespace zupo::xal2
