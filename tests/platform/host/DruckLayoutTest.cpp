// The printout of zupo-host as its reader sees the paper: for the examples, long names, a new case of
// one page, a draft and the correct example with 0 to 55 further numeric fields of the main form, no
// word overprints another or stands less than 5 mm inside the sheet, no page ends in a heading or
// column header and every page's rows stand below a column header; page references and the draft's
// notices are true.

#include "tests/platform/host/HostTestHilfen.h"
#include "tests/support/PdfLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace pdf = zupo::test::pdf;
using hosttest::beispiel;

std::string fixtur(const std::string& name)
{
    return hosttest::QUELLEN + "/tests/platform/host/druck/" + name;
}

std::string verbunden(const std::vector<std::string>& fehler)
{
    std::string t;
    for (const std::string& f : fehler)
        t += f + "\n";
    return t;
}

// The text of a page, one line per visual line.
std::string seitenText(const pdf::Seite& seite)
{
    std::string t;
    for (const pdf::Reihe& r : pdf::reihen(seite))
        t += r.text() + "\n";
    return t;
}

// The correct example with the value of field 3000901 replaced and further fields after it.
std::string mitName(const std::string& name, const std::string& weitere = "")
{
    std::string text = hosttest::liesDatei(beispiel("ust2012-korrekt.xml"));
    const std::string alt = "wert=\"Muster GmbH\"/>";
    text.replace(text.find(alt), alt.size(), "wert=\"" + name + "\"/>" + weitere);
    return text;
}

// The correct example with the first `anzahl` numeric fields of the main form that it leaves empty, in
// the order of the form's table, each with a value of its format.
std::string mitZusatzfeldern(int anzahl)
{
    std::string text = hosttest::liesDatei(beispiel("ust2012-korrekt.xml"));
    const std::map<std::string, std::string> werte
        = {{"Z1", "1"}, {"Z2", "100"}, {"Z3", "100,00"}, {"Z4", "10,00"}, {"Z5", "10,00"}, {"Z6", "1"}};
    std::ifstream tabelle(hosttest::QUELLEN + "/tools/form50_2012/felder.tsv");
    std::string felder;
    int n = 0;
    for (std::string zeile; n < anzahl && std::getline(tabelle, zeile);) {
        std::vector<std::string> spalten;
        std::istringstream in(zeile);
        for (std::string s; std::getline(in, s, '\t');)
            spalten.push_back(s);
        if (zeile[0] == '#' || spalten.size() < 7 || spalten[2].rfind("/USt2A", 0) != 0 || !werte.count(spalten[3])
            || spalten[6] != "1" || text.find("nr=\"" + spalten[1] + "\"") != std::string::npos)
            continue;
        felder += "<Feld nr=\"" + spalten[1] + "\" lfdNr=\"1\" index=\"1\" wert=\"" + werte.at(spalten[3]) + "\"/>\n";
        ++n;
    }
    EXPECT_EQ(n, anzahl) << "the main form has fewer empty numeric fields";
    text.insert(text.find("</Jahressteuererklaerung>"), felder);
    return text;
}

// A data directory of its own; the template's rules of layout.
class DruckLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char muster[] = "/tmp/zupo-host-layout-XXXXXX";
        ASSERT_NE(::mkdtemp(muster), nullptr);
        ordner = muster;
        regeln = pdf::regelnAus(hosttest::liesDatei(hosttest::QUELLEN + "/resources/2012_50.xml"));
        ASSERT_GT(regeln.flussUnten, regeln.flussOben);
        ASSERT_GT(regeln.rahmenY1, regeln.rahmenY0);
        ASSERT_GE(regeln.ueberschriften.size(), 10u);
    }
    void TearDown() override { fs::remove_all(ordner); }

    // Prints a declaration (a file, or its text) with zupo-host; the pages of the PDF.
    std::vector<pdf::Seite> drucke(const std::string& datei, bool entwurf = false)
    {
        std::vector<std::string> aufruf = {"print", datei, "-o", "a.pdf", "--data-dir", ordner};
        if (entwurf)
            aufruf.push_back("--entwurf");
        const hosttest::Ergebnis e = hosttest::zupoHost(aufruf);
        EXPECT_TRUE(e.exitCode == 0 || e.exitCode == 1) << e.err;
        std::vector<pdf::Seite> seiten = pdf::lies(ordner + "/a.pdf");
        fs::remove(ordner + "/a.pdf");
        return seiten;
    }
    std::vector<pdf::Seite> druckeText(const std::string& erklaerung, bool entwurf = false)
    {
        hosttest::TempDatei datei(erklaerung);
        return drucke(datei.pfad(), entwurf);
    }

    // The rules of layout on every page of a printout; how many pages it has.
    std::size_t pruefe(const std::vector<pdf::Seite>& seiten)
    {
        EXPECT_FALSE(seiten.empty());
        const std::vector<std::string> platz = pdf::platzFehler(seiten, regeln);
        EXPECT_TRUE(platz.empty()) << verbunden(platz);
        const std::vector<std::string> umbruch = pdf::umbruchFehler(seiten, regeln);
        EXPECT_TRUE(umbruch.empty()) << verbunden(umbruch);
        return seiten.size();
    }

    std::string ordner;
    pdf::Regeln regeln;
};

