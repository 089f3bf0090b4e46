#include "rules/values/XALDate.h"

namespace tarvikrules_27_0 {

XALDate::XALDate(const boost::gregorian::date& datum, bool kannSichAendern, bool nichtPruefungsrelevant)
    : datum_(datum), kannSichAendern_(kannSichAendern), nichtPruefungsrelevant_(nichtPruefungsrelevant)
{
}

XALDate::~XALDate() = default;

const boost::gregorian::date& XALDate::getDatum() const
{
    return datum_;
}

bool XALDate::kannSichAendern() const
{
    return kannSichAendern_;
}

bool XALDate::isNichtPruefungsrelevant() const
{
    return nichtPruefungsrelevant_;
}

bool XALDate::operator==(const XALDate& rechts) const
{
    // The date library answers true for two no-date values and false for a no-date and a day.
    return datum_ == rechts.datum_;
}

} // namespace tarvikrules_27_0
