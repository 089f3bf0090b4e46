// zupo-host as a program: exit codes, outputs and messages of its commands.

#include "platform/host/ZupoHost.h"

#include "platform/host/Terminaltext.h"
#include "tests/platform/host/HostTestHilfen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using hosttest::beispiel;
using hosttest::zupoHost;

// The declaration that starts the NDS of export-nds.
const std::string NDS_ANFANG = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<Nutzdatenblock>";

// Both functions get the same text, because name and kind can differ: Tarvikx yields a name but
// the kind Unbekannt, while a DOCTYPE yields Wurzel::Doctype without a name. A namespace prefix is
// dropped, so ns:Nutzdatenblock counts as Nutzdatenblock.
TEST(ZupoHostRoot, ScanOfTheFirstElementInTheEncodingOfTheText)
{
    using zupo::host::Wurzel;
    // Declaration, comment and root follow one another here, so the scan has to pass over the
    // first two in each encoding. The text is pure ASCII; the rows below change only its byte
    // layout.
    const std::string eds = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<!-- c -->\n<Tarvik xmlns=\"x\">";
    const std::string nds = "<?xml version=\"1.0\"?><ns:Nutzdatenblock>";
    const std::string doctype = "<?xml version=\"1.0\"?><!DOCTYPE Tarvik><Tarvik/>";
    struct Fall {
        std::string text;
        const char* name;
        Wurzel wurzel;
    };
    // After the text, kodiert takes the bytes per unit, then big-endian, then whether a byte-order
    // mark is written. The plain rows fix where the scan stops: Tarvikx must not match as a longer
    // Tarvik, and CDATA, bare text or an unclosed comment before the first element yield no name.
    // In the last row the bytes 01 01 form the UTF-16 unit U+0101, which ISO-8859-15 lacks, so the
    // name comes back as A?.
    const Fall faelle[] = {
        {"<?xml version=\"1.0\"?>\n<!-- c -->\n<Tarvik xmlns=\"x\">", "Tarvik", Wurzel::Eds},
        {"\xEF\xBB\xBF<ns:Nutzdatenblock>", "Nutzdatenblock", Wurzel::Nds},
        {"  <Nutzdatenblock/>", "Nutzdatenblock", Wurzel::Nds},
        {"<?pi x?><Tarvikx>", "Tarvikx", Wurzel::Unbekannt},
        {"<!DOCTYPE Tarvik [<!ENTITY e \"x\">]><Tarvik/>", "", Wurzel::Doctype},
        {"<![CDATA[x]]><Tarvik/>", "", Wurzel::Unbekannt},
        {"Tarvik", "", Wurzel::Unbekannt},
        {"<!-- offen", "", Wurzel::Unbekannt},
        {"", "", Wurzel::Unbekannt},
        // UTF-16 and UTF-32, each byte order, with a byte-order mark or by the declaration's bytes.
        {hosttest::kodiert(eds, 2, false, true), "Tarvik", Wurzel::Eds},
        {hosttest::kodiert(eds, 2, false, false), "Tarvik", Wurzel::Eds},
        {hosttest::kodiert(eds, 2, true, true), "Tarvik", Wurzel::Eds},
        {hosttest::kodiert(eds, 2, true, false), "Tarvik", Wurzel::Eds},
        {hosttest::kodiert(nds, 4, false, true), "Nutzdatenblock", Wurzel::Nds},
        {hosttest::kodiert(nds, 4, false, false), "Nutzdatenblock", Wurzel::Nds},
        {hosttest::kodiert(nds, 4, true, true), "Nutzdatenblock", Wurzel::Nds},
        {hosttest::kodiert(nds, 4, true, false), "Nutzdatenblock", Wurzel::Nds},
        {hosttest::kodiert(doctype, 2, false, true), "", Wurzel::Doctype},
        {hosttest::kodiert(doctype, 4, true, false), "", Wurzel::Doctype},
        // Without a byte-order mark UTF-16 is recognised only by the declaration; a half code unit
        // at the end is no character.
        {hosttest::kodiert("<Tarvik/>", 2, false, false), "", Wurzel::Unbekannt},
        {hosttest::kodiert("<?xml?><Tarvik", 2, true, true) + "\x00", "Tarvik", Wurzel::Eds},
        {hosttest::kodiert("<?xml?><Straße>", 2, false, true), "Straße", Wurzel::Unbekannt},
        // A character beyond ISO-8859-15 in the name.
        {hosttest::kodiert("<?xml?><A", 2, false, true) + "\x01\x01" + hosttest::kodiert(">", 2, false, false), "A?",
         Wurzel::Unbekannt},
    };
    // The text itself is added to a failure, since the rows have no label of their own.
    for (const Fall& fall : faelle) {
        EXPECT_EQ(zupo::host::findeWurzelname(fall.text), fall.name) << fall.text;
        EXPECT_EQ(zupo::host::erkenneWurzel(fall.text), fall.wurzel) << fall.text;
    }
}

