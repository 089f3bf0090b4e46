// The data-processing service of the plug-in as a host meets it: loaded with dlopen, fed with the
// examples, printing into a recording print service.

#include "platform/host/PluginLader.h"
#include "platform/plugin2/IPrintDaten.h"
#include "platform/plugin2/standin/StandinFehlertexte.h"
#include "platform/plugin2/standin/StandinFinanzamtsdaten.h"
#include "platform/plugin2/standin/StandinVorgang.h"
#include "platform/print2/PrintService.h"
#include "tests/platform/host/HostTestHilfen.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

namespace standin = zupo::plugin2::standin;

// The exact beginning of a result document, with its CR LF after the XML declaration. The tests
// compare it byte by byte or build it into a pattern.
const std::string KOPF = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<ZupoBearbeiteVorgang "
                         "xmlns=\"http://xml.zupo.invalid/ZupoXML/1.0/ZupoBearbeiteVorgang\">";

// Counts the occurrences of a text.
int anzahl(const std::string& text, const std::string& teil)
{
    int n = 0;
    // The search goes on behind each hit, so overlapping hits count once: "aa" occurs once in
    // "aaa". The text searched for must not be empty, or the position would not advance.
    for (std::size_t pos = text.find(teil); pos != std::string::npos; pos = text.find(teil, pos + teil.size()))
        ++n;
    return n;
}

// Stands in for the print library: it writes no PDF but keeps the arguments of each call. The
// vectors grow together, so entry i of each belongs to call i.
class RecordingPrintService : public zupoprint2::PrintService {
public:
    int print(zupo::plugin2::iface::Bearbeitungsvorgang*, zupo::plugin2::iface::IPrintDaten* daten,
              const std::string& vorlage, bool mehrereBloecke, int flags) override
    {
        vorlagen.push_back(vorlage);
        // Without print data an empty name is recorded, which keeps the vectors the same length.
        dateinamen.push_back(daten != nullptr ? daten->getAusgabedateiname() : "");
        mehrere.push_back(mehrereBloecke);
        flagWerte.push_back(flags);
        return code;
    }
    // What print returns; a test sets it to see whether the code comes back through the plug-in.
    int code = 0;
    std::vector<std::string> vorlagen;
    std::vector<std::string> dateinamen;
    std::vector<bool> mehrere;
    std::vector<int> flagWerte;
};

// Order of a test: SetUp installs the logger, lade loads the plug-in, and only then can importiere
// use the service. Tests call lade themselves because the settings are given at loading.
class GeladenesPlugin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The logger is shared by the whole test program, so lines and the switch left by an
        // earlier test are reset here.
        hosttest::protokoll().zeilen.clear();
        hosttest::protokoll().an = true;
        zupo::host::setHostLogger(&hosttest::protokoll());
    }

    // Loads the plug-in with the settings and gives its data-processing service.
    void lade(std::map<std::string, std::string> einstellungen = {})
    {
        // To load again within a test, reset first the service and then the loader, as TearDown
        // does.
        lader = std::make_unique<zupo::host::PluginLader>(
            std::make_shared<standin::StandinEinstellungen>(std::move(einstellungen)));
        std::string fehler;
        ASSERT_TRUE(lader->lade(hosttest::PLUGIN, fehler)) << fehler;
        service = lader->getDataProcessing(fehler);
        ASSERT_TRUE(service) << fehler;
    }

    std::unique_ptr<standin::StandinVorgang> importiere(const std::string& beispiel)
    {
        auto vorgang = std::make_unique<standin::StandinVorgang>(hosttest::liesDatei(hosttest::beispiel(beispiel)));
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The case is
        // returned even if the import failed.
        EXPECT_EQ(service->importEds(*vorgang), 0) << beispiel;
        return vorgang;
    }

    void TearDown() override
    {
        // The service's code lies in the loaded library, so it has to be destroyed before the
        // loader that holds the library.
        service.reset();
        lader.reset();
    }

    // Declared before the service: members are destroyed in reverse order, which keeps the same
    // sequence without TearDown.
    std::unique_ptr<zupo::host::PluginLader> lader;
    std::unique_ptr<zupo::plugin2::iface::ITarvikDataProcessingService> service;
    standin::StandinFinanzamtsdaten finanzamtsdaten;
    standin::StandinFehlertexte fehlertexte;
};

