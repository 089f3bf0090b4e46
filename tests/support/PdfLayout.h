#pragma once

// The words of a printed PDF with their boxes (pdftotext -bbox-layout) and the rules of layout that
// every printout of the template keeps: no two words overprint each other, every word stands at
// least 5 mm inside the sheet and inside the page frame, and page breaks keep a block's heading and
// column header together with its rows (a continued block repeats both, its heading marked
// "(Fortsetzung)"). The frame, the limits of the page flow and the headings are read from the
// template text.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace zupo::test::pdf {

constexpr double MM_PRO_PT = 25.4 / 72.0;

// A word in millimetres from the top left corner of its page; its text in ISO-8859-15.
struct Wort {
    double x0, y0, x1, y1;
    std::string text;
};

struct Seite {
    double breite = 0, hoehe = 0;
    std::vector<Wort> woerter;
};

// A visual line of a page: the words whose boxes share its height, left to right.
struct Reihe {
    double y0, y1;
    std::vector<Wort> woerter;
    std::string text() const
    {
        std::string t;
        for (const Wort& w : woerter)
            t += (t.empty() ? "" : " ") + w.text;
        return t;
    }
};

inline std::string ausgabeVon(const std::string& befehl)
{
    std::unique_ptr<FILE, int (*)(FILE*)> ausgabe(popen(befehl.c_str(), "r"), pclose);
    std::string text;
    char puffer[4096];
    std::size_t n = 0;
    while (ausgabe && (n = fread(puffer, 1, sizeof puffer, ausgabe.get())) > 0)
        text.append(puffer, n);
    return text;
}

inline std::string entitaetenAufloesen(std::string text)
{
    static const std::pair<const char*, const char*> ersetzungen[]
        = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [von, nach] : ersetzungen)
        for (std::string::size_type p = 0; (p = text.find(von, p)) != std::string::npos; p += std::strlen(nach))
            text.replace(p, std::strlen(von), nach);
    return text;
}

// The pages of a PDF with their words; empty when pdftotext cannot read it.
inline std::vector<Seite> lies(const std::string& pdf)
{
    const std::string html
        = ausgabeVon("pdftotext -bbox-layout -enc UTF-8 '" + pdf + "' - 2>/dev/null | iconv -f UTF-8 -t ISO-8859-15");
    auto zahl = [&](std::string::size_type von, const char* name) {
        const std::string::size_type a = html.find(std::string(" ") + name + "=\"", von);
        return a == std::string::npos ? 0.0 : std::stod(html.substr(a + std::strlen(name) + 3)) * MM_PRO_PT;
    };
    std::vector<Seite> seiten;
    for (std::string::size_type pos = 0; (pos = html.find('<', pos)) != std::string::npos; ++pos) {
        if (html.compare(pos, 6, "<page ") == 0) {
            seiten.emplace_back();
            seiten.back().breite = zahl(pos, "width");
            seiten.back().hoehe = zahl(pos, "height");
        } else if (html.compare(pos, 6, "<word ") == 0 && !seiten.empty()) {
            const std::string::size_type ende = html.find('>', pos);
            const std::string::size_type schluss = html.find("</word>", ende);
            if (ende == std::string::npos || schluss == std::string::npos)
                break;
            seiten.back().woerter.push_back(Wort{zahl(pos, "xMin"), zahl(pos, "yMin"), zahl(pos, "xMax"),
                                                 zahl(pos, "yMax"),
                                                 entitaetenAufloesen(html.substr(ende + 1, schluss - ende - 1))});
        }
    }
    return seiten;
}

// The visual lines of a page from top to bottom: a word belongs to the line its vertical middle
// falls into.
inline std::vector<Reihe> reihen(const Seite& seite)
{
    std::vector<Wort> woerter = seite.woerter;
    std::sort(woerter.begin(), woerter.end(), [](const Wort& a, const Wort& b) { return a.y0 < b.y0; });
    std::vector<Reihe> r;
    for (const Wort& w : woerter) {
        const double mitte = (w.y0 + w.y1) / 2;
        auto it = std::find_if(r.begin(), r.end(), [&](const Reihe& z) { return mitte > z.y0 && mitte < z.y1; });
        if (it == r.end()) {
            r.push_back(Reihe{w.y0, w.y1, {w}});
        } else {
            it->woerter.push_back(w);
            it->y0 = std::min(it->y0, w.y0);
            it->y1 = std::max(it->y1, w.y1);
        }
    }
    for (Reihe& z : r)
        std::sort(z.woerter.begin(), z.woerter.end(), [](const Wort& a, const Wort& b) { return a.x0 < b.x0; });
    return r;
}

