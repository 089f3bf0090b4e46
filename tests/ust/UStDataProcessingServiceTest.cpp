/*
 * Runs the operations of the processing service, import, export, process and print, against fake
 * jobs and host services, mostly on paths that must fail in an orderly way. The host must get a
 * code and never an exception, and its result document may change only when processing got as far
 * as writing one. The tests with findings put a stub validator over the real meta model, so the
 * chain itself is real and only the findings are chosen. Where a refusal is tested, a similar
 * input that is accepted often stands beside it to show what causes the refusal.
 */
#include "ust/UStDataProcessingService.h"

#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "platform/plugin2/FehlertextService.h"
#include "platform/plugin2/FinanzamtsdatenService.h"
#include "platform/print2/PrintService.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/FakeFehlertextService.h"
#include "tests/support/FakeFinanzamtsdatenService.h"
#include "tests/support/FormularDaten.h"
#include "tests/support/HostFakes.h"
#include "tests/support/StubValidator.h"
#include "ust/PluginEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using zupo::test::testLogger;

// Counts the print calls and reports success, so a test can tell whether a failing operation still
// reached the printer.
class ZaehlenderDruck : public zupoprint2::PrintService {
public:
    int print(zupo::plugin2::iface::Bearbeitungsvorgang*, zupo::plugin2::iface::IPrintDaten*, const std::string&, bool,
              int) override
    {
        ++aufrufe;
        return 0;
    }
    int aufrufe = 0;
};

// A job whose every access fails, as a broken host object would.
class KaputterVorgang : public zupo::test::TestVorgang {
public:
    const std::string& getEingabeXml() const override { throw std::runtime_error("kaputt"); }
    zupo::plugin2::iface::INutzdaten* getNutzdaten() override { throw std::runtime_error("kaputt"); }
    zupo::plugin2::iface::Fallinformation* getFallinformation() override { throw std::runtime_error("kaputt"); }
};

class UStDataProcessingServiceTest : public ::testing::Test {
protected:
    void SetUp() override { zupo::test::resetHost(); }

    // The job holds one block of the form fixture's correct declaration, whose tax number the
    // tax-office data accept.
    void mitKorrekterErklaerung(zupo::test::TestVorgang& vorgang, zupo::test::FakeFallinformation& fallinfo)
    {
        // Without this the chain could object to the tax number, and the tests that expect no
        // finding would fail.
        zupo::test::akzeptiereSteuernummer(finanzamtsdaten);
        // The job gets only the address, so fallinfo must outlive it. The callers declare it
        // before the job for that reason.
        vorgang.fallinformation = &fallinfo;
        auto liste = std::make_unique<zupo::xal2::XALNutzdatenListe>();
        liste->add(zupo::test::erklDatenAus(formular50::korrekteErklaerung()));
        vorgang.nutzdaten = std::move(liste);
    }

    zupo::test::FakeFinanzamtsdatenService finanzamtsdaten;
    zupo::test::FakeFehlertextService fehlertexte;
};

