#pragma once

// Whole-form runs of form 50/2012 on an in-memory block: declarations by field name, sample values that
// pass each field's format, the new-case condition, a recording logger and a run that lists its entries
// as "id@field". Free of the test framework, so the benchmark uses it too.

#include "generated/zupo_50_2012/Tabellen_zupo_50_2012.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "rules/checks/FormatBeschreibungen.h"
#include "rules/meta/DatenImpl.h"
#include "rules/meta/ErgebnisFacade.h"
#include "rules/meta/IApplikationsBed.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/values/ILogger.h"
#include "rules/values/IdentifierImpl.h"

#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace formular50 {

using namespace tarvikrules_27_0;

// The field record of a unique name.
inline const MetaFeldSatz& feldsatz(const std::string& name)
{
    static const std::map<std::string, const MetaFeldSatz*> saetze = [] {
        std::map<std::string, const MetaFeldSatz*> nachName;
        for (std::size_t i = 0; i < zupo_50_2012::ANZAHL_FELDER; ++i)
            nachName.emplace(zupo_50_2012::FELDSAETZE[i].UniqueName, &zupo_50_2012::FELDSAETZE[i]);
        return nachName;
    }();
    const auto satz = saetze.find(name);
    if (satz == saetze.end())
        throw std::invalid_argument("unknown field " + name);
    return *satz->second;
}

inline std::string pfadVon(const std::string& name) { return feldsatz(name).PfadName; }

// The occurrence of a field in row zeile of the single form instance, as the data name it.
inline IdentifierImpl vorkommen(const std::string& name, int zeile = 1)
{
    return IdentifierImpl(pfadVon(name), {1, zeile}, -2);
}

// An amount in whole euros in the field's number format: "12" or "12,00".
inline std::string betrag(const std::string& name, long euro)
{
    const MetaFeldSatz& satz = feldsatz(name);
    if (satz.formatArt != 0)
        throw std::invalid_argument("not a number field " + name);
    const auto* zahl = static_cast<const FormatDatenZahl*>(satz.formatBeschreibung);
    return std::to_string(euro) + (zahl->nachkommastellen == 2 ? ",00" : "");
}

// A value that passes the field's format and predefined type.
inline std::string gueltigerWert(const std::string& name)
{
    const MetaFeldSatz& satz = feldsatz(name);
    switch (satz.formatArt) {
    case 0:
        return std::strcmp(satz.FormatKennzeichen, "U") == 0 ? "1" : betrag(name, 100);
    case 1: {
        static const std::map<std::string, std::string> nachMuster = {
            {"X", "X"},
            {"[0-9]+[0-9. -]*", "1234567"},
            {"\\d+", "37040044"},
            {"S|O", "S"},
            {"50", "50"},
            {"\\d{4}((0[1-9])|(1[0-2]))((3[0-1])|(2[0-9])|(1[0-9])|(0[1-9]))", "20130115"},
            {"(2[0-3]|[0-1][0-9])([0-5][0-9]){2}", "120000"},
            {"[0-9]+", "2012"},
            {"[0-9]{5}", "12345"},
        };
        const auto* text = static_cast<const FormatDatenString*>(satz.formatBeschreibung);
        const auto wert = nachMuster.find(text->muster);
        if (wert != nachMuster.end())
            return wert->second;
        if (text->muster[0] != '\0')
            throw std::invalid_argument("no sample for the pattern of " + name);
        return "Text";
    }
    case 2:
        return std::strlen(static_cast<const FormatDatenDatum*>(satz.formatBeschreibung)->muster) == 10 ? "15.01.2012"
                                                                                                        : "15.01.";
    case 3:
        return "01.01-31.12";
    case 4:
        return static_cast<const FormatDatenJa*>(satz.formatBeschreibung)->wertWahr;
    case 5:
        return static_cast<const FormatDatenJaNein*>(satz.formatBeschreibung)->wertWahr;
    case 6: {
        static const std::map<std::string, std::string> nachTyp = {{"IBAN", "DE89370400440532013000"},
                                                                   {"BIC", "COBADEFFXXX"},
                                                                   {"Steuernummer", "9198011310010"},
                                                                   {"IDNr", "86095742719"}};
        return nachTyp.at(static_cast<const FormatDatenVordefiniert*>(satz.formatBeschreibung)->typName);
    }
    case 7:
        return static_cast<const FormatDatenEnumeration*>(satz.formatBeschreibung)->werte[0];
    default:
        throw std::invalid_argument("no sample for the format of " + name);
    }
}

