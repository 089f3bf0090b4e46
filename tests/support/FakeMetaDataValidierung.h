/*
 * Keeps fields in two maps that feld() fills together: felder holds the data by unique name,
 * namenNachPfad leads from a path back to that name. Queries treat an unknown field in two ways:
 * those that go through finde() throw, while getMaxUSB, getFormatDefinition and getMaxZeile answer
 * with a fixed value. Paths are understood only by getUniqueName and istFeldDefiniert, so a caller
 * holding a path has to translate it before asking for anything else.
 */
#pragma once

// A metadata view for tests: fields are added by unique name with their path, index maxima, MaxUSB,
// format and row maximum; every other answer is a public member the test may change.

#include "rules/values/IMetaDataValidierung.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace test {

// The allowed characters of the form: LF, CR, 0x20 to 0x7E and 0xA1 to 0xFF.
inline std::vector<bool> formularZeichensatz()
{
    // Indexed by the unsigned byte value. Tab (9) and everything from 127 to 160 stay false.
    std::vector<bool> flags(256, false);
    for (int b = 0; b < 256; ++b)
        flags[static_cast<std::size_t>(b)] = b == 10 || b == 13 || (b >= 32 && b <= 126) || b >= 161;
    return flags;
}

class FakeMetaDataValidierung : public IMetaDataValidierung {
public:
    // Adds or replaces the field; its path names it too, and so does any path it was given before.
    void feld(const std::string& name, const std::string& pfad, std::vector<long> maxIndices, int maxUsb = -2,
              IFormatDefinition* format = nullptr, int maxZeile = 1)
    {
        // Replaces the whole entry, so arguments left out in a second call go back to their
        // defaults instead of keeping the earlier values.
        felder[name] = Feld{name, pfad, std::move(maxIndices), maxUsb, format, maxZeile};
        // If two fields are given the same path, the later call wins and the path leads to its
        // name.
        namenNachPfad[pfad] = name;
    }

    std::vector<bool> zeichensatz = formularZeichensatz();
    std::vector<std::string> usbIndexFelderNamen;
    boost::gregorian::date vzFuerDatumsErgaenzung{2012, 1, 1};
    std::string anwendung = "zupo";
    std::string datenart = "50";
    bool vzBasiert = true;
    std::string vz = "2012";
    std::string appVersion;
    std::string version = "1.8.7.11.10";
    char dezimaltrenner = ',';
    int veranlagungsJahr = 2012;
    bool quelldatenart = false;

    void setZeichensatz(const std::vector<bool>& flags) override { zeichensatz = flags; }
    // Returns the member itself, so a reference already held shows the flags of a later
    // setZeichensatz.
    const std::vector<bool>& getZeichensatz() const override { return zeichensatz; }
    const std::vector<std::string>& getUsbIndexFelderNamen() const override { return usbIndexFelderNamen; }
    const boost::gregorian::date& getVZFuerDatumsErgaenzung() const override { return vzFuerDatumsErgaenzung; }
    const std::string& getAnwendung() const override { return anwendung; }
    const std::string& getDatenart() const override { return datenart; }
    bool istVZbasiert() const override { return vzBasiert; }
    const std::string& getVZ() const override { return vz; }
    const std::string& getAppVersion() const override { return appVersion; }
    const std::string& getVersion() const override { return version; }
    char getDezimaltrenner() const override { return dezimaltrenner; }
    int getVeranlagungsJahr() const override { return veranlagungsJahr; }
    const std::string& getPfadName(const std::string& name) const override { return finde(name).pfad; }
    // A path or the unique name itself; an unknown field throws.
    const std::string& getUniqueName(const std::string& name) const override
    {
        // Paths are tried first: a text that is the path of one field and the unique name of
        // another yields the field with that path.
        const auto it = namenNachPfad.find(name);
        return it != namenNachPfad.end() ? it->second : finde(name).name;
    }
    bool istFeldDefiniert(const std::string& name) const override
    {
        return felder.count(name) > 0 || namenNachPfad.count(name) > 0;
    }
    const std::vector<long>& getMaxIndices(const std::string& name) const override { return finde(name).maxIndices; }
    // Answers 0 for whatever name is passed, defined or not.
    int getValidierung(const std::string&) const override { return 0; }
    bool istQuelldatenart() const override { return quelldatenart; }
    int getMaxUSB(const std::string& name) const override
    {
        // An unknown name gives -2, the same as a field added without maxUsb, so this answer does
        // not show whether the field exists. A path counts as unknown here.
        const auto it = felder.find(name);
        return it == felder.end() ? -2 : it->second.maxUsb;
    }
    IFormatDefinition* getFormatDefinition(const std::string& name) const override
    {
        const auto it = felder.find(name);
        return it == felder.end() ? nullptr : it->second.format;
    }
    int getMaxZeile(const std::string& name) const override
    {
        // Here the two cases differ: 0 for an unknown name, 1 for a field added without maxZeile.
        const auto it = felder.find(name);
        return it == felder.end() ? 0 : it->second.maxZeile;
    }

private:
    struct Feld {
        std::string name;
        std::string pfad;
        std::vector<long> maxIndices;
        int maxUsb;
        // Not owned; the pointer is returned as given, so the test must keep the definition alive
        // as long as it is used.
        IFormatDefinition* format;
        int maxZeile;
    };

    // Looks up unique names only. The returned reference stays valid while further fields are
    // added, because std::map does not move its elements.
    const Feld& finde(const std::string& name) const
    {
        const auto it = felder.find(name);
        if (it == felder.end())
            throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
        return it->second;
    }

    std::map<std::string, Feld> felder;
    std::map<std::string, std::string> namenNachPfad;
};

} // namespace test
} // namespace tarvikrules_27_0