// Exit code 0 stands for a declaration without errors, 1 for findings of the rules and 2 for a
// file that could not be processed. With 0 and 1 the result document is on stdout; with 2 stdout
// stays empty.
TEST(ZupoHostCheck, ExitCodesOfTheExamples)
{
    struct Fall {
        const char* datei;
        int exitCode;
        // Written as file name, colon, code and a space. The name is the end of the path given to
        // the host, so the part is found whatever folder beispiel puts before it.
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

// Alone, the first example exits with 0 and the second with 1; the run over both has to report the
// higher of the two.
TEST(ZupoHostCheck, SeveralFilesAreHeadedAndTheWorstCodeCounts)
{
    const hosttest::Ergebnis e
        = zupoHost({"check", beispiel("ust2012-korrekt.xml"), beispiel("ust2012-befunde.xml"), "--max-fehler", "1"});
    EXPECT_EQ(e.exitCode, 1) << e.err;
    // The 9 is the length of the heading without the path: four characters for the arrow and its
    // space before, five for the space, the arrow and the line feed after. Comparing from position
    // 0 shows that the heading precedes the first document.
    EXPECT_EQ(e.out.compare(0, 9 + beispiel("ust2012-korrekt.xml").size(),
                            "==> " + beispiel("ust2012-korrekt.xml") + " <==\n"),
              0);
    EXPECT_NE(e.out.find("==> " + beispiel("ust2012-befunde.xml") + " <==\n"), std::string::npos);
    // The option after the files still limits the errors.
    std::size_t fehler = 0;
    // Counts the opening tags over the whole of stdout, thus over both documents. Going on from p
    // + 1 keeps the search from finding the same tag again.
    for (std::size_t p = e.out.find("<FehlerRegelpruefung>"); p != std::string::npos;
         p = e.out.find("<FehlerRegelpruefung>", p + 1))
        ++fehler;
    EXPECT_EQ(fehler, 1u);
    // stderr is a file here: no progress lines.
    EXPECT_EQ(e.err.find("[1/2]"), std::string::npos) << e.err;
}

TEST(ZupoHostCheck, OtherRootsAreRefusedBeforeImport)
{
    // Well-formed XML on purpose: the only reason to refuse it is the name of its root.
    hosttest::TempDatei fremd("<?xml version=\"1.0\"?><Steuerfall/>");
    // Trace logging makes the last check meaningful: with logging off, the reader's name would be
    // missing from stderr even if the reader had run.
    const hosttest::Ergebnis e = zupoHost({"check", fremd.pfad(), "--log-level", "trace"});
    EXPECT_EQ(e.exitCode, 2);
    EXPECT_NE(e.err.find("Wurzelelement Steuerfall"), std::string::npos) << e.err;
    // The plug-in's reader was never reached (it would trace its entry).
    EXPECT_EQ(e.err.find("ErklaerungssteuerReader"), std::string::npos) << e.err;

    // A file that does not exist ends with the same code as one with a foreign root, so callers
    // can tell the two apart only by the message.
    const hosttest::Ergebnis fehlt = zupoHost({"check", "/nicht/vorhanden.xml"});
    EXPECT_EQ(fehlt.exitCode, 2);
}

// One example is put into several encodings, so its content stays equal and only declaration and
// bytes vary. The host has to recognise the root in each row; whether the declaration is then read
// is up to the plug-in.
TEST(ZupoHostCheck, DeclarationsInUtf16AndUtf32ReachThePlugin)
{
    const std::string text = hosttest::liesDatei(beispiel("ust2012-korrekt.xml"));
    const std::string deklaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>";
    // The lambda below cuts off exactly this many characters. If the example began differently,
    // the cut would damage the document, hence an assertion that ends the test.
    ASSERT_EQ(text.compare(0, deklaration.size(), deklaration), 0);
    // The declared encoding must agree with the bytes that kodiert makes, or the document would
    // contradict itself. Everything after the declaration is taken over from the example.
    const auto mitKodierung = [&](const std::string& kodierung) {
        return "<?xml version=\"1.0\" encoding=\"" + kodierung + "\"?>" + text.substr(deklaration.size());
    };
    struct Fall {
        const char* name;
        std::string inhalt;
        int exitCode;
        const char* stderrTeil; // the plug-in's code when it does not read the encoding
    };
    // The last two rows pass the host's scan of the root and fail only in the plug-in, which
    // reports 610301006 for them. They hold the present limit of the plug-in's reader, not a
    // refusal by the host.
    const Fall faelle[] = {
        {"UTF-16 LE", hosttest::kodiert(mitKodierung("UTF-16"), 2, false, true), 0, ""},
        {"UTF-16 BE", hosttest::kodiert(mitKodierung("UTF-16"), 2, true, true), 0, ""},
        {"UTF-32 LE", hosttest::kodiert(mitKodierung("UTF-32"), 4, false, true), 0, ""},
        {"UTF-16 LE ohne BOM", hosttest::kodiert(mitKodierung("UTF-16"), 2, false, false), 2, ": 610301006 "},
        {"UTF-32 BE", hosttest::kodiert(mitKodierung("UTF-32"), 4, true, true), 2, ": 610301006 "},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        hosttest::TempDatei datei(fall.inhalt);
        const hosttest::Ergebnis e = zupoHost({"check", datei.pfad()});
        EXPECT_EQ(e.exitCode, fall.exitCode) << e.err;
        EXPECT_NE(e.err.find(fall.stderrTeil), std::string::npos) << e.err;
        // Checked for the failing rows too: it shows that their exit code 2 does not come from the
        // host taking the root for something else.
        EXPECT_EQ(e.err.find("kein Tarvik"), std::string::npos) << e.err;
        if (fall.exitCode == 0) {
            EXPECT_NE(e.out.find("<Erfolg>"), std::string::npos);
        }
    }

    // Exported and printed as well.
    hosttest::TempDatei utf16(faelle[0].inhalt);
    // The input is UTF-16, yet the export starts with a declaration of ISO-8859-15: the encoding
    // of the input is not carried over to the export.
    const hosttest::Ergebnis nds = zupoHost({"export-nds", utf16.pfad()});
    EXPECT_EQ(nds.exitCode, 0) << nds.err;
    EXPECT_EQ(nds.out.compare(0, NDS_ANFANG.size(), NDS_ANFANG), 0);
    hosttest::TempDatei pdf("", ".pdf");
    const hosttest::Ergebnis druck = zupoHost({"print", utf16.pfad(), "-o", pdf.pfad()});
    EXPECT_EQ(druck.exitCode, 0) << druck.err;
    // A PDF starts with these five bytes, so this shows that a PDF was written, not what is on its
    // pages.
    EXPECT_EQ(hosttest::liesDatei(pdf.pfad()).compare(0, 5, "%PDF-"), 0);
}

TEST(ZupoHostCheck, ADoctypeIsRefusedWithItsOwnMessage)
{
    // The first element is wrapped in std::string because a loop over a braced list needs one
    // common type; a bare literal next to the result of kodiert would not compile.
    for (const std::string& text : {std::string("<?xml version=\"1.0\"?><!DOCTYPE Tarvik [<!ENTITY e \"x\">]><Tarvik/>"),
                                     hosttest::kodiert("<?xml version=\"1.0\"?><!DOCTYPE Tarvik><Tarvik/>", 2, true, true)}) {
        hosttest::TempDatei datei(text);
        const hosttest::Ergebnis e = zupoHost({"check", datei.pfad(), "--log-level", "trace"});
        EXPECT_EQ(e.exitCode, 2);
        // stderr is compared as a whole although trace logging is on. A single log line from the
        // plug-in would break the equality, so the test also shows that the refusal comes before
        // the import.
        EXPECT_EQ(e.err, datei.pfad() + ": DOCTYPE ist nicht erlaubt\n");
    }
}

// A FIFO in place of a file the host reads answers at once; the host runs with a time limit, so a
// fault that blocks fails the test instead of hanging the suite.
TEST(ZupoHostInput, AFifoIsNoFileToRead)
{
    // mkdtemp writes the chosen name over the six X, so the pattern has to be a writable array.
    char muster[] = "/tmp/zupo-host-fifo-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    const std::string ordner = muster;
    const std::string fifo = ordner + "/eingabe.xml";
    // The host looks for the list under this name in the folder given with --data-dir, so the FIFO
    // must bear exactly this name to be met.
    const std::string liste = ordner + "/verwendete-telenummern.txt";
    // Nobody opens the two FIFOs for writing. A plain open for reading would therefore wait
    // without end, which is what the time limit turns into a failure.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(liste.c_str(), 0600), 0);
    hosttest::Start start;
    start.zeitlimit = std::chrono::seconds(30);

    // The data folder does not exist either, but stderr has to hold the line about the input
    // alone: the input is refused without a word about the folder.
    const hosttest::Ergebnis eingabe = zupoHost({"check", fifo, "--data-dir", "/nicht/vorhanden"}, start);
    EXPECT_FALSE(eingabe.zeitUeberschritten);
    EXPECT_EQ(eingabe.exitCode, 2);
    EXPECT_EQ(eingabe.err, fifo + ": keine reguläre Datei\n");

    // The list of Telenummern in use is ignored with the warning; the check goes on.
    const hosttest::Ergebnis telenummern = zupoHost({"check", beispiel("ust2012-korrekt.xml"), "--data-dir", ordner}, start);
    EXPECT_FALSE(telenummern.zeitUeberschritten);
    // An unreadable list costs a warning and not the result, so the exit code is that of the
    // declaration itself.
    EXPECT_EQ(telenummern.exitCode, 0);
    EXPECT_EQ(telenummern.err, "zupo-host: Liste der verwendeten Telenummern kann nicht gelesen werden: " + liste + "\n");
    // The result still carries a Telenummer, though the host could not compare it with those in
    // use.
    EXPECT_NE(telenummern.out.find("<Telenummer>"), std::string::npos);

    const hosttest::Ergebnis plugin = zupoHost({"info", "--plugin", fifo}, start); // the last --plugin counts
    EXPECT_FALSE(plugin.zeitUeberschritten);
    EXPECT_EQ(plugin.exitCode, 2);
    EXPECT_EQ(plugin.err, "zupo-host: Plug-in kann nicht geladen werden: " + fifo + ": keine reguläre Datei\n");

    ::unlink(fifo.c_str());
    ::unlink(liste.c_str());
    ::rmdir(ordner.c_str());
}

TEST(ZupoHostInput, AnEmptyDataDirIsRefused)
{
    const hosttest::Ergebnis e = zupoHost({"check", beispiel("ust2012-korrekt.xml"), "--data-dir", ""});
    EXPECT_EQ(e.exitCode, 2);
    EXPECT_EQ(e.out, "");
    // The reason comes first and the usage text follows on the next line. Only this start is
    // compared, so the usage text may change without touching the test.
    const std::string meldung = "zupo-host: --data-dir braucht einen Ordner\nAufruf: zupo-host";
    EXPECT_EQ(e.err.compare(0, meldung.size(), meldung), 0) << e.err;
}

TEST(ZupoHostCommands, InfoSchemaSelectListAndExport)
{
    const hosttest::Ergebnis info = zupoHost({"info"});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    // The four positions give the order in which info lists the services: types 1, 4, 7 and 2, not
    // sorted by number.
    const std::size_t t1 = info.out.find("Typ 1 zupo_plugin_get_selectlistservice_ust");
    const std::size_t t4 = info.out.find("Typ 4 zupo_plugin_get_processinginformation_service_ust");
    const std::size_t t7 = info.out.find("Typ 7 zupo_plugin_get_schema_resolver_service_ust");
    const std::size_t t2 = info.out.find("Typ 2 zupo_plugin_get_dataprocessing_service_ust");
    // This one assertion covers the other three. npos is the greatest value of its type, so if t2
    // was found and t1 < t4 < t7 < t2 holds, none of the smaller positions can be npos.
    ASSERT_NE(t2, std::string::npos) << info.out;
    EXPECT_TRUE(t1 < t4 && t4 < t7 && t7 < t2) << info.out;
    EXPECT_NE(info.out.find("Druckvorlage-Information = 2012_50.xml*1.8.7.11.10"), std::string::npos);
    EXPECT_NE(info.out.find("Typen: 2\n"), std::string::npos);
    EXPECT_NE(info.out.find("getZupoSharedLibFileversion: 2016, 10, 29, 0\n"), std::string::npos);
    EXPECT_NE(info.out.find("allowFirstPagePrinting = false\n"), std::string::npos);

    // Without a name the command prints the name of the main schema; with a name, as further down,
    // it prints the content of that schema.
    const hosttest::Ergebnis hauptschema = zupoHost({"schema"});
    EXPECT_EQ(hauptschema.exitCode, 0);
    EXPECT_EQ(hauptschema.out, "./tarvik0810_eds_000002_extern.xsd\n");
    // The option stands before the command here, and it selects another main schema than the run
    // without it.
    EXPECT_EQ(zupoHost({"--schema-version", "11", "schema"}).out, "./tarvik11_eds_000002_extern.xsd\n");

    const hosttest::Ergebnis schema = zupoHost({"schema", "eds_000002.xsd"});
    EXPECT_EQ(schema.exitCode, 0) << schema.err;
    EXPECT_EQ(schema.out.compare(0, 5, "<?xml"), 0);
    EXPECT_NE(schema.out.find("Jahressteuererklaerung"), std::string::npos);
    EXPECT_EQ(zupoHost({"schema", "unbekannt.xsd"}).exitCode, 2);

    // Exit code 1 with an empty stdout: 610001008 is KEINE_AUSWAHLLISTE in the plug-in's contract,
    // and it is reported on stderr like a finding, not as a failure with 2.
    const hosttest::Ergebnis liste = zupoHost({"select-list", ""});
    EXPECT_EQ(liste.exitCode, 1);
    EXPECT_EQ(liste.out, "");
    EXPECT_NE(liste.err.find("610001008"), std::string::npos);

    const hosttest::Ergebnis nds = zupoHost({"export-nds", beispiel("ust2012-korrekt.xml")});
    EXPECT_EQ(nds.exitCode, 0) << nds.err;
    EXPECT_EQ(nds.out.compare(0, NDS_ANFANG.size(), NDS_ANFANG), 0) << nds.out.substr(0, 60);
}

// The export is a document of its own: standard XML tools read its umlauts, and so does the host.
TEST(ZupoHostCommands, TheExportOfADeclarationWithUmlautsIsAStandaloneDocument)
{
    std::string text = hosttest::liesDatei(beispiel("ust2012-korrekt.xml"));
    // Goes on from p, the place of the last replacement. The loop ends because the new name does
    // not contain the old one; 11 is the length of the old name.
    for (std::size_t p = text.find("Muster GmbH"); p != std::string::npos; p = text.find("Muster GmbH", p))
        text.replace(p, 11, "Müller Söhne GmbH");
    hosttest::TempDatei eds(text);
    // Makes sure that the changed declaration is still free of errors, so that a later failure
    // points to the export and not to the edit.
    ASSERT_EQ(zupoHost({"check", eds.pfad()}).exitCode, 0);

    const hosttest::Ergebnis nds = zupoHost({"export-nds", eds.pfad()});
    ASSERT_EQ(nds.exitCode, 0) << nds.err;
    EXPECT_EQ(nds.out.compare(0, NDS_ANFANG.size(), NDS_ANFANG), 0) << nds.out.substr(0, 80);
    // The umlauts have to stand in the export as characters, not as numeric references, in the
    // encoding its first line declares.
    EXPECT_NE(nds.out.find("<AbsName>Müller Söhne GmbH</AbsName>"), std::string::npos);
    hosttest::TempDatei export_(nds.out);
    // Needs xmllint on the search path; without it the shell returns a code other than 0 and the
    // check fails. --noout leaves only the parse itself, and the single quotes keep the path one
    // word for the shell.
    EXPECT_EQ(std::system(("xmllint --noout '" + export_.pfad() + "'").c_str()), 0);
    // Read back (the NDS carries the data set version 1, which the rules report).
    const hosttest::Ergebnis zurueck = zupoHost({"check", export_.pfad()});
    // Accepts 0 and 1: findings are allowed here, but 2 would mean that the host cannot read its
    // own export.
    EXPECT_LT(zurueck.exitCode, 2) << zurueck.err;
    EXPECT_NE(zurueck.out.find("<Nutzdatenticket>1001</Nutzdatenticket>"), std::string::npos) << zurueck.out;
}

TEST(ZupoHostCommands, UsageErrorsExitTwo)
{
    // x.xml need not exist, as the arguments are judged before the file matters. Among the rows
    // are options that belong to another command, such as -o with check, and a print without its
    // -o.
    const std::vector<std::vector<std::string>> aufrufe = {
        {},
        {"pruefe", "x.xml"},
        {"check"},
        {"check", "x.xml", "--max-fehler", "viele"},
        {"check", "x.xml", "--max-hinweise"},
        {"check", "x.xml", "--log-level", "laut"},
        {"check", "x.xml", "-o", "aus.pdf"},
        {"check", "x.xml", "--entwurf"},
        {"check", "x.xml", "--data-dir", ""},
        {"print", beispiel("ust2012-korrekt.xml")},
        {"schema", "a", "b"},
        {"info", "zuviel"},
        {"check", "x.xml", "--unbekannt", "1"},
        {"check", "x.xml", "--bogus"},
    };
    for (const auto& aufruf : aufrufe) {
        const hosttest::Ergebnis e = zupoHost(aufruf);
        EXPECT_EQ(e.exitCode, 2) << (aufruf.empty() ? "(leer)" : aufruf[0]);
        // Exit code 2 alone would prove little, since a missing file gives it as well. The usage
        // text shows that the arguments were refused.
        EXPECT_NE(e.err.find("Aufruf: zupo-host"), std::string::npos);
    }
}

TEST(ZupoHostCommands, HelpIsTheUsageOnStdout)
{
    // Arguments are judged from left to right, and the first that settles the matter wins. Here -h
    // stands before --bogus and gives the help; with --bogus before --help, as in the next test,
    // the call is an error.
    const std::vector<std::vector<std::string>> aufrufe
        = {{"--help"}, {"-h"}, {"check", "x.xml", "--help"}, {"print", "-h", "--bogus"}, {"--max-fehler", "1", "-h"}};
    for (const auto& aufruf : aufrufe) {
        const hosttest::Ergebnis e = zupoHost(aufruf);
        EXPECT_EQ(e.exitCode, 0) << aufruf[0];
        EXPECT_EQ(e.out.compare(0, 18, "Aufruf: zupo-host "), 0) << e.out;
        EXPECT_NE(e.out.find("--help"), std::string::npos);
        EXPECT_EQ(e.err, "");
    }
}

TEST(ZupoHostCommands, AnUnknownOptionIsNamedAsUnknown)
{
    // The unknown option is placed after the file, before the command, between the two and before
    // --help. Its place must not change the message.
    const std::vector<std::vector<std::string>> aufrufe = {{"check", "x.xml", "--bogus"},
                                                           {"--bogus", "check", "x.xml"},
                                                           {"check", "--bogus", "x.xml"},
                                                           {"check", "x.xml", "--bogus", "--help"}};
    for (const auto& aufruf : aufrufe) {
        const hosttest::Ergebnis e = zupoHost(aufruf);
        EXPECT_EQ(e.exitCode, 2);
        EXPECT_EQ(e.out, "");
        const std::string anfang = "zupo-host: unbekannte Option --bogus\nAufruf: zupo-host ";
        EXPECT_EQ(e.err.compare(0, anfang.size(), anfang), 0) << e.err;
    }
    // An option that takes a value still says when it lacks one.
    const hosttest::Ergebnis ohneWert = zupoHost({"check", "x.xml", "--max-fehler"});
    // The first 46 characters reach as far as the W of the last word, enough to tell this message
    // from the one for an unknown option.
    EXPECT_EQ(ohneWert.err.compare(0, 46, "zupo-host: Option --max-fehler braucht einen W"), 0) << ohneWert.err;
}

// A file that fails is followed by the error lines its run logged, also without logging; a file
// with findings only by its line.
TEST(ZupoHostCheck, AFailedFileSaysWhyAfterItsLine)
{
    const std::string fehlerhaft = beispiel("ust2012-fehlerhaft.xml");
    const std::string befunde = beispiel("ust2012-befunde.xml");
    // The pattern takes in one whole log line with its line feed, so the match can be joined to
    // other lines below. The \D after 32 and 11 keeps longer numbers such as 320 or 110 from
    // matching.
    const std::regex grund("ERROR zupo\\.plugin2: [^\n]*Zeile 32\\D[^\n]*Spalte 11\\D[^\n]*\n");
    const std::string fehlerZeile = fehlerhaft + ": 610301006 Deklarations-XML kann nicht eingelesen werden\n";
    for (const bool logging : {false, true}) {
        SCOPED_TRACE(logging ? "--log-level error" : "ohne Logging");
        // The correct file stands between the two others: it must add nothing to stderr, and the
        // failure before it must not stop the files that follow.
        std::vector<std::string> aufruf = {"check", fehlerhaft, beispiel("ust2012-korrekt.xml"), befunde};
        if (logging)
            aufruf.insert(aufruf.end(), {"--log-level", "error"});
        const hosttest::Ergebnis e = zupoHost(aufruf);
        EXPECT_EQ(e.exitCode, 2);
        std::smatch treffer;
        ASSERT_TRUE(std::regex_search(e.err, treffer, grund)) << e.err;
        // Once: before the line when logging writes it, else after it.
        const std::string erwartet = logging ? treffer.str() + fehlerZeile : fehlerZeile + treffer.str();
        // Compares the whole of stderr, which proves that the reason appears once, that it belongs
        // to the failed file, and that the file with findings gets no log line even with error
        // logging on.
        EXPECT_EQ(e.err, erwartet + befunde + ": 610001002 Fehler gefunden\n");
    }
}

// The second run is the control for the first: it shows that the same check does log lines to
// stderr once asked, so the silence before it means that logging was off.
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

TEST(ZupoHostZeichensatz, ISO885915ToUtf8)
{
    // The row with umlauts must reach the compiler as ISO-8859-15: had the source been saved as
    // UTF-8, its ü would be two bytes and would convert to four. The bytes 80 to 9F map to the
    // code points of the same number, each two bytes in UTF-8. The last row gives its length, as a
    // std::string made from the bare literal would end at the zero byte.
    const std::pair<std::string, std::string> faelle[] = {
        {"", ""},
        {"abc <>\n", "abc <>\n"},
        {"für Größe", "f\xC3\xBCr Gr\xC3\xB6\xC3\x9F" "e"},
        // The places where ISO-8859-15 differs from ISO-8859-1: € Š š Ž ž Œ œ Ÿ.
        {"\xA4\xA6\xA8\xB4\xB8\xBC\xBD\xBE", "\xE2\x82\xAC\xC5\xA0\xC5\xA1\xC5\xBD\xC5\xBE\xC5\x92\xC5\x93\xC5\xB8"},
        {"\x80\x9F\xA0\xFF", "\xC2\x80\xC2\x9F\xC2\xA0\xC3\xBF"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [latin9, utf8] : faelle) {
        EXPECT_EQ(zupo::host::latin9NachUtf8(latin9), utf8) << latin9;
        // Terminaltext has to agree with latin9NachUtf8 when built with true and hand the bytes
        // through unchanged with false.
        EXPECT_EQ(zupo::host::Terminaltext(true)(latin9), utf8);
        EXPECT_EQ(zupo::host::Terminaltext(false)(latin9), latin9);
    }
}

// Texts for a person in UTF-8 under a UTF-8 locale, else as ISO-8859-15; documents as they are, and
// names from the command line as given.
TEST(ZupoHostZeichensatz, MessagesAndLogLinesFollowTheLocale)
{
    char muster[] = "/tmp/zupo-host-zeichen-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    // A folder whose name the shell of a UTF-8 terminal gives in UTF-8 ("Erklärung").
    const std::string ordner = std::string(muster) + "/Erkl\xC3\xA4rung";
    ASSERT_EQ(::mkdir(ordner.c_str(), 0700), 0);
    struct Fall {
        const char* locale;
        const char* ae; // "ä" and "ü" of the host's texts
        const char* ue;
    };
    const Fall faelle[] = {{"LC_ALL=C.UTF-8", "\xC3\xA4", "\xC3\xBC"}, {"LC_ALL=C", "\xE4", "\xFC"}, {"LC_ALL=POSIX", "\xE4", "\xFC"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.locale);
        hosttest::Start start;
        // LC_ALL takes precedence over LANG and the other LC_ variables, so the row decides the
        // locale whatever the tests themselves were started with.
        start.umgebung = {fall.locale};
        // A folder passed as the file is enough to get a message that contains an umlaut of the
        // host's own.
        const hosttest::Ergebnis meldung = zupoHost({"check", ordner}, start);
        EXPECT_EQ(meldung.exitCode, 2);
        // Two encodings can meet in one line: under LC_ALL=C the folder name keeps its UTF-8 bytes
        // C3 A4, while the ä of the message is the single byte E4. Converting the finished line as
        // a whole would spoil the name.
        EXPECT_EQ(meldung.err, ordner + ": keine regul" + fall.ae + "re Datei\n");

        const hosttest::Ergebnis log = zupoHost({"check", beispiel("ust2012-befunde.xml"), "--log-level", "debug"}, start);
        EXPECT_EQ(log.exitCode, 1);
        EXPECT_NE(log.err.find(std::string("DEBUG zupo.plugin2: Beginne Verarbeitung von Spezielle Vorsatz-Checks f") + fall.ue
                               + "r die USt\n"),
                  std::string::npos)
            << log.err.substr(0, 2000);
        // The result document keeps the bytes it declares.
        EXPECT_EQ(log.out.compare(0, 44, "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"), 0);
        // The ä in this literal is the ISO-8859-15 byte, also in the row with the UTF-8 locale.
        // Only text for a person is converted, so the document still fits its declaration.
        EXPECT_NE(log.out.find("Summe der einzelnen Beträge"), std::string::npos);
    }
    ::rmdir(ordner.c_str());
    ::rmdir(muster);
}

} // namespace