TEST_F(DruckLayoutTest, TheExamplesLongNamesANewCaseAndADraftKeepTheirTextsApartInsideTheSheetAndTheirBlocksTogether)
{
    const std::string zweizeilig = fixtur("ust2012-zweizeiliger-name.xml");
    const std::string name108 = "Musterstadter Gesellschaft für Grundstücksverwaltung, Vermietung und "
                                "Verpachtung von Gewerbeflächen Nord mbH";
    ASSERT_EQ(name108.size(), 108u);
    hosttest::TempDatei lang108(mitName(name108));
    hosttest::TempDatei lang300(mitName("Musterfirma " + name108 + " " + name108 + " " + name108));
    // A field with a Kennzahl in an Untersachbereich: its row shows the USB beside the field.
    std::string usb = hosttest::liesDatei(beispiel("ust2012-korrekt.xml"));
    const std::string feld = "<Feld nr=\"3003303\" lfdNr=\"1\" index=\"1\" wert=\"10000\"/>";
    usb.replace(usb.find(feld), feld.size(), "<Usb nr=\"3\">" + feld + "</Usb>");
    hosttest::TempDatei mitUsb(usb);
    struct Fall {
        const char* name;
        std::string datei;
        bool entwurf;
    } faelle[] = {
        {"korrekt", beispiel("ust2012-korrekt.xml"), false},
        {"korrekt NDS", beispiel("ust2012-korrekt-nds.xml"), false},
        {"Neuaufnahme", beispiel("ust2012-neuaufnahme.xml"), false},
        {"Befunde", beispiel("ust2012-befunde.xml"), false},
        {"Entwurf", beispiel("ust2012-korrekt.xml"), true},
        {"Neuaufnahme Entwurf", beispiel("ust2012-neuaufnahme.xml"), true},
        {"zweizeiliger Name", zweizeilig, false},
        {"Name aus 108 Zeichen", lang108.pfad(), false},
        {"Name aus mehr als 300 Zeichen", lang300.pfad(), true},
        {"Neuaufnahme auf einer Seite", fixtur("ust2012-neuaufnahme-eine-seite.xml"), false},
        {"Feld mit Untersachbereich", mitUsb.pfad(), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        pruefe(drucke(f.datei, f.entwurf));
    }
}

TEST_F(DruckLayoutTest, PageBreaksKeepHeadingsAndColumnHeadersWithTheRowsForZeroToFiftyFiveFurtherFields)
{
    std::set<std::size_t> seitenzahlen;
    int fortgesetzt = 0;
    for (int anzahl = 0; anzahl <= 55; ++anzahl) {
        SCOPED_TRACE(std::to_string(anzahl) + " further fields");
        const std::vector<pdf::Seite> seiten = druckeText(mitZusatzfeldern(anzahl));
        seitenzahlen.insert(pruefe(seiten));
        for (const pdf::Seite& s : seiten)
            fortgesetzt += seitenText(s).find(" (Fortsetzung)\nZeile Kz Wert\n") != std::string::npos;
    }
    // The fields move the main form's end over a page break: blocks are continued on a new page.
    EXPECT_GE(seitenzahlen.size(), 2u);
    EXPECT_GT(fortgesetzt, 0);
}

TEST_F(DruckLayoutTest, ANewCaseShowsItsOrdnungsbegriffOnPageOneWhenThereIsNoPageTwo)
{
    const std::regex ordnungsbegriff("Ordnungsbegriff [0-9A-Z]{13}\n");
    const std::vector<pdf::Seite> eine = drucke(fixtur("ust2012-neuaufnahme-eine-seite.xml"));
    ASSERT_EQ(eine.size(), 1u);
    EXPECT_TRUE(std::regex_search(seitenText(eine[0]), ordnungsbegriff)) << seitenText(eine[0]);
    EXPECT_EQ(seitenText(eine[0]).find("siehe Seite"), std::string::npos);

    // A printout with a page 2 refers to it on page 1.
    const std::vector<pdf::Seite> mehrere = drucke(beispiel("ust2012-neuaufnahme.xml"));
    ASSERT_GE(mehrere.size(), 2u);
    EXPECT_NE(seitenText(mehrere[0]).find("Ordnungsbegriff siehe Seite 2 ff.\n"), std::string::npos);
    for (std::size_t s = 1; s < mehrere.size(); ++s)
        EXPECT_TRUE(std::regex_search(seitenText(mehrere[s]), ordnungsbegriff)) << "page " << s + 1;
}

TEST_F(DruckLayoutTest, TheDraftSaysItIsNotForTheTaxOfficeAndIsMarkedInTheMiddleOfThePage)
{
    const std::string hinweis = "Dieser Ausdruck ist nicht zur Abgabe beim Finanzamt bestimmt.\n";
    for (const bool entwurf : {true, false}) {
        SCOPED_TRACE(entwurf ? "draft" : "live");
        const std::vector<pdf::Seite> seiten = drucke(beispiel("ust2012-korrekt.xml"), entwurf);
        ASSERT_FALSE(seiten.empty());
        for (const pdf::Seite& s : seiten) {
            const std::string text = seitenText(s);
            EXPECT_EQ(text.find(hinweis) != std::string::npos, entwurf) << text;
            // Nothing was transmitted: no text says so.
            EXPECT_EQ(text.find("übermittelt"), std::string::npos) << text;
            EXPECT_EQ(text.find("*** Entwurf ***") != std::string::npos, entwurf) << text;
            for (const pdf::Reihe& r : pdf::reihen(s)) {
                if (r.text() == "*** Entwurf ***") {
                    const double mitte = (r.woerter.front().x0 + r.woerter.back().x1) / 2;
                    EXPECT_NEAR(mitte, s.breite / 2, 1.0);
                }
            }
        }
    }
}

TEST_F(DruckLayoutTest, TheHeaderWrapsLongNamesWithinItsColumnAndCutsWhatDoesNotFitWithAMark)
{
    const std::string lang = std::string("Musterfirma für ") + std::string(20, 'x') + " "
                             + "Grundstücksverwaltungsgesellschaft mit beschränkter Haftung und Compagnie "
                             + "Kommanditgesellschaft Niederlassung Musterstadt-Nord Zweigbetrieb Süd und West";
    struct Fall {
        std::string erklaerung;
        bool gekuerzt;
    } faelle[] = {
        {hosttest::liesDatei(fixtur("ust2012-zweizeiliger-name.xml")), false},
        {mitName(lang), true},
    };
    for (const Fall& f : faelle) {
        const std::vector<pdf::Seite> seiten = druckeText(f.erklaerung);
        ASSERT_FALSE(seiten.empty());
        // The lines of the header's left column between the tax office and the flow: the names.
        std::vector<std::string> namen;
        double unterFinanzamt = -1;
        for (const pdf::Reihe& r : pdf::reihen(seiten[0])) {
            if (r.y0 >= regeln.flussOben)
                break;
            if (r.text().rfind("Finanzamt ", 0) == 0) {
                unterFinanzamt = r.y1;
                continue;
            }
            std::string links;
            for (const pdf::Wort& w : r.woerter)
                if (unterFinanzamt >= 0 && w.x0 < seiten[0].breite / 2)
                    links += (links.empty() ? "" : " ") + w.text;
            if (!links.empty())
                namen.push_back(links);
        }
        ASSERT_EQ(namen.size(), 2u) << verbunden(namen);
        EXPECT_EQ(namen.back().size() > 3 && namen.back().compare(namen.back().size() - 3, 3, "...") == 0,
                  f.gekuerzt)
            << verbunden(namen);
    }
}

} // namespace
