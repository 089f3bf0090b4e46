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
class FormatDefinitionString : public FormatDefinitionBasis<IFormatDefinitionText> {
public:
    explicit FormatDefinitionString(const FormatDatenString& daten);
    explicit FormatDefinitionString(const FormatDatenEnumeration& daten);
    explicit FormatDefinitionString(const FormatDatenOffeneEnumeration& daten);

    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung& meta) const override;
    std::int32_t getTyp() const override { return 1; }
    // Maps enumeration values when the settings ask for enumeration conversion; texts never convert.
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung, bool nachDarstellung,
                            const IDefdatenSteuernummer* defdaten) const override;

    std::int32_t getMinLaenge() const override { return minLaenge_; }
    std::int32_t getMaxLaenge() const override { return maxLaenge_; }

private:
    enum class Art { Text, Enumeration, OffeneEnumeration };

    FormatDefinitionString(Art art, std::int32_t minLaengePruefung, std::int32_t maxLaengePruefung,
                           std::int32_t minLaenge, std::int32_t maxLaenge, std::string muster, std::string fehlertext,
                           bool zeilenumbruch);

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
};

// The length check of texts: reports a value shorter than minLaenge (when above 0) or longer than
// maxLaenge (when 1 or more) and answers the report's result; 0 when the length fits.
std::int32_t pruefeTextlaenge(const FormatpruefungKontext& kontext, std::int32_t minLaenge, std::int32_t maxLaenge);

} // namespace tarvikrules_27_0
