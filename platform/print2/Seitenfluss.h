#pragma once
// The flow of a print's atoms down the pages: each atom without ypos is placed below the one
// before it (with its spaces), a new page starts when it does not fit, and the atom is drawn.

#include "platform/print2/DruckAtoms.h"

#include <functional>
#include <string>
#include <vector>

namespace zupoprint2 {

class OutputChannelPDF;

class Seitenfluss : public DruckContainer {
public:
    // `seitenAnfang` prints the page's own output (header, footer) at the start of every page.
    Seitenfluss(OutputChannelPDF& pdf, std::function<void()> seitenAnfang);

    void add(DruckElement* element, bool besitzt) override;
    void neueSeite();
    bool seiteLeer() const { return leer_; }
    // Space added before the next element that flows.
    void setExtraPlatz(double mm) { extra_ = mm; }

private:
    void platzieren(const DruckElement& e);
    std::vector<std::string> zeilen(const DruckText& t);
    double hoehe(const DruckElement& e);
    // Draws the element with its position taken relative to (ox, oy).
    void zeichnen(const DruckElement& e, double ox, double oy);

    OutputChannelPDF& pdf_;
    std::function<void()> seitenAnfang_;
    double y_ = 0.0;
    double extra_ = 0.0;
    bool leer_ = true;
    bool imSeitenAnfang_ = false;
};

} // namespace zupoprint2
