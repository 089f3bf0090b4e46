#pragma once

// Reads the declaration XML of one host job (EDS or NDS form) into one data block and hands the
// job a data list with that block and the DatenTeil text range. Every failure becomes a host
// result code; no exception leaves readEds, readNds or readErklXmlDaten.

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {
class IMetaDatenartVZApp;
}

namespace zupo::plugin2::iface {
class Bearbeitungsvorgang;
class HostKontext;
} // namespace zupo::plugin2::iface

namespace zupo::xal2 {

class XALErklDaten;

class ErklaerungssteuerReader {
public:
    enum Form { EDS = 0, NDS = 1 };

    // Starts the XML parser platform for the life of the reader.
    explicit ErklaerungssteuerReader(const zupo::plugin2::iface::HostKontext* kontext);
    ~ErklaerungssteuerReader();
    ErklaerungssteuerReader(const ErklaerungssteuerReader&) = delete;
    ErklaerungssteuerReader& operator=(const ErklaerungssteuerReader&) = delete;

    int readEds(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang, const tarvikrules_27_0::IMetaDatenartVZApp& meta);
    int readNds(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang, const tarvikrules_27_0::IMetaDatenartVZApp& meta);
    int readErklXmlDaten(XALErklDaten& daten, int form, const std::string& text,
                         const tarvikrules_27_0::IMetaDatenartVZApp& meta);

    // "XML Reader: " and the cause of the last failure; empty when there was none.
    const std::string& getFehlertext() const { return fehlertext_; }
    std::uint64_t getNutzdatenblockStart() const { return nutzdatenblockStart_; }
    std::uint64_t getDatenTeilEnde() const { return datenTeilEnde_; }

private:
    int lies(zupo::plugin2::iface::Bearbeitungsvorgang& vorgang, const tarvikrules_27_0::IMetaDatenartVZApp& meta,
             int form, const char* traceName);
    void fehler(const std::string& text);
    // The code of the exception in flight, reported as the reader reports its errors; never throws.
    int ausnahmeCode() noexcept;

    const zupo::plugin2::iface::HostKontext* kontext_;
    std::uint64_t nutzdatenblockStart_ = 0;
    std::uint64_t datenTeilEnde_ = 0;
    std::string fehlertext_;
    bool plattformGestartet_ = false;
};

// Whether the text names its own encoding (in its XML declaration or by a byte-order mark);
// otherwise it is read as ISO-8859-15.
bool nenntEigeneKodierung(const std::string& text);

} // namespace zupo::xal2
