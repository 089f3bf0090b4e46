/*
 * Declares the purely abstract view of a job's case: const getters supply flags and texts, and two
 * setters take the recipient back. An instance comes from Bearbeitungsvorgang::getFallinformation
 * and belongs to that job, so callers must not delete it. Host and plug-in must be built with the
 * same order of virtual methods, since calls go through the vtable.
 */
#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupo::plugin2::iface {

// The host's information about the case of a job.
class ZUPO_HOST_API Fallinformation {
public:
    virtual ~Fallinformation() = default;

    virtual bool isSigniert() const = 0;
    virtual bool isFehlerGewuenscht() const = 0;
    virtual bool isDruckGewuenscht() const = 0;
    virtual bool isKennungenGewuenscht() const = 0;
    virtual bool isKennungenAngefordert() const = 0;
    virtual bool isHinweiseGewuenscht() const = 0;
    virtual bool isVorschau() const = 0;
    virtual bool isErsteSeiteDruck() const = 0;
    virtual bool isTestfall() const = 0;

    // The texts are returned by value, so a caller's copy outlives the job.
    virtual std::string getDateinamenteil() const = 0;
    virtual std::string getUebermittlungszeitpunkt() const = 0;
    virtual std::string getHerstellerId() const = 0;
    virtual std::string getTestmerker() const = 0;
    virtual std::string getHashcode() const = 0;
    virtual std::string getVersandart() const = 0;
    virtual std::string getAusgabedateiname() const = 0;
    virtual std::string getFusstext() const = 0;

    // Not const, unlike the getters: these need the non-const pointer that the job hands out.
    virtual void setEmpfaengerArt(const std::string& art) = 0;
    virtual void setEmpfaenger(const std::string& empfaenger) = 0;
};

} // namespace zupo::plugin2::iface
