// Hand-written: the form's code around the generated tables and rules of this folder.
#pragma once

#include <vector>

namespace tarvikrules_27_0 {

class RuntimeController;

// Runs the rules of one field in a partial check.
class ITeilValidierungChecker {
public:
    virtual ~ITeilValidierungChecker() = default;

    // feldnummer is the internal number of the field in the form's field table; indizes the index
    // vector of its identifier (without the Untersachbereich).
    virtual void check(RuntimeController& controller, int feldnummer, const std::vector<int>& indizes) = 0;
};

} // namespace tarvikrules_27_0
