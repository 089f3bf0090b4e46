// The page flow as the PDF shows it: long words broken at their column, texts cut at their width or
// line limit, the spaces of an area of elements, the room an element asks for on its page, elements
// kept with the next one, continued groups that repeat their heading, and the pages' own output that
// knows the page count.

#include "Print2TestSupport.h"

#include <gtest/gtest.h>

using namespace zupoprint2;
using namespace print2test;

namespace {

// One form: `zeilen` rows of one field each, then a trigger that prints the template "ende".
std::string vorlageMit(const std::string& elemente, const std::string& ende = "")
{
    // The fragments are pasted in unescaped, so a caller passes well-formed XML whose attribute
    // values are already escaped. The trigger follows the rows, so whatever `ende` holds comes
    // after the last row; left at its default, the trigger has an empty template and adds no
    // words.
    return R"(<zupoprint><laufdaten><vordruck name="F"><feld id="/F/a" vorlageRef="w"/>
      <mzi><feld id="/F/z" vorlageRef="zeile"/></mzi><vorlagentrigger name="Ende" vorlageRef="ende"/></vordruck></laufdaten>
     <formatvorlagen><vorlage id="w">)"
           + elemente + R"(</vorlage><vorlage id="zeile"><HaruDruckText xpos="20" text="Zeile"/></vorlage>
      <vorlage id="ende">)"
           + ende + "</vorlage></formatvorlagen></zupoprint>";
}

// Each test builds a template string, prints it through drucke() and judges only the words read
// back from the PDF, with their page and box in points. Template lengths are in millimetres, so
// expected positions are multiplied by PT_PRO_MM.
class SeitenflussTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is one instance for the whole process, so it is emptied before each test to
        // keep entries from an earlier one out.
        AllocatorRegistry::instance().clear();
        // The one value of /F/a makes template "w" print once. Tests that need rows add /F/z
        // themselves.
        daten.add("/F/a", {1, 1}, "A");
        daten.datei = dir.datei("out.pdf");
    }
    // The words of the printout by page, from top to bottom and left to right.
    std::vector<PdfWort> drucke(const std::string& vorlage)
    {
        PrintService service;
        EXPECT_EQ(service.print(nullptr, &daten, vorlage, false, 0), 0) << service.getLetzterFehler();
        std::vector<PdfWort> woerter = pdfWoerter(daten.datei);
        // The order is page, then yMin, then xMin, and the tests rely on it when they join words
        // or take the first or last one. yMin is compared exactly, so words run left to right only
        // where they share the same yMin.
        std::stable_sort(woerter.begin(), woerter.end(), [](const PdfWort& a, const PdfWort& b) {
            return a.seite != b.seite ? a.seite < b.seite : a.yMin != b.yMin ? a.yMin < b.yMin : a.xMin < b.xMin;
        });
        return woerter;
    }
    // Gives the first match, which after drucke() is the topmost one on the earliest page, or null
    // if the word is not there. The pointer leads into the vector passed in, so keep that vector
    // in a variable for as long as the result is used.
    static const PdfWort* wort(const std::vector<PdfWort>& woerter, const std::string& text)
    {
        for (const PdfWort& w : woerter)
            if (w.text == text)
                return &w;
        return nullptr;
    }

    TempDir dir;
    TestDaten daten;
};

TEST_F(SeitenflussTest, AWordWiderThanItsColumnIsBrokenAtTheColumnsWidth)
{
    const std::string lang = "Umsatzsteuervoranmeldungsverfahrensbeschleunigungsgesetzesnovelle";
    // Both alignments must hold the same limits: the column runs from 20 mm to 20 + 40 = 60 mm,
    // with half a point of tolerance on each side.
    for (const char* ausrichtung : {"links", "rechts"}) {
        std::vector<PdfWort> woerter
            = drucke(vorlageMit(std::string("<HaruDruckText xpos=\"20\" breite=\"40\" ausrichtung=\"") + ausrichtung
                                + "\" text=\"Kurz " + lang + " Ende\"/>"));
        std::string zusammen;
        int zeilen = 0;
        for (const PdfWort& w : woerter) {
            if (w.text == "Zeile")
                continue;
            EXPECT_GE(w.xMin, 20 * PT_PRO_MM - 0.5) << w.text;
            EXPECT_LE(w.xMax, 60 * PT_PRO_MM + 0.5) << ausrichtung << ": " << w.text << " runs over the column";
            zusammen += w.text;
            // This counts words, not lines. "Kurz" and "Ende" give two, so the minimum of 4 below
            // means that the long word came out in at least two pieces.
            ++zeilen;
        }
        // PDF words carry no spaces, so the pieces are joined without any. A hyphen added at a
        // break, or a lost or swapped character, would make the comparison fail.
        EXPECT_EQ(zusammen, "Kurz" + lang + "Ende") << "every character kept, in order";
        EXPECT_GE(zeilen, 4) << ausrichtung;
    }
}

