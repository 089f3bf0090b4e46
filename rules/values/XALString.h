#pragma once

#include <cstddef>
#include <string>

namespace tarvikrules_27_0 {

// Text value of the rules with its flags: kannSichAendern (not given yet, may still change) and
// nichtPruefungsrelevant (comparisons with it never hold).
class XALString {
public:
    static const XALString LEER_AENDERBAR;
    static const XALString LEER_NICHT_RELEVANT;

    XALString(const std::string& wert, bool kannSichAendern, bool nichtPruefungsrelevant);
    virtual ~XALString();

    const std::string& getWert() const;
    bool kannSichAendern() const;
    bool isNichtPruefungsrelevant() const;
    std::size_t laenge() const;

    // Both compare the texts only (byte-wise) and ignore the flags.
    bool operator==(const XALString& rechts) const;
    bool operator<(const XALString& rechts) const;

private:
    std::string wert_;
    bool kannSichAendern_;
    bool nichtPruefungsrelevant_;
};

// Defined inline so that every translation unit sees them built before its own static data.
inline const XALString XALString::LEER_AENDERBAR(std::string(), true, false);
inline const XALString XALString::LEER_NICHT_RELEVANT(std::string(), false, true);

} // namespace tarvikrules_27_0
