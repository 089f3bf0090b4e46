#pragma once

// The NDS writer: the one data block of a job written as a declaration in the NDS form.

#include <map>
#include <string>

namespace tarvikrules_27_0 {
class IMetaDatenartVZApp;
}

namespace zupo::plugin2::iface {
class Bearbeitungsvorgang;
class HostKontext;
} // namespace zupo::plugin2::iface

namespace zupo::util::xml {
class XmlStreamWriter;
}

namespace zupo::xal2 {

class XALErklDaten;

// Form (container) name -> the name written for it: a form missing from the map is written under
// its own name, one mapped to the empty text is left out.
using VordruckNamen = std::map<std::string, std::string>;

class ErklSteuerWriter {
public:
    // Writes the job's one data block as NDS and hands the text to the job. 0 on success;
    // DRUCK_ODER_NUTZDATENLISTE when the data list is not the plug-in's or does not hold exactly one
    // declaration block; NDS_SCHREIBFEHLER when writing failed (logged at level error). The job gets
    // no text on any failure, and no exception leaves the call.
    int writeNds(const plugin2::iface::HostKontext* kontext, plugin2::iface::Bearbeitungsvorgang& vorgang,
                 const tarvikrules_27_0::IMetaDatenartVZApp& meta, const VordruckNamen& vordruckNamen) const;

private:
    int schreibe(const plugin2::iface::HostKontext* kontext, plugin2::iface::Bearbeitungsvorgang& vorgang,
                 const tarvikrules_27_0::IMetaDatenartVZApp& meta, const VordruckNamen& vordruckNamen) const;
    void writeNutzdatenHeader(util::xml::XmlStreamWriter& writer, const std::string& ns,
                              const XALErklDaten& daten) const;
    void writeJahressteuererklaerung(util::xml::XmlStreamWriter& writer, const std::string& ns,
                                     const plugin2::iface::HostKontext* kontext, const XALErklDaten& daten,
                                     const tarvikrules_27_0::IMetaDatenartVZApp& meta,
                                     const VordruckNamen& vordruckNamen) const;
    void writeVorsatz(util::xml::XmlStreamWriter& writer, const std::string& ns, const XALErklDaten& daten) const;
    void writeErstellzeitpunkt(util::xml::XmlStreamWriter& writer, const std::string& ns,
                               const XALErklDaten& daten) const;
};

} // namespace zupo::xal2
