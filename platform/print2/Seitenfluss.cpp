// The page flow: places a print's atoms down the pages and draws them.

#include "platform/print2/Seitenfluss.h"

#include "platform/print2/OutputChannelPDF.h"

#include <algorithm>

namespace zupoprint2 {

namespace {

constexpr double PT_IN_MM = 25.4 / 72.0;

} // namespace

Seitenfluss::Seitenfluss(OutputChannelPDF& pdf, std::function<void()> seitenAnfang)
    : pdf_(pdf), seitenAnfang_(std::move(seitenAnfang))
{
}

void Seitenfluss::add(DruckElement* element, bool besitzt)
{
    if (!element)
        return;
    BaseIntrusivePtr<DruckElement> halter;
    if (besitzt)
        halter.reset(element);
    platzieren(*element);
}

void Seitenfluss::neueSeite()
{
    pdf_.neueSeite();
    y_ = pdf_.getRandOben();
    leer_ = true;
    if (seitenAnfang_ && !imSeitenAnfang_) {
        imSeitenAnfang_ = true;
        struct Zurueck {
            bool& b;
            ~Zurueck() { b = false; }
        } zurueck{imSeitenAnfang_};
        seitenAnfang_();
    }
    // The page's own output may have moved the margin or used the top of the flow.
    y_ = std::max(y_, pdf_.getRandOben());
    leer_ = true;
}

void Seitenfluss::platzieren(const DruckElement& e)
{
    const DruckPosInfo& p = e.getPosInfo();
    if (pdf_.getSeitenzahl() == 0)
        neueSeite();
    if (p.getModus() == DruckPosInfo::ABSOLUT) {
        zeichnen(e, 0.0, 0.0);
        return;
    }
    double davor = e.getPlatzDavor().getWert() + extra_;
    extra_ = 0.0;
    double h = hoehe(e);
    double bedarf = std::max(davor + p.getY().getWert() + h, e.getPlatzBedarf().getWert());
    if (!imSeitenAnfang_ && !leer_ && y_ + bedarf > pdf_.getRandUnten())
        neueSeite();
    double oben = y_ + davor;
    zeichnen(e, 0.0, oben);
    y_ = oben + p.getY().getWert() + h + e.getPlatzDanach().getWert();
    if (!imSeitenAnfang_)
        leer_ = false;
}

std::vector<std::string> Seitenfluss::zeilen(const DruckText& t)
{
    std::vector<std::string> r;
    const std::string& text = t.getText();
    double breite = t.getBreite().getWert();
    bool fett = t.isFett();
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type nl = text.find('\n', start);
        std::string absatz = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (t.isEinzeilig() || breite <= 0.0 || pdf_.textBreite(absatz, t.getGroesse(), fett) <= breite) {
            r.push_back(absatz);
        } else {
            auto passt = [&](const std::string& teil) { return pdf_.textBreite(teil, t.getGroesse(), fett) <= breite; };
            std::string zeile;
            std::string::size_type pos = 0;
            while (pos <= absatz.size()) {
                std::string::size_type blank = absatz.find(' ', pos);
                std::string wort = absatz.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
                std::string probe = zeile.empty() ? wort : zeile + " " + wort;
                if (passt(probe)) {
                    zeile = probe;
                } else {
                    if (!zeile.empty())
                        r.push_back(zeile);
                    // A word wider than the column is broken at the column's width: pieces as
                    // long as fit (at least one character; widths add up), the rest goes on.
                    std::size_t anfang = 0;
                    while (true) {
                        std::size_t n = 0;
                        double w = 0.0;
                        while (anfang + n < wort.size()) {
                            double c = pdf_.textBreite(std::string(1, wort[anfang + n]), t.getGroesse(), fett);
                            if (n > 0 && w + c > breite)
                                break;
                            w += c;
                            ++n;
                        }
                        if (anfang + n == wort.size())
                            break;
                        r.push_back(wort.substr(anfang, n));
                        anfang += n;
                    }
                    zeile = wort.substr(anfang);
                }
                if (blank == std::string::npos)
                    break;
                pos = blank + 1;
            }
            r.push_back(zeile);
        }
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return r;
}

double Seitenfluss::hoehe(const DruckElement& e)
{
    if (auto* t = dynamic_cast<const DruckText*>(&e)) {
        std::size_t n = t->getText().empty() ? 1 : zeilen(*t).size();
        return static_cast<double>(n) * OutputChannelPDF::zeilenHoehe(t->getGroesse());
    }
    if (auto* l = dynamic_cast<const DruckLinie*>(&e))
        return l->isWaagrecht() ? l->getStaerke() * PT_IN_MM : l->getLaenge().getWert();
    if (auto* c = dynamic_cast<const DruckContainer*>(&e)) {
        double h = e.getHoehe().getWert();
        for (const auto& k : c->getElemente())
            h = std::max(h, k.element->getPosInfo().getY().getWert() + hoehe(*k.element));
        return h;
    }
    return e.getHoehe().getWert();
}

void Seitenfluss::zeichnen(const DruckElement& e, double ox, double oy)
{
    double x = ox + e.getPosInfo().getX().getWert();
    double y = oy + e.getPosInfo().getY().getWert();
    if (auto* t = dynamic_cast<const DruckText*>(&e)) {
        double zh = OutputChannelPDF::zeilenHoehe(t->getGroesse());
        double breite = t->getBreite().getWert();
        for (const std::string& z : zeilen(*t)) {
            double zx = x;
            if (t->getAusrichtung() != DruckAttribute::LINKS && breite > 0.0) {
                double w = pdf_.textBreite(z, t->getGroesse(), t->isFett());
                zx = t->getAusrichtung() == DruckAttribute::RECHTS ? x + breite - w : x + (breite - w) / 2.0;
            }
            pdf_.text(zx, y, z, t->getGroesse(), t->isFett());
            y += zh;
        }
    } else if (auto* l = dynamic_cast<const DruckLinie*>(&e)) {
        double laenge = l->getLaenge().getWert();
        if (l->isWaagrecht())
            pdf_.linie(x, y, x + laenge, y, l->getStaerke());
        else
            pdf_.linie(x, y, x, y + laenge, l->getStaerke());
    } else if (auto* r = dynamic_cast<const DruckRechteck*>(&e)) {
        pdf_.rechteck(x, y, r->getBreite().getWert(), r->getHoehe().getWert(), r->getStaerke());
    }
    if (auto* c = dynamic_cast<const DruckContainer*>(&e))
        for (const auto& k : c->getElemente())
            zeichnen(*k.element, x, y);
}

} // namespace zupoprint2
