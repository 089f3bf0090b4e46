#pragma once

// The host's tax-number default data, as the formal checks of the rules runtime ask for them.
// Every question goes to the host's tax-office data service; answers that the runtime receives as
// objects are copied into result objects owned here and handed out by reference. A reference stays
// valid until the same operation is called again or this object ends.

#include "rules/meta/IDefdatenSteuernummer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zupo::plugin2::iface {
class FinanzamtsdatenService;
}

namespace zupo::xal2 {

using tarvikrules_27_0::IDefdatenSteuernummer;
using tarvikrules_27_0::IFinanzamtAdresse;
using tarvikrules_27_0::IFormatierung;
using tarvikrules_27_0::IPruefziffernverfahrenDefinition;

class FormatierungImpl : public IFormatierung {
public:
    std::int32_t getStellenMittelteil() const override { return zahlen[0]; }
    std::int32_t getStellenFinanzamtsteil() const override { return zahlen[1]; }
    std::int32_t getStellenZusatz() const override { return zahlen[2]; }
    std::int32_t getStellenEndteil() const override { return zahlen[3]; }
    const std::string& getPraefix() const override { return texte[0]; }
    const std::string& getTrennerNachFinanzamtsteil() const override { return texte[1]; }
    const std::string& getTrennerNachMittelteil() const override { return texte[2]; }
    const std::string& getTrennerVorPruefziffer() const override { return texte[3]; }

    // The host's values in the order of the getters.
    std::int32_t zahlen[4] = {0, 0, 0, 0};
    std::string texte[4];
};

class FinanzamtAdresseImpl : public IFinanzamtAdresse {
public:
    const std::string& getText1() const override { return texte[0]; }
    const std::string& getText2() const override { return texte[1]; }
    const std::string& getText3() const override { return texte[2]; }
    const std::string& getText4() const override { return texte[3]; }

    std::string texte[4];
};

class PruefziffernverfahrenDefinitionImpl : public IPruefziffernverfahrenDefinition {
public:
    const std::string& getName() const override { return name; }
    const std::vector<std::int32_t>& getFaktoren() const override { return faktoren; }
    const std::vector<std::int32_t>& getSummanden() const override { return summanden; }

    std::string name;
    std::vector<std::int32_t> faktoren;
    std::vector<std::int32_t> summanden;
};

class DefdatenSteuernummerImpl : public IDefdatenSteuernummer {
public:
    // Asks the service nothing until the first question; the service is not owned.
    explicit DefdatenSteuernummerImpl(const zupo::plugin2::iface::FinanzamtsdatenService& service) : service_(service)
    {
    }

    // A federal state for which the host has no format or no procedure gives an empty object.
    const IFormatierung& getFormatierung(std::int32_t bundesland) const override;
    bool isBundesfinanzamtsnummerBekannt(std::int32_t finanzamtsnummer) const override;
    const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(std::int32_t bundesland,
                                                                     std::int32_t finanzamtsnummer,
                                                                     std::int32_t mittelteil) const override;
    // Address texts 1 to 3 are the record's texts 3 to 5, text 4 its first name line.
    const IFinanzamtAdresse& getFinanzamtAdresse(std::int32_t finanzamtsnummer) const override;
    std::string lookupByNummer(std::int32_t nummer) const override;
    // The first text of every pattern pair the host gives.
    const Negativmuster& getNegativmuster(std::int32_t bundesland) const override;
    bool isLaenderkuerzelBekannt(const std::string& laenderkuerzel) const override;

private:
    const zupo::plugin2::iface::FinanzamtsdatenService& service_;
    mutable Negativmuster negativmuster_;
    mutable FormatierungImpl formatierung_;
    mutable FinanzamtAdresseImpl adresse_;
    mutable PruefziffernverfahrenDefinitionImpl pruefziffernverfahren_;
};

} // namespace zupo::xal2
