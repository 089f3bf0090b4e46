/*
 * Gives each listed name its one string object; the extern declarations included first give these
 * constants external linkage.
 */
#include "comp/zupoxal2/data/ErklNamen.h"

namespace zupo::xal2::name {

#define ZUPO_ERKL_NAME_DEFINITION(n) const std::string n = #n;
ZUPO_ERKL_NAMEN(ZUPO_ERKL_NAME_DEFINITION)
#undef ZUPO_ERKL_NAME_DEFINITION

} // namespace zupo::xal2::name
