/*
 * Answers tax-number lookups from maps that a test fills itself and records which lookups were
 * asked and in what order. The two small classes carry the values a caller reads back through the
 * interfaces; the third keeps them by state number and hands out references into its maps. Fill
 * the maps before the check runs: a format or procedure lookup for a state without an entry
 * throws, while an unknown state's patterns come back as an empty list and an unknown office or
 * country code as false.
 */
#pragma once

#include "rules/meta/IDefdatenSteuernummer.h"

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarvikrules_27_0::testhilfen {

class FakeFormatierung : public IFormatierung {
public:
    // Needed so that formate[n] on the map can create an entry; such a format has empty texts and
    // digit counts of 0.
    FakeFormatierung() = default;
    // The arguments follow the order of a written number: prefix, then each digit count followed
    // by the separator behind it.
    FakeFormatierung(std::string praefix, std::int32_t f, std::string t1, std::int32_t m, std::string t2,
                     std::int32_t e, std::string t3)
        : praefix_(std::move(praefix)), t1_(std::move(t1)), t2_(std::move(t2)), t3_(std::move(t3)), f_(f), m_(m), e_(e)
    {
    }
    std::int32_t getStellenMittelteil() const override { return m_; }
    std::int32_t getStellenFinanzamtsteil() const override { return f_; }
    // Fixed at 0, with no constructor argument for it, so these formats never have extra digits.
    std::int32_t getStellenZusatz() const override { return 0; }
    std::int32_t getStellenEndteil() const override { return e_; }
    const std::string& getPraefix() const override { return praefix_; }
    const std::string& getTrennerNachFinanzamtsteil() const override { return t1_; }
    const std::string& getTrennerNachMittelteil() const override { return t2_; }
    const std::string& getTrennerVorPruefziffer() const override { return t3_; }

private:
    std::string praefix_, t1_, t2_, t3_;
    std::int32_t f_ = 0, m_ = 0, e_ = 0;
};

class FakeVerfahren : public IPruefziffernverfahrenDefinition {
public:
    FakeVerfahren() = default;
    FakeVerfahren(std::string name, std::vector<std::int32_t> faktoren, std::vector<std::int32_t> summanden = {})
        : name_(std::move(name)), faktoren_(std::move(faktoren)), summanden_(std::move(summanden))
    {
    }
    const std::string& getName() const override { return name_; }
    const std::vector<std::int32_t>& getFaktoren() const override { return faktoren_; }
    const std::vector<std::int32_t>& getSummanden() const override { return summanden_; }

private:
    std::string name_;
    std::vector<std::int32_t> faktoren_, summanden_;
};

// The host's tax-number data for tests: formats, procedures and negative patterns by federal state,
// the known tax offices and country codes. Every question is written to the protocol.
class FakeDefdatenSteuernummer : public IDefdatenSteuernummer {
public:
    using MusterListe = IDefdatenSteuernummer::Negativmuster;

    // References returned from these maps stay valid while other entries are added, because
    // std::map does not move its elements.
    std::map<std::int32_t, FakeFormatierung> formate;
    std::map<std::int32_t, FakeVerfahren> verfahren;
    std::set<std::int32_t> finanzaemter;
    std::set<std::string> laenderkuerzel;
    // Mutable because the const lookups append to it. Nothing here empties it, so a test that
    // reuses the object sees the older entries too.
    mutable std::vector<std::string> protokoll;

    void setzeNegativmuster(std::int32_t bundesland, const std::vector<std::string>& texte)
    {
        negativmuster_[bundesland] = texte;
    }

    const IFormatierung& getFormatierung(std::int32_t bundesland) const override
    {
        // Written before the search, so a lookup that throws still leaves its entry, for example
        // "format(5)" for a state 5 without a format.
        protokoll.push_back("format(" + std::to_string(bundesland) + ")");
        const auto it = formate.find(bundesland);
        if (it == formate.end())
            throw std::runtime_error("kein Format für " + std::to_string(bundesland));
        return it->second;
    }
    bool isBundesfinanzamtsnummerBekannt(std::int32_t finanzamt) const override
    {
        protokoll.push_back("bekannt(" + std::to_string(finanzamt) + ")");
        return finanzaemter.count(finanzamt) != 0;
    }
    // The state alone selects the procedure; finanzamt and mittelteil only show up in the
    // protocol.
    const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(std::int32_t bundesland, std::int32_t finanzamt,
                                                                     std::int32_t mittelteil) const override
    {
        protokoll.push_back("verfahren(" + std::to_string(bundesland) + "," + std::to_string(finanzamt) + "," +
                            std::to_string(mittelteil) + ")");
        const auto it = verfahren.find(bundesland);
        if (it == verfahren.end())
            throw std::runtime_error("kein Verfahren für " + std::to_string(bundesland));
        return it->second;
    }
    // Throws without a protocol entry, so a formal check that asks for an address stands out at
    // once.
    const IFinanzamtAdresse& getFinanzamtAdresse(std::int32_t) const override
    {
        throw std::logic_error("not used by the formal checks");
    }
    std::string lookupByNummer(std::int32_t) const override { throw std::logic_error("not used by the formal checks"); }
    const MusterListe& getNegativmuster(std::int32_t bundesland) const override
    {
        protokoll.push_back("negativ(" + std::to_string(bundesland) + ")");
        // Static, because the method returns a reference and a local list would be gone after the
        // return.
        static const MusterListe leer;
        const auto it = negativmuster_.find(bundesland);
        return it == negativmuster_.end() ? leer : it->second;
    }
    bool isLaenderkuerzelBekannt(const std::string& kuerzel) const override
    {
        protokoll.push_back("land(" + kuerzel + ")");
        return laenderkuerzel.count(kuerzel) != 0;
    }

private:
    std::map<std::int32_t, MusterListe> negativmuster_;
};

} // namespace tarvikrules_27_0::testhilfen
