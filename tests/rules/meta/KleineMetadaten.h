/*
 * Builds metadata in memory so that tests need no real tables. neuesFeld creates a field, enters
 * it in the maps under its unique name and its path, and adds a format definition if the factory
 * supplies one. The keyed queries then answer from these maps, and other keys fall through to the
 * stored values. The maps are public, so a test can read or change them directly, while private
 * vectors keep the objects alive.
 */
#pragma once

// A small hand-made metadata fixture for the tests of the meta model: a stand-in format definition
// with its factory, fields that hold only stored values, and a metadata of a data kind that answers
// the keyed queries "Felder", "MetaFeld" and "MetaFeldEindeutig" the way the metadata of a data kind
// answers them.

#include "rules/meta/IFormatDefinition.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaEntity.h"
#include "rules/meta/MetaSchluessel.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace test {

// Answers "Feldtyp" by its kind; checks nothing.
class StandInFormatDefinition : public IFormatDefinition {
public:
    explicit StandInFormatDefinition(std::int32_t art) : art_(art)
    {
        static const char* const typen[] = {"Zahl", "String", "Datum", "DatumBereich", "Ja", "JaNein"};
        // The kind is the index into the table: 2 gives "Datum", while 6 and other values outside
        // 0 to 5 give "Vordefiniert". It is stored as std::string, the type a reader has to cast
        // to.
        feldtyp_ = art >= 0 && art < 6 ? std::string(typen[art]) : std::string("Vordefiniert");
    }

    std::int32_t pruefe(const FormatpruefungKontext&, const IMetaDataValidierung&) const override { return 0; }
    const boost::any& getWert(const std::string& schluessel) const override
    {
        // The result is a reference, so the empty answer needs an object that outlives the call.
        static const boost::any leer;
        return schluessel == MetaFeldSchluessel::KEY_Feldtyp ? feldtyp_ : leer;
    }
    std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override
    {
        return art_ == FORMAT_ART_ZAHL ? "0" : "";
    }
    std::int32_t getTyp() const override { return art_; }

private:
    std::int32_t art_;
    boost::any feldtyp_;
};

// The stand-in factory: kinds 0 to 6 give a stand-in, every other kind null.
inline IFormatDefinition* erzeugeStandInFormatDefinition(std::int32_t art, const void*)
{
    // The caller owns the result. Null is a normal answer, for example for -1.
    return art >= 0 && art <= 6 ? new StandInFormatDefinition(art) : nullptr;
}

// A field that holds stored values only.
class TestFeld : public IMetaFeld {
public:
    // boost::any_cast returns a value only as the exact type stored, so readers must ask for
    // std::string, std::vector<long>, int and bool here.
    TestFeld(const std::string& uniqueName, const std::string& pfadName, std::vector<long> maxIndices,
             int validierung)
        : entity_(&MetaFeldSchluessel::schluesselMenge())
    {
        entity_.setWert(MetaFeldSchluessel::KEY_UniqueName, uniqueName);
        entity_.setWert(MetaFeldSchluessel::KEY_PfadName, pfadName);
        entity_.setWert(MetaFeldSchluessel::KEY_MaxIndices, std::move(maxIndices));
        entity_.setWert(MetaFeldSchluessel::KEY_Validierung, validierung);
        entity_.setWert(MetaFeldSchluessel::KEY_NutzdatenFeld, true);
    }

    // Adds further values or replaces those set by the constructor.
    void setWert(const std::string& schluessel, const boost::any& wert) { entity_.setWert(schluessel, wert); }

    const std::set<std::string>& getSchluessel() const override { return entity_.getSchluessel(); }
    const std::string& getName() const override { return entity_.getName(); }
    const boost::any& getWert(const std::string& schluessel) const override { return entity_.getWert(schluessel); }
    const std::string& getKZ(unsigned int, unsigned int) const override { return leer(); }
    // The parameters are ignored; the stored value comes back as a copy.
    boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>&) const override
    {
        return getWert(schluessel);
    }
    const std::string& getSB(unsigned int, unsigned int) const override { return leer(); }
    std::string convert(const std::string& wert, const DarstellungsInformation*, bool,
                        const IDefdatenSteuernummer*) const override
    {
        return wert;
    }

private:
    static const std::string& leer()
    {
        static const std::string text;
        return text;
    }
    MetaEntity entity_;
};

// Metadata of a data kind over a few test fields; owns the fields and the format definitions.
class TestMetadaten : public IMetaDatenartVZApp {
public:
    using FeldMap = std::map<std::string, const IMetaFeld*>;

