// The correct declaration of the examples, read as EDS and printed through the data-processing
// service with the embedded template: the PDF's text shows the header and every filled field.

#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "comp/zupoxal2/print/PrintUtils.h"
#include "platform/print2/PrintService.h"
#include "tests/support/FakeDateisystem.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/FakeFinanzamtsdatenService.h"
#include "tests/support/HostFakes.h"
#include "tests/support/PdfLayout.h"
#include "ust/PluginEntry.h"
#include "ust/UStDataProcessingService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string instead of an error, so a missing example or
// PDF shows up later, in the expectations of the caller.
std::string liesDatei(const fs::path& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using zupo::test::pdf::ausgabeVon;

// The embedded template as the driver hands it to the print; empty when it does not unpack.
std::string eingebetteteVorlage()
{
    std::string vorlage;
    zupo::test::TestKontext kontext;
    zupo::xal2::PrintUtils::getPageDescription(&kontext, zupo::xal2::packedDruckvorlage,
                                               zupo::xal2::packedDruckvorlage_storedSize,
                                               zupo::xal2::DRUCKVORLAGE_INFO, vorlage);
    return vorlage;
}

// The PDF's text in the system's encoding, one entry per line.
std::vector<std::string> pdfZeilen(const fs::path& datei)
{
    // The conversion to ISO-8859-15 matters because the tests compare bytes: literals with
    // umlauts, such as the title on page one, match only if this source is compiled with that same
    // encoding.
    const std::string text = ausgabeVon("pdftotext -layout -enc UTF-8 '" + datei.string()
                                        + "' - | iconv -f UTF-8 -t ISO-8859-15");
    std::vector<std::string> zeilen;
    std::istringstream in(text);
    // Lines are split at the newline alone. The form feed that pdftotext writes at a page end
    // therefore stays in the text, at the front of the next page's first line, and the tests below
    // use it to tell pages apart.
    for (std::string zeile; std::getline(in, zeile);)
        zeilen.push_back(zeile);
    return zeilen;
}

// The words of the PDF with their boxes in points from the top left corner (pdftotext -bbox).
std::string pdfBoxen(const fs::path& datei)
{
    return ausgabeVon("pdftotext -bbox -enc UTF-8 '" + datei.string() + "' -");
}

// True when one line holds the texts in this order.
bool zeileMit(const std::vector<std::string>& zeilen, const std::vector<std::string>& teile)
{
    // The texts are matched as substrings, so "10,00" is also found in "110,00"; putting the field
    // number first ties a value to its row. An empty list of lines gives false.
    for (const std::string& zeile : zeilen) {
        std::size_t pos = 0;
        bool alle = true;
        for (const std::string& teil : teile) {
            pos = zeile.find(teil, pos);
            if (pos == std::string::npos) {
                alle = false;
                break;
            }
            // The search goes on behind the hit, which enforces the order and keeps a short value
            // from being found inside the field number before it.
            pos += teil.size();
        }
        if (alle)
            return true;
    }
    return false;
}

// Gives each test a reset host, a fake file system and a directory of its own, and prints through
// the two drucke overloads. The short overload covers the plain example; the long one takes a case
// the test has prepared, for instance with a manufacturer id or a test mark.
class UStDruckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zupo::test::resetHost();
        zupo::test::FakeDateisystem::installieren();
        // The process id keeps test programs that run at the same time apart. Tests within one
        // process share the name, which works because they run one after another and TearDown
        // removes the directory.
        verzeichnis = fs::temp_directory_path() / ("ust-druck-" + std::to_string(::getpid()));
        fs::create_directories(verzeichnis);
        zupo::test::einstellungen().pfade["basis.data_dir"] = verzeichnis.string();
        // The header expectations rest on these two entries: the number 9198011310010 of the
        // declaration has to appear as 198/113/10010, and the office key 9198 as Musterstadt.
        finanzamtsdaten.konvertierteSteuernummern["9198011310010"] = "198/113/10010";
        finanzamtsdaten.finanzaemter["9198"].texte = {"Musterstadt"};
    }
    void TearDown() override
    {
        // The allocator registry and the fake file system belong to the process, not to the
        // fixture, so they are put back here before the next test starts.
        zupoprint2::AllocatorRegistry::instance().clear();
        zupo::test::FakeDateisystem::entfernen();
        fs::remove_all(verzeichnis);
    }

    static std::string beispiel()
    {
        // The path starts from this source file and climbs two directories. If the compiler was
        // given a relative path, it is resolved against the working directory of the test run.
        return liesDatei(fs::path(__FILE__).parent_path() / "../../examples/ust2012-korrekt.xml");
    }

    // Reads the example and prints it; the code of the print.
    int drucke(bool vorschau, fs::path& pdf)
    {
        zupo::test::FakeFallinformation fall;
        fall.vorschau = vorschau;
        return drucke(beispiel(), fall, pdf);
    }

    // Reads a declaration and prints it for the case; the code of the print.
    int drucke(const std::string& erklaerung, zupo::test::FakeFallinformation& fall, fs::path& pdf)
    {
        zupo::ust::UStDataProcessingService service(zupo::ust::getValidator(), zupo::xal2::packedDruckvorlage,
                                                    zupo::xal2::packedDruckvorlage_storedSize,
                                                    zupo::xal2::DRUCKVORLAGE_INFO, new zupo::test::TestKontext);
        zupo::test::TestVorgang vorgang(erklaerung);
        // The file name follows the preview flag, so the caller sets the flag before the call. Two
        // prints of the same kind within a test write to the same file, and the first has to be
        // read before the second starts.
        pdf = verzeichnis / (fall.vorschau ? "vorschau.pdf" : "ust.pdf");
        fall.ausgabedateiname = pdf.string();
        fall.druckGewuenscht = true;
        // The job keeps a pointer to the caller's case, which therefore has to outlive the import
        // and the print.
        vorgang.fallinformation = &fall;
        // The import comes first because the print works on the declaration it leaves in the job.
        // EXPECT is used since the ASSERT macros return without a value and do not compile in a
        // function that returns int.
        EXPECT_EQ(service.importEds(vorgang), 0);
        zupoprint2::PrintService druck;
        const int code = service.print(vorgang, finanzamtsdaten, druck);
        // An empty error text is expected here, so this helper suits only prints that are meant to
        // succeed.
        EXPECT_EQ(druck.getLetzterFehler(), "");
        return code;
    }

    fs::path verzeichnis;
    zupo::test::FakeFinanzamtsdatenService finanzamtsdaten;
};

