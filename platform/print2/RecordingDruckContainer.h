#pragma once
// A container that records what is added to it, for tests of element classes: every element
// added, and inside rows their parts, as a flat list in the order of adding.

#include "platform/print2/DruckAtoms.h"

#include <string>
#include <vector>

namespace zupoprint2 {

class RecordingDruckContainer : public DruckContainer {
public:
    struct Zeichnung {
        enum Art { ZEILE, TEXT, LINIE_WAAGRECHT, LINIE_SENKRECHT, RECHTECK, ANDERES } art;
        int tiefe;      // 0: added to this container, 1: part of such an element, ...
        double x, y;    // the element's own position (relative to its row for parts)
        double breite;  // width of texts and rectangles, length of lines
        double hoehe;   // height of rectangles and rows
        double groesse; // text size
        float staerke;  // line thickness
        std::string text;
        const DruckElement* element;
    };

    void add(DruckElement* element, bool besitzt) override
    {
        DruckContainer::add(element, besitzt);
        aufzeichnen(element, 0);
    }

    const std::vector<Zeichnung>& getZeichnungen() const { return zeichnungen_; }
    std::vector<Zeichnung> nurArt(Zeichnung::Art art) const
    {
        std::vector<Zeichnung> r;
        for (const auto& z : zeichnungen_)
            if (z.art == art)
                r.push_back(z);
        return r;
    }

private:
    void aufzeichnen(const DruckElement* e, int tiefe)
    {
        Zeichnung z{Zeichnung::ANDERES,
                    tiefe,
                    e->getPosInfo().getX().getWert(),
                    e->getPosInfo().getY().getWert(),
                    e->getBreite().getWert(),
                    e->getHoehe().getWert(),
                    0.0,
                    0.0f,
                    std::string(),
                    e};
        const DruckContainer* kinder = nullptr;
        if (auto* t = dynamic_cast<const DruckText*>(e)) {
            z.art = Zeichnung::TEXT;
            z.text = t->getText();
            z.groesse = t->getGroesse();
        } else if (auto* l = dynamic_cast<const DruckLinie*>(e)) {
            z.art = l->isWaagrecht() ? Zeichnung::LINIE_WAAGRECHT : Zeichnung::LINIE_SENKRECHT;
            z.breite = l->getLaenge().getWert();
            z.staerke = l->getStaerke();
        } else if (auto* r = dynamic_cast<const DruckRechteck*>(e)) {
            z.art = Zeichnung::RECHTECK;
            z.staerke = r->getStaerke();
        } else if (auto* zeile = dynamic_cast<const DruckZeile*>(e)) {
            z.art = Zeichnung::ZEILE;
            kinder = zeile;
        }
        zeichnungen_.push_back(z);
        if (kinder)
            for (const auto& k : kinder->getElemente())
                aufzeichnen(k.element, tiefe + 1);
    }

    std::vector<Zeichnung> zeichnungen_;
};

} // namespace zupoprint2
