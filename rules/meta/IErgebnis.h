#pragma once

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

class IIdentifier;

// Sink for the errors and hints of a run. regel is a rule path or "formalePruefung", id the error or
// hint id. Both identifiers are handed over as heap objects: the receiver owns and deletes them.
class IErgebnis {
public:
    virtual ~IErgebnis() = default;

    virtual void addHinweis(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                            const std::string& text, std::int32_t kategorie)
        = 0;
    virtual void addFehler(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                           const std::string& text, std::int32_t kategorie)
        = 0;
    // The number of entries of that category that the sink counts.
    virtual std::int32_t getAnzahl(std::int32_t kategorie) = 0;
};

} // namespace tarvikrules_27_0
