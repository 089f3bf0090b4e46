/*
 * Supplies the form's one template record, its size taken from the packed template's header.
 */
#include "comp/zupoxal2/print/DruckvorlageInfo.h"

namespace zupo::xal2 {

const DruckvorlageInfo DRUCKVORLAGE_INFO{"1.8.7.11.10", "50", "2012", "2012_50.xml", packedDruckvorlage_unpackedSize};

} // namespace zupo::xal2
