#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace tarvikrules_27_0 {

// Date value of the rules with its flags; the date may be boost's not_a_date_time (no date).
class XALDate {
public:
    XALDate(const boost::gregorian::date& datum, bool kannSichAendern, bool nichtPruefungsrelevant);
    virtual ~XALDate();

    const boost::gregorian::date& getDatum() const;
    bool kannSichAendern() const;
    bool isNichtPruefungsrelevant() const;

    // Same day; two values without a date are equal. Flags are ignored.
    bool operator==(const XALDate& rechts) const;

private:
    boost::gregorian::date datum_;
    bool kannSichAendern_;
    bool nichtPruefungsrelevant_;
};

} // namespace tarvikrules_27_0
