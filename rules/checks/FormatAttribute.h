#pragma once

#include "rules/meta/IFormatDefinition.h"

#include <boost/any.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// The format attributes of one format definition, built in its constructor and read by key. A key
// without a value answers the shared empty value.
class FormatAttribute {
public:
    // The empty value answered for every key a definition does not hold.
    static const boost::any& leer()
    {
        static const boost::any wert;
        return wert;
    }

    void setze(const std::string& schluessel, const boost::any& wert) { werte_[schluessel] = wert; }

    // Exact comparison of the key; the reference lives as long as this store.
    const boost::any& get(const std::string& schluessel) const
    {
        const auto it = werte_.find(schluessel);
        return it == werte_.end() ? leer() : it->second;
    }

private:
    std::map<std::string, boost::any> werte_;
};

// What the format definitions share: the attribute store that answers getWert, and the empty null
// value of every format other than numbers. Schnittstelle is the format interface the definition
// implements.
template <class Schnittstelle>
class FormatDefinitionBasis : public Schnittstelle {
public:
    const boost::any& getWert(const std::string& schluessel) const override { return attribute_.get(schluessel); }
    std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override
    {
        return std::string();
    }

protected:
    FormatAttribute attribute_;
};

// The keys of the format attributes.
namespace FormatSchluessel {
inline const std::string Feldtyp = "Feldtyp";
inline const std::string MinLaenge = "MinLaenge";
inline const std::string MaxLaenge = "MaxLaenge";
inline const std::string Format = "Format";
inline const std::string TeilBekanntArt = "TeilBekanntArt";
inline const std::string Muster = "Muster";
inline const std::string Fehlertext = "Fehlertext";
inline const std::string Zeilenumbruch = "Zeilenumbruch";
inline const std::string EnumerationWerte = "EnumerationWerte";
inline const std::string EnumerationOberflaechenwerte = "EnumerationOberflaechenwerte";
inline const std::string Vorkommastellen = "Vorkommastellen";
inline const std::string Nachkommastellen = "Nachkommastellen";
inline const std::string MaxNachkommastellen = "MaxNachkommastellen";
inline const std::string NullErlaubt = "NullErlaubt";
inline const std::string FuehrendeNullen = "FuehrendeNullen";
inline const std::string Vorzeichen = "Vorzeichen";
inline const std::string WertWahr = "WertWahr";
inline const std::string WertFalsch = "WertFalsch";
} // namespace FormatSchluessel

// A descriptor text; a null pointer reads as the empty text.
inline std::string beschreibungsText(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}

// A null-terminated list of descriptor texts; a null list reads as the empty list.
inline std::vector<std::string> beschreibungsListe(const char* const* liste)
{
    std::vector<std::string> werte;
    for (; liste != nullptr && *liste != nullptr; ++liste)
        werte.emplace_back(*liste);
    return werte;
}

// The length of a text as a message and attribute number.
inline std::int32_t textLaenge(const std::string& text)
{
    return static_cast<std::int32_t>(text.size());
}

} // namespace tarvikrules_27_0
