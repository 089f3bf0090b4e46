/*
 * Renders the element from a map of attributes into a recording container and checks the drawings
 * one by one. A successful render records one line element, twelve frame lines and four texts, in
 * that order, with coordinates inside the box counted from the box's own left edge. Missing text
 * lines become empty texts, whereas a missing title or an unusable breitevermerk suppresses all
 * output and logs exactly one text at level 4. The container lives as long as the test, so several
 * renders in one test add up.
 */
#include "comp/zupoxal2/print/XMLHaruDruckUStBearbeitungshinweis.h"

#include "comp/zupoxal2/print/UStBearbeitungshinweis.h"
#include "platform/print2/RecordingDruckContainer.h"
#include "platform/print2/zupoprint2.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using zupo::test::testLogger;
using Zeichnung = zupoprint2::RecordingDruckContainer::Zeichnung;

class BoxTest : public ::testing::Test {
protected:
    void SetUp() override { zupo::test::resetHost(); }

    // Renders an element with these attributes into the recording container.
    void render(const std::map<std::string, std::string>& attribute)
    {
        // A new element for each call keeps attributes of an earlier render from leaking into the
        // next one.
        zupoprint2::BaseIntrusivePtr<zupo::ust::XMLHaruDruckUStBearbeitungshinweis> element(
            new zupo::ust::XMLHaruDruckUStBearbeitungshinweis);
        // The map yields the attributes in name order, whatever order a test lists them in, so the
        // element sees breite before breitevermerk.
        for (const auto& [name, wert] : attribute)
            element->setAttribute(name, wert);
        zupoprint2::OutputNode node(&state, nullptr);
        element->render(nullptr, &container, &node);
    }

    zupoprint2::FormatState state;
    zupoprint2::RecordingDruckContainer container;
};

TEST_F(BoxTest, RahmenUndTexteRelativZurBox)
{
    render({{"xpos", "13"},
            {"titel", "Bearbeitungshinweis"},
            {"textzeile1", "Zeile 1"},
            {"textzeile2", "Zeile 2"},
            {"vermerk", "Kontrollzahl"},
            {"breitevermerk", "60"}});

    const auto& z = container.getZeichnungen();
    // Fatal on purpose, since indices up to 16 are used below: 1 line element + 12 frame lines + 4
    // texts = 17.
    ASSERT_EQ(z.size(), 17u);
    EXPECT_EQ(z[0].art, Zeichnung::ZEILE);
    // Here xpos shows up. The frame lines and texts below start from 0 again and do not contain
    // the 13.
    EXPECT_EQ(z[0].x, 13);
    const auto* box = dynamic_cast<const zupo::ust::UStBearbeitungshinweis*>(z[0].element);
    // The cast gives null for any other element type, and the box is dereferenced right after.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPlatzDavor().getWert(), 10);
    EXPECT_EQ(box->getPlatzDanach().getWert(), 2);
    EXPECT_EQ(box->getPosInfo().getModus(), zupoprint2::DruckPosInfo::FLIESSEND);

    // Frames: whole box, lower half, Vermerk field; each top, bottom, left, right.
    struct Linie {
        Zeichnung::Art art;
        double x, y, laenge;
    };
    const Zeichnung::Art W = Zeichnung::LINIE_WAAGRECHT, S = Zeichnung::LINIE_SENKRECHT;
    // With the default width of 176 and breitevermerk 60, the Vermerk field starts at 176 - 60 =
    // 116. The whole box runs from y 1 to 1 + 40 = 41, and the lower half from 21 to 21 + 20 = 41,
    // so the bottom lines of all three frames share y 41.
    const Linie linien[]
        = {{W, 0, 1, 176}, {W, 0, 41, 176},  {S, 0, 1, 40},    {S, 176, 1, 40},  {W, 0, 21, 176},  {W, 0, 41, 176},
           {S, 0, 21, 20}, {S, 176, 21, 20}, {W, 116, 21, 60}, {W, 116, 41, 60}, {S, 116, 21, 20}, {S, 176, 21, 20}};
    for (std::size_t i = 0; i < 12; ++i) {
        const Zeichnung& l = z[1 + i];
        EXPECT_EQ(l.tiefe, 1);
        EXPECT_EQ(l.art, linien[i].art) << i;
        EXPECT_EQ(l.x, linien[i].x) << i;
        EXPECT_EQ(l.y, linien[i].y) << i;
        EXPECT_EQ(l.breite, linien[i].laenge) << i;
        // 0.3 has no exact binary form, hence the tolerant comparison; the other measures are
        // whole numbers and can be compared exactly.
        EXPECT_FLOAT_EQ(l.staerke, 0.3f);
    }
    struct Text {
        const char* text;
        double x, y, breite, groesse;
    };
    // Texts keep 2 units from the left and right edge of their frame: 176 - 4 = 172 for the box,
    // and 116 + 2 = 118 with 60 - 4 = 56 for the Vermerk.
    const Text texte[] = {{"Bearbeitungshinweis", 2, 2, 172, 8},
                          {"Zeile 1", 2, 9, 172, 6},
                          {"Zeile 2", 2, 15, 172, 6},
                          {"Kontrollzahl", 118, 22, 56, 6}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Zeichnung& t = z[13 + i];
        EXPECT_EQ(t.art, Zeichnung::TEXT) << i;
        EXPECT_EQ(t.text, texte[i].text);
        EXPECT_EQ(t.x, texte[i].x) << i;
        EXPECT_EQ(t.y, texte[i].y) << i;
        EXPECT_EQ(t.breite, texte[i].breite) << i;
        EXPECT_EQ(t.groesse, texte[i].groesse) << i;
    }
    EXPECT_TRUE(testLogger().texte(4).empty());
}

