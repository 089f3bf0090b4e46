#pragma once

// A small run environment for the tests of the rule operators, the reporting and the check command:
// a metadata view over a handful of fields, a stand-in format definition, a recording logger and a
// controller over a check context that the tests fill directly.

#include "rules/meta/DatenImpl.h"
#include "rules/meta/ErgebnisFacade.h"
#include "rules/meta/FormatpruefungKontext.h"
#include "rules/meta/IFormatDefinition.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/run/CheckKontext.h"
#include "rules/run/MainValidatorController.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/RegelStringUtils.h"
#include "rules/values/ValidationLogger.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {
namespace lauftest {

// Stand-in format: "falsch" is a formal error, "TESTID" a test identification number; a text format
// converts to upper case for the internal form; a number format's zero text is "0,00".
class StandInFormat : public IFormatDefinition {
public:
    explicit StandInFormat(std::int32_t art) : art_(art) {}

    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung&) const override
    {
        const bool testId = kontext.getWert() == "TESTID";
        if (!testId && kontext.getWert() != "falsch")
            return 0;
        if (!kontext.isNurHinweise())
            kontext.getErgebnis().addFehler("formalePruefung", testId ? "testIDNummer" : "stringFalschesMuster",
                                            kontext.getFeld().clone(), kontext.getFeld().clone(), "formal", 1);
        return testId ? 2 : 1;
    }
    const boost::any& getWert(const std::string&) const override
    {
        static const boost::any leer;
        return leer;
    }
    std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override
    {
        return art_ == FORMAT_ART_ZAHL ? "0,00" : "";
    }
    std::int32_t getTyp() const override { return art_; }
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen&, bool nachDarstellung,
                            const IDefdatenSteuernummer*) const override
    {
        if (art_ == FORMAT_ART_ZAHL || nachDarstellung)
            return wert;
        std::string gross(wert);
        std::transform(gross.begin(), gross.end(), gross.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        return gross;
    }

private:
    std::int32_t art_;
};

constexpr int KEIN_FORMAT = -1;
constexpr int TEXT = 1;

// Metadata view over a few fields of the form; unique names and paths both name a field.
class TestMeta : public IMetaDataValidierung {
public:
    struct Feld {
        std::string pfad;
        std::vector<long> maxIndices;
        int maxUsb;
        int maxZeile;
        std::unique_ptr<StandInFormat> format;
    };

    TestMeta() : zeichensatz(256, false)
    {
        for (int b : {10, 13})
            zeichensatz[b] = true;
        for (int b = 32; b <= 126; ++b)
            zeichensatz[b] = true;
        for (int b = 161; b <= 255; ++b)
            zeichensatz[b] = true;
        neu("3002601", "/USt2A/Nicht_zugeordnet/3002601", {1, 1}, -2, 1, FORMAT_ART_ZAHL);
        neu("3002701", "/USt2A/Nicht_zugeordnet/3002701", {1, 1}, -2, 1, FORMAT_ART_ZAHL);
        neu("3000901", "/USt2A/Nicht_zugeordnet/3000901", {1, 1}, -2, 1, FORMAT_ART_ZAHL);
        neu("AbsName", "/Vorsatzdat/Vorsatzdaten/AbsName", {1, 1}, -2, 1, TEXT);
        neu("OhneFormat", "/USt2A/Nicht_zugeordnet/OhneFormat", {1, 1}, -2, 1, KEIN_FORMAT);
        neu("Zeile", "/UN/AngabenBankverbindung/Zeile", {1, 99}, -2, 99, TEXT);
        neu("Mehrfach", "/UR/Nicht_zugeordnet/Mehrfach", {3, 99}, -2, 99, FORMAT_ART_ZAHL);
        neu("UsbZeile", "/ESt1A/Nicht_zugeordnet/UsbZeile", {1, 9}, 9, 9, FORMAT_ART_ZAHL);
    }

    void neu(const std::string& name, const std::string& pfad, std::vector<long> maxIndices, int maxUsb,
             int maxZeile, int formatArt)
    {
        Feld feld{pfad, std::move(maxIndices), maxUsb, maxZeile,
                  formatArt == KEIN_FORMAT ? nullptr : std::make_unique<StandInFormat>(formatArt)};
        felder[name] = std::move(feld);
        pfade[pfad] = name;
    }

    const std::string& pfad(const std::string& name) const { return finde(name).pfad; }

