/*
 * Checks how the writer turns the single XALErklDaten block of a job into NDS text. The fixture
 * puts a dated block into the job's list and keeps a shared pointer to it, so a test can fill the
 * block, call schreibe and then compare the text, the log and the progress reports. Failures fall
 * into two codes: 610001001 for a data list of the wrong type or size, 610301001 for errors during
 * writing; in both cases the job receives no text. The last test joins writer and reader, going
 * from EDS to NDS and back.
 */
#include "comp/zupoxal2/data/ErklNdsWriter.h"

#include "comp/zupoxal2/data/ErklaerungssteuerReader.h"
#include "comp/zupoxal2/data/SchemaVersion.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"
#include "util/DateTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zupo::xal2;
namespace test = zupo::test;

namespace {

using test::FortschrittsBericht;
using test::TestVorgang;

constexpr int NDS = 20;
// An empty name leaves a form out. The Vorsatz values also sit in the field map, so without this
// entry they would be written a second time, as a Vordruck named Vorsatzdat.
const VordruckNamen OHNE_VORSATZ = {{"Vorsatzdat", ""}};

// The default usb of -2 means that the field has no Untersachbereich. One that was read as the
// text "-2" is held as INT_MIN instead, so the two never share a key.
XALIdentifier feld(const std::string& nummer, int lfdNr, int zeile, int usb = -2)
{
    return XALIdentifier(lookupPfadName(nummer, test::formularMeta()), {lfdNr, zeile}, usb);
}

// The text without the line breaks and tabs of pretty printing.
std::string ohneEinrueckung(const std::string& text)
{
    // Removes these characters inside values too, so an expected text must not contain a raw tab
    // or line break.
    std::string ergebnis;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\t')
            ergebnis += c;
    return ergebnis;
}

// From the first Vordruck up to the end of the last one.
std::string vordrucke(const std::string& text)
{
    const std::string flach = ohneEinrueckung(text);
    const auto anfang = flach.find("<Vordruck");
    const auto ende = flach.find("</Jahressteuererklaerung>");
    // Without a Vordruck the start is npos and substr would throw, hence the empty string for a
    // text that has no forms.
    return anfang == std::string::npos ? std::string() : flach.substr(anfang, ende - anfang);
}

// The single-digit month, day, hour, minute and second show the zero padding: the writer has to
// produce 20140307 and 080509.
zupo::util::ClockReading festeUhr()
{
    return {2014, 3, 7, 8, 5, 9, 123};
}

// The list shares ownership of the block with the fixture, so changes a test makes through its own
// pointer reach the writer. A test that replaces the job's list no longer writes this block.
class ErklSteuerWriterTest : public test::HostTest {
protected:
    ErklSteuerWriterTest() : block(std::make_shared<XALErklDaten>())
    {
        auto* liste = new XALNutzdatenListe();
        liste->add(block);
        vorgang.nutzdaten.reset(liste);
        // With a date set, the writer takes date and time from the block and the output does not
        // depend on the clock.
        block->setErstelldatum("20130115");
        block->setErstellzeit("093000");
    }
    // The clock source outlives the fixture, so it is cleared here; otherwise the fixed time of
    // one test would reach the next.
    ~ErklSteuerWriterTest() override { zupo::util::setClockSource(nullptr); }

    int schreibe(const VordruckNamen& namen = OHNE_VORSATZ)
    {
        return ErklSteuerWriter().writeNds(&kontext, vorgang, test::formularMeta(), namen);
    }

