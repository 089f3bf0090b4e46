// The page flow as the PDF shows it: long words broken at their column, the spaces of an area of
// elements, and the room an element asks for on its page.

#include "Print2TestSupport.h"

#include <gtest/gtest.h>

using namespace zupoprint2;
using namespace print2test;

namespace {

// One form: `zeilen` rows of one field each, then a trigger that prints the template "ende".
std::string vorlageMit(const std::string& elemente, const std::string& ende = "")
{
    return R"(<zupoprint><laufdaten><vordruck name="F"><feld id="/F/a" vorlageRef="w"/>
      <mzi><feld id="/F/z" vorlageRef="zeile"/></mzi><vorlagentrigger name="Ende" vorlageRef="ende"/></vordruck></laufdaten>
     <formatvorlagen><vorlage id="w">)"
           + elemente + R"(</vorlage><vorlage id="zeile"><HaruDruckText xpos="20" text="Zeile"/></vorlage>
      <vorlage id="ende">)"
           + ende + "</vorlage></formatvorlagen></zupoprint>";
}

class SeitenflussTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocatorRegistry::instance().clear();
        daten.add("/F/a", {1, 1}, "A");
        daten.datei = dir.datei("out.pdf");
    }
    std::vector<PdfWort> drucke(const std::string& vorlage)
    {
        PrintService service;
        EXPECT_EQ(service.print(nullptr, &daten, vorlage, false, 0), 0) << service.getLetzterFehler();
        return pdfWoerter(daten.datei);
    }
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
            ++zeilen;
        }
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
    EXPECT_NEAR(mitte->yMin - oben->yMin, zeile + 20 * PT_PRO_MM, 0.5);
    EXPECT_NEAR(auch->yMin - mitte->yMin, zeile, 0.5) << "no space inside the area";
    EXPECT_NEAR(unten->yMin - auch->yMin, zeile + 10 * PT_PRO_MM, 0.5);
}

TEST_F(SeitenflussTest, AnElementWithPlatzBedarfStartsANewPageUnlessThatRoomIsLeft)
{
    // 60 lines from the top margin at 12 mm leave about 34 mm above the bottom margin at 275 mm.
    for (int i = 1; i <= 60; ++i)
        daten.add("/F/z", {1, i}, "z");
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
        int letzteZeile = 0;
        for (const PdfWort& w : woerter)
            if (w.text == "Zeile")
                letzteZeile = w.seite;
        EXPECT_EQ(letzteZeile, 1) << "the rows fit page 1";
    }
}

} // namespace