TEST_F(UStDruckTest, CorrectDeclarationBecomesAReadablePdf)
{
    fs::path pdf;
    ASSERT_EQ(drucke(false, pdf), 0);
    ASSERT_TRUE(fs::exists(pdf));
    // On an empty file the comparison gives a non-zero result and does not throw, because position
    // 0 is still valid for an empty string.
    EXPECT_EQ(liesDatei(pdf).compare(0, 5, "%PDF-"), 0);
    const std::vector<std::string> zeilen = pdfZeilen(pdf);
    EXPECT_TRUE(zeileMit(zeilen, {"Steuernummer 198/113/10010"}));
    EXPECT_TRUE(zeileMit(zeilen, {"Finanzamt Musterstadt"}));
    EXPECT_TRUE(zeileMit(zeilen, {"Bearbeitungshinweis"}));
    EXPECT_FALSE(zeileMit(zeilen, {"*** Entwurf ***"}));

    // Every filled field of USt2A, UR and UN: number, Kennzahl (if any) and printed value on one line.
    const std::vector<std::vector<std::string>> felder = {
        {"3000901", "Muster GmbH"},
        {"3001101", "Hauptstr. 1"},
        {"3001201", "12345 Musterstadt"},
        {"3001401", "01.01-31.12"},
        {"3002601", "X"},
        {"3003303", "177", "10.000"},
        {"3003304", "1.900,00"},
        {"3005001", "155", "200"},
        {"3005002", "156", "14,00"},
        {"3006001", "1.914,00"},
        {"3006201", "320", "500,00"},
        {"3006901", "500,00"},
        {"3008701", "10,00"},
        {"3008901", "357", "10,00"},
        {"3009201", "1.914,00"},
        {"3009401", "190,00"},
        {"3009901", "500,00"},
        {"3010001", "10,00"},
        {"3010602", "100,00"},
        {"3011101", "816", "1.514,00"},
        {"3100902", "781", "1.000"},
        {"3100903", "190,00"},
        {"3101501", "190,00"},
        {"3103301", "741", "5.000"},
        {"3200901", "Musterbank Musterstadt"},
        {"3201001", "DE89370400440532013000"},
        {"3201002", "COBADEFFXXX"},
        {"3200904", "X"},
        {"3201902", "888", "100,00"},
        {"3202102", "100,00"},
    };
    // The values are in their printed form, with a point for thousands and a comma for cents, and
    // they depend on each other: 1.900,00 and 14,00 add up to the 1.914,00 of 3006001. A changed
    // example needs a changed table. EXPECT reports all missing fields in one run, named by their
    // number.
    for (const auto& feld : felder)
        EXPECT_TRUE(zeileMit(zeilen, feld)) << feld[0];
}

