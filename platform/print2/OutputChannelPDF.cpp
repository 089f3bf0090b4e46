/*
 * Draws one PDF through libhpdf, turning millimetres from the top left corner into points from the
 * bottom left. The constructor loads both fonts and tabulates their character widths, so measuring
 * later needs no library call. neueSeite or seiteWaehlen sets seite_, the page that text, linie
 * and rechteck draw on; without one they do nothing. libhpdf errors arrive through a callback that
 * keeps the first code, and dokument refuses to give bytes once one is stored.
 */
#include "platform/print2/OutputChannelPDF.h"

#include <hpdf.h>

#include <new>
#include <sys/stat.h>

namespace zupoprint2 {

namespace {

// Points per millimetre: the A4 height of 297 mm gives 841.89 pt.
constexpr double PT_PRO_MM = 72.0 / 25.4;

// libhpdf hands back the pointer given to HPDF_New as daten, so the channel must stay at its
// address while the document lives.
void fehlerBehandlung(HPDF_STATUS fehler, HPDF_STATUS, void* daten)
{
    static_cast<OutputChannelPDF*>(daten)->fehlerMelden(fehler);
}

// Loads a TrueType font file into the document, embedded; none when the file cannot be read.
HPDF_Font ladeSchrift(HPDF_Doc doc, const std::string& datei)
{
    struct stat info;
    // A missing file is caught before libhpdf sees it; its error would otherwise reach the handler
    // and make ok() false for the whole document.
    if (stat(datei.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    const char* name = HPDF_LoadTTFontFromFile(doc, datei.c_str(), HPDF_TRUE);
    return name ? HPDF_GetFont(doc, name, "ISO8859-15") : nullptr;
}

} // namespace

OutputChannelPDF::OutputChannelPDF(const std::string& schriftNormal, const std::string& schriftFett)
{
    HPDF_Doc doc = HPDF_New(fehlerBehandlung, this);
    if (!doc)
        throw std::bad_alloc();
    doc_ = doc;
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    schrift_ = ladeSchrift(doc, schriftNormal);
    if (!schrift_)
        fehlendeSchrift_ = schriftNormal;
    schriftFett_ = ladeSchrift(doc, schriftFett);
    // When both files are missing, the regular font keeps its place as the one reported.
    if (!schriftFett_ && fehlendeSchrift_.empty())
        fehlendeSchrift_ = schriftFett;
    void* schriften[2] = {schrift_, schriftFett_};
    for (int f = 0; f < 2; ++f) {
        if (!schriften[f])
            continue;
        // Widths are in thousandths of the font size. Index 0 and the row of a font that was not
        // loaded stay 0, so such text measures 0 mm.
        for (int c = 1; c < 256; ++c) {
            HPDF_BYTE zeichen[2] = {static_cast<HPDF_BYTE>(c), 0};
            HPDF_TextWidth w = HPDF_Font_TextWidth(static_cast<HPDF_Font>(schriften[f]), zeichen, 1);
            breiten_[f][c] = w.width;
        }
    }
}

OutputChannelPDF::~OutputChannelPDF()
{
    if (doc_)
        HPDF_Free(static_cast<HPDF_Doc>(doc_));
}

void OutputChannelPDF::neueSeite()
{
    HPDF_Page seite = HPDF_AddPage(static_cast<HPDF_Doc>(doc_));
    // On failure seite_ and the page count stay as they were; the error handler has the reason.
    if (!seite)
        return;
    HPDF_Page_SetSize(seite, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    seite_ = seite;
    seiten_.push_back(seite);
}

bool OutputChannelPDF::seiteWaehlen(int nummer)
{
    if (nummer < 1 || nummer > getSeitenzahl())
        return false;
    seite_ = seiten_[static_cast<std::size_t>(nummer - 1)];
    return true;
}

double OutputChannelPDF::textBreite(const std::string& text, double groesse, bool fett) const
{
    const double* b = breiten_[fett ? 1 : 0];
    double summe = 0.0;
    for (unsigned char c : text)
        summe += b[c];
    // A character of width 556 at size 10 is 5.56 pt, or 1.96 mm.
    return summe * groesse / 1000.0 / PT_PRO_MM;
}

double OutputChannelPDF::zeichenBreite(char zeichen, double groesse, bool fett) const
{
    // The cast matters for characters above 127: a signed char would give a negative index.
    return breiten_[fett ? 1 : 0][static_cast<unsigned char>(zeichen)] * groesse / 1000.0 / PT_PRO_MM;
}

double OutputChannelPDF::zeilenHoehe(double groesse)
{
    return groesse * 1.2 / PT_PRO_MM;
}

void OutputChannelPDF::text(double x, double y, const std::string& text, double groesse, bool fett)
{
    if (!seite_ || text.empty())
        return;
    HPDF_Page seite = static_cast<HPDF_Page>(seite_);
    HPDF_Font schrift = static_cast<HPDF_Font>(fett ? schriftFett_ : schrift_);
    if (!schrift || groesse <= 0)
        return;
    double hoehePt = SEITE_HOEHE * PT_PRO_MM;
    // Baseline: the top of the line box plus the ascent of the font (about 0.9 of the size
    // within a line of 1.2).
    double basis = hoehePt - y * PT_PRO_MM - groesse * 1.0;
    HPDF_Page_BeginText(seite);
    HPDF_Page_SetFontAndSize(seite, schrift, static_cast<HPDF_REAL>(groesse));
    HPDF_Page_TextOut(seite, static_cast<HPDF_REAL>(x * PT_PRO_MM), static_cast<HPDF_REAL>(basis), text.c_str());
    HPDF_Page_EndText(seite);
}

void OutputChannelPDF::linie(double x1, double y1, double x2, double y2, double staerke)
{
    if (!seite_)
        return;
    HPDF_Page seite = static_cast<HPDF_Page>(seite_);
    double h = SEITE_HOEHE * PT_PRO_MM;
    // The thickness is in points, unlike the coordinates; zero or less becomes a 0.1 pt hairline.
    HPDF_Page_SetLineWidth(seite, static_cast<HPDF_REAL>(staerke > 0 ? staerke : 0.1));
    HPDF_Page_MoveTo(seite, static_cast<HPDF_REAL>(x1 * PT_PRO_MM), static_cast<HPDF_REAL>(h - y1 * PT_PRO_MM));
    HPDF_Page_LineTo(seite, static_cast<HPDF_REAL>(x2 * PT_PRO_MM), static_cast<HPDF_REAL>(h - y2 * PT_PRO_MM));
    HPDF_Page_Stroke(seite);
}

void OutputChannelPDF::rechteck(double x, double y, double breite, double hoehe, double staerke)
{
    if (!seite_)
        return;
    HPDF_Page seite = static_cast<HPDF_Page>(seite_);
    double h = SEITE_HOEHE * PT_PRO_MM;
    HPDF_Page_SetLineWidth(seite, static_cast<HPDF_REAL>(staerke > 0 ? staerke : 0.1));
    // PDF rectangles start at the lower left corner, hence y + hoehe: with y = 10 and hoehe = 20
    // it lies 267 mm above the bottom.
    HPDF_Page_Rectangle(seite, static_cast<HPDF_REAL>(x * PT_PRO_MM),
                        static_cast<HPDF_REAL>(h - (y + hoehe) * PT_PRO_MM), static_cast<HPDF_REAL>(breite * PT_PRO_MM),
                        static_cast<HPDF_REAL>(hoehe * PT_PRO_MM));
    HPDF_Page_Stroke(seite);
}

void OutputChannelPDF::setInfo(const std::string& titel, const std::string& autor)
{
    HPDF_Doc doc = static_cast<HPDF_Doc>(doc_);
    if (!titel.empty())
        HPDF_SetInfoAttr(doc, HPDF_INFO_TITLE, titel.c_str());
    if (!autor.empty())
        HPDF_SetInfoAttr(doc, HPDF_INFO_AUTHOR, autor.c_str());
}

bool OutputChannelPDF::dokument(std::string& pdf)
{
    HPDF_Doc doc = static_cast<HPDF_Doc>(doc_);
    // The first ok() catches errors from earlier drawing, the second those raised while saving. On
    // this return pdf keeps its old content.
    if (!ok() || HPDF_SaveToStream(doc) != HPDF_OK || !ok())
        return false;
    HPDF_UINT32 groesse = HPDF_GetStreamSize(doc);
    pdf.assign(groesse, '\0');
    // Goes in as the buffer's size and comes back as the bytes read; a short read counts as
    // failure.
    HPDF_UINT32 gelesen = groesse;
    if (groesse == 0 || HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(pdf.data()), &gelesen) != HPDF_OK
        || gelesen != groesse || !ok()) {
        pdf.clear();
        return false;
    }
    return true;
}

} // namespace zupoprint2
