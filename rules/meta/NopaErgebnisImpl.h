#pragma once

#include "rules/meta/IErgebnis.h"

#include <map>

namespace tarvikrules_27_0 {

// Wraps the caller's sink for the check behind the needed target fields: the notice about a test
// identification number is dropped, everything else is forwarded.
class NopaErgebnisImpl : public IErgebnis {
public:
    // The wrapped sink is not owned.
    explicit NopaErgebnisImpl(IErgebnis* ergebnis);
    ~NopaErgebnisImpl() override;

    void addHinweis(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                    const std::string& text, std::int32_t kategorie) override;
    void addFehler(const std::string& regel, const std::string& id, IIdentifier* feld, IIdentifier* feld2,
                   const std::string& text, std::int32_t kategorie) override;
    // The wrapped sink's answer.
    std::int32_t getAnzahl(std::int32_t kategorie) override;

    // The entries of the category forwarded through this wrapper (the findings of its own run).
    std::int32_t getAnzahlWeitergereicht(std::int32_t kategorie) const;

private:
    bool nimmAn(const std::string& id, IIdentifier* feld, IIdentifier* feld2, std::int32_t kategorie);

    IErgebnis* ergebnis_;
    std::map<std::int32_t, std::int32_t> weitergereicht_;
};

} // namespace tarvikrules_27_0