// Counterpart of the check above that a normal print does not carry the draft mark.
TEST_F(UStDruckTest, PreviewSaysDraft)
{
    fs::path pdf;
    ASSERT_EQ(drucke(true, pdf), 0);
    EXPECT_TRUE(zeileMit(pdfZeilen(pdf), {"*** Entwurf ***"}));
}

// The declaration of the example with its fields replaced (the Vorsatz kept).
std::string mitFeldern(const std::string& erklaerung, const std::string& felder)
{
    // Cuts from the first field to the end of the last self-closing element before the closing
    // tag; the 2 is the length of "/>". With new fields F, "A<Feld a/><Feld
    // b/></Jahressteuererklaerung>" becomes "AF</Jahressteuererklaerung>". Whatever stands between
    // the old fields is lost as well.
    const std::string::size_type anfang = erklaerung.find("<Feld ");
    const std::string::size_type ende = erklaerung.rfind("/>", erklaerung.find("</Jahressteuererklaerung>")) + 2;
    return erklaerung.substr(0, anfang) + felder + erklaerung.substr(ende);
}

TEST_F(UStDruckTest, PageOneShowsTheTitleAndTheTaxNumberOnce)
{
    fs::path pdf;
    ASSERT_EQ(drucke(false, pdf), 0);
    const std::vector<std::string> zeilen = pdfZeilen(pdf);
    int titel = 0, steuernummer = 0;
    for (const std::string& zeile : zeilen) {
        // The line with the form feed already belongs to page two, so counting ends before it is
        // looked at.
        if (zeile.find('\f') != std::string::npos)
            break;
        // The comparison adds 0 or 1, so a line counts once even if it holds the text twice.
        titel += zeile.find("Umsatzsteuererklärung 2012") != std::string::npos;
        steuernummer += zeile.find("198/113/10010") != std::string::npos;
    }
    EXPECT_EQ(titel, 1);
    EXPECT_EQ(steuernummer, 1);
}

