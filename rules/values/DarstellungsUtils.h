#pragma once

#include <string>

namespace tarvikrules_27_0 {
namespace DarstellungsUtils {

// The decimal separator as a piece of a regular expression: 0 gives "\.", 1 gives ","; any other
// index raises std::runtime_error.
std::string dezimalTrennerMuster(int index);

} // namespace DarstellungsUtils
} // namespace tarvikrules_27_0
