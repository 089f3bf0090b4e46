#pragma once

#include "rules/values/ValidationLogger.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <vector>

namespace tarvikrules_27_0 {

// A range of two real dates with the run's logger.
class DatumBereich {
public:
    // Raises std::runtime_error when either date is no date.
    DatumBereich(const boost::gregorian::date& von, const boost::gregorian::date& bis, const ValidationLogger& logger);

    const boost::gregorian::date& getVon() const { return von_; }
    const boost::gregorian::date& getBis() const { return bis_; }

    // The start does not lie after the end.
    bool istGueltig() const;
    // Both ranges are valid and share at least one day.
    bool ueberschneidet(const DatumBereich& anderer) const;
    bool ueberschneidetEinen(const std::vector<DatumBereich>& andere) const;

private:
    boost::gregorian::date von_;
    boost::gregorian::date bis_;
    ValidationLogger logger_;
};

} // namespace tarvikrules_27_0
