#pragma once
// The PDF output of one print, over libhpdf: A4 pages, millimetre coordinates from the top left
// corner, texts in an embedded TrueType sans-serif (regular and bold) with the ISO8859-15
// encoding. The document is rendered in memory.

#include <string>
#include <vector>

namespace zupoprint2 {

class OutputChannelPDF {
public:
    static constexpr double SEITE_BREITE = 210.0;
    static constexpr double SEITE_HOEHE = 297.0;
    // Liberation Sans (Debian package fonts-liberation2), metric-compatible with Helvetica.
    static constexpr const char* SCHRIFT_NORMAL = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    static constexpr const char* SCHRIFT_FETT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

    // A document with the two fonts embedded; a font file that cannot be read is named by
    // getFehlendeSchrift (the channel then draws no text).
    explicit OutputChannelPDF(const std::string& schriftNormal = SCHRIFT_NORMAL,
                              const std::string& schriftFett = SCHRIFT_FETT);
    OutputChannelPDF(const OutputChannelPDF&) = delete;
    OutputChannelPDF& operator=(const OutputChannelPDF&) = delete;
    ~OutputChannelPDF();

    // False when libhpdf reported an error (see getFehler).
    bool ok() const { return fehler_ == 0; }
    unsigned long getFehler() const { return fehler_; }
    // The font file that could not be read; empty when both were loaded.
    const std::string& getFehlendeSchrift() const { return fehlendeSchrift_; }

    // Adds a page; drawing goes to it.
    void neueSeite();
    int getSeitenzahl() const { return static_cast<int>(seiten_.size()); }
    // Drawing goes to page `nummer` (from 1) again; false, nothing changed, when there is none.
    bool seiteWaehlen(int nummer);

    // Width in millimetres of a text at a size in points.
    double textBreite(const std::string& text, double groesse, bool fett) const;
    // Width in millimetres of one character.
    double zeichenBreite(char zeichen, double groesse, bool fett) const;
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

    // The whole document as PDF bytes; false when libhpdf reported an error.
    bool dokument(std::string& pdf);

    void fehlerMelden(unsigned long fehler)
    {
        if (fehler_ == 0)
            fehler_ = fehler;
    }

private:
    void* doc_ = nullptr;
    void* seite_ = nullptr;
    std::vector<void*> seiten_;
    void* schrift_ = nullptr;
    void* schriftFett_ = nullptr;
    double breiten_[2][256] = {};
    std::string fehlendeSchrift_;
    unsigned long fehler_ = 0;
    double randOben_ = 12.0;
    double randUnten_ = 275.0;
};

} // namespace zupoprint2
