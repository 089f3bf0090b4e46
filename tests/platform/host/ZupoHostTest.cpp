// zupo-host as a program: exit codes, outputs and messages of its commands.

#include "platform/host/ZupoHost.h"

#include "tests/platform/host/HostTestHilfen.h"

#include <gtest/gtest.h>

namespace {

using hosttest::beispiel;
using hosttest::zupoHost;

TEST(ZupoHostRoot, ByteScanOfTheFirstElement)
{
    struct Fall {
        const char* text;
        const char* name;
        zupo::host::Wurzel wurzel;
    };
    const Fall faelle[] = {
        {"<?xml version=\"1.0\"?>\n<!-- c -->\n<Tarvik xmlns=\"x\">", "Tarvik", zupo::host::Wurzel::Eds},
        {"\xEF\xBB\xBF<ns:Nutzdatenblock>", "Nutzdatenblock", zupo::host::Wurzel::Nds},
        {"  <Nutzdatenblock/>", "Nutzdatenblock", zupo::host::Wurzel::Nds},
        {"<?pi x?><Tarvikx>", "Tarvikx", zupo::host::Wurzel::Unbekannt},
        {"<!DOCTYPE Tarvik [<!ENTITY e \"x\">]><Tarvik/>", "", zupo::host::Wurzel::Unbekannt},
        {"Tarvik", "", zupo::host::Wurzel::Unbekannt},
        {"<!-- offen", "", zupo::host::Wurzel::Unbekannt},
        {"", "", zupo::host::Wurzel::Unbekannt},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(zupo::host::findeWurzelname(fall.text), fall.name) << fall.text;
        EXPECT_EQ(zupo::host::erkenneWurzel(fall.text), fall.wurzel) << fall.text;
    }
}

TEST(ZupoHostCheck, ExitCodesOfTheExamples)
{
    struct Fall {
        const char* datei;
        int exitCode;
        const char* stderrTeil;
    };
    const Fall faelle[] = {
        {"ust2012-korrekt.xml", 0, ""},
        {"ust2012-neuaufnahme.xml", 0, ""},
        {"ust2012-korrekt-nds.xml", 0, ""},
        {"ust2012-befunde.xml", 1, "ust2012-befunde.xml: 610001002 "},
        {"ust2012-fehlerhaft.xml", 2, "ust2012-fehlerhaft.xml: 610301006 "},
    };
    for (const Fall& fall : faelle) {
        const hosttest::Ergebnis e = zupoHost({"check", beispiel(fall.datei)});
        EXPECT_EQ(e.exitCode, fall.exitCode) << fall.datei << "\n" << e.err;
        EXPECT_NE(e.err.find(fall.stderrTeil), std::string::npos) << fall.datei << "\n" << e.err;
        if (fall.exitCode < 2)
            EXPECT_EQ(e.out.compare(0, 5, "<?xml"), 0) << fall.datei;
        else
            EXPECT_EQ(e.out, "") << fall.datei;
    }
}

TEST(ZupoHostCheck, SeveralFilesAreHeadedAndTheWorstCodeCounts)
{
    const hosttest::Ergebnis e
        = zupoHost({"check", beispiel("ust2012-korrekt.xml"), beispiel("ust2012-befunde.xml"), "--max-fehler", "1"});
    EXPECT_EQ(e.exitCode, 1) << e.err;
    EXPECT_EQ(e.out.compare(0, 9 + beispiel("ust2012-korrekt.xml").size(),
                            "==> " + beispiel("ust2012-korrekt.xml") + " <==\n"),
              0);
    EXPECT_NE(e.out.find("==> " + beispiel("ust2012-befunde.xml") + " <==\n"), std::string::npos);
    // The option after the files still limits the errors.
    std::size_t fehler = 0;
    for (std::size_t p = e.out.find("<FehlerRegelpruefung>"); p != std::string::npos;
         p = e.out.find("<FehlerRegelpruefung>", p + 1))
        ++fehler;
    EXPECT_EQ(fehler, 1u);
    // stderr is a file here: no progress lines.
    EXPECT_EQ(e.err.find("[1/2]"), std::string::npos) << e.err;
}

TEST(ZupoHostCheck, OtherRootsAreRefusedBeforeImport)
{
    hosttest::TempDatei fremd("<?xml version=\"1.0\"?><Steuerfall/>");
    const hosttest::Ergebnis e = zupoHost({"check", fremd.pfad(), "--log-level", "trace"});
    EXPECT_EQ(e.exitCode, 2);
    EXPECT_NE(e.err.find("Wurzelelement Steuerfall"), std::string::npos) << e.err;
    // The plug-in's reader was never reached (it would trace its entry).
    EXPECT_EQ(e.err.find("ErklaerungssteuerReader"), std::string::npos) << e.err;

    const hosttest::Ergebnis fehlt = zupoHost({"check", "/nicht/vorhanden.xml"});
    EXPECT_EQ(fehlt.exitCode, 2);
}

TEST(ZupoHostCommands, InfoSchemaSelectListAndExport)
{
    const hosttest::Ergebnis info = zupoHost({"info"});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    const std::size_t t1 = info.out.find("Typ 1 zupo_plugin_get_selectlistservice_ust");
    const std::size_t t4 = info.out.find("Typ 4 zupo_plugin_get_processinginformation_service_ust");
    const std::size_t t7 = info.out.find("Typ 7 zupo_plugin_get_schema_resolver_service_ust");
    const std::size_t t2 = info.out.find("Typ 2 zupo_plugin_get_dataprocessing_service_ust");
    ASSERT_NE(t2, std::string::npos) << info.out;
    EXPECT_TRUE(t1 < t4 && t4 < t7 && t7 < t2) << info.out;
    EXPECT_NE(info.out.find("Druckvorlage-Information = 2012_50.xml*1.8.7.11.10"), std::string::npos);
    EXPECT_NE(info.out.find("Typen: 2\n"), std::string::npos);
    EXPECT_NE(info.out.find("getZupoSharedLibFileversion: 2016, 10, 29, 0\n"), std::string::npos);
    EXPECT_NE(info.out.find("allowFirstPagePrinting = false\n"), std::string::npos);

    const hosttest::Ergebnis hauptschema = zupoHost({"schema"});
    EXPECT_EQ(hauptschema.exitCode, 0);
    EXPECT_EQ(hauptschema.out, "./tarvik0810_eds_000002_extern.xsd\n");
    EXPECT_EQ(zupoHost({"--schema-version", "11", "schema"}).out, "./tarvik11_eds_000002_extern.xsd\n");

    const hosttest::Ergebnis schema = zupoHost({"schema", "eds_000002.xsd"});
    EXPECT_EQ(schema.exitCode, 0) << schema.err;
    EXPECT_EQ(schema.out.compare(0, 5, "<?xml"), 0);
    EXPECT_NE(schema.out.find("Jahressteuererklaerung"), std::string::npos);
    EXPECT_EQ(zupoHost({"schema", "unbekannt.xsd"}).exitCode, 2);

    const hosttest::Ergebnis liste = zupoHost({"select-list", ""});
    EXPECT_EQ(liste.exitCode, 1);
    EXPECT_EQ(liste.out, "");
    EXPECT_NE(liste.err.find("610001008"), std::string::npos);

    const hosttest::Ergebnis nds = zupoHost({"export-nds", beispiel("ust2012-korrekt.xml")});
    EXPECT_EQ(nds.exitCode, 0) << nds.err;
    EXPECT_EQ(nds.out.compare(0, 16, "<Nutzdatenblock>"), 0) << nds.out.substr(0, 60);
}

TEST(ZupoHostCommands, PrintWritesThePdfOrSaysItIsNotAvailable)
{
    const std::string pdf = "/tmp/zupo-host-test-print.pdf";
    ::unlink(pdf.c_str());
    const hosttest::Ergebnis e = zupoHost({"print", beispiel("ust2012-korrekt.xml"), "-o", pdf});
#ifdef ZUPO_HOST_MIT_DRUCK
    EXPECT_EQ(e.exitCode, 0) << e.err;
    EXPECT_EQ(hosttest::liesDatei(pdf).compare(0, 5, "%PDF-"), 0);
    ::unlink(pdf.c_str());
#else
    EXPECT_EQ(e.exitCode, 2);
    EXPECT_EQ(e.err, "zupo-host: Druck noch nicht verfügbar\n");
    EXPECT_EQ(hosttest::liesDatei(pdf), "");
#endif
}

TEST(ZupoHostCommands, UsageErrorsExitTwo)
{
    const std::vector<std::vector<std::string>> aufrufe = {
        {},
        {"pruefe", "x.xml"},
        {"check"},
        {"check", "x.xml", "--max-fehler", "viele"},
        {"check", "x.xml", "--max-hinweise"},
        {"check", "x.xml", "--log-level", "laut"},
        {"check", "x.xml", "-o", "aus.pdf"},
        {"print", beispiel("ust2012-korrekt.xml")},
        {"schema", "a", "b"},
        {"info", "zuviel"},
        {"check", "x.xml", "--unbekannt", "1"},
    };
    for (const auto& aufruf : aufrufe) {
        const hosttest::Ergebnis e = zupoHost(aufruf);
        EXPECT_EQ(e.exitCode, 2) << (aufruf.empty() ? "(leer)" : aufruf[0]);
        EXPECT_NE(e.err.find("Aufruf: zupo-host"), std::string::npos);
    }
}

TEST(ZupoHostCommands, LoggingIsOffUnlessAskedFor)
{
    const hosttest::Ergebnis still = zupoHost({"check", beispiel("ust2012-korrekt.xml")});
    EXPECT_EQ(still.err, "");
    const hosttest::Ergebnis laut = zupoHost({"--log-level", "debug", "check", beispiel("ust2012-korrekt.xml")});
    EXPECT_NE(laut.err.find("DEBUG zupo.plugin2: Beginne Verarbeitung von USt-Verarbeitung"), std::string::npos)
        << laut.err;
    EXPECT_EQ(laut.out.compare(0, 5, "<?xml"), 0); // the document is still written to stdout alone
    EXPECT_EQ(laut.exitCode, 0);
}

} // namespace
