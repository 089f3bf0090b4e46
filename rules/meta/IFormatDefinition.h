#pragma once

#include <boost/any.hpp>

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

class DarstellungsEinstellungen;
class DarstellungsInformation;
class FormatpruefungKontext;
class IDefdatenSteuernummer;
class IMetaDataValidierung;

// The format of one field. Owned by the field metadata; the run only reads it.
class IFormatDefinition {
public:
    virtual ~IFormatDefinition() = default;

    // 0 valid; 1 a formal error was found and, unless the context asks for hints only, reported to the
    // context's sink; 2 a test identification number, reported the same way.
    virtual std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung& meta) const = 0;
    // The format attribute of the key, such as "Feldtyp"; an empty value when the format has none.
    virtual const boost::any& getWert(const std::string& schluessel) const = 0;
    // The text of the value zero in that presentation; empty for formats other than numbers.
    virtual std::string getNullwert(const IMetaDataValidierung& meta, const DarstellungsInformation& info) const = 0;
    // The kind number of the factory (0 number, 1 text, 2 date, 3 date range, 4 yes, 5 yes/no,
    // 6 predefined type).
    virtual std::int32_t getTyp() const = 0;
    // Converts towards the presentation form (nachDarstellung true) or towards the internal form;
    // formats without a presentation of their own return the value unchanged.
    virtual std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung,
                                    bool nachDarstellung, const IDefdatenSteuernummer* defdaten) const
    {
        static_cast<void>(darstellung);
        static_cast<void>(nachDarstellung);
        static_cast<void>(defdaten);
        return wert;
    }
};

// Kind number of the number format.
constexpr std::int32_t FORMAT_ART_ZAHL = 0;

// Creates the format definition of a field from its kind and its generated descriptor; the caller
// owns the result; an unknown kind gives null. The meta model is handed the factory because the
// format definitions live in a library above it.
using FormatDefinitionFabrik = IFormatDefinition* (*)(std::int32_t art, const void* beschreibung);

} // namespace tarvikrules_27_0
