#pragma once

// The errors and hints collected in one processing call, and the host's result document
// "ZupoBearbeiteVorgang" that carries them: read from the text the host passes in, written back
// complete at the end of a successful call.

#include <stdexcept>
#include <string>
#include <vector>

namespace zupo::plugin2::iface {
class HostKontext;
class Fallinformation;
} // namespace zupo::plugin2::iface

namespace zupo::xal2 {

class VerarbeitungsKontext;

// A result document that cannot be read.
class XmlError : public std::runtime_error {
public:
    explicit XmlError(const std::string& meldung) : std::runtime_error(meldung) {}
};

// One error or hint of the result document.
struct BearbeitungsMeldung {
    std::string nutzdatenticket;
    std::string feldidentifikator;
    std::string mehrfachzeilenindex;
    std::string lfdNrVordruck;
    std::string untersachbereich;
    std::string privateKennnummer;
    std::string regelName;
    // FachlicheFehlerId of an error, FachlicheHinweisId of a hint.
    std::string fachlicheId;
    std::string text;

    bool operator==(const BearbeitungsMeldung& other) const;
    bool operator!=(const BearbeitungsMeldung& other) const { return !(*this == other); }
};

// Everything collected in one processing call.
class BearbeitungsErgebnis {
public:
    void addFehler(const BearbeitungsMeldung& meldung) { fehler_.push_back(meldung); }
    void addHinweis(const BearbeitungsMeldung& meldung) { hinweise_.push_back(meldung); }
    // An error with only ticket, number (as decimal text) and text set.
    void addFehlerMitText(const std::string& nutzdatenticket, int fehlernummer, const std::string& text);
    // The same with the host's text for the number (an empty text when the context has no
    // error-text service).
    void addFehlerNummer(const std::string& nutzdatenticket, int fehlernummer, const VerarbeitungsKontext& kontext);

    void setTelenummer(const std::string& telenummer) { telenummer_ = telenummer; }
    void setOrdnungsbegriff(const std::string& ordnungsbegriff) { ordnungsbegriff_ = ordnungsbegriff; }

    const std::vector<BearbeitungsMeldung>& getFehler() const { return fehler_; }
    const std::vector<BearbeitungsMeldung>& getHinweise() const { return hinweise_; }
    const std::string& getTelenummer() const { return telenummer_; }
    const std::string& getOrdnungsbegriff() const { return ordnungsbegriff_; }

private:
    std::vector<BearbeitungsMeldung> fehler_;
    std::vector<BearbeitungsMeldung> hinweise_;
    std::string telenummer_;
    std::string ordnungsbegriff_;
};

// Namespace of the result document.
extern const char* const BEARBEITUNGSERGEBNIS_NAMESPACE;
// Settings with the maximum numbers of errors and of hints written (20 when missing or negative).
extern const char* const EINSTELLUNG_MAX_FEHLER;
extern const char* const EINSTELLUNG_MAX_HINWEISE;

// Elements of a result document nested deeper than this (the root element is level 1) make it
// unreadable; the document itself is three levels deep.
constexpr int MAX_ERGEBNIS_ELEMENTTIEFE = 64;

// The errors and hints of a result document; an empty text gives an empty record. A text that is
// not well-formed ISO-8859-15 XML, that has a DOCTYPE, that is nested too deeply or that has a start
// tag beyond the bounds of zupo::util::xml::StartTagLimits raises XmlError (the log line names the
// reader's cause).
BearbeitungsErgebnis readBearbeitungsErgebnis(const std::string& dokument);

// The complete result document of the record, with the case's switches and the host's limits.
std::string writeBearbeitungsErgebnis(const zupo::plugin2::iface::HostKontext* hostKontext,
                                      const zupo::plugin2::iface::Fallinformation& fallinfo,
                                      const BearbeitungsErgebnis& ergebnis);

} // namespace zupo::xal2