TEST_F(UStDruckTest, TheDraftMarkAndTheTestCaseNoteKeepClearOfTheHeaderRule)
{
    // The header rule as the embedded template places it.
    const std::string vorlage = eingebetteteVorlage();
    // Finds the id of the rule and then the first ypos attribute behind it. If the id is missing,
    // the outer search starts at npos and also gives npos, which the assertion below catches.
    const std::string::size_type linie = vorlage.find("ypos=\"", vorlage.find("id=\"vorlage_kopf_linie\""));
    ASSERT_NE(linie, std::string::npos);
    const double linieMm = std::stod(vorlage.substr(linie + 6));
    zupo::test::FakeFallinformation fall;
    fall.vorschau = true;
    fall.testfall = true;
    fs::path pdf;
    ASSERT_EQ(drucke(beispiel(), fall, pdf), 0);
    const std::string html = pdfBoxen(pdf);
    for (const char* wort : {"Entwurf", "Testfall"}) {
        // pdftotext writes a word as the content of its own element, with the box in the
        // attributes before it. The brackets demand the whole word, and the backward search for
        // yMax lands on the attribute of that same element.
        const std::string::size_type w = html.find(std::string(">") + wort + "<");
        ASSERT_NE(w, std::string::npos) << wort;
        const std::string::size_type yMax = html.rfind("yMax=\"", w);
        // The 6 skips yMax=" and the factor turns points into millimetres: 72 points are one inch,
        // or 25.4 mm. As y grows downwards, yMax is the lower edge of the word.
        const double unten = std::stod(html.substr(yMax + 6)) * 25.4 / 72.0;
        EXPECT_LT(unten, linieMm - 0.5) << wort << " reaches down to " << unten << " mm, the rule is at " << linieMm;
    }
}

TEST_F(UStDruckTest, AValueOfFortyCharactersStaysOnOneLineOfTheValueColumn)
{
    const std::string name = "Musterfirma Handelsgesellschaft mbH & Co"; // 40 characters
    ASSERT_EQ(name.size(), 40u);
    std::string erklaerung = beispiel();
    const std::string alt = "wert=\"Muster GmbH\"";
    // In XML the ampersand has to be written as an entity, so the attribute holds 44 characters
    // for a name of 40. If the old value is not in the example, replace throws and the test fails
    // at once.
    erklaerung.replace(erklaerung.find(alt), alt.size(), "wert=\"Musterfirma Handelsgesellschaft mbH &amp; Co\"");
    zupo::test::FakeFallinformation fall;
    fs::path pdf;
    ASSERT_EQ(drucke(erklaerung, fall, pdf), 0);
    // The whole name is looked up behind its field number on one line, so a wrapped value is not
    // found.
    EXPECT_TRUE(zeileMit(pdfZeilen(pdf), {"3000901", name}));
}

TEST_F(UStDruckTest, TheFooterNamesTheManufacturerIdOnce)
{
    zupo::test::FakeFallinformation fall;
    fall.herstellerId = "74931";
    fs::path pdf;
    ASSERT_EQ(drucke(beispiel(), fall, pdf), 0);
    const std::vector<std::string> zeilen = pdfZeilen(pdf);
    EXPECT_TRUE(zeileMit(zeilen, {"Hersteller-ID: 74931"}));
    // These two catch a label that is printed twice, once by the template and once as part of the
    // value.
    EXPECT_FALSE(zeileMit(zeilen, {"ID ID"}));
    EXPECT_FALSE(zeileMit(zeilen, {"ID: ID"}));
    // Without an id the footer names none.
    zupo::test::FakeFallinformation ohne;
    ASSERT_EQ(drucke(beispiel(), ohne, pdf), 0);
    EXPECT_FALSE(zeileMit(pdfZeilen(pdf), {"Hersteller"}));
}

TEST_F(UStDruckTest, TheProcessingNoteBoxStaysOnThePageOfTheClosingLine)
{
    // The rows of line 75 move the closing line down the page one row at a time.
    for (int zeilen = 1; zeilen <= 60; zeilen += 2) {
        std::string felder = "<Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"Muster GmbH\"/>";
        for (int i = 1; i <= zeilen; ++i)
            felder += "<Feld nr=\"3007401\" lfdNr=\"1\" index=\"" + std::to_string(i) + "\" wert=\"Zeile\"/>";
        zupo::test::FakeFallinformation fall;
        fs::path pdf;
        ASSERT_EQ(drucke(mitFeldern(beispiel(), felder), fall, pdf), 0) << zeilen;
        int seite = 1, seiteEnde = 0, seiteBox = 0;
        for (const std::string& zeile : pdfZeilen(pdf)) {
            // Form feeds are counted before the searches because they stand in front of the new
            // page's text on the same line.
            seite += static_cast<int>(std::count(zeile.begin(), zeile.end(), '\f'));
            if (zeile.find("Ende des Ausdrucks") != std::string::npos)
                seiteEnde = seite;
            if (zeile.find("Bearbeitungshinweis") != std::string::npos)
                seiteBox = seite;
        }
        ASSERT_NE(seiteEnde, 0) << zeilen;
        // A missing box fails here too: its page stays 0, while the page of the closing line was
        // just shown not to be 0.
        EXPECT_EQ(seiteBox, seiteEnde) << zeilen << " rows";
    }
}

