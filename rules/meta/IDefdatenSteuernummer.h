#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {

// Tax-number format of one federal state, as the host delivers it.
class IFormatierung {
public:
    virtual ~IFormatierung() = default;
    virtual std::int32_t getStellenMittelteil() const = 0;
    virtual std::int32_t getStellenFinanzamtsteil() const = 0;
    // A further number of the host's format; the checks do not read it.
    virtual std::int32_t getStellenZusatz() const = 0;
    virtual std::int32_t getStellenEndteil() const = 0;
    virtual const std::string& getPraefix() const = 0;
    virtual const std::string& getTrennerNachFinanzamtsteil() const = 0;
    virtual const std::string& getTrennerNachMittelteil() const = 0;
    virtual const std::string& getTrennerVorPruefziffer() const = 0;
};

// One check-digit procedure.
class IPruefziffernverfahrenDefinition {
public:
    virtual ~IPruefziffernverfahrenDefinition() = default;
    virtual const std::string& getName() const = 0;
    virtual const std::vector<std::int32_t>& getFaktoren() const = 0;
    virtual const std::vector<std::int32_t>& getSummanden() const = 0;
};

// The address of a tax office: four texts.
class IFinanzamtAdresse {
public:
    virtual ~IFinanzamtAdresse() = default;
    virtual const std::string& getText1() const = 0;
    virtual const std::string& getText2() const = 0;
    virtual const std::string& getText3() const = 0;
    virtual const std::string& getText4() const = 0;
};

// The host's tax-number default data. The run only hands the pointer on to the format checks.
// Objects returned by reference belong to the implementation and stay valid until the same
// operation is called again.
class IDefdatenSteuernummer {
public:
    // Regular expressions that valid tax numbers of a federal state must not match.
    using Negativmuster = std::vector<std::string>;

    virtual ~IDefdatenSteuernummer() = default;
    virtual const IFormatierung& getFormatierung(std::int32_t bundesland) const = 0;
    virtual bool isBundesfinanzamtsnummerBekannt(std::int32_t finanzamtsnummer) const = 0;
    virtual const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(std::int32_t bundesland,
                                                                             std::int32_t finanzamtsnummer,
                                                                             std::int32_t mittelteil) const = 0;
    virtual const IFinanzamtAdresse& getFinanzamtAdresse(std::int32_t finanzamtsnummer) const = 0;
    virtual std::string lookupByNummer(std::int32_t nummer) const = 0;
    virtual const Negativmuster& getNegativmuster(std::int32_t bundesland) const = 0;
    virtual bool isLaenderkuerzelBekannt(const std::string& laenderkuerzel) const = 0;
};

} // namespace tarvikrules_27_0