    test::TestKontext kontext;
    TestVorgang vorgang;
    std::shared_ptr<XALErklDaten> block;
};

TEST_F(ErklSteuerWriterTest, WritesHeaderVorsatzAndFormsAndHandsTheTextToTheJob)
{
    test::einstellungen().zahlen[SCHEMA_VERSION_EINSTELLUNG] = 11;
    block->setHeaderVersion("11");
    block->setNutzdatenTicket("42");
    block->setEmpfaengerId("F");
    block->setEmpfaenger("9198");
    block->setProduktName("P");
    block->setProduktVersion("1.0");
    block->setDatenLieferant("D");
    block->setOrdNrArt("S");
    block->setUnterfallart("50");
    block->setVorgang("01");
    block->setStNr("9198012345678");
    block->setZeitraum("2012");
    // Four digits are accepted and filled up with seconds: 0930 appears as 093000 in the text.
    block->setErstellzeit("0930");
    block->setAbsName("A");
    block->setAbsOrt("O");
    block->setCopyright("C");
    // This 2 does not reach the output, where Jahressteuererklaerung keeps version "1".
    block->setVersionsnummerDatensatz("2");
    block->setWert(feld("3000601", 1, 1), "1000");

    EXPECT_EQ(schreibe(), 0);
    // The exact list also proves that the data are fetched once and the text is handed over once,
    // at the end.
    EXPECT_EQ(vorgang.aufrufe, (std::vector<std::string>{"getNutzdaten", "setAusgabeXml"}));
    // Unset address parts and the phone number appear as empty elements, whereas the unset ID has
    // no element at all.
    EXPECT_EQ(ohneEinrueckung(vorgang.ausgabe),
              "<Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>42</NutzdatenTicket>"
              "<Empfaenger id=\"F\">9198</Empfaenger><Hersteller><ProduktName>P</ProduktName>"
              "<ProduktVersion>1.0</ProduktVersion></Hersteller><DatenLieferant>D</DatenLieferant>"
              "</NutzdatenHeader><Nutzdaten><Jahressteuererklaerung version=\"1\">"
              "<Vorsatz ordNrArt=\"S\" unterfallart=\"50\" vorgang=\"01\"><StNr>9198012345678</StNr>"
              "<Zeitraum>2012</Zeitraum><Erstelldatum>20130115</Erstelldatum><Erstellzeit>093000</Erstellzeit>"
              "<AbsName>A</AbsName><AbsStr/><AbsPlz/><AbsOrt>O</AbsOrt><Copyright>C</Copyright><TeleNummer/>"
              "</Vorsatz><Vordruck lfdNr=\"1\" name=\"USt2A\"><Feld format=\"U\" index=\"01\" nr=\"3000601\" "
              "wert=\"1000\"/></Vordruck></Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>");
    // One form gives two reports, 0 of 1 at the start and 1 of 1 after it. The reporter is created
    // once and released once.
    EXPECT_EQ(test::fortschritt().berichte, (std::vector<FortschrittsBericht>{{NDS, 0, 1}, {NDS, 1, 1}}));
    EXPECT_EQ(test::fortschritt().erzeugt, 1);
    EXPECT_EQ(test::fortschritt().geloescht, 1);
}

TEST_F(ErklSteuerWriterTest, FormsInContainerOrderByUsbFormAndLfdNr)
{
    block->setStNr("9198012345678");
    // The values are entered out of order on purpose, so that the expected sequence can only come
    // from the sorting.
    block->setWert(feld("3200901", 1, 1), "un");
    block->setWert(feld("3100901", 1, 1), "ur");
    block->setWert(feld("3007401", 1, 12), "z12");
    block->setWert(feld("3007401", 1, 7), "z7");
    block->setWert(feld("3000601", 2, 1), "lfd2");
    block->setWert(feld("3000601", 1, 1), "lfd1");
    block->setWert(feld("3008401", 1, 1, 1), "X");
    block->setWert(feld("3008401", 1, 2, INT_MIN), "X");

    // UR is written under its replacement name, with the angle brackets escaped. UN is not in the
    // map and keeps its own name.
    EXPECT_EQ(schreibe({{"Vorsatzdat", ""}, {"UR", "Umsatz<R>"}}), 0);
    EXPECT_EQ(vordrucke(vorgang.ausgabe),
              // The Untersachbereich read from "-2" sorts first and is written as "-2" again.
              "<Vordruck lfdNr=\"1\" name=\"USt2A\"><Feld format=\"X\" index=\"02\" nr=\"3008401\" wert=\"X\">"
              "<Kz usb=\"-2\"/></Feld></Vordruck>"
              // Without Untersachbereich: USt2A before UR before UN (the meta model's order).
              "<Vordruck lfdNr=\"1\" name=\"USt2A\"><Feld format=\"U\" index=\"01\" nr=\"3000601\" wert=\"lfd1\"/>"
              "<Feld format=\"C\" index=\"07\" nr=\"3007401\" wert=\"z7\"/>"
              "<Feld format=\"C\" index=\"12\" nr=\"3007401\" wert=\"z12\"/></Vordruck>"
              "<Vordruck lfdNr=\"2\" name=\"USt2A\"><Feld format=\"U\" index=\"01\" nr=\"3000601\" wert=\"lfd2\"/>"
              "</Vordruck>"
              "<Vordruck lfdNr=\"1\" name=\"Umsatz&lt;R&gt;\"><Feld format=\"N\" index=\"01\" nr=\"3100901\" "
              "wert=\"ur\"/></Vordruck>"
              "<Vordruck lfdNr=\"1\" name=\"UN\"><Feld format=\"C\" index=\"01\" nr=\"3200901\" wert=\"un\"/>"
              "</Vordruck>"
              "<Vordruck lfdNr=\"1\" name=\"USt2A\"><Feld format=\"X\" index=\"01\" nr=\"3008401\" wert=\"X\">"
              "<Kz usb=\"1\"/></Feld></Vordruck>");
    // The total counts forms and not fields: the eight values fall into six Vordruck elements, so
    // the reports run from 0 to 6.
    const std::vector<FortschrittsBericht> erwartet = {{NDS, 0, 6}, {NDS, 1, 6}, {NDS, 2, 6}, {NDS, 3, 6},
                                                       {NDS, 4, 6}, {NDS, 5, 6}, {NDS, 6, 6}};
    EXPECT_EQ(test::fortschritt().berichte, erwartet);
}

TEST_F(ErklSteuerWriterTest, FormsLeftOutByTheNameMapAndVorsatzWrittenFromTheGetters)
{
    // With an empty StNr and an ID set, the Vorsatz carries the ID element and no StNr.
    block->setStNr("");
    block->setID("12345678901");
    block->setWert(feld("3100901", 1, 1), "ur");
    // An empty date makes the writer take the time from the clock as well: 080509 is expected
    // although the fixture set 093000.
    block->setErstelldatum("");
    zupo::util::setClockSource(&festeUhr);

    EXPECT_EQ(schreibe({{"Vorsatzdat", ""}, {"UR", ""}}), 0);
    const std::string text = ohneEinrueckung(vorgang.ausgabe);
    EXPECT_NE(text.find("<Vorsatz ordNrArt=\"\" unterfallart=\"\" vorgang=\"\"><ID>12345678901</ID><Zeitraum/>"
                        "<Erstelldatum>20140307</Erstelldatum><Erstellzeit>080509</Erstellzeit><AbsName/>"),
              std::string::npos)
        << text;
    EXPECT_EQ(vordrucke(vorgang.ausgabe), "");
    // The form left out is not counted either, so the only report is 0 of 0.
    EXPECT_EQ(test::fortschritt().berichte, (std::vector<FortschrittsBericht>{{NDS, 0, 0}}));

    // With an empty map every form is written, the Vorsatz entries of the field map as a form of their own.
    EXPECT_EQ(schreibe({}), 0);
    const std::string vorsatz = vordrucke(vorgang.ausgabe);
    EXPECT_EQ(vorsatz.find("<Vordruck lfdNr=\"1\" name=\"UR\">"), 0u) << vorsatz;
    EXPECT_NE(vorsatz.find("</Vordruck><Vordruck lfdNr=\"1\" name=\"Vorsatzdat\"><Feld "), std::string::npos) << vorsatz;
    EXPECT_NE(vorsatz.find("index=\"01\" nr=\"ID\" wert=\"12345678901\"/>"), std::string::npos) << vorsatz;
}

TEST_F(ErklSteuerWriterTest, ForeignOrWrongSizedDataListsGive610001001)
{
    class FremdeListe : public zupo::plugin2::iface::INutzdaten {
        void dump(zupo::plugin2::iface::HostLogger*) const override {}
    };
    const std::string typ = "Nutzdatenliste entspricht nicht dem richtigen Typ";
    const std::string anzahl = "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste";
    const struct {
        const char* fall;
        // A function rather than a pointer, so that a list is created only when its case runs and
        // is then owned by the job.
        std::function<zupo::plugin2::iface::INutzdaten*()> liste;
        std::string meldung;
    } faelle[] = {
        {"no list", [] { return nullptr; }, typ},
        {"foreign list", [] { return new FremdeListe(); }, typ},
        {"no block", [] { return new XALNutzdatenListe(); }, anzahl},
        {"two blocks",
         [] {
             auto* liste = new XALNutzdatenListe();
             liste->add(std::make_shared<XALErklDaten>());
             liste->add(std::make_shared<XALErklDaten>());
             return liste;
         },
         anzahl},
        {"general block",
         [] {
             // The count is right here, but the block is a plain XALDaten, and the writer reports
             // that with the same message as a foreign list.
             auto* liste = new XALNutzdatenListe();
             liste->add(std::make_shared<XALDaten>(""));
             return liste;
         },
         typ},
    };
    for (const auto& fall : faelle) {
        test::resetHost();
        vorgang.nutzdaten.reset(fall.liste());
        EXPECT_EQ(schreibe(), 610001001) << fall.fall;
        EXPECT_FALSE(vorgang.hatAusgabe) << fall.fall;
        EXPECT_EQ(test::testLogger().texte(zupo::plugin2::iface::LogLevel::Error),
                  std::vector<std::string>{fall.meldung})
            << fall.fall;
        // A refused list is noticed before any progress reporter is requested from the host.
        EXPECT_EQ(test::fortschritt().erzeugt, 0) << fall.fall;
    }
}

TEST_F(ErklSteuerWriterTest, WritingFailuresGive610301001AndHandNothingOver)
{
    const std::string zeit = "Erstellzeit ist falsch und kann im ErklSteuerWriter nicht geparst werden";
    const struct {
        const char* fall;
        std::function<void(XALErklDaten&)> setze;
        std::string meldung;
    } faelle[] = {
        {"three indices",
         [](XALErklDaten& d) {
             d.setWert(XALIdentifier(lookupPfadName("3000601", test::formularMeta()), {1, 1, 1}), "1");
         },
         "IIdentifier indices Größe != 2!"},
        {"unknown field", [](XALErklDaten& d) { d.setWert(XALIdentifier("/USt2A/X/9999999", {1, 1}), "1"); },
         "Metainformationen für Feld \"/USt2A/X/9999999\" nicht gefunden"},
        {"month 13", [](XALErklDaten& d) { d.setErstelldatum("20131315"); }, zeit},
        {"30 February", [](XALErklDaten& d) { d.setErstelldatum("20130230"); }, zeit},
        {"year only", [](XALErklDaten& d) { d.setErstelldatum("2013"); }, zeit},
        {"no number", [](XALErklDaten& d) { d.setErstelldatum("heute"); }, zeit},
        {"hour 24", [](XALErklDaten& d) { d.setErstellzeit("2400"); }, zeit},
    };
    for (const auto& fall : faelle) {
        test::resetHost();
        auto neu = std::make_shared<XALErklDaten>();
        // A valid date is set first, so that only the change made by the case can cause the
        // failure.
        neu->setErstelldatum("20130115");
        fall.setze(*neu);
        auto* liste = new XALNutzdatenListe();
        liste->add(neu);
        vorgang.nutzdaten.reset(liste);
        EXPECT_EQ(schreibe(), 610301001) << fall.fall;
        EXPECT_FALSE(vorgang.hatAusgabe) << fall.fall;
        EXPECT_EQ(test::testLogger().texte(zupo::plugin2::iface::LogLevel::Error),
                  std::vector<std::string>{"Fehler beim Schreiben der NDS-XML: " + fall.meldung})
            << fall.fall;
        // The counts are compared with each other and not with a fixed number, so the check holds
        // whether the writer failed before or after it created the reporter.
        EXPECT_EQ(test::fortschritt().erzeugt, test::fortschritt().geloescht) << fall.fall;
    }

    // With the error level off nothing is logged and the result stays.
    test::resetHost();
    test::testLogger().an[zupo::plugin2::iface::LogLevel::Error] = false;
    // The job still holds the block of the last case with its hour 24, so this call fails in the
    // same way.
    EXPECT_EQ(schreibe(), 610301001);
    EXPECT_TRUE(test::testLogger().zeilen.empty());
}

// A host reporter that fails on its first report, with an exception of no standard type.
struct WerfenderMelder : zupo::plugin2::iface::Fortschrittsmelder {
    // Static, because the writer destroys the reporter and the test has no pointer to ask
    // afterwards. It must be set to zero before use.
    static inline int geloescht = 0;
    ~WerfenderMelder() override { ++geloescht; }
    // An int is not caught by a handler for std::exception, so the writer needs a general handler,
    // and the log can only say "unbekannter Fehler".
    void report(int, unsigned int, unsigned int) override { throw 42; }
};

zupo::plugin2::iface::Fortschrittsmelder* werfenderMelder(const zupo::plugin2::iface::HostKontext*)
{
    return new WerfenderMelder();
}

TEST_F(ErklSteuerWriterTest, AnyExceptionWhileWritingGives610301001AndReleasesTheReporter)
{
    block->setWert(feld("3000601", 1, 1), "1000");
    test::setFactory(zupo::plugin2::iface::FactoryId::Fortschrittsmelder, &werfenderMelder);
    WerfenderMelder::geloescht = 0;

    EXPECT_EQ(schreibe(), 610301001);
    EXPECT_EQ(WerfenderMelder::geloescht, 1);
    EXPECT_FALSE(vorgang.hatAusgabe);
    EXPECT_EQ(test::testLogger().texte(zupo::plugin2::iface::LogLevel::Error),
              std::vector<std::string>{"Fehler beim Schreiben der NDS-XML: unbekannter Fehler"});
}

TEST_F(ErklSteuerWriterTest, FieldUnknownToTheMetaModelReadFromEds)
{
    ErklaerungssteuerReader leser(&kontext);
    TestVorgang eds(test::edsDokument("<Vorsatz><Erstelldatum>20130115</Erstelldatum></Vorsatz>"
                                      "<Feld nr=\"9999999\" lfdNr=\"1\" index=\"1\" wert=\"1\"/>"));
    // Reading accepts a number the meta model does not know and keeps it without a path. Only the
    // writer, which needs the field's meta information, fails on it.
    ASSERT_EQ(leser.readEds(eds, test::formularMeta()), 0) << leser.getFehlertext();
    // Clears what the reader logged, so that the comparison below sees the writer's errors alone.
    test::resetHost();

    EXPECT_EQ(ErklSteuerWriter().writeNds(&kontext, eds, test::formularMeta(), OHNE_VORSATZ), 610301001);
    EXPECT_FALSE(eds.hatAusgabe);
    EXPECT_EQ(test::testLogger().texte(zupo::plugin2::iface::LogLevel::Error),
              std::vector<std::string>{
                  "Fehler beim Schreiben der NDS-XML: Metainformationen für Feld \"9999999\" nicht gefunden"});
}

TEST_F(ErklSteuerWriterTest, EdsToNdsAndBackKeepsFieldsHeaderAndVorsatz)
{
    const std::string eds = test::edsDokument(
        "<Vorsatz unterfallart=\"50\" ordNrArt=\"S\" vorgang=\"01\"><StNr> 9198012345678 </StNr>"
        "<ID>12345678901</ID><Zeitraum>2012</Zeitraum><Erstelldatum>20130115</Erstelldatum>"
        "<Erstellzeit>093000</Erstellzeit><AbsName>Müller &amp; Söhne</AbsName><AbsStr>Zeile&#13;&#10;zwei\tTab</AbsStr>"
        "<AbsPlz>12345</AbsPlz><AbsOrt>Köln</AbsOrt><Copyright>© €</Copyright></Vorsatz>"
        "<Feld nr=\"3000601\" lfdNr=\"1\" index=\"1\" wert=\"1000\"/>"
        "<Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"X\"/>"
        "<Usb nr=\"-2\"><Feld nr=\"3008401\" lfdNr=\"1\" index=\"1\" wert=\"minus\" alias=\"A\"/></Usb>"
        "<Usb nr=\"3\"><Feld nr=\"3007401\" lfdNr=\"2\" index=\"12\" wert=\"a&#10;b&#13;c&#9;d &lt;&amp;&gt;&quot;'\"/></Usb>"
        "<Feld nr=\"3007401\" lfdNr=\"1\" index=\"7\" wert=\"Müller €\"/>"
        "<Feld nr=\"3200901\" lfdNr=\"1\" index=\"1\" wert=\"  \"/>",
        "<NutzdatenTicket>42</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger><Hersteller>"
        "<ProduktName>P ü</ProduktName><ProduktVersion>1.0</ProduktVersion></Hersteller>"
        "<DatenLieferant>D €</DatenLieferant>");
    ErklaerungssteuerReader leser(&kontext);
    XALErklDaten gelesen;
    // This direct read supplies the values to compare with. The job below reads the same text into
    // a block of its own, which the writer then uses.
    ASSERT_EQ(leser.readErklXmlDaten(gelesen, ErklaerungssteuerReader::EDS, eds, test::formularMeta()), 0)
        << leser.getFehlertext();
    // Field 3008401 occurs twice at 1/1, once plain and once under Usb -2, and both values survive
    // because their keys differ in the usb.
    ASSERT_EQ(gelesen.getWert(feld("3008401", 1, 1, INT_MIN)), "minus");
    ASSERT_EQ(gelesen.getWert(feld("3007401", 2, 12, 3)), "a\nb\rc\td <&>\"'");

    // The written text, read as the input of a job.
    TestVorgang export_(eds);
    leser.readEds(export_, test::formularMeta());
    auto* liste = dynamic_cast<XALNutzdatenListe*>(export_.nutzdaten.get());
    ASSERT_NE(liste, nullptr);
    auto& block = dynamic_cast<XALErklDaten&>(*liste->getDaten(0));
    // The EDS text has no phone number, so it is added to the job's block alone and checked
    // separately at the end.
    block.setTeleNummer("T7Z");
    ASSERT_EQ(ErklSteuerWriter().writeNds(&kontext, export_, test::formularMeta(), OHNE_VORSATZ), 0);

    XALErklDaten zurueck;
    ASSERT_EQ(leser.readErklXmlDaten(zurueck, ErklaerungssteuerReader::NDS, export_.ausgabe, test::formularMeta()), 0)
        << leser.getFehlertext() << "\n" << export_.ausgabe;

    // Has to stop the test on a difference: the loop below advances the second iterator without
    // testing for its end.
    ASSERT_EQ(zurueck.getFelder().size(), gelesen.getFelder().size());
    auto z = zurueck.getFelder().begin();
    for (const auto& [identifier, wert] : gelesen.getFelder()) {
        EXPECT_TRUE(z->first == identifier) << identifierToString(identifier);
        EXPECT_EQ(z->second, wert) << identifierToString(identifier);
        ++z;
    }
    const auto gleich = [&](auto getter) { EXPECT_EQ((zurueck.*getter)(), (gelesen.*getter)()); };
    gleich(&XALDaten::getNutzdatenTicket);
    gleich(&XALDaten::getHeaderVersion);
    gleich(&XALDaten::getEmpfaengerId);
    gleich(&XALDaten::getEmpfaenger);
    gleich(&XALDaten::getProduktName);
    gleich(&XALDaten::getProduktVersion);
    gleich(&XALDaten::getDatenLieferant);
    gleich(&XALErklDaten::getCopyright);
    // In the block and in the written text, ü is the byte FC and € the byte A4, as in ISO-8859-15.
    EXPECT_EQ(zurueck.getWert(feld("3007401", 1, 7)), "M\xFC" "ller \xA4");
    EXPECT_NE(export_.ausgabe.find("wert=\"M\xFC" "ller \xA4\""), std::string::npos);
    // A raw carriage return and line feed would be normalised to one line feed by an XML parser,
    // so this passes only if the writer escapes the carriage return.
    EXPECT_EQ(zurueck.getAbsStr(), "Zeile\r\nzwei\tTab");
    EXPECT_EQ(zurueck.getStNr(), " 9198012345678 ");
    EXPECT_EQ(zurueck.getTeleNummer(), "T7Z");
    // What NDS does not carry.
    EXPECT_EQ(zurueck.getVersionsnummerDatensatz(), "1");
    // The alias "A" given in the EDS text is lost on the way through NDS.
    EXPECT_EQ(zurueck.getPrivateKennnummer(feld("3008401", 1, 1, INT_MIN)), "");
}

} // namespace
