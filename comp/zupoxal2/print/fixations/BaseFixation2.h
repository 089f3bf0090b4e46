#pragma once
// The general fixation of an annual declaration: the export operations that fill the print
// variables of one printed data block, and evaluate, which runs them in a fixed order.

#include "platform/print2/Components.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zupo::plugin2::iface {
class Fallinformation;
class FinanzamtsdatenService;
class IPrintDaten;
} // namespace zupo::plugin2::iface

namespace zupo::print2::businesslogic {

class BaseFixation2 : public zupoprint2::FormatFixationExternalClass {
public:
    using FormatState = zupoprint2::FormatState;
    using SimplyTypedMap = zupoprint2::SimplyTypedMap;
    using FormatStateVariables = zupoprint2::FormatStateVariables;
    using DienstPtr = zupoprint2::BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl>;
    using IPrintDaten = zupo::plugin2::iface::IPrintDaten;
    using Fallinformation = zupo::plugin2::iface::Fallinformation;
    using FinanzamtsdatenService = zupo::plugin2::iface::FinanzamtsdatenService;
    // The field-id suffixes of the first sender form and the field ids of the second.
    using AbsenderSuffixe = std::array<std::string, 33>;
    using AbsenderFelder = std::array<std::string, 16>;

    BaseFixation2();
    ~BaseFixation2() override;

    // Runs the exports of a printed block. Throws PrintException when the state has no data-set
    // service, the service no print data or the state no global store.
    void evaluate(FormatState* state, std::vector<std::string> exportVariablen, SimplyTypedMap& parameter,
                  SimplyTypedMap& exports) override;
    void finalize(FormatState* state) override;

    // Prefix "prefix.steuernummer" + the tax number in the federal state's display form under
    // `varName`; false, nothing exported, when the service cannot convert it.
    virtual bool exportSteuernummer(const FinanzamtsdatenService& service, const std::string& steuernummer,
                                    SimplyTypedMap& parameter, SimplyTypedMap& exports, const std::string& varName);
    // Sender block from fields named prefix + suffix, chosen by the sender kind.
    virtual bool exportAbsender(FormatState* state, SimplyTypedMap& parameter, SimplyTypedMap& exports,
                                std::int32_t nummer, std::string ueberschrift, std::int32_t absenderArt,
                                std::string feldPrefix, AbsenderSuffixe suffixe);
    // Sender block from 16 field ids.
    virtual bool exportAbsender(FormatState* state, SimplyTypedMap& parameter, SimplyTypedMap& exports,
                                std::int32_t nummer, std::string ueberschrift, AbsenderFelder felder);
    // "Januar" ... "Dezember", "Kalenderjahr" or "n. Kalendervierteljahr", a blank and the year.
    // A period code that is no unsigned number raises boost::bad_lexical_cast.
    virtual void exportiereAnmeldezeitraumMonatQuartalJahr(SimplyTypedMap& exports, const std::string& varName,
                                                           const std::string& jahr, const std::string& zeitraum);
    // Throws PrintException without print data.
    virtual bool istSteuerfallSigniert(const IPrintDaten* daten);
    virtual void exportUnterschriftenbereich(bool signiert, bool langtext, const std::string& signiertLang,
                                             const std::string& signiertKurz, const std::string& unsigniertLang,
                                             const std::string& unsigniertKurz, const std::string& unterschriftlinie,
                                             SimplyTypedMap& parameter, SimplyTypedMap& exports);
    virtual void exportNamenSteuerpflichtige(DienstPtr dienst, SimplyTypedMap& parameter, SimplyTypedMap& exports);
    // "export.zupoprint.betriebsmodus" in the global store from "zupo.betriebsmodus".
    virtual void exportOperatingMode(FormatState* state, FormatStateVariables& global);
    virtual void exportFusszeile(const IPrintDaten* daten, FormatStateVariables& global, SimplyTypedMap& parameter,
                                 SimplyTypedMap& exports);
    virtual void setupClientMode(FormatStateVariables& global);
    virtual void setupServerMode(FormatStateVariables& global);
    // Every "," becomes "." and every blank is removed.
    virtual std::string ersetzeTrennzeichen(const std::string& text);
    virtual void exportHashcode(const std::string& hashcode, SimplyTypedMap& exports);
    virtual void exportUebermittlungszeitpunkt(const IPrintDaten* daten, SimplyTypedMap& exports);
    // Only in a debug print: the fields debugName.1, .2, ... under the names their data items give.
    virtual void exportDebugVariables(FormatState* state, SimplyTypedMap& exports, const std::string& debugName);
    // "export.steuerfall.istSigniert" in the global store, unless it is there already.
    virtual void exportIstSigniert(FormatStateVariables& global, const IPrintDaten* daten);
    virtual void exportTestfall(DienstPtr dienst, SimplyTypedMap& exports);
    virtual void exportDruckmodus(std::int32_t druckmodus, SimplyTypedMap& exports);
    // The fields the list parameter names, each under "prefix.feldvariablen" + id.
    virtual void exportFeldVariablen(FormatState* state, SimplyTypedMap& parameter, SimplyTypedMap& exports,
                                     const std::string& listenName, bool optional);

    void exportAbsenderDatenLieferant(FormatState* state, SimplyTypedMap& parameter, SimplyTypedMap& exports,
                                      std::int32_t nummer, const std::string& ueberschrift, const std::string& name,
                                      const std::string& strasse, const std::string& plz, const std::string& ort,
                                      const std::string& telefon, const std::string& email);
    // Period + Dateinamenteil + names, "_Preview" for a preview, ".pdf".
    void exportAusgabedateiname(const Fallinformation& fall, const std::string& zeitraum, const std::string& namen,
                                SimplyTypedMap& exports);
    // The receiving tax office's name, or its number when the name cannot be found.
    void exportFinanzamtname(const IPrintDaten* daten, SimplyTypedMap& exports);
    void exportUnterfallart(const std::string& unterfallart, SimplyTypedMap& exports);

    const std::map<std::int32_t, std::string>& getMonate() const { return monate_; }

private:
    std::map<std::int32_t, std::string> monate_;
};

} // namespace zupo::print2::businesslogic