    void setZeichensatz(const std::vector<bool>& flags) override { zeichensatz = flags; }
    const std::vector<bool>& getZeichensatz() const override { return zeichensatz; }
    const std::vector<std::string>& getUsbIndexFelderNamen() const override { return usbIndexFelderNamen; }
    const boost::gregorian::date& getVZFuerDatumsErgaenzung() const override { return datum; }
    const std::string& getAnwendung() const override { return anwendung; }
    const std::string& getDatenart() const override { return datenart; }
    bool istVZbasiert() const override { return true; }
    const std::string& getVZ() const override { return vz; }
    const std::string& getAppVersion() const override { return leer; }
    const std::string& getVersion() const override { return version; }
    char getDezimaltrenner() const override { return ','; }
    int getVeranlagungsJahr() const override { return 2012; }
    const std::string& getPfadName(const std::string& name) const override { return finde(name).pfad; }
    const std::string& getUniqueName(const std::string& name) const override
    {
        const auto it = pfade.find(name);
        if (it != pfade.end())
            return it->second;
        finde(name);
        return felder.find(name)->first;
    }
    bool istFeldDefiniert(const std::string& name) const override
    {
        return felder.count(name) > 0 || pfade.count(name) > 0;
    }
    const std::vector<long>& getMaxIndices(const std::string& name) const override { return finde(name).maxIndices; }
    int getValidierung(const std::string&) const override { return 0; }
    bool istQuelldatenart() const override { return false; }
    int getMaxUSB(const std::string& name) const override
    {
        const auto it = felder.find(name);
        return it == felder.end() ? -2 : it->second.maxUsb;
    }
    IFormatDefinition* getFormatDefinition(const std::string& name) const override
    {
        const auto it = felder.find(name);
        return it == felder.end() ? nullptr : it->second.format.get();
    }
    int getMaxZeile(const std::string& name) const override
    {
        const auto it = felder.find(name);
        return it == felder.end() ? 0 : it->second.maxZeile;
    }

    std::vector<std::string> usbIndexFelderNamen;

private:
    const Feld& finde(const std::string& name) const
    {
        const auto it = felder.find(name);
        if (it == felder.end())
            throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
        return it->second;
    }

    std::map<std::string, Feld> felder;
    std::map<std::string, std::string> pfade;
    std::vector<bool> zeichensatz;
    boost::gregorian::date datum{2012, 1, 1};
    std::string anwendung = "zupo";
    std::string datenart = "50";
    std::string vz = "2012";
    std::string version = "1.8.7.11.10";
    std::string leer;
};

// Records every text with its level; each level can be switched on.
class AufzeichnenderLogger : public ILogger {
public:
    void debug(const std::string& text) override { zeilen.emplace_back("debug", text); }
    void info(const std::string& text) override { zeilen.emplace_back("info", text); }
    void trace(const std::string& text) override { zeilen.emplace_back("trace", text); }
    void warn(const std::string& text) override { zeilen.emplace_back("warn", text); }
    void error(const std::string& text) override { zeilen.emplace_back("error", text); }
    void fatal(const std::string& text) override { zeilen.emplace_back("fatal", text); }

    bool isDebugEnabled() override { return debugAn; }
    bool isInfoEnabled() override { return infoAn; }
    bool isTraceEnabled() override { return traceAn; }
    bool isWarnEnabled() override { return false; }
    bool isErrorEnabled() override { return errorAn; }
    bool isFatalEnabled() override { return false; }

    int anzahl(const std::string& stufe, const std::string& text) const
    {
        return static_cast<int>(std::count(zeilen.begin(), zeilen.end(), std::make_pair(stufe, text)));
    }

    bool debugAn = false;
    bool infoAn = false;
    bool traceAn = false;
    bool errorAn = false;
    std::vector<std::pair<std::string, std::string>> zeilen;
};

// A controller over a check context that the test fills as the formal check would.
struct ControllerUmgebung {
    TestMeta meta;
    DatenImpl daten;
    ErgebnisFacade ergebnis;
    AufzeichnenderLogger ilogger;
    ValidationLogger logger{&ilogger};
    ValidierungsModus modus;
    CheckKontext kontext{&meta};
    MainValidatorController controller{&ergebnis, &kontext, &logger, &modus, &meta};

    ControllerUmgebung() { kontext.setDaten(&daten); }

    // Registers a value (internal form = the stand-in's conversion) under the run's USB number.
    void setze(const std::string& name, std::vector<int> indizes, const std::string& wert, int usb = -2)
    {
        daten.setWert(IdentifierImpl(meta.pfad(name), indizes, usb), wert);
        IdentifierImpl feld(name, indizes, usb);
        const IFormatDefinition* format = meta.getFormatDefinition(name);
        const std::string konvertiert =
            format ? format->konvertiere(wert, DarstellungsEinstellungen(',', modus.darstellungsInformation, 2012),
                                         false, nullptr)
                   : wert;
        if (meta.getMaxUSB(name) != -2)
            kontext.getUsbRegister().registriereUsb(feld, konvertiert);
        feld.setUsb(kontext.getUsbRegister().getUsbNummer(feld));
        kontext.setWert(feld, wert, konvertiert);
        kontext.registerFeld(feld);
    }

    // An occurrence with a formal error: excluded from the rules, no value.
    void schliesseAus(const std::string& name, std::vector<int> indizes)
    {
        kontext.addFormalFehlerFeld(IdentifierImpl(meta.pfad(name), indizes, -2));
        kontext.schliesseFormalFehlerAus();
    }
};

inline IdentifierImpl id(const std::string& name, std::vector<int> indizes = {1, 1}, int usb = -2)
{
    return IdentifierImpl(name, std::move(indizes), usb);
}

} // namespace lauftest
} // namespace tarvikrules_27_0