TEST_F(SeitenflussTest, AnAreaOfElementsKeepsItsSpacesBeforeAndAfter)
{
    std::vector<PdfWort> woerter = drucke(vorlageMit(R"(<HaruDruckText xpos="20" text="Oben"/>
        <HaruLaufdatenbereich platzDavor="20" platzDanach="10"><HaruDruckText xpos="20" text="Mitte"/>
          <HaruDruckText xpos="20" text="Auch"/></HaruLaufdatenbereich>
        <HaruDruckText xpos="20" text="Unten"/>)"));
    const PdfWort* oben = wort(woerter, "Oben");
    const PdfWort* mitte = wort(woerter, "Mitte");
    const PdfWort* auch = wort(woerter, "Auch");
    const PdfWort* unten = wort(woerter, "Unten");
    ASSERT_TRUE(oben && mitte && auch && unten);
    const double zeile = 9 * 1.2; // points
    // The space comes on top of the normal line step: 10.8 points for the line plus 20 mm, about
    // 56.7 points, makes about 67.5 from "Oben" to "Mitte". The space after the area works alike,
    // 10.8 + 28.3 = about 39.1 points from "Auch" to "Unten".
    EXPECT_NEAR(mitte->yMin - oben->yMin, zeile + 20 * PT_PRO_MM, 0.5);
    EXPECT_NEAR(auch->yMin - mitte->yMin, zeile, 0.5) << "no space inside the area";
    EXPECT_NEAR(unten->yMin - auch->yMin, zeile + 10 * PT_PRO_MM, 0.5);
}

TEST_F(SeitenflussTest, AnElementWithPlatzBedarfStartsANewPageUnlessThatRoomIsLeft)
{
    // 60 lines from the top margin at 12 mm leave about 34 mm above the bottom margin at 275 mm.
    for (int i = 1; i <= 60; ++i)
        daten.add("/F/z", {1, i}, "z");
    // A row is 10.8 points or 3.81 mm high, so 60 rows end at about 12 + 228.6 = 240.6 mm. A need
    // of 20 mm fits in the remaining 34.4 mm and stays on page 1; 50 mm does not and moves to page
    // 2, although the single line itself would have fitted.
    struct Fall {
        const char* bedarf;
        int seite;
    } faelle[] = {{"20", 1}, {"50", 2}};
    for (const Fall& f : faelle) {
        std::vector<PdfWort> woerter = drucke(vorlageMit(
            "", std::string(R"(<HaruDruckZeile platzBedarf=")") + f.bedarf
                    + R"("><HaruDruckText xpos="20" text="Schluss"/></HaruDruckZeile>)"));
        const PdfWort* schluss = wort(woerter, "Schluss");
        ASSERT_TRUE(schluss) << f.bedarf;
        EXPECT_EQ(schluss->seite, f.seite) << f.bedarf;
        // The words are sorted by page, so the last assignment leaves the highest page that holds
        // a row. The start value 0 makes the check fail if no row was printed.
        int letzteZeile = 0;
        for (const PdfWort& w : woerter)
            if (w.text == "Zeile")
                letzteZeile = w.seite;
        EXPECT_EQ(letzteZeile, 1) << "the rows fit page 1";
    }
}

TEST_F(SeitenflussTest, TextsThatDoNotFitTheirWidthOrLinesAreCutWithAMark)
{
    const std::string lang = "Musterstadter Gesellschaft fuer Grundstuecksverwaltung und Vermietung mbH";
    struct Fall {
        std::string element;
        std::size_t zeilen;
        bool gekuerzt;
    } faelle[] = {
        {"<HaruDruckTextFrei xpos=\"20\" ypos=\"100\" breite=\"60\" text=\"" + lang + "\"/>", 1, true},
        {"<HaruDruckTextFrei xpos=\"20\" ypos=\"100\" breite=\"60\" ausrichtung=\"rechts\" text=\"" + lang + "\"/>", 1,
         true},
        {"<HaruDruckTextFrei xpos=\"20\" ypos=\"100\" breite=\"60\" text=\"Kurz\"/>", 1, false},
        {"<HaruDruckText xpos=\"20\" ypos=\"100\" breite=\"60\" maxZeilen=\"2\" text=\"" + lang + "\"/>", 2, true},
        {"<HaruDruckText xpos=\"20\" breite=\"60\" maxZeilen=\"2\" text=\"" + lang + "\"/>", 2, true},
        {"<HaruDruckText xpos=\"20\" breite=\"60\" maxZeilen=\"5\" text=\"" + lang + "\"/>", 3, false},
    };
    // The cases pair the text on one line with the one limited by maxZeilen, the latter both at a
    // fixed ypos and in the flow. "Kurz" and the limit of 5, of which the long text needs only 3
    // lines, show that no mark appears when nothing is cut.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.element);
        std::vector<PdfWort> woerter = drucke(vorlageMit(f.element));
        std::vector<double> zeilen;
        std::string letztes;
        for (const PdfWort& w : woerter) {
            if (w.text == "Zeile")
                continue;
            EXPECT_GE(w.xMin, 20 * PT_PRO_MM - 0.5) << w.text;
            EXPECT_LE(w.xMax, 80 * PT_PRO_MM + 0.5) << w.text << " runs over the width";
            // Lines are counted as distinct yMin values, so words that share a line count once.
            if (std::find(zeilen.begin(), zeilen.end(), w.yMin) == zeilen.end())
                zeilen.push_back(w.yMin);
            letztes = w.text;
        }
        EXPECT_EQ(zeilen.size(), f.zeilen);
        // The size test comes first because size() - 3 is unsigned and would wrap for a shorter
        // word. With "> 3" the dots must also be attached to some text; a word of three dots alone
        // does not count as a cut.
        EXPECT_EQ(letztes.size() > 3 && letztes.compare(letztes.size() - 3, 3, "...") == 0, f.gekuerzt) << letztes;
    }
    // A text on one line stays on one line whatever it holds.
    std::vector<PdfWort> woerter = drucke(R"(<zupoprint><laufdaten><vordruck name="F"><feld id="/F/a" vorlageRef="w">
      <textvariable varname="t" varstringwert="erste&#10;zweite"/></feld></vordruck></laufdaten>
      <formatvorlagen><vorlage id="w"><HaruDruckTextFrei xpos="20" text="${t}"/></vorlage></formatvorlagen></zupoprint>)");
    ASSERT_EQ(woerter.size(), 2u);
    EXPECT_EQ(woerter[0].yMin, woerter[1].yMin);
}

// A form of rows: `davor` rows, then a block whose heading (template "kopf") is kept with its rows
// and whose continuation on a new page begins with the template "weiter"; `zeilen` rows in it.
std::string blockVorlage(const std::string& kopfAttribute)
{
    // The number of rows comes from the test data: /F/z before the block, /F/y inside it. The last
    // literal uses the delimiter X because its text contains a parenthesis followed by a quote,
    // which would end a plain raw string early. Only the first heading contains "Kopf"; a
    // continuation starts with "Posten", so the two can be told apart.
    return R"(<zupoprint><laufdaten><vordruck name="F"><mzi><feld id="/F/z" vorlageRef="zeile"/></mzi>
       <block name="B" vorlageRef="kopf" fortsetzungRef="weiter"><textvariable varname="block.text" varstringwert="Posten"/>
        <mzi><feld id="/F/y" vorlageRef="zeile"/></mzi></block></vordruck></laufdaten>
     <formatvorlagen><vorlage id="zeile"><HaruDruckText xpos="20" text="Zeile"/></vorlage>
      <vorlage id="kopf"><HaruDruckZeile )"
           + kopfAttribute + R"X(><HaruDruckText xpos="20" text="Kopf ${block.text}"/></HaruDruckZeile></vorlage>
      <vorlage id="weiter"><HaruDruckZeile mitNaechstem="ja"><HaruDruckText xpos="20" text="${block.text} (Fortsetzung)"/>
      </HaruDruckZeile></vorlage></formatvorlagen></zupoprint>)X";
}