// A declaration: values by field name and row.
class Erklaerung {
public:
    Erklaerung& setze(const std::string& name, const std::string& wert, int zeile = 1)
    {
        werte_[{name, zeile}] = wert;
        return *this;
    }
    Erklaerung& entferne(const std::string& name)
    {
        for (auto it = werte_.begin(); it != werte_.end();)
            it = it->first.first == name ? werte_.erase(it) : std::next(it);
        return *this;
    }
    bool hat(const std::string& name) const { return werte_.count({name, 1}) > 0; }
    std::size_t anzahl() const { return werte_.size(); }

    DatenImpl daten() const
    {
        DatenImpl daten;
        for (const auto& eintrag : werte_)
            daten.setWert(vorkommen(eintrag.first.first, eintrag.first.second), eintrag.second);
        return daten;
    }
    // (path and row, value) of every occurrence.
    std::vector<std::pair<std::string, std::string>> alsTexte() const
    {
        std::vector<std::pair<std::string, std::string>> texte;
        for (const auto& eintrag : werte_)
            texte.emplace_back(pfadVon(eintrag.first.first) + "/" + std::to_string(eintrag.first.second),
                               eintrag.second);
        return texte;
    }

private:
    std::map<std::pair<std::string, int>, std::string> werte_;
};

// A declaration without findings, 41 occurrences: the Vorsatz of a filer with a tax number, the general
// data of USt2A, taxable supplies at two rates, input tax and one correction carried into the scheme,
// annex UR with an acquisition carried into the scheme and annex UN with bank details and a creditable
// amount carried into the scheme.
inline Erklaerung korrekteErklaerung()
{
    Erklaerung e;
    e.setze("AbsName", "Muster GmbH").setze("AbsStr", "Hauptstr. 1").setze("AbsPlz", "12345").setze("AbsOrt", "Musterstadt");
    e.setze("Erstelldatum", "20130115").setze("Erstellzeit", "120000").setze("Zeitraum", "2012");
    e.setze("ordNrArt", "S").setze("StNr", "9198011310010").setze("unterfallart", "50").setze("vorgang", "01");
    e.setze("3000901", "Muster GmbH").setze("3001101", "Hauptstr. 1").setze("3001201", "12345 Musterstadt");
    e.setze("3001401", "01.01-31.12").setze("3002601", "X");
    e.setze("3003303", "10000").setze("3003304", "1900,00").setze("3005001", "200").setze("3005002", "14,00");
    e.setze("3006001", "1914,00").setze("3009201", "1914,00");
    e.setze("3006201", "500,00").setze("3006901", "500,00").setze("3009901", "500,00");
    e.setze("3008701", "10,00").setze("3008901", "10,00").setze("3010001", "10,00");
    e.setze("3100902", "1000").setze("3100903", "190,00").setze("3101501", "190,00").setze("3009401", "190,00");
    e.setze("3103301", "5000");
    e.setze("3200901", "Musterbank Musterstadt").setze("3201001", "DE89370400440532013000").setze("3201002", "COBADEFFXXX");
    e.setze("3200904", "X").setze("3201902", "100,00").setze("3202102", "100,00").setze("3010602", "100,00");
    e.setze("3011101", "1514,00");
    return e;
}

// Every field of the form with a value, the fields with rows in all of their rows.
inline Erklaerung volleErklaerung()
{
    Erklaerung e;
    for (std::size_t i = 0; i < zupo_50_2012::ANZAHL_FELDER; ++i) {
        const MetaFeldSatz& satz = zupo_50_2012::FELDSAETZE[i];
        for (int zeile = 1; zeile <= satz.MaxZeile; ++zeile)
            e.setze(satz.UniqueName, gueltigerWert(satz.UniqueName), zeile);
    }
    return e;
}

