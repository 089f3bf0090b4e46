#pragma once

#include "rules/checks/FormatAttribute.h"
#include "rules/checks/FormatBeschreibungen.h"
#include "rules/meta/FormatDefinitionArten.h"

#include <boost/xpressive/xpressive_dynamic.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// The format of free texts ("String"), closed enumerations ("Enumeration", the value must be one of
// a list) and open enumerations ("NichtAbgeschlosseneEnumeration", the list only proposes values):
// pattern or list, line breaks and length; enumeration values convert between internal and
// presentation form.
class FormatDefinitionString : public IFormatDefinitionText {
public:
    explicit FormatDefinitionString(const FormatDatenString& daten);
    explicit FormatDefinitionString(const FormatDatenEnumeration& daten);
    explicit FormatDefinitionString(const FormatDatenOffeneEnumeration& daten);

    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung& meta) const override;
    const boost::any& getWert(const std::string& schluessel) const override;
    std::string getNullwert(const IMetaDataValidierung& meta, const DarstellungsInformation& info) const override;
    std::int32_t getTyp() const override { return 1; }
    // Maps enumeration values when the settings ask for enumeration conversion; texts never convert.
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung,
                            bool nachDarstellung, const IDefdatenSteuernummer* defdaten) const override;

    std::int32_t getMinLaenge() const override { return minLaenge_; }
    std::int32_t getMaxLaenge() const override { return maxLaenge_; }

private:
    enum class Art { Text, Enumeration, OffeneEnumeration };

    FormatDefinitionString(Art art, std::int32_t minLaengePruefung, std::int32_t maxLaengePruefung,
                           std::int32_t minLaenge, std::int32_t maxLaenge, std::string muster,
                           std::string fehlertext, bool zeilenumbruch);

    Art art_;
    std::int32_t minLaengePruefung_;
    std::int32_t maxLaengePruefung_;
    std::int32_t minLaenge_;
    std::int32_t maxLaenge_;
    std::string muster_;
    // Compiled once; null without a pattern.
    const boost::xpressive::sregex* ausdruck_ = nullptr;
    std::string fehlertext_;
    bool zeilenumbruch_;
    std::vector<std::string> werte_;
    std::vector<std::string> oberflaechenwerte_;
    std::map<std::string, std::string> nachDarstellungMap_;
    std::map<std::string, std::string> nachInternMap_;
    FormatAttribute attribute_;
};

} // namespace tarvikrules_27_0