TEST_F(SeitenflussTest, AHeadingKeptWithTheNextGoesToItsPageAndAContinuedBlockRepeatsItsHeading)
{
    // 68 rows from the top margin at 12 mm leave room for one more above the bottom margin at 275 mm.
    for (int i = 1; i <= 68; ++i)
        daten.add("/F/z", {1, i}, "z");
    for (int i = 1; i <= 150; ++i)
        daten.add("/F/y", {1, i}, "y");
    // Without mitNaechstem the heading stays alone at the foot of page 1.
    struct Fall {
        const char* attribute;
        int seiteKopf;
        int fortsetzungen;
    } faelle[] = {{"mitNaechstem=\"ja\"", 2, 2}, {"", 1, 3}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.attribute);
        std::vector<PdfWort> woerter = drucke(blockVorlage(f.attribute));
        const PdfWort* kopf = wort(woerter, "Kopf");
        ASSERT_TRUE(kopf);
        EXPECT_EQ(kopf->seite, f.seiteKopf);
        // Every page after the block's first begins with its heading, marked, and its variables.
        std::map<int, std::string> ersteZeile;
        std::map<int, int> zeilen;
        for (const PdfWort& w : woerter) {
            // Because of the sort order, the first word met for a page is its topmost and leftmost
            // one.
            if (!ersteZeile.count(w.seite))
                ersteZeile[w.seite] = w.text;
            zeilen[w.seite] += w.text == "Zeile";
        }
        ASSERT_EQ(ersteZeile.size(), 4u);
        EXPECT_EQ(ersteZeile[f.seiteKopf + 1], "Posten");
        EXPECT_EQ(ersteZeile[f.seiteKopf + 2], "Posten");
        int fortsetzungen = 0;
        for (const PdfWort& w : woerter)
            fortsetzungen += w.text == "(Fortsetzung)";
        EXPECT_EQ(fortsetzungen, f.fortsetzungen);
        // The continuation headings take up lines of their own, so the sum shows that no row was
        // dropped or printed twice at a page break.
        EXPECT_EQ(zeilen[1] + zeilen[2] + zeilen[3] + zeilen[4], 68 + 150);
    }
}

