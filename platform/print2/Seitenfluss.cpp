// The page flow: places a print's atoms down the pages and draws them.

#include "platform/print2/Seitenfluss.h"

#include "platform/print2/OutputChannelPDF.h"

#include <algorithm>

namespace zupoprint2 {

namespace {

// Line thickness comes in points while the flow counts in millimetres: 1 pt is 0.353 mm.
constexpr double PT_IN_MM = 25.4 / 72.0;

} // namespace

Seitenfluss::Seitenfluss(OutputChannelPDF& pdf, std::function<void()> seitenAnfang)
    : pdf_(pdf), seitenAnfang_(std::move(seitenAnfang))
{
}

// An absolute element is drawn at once and takes no room in the flow. Output of the page start is
// placed directly, without a check for room. Everything else goes through gruppeSetzen, either now
// or together with the element that follows it.
void Seitenfluss::add(DruckElement* element, bool besitzt)
{
    if (!element)
        return;
    Teil t{element, {}, 0.0, 0.0};
    // Ownership is taken before neueSeite runs a callback, so the element is freed even if that
    // throws.
    if (besitzt)
        t.halter.reset(element);
    if (pdf_.getSeitenzahl() == 0)
        neueSeite();
    if (element->getPosInfo().getModus() == DruckPosInfo::ABSOLUT) {
        if (zeichnen_)
            zeichnen(*element, 0.0, 0.0);
        return;
    }
    t.hoehe = hoehe(*element);
    if (imSeitenAnfang_) {
        setzen(t);
        return;
    }
    // The extra distance goes to this one element and is then used up.
    t.extra = extra_;
    extra_ = 0.0;
    // A held element is drawn after this call has returned, so one that the caller still owns is
    // placed right away instead.
    if (besitzt && element->isMitNaechstem())
        gehalten_.push_back(std::move(t));
    else
        gruppeSetzen(&t);
}

void Seitenfluss::neueSeite()
{
    pdf_.neueSeite();
    y_ = pdf_.getRandOben();
    leer_ = true;
    // Recorded before the callback moves y_, so that seiteNachtragen can later start the page's
    // own output at the same height.
    if (static_cast<int>(seitenStart_.size()) < pdf_.getSeitenzahl())
        seitenStart_.push_back(y_);
    if (seitenAnfang_ && !imSeitenAnfang_) {
        // Restores both flags even when the callback throws.
        struct Zurueck {
            Seitenfluss& f;
            bool zeichnen;
            ~Zurueck()
            {
                f.imSeitenAnfang_ = false;
                f.zeichnen_ = zeichnen;
            }
        } zurueck{*this, zeichnen_};
        imSeitenAnfang_ = true;
        // The callback is run for its layout alone here: y_ moves on, but nothing is drawn.
        zeichnen_ = false;
        seitenAnfang_();
    }
    // The page's own output may have moved the margin or used the top of the flow.
    y_ = std::max(y_, pdf_.getRandOben());
    leer_ = true;
}

// Must follow the last add: an element held for a successor that does not come would otherwise
// stay undrawn.
void Seitenfluss::abschliessen()
{
    if (!gehalten_.empty())
        gruppeSetzen(nullptr);
}

void Seitenfluss::fortsetzungOeffnen(std::function<void()> kopf)
{
    // The count at opening later tells umbrechen whether anything was placed since.
    fortsetzungen_.push_back(Fortsetzung{std::move(kopf), platziert_});
}

void Seitenfluss::fortsetzungSchliessen()
{
    if (!fortsetzungen_.empty())
        fortsetzungen_.pop_back();
}

void Seitenfluss::seiteNachtragen(int seite, const std::function<void()>& ausgabe)
{
    // seiteWaehlen comes last in the test, so a page number out of range leaves the current page
    // selected.
    if (seite < 1 || static_cast<std::size_t>(seite) > seitenStart_.size() || !pdf_.seiteWaehlen(seite))
        return;
    // Puts the flow back where it stood and selects the last page again, also after an exception.
    struct Zurueck {
        Seitenfluss& f;
        double y;
        bool leer;
        ~Zurueck()
        {
            f.imSeitenAnfang_ = false;
            f.y_ = y;
            f.leer_ = leer;
            f.pdf_.seiteWaehlen(f.pdf_.getSeitenzahl());
        }
    } zurueck{*this, y_, leer_};
    // In this mode setzen counts nothing as content and add does not break the page, so late
    // output cannot shift finished pages.
    imSeitenAnfang_ = true;
    y_ = seitenStart_[static_cast<std::size_t>(seite - 1)];
    ausgabe();
}

void Seitenfluss::gruppeSetzen(const Teil* letzter)
{
    // The room of the group: down to the end of its last element, each asking for its platzBedarf.
    double bedarf = 0.0, versatz = 0.0;
    // A heading with 4 mm before, 5 mm height and 2 mm after needs 9 and moves versatz to 11; a 10
    // mm text after it raises bedarf to 21. If that text asks for a platzBedarf of 30, bedarf is
    // 41. The distance after the last element does not count.
    auto messen = [&](const Teil& t) {
        const DruckElement& e = *t.element;
        const double eigen = e.getPlatzDavor().getWert() + t.extra + e.getPosInfo().getY().getWert() + t.hoehe;
        bedarf = std::max(bedarf, versatz + std::max(eigen, e.getPlatzBedarf().getWert()));
        versatz += eigen + e.getPlatzDanach().getWert();
    };
    for (const Teil& t : gehalten_)
        messen(t);
    if (letzter)
        messen(*letzter);
    std::vector<Teil> gruppe;
    // Emptied before a page break, because the continuation headings go through add and may be
    // held in gehalten_ themselves.
    gruppe.swap(gehalten_);
    // With the margin at 275, y_ = 260 and bedarf = 21 give 281 and break the page. On an empty
    // page there is no break: a group taller than the page would just leave a blank one behind.
    if (!leer_ && y_ + bedarf > pdf_.getRandUnten()) {
        umbrechen();
        // The headings of the groups it continues, held for what follows.
        std::vector<Teil> kopf;
        kopf.swap(gehalten_);
        for (const Teil& t : kopf)
            setzen(t);
    }
    for (const Teil& t : gruppe)
        setzen(t);
    if (letzter)
        setzen(*letzter);
}

void Seitenfluss::setzen(const Teil& t)
{
    const DruckElement& e = *t.element;
    const double oben = y_ + e.getPlatzDavor().getWert() + t.extra;
    // The element's own Y is left out of oben because zeichnen adds it; the new y_ has to include
    // it.
    if (zeichnen_)
        zeichnen(e, 0.0, oben);
    y_ = oben + e.getPosInfo().getY().getWert() + t.hoehe + e.getPlatzDanach().getWert();
    // The page's own output does not make the page count as filled.
    if (!imSeitenAnfang_) {
        leer_ = false;
        ++platziert_;
    }
}

void Seitenfluss::umbrechen()
{
    neueSeite();
    // A heading that itself overflows gets its new page, but does not start the round of headings
    // again.
    if (inFortsetzung_)
        return;
    struct Zurueck {
        bool& b;
        ~Zurueck() { b = false; }
    } zurueck{inFortsetzung_};
    inFortsetzung_ = true;
    // Outer groups come first. A group opened at count 7 is skipped while platziert_ is still 7,
    // since it has nothing on an earlier page to continue.
    for (std::size_t i = 0; i < fortsetzungen_.size(); ++i)
        if (fortsetzungen_[i].platziertBeimOeffnen < platziert_)
            fortsetzungen_[i].kopf();
}

// Splits at line breaks, then fills each line with as many words as fit. hoehe and zeichnen both
// use it, so the measured room matches the lines drawn.
std::vector<std::string> Seitenfluss::zeilen(const DruckText& t)
{
    std::vector<std::string> r;
    const std::string& text = t.getText();
    double breite = t.getBreite().getWert();
    bool fett = t.isFett();
    if (t.isEinzeilig()) {
        std::string zeile = text;
        std::replace(zeile.begin(), zeile.end(), '\n', ' ');
        // A width of 0 or less means no limit, here and in the wrapping below.
        r.push_back(breite > 0.0 ? gekuerzt(zeile, t, breite, false) : zeile);
        return r;
    }
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type nl = text.find('\n', start);
        std::string absatz = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (breite <= 0.0 || pdf_.textBreite(absatz, t.getGroesse(), fett) <= breite) {
            r.push_back(absatz);
        } else {
            auto passt = [&](const std::string& teil) { return pdf_.textBreite(teil, t.getGroesse(), fett) <= breite; };
            std::string zeile;
            std::string::size_type pos = 0;
            // The position may equal the size: after a trailing blank the last word is empty,
            // which substr allows.
            while (pos <= absatz.size()) {
                std::string::size_type blank = absatz.find(' ', pos);
                std::string wort = absatz.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
                // Blanks at the start of a wrapped paragraph disappear, as an empty line takes the
                // next word without a separator.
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
                            double c = pdf_.zeichenBreite(wort[anfang + n], t.getGroesse(), fett);
                            // Without n > 0 a column narrower than one character would loop
                            // forever. With a width of 10 and characters of 3, a word of eight
                            // becomes pieces of three and three, and two remain.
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
                    // The remainder opens the next line, so following words can still join it. A
                    // word that fits the column arrives here whole.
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
    const std::size_t hoechstens = static_cast<std::size_t>(t.getMaxZeilen());
    // A limit of 0 keeps all lines. The last line kept gets the mark even if it fits, since text
    // after it is missing.
    if (hoechstens > 0 && r.size() > hoechstens) {
        r.resize(hoechstens);
        r.back() = gekuerzt(r.back(), t, breite, true);
    }
    return r;
}

std::string Seitenfluss::gekuerzt(const std::string& zeile, const DruckText& t, double breite, bool markieren) const
{
    const double groesse = t.getGroesse();
    const bool fett = t.isFett();
    if (!markieren && pdf_.textBreite(zeile, groesse, fett) <= breite)
        return zeile;
    if (breite <= 0.0)
        return zeile + KUERZUNG;
    // As many characters as leave room for the mark, without blanks before it.
    const double platz = breite - pdf_.textBreite(KUERZUNG, groesse, fett);
    std::size_t n = 0;
    for (double w = 0.0; n < zeile.size(); ++n) {
        w += pdf_.zeichenBreite(zeile[n], groesse, fett);
        if (w > platz)
            break;
    }
    while (n > 0 && zeile[n - 1] == ' ')
        --n;
    return zeile.substr(0, n) + KUERZUNG;
}

// Gives the height in millimetres without the element's own Y, which the callers add.
double Seitenfluss::hoehe(const DruckElement& e)
{
    if (auto* t = dynamic_cast<const DruckText*>(&e)) {
        std::size_t n = t->getText().empty() ? 1 : zeilen(*t).size();
        return static_cast<double>(n) * OutputChannelPDF::zeilenHoehe(t->getGroesse());
    }
    // A horizontal line takes up its thickness, a vertical one its length.
    if (auto* l = dynamic_cast<const DruckLinie*>(&e))
        return l->isWaagrecht() ? l->getStaerke() * PT_IN_MM : l->getLaenge().getWert();
    if (auto* c = dynamic_cast<const DruckContainer*>(&e)) {
        // A container's own height is a minimum: at 5 mm, with a part at Y 3 that is 4 high, it
        // becomes 7.
        double h = e.getHoehe().getWert();
        for (const auto& k : c->getElemente())
            h = std::max(h, k.element->getPosInfo().getY().getWert() + hoehe(*k.element));
        return h;
    }
    return e.getHoehe().getWert();
}

// ox and oy are the parent's corner; parts are drawn relative to their container, so moving a row
// moves its contents.
void Seitenfluss::zeichnen(const DruckElement& e, double ox, double oy)
{
    double x = ox + e.getPosInfo().getX().getWert();
    double y = oy + e.getPosInfo().getY().getWert();
    if (auto* t = dynamic_cast<const DruckText*>(&e)) {
        double zh = OutputChannelPDF::zeilenHoehe(t->getGroesse());
        double breite = t->getBreite().getWert();
        for (const std::string& z : zeilen(*t)) {
            double zx = x;
            // Alignment needs a width. For a 30 mm line in a 50 mm column, right alignment shifts
            // by 20 and centring by 10.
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
    // Tested apart from the chain above, so parts are drawn after, and thus over, any shape of the
    // element itself.
    if (auto* c = dynamic_cast<const DruckContainer*>(&e))
        for (const auto& k : c->getElemente())
            zeichnen(*k.element, x, y);
}

} // namespace zupoprint2
