// EDS in, NDS out, NDS in again: the field maps agree.

#include "comp/zupoxal2/data/ErklNdsWriter.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"

#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"

#include <gtest/gtest.h>

#include <climits>

using namespace zupo::xal2;
namespace test = zupo::test;

namespace {

class RundreiseTest : public test::HostTest {};

TEST_F(RundreiseTest, EdsToNdsAndBackKeepsEveryFieldValue)
{
    // The input holds what a round trip could lose: characters beyond ASCII, escaped line breaks,
    // tabs and markup characters, and fields inside and outside an Usb with differing indices.
    test::TestVorgang eds(test::edsDokument(
        "<Vorsatz unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\"><StNr>9198012345678</StNr>"
        "<Zeitraum>2012</Zeitraum><Erstelldatum>20130115</Erstelldatum><Erstellzeit>093000</Erstellzeit>"
        "<AbsName>Müller</AbsName><AbsStr>Weg 1</AbsStr><AbsPlz>12345</AbsPlz><AbsOrt>Ort</AbsOrt>"
        "<Copyright>C</Copyright></Vorsatz>"
        "<Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"Müller €\"/>"
        "<Feld nr=\"3001101\" lfdNr=\"1\" index=\"1\" wert=\"a&#10;b&#13;c&#9;d &lt;&amp;&quot;&gt;\"/>"
        "<Usb nr=\"-2\"><Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"u\"/></Usb>"
        "<Usb nr=\"7\"><Feld nr=\"3008401\" lfdNr=\"2\" index=\"3\" wert=\"v\"/></Usb>",
        "<NutzdatenTicket>42</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger>"));
    ASSERT_EQ(test::lies(eds).code, 0);
    const XALErklDaten& vorher = test::einzigerBlock(eds);
    // Usb number -2 is read as INT_MIN. This is checked before writing, because the comparison at
    // the end would also pass if both readings were wrong in the same way.
    ASSERT_EQ(vorher.getWert(XALIdentifier("/USt2A/Nicht_zugeordnet/3008401", {1, 1}, INT_MIN)), "u");

    const test::TestKontext kontext;
    ASSERT_EQ(ErklSteuerWriter().writeNds(&kontext, eds, test::formularMeta(), {{"Vorsatzdat", ""}}), 0);
    ASSERT_TRUE(eds.hatAusgabe);

    // The written text sits in the first operation and becomes the input of a second, fresh one.
    test::TestVorgang nds(eds.ausgabe);
    const test::LeseErgebnis ergebnis = test::lies(nds, true);
    ASSERT_EQ(ergebnis.code, 0) << ergebnis.fehlertext << "\n" << eds.ausgabe;
    const XALErklDaten& nachher = test::einzigerBlock(nds);

    EXPECT_EQ(nachher.getFelder(), vorher.getFelder());
    EXPECT_EQ(nachher.getNutzdatenTicket(), "42");
    EXPECT_EQ(nachher.getEmpfaenger(), "9198");
    EXPECT_EQ(nachher.getCopyright(), "C");
}

} // namespace
