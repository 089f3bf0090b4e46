/*
 * Shortens a decimal text on a copy by popping characters from its end, so the caller's text stays
 * as it was.
 */
#include "rules/values/WertUtils.h"

namespace tarvikrules_27_0 {
namespace WertUtils {

std::string entferneNachkommaNullen(const std::string& text, int minimum)
{
    std::string::size_type trenner = text.find('.');
    if (trenner == std::string::npos)
        trenner = text.find(',');
    if (trenner == std::string::npos)
        return text;
    // With minimum 0, "3.00" loses both zeros and then the bare separator, giving "3"; with
    // minimum 1, "12,500" gives "12,5".
    std::string ergebnis(text);
    // Characters after the separator: size - trenner - 1.
    while (ergebnis.back() == '0'
           && static_cast<long long>(ergebnis.size() - trenner - 1) > static_cast<long long>(minimum))
        ergebnis.pop_back();
    if (ergebnis.back() == '.' || ergebnis.back() == ',')
        ergebnis.pop_back();
    return ergebnis;
}

} // namespace WertUtils
} // namespace tarvikrules_27_0
