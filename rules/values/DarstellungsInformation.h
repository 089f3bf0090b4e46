#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace tarvikrules_27_0 {

// The raw presentation wishes of a caller: values by (key, field name); an empty field name means all
// fields. An absent entry reads as "null".
class DarstellungsInformation {
public:
    using Schluessel = std::pair<std::string, std::string>; // (Schluessel, Feldname)
    using Eintraege = std::map<Schluessel, std::string>;
    using const_iterator = Eintraege::const_iterator;

    // Stores the value, replacing an entry with the same pair. An empty key raises std::runtime_error.
    void setze(const std::string& schluessel, const std::string& feldname, const std::string& wert);
    void setze(const std::string& schluessel, const std::string& wert);

    std::string getWert(const std::string& schluessel, const std::string& feldname) const;
    std::string getWert(const std::string& schluessel) const;

    // All entries in (key, field name) order.
    const_iterator begin() const { return eintraege_.begin(); }
    const_iterator end() const { return eintraege_.end(); }
    std::size_t getAnzahl() const { return eintraege_.size(); }
    bool istLeer() const { return eintraege_.empty(); }

private:
    Eintraege eintraege_;
};

} // namespace tarvikrules_27_0