TEST_F(UStDataProcessingServiceTest, NoExceptionLeavesAnOperation)
{
    zupo::ust::UStDataProcessingService service(zupo::ust::getValidator(), zupo::xal2::packedDruckvorlage,
                                                zupo::xal2::packedDruckvorlage_storedSize,
                                                zupo::xal2::DRUCKVORLAGE_INFO, new zupo::test::TestKontext);
    // The job throws on reading its XML, its data and its case information, so each operation
    // fails at its first such access.
    KaputterVorgang vorgang;
    std::string dokument = "<ZupoBearbeiteVorgang/>";
    ZaehlenderDruck druck;
    struct Fall {
        const char* operation;
        int code;
        int ergebnis;
    };
    // All five operations already run while this table is built, in the order written; the loop
    // only compares. An exception leaving one of them would end the test here. The import and
    // export codes differ from the one that process and print share.
    const Fall faelle[] = {
        {"importEds", 610301006, service.importEds(vorgang)},
        {"importNds", 610301006, service.importNds(vorgang)},
        {"exportNds", 610301001, service.exportNds(vorgang)},
        {"process", 610001032, service.process(vorgang, finanzamtsdaten, fehlertexte, dokument)},
        {"print", 610001032, service.print(vorgang, finanzamtsdaten, druck)},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(fall.ergebnis, fall.code) << fall.operation;
    // process received this text by reference and must not have touched it before failing.
    EXPECT_EQ(dokument, "<ZupoBearbeiteVorgang/>");
    // The log names the operation and carries the exception's own text, "kaputt", which would
    // otherwise be lost because the host sees only the number.
    EXPECT_TRUE(testLogger().hat("Fehler in zupo::ust::UStDataProcessingService::process: kaputt"));
    EXPECT_EQ(druck.aufrufe, 0);
}

TEST_F(UStDataProcessingServiceTest, ValidatorWithoutMetaModelIsAFailureCode)
{
    // Its meta pointer is left unset. The operations must answer with the same codes as for a job
    // that throws.
    zupo::test::StubValidator ohneMeta;
    zupo::ust::UStDataProcessingService service(&ohneMeta, zupo::xal2::packedDruckvorlage,
                                                zupo::xal2::packedDruckvorlage_storedSize,
                                                zupo::xal2::DRUCKVORLAGE_INFO, new zupo::test::TestKontext);
    zupo::test::TestVorgang vorgang("<Tarvik/>");
    std::string dokument;
    EXPECT_EQ(service.importEds(vorgang), 610301006);
    EXPECT_EQ(service.exportNds(vorgang), 610301001);
    EXPECT_EQ(service.process(vorgang, finanzamtsdaten, fehlertexte, dokument), 610001032);
    EXPECT_EQ(dokument, "");
}

// The chain's findings are success codes: the host's document is replaced by the errors, by the
// hints alone, or by the success element, each through the real chain over a validator that reports
// what the case gives it.
TEST_F(UStDataProcessingServiceTest, ProcessWritesTheDocumentForFindingsToo)
{
    // Builds one finding, either a hint with the id "H1" or an error with the id "10007". Rule and
    // field are the same for both, so the flag, the id and the text alone make the difference in
    // the document.
    const auto fund = [](bool hinweis) {
        zupo::test::StubValidator::Fund f;
        f.hinweis = hinweis;
        f.regel = "/USt2A/AbgabeUR/UR_10007";
        f.id = hinweis ? "H1" : "10007";
        f.feld = tarvikrules_27_0::IdentifierImpl("/USt2A/Nicht_zugeordnet/3002601", {1, 1}, -2);
        f.text = hinweis ? "Nur ein Hinweis" : "Ein Fehler";
        return f;
    };
    // Each row gives the findings to report, the code, a piece the document must contain and one
    // it must not. An error, for example, gives 610001002 and its id 10007 in the document, and no
    // success element.
    struct Fall {
        const char* name;
        std::vector<zupo::test::StubValidator::Fund> funde;
        int code;
        const char* enthaelt;
        const char* fehlt;
    } const faelle[] = {
        {"nothing found", {}, 0, "<Erfolg/>", "<Hinweis>"},
        {"an error", {fund(false)}, 610001002, "<FachlicheFehlerId>10007</FachlicheFehlerId>", "Erfolg"},
        {"hints only", {fund(true)}, 610001003, "<FachlicheHinweisId>H1</FachlicheHinweisId>", "Erfolg"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        zupo::test::StubValidator validator;
        // The stub brings no meta model of its own, and without one process would fail before it
        // reached the findings.
        validator.meta = zupo::ust::getValidator()->getMeta();
        validator.funde = fall.funde;
        zupo::ust::UStDataProcessingService service(&validator, zupo::xal2::packedDruckvorlage,
                                                    zupo::xal2::packedDruckvorlage_storedSize,
                                                    zupo::xal2::DRUCKVORLAGE_INFO, new zupo::test::TestKontext);
        // Declared before the job that points to it. Job and document are made anew for each case,
        // so no result carries over.
        zupo::test::FakeFallinformation fallinfo;
        zupo::test::TestVorgang vorgang;
        mitKorrekterErklaerung(vorgang, fallinfo);
        std::string dokument = "<ZupoBearbeiteVorgang/>";

        EXPECT_EQ(service.process(vorgang, finanzamtsdaten, fehlertexte, dokument), fall.code);
        // rfind from position 0 matches only at the very start. The text on entry has no XML
        // declaration, so finding one shows that the document was replaced.
        EXPECT_EQ(dokument.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", 0), 0u) << dokument;
        EXPECT_NE(dokument.find(fall.enthaelt), std::string::npos) << dokument;
        EXPECT_EQ(dokument.find(fall.fehlt), std::string::npos) << dokument;
    }
}

// Outside XML with a document type declaration, or nested too deeply, is refused by every operation
// that reads it: the import with the reader's code, the processing with its code for an unreadable
// result document, which it leaves as it was.
TEST_F(UStDataProcessingServiceTest, RefusesDoctypeAndDeepNesting)
{
    zupo::ust::UStDataProcessingService service(zupo::ust::getValidator(), zupo::xal2::packedDruckvorlage,
                                                zupo::xal2::packedDruckvorlage_storedSize,
                                                zupo::xal2::DRUCKVORLAGE_INFO, new zupo::test::TestKontext);
    // tiefe counts the root: the loop adds tiefe - 1 inner elements. A depth of 3 gives the root
    // with two nested x elements, and 65 gives the root with 64.
    const auto verschachtelt = [](const std::string& wurzel, int tiefe) {
        std::string innen;
        for (int i = 1; i < tiefe; ++i)
            innen = "<x>" + innen + "</x>";
        return "<" + wurzel + ">" + innen + "</" + wurzel + ">";
    };
    const std::string eds = "<Tarvik><DatenTeil><Nutzdatenblock/></DatenTeil></Tarvik>";
    const std::string nds = "<Nutzdatenblock/>";
    // The flag selects the import that fits the root element, true for importNds. Each form is
    // tried with a document type and with one level too many.
    const std::pair<std::string, bool> eingaben[] = {
        {"<!DOCTYPE Tarvik>" + eds, false},
        {"<!DOCTYPE Nutzdatenblock>" + nds, true},
        {verschachtelt("Tarvik", 65), false},
        {verschachtelt("Nutzdatenblock", 65), true},
    };
    for (const auto& [text, ndsForm] : eingaben) {
        zupo::test::TestVorgang vorgang(text);
        EXPECT_EQ(ndsForm ? service.importNds(vorgang) : service.importEds(vorgang), 610301006) << text;
        // A refused import must leave no partly read data in the job.
        EXPECT_EQ(vorgang.nutzdaten, nullptr);
    }
    // The declarations themselves read.
    zupo::test::TestVorgang edsVorgang(eds);
    // This is the text that was refused above behind a document type, so the declaration alone
    // caused the refusal.
    EXPECT_EQ(service.importEds(edsVorgang), 0);
    // A depth of 64 is still read while 65 was refused, which fixes the limit from both sides.
    zupo::test::TestVorgang ndsVorgang(verschachtelt("Nutzdatenblock", 64));
    EXPECT_EQ(service.importNds(ndsVorgang), 0);

    // A declaration that the chain processes without a finding, with unreadable result documents.
    const std::string dokumente[] = {"<!DOCTYPE ZupoBearbeiteVorgang><ZupoBearbeiteVorgang/>",
                                     verschachtelt("ZupoBearbeiteVorgang", 65), "<ZupoBearbeiteVorgang/>"};
    for (const std::string& dokument : dokumente) {
        zupo::test::FakeFallinformation fallinfo;
        zupo::test::TestVorgang vorgang;
        mitKorrekterErklaerung(vorgang, fallinfo);
        std::string text = dokument;
        const bool lesbar = dokument == "<ZupoBearbeiteVorgang/>";
        EXPECT_EQ(service.process(vorgang, finanzamtsdaten, fehlertexte, text), lesbar ? 0 : 610001032);
        // A readable document must have been replaced and an unreadable one must be unchanged, so
        // equality is expected exactly when the text could not be read.
        EXPECT_EQ(text == dokument, !lesbar) << text;
    }
}

TEST_F(UStDataProcessingServiceTest, PrintWithoutTemplateDoesNotPrint)
{
    // A template that does not unpack, and no template in the settings.
    static const unsigned char kaputt[] = {0x78, 0x9c, 0x01, 0x02, 0x03};
    // kaputt is an array and not a pointer here, so sizeof gives its length in bytes. The settings
    // are empty after SetUp, so they offer no template in its place.
    zupo::ust::UStDataProcessingService service(zupo::ust::getValidator(), kaputt, sizeof kaputt,
                                                zupo::xal2::DRUCKVORLAGE_INFO, new zupo::test::TestKontext);
    zupo::test::TestVorgang vorgang;
    ZaehlenderDruck druck;
    // This code differs from the 610001032 that print gives when the job itself throws, so a host
    // can tell a missing template from an internal failure.
    EXPECT_EQ(service.print(vorgang, finanzamtsdaten, druck), 610001001);
    EXPECT_EQ(druck.aufrufe, 0);
    EXPECT_TRUE(vorgang.aufrufe.empty());
}

} // namespace
