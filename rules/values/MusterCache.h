#pragma once

#include <boost/xpressive/xpressive_dynamic.hpp>

#include <string>

namespace tarvikrules_27_0 {

// Process-wide cache of compiled regular expressions: each distinct pattern text is compiled once.
class MusterCache {
public:
    // The compiled expression of the pattern (default syntax and flags). The reference stays valid
    // until the library is unloaded. A pattern that does not compile raises boost's regex_error and
    // is not stored.
    static const boost::xpressive::sregex& getRegex(const std::string& muster);

    // Whether the expression matches the whole value. The match state is kept between calls: building
    // it anew costs several times the match itself, and the library is never called from two threads
    // at once (see XAValidator_zupo_50_2012).
    static bool passtGanz(const std::string& wert, const boost::xpressive::sregex& ausdruck);
};

} // namespace tarvikrules_27_0
