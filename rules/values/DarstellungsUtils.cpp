/*
 * Maps a separator index to a regular expression fragment, escaping the point because a bare one
 * would match nearly any character.
 */
#include "rules/values/DarstellungsUtils.h"

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace DarstellungsUtils {

std::string dezimalTrennerMuster(int index)
{
    switch (index) {
    case 0: return "\\.";
    case 1: return ",";
    default: throw std::runtime_error("Unbekannter Index des Dezimaltrenners: " + std::to_string(index));
    }
}

} // namespace DarstellungsUtils
} // namespace tarvikrules_27_0