TEST_F(SeitenflussTest, ThePagesOwnOutputKnowsThePageCountAndTheContextThePageBeganIn)
{
    // The variable `formular` is set inside the form. Page 1 begins before it, so its footer ends
    // after the count; page 2 begins within the form and shows "Anlage". The second alternative
    // has an empty template, so with more than one page "einzige" is absent.
    const std::string vorlage = R"(<zupoprint><ausgabe vorlageRef="fuss"/><ausgabe vorlageRef="einzige"/>
     <laufdaten><vordruck name="F"><textvariable varname="formular" varstringwert="Anlage"/>
       <mzi><feld id="/F/z" vorlageRef="zeile"/></mzi></vordruck></laufdaten>
     <formatvorlagen><vorlage id="zeile"><HaruDruckText xpos="20" text="Zeile"/></vorlage>
      <vorlage id="fuss"><HaruDruckTextFrei xpos="20" ypos="285" text="Seite ${seitennummer} von ${seitenanzahl} ${formular}"/></vorlage>
      <bedingtevorlage id="einzige"><alternative><bedingung auswerten="arithmetisch" wert1="${seitenanzahl}" operation="==" wert2="1"/>
        <vorlage><HaruDruckTextFrei xpos="20" ypos="5" text="einzige"/></vorlage></alternative>
       <alternative><bedingung auswerten="istWahr"/><vorlage/></alternative></bedingtevorlage>
     </formatvorlagen></zupoprint>)";
    struct Fall {
        int zeilen;
        // Expected text of each page in order, so its size is also the expected page count.
        // "einzige" at 5 mm sorts ahead of the footer at 285 mm, although its output is declared
        // second.
        std::vector<std::string> fuss;
    } faelle[] = {
        {1, {"einzige Seite 1 von 1"}},
        {100, {"Seite 1 von 2", "Seite 2 von 2 Anlage"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        // Removes the rows of the previous case, and also the /F/a value from SetUp, which this
        // template does not use.
        daten.werte.clear();
        for (int i = 1; i <= f.zeilen; ++i)
            daten.add("/F/z", {1, i}, "z");
        std::vector<std::string> texte;
        for (const PdfWort& w : drucke(vorlage)) {
            if (w.text == "Zeile")
                continue;
            // Pages count from 1 and the vector from 0. Growing to the page number leaves an empty
            // string for a page without other words, which the comparison would then show.
            if (texte.size() < static_cast<std::size_t>(w.seite))
                texte.resize(static_cast<std::size_t>(w.seite));
            std::string& t = texte[static_cast<std::size_t>(w.seite - 1)];
            t += (t.empty() ? "" : " ") + w.text;
        }
        EXPECT_EQ(texte, f.fuss);
    }
}

} // namespace
