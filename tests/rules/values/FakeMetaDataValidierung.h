/*
 * Supplies a metadata object for tests in which field definitions are driven by a single public
 * map. A field counts as defined when the map has an entry for it, and the same entry delivers its
 * index limits. The remaining getters answer with fixed values or member defaults, whatever field
 * is asked for.
 */
#pragma once

#include "rules/values/IMetaDataValidierung.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace test {

// Metadata view that knows only the index limits of the fields it is given.
class FakeMetaDataValidierung : public IMetaDataValidierung {
public:
    // Fill this before use; the key is the field name. Limits are handed out by reference, so
    // removing an entry invalidates references obtained earlier.
    std::map<std::string, std::vector<long>> maxIndices;

    void setZeichensatz(const std::vector<bool>& flags) override { zeichensatz = flags; }
    const std::vector<bool>& getZeichensatz() const override { return zeichensatz; }
    const std::vector<std::string>& getUsbIndexFelderNamen() const override { return namen; }
    const boost::gregorian::date& getVZFuerDatumsErgaenzung() const override { return datum; }
    const std::string& getAnwendung() const override { return text; }
    const std::string& getDatenart() const override { return text; }
    bool istVZbasiert() const override { return true; }
    const std::string& getVZ() const override { return text; }
    const std::string& getAppVersion() const override { return text; }
    const std::string& getVersion() const override { return text; }
    char getDezimaltrenner() const override { return ','; }
    int getVeranlagungsJahr() const override { return 2012; }
    const std::string& getPfadName(const std::string&) const override { return text; }
    const std::string& getUniqueName(const std::string&) const override { return text; }
    bool istFeldDefiniert(const std::string& name) const override { return maxIndices.count(name) > 0; }
    const std::vector<long>& getMaxIndices(const std::string& name) const override
    {
        // find leaves the map untouched. operator[] would not compile in a const method, and by
        // inserting an entry it would make an unknown field count as defined.
        const auto it = maxIndices.find(name);
        if (it == maxIndices.end())
            throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
        return it->second;
    }
    int getValidierung(const std::string&) const override { return 0; }
    bool istQuelldatenart() const override { return false; }
    int getMaxUSB(const std::string&) const override { return -2; }
    IFormatDefinition* getFormatDefinition(const std::string&) const override { return nullptr; }
    int getMaxZeile(const std::string&) const override { return 0; }

private:
    std::vector<bool> zeichensatz;
    std::vector<std::string> namen;
    boost::gregorian::date datum{2012, 1, 1};
    // Backs the getters that return a string by reference. As a member it lives as long as the
    // object, where a local string would leave a dangling reference.
    std::string text;
};

} // namespace test
} // namespace tarvikrules_27_0