TEST_F(BoxTest, FehlendeZeilenUndVermerkWerdenLeer)
{
    // Only the two required attributes are given. The missing texts are still drawn, as empty
    // strings, so the number and order of drawings do not depend on them.
    render({{"titel", "T"}, {"breitevermerk", "50"}});
    const auto texte = container.nurArt(Zeichnung::TEXT);
    ASSERT_EQ(texte.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(texte[i].text, "");
    // 176 - 50 + 2 = 128, and 50 - 4 = 46 for the width.
    EXPECT_EQ(texte[3].x, 128);
    EXPECT_EQ(texte[3].breite, 46);
    EXPECT_EQ(container.nurArt(Zeichnung::LINIE_WAAGRECHT).size(), 6u);
}

TEST_F(BoxTest, OhneTitelOderBrauchbareBreiteKeineAusgabe)
{
    struct Fall {
        std::map<std::string, std::string> attribute;
        // Null means that the wording is not checked, only that exactly one text at level 4
        // appears.
        const char* meldung;
    };
    const char* OHNE_TITEL = "Angaben zum Titel fuer die USt-Bearbeitungsbox fehlt - Ausgabe wird ignoriert!";
    const Fall faelle[] = {
        {{{"textzeile1", "a"}, {"textzeile2", "b"}, {"vermerk", "c"}, {"breitevermerk", "50"}}, OHNE_TITEL},
        {{{"titel", "T"}},
         "Breite fuer die Box des Datenverfassungsmerks des Bearbeitungshinweises ist nicht gesetzt. "
         "Ausgabe wird ignoriert"},
        {{{"titel", "T"}, {"breitevermerk", "x"}}, nullptr},
        {{{"titel", "T"}, {"breitevermerk", "3"}}, nullptr},
        {{{"titel", "T"}, {"breitevermerk", "177"}}, nullptr},
        {{{"titel", "T"}, {"breitevermerk", "-60"}}, nullptr},
    };
    for (const Fall& f : faelle) {
        testLogger().reset();
        render(f.attribute);
        // The container is shared by all cases, so a single case that draws would also fail those
        // after it.
        EXPECT_TRUE(container.getZeichnungen().empty());
        const auto fehler = testLogger().texte(4);
        ASSERT_EQ(fehler.size(), 1u);
        if (f.meldung) {
            EXPECT_EQ(fehler[0], f.meldung);
        }
    }
    // The log was last reset before the final case, so this shows that render logs its entry even
    // when it refuses the output.
    EXPECT_TRUE(testLogger().hat("{{ Einstieg >>zupo::ust::XMLHaruDruckUStBearbeitungshinweis::render<< "));
}

TEST_F(BoxTest, GrenzenDerVermerkbreite)
{
    // Both ends of the range are allowed. A width of 4 leaves 4 - 4 = 0 for the text; 3 and 177
    // are refused in the test above.
    render({{"titel", "T"}, {"breitevermerk", "4"}});
    render({{"titel", "T"}, {"breitevermerk", "176"}});
    ASSERT_EQ(container.getElemente().size(), 2u);
    EXPECT_TRUE(testLogger().texte(4).empty());
}

TEST_F(BoxTest, DieBreiteDesElementsIstDieDerBoxUndBegrenztDenVermerk)
{
    // As wide as the columns and rules of the page: from its xpos to x 197.
    render({{"xpos", "13"}, {"breite", "184"}, {"titel", "T"}, {"breitevermerk", "50"}});
    const auto senkrecht = container.nurArt(Zeichnung::LINIE_SENKRECHT);
    // Each of the three frames contributes a left and a right line, so indices 0 and 1 belong to
    // the box and 4 and 5 to the Vermerk field.
    ASSERT_EQ(senkrecht.size(), 6u);
    EXPECT_EQ(senkrecht[0].x, 0);
    EXPECT_EQ(senkrecht[1].x, 184);
    // The Vermerk stays at the right edge and moves with the box: 184 - 50 = 134.
    EXPECT_EQ(senkrecht[4].x, 134);
    EXPECT_EQ(container.nurArt(Zeichnung::LINIE_WAAGRECHT).front().breite, 184);
    EXPECT_EQ(container.nurArt(Zeichnung::TEXT).front().breite, 180);

    // The Vermerk field fits into the box: 184 is the most.
    render({{"breite", "184"}, {"titel", "T"}, {"breitevermerk", "184"}});
    render({{"breite", "184"}, {"titel", "T"}, {"breitevermerk", "185"}});
    // Counts all three renders of this test: the first and the one with 184 are output, the one
    // with 185 is not.
    EXPECT_EQ(container.getElemente().size(), 2u);
    EXPECT_EQ(testLogger().texte(4).size(), 1u);
}

} // namespace
