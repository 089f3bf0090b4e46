#pragma once

// Case information for tests: every switch and text is a public member that the test sets (errors
// and hints wanted, everything else off or empty at first); the two setters are recorded in the
// order of the calls and also kept as the latest values.

#include "platform/plugin2/Fallinformation.h"

#include <string>
#include <utility>
#include <vector>

namespace zupo::test {

class FakeFallinformation : public zupo::plugin2::iface::Fallinformation {
public:
    bool signiert = false;
    bool fehlerGewuenscht = true;
    bool druckGewuenscht = false;
    bool kennungenGewuenscht = false;
    bool kennungenAngefordert = false;
    bool hinweiseGewuenscht = true;
    bool vorschau = false;
    bool ersteSeiteDruck = false;
    bool testfall = false;

    std::string dateinamenteil;
    std::string uebermittlungszeitpunkt;
    std::string herstellerId;
    std::string testmerker;
    std::string hashcode;
    std::string versandart;
    std::string ausgabedateiname;
    std::string fusstext;

    // The values given to the setters, latest call; empty until set.
    std::string empfaengerArt;
    std::string empfaenger;
    // Every setter call in order: (operation name, argument).
    std::vector<std::pair<std::string, std::string>> setterAufrufe;

    bool isSigniert() const override { return signiert; }
    bool isFehlerGewuenscht() const override { return fehlerGewuenscht; }
    bool isDruckGewuenscht() const override { return druckGewuenscht; }
    bool isKennungenGewuenscht() const override { return kennungenGewuenscht; }
    bool isKennungenAngefordert() const override { return kennungenAngefordert; }
    bool isHinweiseGewuenscht() const override { return hinweiseGewuenscht; }
    bool isVorschau() const override { return vorschau; }
    bool isErsteSeiteDruck() const override { return ersteSeiteDruck; }
    bool isTestfall() const override { return testfall; }

    std::string getDateinamenteil() const override { return dateinamenteil; }
    std::string getUebermittlungszeitpunkt() const override { return uebermittlungszeitpunkt; }
    std::string getHerstellerId() const override { return herstellerId; }
    std::string getTestmerker() const override { return testmerker; }
    std::string getHashcode() const override { return hashcode; }
    std::string getVersandart() const override { return versandart; }
    std::string getAusgabedateiname() const override { return ausgabedateiname; }
    std::string getFusstext() const override { return fusstext; }

    void setEmpfaengerArt(const std::string& art) override
    {
        empfaengerArt = art;
        setterAufrufe.emplace_back("setEmpfaengerArt", art);
    }
    void setEmpfaenger(const std::string& text) override
    {
        empfaenger = text;
        setterAufrufe.emplace_back("setEmpfaenger", text);
    }
};

} // namespace zupo::test
