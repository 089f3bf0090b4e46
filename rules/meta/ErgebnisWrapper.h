#pragma once

#include "rules/meta/IErgebnis.h"
#include "rules/values/IdentifierImpl.h"

#include <vector>

namespace tarvikrules_27_0 {

// One finding recorded by ErgebnisWrapper.
struct ErgebnisEintrag {
    std::string regel;
    std::string id;
    IdentifierImpl feld;
    std::string text;
    std::int32_t kategorie;
    std::int32_t istFehler; // 1 error, 0 hint
};

// Sink placed in front of another one: records every finding, then forwards it unchanged. The wrapped
// sink is not owned and takes ownership of the forwarded identifiers.
class ErgebnisWrapper : public IErgebnis {
public:
    explicit ErgebnisWrapper(IErgebnis* ergebnis);
    ~ErgebnisWrapper() override = default;

    void addHinweis(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                    const std::string& text, std::int32_t kategorie) override;
    void addFehler(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                   const std::string& text, std::int32_t kategorie) override;
    std::int32_t getAnzahl(std::int32_t kategorie) override;

    // The recorded findings in recording order.
    const std::vector<ErgebnisEintrag>& getEintraege() const { return eintraege_; }
    IErgebnis* getErgebnis() const { return ergebnis_; }

private:
    void zeichneAuf(std::int32_t istFehler, const std::string& regel, const std::string& id, IIdentifier* feld,
                    IIdentifier* feld2, const std::string& text, std::int32_t kategorie);

    IErgebnis* ergebnis_;
    std::vector<ErgebnisEintrag> eintraege_;
};

} // namespace tarvikrules_27_0
