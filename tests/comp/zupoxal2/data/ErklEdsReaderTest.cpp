/*
 * Checks what reading an EDS declaration leaves behind in the job, the log and the progress
 * reports. Tests build XML with edsDokument, or write it raw where the envelope matters, put it
 * into a TestVorgang and let lies run a fresh reader over it with the real meta model. After code
 * 0, einzigerBlock gives access to the stored values; after a failure, code, error text and job
 * state are compared. Log and progress doubles are shared, so a test that counts reports over
 * several documents resets them in between.
 */
#include "comp/zupoxal2/data/ErklHandler.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/data/ErklaerungssteuerReader.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"

#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"
#include "util/xml/XmlQueryReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <xercesc/util/XMLExceptMsgs.hpp>

using namespace zupo::xal2;
namespace test = zupo::test;
using test::edsDokument;
using test::endetMitMeldung;
using test::testLogger;

namespace {

// The path under which the meta model files field 3008401. The documents carry just the number,
// while lookups need this path.
const std::string FELD = "/USt2A/Nicht_zugeordnet/3008401";
// The blanks around the StNr, the entity in the AbsName and the umlauts are deliberate: tests
// check what the reader makes of them. Umlauts typed directly in this file's literals count as
// ISO-8859-15 bytes, so saving it in another encoding would break the comparisons.
const std::string VORSATZ = "<Vorsatz unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\"><StNr> 9198012345678 </StNr>"
                            "<Zeitraum>2012</Zeitraum><AbsName>Müller &amp; Söhne €</AbsName>"
                            "<Copyright>C</Copyright><Rueckuebermittlung bescheid=\"ja\">"
                            "<ArtRueckuebermittlung>A</ArtRueckuebermittlung></Rueckuebermittlung></Vorsatz>";

class ErklEdsReaderTest : public test::HostTest {};

TEST_F(ErklEdsReaderTest, ReadsHeaderVorsatzAndFieldsIntoOneBlock)
{
    // The first two fields share number, lfdNr and index, with "02" read as 2. They are no
    // duplicates because the second lies in Usb 3, which is part of the key.
    test::TestVorgang vorgang(edsDokument(
        VORSATZ + "<Feld nr=\"3008401\" lfdNr=\"1\" index=\"02\" wert=\"a\"/>"
                  "<Usb nr=\"3\"><Feld nr=\"3008401\" lfdNr=\"1\" index=\"2\" wert=\"b\" alias=\"Zeile 7\"/></Usb>"
                  "<Feld nr=\"9999999\" lfdNr=\"1\" index=\"1\" wert=\"c\"/>",
        "<NutzdatenTicket>42</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger><Hersteller><ProduktName>P"
        "</ProduktName><ProduktVersion>1.0</ProduktVersion></Hersteller><DatenLieferant>D</DatenLieferant>"));
    ASSERT_EQ(test::lies(vorgang).code, 0);
    // The reference points into the list owned by vorgang, so the job must outlive it.
    const XALErklDaten& b = test::einzigerBlock(vorgang);

    EXPECT_EQ(b.getHeaderVersion(), "11");
    EXPECT_EQ(b.getNutzdatenTicket(), "42");
    EXPECT_EQ(b.getEmpfaengerId(), "F");
    EXPECT_EQ(b.getEmpfaenger(), "9198");
    EXPECT_EQ(b.getProduktName(), "P");
    EXPECT_EQ(b.getProduktVersion(), "1.0");
    EXPECT_EQ(b.getDatenLieferant(), "D");
    EXPECT_EQ(b.getVersionsnummerDatensatz(), "2");
    EXPECT_EQ(b.getUnterfallart(), "50");
    EXPECT_EQ(b.getOrdNrArt(), "S");
    EXPECT_EQ(b.getVorgang(), "01");
    // Surrounding blanks are kept, not trimmed.
    EXPECT_EQ(b.getStNr(), " 9198012345678 ");
    EXPECT_EQ(b.getAbsName(), "Müller & Söhne €");
    EXPECT_EQ(b.getCopyright(), "C");
    EXPECT_EQ(b.getRueckuebermittlungBescheid(), "ja");
    EXPECT_EQ(b.getArtRueckuebermittlung(), "A");

    // The braces hold lfdNr first, then index; the third argument is the Usb number and is left
    // out for fields outside a Usb.
    EXPECT_EQ(b.getWert(XALIdentifier(FELD, {1, 2})), "a");
    EXPECT_EQ(b.getWert(XALIdentifier(FELD, {1, 2}, 3)), "b");
    // The alias attribute comes back as the Kennnummer of the same identifier.
    EXPECT_EQ(b.getPrivateKennnummer(XALIdentifier(FELD, {1, 2}, 3)), "Zeile 7");
    EXPECT_EQ(b.getWert(XALIdentifier("9999999", {1, 1})), "c");  // unknown number: stored under itself
    // Exactly one warning also shows that the header, the Vorsatz and the known fields pass
    // without complaint.
    EXPECT_EQ(testLogger().texte(LogLevel::Warn).size(), 1u);
    EXPECT_NE(testLogger().texte(LogLevel::Warn)[0].find("): Feld 9999999 unbekannt"), std::string::npos);
}

// A failed reading must not leave half-filled data in the job, so every case checks the job as
// well as code and message.
TEST_F(ErklEdsReaderTest, FailuresGiveTheirCodeAndLeaveTheJobUntouched)
{
    const std::string feld = "<Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"x\"/>";
    struct Fall {
        std::string text;
        int code;
        std::string meldung;
    };
    // The first case closes the header inside its own text and opens a second one, which the
    // envelope then closes. 2147483648 is one more than the largest 32-bit int. A Feld lacking
    // both index and nr is reported for its index, with an empty number in the text. Side-by-side
    // blocks and a second Nutzdaten have codes of their own, while nested blocks give the general
    // 610301006.
    const Fall faelle[] = {
        {edsDokument(VORSATZ, "<NutzdatenTicket>1</NutzdatenTicket></NutzdatenHeader><NutzdatenHeader>"), 610301006,
         "Zu Viele NutzdatenHeader Elemente gefunden"},
        {edsDokument("<Feld nr=\"3008401\" lfdNr=\"1\" index=\"x\" wert=\"x\"/>"), 610301006,
         "Index in Feld 3008401 nicht numerisch"},
        {edsDokument("<Feld nr=\"3008401\" lfdNr=\"0\" index=\"1\" wert=\"x\"/>"), 610301006,
         "lfdNr in Feld 3008401 nicht numerisch"},
        {edsDokument("<Feld nr=\"3008401\" lfdNr=\"+1\" index=\"1\" wert=\"x\"/>"), 610301006,
         "lfdNr in Feld 3008401 nicht numerisch"},
        {edsDokument("<Feld nr=\"3008401\" lfdNr=\"1\" index=\"2147483648\" wert=\"x\"/>"), 610301006,
         "Index in Feld 3008401 nicht numerisch"},
        {edsDokument("<Feld lfdNr=\"1\" wert=\"x\"/>"), 610301006, "Feld  hat kein Attribut index."},
        {edsDokument("<Feld index=\"1\" lfdNr=\"1\" wert=\"x\"/>"), 610301006, "Feld hat kein Attribut nr."},
        {edsDokument("<Feld nr=\"3008401\" index=\"1\" lfdNr=\"1\"/>"), 610301006,
         "Feld 3008401 hat kein Attribut wert."},
        {edsDokument("<Usb nr=\"3\">" + feld + feld + "</Usb>"), 610301006,
         "Feld 3008401Usb 3 lfdNr 1 Index 1 doppelt vorhanden"},
        {edsDokument("<Usb nr=\"3\"><Usb nr=\"4\"/></Usb>"), 610301006, "Element Usb darf nicht verschachtelt werden"},
        {edsDokument("<Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"x\" alias=\"k\"/>"
                     "<Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"y\" alias=\"k\"/>"),
         610301006, "Feld 3008401 lfdNr 1 Index 1 doppelt vorhanden"},
        {"<Tarvik><DatenTeil><Nutzdatenblock/><Nutzdatenblock/></DatenTeil></Tarvik>", 610301110,
         "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt."},
        {"<Tarvik><DatenTeil><Nutzdatenblock><Nutzdatenblock/></Nutzdatenblock></DatenTeil></Tarvik>", 610301006,
         "Element Nutzdatenblock darf nicht verschachtelt werden"},
        {"<Nutzdatenblock><Nutzdaten/><Nutzdaten/></Nutzdatenblock>", 610301109, "Zu Viele Nutzdaten Elemente gefunden"},
        // A Feld inside the Vorsatz is warned about, but its end tag still stores from empty texts.
        {edsDokument("<Vorsatz><Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"x\"/></Vorsatz>"), 610301006,
         "lfdNr in Feld  nicht numerisch"},
    };
    for (const Fall& fall : faelle) {
        // A new job per case keeps the checks for untouched data independent. The log is not reset
        // between cases, so the text is searched for in it instead of being compared with the
        // whole log.
        test::TestVorgang vorgang(fall.text);
        const test::LeseErgebnis ergebnis = test::lies(vorgang);
        EXPECT_EQ(ergebnis.code, fall.code) << fall.meldung;
        EXPECT_TRUE(endetMitMeldung(ergebnis.fehlertext, fall.meldung)) << ergebnis.fehlertext;
        EXPECT_TRUE(testLogger().hat(ergebnis.fehlertext));  // logged at error level
        EXPECT_EQ(vorgang.nutzdaten, nullptr);
        EXPECT_FALSE(vorgang.hatBereich);
        // Counting the calls also rules out that data was set and then taken back, which the null
        // pointer alone would not show.
        EXPECT_EQ(vorgang.anzahl("setNutzdaten"), 0);
    }
}

// The end tag does not match the open DatenTeil, so the parser itself reports the error.
TEST_F(ErklEdsReaderTest, SyntaxErrorsCarryTheParsersPosition)
{
    test::TestVorgang vorgang("<Tarvik><DatenTeil></Tarvik>");
    const test::LeseErgebnis ergebnis = test::lies(vorgang);
    EXPECT_EQ(ergebnis.code, 610301006);
    EXPECT_EQ(ergebnis.fehlertext.rfind("XML Reader: Zeile 1 (Spalte ", 0), 0u) << ergebnis.fehlertext;
    // Parser errors have a blank between bracket and colon, unlike the reader's own messages, so
    // endetMitMeldung cannot be used here.
    EXPECT_NE(ergebnis.fehlertext.find(") : "), std::string::npos);
    EXPECT_EQ(vorgang.nutzdaten, nullptr);
}

// An unusable Usb number does not end the reading: the code stays 0 and the affected fields are
// collected separately.
TEST_F(ErklEdsReaderTest, UntersachbereichValues)
{
    test::TestVorgang vorgang(edsDokument(
        "<Usb nr=\"-2\"><Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"m\"/></Usb>"
        "<Usb nr=\"x\"><Feld nr=\"3008401\" lfdNr=\"1\" index=\"2\" wert=\"u\" alias=\"k\"/></Usb>"
        "<Usb nr=\"-2147483648\"><Feld nr=\"3008401\" lfdNr=\"1\" index=\"3\" wert=\"v\"/></Usb>"
        "<Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"ohne\"/>"));
    ASSERT_EQ(test::lies(vorgang).code, 0);
    const XALErklDaten& b = test::einzigerBlock(vorgang);
    // The field delivered under Usb -2 is found with INT_MIN as its Usb number, while its field
    // text still shows -2. The literal text -2147483648 is itself unusable, as the checks below
    // show.
    const XALIdentifier minusZwei(FELD, {1, 1}, INT_MIN);
    EXPECT_EQ(b.getWert(minusZwei), "m");
    EXPECT_EQ(b.getFeldtext(minusZwei), "3008401/1.1@-2");
    EXPECT_EQ(b.getWert(XALIdentifier(FELD, {1, 1})), "ohne");  // after the Usb's end: none
    // Just the fields under Usb -2 and without Usb are counted; the two with unusable numbers are
    // not among them.
    EXPECT_EQ(b.getFelder().size(), 2u);

    // The two unusable ones: recorded with the raw text, no value, no Kennnummer.
    ASSERT_EQ(b.getFelderMitUngueltigemUsb().size(), 2u);
    // The entries are expected with index 2 before index 3, so the increment below moves from "x"
    // to "-2147483648".
    auto it = b.getFelderMitUngueltigemUsb().begin();
    EXPECT_TRUE(it->first == XALIdentifier(FELD, {1, 2}));
    EXPECT_EQ(it->second, "x");
    EXPECT_EQ((++it)->second, "-2147483648");
    EXPECT_EQ(b.getPrivateKennnummer(XALIdentifier(FELD, {1, 2})), "");
}

// The range starts right behind the DatenTeil start tag, including white space there, and stops at
// the end of the block: the line break behind the block is left out.
TEST_F(ErklEdsReaderTest, DatenTeilRange)
{
    const std::string block = "<Nutzdatenblock><NutzdatenHeader><NutzdatenTicket>1</NutzdatenTicket>"
                              "</NutzdatenHeader></Nutzdatenblock>";
    struct Fall {
        std::string text;
        std::string bereich;
        std::size_t anfang;
    };
    // Its length is the expected start offset, because the range begins directly after this text.
    // A byte-order mark moves it by its 3 bytes.
    const std::string mitHuelle = "<Tarvik><TransferHeader/><DatenTeil>";
    const Fall faelle[] = {
        {mitHuelle + "\n " + block + "\n</DatenTeil></Tarvik>", "\n " + block, mitHuelle.size()},
        // behind a UTF-8 byte-order mark, which the parser skips: the range still indexes the text
        {"\xEF\xBB\xBF" + mitHuelle + "\n " + block + "\n</DatenTeil></Tarvik>", "\n " + block,
         3 + mitHuelle.size()},
        // no DatenTeil: its end stays before the block start, so the range is empty at the block start
        {"<X>" + block + "</X>", "", 3},
        // the block as root: both offsets 0
        {block, "", 0},
        // no block at all: an empty data block, the range at the start of the input
        {"<Tarvik><TransferHeader/></Tarvik>", "", 0},
    };
    for (const Fall& fall : faelle) {
        test::TestVorgang vorgang(fall.text);
        ASSERT_EQ(test::lies(vorgang).code, 0) << fall.text;
        ASSERT_TRUE(vorgang.hatBereich);
        EXPECT_EQ(vorgang.bereichText(), fall.bereich);
        // Comparing pointers proves that the range lies in the job's own input text and not in a
        // copy.
        EXPECT_EQ(vorgang.bereich.start, vorgang.getEingabeXml().data() + fall.anfang);
        // This also covers the document without a block, where the list must still hold one data
        // block.
        EXPECT_NO_THROW(test::einzigerBlock(vorgang));
    }
}

// Behind a reference the parser takes some sequences that are no UTF-8 and then counts its offsets
// short, which would misplace the range: such a text is refused.
TEST_F(ErklEdsReaderTest, TextThatIsNoUtf8IsRefused)
{
    const std::string block = "<Nutzdatenblock><NutzdatenHeader><NutzdatenTicket>1</NutzdatenTicket>"
                              "</NutzdatenHeader></Nutzdatenblock>";
    // The literal is split after \xA4 because the following "ac" would otherwise be read as
    // further hex digits of the escape. The byte \xF5 cannot start a UTF-8 character.
    test::TestVorgang vorgang("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tarvik><TransferHeader>'<a b='z'>&lt;a "
                              "Nutzd\xC3\xA4" "ac+\r;\r\r\r\xF5\xAD\xAD\xAD</a></TransferHeader><DatenTeil>"
                              + block + "</DatenTeil></Tarvik>");
    const test::LeseErgebnis ergebnis = test::lies(vorgang);
    EXPECT_EQ(ergebnis.code, 610301006);
    EXPECT_EQ(ergebnis.fehlertext, "XML Reader: Zeile 5 Spalte 1: invalid multi-byte sequence");
    EXPECT_EQ(vorgang.nutzdaten, nullptr);
}

// Reports name the position reached and the total length. The first field triggers one, then every
// 128th after it.
TEST_F(ErklEdsReaderTest, ProgressAtStartEvery128FieldsAndEnd)
{
    const std::string zweiFelder = "<Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>"
                                   "<Feld nr=\"3008401\" lfdNr=\"1\" index=\"2\" wert=\"b\"/>";
    test::TestVorgang vorgang(edsDokument(zweiFelder));
    ASSERT_EQ(test::lies(vorgang).code, 0);
    const auto laenge = static_cast<unsigned>(vorgang.getEingabeXml().size());
    // The searched text is 10 characters long, so this is the offset just behind the first Feld.
    // The second field causes no report of its own.
    const auto nachErstemFeld = static_cast<unsigned>(vorgang.getEingabeXml().find("wert=\"a\"/>") + 10);
    EXPECT_EQ(test::fortschritt().berichte,
              (std::vector<test::FortschrittsBericht>{{10, 0, laenge}, {10, nachErstemFeld, laenge}, {10, laenge, laenge}}));
    // The reader creates one reporter per reading and deletes it again.
    EXPECT_EQ(test::fortschritt().erzeugt, 1);
    EXPECT_EQ(test::fortschritt().geloescht, 1);

    std::string viele;
    for (int i = 1; i <= 300; ++i)
        viele += "<Feld nr=\"3008401\" lfdNr=\"1\" index=\"" + std::to_string(i) + "\" wert=\"w\"/>";
    // Clears the three reports of the first document, which would otherwise be counted along with
    // the five expected below.
    test::resetHost();
    test::TestVorgang gross(edsDokument(viele));
    ASSERT_EQ(test::lies(gross).code, 0);
    // Fields 1, 129 and 257 report; the next would be field 385, beyond the 300 delivered.
    EXPECT_EQ(test::fortschritt().berichte.size(), 5u);  // start, Feld 1, 129, 257, end

    // Without a reporter the reading is the same.
    test::resetHost();
    test::setFactory(4, nullptr);
    test::TestVorgang ohne(edsDokument(zweiFelder));
    ASSERT_EQ(test::lies(ohne).code, 0);
    EXPECT_EQ(test::einzigerBlock(ohne).getFelder().size(), 2u);
    EXPECT_TRUE(test::fortschritt().berichte.empty());
}

// xsi attributes on Vorsatz and Feld pass silently, while on Rueckuebermittlung the type attribute
// is warned about. TeleNummer gives two warnings, one as an unknown element and one quoting the
// unused value.
TEST_F(ErklEdsReaderTest, WarningsForStrangersAndTheDeliveredTeleNummer)
{
    test::TestVorgang vorgang(edsDokument(
        "<Vorsatz xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"t\"><TeleNummer>ABC</TeleNummer>"
        "<Rueckuebermittlung bescheid=\"nein\" xsi:type=\"t\"/></Vorsatz>"
        "<Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"a\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xsi:nil=\"false\" extra=\"1\"/>",
        "<NutzdatenTicket>1</NutzdatenTicket><RC/>"));
    ASSERT_EQ(test::lies(vorgang).code, 0);
    EXPECT_EQ(test::einzigerBlock(vorgang).getTeleNummer(), "");
    std::vector<std::string> warnungen;
    // Cuts off the position up to and including "): ", so that the comparison does not depend on
    // lines and columns.
    for (const std::string& text : testLogger().texte(LogLevel::Warn))
        warnungen.push_back(text.substr(text.find("): ") + 3));
    // The order is that of the document. RC comes first because edsDokument places the header
    // before the content.
    EXPECT_EQ(warnungen, (std::vector<std::string>{
                             "Element RC soll nicht gesetzt werden - wird ignoriert",
                             "Unbekanntes Element TeleNummer in Vorsatz wird ignoriert",
                             "Element TeleNummer wird von ZUPO gebildet und darf nicht übergeben werden. Wert ABC "
                             "wird nicht verwendet.",
                             "Unbekanntes Attribut type in Element Rueckuebermittlung",
                             "Unbekanntes Feldattribut extra  wird ignoriert",
                         }));
}

TEST_F(ErklEdsReaderTest, EncodingFromDeclarationOtherwiseIso885915)
{
    const std::string inhalt = "<Vorsatz><AbsName>Müller €</AbsName></Vorsatz>";  // ISO-8859-15 bytes
    test::TestVorgang ohneDeklaration(edsDokument(inhalt));
    ASSERT_EQ(test::lies(ohneDeklaration).code, 0);
    EXPECT_EQ(test::einzigerBlock(ohneDeklaration).getAbsName(), "Müller €");

    // The UTF-8 bytes are written as escapes to stay independent of this file's encoding. Both
    // documents must give the same stored text, since values are kept in ISO-8859-15 whatever the
    // input encoding was.
    test::TestVorgang deklariert("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
                                 edsDokument("<Vorsatz><AbsName>M\xC3\xBCller \xE2\x82\xAC</AbsName></Vorsatz>"));
    ASSERT_EQ(test::lies(deklariert).code, 0);
    EXPECT_EQ(test::einzigerBlock(deklariert).getAbsName(), "Müller €");

    // A character that ISO-8859-15 cannot hold ends the reading.
    test::TestVorgang fremd("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
                            edsDokument("<Vorsatz><AbsName>\xCE\xA9</AbsName></Vorsatz>"));
    const test::LeseErgebnis ergebnis = test::lies(fremd);
    EXPECT_EQ(ergebnis.code, 610301006);
    // The message names the character; the reader's log quotes it.
    EXPECT_TRUE(endetMitMeldung(ergebnis.fehlertext,
                                "Fehler beim Transkodieren von Unicode zu ISO-8859-15. Nachricht: \"Das Zeichen U+03A9 "
                                "hat keine Entsprechung in ISO-8859-15\" Fehlercode: "
                                    + std::to_string(xercesc::XMLExcepts::Trans_Unrepresentable)))
        << ergebnis.fehlertext;
    // The failure is logged once, with the same text that getFehlertext returns.
    EXPECT_EQ(testLogger().texte(4), std::vector<std::string>{ergebnis.fehlertext});
    EXPECT_EQ(fremd.nutzdaten, nullptr);
}

TEST_F(ErklEdsReaderTest, ReaderLeavesTheSharedParserPlatformRunning)
{
    // The second round shows that a reading still works after an earlier reader is gone. The query
    // afterwards uses the parser from outside the reader and would fail if the platform had been
    // shut down.
    for (int i = 0; i < 2; ++i) {
        test::TestVorgang vorgang(edsDokument(""));
        ASSERT_EQ(test::lies(vorgang).code, 0);
    }
    EXPECT_EQ(zupo::util::xml::readXmlValue(std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>ä</a>"), "/a"), "ä");
}

TEST_F(ErklEdsReaderTest, ReadingTracesAtInfo)
{
    test::TestVorgang vorgang(edsDokument(""));
    ASSERT_EQ(test::lies(vorgang).code, 0);
    const std::vector<std::string> info = testLogger().texte(LogLevel::Info);
    // Must stop the test on a wrong count, because the lines below index into the vector.
    ASSERT_EQ(info.size(), 4u);
    // The expected text ends with a blank, the one for leaving does not. Entry 2 lies between the
    // inner entry and the outer exit and is not compared.
    EXPECT_EQ(info[0], "{{ Einstieg >>zupo::xal2::ErklaerungssteuerReader::readEds<< ");
    EXPECT_EQ(info[1], "{{ Einstieg >>zupo::xal2::ErklaerungssteuerReader::readErklXmlDaten<< ");
    EXPECT_EQ(info[3], "}} Ausstieg >>zupo::xal2::ErklaerungssteuerReader::readEds<<");
}

} // namespace
