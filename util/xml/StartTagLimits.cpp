/*
 * Builds the German messages for a passed bound, taking the number from the same constant as the
 * check so that the two cannot disagree.
 */
#include "util/xml/StartTagLimits.h"

namespace zupo::util::xml {

std::string StartTagLimits::tooManyNamespaceDeclarations()
{
    return "Zu viele Namensraum-Deklarationen in einem Element und den umgebenden Elementen (mehr als "
           + std::to_string(MAX_NAMESPACE_DECLARATIONS) + ")";
}

std::string StartTagLimits::tooManyAttributes()
{
    return "Zu viele Attribute in einem Element (mehr als " + std::to_string(MAX_ATTRIBUTES) + ")";
}

} // namespace zupo::util::xml
