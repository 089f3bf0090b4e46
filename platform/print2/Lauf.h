#pragma once
// One print: the classes a template names, created before the first page, and the walk of the
// laufdaten over the print data that prints the template's parts into the page flow.

#include "platform/print2/Components.h"
#include "platform/print2/Vorlage.h"
#include "platform/print2/XMLConfig.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace zupo::plugin2::iface {
class IPrintDaten;
class IPrintIdentifier;
} // namespace zupo::plugin2::iface

namespace zupoprint2 {

class OutputChannelPDF;
class Seitenfluss;

class Lauf {
public:
    using IPrintDaten = zupo::plugin2::iface::IPrintDaten;
    using IPrintIdentifier = zupo::plugin2::iface::IPrintIdentifier;
    Lauf(const Vorlage& v, const std::string& klient, IPrintDaten& daten, int druckmodus);
    ~Lauf();

    // Creates every class the template names; throws VorlagenFehler.
    void vorbereiten();
    // Runs the fixations and the laufdaten and gives the PDF's bytes; throws VorlagenFehler.
    std::string drucken();

private:
    struct Vorkommen {
        const IPrintIdentifier* id;
        std::string wert;
        int lfd;
        int zeile;
        int usb;
    };

    struct Kontext {
        int lfd = -1; // -1: any running form
        bool inMzi = false;
        int zeile = 0;
        int usb = -3; // -3: any Untersachbereich
    };

    struct Fixierung {
        BaseIntrusivePtr<FormatFixationExternalClass> objekt;
        std::vector<std::string> exportvariablen;
        BaseIntrusivePtr<SimplyTypedMap> parameter;
    };

    template <class T>
    BaseIntrusivePtr<T> erzeugen(const std::string& klasse);
    void konfigurationLesen();
    void fixierungAnlegen(const Knoten& f);
    static std::string bedingungsklasse(const std::string& auswerten);

    // The template a vorlageRef (or another attribute that names one) stands for; null when the
    // element has none.
    const Knoten* referenz(const Knoten& k, const char* attribut = "vorlageRef");
    // What an alternative of a bedingtevorlage prints: the template it refers to, then its inline
    // vorlage (or the one that refers to); either may be none.
    std::array<const Knoten*, 2> teile(const Knoten& alternative);
    // Templates may refer to each other; a cycle would never end.
    void kreisPruefen();
    void referenzenPruefen(const Knoten& k);
    void vorlageAnlegen(const Knoten& k);
    BaseIntrusivePtr<XMLHaruBasePlaceable> elementAnlegen(const Knoten& e);

    // ---- printing ----

    // The pages' own output: laid out at the start of each page in the context of that moment, and
    // drawn onto every page once the page count is known.
    void seitenAnfang();
    void seitenAusgabenZeichnen();
    void ausgabenDrucken();
    void vorlageDrucken(const Knoten& k, FormatTemplateInstanceAbstract* inst);
    void referenzDrucken(const Knoten& k, FormatTemplateInstanceAbstract* inst);
    FormatTemplateAbstract* templ(const Knoten& k);

    // Opens a context's local store and fills it with the element's textvariable children.
    void kontextOeffnen(const Knoten& k);
    template <class F>
    void vorwaerts(F f);
    template <class F>
    void rueckwaerts(F f);
    bool passt(const Vorkommen& o, const Kontext& c) const;
    // Calls f for each occurrence of a field below the element that fits the context, until f
    // returns true; whether it did.
    template <class F>
    bool jedesPassende(const Knoten& k, const Kontext& c, F f) const;
    bool vorhanden(const Knoten& k, const Kontext& c) const;
    template <class Schluessel>
    std::set<int> werte(const Knoten& k, const Kontext& c, Schluessel s) const;
    void laufdatenDrucken(const Knoten& laufdaten);

    // One group of the laufdaten (form, block, mzi row, sub-area): its own template instance and local
    // store, the attendants' begin callback in order, the group's content, the end callback reversed.
    template <typename Beginn, typename Ende>
    void gruppeRahmen(const Knoten& k, const Kontext& c, Beginn beginn, Ende ende);
    void gruppeDrucken(const Knoten& k, const Kontext& c);
    void kindDrucken(const Knoten& k, const Kontext& c);
    // A part printed where it stands (static content, trigger): its own template instance and local
    // store, the attendants' begin callback in order, its template, the end callback reversed.
    template <class Instanz, typename Beginn, typename Ende>
    void teilDrucken(const Knoten& k, Beginn beginn, Ende ende);
    void feldDrucken(const Knoten& k, const Vorkommen& o, const Kontext& c);

    const Vorlage& v_;
    std::string klient_;
    IPrintDaten& daten_;
    int druckmodus_;
    BaseIntrusivePtr<FormatState> state_;
    BaseIntrusivePtr<DataSetServiceZUPODataImpl> service_;
    std::vector<BaseIntrusivePtr<IteratorAttendant>> begleiter_;
    std::vector<Fixierung> fixierungen_;
    std::map<const Knoten*, BaseIntrusivePtr<FormatConditionalAssignmentPredicate>> bedingungen_;
    std::unordered_map<const Knoten*, BaseIntrusivePtr<XMLHaruBasePlaceable>> elemente_;
    std::unordered_map<const Knoten*, BaseIntrusivePtr<FormatTemplateAbstract>> templates_;
    std::vector<Vorkommen> vorkommen_;
    std::unordered_map<std::string, std::vector<const Vorkommen*>> daten_by_pfad_;
    struct Zeilenschluessel {
        const std::string* pfad;
        int lfd;
        int zeile;
        bool operator<(const Zeilenschluessel& o) const
        {
            if (int c = pfad->compare(*o.pfad))
                return c < 0;
            if (lfd != o.lfd)
                return lfd < o.lfd;
            return zeile < o.zeile;
        }
    };
    std::map<Zeilenschluessel, std::vector<const Vorkommen*>> nachZeile_;
    // The local store and the current field at the start of each page.
    struct SeitenKontext {
        BaseIntrusivePtr<FormatStateVariables> lokal;
        BaseIntrusivePtr<DataField> feld;
    };
    std::vector<SeitenKontext> seitenKontexte_;
    std::unique_ptr<OutputChannelPDF> pdf_;
    std::unique_ptr<Seitenfluss> fluss_;
};

} // namespace zupoprint2
