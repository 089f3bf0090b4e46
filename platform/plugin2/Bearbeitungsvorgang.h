#pragma once

#include "platform/plugin2/HostApi.h"

#include <cstddef>
#include <string>

namespace zupo::plugin2::iface {

class Fallinformation;
class INutzdaten;

// A range of the job's input text: where the DatenTeil content begins and how many bytes it has.
struct DatenTeilBereich {
    const char* start = nullptr;
    std::size_t laenge = 0;
};

// One job of the host: the declaration text coming in, the data list, the texts going out.
class ZUPO_HOST_API Bearbeitungsvorgang {
public:
    virtual ~Bearbeitungsvorgang() = default;

    // The declaration XML of the job; stays unchanged and in place while the job lives.
    virtual const std::string& getEingabeXml() const = 0;
    // The case information; belongs to the job.
    virtual Fallinformation* getFallinformation() = 0;
    // The data list, or null; belongs to the job.
    virtual INutzdaten* getNutzdaten() = 0;
    // The job takes the list over (and deletes one it held before).
    virtual void setNutzdaten(INutzdaten* nutzdaten) = 0;
    // A range inside the text of getEingabeXml.
    virtual void setDatenTeilBereich(const DatenTeilBereich& bereich) = 0;
    // The text produced for the job (the written NDS).
    virtual void setAusgabeXml(const std::string& xml) = 0;
};

} // namespace zupo::plugin2::iface