    TestMetadaten() : entity_(&MetaDatenartVZAppSchluessel::schluesselMenge())
    {
        using K = MetaDatenartVZAppSchluessel;
        // The texts are wrapped in std::string because a bare literal would not be held as that
        // type and a cast to std::string would fail.
        entity_.setWert(K::KEY_Anwendung, std::string("zupo"));
        entity_.setWert(K::KEY_Datenart, std::string("50"));
        entity_.setWert(K::KEY_VZ, std::string("2012"));
        entity_.setWert(K::KEY_Version, std::string("1.8.7.11.10"));
        entity_.setWert(K::KEY_VZbasiert, true);
    }

    // Adds a field with MaxZeile and format kind (-1 = no format definition).
    TestFeld& neuesFeld(const std::string& uniqueName, const std::string& pfadName, std::vector<long> maxIndices,
                        int validierung, int maxZeile, std::int32_t formatArt)
    {
        // Fields are held by pointer, so the returned reference and the pointers in the maps stay
        // valid while the vector grows.
        felder_.push_back(std::make_unique<TestFeld>(uniqueName, pfadName, std::move(maxIndices), validierung));
        TestFeld* feld = felder_.back().get();
        // With a repeated unique name this entry moves to the newer field; the older one stays
        // owned by felder_.
        nachName[uniqueName] = feld;
        nachPfad[pfadName] = feld;
        maxUsbNachFeld[uniqueName] = -2;
        maxZeileNachFeld[uniqueName] = maxZeile;
        // A kind without a definition leaves no entry in formatDefinitionen, not an entry with
        // null.
        if (IFormatDefinition* format = erzeugeStandInFormatDefinition(formatArt, nullptr)) {
            // The vector takes ownership first; the map only holds a plain pointer to the same
            // object.
            formate_.emplace_back(format);
            formatDefinitionen[uniqueName] = format;
        }
        return *feld;
    }

    void setWert(const std::string& schluessel, const boost::any& wert) { entity_.setWert(schluessel, wert); }

    const std::set<std::string>& getSchluessel() const override { return entity_.getSchluessel(); }
    const std::string& getName() const override { return entity_.getName(); }
    const boost::any& getWert(const std::string& schluessel) const override { return entity_.getWert(schluessel); }
    boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const override
    {
        // Only queries through getWertParams count. getWert leaves the counter alone, also when it
        // is called from here.
        ++anzahlAnfragen;
        using K = MetaDatenartVZAppSchluessel;
        // Returns a copy of the map, held as FeldMap. With a parameter the key falls through to
        // the stored value below.
        if (schluessel == K::KEY_Felder && parameter.empty())
            return nachName;
        if (schluessel == K::KEY_MetaFeld || schluessel == K::KEY_MetaFeldUnique) {
            // A missing parameter throws std::out_of_range, and one that is not a std::string
            // throws boost::bad_any_cast.
            const std::string name = boost::any_cast<std::string>(parameter.at(0));
            // Only KEY_MetaFeld understands paths, recognised by the leading slash. "/A/G/A1" is
            // looked up in nachPfad under that key, but in nachName under KEY_MetaFeldUnique.
            const FeldMap& map = schluessel == K::KEY_MetaFeld && !name.empty() && name[0] == '/' ? nachPfad : nachName;
            const auto it = map.find(name);
            // An unknown name gives a filled any that holds a null const IMetaFeld*, so callers
            // can cast without checking for an empty any.
            return it == map.end() ? static_cast<const IMetaFeld*>(nullptr) : it->second;
        }
        return getWert(schluessel);
    }

    FeldMap nachName;
    FeldMap nachPfad;
    std::map<std::string, int> maxUsbNachFeld;
    std::map<std::string, int> maxZeileNachFeld;
    std::map<std::string, IFormatDefinition*> formatDefinitionen;
    std::vector<std::string> usbIndexFelderNamen;
    // The first day of the year stored under KEY_VZ. The two values are independent, so changing
    // one leaves the other as it is.
    boost::gregorian::date vzFuerDatumsErgaenzung{2012, 1, 1};
    // Mutable because the const query method counts its own calls.
    mutable int anzahlAnfragen = 0;

private:
    MetaEntity entity_;
    std::vector<std::unique_ptr<TestFeld>> felder_;
    std::vector<std::unique_ptr<IFormatDefinition>> formate_;
};

} // namespace test
} // namespace tarvikrules_27_0