TEST_F(GeladenesPlugin, CorrectDeclarationGivesErfolgWithATelenummer)
{
    lade();
    auto vorgang = importiere("ust2012-korrekt.xml");
    std::string dokument;
    EXPECT_EQ(service->process(*vorgang, finanzamtsdaten, fehlertexte, dokument), 0);
    // The "." and "?" of the header are escaped so that they match only themselves. regex_match
    // covers the whole document, so nothing besides Erfolg may stand in it. The Telenummer has
    // three characters, without 0 and O.
    EXPECT_TRUE(std::regex_match(dokument, std::regex(std::regex_replace(KOPF, std::regex("[.?]"), "\\$&")
                                                      + "\r\n\t<Erfolg>\r\n\t\t<Telenummer>[1-9A-NP-Z]{3}</Telenummer>"
                                                        "\r\n\t</Erfolg>\r\n</ZupoBearbeiteVorgang>")))
        << dokument;
    // The recipient of the case became the federal state's.
    EXPECT_EQ(vorgang->fall().getEmpfaengerArt(), "L");
    EXPECT_EQ(vorgang->fall().getEmpfaenger(), "9");
}

TEST_F(GeladenesPlugin, NoLogCallWithAllLevelsOff)
{
    hosttest::protokoll().an = false;
    lade();
    for (const char* beispiel : {"ust2012-korrekt.xml", "ust2012-befunde.xml", "ust2012-neuaufnahme.xml"}) {
        auto vorgang = importiere(beispiel);
        std::string dokument;
        // The example with findings does not return 0, but then it has to leave a document. A
        // failure without any document would make the silence below meaningless.
        EXPECT_TRUE(service->process(*vorgang, finanzamtsdaten, fehlertexte, dokument) == 0 || !dokument.empty());
        EXPECT_EQ(service->exportNds(*vorgang), 0);
    }
    // The logger records each call without looking at its own switch, so an empty list shows that
    // the plug-in asked isEnabled before it logged.
    EXPECT_TRUE(hosttest::protokoll().zeilen.empty());
}

TEST_F(GeladenesPlugin, TaxNumberIsCheckedWithTheHostsTaxOfficeData)
{
    lade();
    std::string text = hosttest::liesDatei(hosttest::beispiel("ust2012-korrekt.xml"));
    const std::string richtig = "<StNr>9198011310010</StNr>";
    // Makes sure the number is there; replace would throw at npos.
    ASSERT_NE(text.find(richtig), std::string::npos);
    text.replace(text.find(richtig), richtig.size(), "<StNr>9198011310011</StNr>"); // wrong check digit
    standin::StandinVorgang vorgang(text);
    // The import accepts the wrong number; only process reports it, as a finding in the document.
    ASSERT_EQ(service->importEds(vorgang), 0);
    std::string dokument;
    EXPECT_EQ(service->process(vorgang, finanzamtsdaten, fehlertexte, dokument), 610001002);
    EXPECT_EQ(anzahl(dokument, "<FachlicheFehlerId>ungueltigeSteuernummer</FachlicheFehlerId>"), 1) << dokument;
}

TEST_F(GeladenesPlugin, NewTaxCaseGetsAnOrdnungsbegriff)
{
    lade();
    auto vorgang = importiere("ust2012-neuaufnahme.xml");
    std::string dokument;
    EXPECT_EQ(service->process(*vorgang, finanzamtsdaten, fehlertexte, dokument), 0);
    std::smatch treffer;
    ASSERT_TRUE(std::regex_search(dokument, treffer,
                                  std::regex("<Telenummer>(...)</Telenummer>\r\n\t\t<Ordnungsbegriff>(.{13})<")))
        << dokument;
    // The 13 characters begin with the tax office's four digits, 9198, and end with the
    // Telenummer: position 10 onwards leaves the last three.
    EXPECT_EQ(treffer.str(2).substr(0, 4), "9198");
    EXPECT_EQ(treffer.str(2).substr(10), treffer.str(1));
}

