#pragma once

#include "rules/meta/IErgebnis.h"
#include "rules/values/IdentifierImpl.h"

#include <vector>

namespace tarvikrules_27_0 {

// One entry kept by ErgebnisFacade.
struct ErgebnisFacadeEintrag {
    std::string id;
    std::int32_t art; // 0 error, 1 hint
    std::string regel;
    std::string text;
    IdentifierImpl feld;
    IdentifierImpl feld2;
    std::int32_t kategorie;
};

// In-memory sink: keeps copies of all errors and hints and counts both.
class ErgebnisFacade : public IErgebnis {
public:
    ErgebnisFacade() = default;
    ~ErgebnisFacade() override = default;

    void addHinweis(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                    const std::string& text, std::int32_t kategorie) override;
    void addFehler(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                   const std::string& text, std::int32_t kategorie) override;
    // Errors and hints of the category.
    std::int32_t getAnzahl(std::int32_t kategorie) override;
    // Errors and hints of the category; the text is not looked at.
    virtual std::int32_t getAnzahlFuer(const std::string& text, std::int32_t kategorie);

    const std::vector<ErgebnisFacadeEintrag>& getEintraege() const { return eintraege_; }

private:
    void fuegeHinzu(std::int32_t art, const std::string& regel, const std::string& id, IIdentifier* feld,
                    IIdentifier* feld2, const std::string& text, std::int32_t kategorie);

    std::vector<ErgebnisFacadeEintrag> eintraege_;
};

// A value copy (name, indices, USB) of an identifier; null gives the empty identifier.
IdentifierImpl kopiereIdentifier(const IIdentifier* feld);

} // namespace tarvikrules_27_0