TEST_F(UStDruckTest, TheNoticesSayOnlyWhatIsTrueAndEveryPartOfTheFooterKeepsItsPlace)
{
    const zupo::test::pdf::Regeln regeln = zupo::test::pdf::regelnAus(eingebetteteVorlage());
    // Guards against rules that could not be read from the template; without a real frame the
    // checks of place would mean nothing.
    ASSERT_GT(regeln.rahmenY1, regeln.rahmenY0);
    const std::string nichtFuerFa = "Dieser Ausdruck ist nicht zur Abgabe beim Finanzamt bestimmt.";
    const std::string uebermittelt
        = "Die Daten wurden elektronisch übermittelt; bitte bewahren Sie diesen Ausdruck für Ihre Unterlagen auf.";
    // The first four flags set up the case, the last two say which notices must appear. The first
    // notice is due for a draft or a signed case, the second for a case that is signed, sent and
    // no draft. In the second row the draft outweighs signature and transmission time.
    struct Fall {
        const char* name;
        bool vorschau, signiert, gesendet, alles;
        bool hinweis, zweiterHinweis;
    } faelle[] = {
        {"draft", true, false, false, false, true, false},
        {"draft of a signed case with a transmission time", true, true, true, false, true, false},
        {"signed case, sent", false, true, true, false, true, true},
        {"signed case, not sent", false, true, false, false, true, false},
        {"case for the tax office, sent", false, false, true, false, false, false},
        {"signed sent test case with every footer text", false, true, true, true, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        zupo::test::FakeFallinformation fall;
        fall.vorschau = f.vorschau;
        fall.signiert = f.signiert;
        if (f.gesendet)
            fall.uebermittlungszeitpunkt = "20130115120000";
        // Fills the parts of the footer together, with a long hash and a text too wide for one
        // line, so that overlaps would show.
        if (f.alles) {
            fall.testfall = true;
            fall.herstellerId = "74931";
            fall.hashcode = std::string(64, 'f');
            fall.fusstext = "Fusstext des Herstellers, der so lang ist, dass er nicht auf eine Zeile passt: "
                            + std::string(40, 'x') + " und noch mehr Text am Ende der Zeile, der abgeschnitten wird";
        }
        fs::path pdf;
        ASSERT_EQ(drucke(beispiel(), fall, pdf), 0);
        const std::vector<zupo::test::pdf::Seite> seiten = zupo::test::pdf::lies(pdf.string());
        ASSERT_FALSE(seiten.empty());
        const std::vector<std::string> platz = zupo::test::pdf::platzFehler(seiten, regeln);
        // front() is evaluated only when the expectation fails, and then the list has an entry.
        EXPECT_TRUE(platz.empty()) << platz.front();
        for (const zupo::test::pdf::Seite& s : seiten) {
            std::string text;
            for (const zupo::test::pdf::Reihe& r : zupo::test::pdf::reihen(s))
                text += r.text() + "\n";
            // The row end belongs to the searched text, so a notice that is wrapped or followed by
            // other text does not count. The check runs per page, so a notice that is due has to
            // be on each of them.
            EXPECT_EQ(text.find(nichtFuerFa + "\n") != std::string::npos, f.hinweis) << text;
            EXPECT_EQ(text.find(uebermittelt + "\n") != std::string::npos, f.zweiterHinweis) << text;
            // Looks for a fragment as well: a wrapped or cut second notice would otherwise pass as
            // absent in the cases where it must not appear.
            EXPECT_EQ(text.find("übermittelt;") != std::string::npos, f.zweiterHinweis) << text;
        }
    }
}

} // namespace
