/*
 * Holds a text with its two flags unchanged from construction on and compares by the text alone.
 */
#include "rules/values/XALString.h"

namespace tarvikrules_27_0 {

XALString::XALString(const std::string& wert, bool kannSichAendern, bool nichtPruefungsrelevant)
    : wert_(wert), kannSichAendern_(kannSichAendern), nichtPruefungsrelevant_(nichtPruefungsrelevant)
{
}

XALString::~XALString() = default;

const std::string& XALString::getWert() const
{
    return wert_;
}

bool XALString::kannSichAendern() const
{
    return kannSichAendern_;
}

bool XALString::isNichtPruefungsrelevant() const
{
    return nichtPruefungsrelevant_;
}

// Counts bytes, so a multi-byte character counts more than once.
std::size_t XALString::laenge() const
{
    return wert_.size();
}

bool XALString::operator==(const XALString& rechts) const
{
    return wert_ == rechts.wert_;
}

// Orders character by character, not by numeric value: "10" comes before "9".
bool XALString::operator<(const XALString& rechts) const
{
    return wert_ < rechts.wert_;
}

} // namespace tarvikrules_27_0
