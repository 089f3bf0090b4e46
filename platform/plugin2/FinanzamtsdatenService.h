#pragma once

#include "platform/plugin2/HostApi.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zupo::plugin2::iface {

class IFinanzamtsdaten;

// The tax-number format of one federal state, as the host hands it out; the receiver deletes it.
class ZUPO_HOST_API HostFormatierung {
public:
    virtual ~HostFormatierung() = default;
    virtual std::int32_t getStellenMittelteil() const = 0;
    virtual std::int32_t getStellenFinanzamtsteil() const = 0;
    virtual std::int32_t getStellenZusatz() const = 0;
    virtual std::int32_t getStellenEndteil() const = 0;
    virtual const std::string& getPraefix() const = 0;
    virtual const std::string& getTrennerNachFinanzamtsteil() const = 0;
    virtual const std::string& getTrennerNachMittelteil() const = 0;
    virtual const std::string& getTrennerVorPruefziffer() const = 0;
};

// A check-digit procedure, as the host hands it out; the receiver deletes it.
class ZUPO_HOST_API HostPruefziffernverfahren {
public:
    virtual ~HostPruefziffernverfahren() = default;
    virtual const std::string& getName() const = 0;
    virtual const std::vector<std::int32_t>& getFaktoren() const = 0;
    virtual const std::vector<std::int32_t>& getSummanden() const = 0;
};

// The host's tax-office data.
class ZUPO_HOST_API FinanzamtsdatenService {
public:
    // Pairs of texts; the first of each pair is a pattern that a valid tax number must not match.
    using Negativmuster = std::vector<std::pair<std::string, std::string>>;

    virtual ~FinanzamtsdatenService() = default;
    // The display form of a tax number; 0 when it could be converted.
    virtual int konvertiereSteuernummer(const std::string& steuernummer, std::string& konvertiert) const = 0;
    // Fills the record of the tax office with that number; 0 when it is known.
    virtual int getFinanzamtsdaten(const std::string& finanzamtsnummer, IFinanzamtsdaten& daten,
                                   int optionen) const = 0;
    virtual bool isBundesfinanzamtsnummerBekannt(std::int32_t finanzamtsnummer) const = 0;
    // The recipient text of a federal state; empty when there is none.
    virtual std::string getLandEmpfaenger(std::int32_t bundesland) const = 0;
    // New objects; the caller deletes them. Null when the host has none.
    virtual HostFormatierung* getFormatierung(std::int32_t bundesland) const = 0;
    virtual HostPruefziffernverfahren* getPruefziffernverfahren(std::int32_t bundesland, std::int32_t finanzamtsnummer,
                                                                std::int32_t mittelteil) const = 0;
    virtual Negativmuster getNegativmuster(std::int32_t bundesland) const = 0;
    virtual bool isLaenderkuerzelBekannt(const std::string& laenderkuerzel) const = 0;
    virtual std::set<std::string> getVerwendeteTelenummern() const = 0;
};

} // namespace zupo::plugin2::iface
