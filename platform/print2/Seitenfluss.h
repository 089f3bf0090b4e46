#pragma once
// The flow of a print's atoms down the pages: each atom without ypos is placed below the one
// before it (with its spaces), a new page starts when it does not fit, and the atom is drawn. An
// atom kept with the next one waits for it and goes to a new page with it unless both fit; a page
// begun within an open group that has placed something begins with the group's repeated heading.

#include "platform/print2/DruckAtoms.h"

#include <functional>
#include <string>
#include <vector>

namespace zupoprint2 {

class OutputChannelPDF;

class Seitenfluss : public DruckContainer {
public:
    // What a text that is cut ends with.
    static constexpr const char* KUERZUNG = "...";

    // `seitenAnfang` lays out the page's own output (header, footer) at the start of every page:
    // it takes its room in the flow and may set the margins, but is not drawn (seiteNachtragen
    // draws it once all pages are known).
    Seitenfluss(OutputChannelPDF& pdf, std::function<void()> seitenAnfang);

    // Places the element (absolute ones at once), or holds it while it is kept with the next. An
    // element the flow does not own (`besitzt` false) is placed before the call returns.
    void add(DruckElement* element, bool besitzt) override;
    void neueSeite();
    bool seiteLeer() const { return leer_; }
    // Space added before the next element that flows.
    void setExtraPlatz(double mm) { extra_ = mm; }
    // Places the elements held for a next one that does not come (the end of a printout).
    void abschliessen();

    // A group with a heading to repeat begins and ends: while it is open, a page that the flow
    // begins after the group has placed something starts with what `kopf` adds (groups inside
    // others: the outer heading first).
    void fortsetzungOeffnen(std::function<void()> kopf);
    void fortsetzungSchliessen();

    // Draws what `ausgabe` adds onto page `seite` (from 1) as the page's own output, laid out from
    // where that page's output began.
    void seiteNachtragen(int seite, const std::function<void()>& ausgabe);

private:
    // An element on its way into the flow: its height and the extra space it was given.
    struct Teil {
        DruckElement* element;
        BaseIntrusivePtr<DruckElement> halter;
        double hoehe;
        double extra;
    };
    struct Fortsetzung {
        std::function<void()> kopf;
        unsigned long platziertBeimOeffnen;
    };

    // Places the held elements and then `letzter` (none: only the held ones) on one page.
    void gruppeSetzen(const Teil* letzter);
    void setzen(const Teil& t);
    // A new page because the next elements do not fit: the open groups' headings first.
    void umbrechen();
    std::vector<std::string> zeilen(const DruckText& t);
    // The line cut to `breite` with the mark at its end (always when `markieren`, else only if it
    // does not fit).
    std::string gekuerzt(const std::string& zeile, const DruckText& t, double breite, bool markieren) const;
    double hoehe(const DruckElement& e);
    // Draws the element with its position taken relative to (ox, oy).
    void zeichnen(const DruckElement& e, double ox, double oy);

    OutputChannelPDF& pdf_;
    std::function<void()> seitenAnfang_;
    double y_ = 0.0;
    double extra_ = 0.0;
    bool leer_ = true;
    bool imSeitenAnfang_ = false;
    bool zeichnen_ = true;
    bool inFortsetzung_ = false;
    unsigned long platziert_ = 0;
    std::vector<Teil> gehalten_;
    std::vector<Fortsetzung> fortsetzungen_;
    // Where the flow stood when each page's own output began.
    std::vector<double> seitenStart_;
};

} // namespace zupoprint2
