#pragma once

#include "platform/plugin2/HostEinstellungen.h"

#include <map>
#include <string>

namespace zupo::plugin2::standin {

// The settings that a stand-in host passes to the plug-in.
namespace Setting {
constexpr char MaxFehler[] = "zupo.max_fehler";
constexpr char MaxHinweise[] = "zupo.max_hinweise";
constexpr char SchemaVersion[] = "zupo.schema_version";
constexpr char Druckvorlage[] = "zupo.druckvorlage";
constexpr char DataDir[] = "basis.data_dir";
} // namespace Setting

// Settings over a map of texts (factory 1). A setting that is not in the map is answered as an
// empty one: getString and getPath give 0 and the empty text; getInt accepts an optional sign and
// decimal digits that fit an int, nothing else, and counts any other value (the empty one too) as
// not found. basis.data_dir is "." unless set.
class StandinEinstellungen : public zupo::plugin2::iface::HostEinstellungen {
public:
    explicit StandinEinstellungen(std::map<std::string, std::string> werte = {});

    int getString(const std::string& key, std::string& value) const override;
    int getInt(const std::string& key, int& value) const override;
    int getPath(const std::string& key, std::string& value) const override;

    const std::map<std::string, std::string>& getWerte() const { return werte_; }

    // Codes of the getters.
    static constexpr int Gefunden = 0;
    static constexpr int NichtGefunden = 1;

private:
    std::map<std::string, std::string> werte_;
};

// Reads a whole decimal int; false for anything else (empty, blanks, overflow, trailing text).
bool parseInt(const std::string& text, int& wert);

} // namespace zupo::plugin2::standin