inline std::string alsText(const Wort& w)
{
    char ort[96];
    std::snprintf(ort, sizeof ort, " (%.1f/%.1f-%.1f/%.1f mm)", w.x0, w.y0, w.x1, w.y1);
    return "\"" + w.text + "\"" + ort;
}

// What the template says about its pages.
struct Regeln {
    // The page frame and the flow between header and footer, millimetres.
    double rahmenX0 = 0, rahmenY0 = 0, rahmenX1 = 0, rahmenY1 = 0;
    double flussOben = 0, flussUnten = 0;
    // The texts of the form and block headings.
    std::set<std::string> ueberschriften;
};

inline double zahlNach(const std::string& text, const std::string& muster)
{
    std::smatch m;
    return std::regex_search(text, m, std::regex(muster)) ? std::stod(m.str(1)) : -1.0;
}

inline Regeln regelnAus(const std::string& vorlage)
{
    Regeln r;
    const std::string::size_type rand = vorlage.find("id=\"vorlage_rand\"");
    const std::string rahmen = rand == std::string::npos ? std::string() : vorlage.substr(rand, 300);
    r.rahmenX0 = zahlNach(rahmen, "HaruDruckRechteck[^>]* xpos=\"([0-9.]+)\"");
    r.rahmenY0 = zahlNach(rahmen, "HaruDruckRechteck[^>]* ypos=\"([0-9.]+)\"");
    r.rahmenX1 = r.rahmenX0 + zahlNach(rahmen, "HaruDruckRechteck[^>]* breite=\"([0-9.]+)\"");
    r.rahmenY1 = r.rahmenY0 + zahlNach(rahmen, "HaruDruckRechteck[^>]* hoehe=\"([0-9.]+)\"");
    r.flussOben = zahlNach(vorlage, "HaruErstelleDokument[^>]* randOben=\"([0-9.]+)\"");
    r.flussUnten = zahlNach(vorlage, "HaruErstelleDokument[^>]* randUnten=\"([0-9.]+)\"");
    const std::regex text("varname=\"(?:block|vordruck)\\.text\" varstringwert=\"([^\"]*)\"");
    for (std::sregex_iterator it(vorlage.begin(), vorlage.end(), text), ende; it != ende; ++it)
        r.ueberschriften.insert(entitaetenAufloesen((*it).str(1)));
    return r;
}

// Words that overprint each other, stand less than 5 mm inside the sheet or outside the frame.
inline std::vector<std::string> platzFehler(const std::vector<Seite>& seiten, const Regeln& regeln)
{
    constexpr double RAND = 5.0;
    constexpr double TOLERANZ = 0.05;
    std::vector<std::string> fehler;
    for (std::size_t s = 0; s < seiten.size(); ++s) {
        const std::string seite = "Seite " + std::to_string(s + 1) + ": ";
        const std::vector<Wort>& w = seiten[s].woerter;
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (w[i].x0 < RAND || w[i].y0 < RAND || w[i].x1 > seiten[s].breite - RAND
                || w[i].y1 > seiten[s].hoehe - RAND)
                fehler.push_back(seite + alsText(w[i]) + " steht weniger als 5 mm im Blatt");
            if (w[i].x0 < regeln.rahmenX0 || w[i].y0 < regeln.rahmenY0 || w[i].x1 > regeln.rahmenX1
                || w[i].y1 > regeln.rahmenY1)
                fehler.push_back(seite + alsText(w[i]) + " steht ausserhalb des Rahmens");
            for (std::size_t j = i + 1; j < w.size(); ++j) {
                if (std::min(w[i].x1, w[j].x1) - std::max(w[i].x0, w[j].x0) > TOLERANZ
                    && std::min(w[i].y1, w[j].y1) - std::max(w[i].y0, w[j].y0) > TOLERANZ)
                    fehler.push_back(seite + alsText(w[i]) + " ueberdeckt " + alsText(w[j]));
            }
        }
    }
    return fehler;
}

