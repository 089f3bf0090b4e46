/*
 * Reads NDS texts with the declaration reader and checks the block it fills or the error it
 * reports. A test builds a job from a string, passes it to test::lies with the NDS flag set, and
 * only then looks at the block or the log. After a successful read the values are found under
 * path, indices and usb; after a failed one the code is 610301006 and the job holds no data list.
 */
#include "comp/zupoxal2/data/ErklaerungssteuerReader.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"

#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"

#include <gtest/gtest.h>

using namespace zupo::xal2;
namespace test = zupo::test;
using test::edsDokument;
using test::endetMitMeldung;
using test::testLogger;

namespace {

// The XML gives just the number 3008401, while the block is keyed by the full path, so lookups
// need this form.
const std::string FELD = "/USt2A/Nicht_zugeordnet/3008401";

class ErklNdsReaderTest : public test::HostTest {};

TEST_F(ErklNdsReaderTest, FieldsTakeLfdNrFromTheirVordruckAndUsbFromTheirKz)
{
    // One field number occurs three times and is kept apart by the lfdNr of its Vordruck and its
    // own index: 2/1, 2/2 and 1/1.
    test::TestVorgang vorgang(edsDokument(
        "<Vorsatz ordNrArt=\"S\"><StNr>9198012345678</StNr><TeleNummer>7QX</TeleNummer></Vorsatz>"
        "<Vordruck name=\"UR\" lfdNr=\"2\"><Feld nr=\"3008401\" index=\"01\" wert=\"x\" format=\"C\"><Kz usb=\"4\"/>"
        "</Feld><Feld nr=\"3008401\" index=\"02\" wert=\"y\"><Kz nr=\"81\" sb=\"1\" wert=\"y\"/></Feld></Vordruck>"
        "<Vordruck name=\"USt2A\" lfdNr=\"1\"><Feld nr=\"3008401\" index=\"1\" wert=\"z\"/></Vordruck>"));
    ASSERT_EQ(test::lies(vorgang, true).code, 0);
    const XALErklDaten& b = test::einzigerBlock(vorgang);
    EXPECT_EQ(b.getWert(XALIdentifier(FELD, {2, 1}, 4)), "x");
    EXPECT_EQ(b.getWert(XALIdentifier(FELD, {2, 2})), "y");  // a Kz without usb: none
    EXPECT_EQ(b.getWert(XALIdentifier(FELD, {1, 1})), "z");
    // Three Feld elements plus these two make five, so TeleNummer is held outside the field map.
    EXPECT_EQ(b.getFelder().size(), 5u);  // with StNr and ordNrArt
    EXPECT_EQ(b.getTeleNummer(), "7QX");
    EXPECT_EQ(b.getStNr(), "9198012345678");
    EXPECT_TRUE(testLogger().texte(LogLevel::Warn).empty());
    EXPECT_EQ(testLogger().texte(LogLevel::Info)[0], "{{ Einstieg >>zupo::xal2::ErklaerungssteuerReader::readNds<< ");
}

TEST_F(ErklNdsReaderTest, Failures)
{
    struct Fall {
        std::string inhalt;
        std::string meldung;
    };
    // In the first case "01" and "1" are both read as index 1, which makes the second Feld a
    // duplicate.
    const Fall faelle[] = {
        {"<Vordruck lfdNr=\"1\"><Feld nr=\"3008401\" index=\"01\" wert=\"a\"/><Feld nr=\"3008401\" index=\"1\" "
         "wert=\"b\"/></Vordruck>",
         "Feld 3008401 lfdNr 1 Index 1 doppelt vorhanden"},
        {"<Vordruck lfdNr=\"1\"><Feld nr=\"3008401\" wert=\"a\"/></Vordruck>", "Feld 3008401 hat kein Attribut index."},
        {"<Vordruck lfdNr=\"1\"><Feld index=\"1\" wert=\"a\"/></Vordruck>", "Feld hat kein Attribut nr."},
        {"<Vordruck lfdNr=\"1\"><Feld nr=\"3008401\" index=\"1\"/></Vordruck>", "Feld 3008401 hat kein Attribut wert."},
        {"<Vordruck><Feld nr=\"3008401\" index=\"1\" wert=\"a\"/></Vordruck>", "lfdNr in Feld 3008401 nicht numerisch"},
        {"<Vordruck lfdNr=\"1\"><Feld nr=\"3008401\" index=\"1\" wert=\"a\"><Kz usb=\"1\"/><Kz usb=\"2\"/></Feld>"
         "</Vordruck>",
         "Zu Viele Kz Elemente gefunden"},
        {"<Vordruck lfdNr=\"1\"><Vordruck/></Vordruck>", "Element Vordruck darf nicht verschachtelt werden"},
        // The EDS placement: warned at the start, the end tag stores from an empty lfdNr.
        {"<Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>", "lfdNr in Feld  nicht numerisch"},
    };
    for (const Fall& fall : faelle) {
        test::TestVorgang vorgang(edsDokument(fall.inhalt));
        const test::LeseErgebnis ergebnis = test::lies(vorgang, true);
        EXPECT_EQ(ergebnis.code, 610301006) << fall.meldung;
        // Only the end is compared, because a position in the text can precede the message.
        EXPECT_TRUE(endetMitMeldung(ergebnis.fehlertext, fall.meldung)) << ergebnis.fehlertext;
        EXPECT_EQ(vorgang.nutzdaten, nullptr);
    }
}

TEST_F(ErklNdsReaderTest, UnusableKzUsbAndIgnoredAttributes)
{
    test::TestVorgang vorgang(edsDokument(
        "<Vordruck lfdNr=\"1\" name=\"falsch\" art=\"q\"><Feld nr=\"3008401\" index=\"1\" wert=\"a\" alias=\"k\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"t\"><Kz usb=\"x\" farbe=\"rot\"/></Feld>"
        "</Vordruck>"));
    ASSERT_EQ(test::lies(vorgang, true).code, 0);
    const XALErklDaten& b = test::einzigerBlock(vorgang);
    // A usb that is not a number does not fail the read. The field moves from the normal map to a
    // separate one, which keeps the raw text "x" in place of a number.
    EXPECT_TRUE(b.getFelder().empty());
    ASSERT_EQ(b.getFelderMitUngueltigemUsb().size(), 1u);
    EXPECT_EQ(b.getFelderMitUngueltigemUsb().begin()->second, "x");
    // The alias "k" is ignored in this form, so no private number is stored for the field.
    EXPECT_EQ(b.getPrivateKennnummer(XALIdentifier(FELD, {1, 1})), "");
    // These three warnings carry no position.
    EXPECT_EQ(testLogger().texte(LogLevel::Warn),
              (std::vector<std::string>{"Unbekanntes Attribut art in Vordruck wird ignoriert",
                                        "Unbekanntes Feldattribut alias wird ignoriert",
                                        "Unbekanntes Attribut farbe in Kennzahl wird ignoriert"}));
}

} // namespace
