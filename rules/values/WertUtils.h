#pragma once

#include <string>

namespace tarvikrules_27_0 {
namespace WertUtils {

// Drops trailing '0' after the first '.' (or, without one, the first ',')
// while more than minimum characters follow it, then a separator left at the
// end. A text without separator is returned unchanged.
std::string entferneNachkommaNullen(const std::string& text, int minimum);

} // namespace WertUtils
} // namespace tarvikrules_27_0
