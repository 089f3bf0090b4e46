#pragma once
// The print-template information record of this form, and the embedded packed template.

#include <cstdint>
#include <string>

namespace zupo::xal2 {

struct DruckvorlageInfo {
    std::string label;
    std::string datenart;
    std::string veranlagungszeitraum;
    std::string dateiname;
    // Size of the unpacked template in bytes.
    std::uint32_t entpackteGroesse;
};

// The one record of this form: "1.8.7.11.10", "50", "2012", "2012_50.xml" and the template's
// unpacked size.
extern const DruckvorlageInfo DRUCKVORLAGE_INFO;

} // namespace zupo::xal2

// The embedded template, packed at build time: packedDruckvorlage[] holds the zlib stream, then the
// trailer "@(#)DruckVorlage|<packed>|<unpacked>|2012_50.xml" and a zero byte;
// packedDruckvorlage_storedSize covers stream and trailer, packedDruckvorlage_unpackedSize is the
// template's size.
#include "packed/packedDruckvorlage.h"