// Page breaks that part a heading or column header from its rows: a page whose flow ends in a
// heading or column header, a column header not right below a heading, a field row (the paper
// form's line number in the "Zeile" column, or an mzi row) without a column header above it on its
// page, and a block continued on a new page whose heading is not marked "(Fortsetzung)".
inline std::vector<std::string> umbruchFehler(const std::vector<Seite>& seiten, const Regeln& regeln)
{
    const std::string SPALTENKOPF = "Zeile Kz Wert";
    const std::string FORTSETZUNG = " (Fortsetzung)";
    enum Art { UEBERSCHRIFT, SPALTEN, FELD, ANDERES };
    std::vector<std::string> fehler;
    std::string offenerBlock;
    double zeileX = -1;
    auto istZahl = [](const std::string& t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (std::size_t s = 0; s < seiten.size(); ++s) {
        const std::string seite = "Seite " + std::to_string(s + 1) + ": ";
        std::vector<std::pair<Art, Reihe>> fluss;
        for (const Reihe& r : reihen(seiten[s])) {
            if (r.y0 < regeln.flussOben - 0.5 || r.y1 > regeln.flussUnten + 0.5)
                continue;
            const std::string t = r.text();
            std::string basis = t;
            if (basis.size() > FORTSETZUNG.size()
                && basis.compare(basis.size() - FORTSETZUNG.size(), FORTSETZUNG.size(), FORTSETZUNG) == 0)
                basis.resize(basis.size() - FORTSETZUNG.size());
            Art art = ANDERES;
            if (t == SPALTENKOPF) {
                art = SPALTEN;
                zeileX = r.woerter.front().x0;
            } else if (regeln.ueberschriften.count(basis)) {
                art = UEBERSCHRIFT;
            } else if (zeileX >= 0 && r.woerter.size() >= 2
                       && ((istZahl(r.woerter[0].text) && std::abs(r.woerter[0].x0 - zeileX) < 0.5)
                           || (r.woerter[0].text == "Zeile" && istZahl(r.woerter[1].text)))) {
                art = FELD;
            }
            fluss.emplace_back(art, r);
        }
        if (fluss.empty())
            continue;
        if (fluss.back().first == UEBERSCHRIFT || fluss.back().first == SPALTEN)
            fehler.push_back(seite + "endet mit \"" + fluss.back().second.text() + "\"");
        bool spaltenkopf = false;
        for (std::size_t i = 0; i < fluss.size(); ++i) {
            const std::string t = fluss[i].second.text();
            switch (fluss[i].first) {
            case SPALTEN:
                if (i == 0 || fluss[i - 1].first != UEBERSCHRIFT)
                    fehler.push_back(seite + "Spaltenkopf ohne Ueberschrift darueber");
                spaltenkopf = true;
                break;
            case UEBERSCHRIFT: {
                const bool fortsetzung = t.size() > FORTSETZUNG.size()
                                         && t.compare(t.size() - FORTSETZUNG.size(), FORTSETZUNG.size(), FORTSETZUNG)
                                                == 0;
                const std::string basis = fortsetzung ? t.substr(0, t.size() - FORTSETZUNG.size()) : t;
                if (fortsetzung && (i != 0 || basis != offenerBlock))
                    fehler.push_back(seite + "\"" + t + "\" setzt keinen Block der Vorseite fort");
                if (!fortsetzung && i == 0 && basis == offenerBlock)
                    fehler.push_back(seite + "\"" + t + "\" wird fortgesetzt, ohne es zu sagen");
                offenerBlock = basis;
                spaltenkopf = false;
                break;
            }
            case FELD:
                if (!spaltenkopf)
                    fehler.push_back(seite + "\"" + t + "\" steht ohne Spaltenkopf darueber");
                break;
            case ANDERES: break;
            }
        }
    }
    return fehler;
}

} // namespace zupo::test::pdf