// The application condition of a new case as the plug-in defines it: the Vorsatz field ordNrArt is "O".
class NeuaufnahmeBedingung : public IApplikationsBed {
public:
    bool istErfuellt(IDaten* daten, const IIdentifier&, const FeldMenge&, const FeldMenge&, ILogger*) override
    {
        ++anfragen;
        return daten->getWert(vorkommen("ordNrArt")) == "O";
    }
    int anfragen = 0;
};

// Records every text; each level is enabled by its flag (error on by default).
class AufzeichnenderLogger : public ILogger {
public:
    bool debugAn = false;
    bool traceAn = false;
    bool errorAn = true;
    std::vector<std::string> debugTexte;
    std::vector<std::string> traceTexte;
    std::vector<std::string> fehlerTexte;

    void debug(const std::string& text) override { debugTexte.push_back(text); }
    void info(const std::string&) override {}
    void trace(const std::string& text) override { traceTexte.push_back(text); }
    void warn(const std::string&) override {}
    void error(const std::string& text) override { fehlerTexte.push_back(text); }
    void fatal(const std::string&) override {}
    bool isDebugEnabled() override { return debugAn; }
    bool isInfoEnabled() override { return false; }
    bool isTraceEnabled() override { return traceAn; }
    bool isWarnEnabled() override { return false; }
    bool isErrorEnabled() override { return errorAn; }
    bool isFatalEnabled() override { return false; }

    // The rules in the order they ran: the names of the trace texts "name(instance): n microsec".
    std::vector<std::string> regelLog() const
    {
        std::vector<std::string> regeln;
        for (const std::string& text : traceTexte) {
            const std::string::size_type ende = text.find(": ");
            if (ende != std::string::npos && text.find(' ') > ende && text.size() > 9 &&
                text.compare(text.size() - 9, 9, " microsec") == 0)
                regeln.push_back(text.substr(0, ende));
        }
        return regeln;
    }
    // The debug texts that hold a test case.
    int testfaelle() const
    {
        int anzahl = 0;
        for (const std::string& text : debugTexte)
            anzahl += text.find("<Testfall") != std::string::npos;
        return anzahl;
    }
};

// The validator shared by all runs, as the plug-in keeps one.
inline zupo_50_2012::XAValidator_zupo_50_2012& validator()
{
    static zupo_50_2012::XAValidator_zupo_50_2012 instanz;
    return instanz;
}

// One full or partial check of a declaration with the new-case condition registered.
struct Lauf {
    explicit Lauf(const Erklaerung& erklaerung) : daten(erklaerung.daten()) {}

    void pruefe() { validator().checkAll(&daten, bedingungen, &ergebnis, modus, &logger); }
    void pruefeTeil(const std::vector<IdentifierImpl>& felder)
    {
        FeldMenge menge;
        for (const IdentifierImpl& feld : felder)
            menge.insert(&feld);
        validator().check(&daten, menge, bedingungen, &ergebnis, modus, &logger);
    }

    // "id@field" of every entry in order, the field by its unique name.
    std::vector<std::string> eintraege() const { return eintraege(std::set<std::string>{}); }
    // The same, only for the entries whose id is one of ids.
    std::vector<std::string> eintraege(const std::set<std::string>& ids) const
    {
        std::vector<std::string> liste;
        for (const ErgebnisFacadeEintrag& eintrag : ergebnis.getEintraege()) {
            if (!ids.empty() && ids.count(eintrag.id) == 0)
                continue;
            const std::string& name = eintrag.feld.getName();
            liste.push_back(eintrag.id + "@" + name.substr(name.rfind('/') + 1));
        }
        return liste;
    }

    DatenImpl daten;
    ErgebnisFacade ergebnis;
    ValidierungsModus modus;
    AufzeichnenderLogger logger;
    NeuaufnahmeBedingung neuaufnahme;
    ApplikationsBedingungen bedingungen{{"SteuerfallIstNeuaufnahme", &neuaufnahme}};
};

} // namespace formular50
