/*
 * Hands the base resolver a table that pairs schema file names with functions delivering the
 * packed bytes and their sizes, and picks the main schema's file name from the host's schema
 * version. That name is worked out at each call from the context, not from the table.
 */
#include "ust/SchemaResolverService.h"

#include "comp/zupoxal2/data/SchemaVersion.h"
#include "packed/packedSchemaEds.h"
#include "packed/packedSchemaEnvelope.h"

#include <iterator>

namespace zupo::ust {

namespace {

const unsigned char* envelopeSchema(int& entpackteGroesse, int& gepackteGroesse)
{
    entpackteGroesse = static_cast<int>(packedSchemaEnvelope_unpackedSize);
    gepackteGroesse = static_cast<int>(packedSchemaEnvelope_packedSize);
    return packedSchemaEnvelope;
}

const unsigned char* edsSchema(int& entpackteGroesse, int& gepackteGroesse)
{
    entpackteGroesse = static_cast<int>(packedSchemaEds_unpackedSize);
    gepackteGroesse = static_cast<int>(packedSchemaEds_packedSize);
    return packedSchemaEds;
}

// The row functions report the unpacked size first and the packed size second; both are int
// references, so swapping them would compile unnoticed. The constructor counts the rows with
// std::size, so a new row needs no separate count.
const xal2::SchemaEintrag SCHEMATA[] = {
    {"tarvik0810_eds_000002_extern.xsd", &envelopeSchema},
    {"eds_000002.xsd", &edsSchema},
};

// From this schema version on the version-11 main schema and namespace apply.
constexpr int ERSTE_VERSION_V11 = 11;

} // namespace

SchemaResolverService::SchemaResolverService(HostKontext* hostKontext)
    : BaseResolverService(hostKontext, SCHEMATA, std::size(SCHEMATA))
{
}

bool SchemaResolverService::getSchemaDateiname(std::string& dateiname) const
{
    dateiname = xal2::getSchemaVersion(getHostContextConst()) >= ERSTE_VERSION_V11
                    ? "./tarvik11_eds_000002_extern.xsd"
                    : "./tarvik0810_eds_000002_extern.xsd";
    return true;
}

bool SchemaResolverService::isSchemaIntern() const
{
    return false;
}

std::string SchemaResolverService::getSchemaId() const
{
    return "000002";
}

} // namespace zupo::ust
