/*
 * Holds what host and plug-in exchange during one job. The plug-in reads the input and the wishes
 * of the host through the overridden getters and writes back the recipient, the data list, the
 * DatenTeil range and the output; the host then reads these results through getters of its own.
 * Print and preview are set with setDruck and setVorschau before the plug-in asks for them.
 */
#pragma once

#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/INutzdaten.h"

#include <memory>
#include <string>

namespace zupo::plugin2::standin {

// The case information of a stand-in host: errors, hints and identifiers wanted, unsigned, no
// test case; print wanted and a preview (draft) only when asked for. Records the recipient the
// plug-in sets.
class StandinFallinformation : public zupo::plugin2::iface::Fallinformation {
public:
    bool isSigniert() const override { return false; }
    bool isFehlerGewuenscht() const override { return true; }
    bool isDruckGewuenscht() const override { return druck_; }
    bool isKennungenGewuenscht() const override { return true; }
    bool isKennungenAngefordert() const override { return false; }
    bool isHinweiseGewuenscht() const override { return true; }
    bool isVorschau() const override { return vorschau_; }
    bool isErsteSeiteDruck() const override { return false; }
    bool isTestfall() const override { return false; }

    std::string getDateinamenteil() const override { return ""; }
    std::string getUebermittlungszeitpunkt() const override { return ""; }
    std::string getHerstellerId() const override { return ""; }
    std::string getTestmerker() const override { return ""; }
    std::string getHashcode() const override { return ""; }
    std::string getVersandart() const override { return "send-NoSig"; }
    std::string getAusgabedateiname() const override { return ausgabedatei_; }
    std::string getFusstext() const override { return ""; }

    void setEmpfaengerArt(const std::string& art) override { empfaengerArt_ = art; }
    void setEmpfaenger(const std::string& empfaenger) override { empfaenger_ = empfaenger; }

    // Sets the switch and the file name together, so switching print off replaces the name as
    // well.
    void setDruck(bool druck, const std::string& ausgabedatei)
    {
        druck_ = druck;
        ausgabedatei_ = ausgabedatei;
    }
    void setVorschau(bool vorschau) { vorschau_ = vorschau; }
    const std::string& getEmpfaengerArt() const { return empfaengerArt_; }
    const std::string& getEmpfaenger() const { return empfaenger_; }

private:
    bool druck_ = false;
    bool vorschau_ = false;
    std::string ausgabedatei_;
    std::string empfaengerArt_;
    std::string empfaenger_;
};

// One job: the input text (kept unchanged and in place), the case information, the data list it
// owns, the DatenTeil range and the output text the plug-in hands over.
class StandinVorgang : public zupo::plugin2::iface::Bearbeitungsvorgang {
public:
    explicit StandinVorgang(std::string eingabe) : eingabe_(std::move(eingabe)) {}

    const std::string& getEingabeXml() const override { return eingabe_; }
    // Points to a member of the job: valid as long as the job lives, and not to be deleted by the
    // receiver. fall() gives the host the same object.
    zupo::plugin2::iface::Fallinformation* getFallinformation() override { return &fall_; }
    zupo::plugin2::iface::INutzdaten* getNutzdaten() override { return nutzdaten_.get(); }
    // Takes ownership and deletes the list held before, so pointers from an earlier getNutzdaten
    // end here. A null pointer leaves the job without a list.
    void setNutzdaten(zupo::plugin2::iface::INutzdaten* nutzdaten) override { nutzdaten_.reset(nutzdaten); }
    void setDatenTeilBereich(const zupo::plugin2::iface::DatenTeilBereich& bereich) override { bereich_ = bereich; }
    void setAusgabeXml(const std::string& xml) override
    {
        ausgabe_ = xml;
        // The flag tells an empty output text from none at all; a second call replaces the text.
        ausgabeGesetzt_ = true;
    }

    StandinFallinformation& fall() { return fall_; }
    const zupo::plugin2::iface::DatenTeilBereich& getDatenTeilBereich() const { return bereich_; }
    const std::string& getAusgabeXml() const { return ausgabe_; }
    bool isAusgabeGesetzt() const { return ausgabeGesetzt_; }

private:
    // Being const, it keeps references from getEingabeXml on the same text throughout the job.
    const std::string eingabe_;
    StandinFallinformation fall_;
    std::unique_ptr<zupo::plugin2::iface::INutzdaten> nutzdaten_;
    zupo::plugin2::iface::DatenTeilBereich bereich_;
    std::string ausgabe_;
    bool ausgabeGesetzt_ = false;
};

} // namespace zupo::plugin2::standin