TEST_F(GeladenesPlugin, FindingsAreWrittenAndLimited)
{
    lade();
    auto vorgang = importiere("ust2012-befunde.xml");
    std::string dokument;
    EXPECT_EQ(service->process(*vorgang, finanzamtsdaten, fehlertexte, dokument), 610001002);
    EXPECT_EQ(dokument.compare(0, KOPF.size(), KOPF), 0);
    EXPECT_EQ(anzahl(dokument, "<FehlerRegelpruefung>"), 2);
    EXPECT_EQ(anzahl(dokument, "<Nutzdatenticket>1003</Nutzdatenticket>"), 2);
    EXPECT_EQ(anzahl(dokument, "<FachlicheFehlerId>30314</FachlicheFehlerId>"), 1);
    EXPECT_EQ(anzahl(dokument, "<FachlicheFehlerId>30232</FachlicheFehlerId>"), 1);
    // Both findings, 30314 and 30232, name the same field, the one whose value sets this example
    // apart from the correct one.
    EXPECT_EQ(anzahl(dokument, "<Feldidentifikator>3006001</Feldidentifikator>"), 2);
    // Left open without ">" so that an Erfolg element of any form would be counted.
    EXPECT_EQ(anzahl(dokument, "<Erfolg"), 0);

    // The host's limit of one error.
    service.reset();
    // The limit is a setting given at loading, so the plug-in has to be loaded anew.
    lader.reset();
    lade({{"zupo.max_fehler", "1"}});
    vorgang = importiere("ust2012-befunde.xml");
    // process reads the document it is given, so the second run starts with an empty one.
    dokument.clear();
    EXPECT_EQ(service->process(*vorgang, finanzamtsdaten, fehlertexte, dokument), 610001002);
    // The same declaration gave two findings above; the limit cuts the list but leaves the result
    // code as it was.
    EXPECT_EQ(anzahl(dokument, "<FehlerRegelpruefung>"), 1);
}

TEST_F(GeladenesPlugin, HardCodesLeaveTheResultDocumentAsItWas)
{
    lade();
    auto vorgang = importiere("ust2012-korrekt.xml");
    std::string dokument;
    ASSERT_EQ(service->process(*vorgang, finanzamtsdaten, fehlertexte, dokument), 0);

    // A processed block carries inserted fields: a second process on it is refused.
    const std::string vorher = dokument;
    // The first process succeeded and changed the case itself, so the case cannot be processed
    // twice. Import it again for another run.
    EXPECT_EQ(service->process(*vorgang, finanzamtsdaten, fehlertexte, dokument), 610301106);
    EXPECT_EQ(dokument, vorher);

    // An unreadable result document.
    auto frisch = importiere("ust2012-korrekt.xml");
    std::string kaputt = "<ZupoBearbeiteVorgang><Hinweis>";
    // Leaves only the lines of the next call for the check of the log.
    hosttest::protokoll().zeilen.clear();
    EXPECT_EQ(service->process(*frisch, finanzamtsdaten, fehlertexte, kaputt), 610001032);
    EXPECT_EQ(kaputt, "<ZupoBearbeiteVorgang><Hinweis>");
    EXPECT_TRUE(hosttest::protokoll().hat(4, "Fehler in zupo::ust::UStDataProcessingService::process: "));
}

TEST_F(GeladenesPlugin, ImportFailuresAndNdsRoundTrip)
{
    lade();
    standin::StandinVorgang kaputt(hosttest::liesDatei(hosttest::beispiel("ust2012-fehlerhaft.xml")));
    EXPECT_EQ(service->importEds(kaputt), 610301006);

    auto vorgang = importiere("ust2012-korrekt.xml");
    ASSERT_EQ(service->exportNds(*vorgang), 0);
    const std::string nds = vorgang->getAusgabeXml();
    // 16 is the length of "<Nutzdatenblock>": the export begins with the element itself, without
    // an XML declaration.
    EXPECT_EQ(nds.compare(0, 16, "<Nutzdatenblock>"), 0) << nds.substr(0, 80);

    // The written NDS reads back; it always says version "1" and leaves the Rueckuebermittlung out,
    // which the Vorsatz checks then report.
    standin::StandinVorgang wieder(nds);
    ASSERT_EQ(service->importNds(wieder), 0);
    std::string dokument;
    EXPECT_EQ(service->process(wieder, finanzamtsdaten, fehlertexte, dokument), 610001002);
    EXPECT_EQ(anzahl(dokument, "<FachlicheFehlerId>10432</FachlicheFehlerId>"), 1) << dokument;

    // In contrast to the written NDS, the example passes process without a finding.
    standin::StandinVorgang beispielNds(hosttest::liesDatei(hosttest::beispiel("ust2012-korrekt-nds.xml")));
    ASSERT_EQ(service->importNds(beispielNds), 0);
    dokument.clear();
    EXPECT_EQ(service->process(beispielNds, finanzamtsdaten, fehlertexte, dokument), 0) << dokument;
}

