#pragma once

// A small run environment for the tests of the rule operators, the reporting and the check command:
// the shared metadata view over a handful of fields with stand-in formats, the shared recording
// logger and a controller over a check context that the tests fill directly.

#include "LaufTestHilfen.h"
#include "rules/meta/DatenImpl.h"
#include "rules/meta/ErgebnisFacade.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/run/CheckKontext.h"
#include "rules/run/MainValidatorController.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/ValidationLogger.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {
namespace lauftest {

using test::AufzeichnenderLogger;

// Stand-in format: "falsch" is a formal error, "TESTID" a test identification number; a text format
// converts to upper case for the internal form; a number format's zero text is "0,00".
class StandInFormat : public test::StandInFormatBasis<> {
public:
    using StandInFormatBasis::StandInFormatBasis;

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
    std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override
    {
        return getTyp() == FORMAT_ART_ZAHL ? "0,00" : "";
    }
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen&, bool nachDarstellung,
                            const IDefdatenSteuernummer*) const override
    {
        if (getTyp() == FORMAT_ART_ZAHL || nachDarstellung)
            return wert;
        std::string gross(wert);
        std::transform(gross.begin(), gross.end(), gross.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        return gross;
    }
};

constexpr int KEIN_FORMAT = -1;
constexpr int TEXT = 1;

// The shared metadata view over a few fields of the form, each with a stand-in format it owns.
class TestMeta : public test::FakeMetaDataValidierung {
public:
    TestMeta()
    {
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
        std::unique_ptr<StandInFormat>& format = formate[name];
        format = formatArt == KEIN_FORMAT ? nullptr : std::make_unique<StandInFormat>(formatArt);
        feld(name, pfad, std::move(maxIndices), maxUsb, format.get(), maxZeile);
    }

    const std::string& pfad(const std::string& name) const { return getPfadName(name); }

private:
    std::map<std::string, std::unique_ptr<StandInFormat>> formate;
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
