#pragma once

// Small stand-ins for the tests of the validation run: a metadata view over a few hand-made fields, a
// format definition that reacts to marker values, and a logger that records what it is given.

#include "rules/meta/FormatpruefungKontext.h"
#include "rules/meta/IFormatDefinition.h"
#include "rules/run/FormaleFehlerTexte.h"
#include "rules/values/ILogger.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/RegelStringUtils.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace test {

// The allowed characters of the form: LF, CR, 0x20 to 0x7E and 0xA1 to 0xFF.
inline std::vector<bool> formularZeichensatz()
{
    std::vector<bool> flags(256, false);
    for (int b = 0; b < 256; ++b)
        flags[static_cast<std::size_t>(b)] = b == 10 || b == 13 || (b >= 32 && b <= 126) || b >= 161;
    return flags;
}

// Metadata view over fields given by unique name, path, index maxima, MaxUSB and format.
class TestMeta : public IMetaDataValidierung {
public:
    struct Feld {
        std::string pfad;
        std::vector<long> maxIndices;
        int maxUsb;
        IFormatDefinition* format;
    };

    TestMeta() : zeichensatz(formularZeichensatz()) {}

    void feld(const std::string& name, const std::string& pfad, std::vector<long> maxIndices, int maxUsb,
              IFormatDefinition* format)
    {
        felder[name] = Feld{pfad, std::move(maxIndices), maxUsb, format};
        uniqueNachPfad[pfad] = name;
    }

    void setZeichensatz(const std::vector<bool>& flags) override { zeichensatz = flags; }
    const std::vector<bool>& getZeichensatz() const override { return zeichensatz; }
    const std::vector<std::string>& getUsbIndexFelderNamen() const override { return usbIndexFelder; }
    const boost::gregorian::date& getVZFuerDatumsErgaenzung() const override { return datum; }
    const std::string& getAnwendung() const override { return anwendung; }
    const std::string& getDatenart() const override { return datenart; }
    bool istVZbasiert() const override { return true; }
    const std::string& getVZ() const override { return vz; }
    const std::string& getAppVersion() const override { return leer; }
    const std::string& getVersion() const override { return leer; }
    char getDezimaltrenner() const override { return ','; }
    int getVeranlagungsJahr() const override { return 2012; }
    const std::string& getPfadName(const std::string& name) const override { return eintrag(name).pfad; }
    const std::string& getUniqueName(const std::string& name) const override
    {
        const auto it = uniqueNachPfad.find(name);
        if (it != uniqueNachPfad.end())
            return it->second;
        return felder.count(name) ? felder.find(name)->first : unbekannt(name);
    }
    bool istFeldDefiniert(const std::string& name) const override
    {
        return uniqueNachPfad.count(name) > 0 || felder.count(name) > 0;
    }
    const std::vector<long>& getMaxIndices(const std::string& name) const override
    {
        return eintrag(name).maxIndices;
    }
    int getValidierung(const std::string&) const override { return 0; }
    bool istQuelldatenart() const override { return quelldatenart; }
    int getMaxUSB(const std::string& name) const override
    {
        const auto it = felder.find(name);
        return it == felder.end() ? -2 : it->second.maxUsb;
    }
    IFormatDefinition* getFormatDefinition(const std::string& name) const override
    {
        const auto it = felder.find(name);
        return it == felder.end() ? nullptr : it->second.format;
    }
    int getMaxZeile(const std::string&) const override { return 1; }

    std::vector<bool> zeichensatz;
    std::vector<std::string> usbIndexFelder;
    bool quelldatenart = false;

private:
    [[noreturn]] static const std::string& unbekannt(const std::string& name)
    {
        throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
    }
    const Feld& eintrag(const std::string& name) const
    {
        const auto it = felder.find(name);
        if (it == felder.end())
            unbekannt(name);
        return it->second;
    }

    std::map<std::string, Feld> felder;
    std::map<std::string, std::string> uniqueNachPfad;
    boost::gregorian::date datum{2012, 1, 1};
    std::string anwendung = "zupo";
    std::string datenart = "50";
    std::string vz = "2012";
    std::string leer;
};

// Accepts every value except the markers "FALSCH" (a formal error with the text of number 1) and
// "TESTID" (a test identification number); the internal form has "." in place of ",". Records every
// value it checks.
class TestFormat : public IFormatDefinition {
public:
    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung&) const override
    {
        gepruefteWerte.push_back(kontext.getWert());
        if (kontext.getWert() == "FALSCH")
            return reportFormatFehler(IFormaleFehlerConstants::zahlHatUngueltigeZeichen,
                                      getFormatFehlertext(1, kontext), kontext);
        if (kontext.getWert() == "TESTID")
            return reportFormatFehler(IFormaleFehlerConstants::testIDNummer,
                                      "Feld '$<fieldName>$': Test-Identifikationsnummer.", kontext);
        return 0;
    }
    const boost::any& getWert(const std::string&) const override { return leer; }
    std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override
    {
        return "";
    }
    std::int32_t getTyp() const override { return 1; }
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen&, bool,
                            const IDefdatenSteuernummer*) const override
    {
        return RegelStringUtils::ersetzeAlle(wert, ",", ".");
    }

    mutable std::vector<std::string> gepruefteWerte;

private:
    boost::any leer;
};

// Records info and trace texts; the levels are switched by the test.
class AufzeichnenderLogger : public ILogger {
public:
    void debug(const std::string&) override {}
    void info(const std::string& text) override { infos.push_back(text); }
    void trace(const std::string& text) override { traces.push_back(text); }
    void warn(const std::string&) override {}
    void error(const std::string& text) override { errors.push_back(text); }
    void fatal(const std::string&) override {}

    bool isDebugEnabled() override { return false; }
    bool isInfoEnabled() override { return infoAn; }
    bool isTraceEnabled() override { return traceAn; }
    bool isWarnEnabled() override { return false; }
    bool isErrorEnabled() override { return true; }
    bool isFatalEnabled() override { return false; }

    bool infoAn = true;
    bool traceAn = false;
    std::vector<std::string> infos;
    std::vector<std::string> traces;
    std::vector<std::string> errors;
};

} // namespace test
} // namespace tarvikrules_27_0