TEST_F(GeladenesPlugin, PrintHandsTheTemplateToThePrintServiceAndReturnsItsCode)
{
    lade();
    auto vorgang = importiere("ust2012-korrekt.xml");
    vorgang->fall().setDruck(true, "/tmp/zupo-host-test.pdf");
    RecordingPrintService druck;
    // Any value other than 0 would do; it must come back from the plug-in unchanged.
    druck.code = 7;
    EXPECT_EQ(service->print(*vorgang, finanzamtsdaten, druck), 7);
    // ASSERT, because the next lines access the first entry.
    ASSERT_EQ(druck.vorlagen.size(), 1u);
    EXPECT_EQ(druck.vorlagen[0].compare(0, 5, "<?xml"), 0);
    EXPECT_NE(druck.vorlagen[0].find("<zupoprint"), std::string::npos);
    EXPECT_EQ(druck.dateinamen, std::vector<std::string>{"/tmp/zupo-host-test.pdf"});
    EXPECT_EQ(druck.mehrere, std::vector<bool>{false});
    EXPECT_EQ(druck.flagWerte, std::vector<int>{0});
    // Before the print the 14 print classes were registered, in their order.
    const std::vector<std::string> klassen = {"AllocatorPropertyPublisherAttendant",
                                              "AllocatorUStGenericIteratorAttendant",
                                              "AllocatorUStVorbereitung",
                                              "AllocatorXMLHaruDruckUStBearbeitungshinweis",
                                              "AllocatorBedingung_nichtFuerFABestimmt",
                                              "AllocatorBedingung_hatKennzahl_istErstesFeld",
                                              "AllocatorBedingung_hatKennzahl_istSachbereichswechsel",
                                              "AllocatorBedingung_hatKennzahl_keinSachbereichswechsel",
                                              "AllocatorBedingung_hatMZI_1",
                                              "AllocatorBedingung_hatMZI_1_istSachbereichswechsel",
                                              "AllocatorBedingung_hatUSB",
                                              "AllocatorBedingung_hatUSB_hatKennzahl",
                                              "AllocatorBedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
                                              "AllocatorBedingung_mitSendAuthVersendet"};
    // Compares the whole list, so a missing, additional or moved class fails.
    EXPECT_EQ(druck.getAllocatorRegistry().getNames(), klassen);
    // No template set: an empty setting, read without complaint, and the embedded template.
    EXPECT_FALSE(hosttest::protokoll().hat(4, "Die in den Einstellungen uebergebene Druckvorlage"));

    // A template of the settings replaces the embedded one.
    service.reset();
    lader.reset();
    const std::string eigene
        = "<?xml version=\"1.0\"?><zupoprint template=\"ust\" xa-veranlagungszeitraum=\"2012\" xa-datenart=\"50\"/>";
    lade({{"zupo.druckvorlage", eigene}});
    vorgang = importiere("ust2012-korrekt.xml");
    vorgang->fall().setDruck(true, "/tmp/zupo-host-test.pdf");
    // A new recorder holds only the second print; its code stays 0.
    RecordingPrintService zweiter;
    EXPECT_EQ(service->print(*vorgang, finanzamtsdaten, zweiter), 0);
    // The template must arrive exactly as it was set, byte for byte.
    EXPECT_EQ(zweiter.vorlagen, std::vector<std::string>{eigene});
}

} // namespace
