#pragma once
// The PDF output of one print, over libhpdf: A4 pages, millimetre coordinates from the top left
// corner, texts in the base fonts with the ISO8859-15 encoding.

#include <string>

namespace zupoprint2 {

class OutputChannelPDF {
public:
    static constexpr double SEITE_BREITE = 210.0;
    static constexpr double SEITE_HOEHE = 297.0;

    OutputChannelPDF();
    OutputChannelPDF(const OutputChannelPDF&) = delete;
    OutputChannelPDF& operator=(const OutputChannelPDF&) = delete;
    ~OutputChannelPDF();

    // False when libhpdf reported an error (see getFehler).
    bool ok() const { return fehler_ == 0; }
    unsigned long getFehler() const { return fehler_; }

    void neueSeite();
    int getSeitenzahl() const { return seiten_; }

    // Width in millimetres of a text at a size in points.
    double textBreite(const std::string& text, double groesse, bool fett) const;
    // Height of one text line in millimetres.
    static double zeilenHoehe(double groesse);

    // (x, y): top left corner of the text's line box, in millimetres.
    void text(double x, double y, const std::string& text, double groesse, bool fett);
    void linie(double x1, double y1, double x2, double y2, double staerke);
    void rechteck(double x, double y, double breite, double hoehe, double staerke);
    void setInfo(const std::string& titel, const std::string& autor);

    // The flow of the page runs from the top margin down to the bottom margin (millimetres
    // from the top edge); elements placed with ypos may stand anywhere.
    double getRandOben() const { return randOben_; }
    double getRandUnten() const { return randUnten_; }
    void setRaender(double oben, double unten)
    {
        if (oben >= 0 && unten > oben && unten <= SEITE_HOEHE) {
            randOben_ = oben;
            randUnten_ = unten;
        }
    }

    // Writes the document; false when it could not be written.
    bool speichern(const std::string& datei);

    void fehlerMelden(unsigned long fehler)
    {
        if (fehler_ == 0)
            fehler_ = fehler;
    }

private:
    void* doc_ = nullptr;
    void* seite_ = nullptr;
    void* schrift_ = nullptr;
    void* schriftFett_ = nullptr;
    double breiten_[2][256] = {};
    unsigned long fehler_ = 0;
    int seiten_ = 0;
    double randOben_ = 12.0;
    double randUnten_ = 275.0;
};

} // namespace zupoprint2
