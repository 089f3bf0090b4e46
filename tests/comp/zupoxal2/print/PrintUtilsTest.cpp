/*
 * Checks how a print job gets its output name, its page template and its result code, with
 * settings, logger, file system and print service replaced by fakes. Names are tried against a
 * real temporary data directory, templates against the setting and the embedded copy, and the
 * print loop against a service that records its calls and follows a script. The fixtures for
 * templates and for the loop extend the one that creates the data directory. Settings and log
 * lines are shared state of the fakes, so resetHost in the middle of a test also discards the
 * configured directory and the lines logged so far.
 */
#include "comp/zupoxal2/print/PrintUtils.h"

#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "platform/plugin2/IPrintDaten.h"
#include "platform/print2/PrintException.h"
#include "platform/print2/PrintService.h"
#include "tests/support/FakeDateisystem.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zupo::test::einstellungen;
using zupo::test::FakeDateisystem;
using zupo::test::testLogger;
using zupo::xal2::PrintUtils;
namespace fs = std::filesystem;

const std::string XML_DEKLARATION = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>";

// The attribute text is inserted unchanged, so the caller writes the quotation marks itself:
// template="est" gives a zupoprint root with just this attribute and no content.
std::string vorlageMitWurzel(const std::string& attribute, const std::string& inhalt = std::string())
{
    return XML_DEKLARATION + "<zupoprint " + attribute + ">" + inhalt + "</zupoprint>";
}
// Built with the declaration above at program start. Constants of one source file are initialised
// from top to bottom, so this one has to stay below XML_DEKLARATION.
const std::string GUELTIGE_VORLAGE
    = vorlageMitWurzel("template=\"ust\" xa-veranlagungszeitraum=\"2012\" xa-datenart=\"50\"", "<laufdaten/>");

// The data directory is a real folder (relative names are resolved in it) with a folder "sub".
class PrintUtilsTest : public ::testing::Test {
protected:
    // The order matters: resetHost clears the settings, so the data directory can only be entered
    // after it.
    void SetUp() override
    {
        zupo::test::resetHost();
        FakeDateisystem::installieren();
        // A writable array, because mkdtemp replaces the six X characters in place with a unique
        // ending.
        char muster[] = "/tmp/zupo-daten-XXXXXX";
        ASSERT_NE(::mkdtemp(muster), nullptr);
        daten = muster;
        fs::create_directory(daten + "/sub");
        einstellungen().pfade["basis.data_dir"] = daten;
    }
    void TearDown() override
    {
        fs::remove_all(daten);
        // Every path and file system object handed out by the fake has to be given back, and each
        // test of this fixture is checked for it. The counters are compared before the fake is
        // removed.
        EXPECT_EQ(FakeDateisystem::erzeugteDateipfade, FakeDateisystem::geloeschteDateipfade);
        EXPECT_EQ(FakeDateisystem::erzeugteDateisystemObjekte, FakeDateisystem::geloeschteDateisystemObjekte);
        FakeDateisystem::entfernen();
    }

    zupo::test::TestKontext kontext;
    std::string daten;
};

// --- getOutputFileName

struct NamensFall {
    const char* ausgabename;
    const char* ticket;
    // With several blocks the ticket becomes part of the name, and only then is it examined.
    bool mehrereBloecke;
    const char* erwartet; // "D" stands for the data directory
    const char* meldung;  // level-4 line, or null for none
};

// The name of each case and the level-4 lines logged on the way.
void pruefeNamen(zupo::test::TestKontext& kontext, const std::string& daten, const std::vector<NamensFall>& faelle)
{
    for (const NamensFall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.ausgabename) + " | " + fall.ticket);
        // The lines of the previous case would otherwise be counted for this one.
        testLogger().reset();
        // "D/sub/out.pdf" becomes the data directory followed by "/sub/out.pdf", as the pointer
        // plus one skips the D. For an empty expectation the first character is the terminator, so
        // it stays empty and stands for a refused name.
        const std::string erwartet = fall.erwartet[0] == 'D' ? daten + (fall.erwartet + 1) : fall.erwartet;
        EXPECT_EQ(erwartet, PrintUtils::getOutputFileName(&kontext, fall.ausgabename, fall.ticket, fall.mehrereBloecke));
        // The list must match exactly, so a case without a message also fails if any level-4 line
        // appears.
        EXPECT_EQ(fall.meldung != nullptr ? std::vector<std::string>{fall.meldung} : std::vector<std::string>{},
                  testLogger().texte(4));
    }
}

// An absolute name is kept even with ".." in it, while a relative one goes below the data
// directory and may not climb out. With several blocks the ticket replaces %t or, if there is
// none, goes before the extension: "out.pdf" with "A-1_b.c" gives "out_A-1_b.c.pdf". With a single
// block %t stays as it is, and even the ticket "../x" does no harm to the result because it is not
// used.
TEST_F(PrintUtilsTest, AusgabedateinameNachDenRegeln)
{
    const char* NAME = "Ausgabedateiname nicht zulaessig";
    const char* TICKET = "Nutzdatenticket im Dateinamen nicht zulaessig";
    pruefeNamen(kontext, daten, {
        {"/pdf/out.pdf", "T1", false, "/pdf/out.pdf", nullptr},
        {"/pdf/../out.pdf", "T1", false, "/pdf/../out.pdf", nullptr},
        {"out_%t.pdf", "T1", false, "D/out_%t.pdf", nullptr},
        {"sub/out.pdf", "T1", false, "D/sub/out.pdf", nullptr},
        {"out_%t.pdf", "T1", true, "D/out_T1.pdf", nullptr},
        {"out_%t.pdf", "T2", true, "D/out_T2.pdf", nullptr},
        {"out.pdf", "A-1_b.c", true, "D/out_A-1_b.c.pdf", nullptr},
        {"/pdf/out.pdf", "T2", true, "/pdf/out_T2.pdf", nullptr},
        {"out.pdf", "../x", false, "D/out.pdf", nullptr},
        {"", "T1", false, "", NAME},
        {"../x.pdf", "T1", false, "", NAME},
        {"sub/../../x.pdf", "T1", false, "", NAME},
        {"..", "T1", false, "", NAME},
        {"out_%t.pdf", "../x", true, "", TICKET},
        {"out.pdf", "a/b", true, "", TICKET},
        {"out.pdf", "a..b", true, "", TICKET},
        {"out.pdf", "T 1", true, "", TICKET},
        {"out.pdf", "T\xdc", true, "", TICKET},
    });
}

TEST_F(PrintUtilsTest, RelativerNameBleibtAuchUeberSymbolischeVerweiseImDatenverzeichnis)
{
    char muster[] = "/tmp/zupo-draussen-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    const std::string draussen = muster;
    // Of the folder links, "raus" leads to the other directory and "oben" to the parent of the
    // data directory, so both leave it. "drinnen" leads to "sub", and "sub/hoch" leads from "sub"
    // back up to the data directory itself, so both stay inside. The cases show that the real
    // place of the folder decides, not the spelling of the name.
    fs::create_directory_symlink(draussen, daten + "/raus");
    fs::create_directory_symlink(daten + "/sub", daten + "/drinnen");
    fs::create_directory_symlink("..", daten + "/sub/hoch");
    fs::create_directory_symlink("..", daten + "/oben");
    fs::create_symlink(draussen + "/ziel.pdf", daten + "/verweis.pdf");
    const char* NAME = "Ausgabedateiname nicht zulaessig";
    pruefeNamen(kontext, daten, {
        {"raus/out.pdf", "T1", false, "", NAME},
        {"raus/out_%t.pdf", "T1", true, "", NAME},
        {"oben/out.pdf", "T1", false, "", NAME},
        // A folder that does not exist holds nothing that could be written: the write test refuses it.
        {"fehlt/out.pdf", "T1", false, "D/fehlt/out.pdf", nullptr},
        {"drinnen/out.pdf", "T1", false, "D/drinnen/out.pdf", nullptr},
        {"sub/hoch/out.pdf", "T1", false, "D/sub/hoch/out.pdf", nullptr},
        // The file's own name is not followed: the print replaces a link standing there.
        {"verweis.pdf", "T1", false, "D/verweis.pdf", nullptr},
        // Absolute names stand as they are.
        {"/tmp/x/y.pdf", "T1", false, "/tmp/x/y.pdf", nullptr},
    });

    // A data directory reached through a link itself holds what lies below its target.
    einstellungen().pfade["basis.data_dir"] = daten + "/drinnen";
    // The result keeps the path as configured, with the link in it, and does not replace it with
    // the link's target.
    EXPECT_EQ(daten + "/drinnen/out.pdf", PrintUtils::getOutputFileName(&kontext, "out.pdf", "T1", false));
    // The fixture removes only the data directory. Deleting that later does not follow the links
    // in it, so this second directory has to be removed here.
    fs::remove_all(draussen);
}

// For a relative name the target is given twice: as a full path, and as a folder with the name
// inside it. An absolute name leaves the folder and the inner name empty. An empty data directory
// counts as the current one, which gives the folder "." and a path without a prefix.
TEST_F(PrintUtilsTest, AusgabezielNenntBeiRelativemNamenDasDatenverzeichnisUndDenNamenDarin)
{
    // The folder has %t in its own name. Replacing the placeholder in the joined path would change
    // the folder as well, so this case shows that only the file name is treated.
    fs::create_directory(daten + "/a%tb");
    const struct Fall {
        std::string datenverzeichnis;
        const char* ausgabename;
        bool mehrereBloecke;
        std::string pfad, ordner, imOrdner;
    } faelle[] = {
        {daten, "sub/out.pdf", false, daten + "/sub/out.pdf", daten, "sub/out.pdf"},
        {daten, "sub/out.pdf", true, daten + "/sub/out_T1.pdf", daten, "sub/out_T1.pdf"},
        {daten, "out_%t.pdf", true, daten + "/out_T1.pdf", daten, "out_T1.pdf"},
        // The ticket goes into the name, not into the data directory.
        {daten + "/a%tb", "out_%t.pdf", true, daten + "/a%tb/out_T1.pdf", daten + "/a%tb", "out_T1.pdf"},
        {"", "out.pdf", false, "out.pdf", ".", "out.pdf"},
        {daten, "/pdf/out.pdf", true, "/pdf/out_T1.pdf", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datenverzeichnis + " | " + f.ausgabename);
        einstellungen().pfade["basis.data_dir"] = f.datenverzeichnis;
        const PrintUtils::Ausgabeziel ziel = PrintUtils::getOutputTarget(&kontext, f.ausgabename, "T1", f.mehrereBloecke);
        EXPECT_EQ(f.pfad, ziel.pfad);
        EXPECT_EQ(f.ordner, ziel.ordner);
        EXPECT_EQ(f.imOrdner, ziel.imOrdner);
    }
}

TEST_F(PrintUtilsTest, AusgabedateinameOhneHostObjekte)
{
    // Takes away the factory for the settings, the first link in the chain of host objects. Each
    // step below lets the next link fail and expects an empty name together with the message for
    // that link.
    zupo::test::setFactory(1, nullptr);
    EXPECT_EQ("", PrintUtils::getOutputFileName(&kontext, "out.pdf", "T1", false));
    EXPECT_TRUE(testLogger().hat("Factory fuer ZUPO-Einstellungen koennen nicht instanziiert werden"));

    zupo::test::resetHost();
    // The factory is back after the reset but delivers no object, which leads to a different
    // message.
    einstellungen().liefertKeinObjekt = true;
    EXPECT_EQ("", PrintUtils::getOutputFileName(&kontext, "out.pdf", "T1", false));
    EXPECT_TRUE(testLogger().hat("Kann Objekt fuer ZUPO-Einstellungen nicht instanziieren"));

    // After this reset the data directory is not configured at all. That is an error, unlike the
    // configured but empty value in the test before.
    zupo::test::resetHost();
    EXPECT_EQ("", PrintUtils::getOutputFileName(&kontext, "out.pdf", "T1", false));
    EXPECT_TRUE(testLogger().hat("Fehler beim Auslesen der Eigenschaft \"basis.data_dir\""));

    einstellungen().pfade["basis.data_dir"] = daten;
    // The path object is now the failing part, with a valid data directory in place. The flag is
    // static in the fake and has to be taken back before the next step.
    FakeDateisystem::keinDateipfad = true;
    EXPECT_EQ("", PrintUtils::getOutputFileName(&kontext, "out.pdf", "T1", false));
    EXPECT_TRUE(testLogger().hat("Kann Dateipfad-Objekt nicht instanziieren"));
    FakeDateisystem::keinDateipfad = false;

    // A path that cannot be split gives no name for several blocks.
    EXPECT_EQ("", PrintUtils::getOutputFileName(&kontext, "/pdf/", "T1", true));
    EXPECT_TRUE(testLogger().hat("Kann Namen der Ausgabedatei fuer den Druck nicht bestimmen: Zerlegung in "
                                 "Pfadbestandteile schlaegt fehl"));
}

// --- getPageDescription

class SeitenbeschreibungTest : public PrintUtilsTest {
protected:
    // The base set-up runs first because it resets the fakes. The template files get a folder of
    // their own, apart from the data directory, and the tear-down works in reverse order.
    void SetUp() override
    {
        PrintUtilsTest::SetUp();
        ordner = fs::temp_directory_path() / ("druckvorlage_" + std::to_string(::getpid()));
        fs::create_directories(ordner);
    }
    void TearDown() override
    {
        fs::remove_all(ordner);
        PrintUtilsTest::TearDown();
    }
    // Writes the text in binary mode and returns the full path. The stream is a temporary that is
    // closed at the end of its statement, so the content is on disk before the path is used.
    std::string datei(const std::string& name, const std::string& inhalt)
    {
        const fs::path pfad = ordner / name;
        std::ofstream(pfad, std::ios::binary) << inhalt;
        return pfad.string();
    }
    // Passes the embedded template with its stored size, trailer included, so the outcome of a
    // test depends only on the setting and the state of the fakes.
    bool lies(std::string& vorlage)
    {
        return PrintUtils::getPageDescription(&kontext, zupo::xal2::packedDruckvorlage,
                                              zupo::xal2::packedDruckvorlage_storedSize, zupo::xal2::DRUCKVORLAGE_INFO,
                                              vorlage);
    }
    // Judges by length and by the XML declaration at the start. That is enough to tell the
    // embedded template from the short ones used here, and the next test compares the content in
    // full.
    bool istEingebettet(const std::string& vorlage) const
    {
        return vorlage.size() == zupo::xal2::packedDruckvorlage_unpackedSize
               && vorlage.compare(0, XML_DEKLARATION.size(), XML_DEKLARATION) == 0;
    }

    fs::path ordner;
};

TEST_F(SeitenbeschreibungTest, OhneEinstellungDieEingebetteteVorlage)
{
    // Starts with other content to show that the text is replaced and not appended to.
    std::string vorlage = "alt";
    EXPECT_TRUE(lies(vorlage));
    EXPECT_TRUE(istEingebettet(vorlage));
    // Without a setting there is no file to look for, so no file system object may be created.
    EXPECT_EQ(0, FakeDateisystem::erzeugteDateisystemObjekte);

    // The embedded text is the generated file, byte for byte.
    const fs::path quelle = fs::path(__FILE__).parent_path() / "../../../../resources/2012_50.xml";
    // The path is derived from the location of this source file, so the source tree has to be
    // present when the test runs. If the file cannot be opened, the content stays empty and the
    // comparison fails.
    std::ifstream datei(quelle, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    // Compared inside EXPECT_TRUE, which keeps a failure from printing both complete templates.
    EXPECT_TRUE(inhalt.str() == vorlage);
}

TEST_F(SeitenbeschreibungTest, EinstellungNachDenRegeln)
{
    // The comment alone is 2 * 1024 * 1024 = 2097152 characters long, so the file exceeds 2 MiB by
    // its declaration and root element. Its root is valid, which leaves the size as the only
    // ground for refusal.
    const std::string gross = vorlageMitWurzel("template=\"ust\" xa-veranlagungszeitraum=\"2012\" xa-datenart=\"50\"",
                                               "<!--" + std::string(2u * 1024u * 1024u, 'x') + "-->");
    struct Fall {
        std::string name;
        std::string einstellung;
        bool extern_; // the setting's template is used
    };
    // The setting may hold the XML text itself or the path of a file. The accepted cases vary in
    // the source and the encoding. The refused ones each break a rule for the root, the syntax, a
    // DOCTYPE, the size or the file. The files are written while this list is being built.
    const std::vector<Fall> faelle = {
        {"XML-Text", GUELTIGE_VORLAGE, true},
        {"XML-Text ohne Deklaration der Kodierung",
         "<?xml version=\"1.0\"?><zupoprint template=\"ust\" "
         "xa-veranlagungszeitraum=\"2012\" xa-datenart=\"50\">Müller €</zupoprint>",
         true},
        {"XML-Text in UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zupoprint template=\"ust\" "
         "xa-veranlagungszeitraum=\"2012\" xa-datenart=\"50\">M\xc3\xbcller</zupoprint>",
         true},
        {"Datei", datei("gut.xml", GUELTIGE_VORLAGE), true},
        {"falsche Datenart", vorlageMitWurzel("template=\"ust\" xa-veranlagungszeitraum=\"2012\" xa-datenart=\"51\""),
         false},
        {"falsches Jahr", vorlageMitWurzel("template=\"ust\" xa-veranlagungszeitraum=\"2013\" xa-datenart=\"50\""),
         false},
        {"andere Wurzel",
         XML_DEKLARATION
             + "<andere template=\"ust\" xa-veranlagungszeitraum=\"2012\" "
               "xa-datenart=\"50\"/>",
         false},
        {"DOCTYPE",
         XML_DEKLARATION
             + "<!DOCTYPE zupoprint [<!ENTITY e \"x\">]><zupoprint template=\"ust\" "
               "xa-veranlagungszeitraum=\"2012\" xa-datenart=\"50\">&e;</zupoprint>",
         false},
        {"kaputtes XML", "<?xml version=\"1.0\"?><zupoprint template=\"ust", false},
        {"Attributname ohne ISO-8859-15-Form",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zupoprint \xd0\x96=\"x\" template=\"ust\" "
         "xa-veranlagungszeitraum=\"2012\" xa-datenart=\"50\"/>",
         false},
        {"Datei ueber 2 MiB", datei("gross.xml", gross), false},
        {"Datei mit falscher Wurzel", datei("falsch.xml", vorlageMitWurzel("template=\"est\"")), false},
        {"Verzeichnis", ordner.string(), false},
        {"fehlende Datei", (ordner / "fehlt.xml").string(), false},
        {"weder XML noch Datei", "kein Dateiname", false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Clears the setting and the log of the previous case, so the exact comparison of level-4
        // lines covers this case alone.
        zupo::test::resetHost();
        einstellungen().texte["zupo.druckvorlage"] = fall.einstellung;
        std::string vorlage;
        // True for a refused setting as well, since the embedded template takes its place and the
        // print can go on.
        EXPECT_TRUE(lies(vorlage));
        if (fall.extern_) {
            // For a file the result is its content and not the path in the setting. XML text comes
            // back unchanged, so the UTF-8 case keeps its own encoding and declaration.
            EXPECT_TRUE((fall.name == "Datei" ? GUELTIGE_VORLAGE : fall.einstellung) == vorlage);
            EXPECT_TRUE(testLogger().hat("zupo::xal2::PrintUtils::getPageDescription  Externe Druckvorlage verwendet"));
            EXPECT_TRUE(testLogger().texte(4).empty());
        } else {
            EXPECT_TRUE(istEingebettet(vorlage));
            // One general line whatever the reason for the refusal, with no further level-4 line
            // from the parser or the file access.
            EXPECT_EQ(std::vector<std::string>{"Die in den Einstellungen uebergebene Druckvorlage ist nicht "
                                               "zulaessig, die eingebettete Druckvorlage wird verwendet"},
                      testLogger().texte(4));
        }
    }
}

TEST_F(SeitenbeschreibungTest, XmlTextBrauchtKeinDateisystem)
{
    // The setting is recognised as XML text by itself, without first being tried as a file name.
    einstellungen().texte["zupo.druckvorlage"] = GUELTIGE_VORLAGE;
    std::string vorlage;
    EXPECT_TRUE(lies(vorlage));
    EXPECT_EQ(0, FakeDateisystem::erzeugteDateisystemObjekte);
}

TEST_F(SeitenbeschreibungTest, OhneEinstellungsobjektDieEingebetteteVorlage)
{
    zupo::test::setFactory(1, nullptr);
    std::string vorlage;
    EXPECT_TRUE(lies(vorlage));
    EXPECT_TRUE(istEingebettet(vorlage));
    // Two lines in this order, from the missing factory and from the missing object that follows
    // from it. The embedded template does not depend on the settings, so the call still succeeds.
    EXPECT_EQ((std::vector<std::string>{"Factory fuer ZUPO-Einstellungen koennen nicht instanziiert werden",
                                        "Kann Objekt fuer ZUPO-Einstellungen nicht instanziieren"}),
              testLogger().texte(4));
}

TEST_F(SeitenbeschreibungTest, KaputterStromGibtFalschUndLeerenText)
{
    std::vector<unsigned char> kaputt(zupo::xal2::packedDruckvorlage,
                                      zupo::xal2::packedDruckvorlage + zupo::xal2::packedDruckvorlage_storedSize);
    // Inverts all bits of one byte in the middle of the stream, so unpacking fails either on the
    // data or on the checksum that zlib keeps at its end.
    kaputt[kaputt.size() / 2] ^= 0xff;
    std::string vorlage = "alt";
    EXPECT_FALSE(PrintUtils::getPageDescription(&kontext, kaputt.data(), static_cast<unsigned>(kaputt.size()),
                                                zupo::xal2::DRUCKVORLAGE_INFO, vorlage));
    // The old content has to be gone, because a caller that passes the text on must not print with
    // a stale template.
    EXPECT_EQ("", vorlage);
    // Cut short.
    EXPECT_FALSE(PrintUtils::getPageDescription(&kontext, zupo::xal2::packedDruckvorlage, 100,
                                                zupo::xal2::DRUCKVORLAGE_INFO, vorlage));
    EXPECT_EQ("", vorlage);
}

// --- createPdf with a scripted print service

struct DruckAufruf {
    bool mehrereBloecke;
    int flags;
    std::string ausgabedateiname;
    int index;
    int anzahl;
    std::string ticket;
    std::string vorlage;
    std::string ordner;   // of getAusgabeImOrdner, "-" for none
    std::string imOrdner;
};

// Takes the place of the real service: it notes what createPdf hands over and returns what the
// test prescribes, so no PDF is made.
class SkriptDruckdienst : public zupoprint2::PrintService {
public:
    int print(zupo::plugin2::iface::Bearbeitungsvorgang*, zupo::plugin2::iface::IPrintDaten* daten,
              const std::string& vorlage, bool mehrereBloecke, int flags) override
    {
        std::string ordner;
        std::string imOrdner;
        // The dash marks a call that named no folder, which keeps it apart from one that named an
        // empty folder.
        if (!daten->getAusgabeImOrdner(ordner, imOrdner))
            ordner = "-";
        // The values are copied because the print data is only sure to exist during the call. The
        // entry is added before the script runs, so the size of the list is the number of the
        // current call and a call that throws is recorded too.
        aufrufe.push_back({mehrereBloecke, flags, daten->getAusgabedateiname(), daten->getNutzdatenblockIndex(),
                           daten->getAnzahlNutzdatenbloecke(), daten->getNutzdatenblock()->getNutzdatenTicket(),
                           vorlage, ordner, imOrdner});
        if (verhalten) {
            return verhalten(static_cast<int>(aufrufe.size()));
        }
        // Without a script every print succeeds.
        return 0;
    }

    std::vector<DruckAufruf> aufrufe;
    std::function<int(int)> verhalten; // gets the call number from 1
};

class CreatePdfTest : public PrintUtilsTest {
protected:
    void SetUp() override
    {
        PrintUtilsTest::SetUp();
        fall.ausgabedateiname = "out_%t.pdf";
        // The process refers to the member above and does not copy it, so a test can change the
        // file name afterwards and the next call sees it.
        vorgang.fallinformation = &fall;
    }
    void bloecke(const std::vector<std::string>& tickets)
    {
        // The blocks stand in the list in the order of the tickets, and their index follows from
        // it. An empty argument still sets a list, which is a different case from having no data
        // at all.
        auto* liste = new zupo::xal2::XALNutzdatenListe();
        for (const std::string& ticket : tickets) {
            auto block = std::make_shared<zupo::xal2::XALErklDaten>();
            block->setNutzdatenTicket(ticket);
            liste->add(block);
        }
        vorgang.setNutzdaten(liste);
    }
    // The parameters passed as null here are not needed, since the scripted service does not use
    // them.
    std::int32_t drucke(const std::string& vorlage = GUELTIGE_VORLAGE)
    {
        return PrintUtils::createPdf(&kontext, &vorgang, &dienst, nullptr, vorlage, nullptr);
    }

    zupo::test::FakeFallinformation fall;
    zupo::test::TestVorgang vorgang;
    SkriptDruckdienst dienst;
};

// Fulfils the interface but is not the list type that createPdf works with.
class FremdeNutzdaten : public zupo::plugin2::iface::INutzdaten {
public:
    void dump(zupo::plugin2::iface::HostLogger*) const override {}
};

TEST_F(CreatePdfTest, OhneEigeneNutzdatenlisteKeinDruck)
{
    // No data has been set at this point. The foreign data in the next step has to lead to the
    // same code and the same message.
    EXPECT_EQ(610001001, drucke());
    vorgang.setNutzdaten(new FremdeNutzdaten());
    EXPECT_EQ(610001001, drucke());
    EXPECT_EQ((std::vector<std::string>{"Keine Nutzdaten vorhanden", "Keine Nutzdaten vorhanden"}),
              testLogger().texte(4));
    EXPECT_TRUE(dienst.aufrufe.empty());
}

TEST_F(CreatePdfTest, KaputteEingebetteteVorlageKeinDruck)
{
    // One valid block is there, so the unusable template is the only reason left for the refusal.
    bloecke({"T1"});
    std::vector<unsigned char> kaputt(zupo::xal2::packedDruckvorlage,
                                      zupo::xal2::packedDruckvorlage + zupo::xal2::packedDruckvorlage_storedSize);
    kaputt[10] ^= 0xff;
    std::string vorlage;
    EXPECT_FALSE(PrintUtils::getPageDescription(&kontext, kaputt.data(), static_cast<unsigned>(kaputt.size()),
                                                zupo::xal2::DRUCKVORLAGE_INFO, vorlage));
    // The failed unpacking left an empty text. createPdf rejects it before the service is called
    // even once.
    EXPECT_EQ(610001001, drucke(vorlage));
    EXPECT_TRUE(dienst.aufrufe.empty());
}

TEST_F(CreatePdfTest, KeinBlockGibtNull)
{
    bloecke({});
    // An empty list is not an error: the start and end lines are logged, but there is nothing to
    // print.
    EXPECT_EQ(0, drucke());
    EXPECT_TRUE(dienst.aufrufe.empty());
    EXPECT_TRUE(testLogger().hat("Beginne PDF-Erstellung von 0 Nutzdatenbloecken"));
    EXPECT_TRUE(testLogger().hat("Beende PDF-Erstellung: Keine Fehler"));
}

TEST_F(CreatePdfTest, EinBlockBehaeltDenNamen)
{
    bloecke({"T1"});
    EXPECT_EQ(0, drucke());
    ASSERT_EQ(1u, dienst.aufrufe.size());
    const DruckAufruf& aufruf = dienst.aufrufe[0];
    EXPECT_FALSE(aufruf.mehrereBloecke);
    EXPECT_EQ(0, aufruf.flags);
    // With one block the placeholder is not replaced, although the block has a ticket.
    EXPECT_EQ(daten + "/out_%t.pdf", aufruf.ausgabedateiname);
    EXPECT_EQ(daten, aufruf.ordner);
    EXPECT_EQ("out_%t.pdf", aufruf.imOrdner);
    EXPECT_EQ(0, aufruf.index);
    EXPECT_EQ(1, aufruf.anzahl);
    EXPECT_EQ(GUELTIGE_VORLAGE, aufruf.vorlage);
    // Level 2 frames the whole run and gives the number of blocks, while level 1 frames each block
    // and counts from 0.
    EXPECT_EQ((std::vector<std::string>{"Beginne PDF-Erstellung von 1 Nutzdatenbloecken",
                                        "Beende PDF-Erstellung: Keine Fehler"}),
              testLogger().texte(2));
    EXPECT_EQ((std::vector<std::string>{"Beginn PDF-Erstellung des 0-ten Nutzdatenblocks",
                                        "Beende PDF-Erstellung des 0-ten Nutzdatenblocks: Keine Fehler"}),
              testLogger().texte(1));
}

TEST_F(CreatePdfTest, ZweiBloeckeMitTicketImNamen)
{
    bloecke({"T1", "T2"});
    EXPECT_EQ(0, drucke());
    ASSERT_EQ(2u, dienst.aufrufe.size());
    EXPECT_TRUE(dienst.aufrufe[0].mehrereBloecke);
    // The placeholder is filled with the ticket of the block being printed, which gives each block
    // a file of its own.
    EXPECT_EQ(daten + "/out_T1.pdf", dienst.aufrufe[0].ausgabedateiname);
    EXPECT_EQ(daten + "/out_T2.pdf", dienst.aufrufe[1].ausgabedateiname);
    EXPECT_EQ("out_T2.pdf", dienst.aufrufe[1].imOrdner);

    // An absolute name stands as it is.
    dienst.aufrufe.clear();
    fall.ausgabedateiname = "/pdf/out_%t.pdf";
    EXPECT_EQ(0, drucke());
    ASSERT_EQ(2u, dienst.aufrufe.size());
    // The ticket is filled in here too, but the data directory is not put in front. The service
    // therefore gets no folder, which the dash in the record shows.
    EXPECT_EQ("/pdf/out_T2.pdf", dienst.aufrufe[1].ausgabedateiname);
    EXPECT_EQ("-", dienst.aufrufe[1].ordner);
    EXPECT_EQ(1, dienst.aufrufe[1].index);
    EXPECT_EQ(2, dienst.aufrufe[1].anzahl);
    EXPECT_EQ("T2", dienst.aufrufe[1].ticket);
}

TEST_F(CreatePdfTest, FehlercodeBeendetDieSchleife)
{
    bloecke({"T1", "T2", "T3"});
    // Fails on the second of three calls, so a count of two below proves that the third block is
    // no longer tried.
    dienst.verhalten = [](int nummer) { return nummer == 2 ? 690001005 : 0; };
    // The service's code is returned unchanged and also appears in the log line.
    EXPECT_EQ(690001005, drucke());
    EXPECT_EQ(2u, dienst.aufrufe.size());
    EXPECT_EQ((std::vector<std::string>{"Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = "
                                        "zupo_fehlercode: [690001005]"}),
              testLogger().texte(4));
    EXPECT_FALSE(testLogger().hat("Beende PDF-Erstellung: Keine Fehler"));
}

TEST_F(CreatePdfTest, AusnahmeDesDruckdienstsGibtDruckfehler)
{
    bloecke({"T1", "T2"});
    // The return type has to be written out: a body that only throws would be deduced as void,
    // which does not fit a function returning int.
    dienst.verhalten = [](int) -> int { throw zupoprint2::PrintException("kaputt", "datei.cpp", 7); };
    // The exception does not leave createPdf. It becomes the general print error, and the second
    // block is not printed.
    EXPECT_EQ(610001001, drucke());
    EXPECT_EQ(1u, dienst.aufrufe.size());
    ASSERT_EQ(1u, testLogger().texte(4).size());
    // Position 0 means that the line begins with this text. What follows comes from the exception
    // and is left open.
    EXPECT_EQ(0u, testLogger().texte(4)[0].find("Es wurde eine Ausnahme beim Druck erzeugt und gefangen: "));
}

TEST_F(CreatePdfTest, UnzulaessigerNameOderKeineFallinformationKeinDruck)
{
    bloecke({"T1", "../x"});
    // The name is determined block by block right before the print, so the first block has already
    // been printed when the second ticket is refused.
    EXPECT_EQ(610001032, drucke());
    EXPECT_EQ(1u, dienst.aufrufe.size()); // the first block's name was fine
    EXPECT_TRUE(testLogger().hat("Nutzdatenticket im Dateinamen nicht zulaessig"));

    dienst.aufrufe.clear();
    fall.ausgabedateiname = "";
    // An empty file name fails at the first block, with the same code as a refused ticket.
    EXPECT_EQ(610001032, drucke());
    EXPECT_TRUE(dienst.aufrufe.empty());

    // Without case information there is no file name to start from, and the result is again the
    // code for an unusable name.
    vorgang.fallinformation = nullptr;
    EXPECT_EQ(610001032, drucke());
    EXPECT_TRUE(dienst.aufrufe.empty());
}

// --- Template information and result codes

TEST(DruckvorlageInfoTest, InformationUndFehlercode)
{
    // File name and label, joined by an asterisk.
    EXPECT_EQ("2012_50.xml*1.8.7.11.10", zupo::xal2::buildDruckvorlageInformation(zupo::xal2::DRUCKVORLAGE_INFO));
    std::ostringstream text;
    // The stream is switched to hexadecimal beforehand, and the number still has to appear in
    // decimal. The comparison of addresses shows that the same stream is returned, so calls can be
    // chained.
    text << std::hex;
    EXPECT_EQ(&text, &zupo::xal2::printFehlercode(text, 610501004));
    EXPECT_EQ("zupo_fehlercode: [610501004]", text.str());
}

TEST(DruckvorlageInfoTest, GepackteVorlageMitTrailer)
{
    using namespace zupo::xal2;
    EXPECT_EQ("1.8.7.11.10", DRUCKVORLAGE_INFO.label);
    EXPECT_EQ("50", DRUCKVORLAGE_INFO.datenart);
    EXPECT_EQ("2012", DRUCKVORLAGE_INFO.veranlagungszeitraum);
    EXPECT_EQ("2012_50.xml", DRUCKVORLAGE_INFO.dateiname);
    EXPECT_EQ(packedDruckvorlage_unpackedSize, DRUCKVORLAGE_INFO.entpackteGroesse);
    const std::string trailer = "@(#)DruckVorlage|" + std::to_string(packedDruckvorlage_packedSize) + "|"
                                + std::to_string(packedDruckvorlage_unpackedSize) + "|2012_50.xml";
    // The stored bytes are the compressed stream, the trailer and one closing zero. With 1000
    // packed and 9000 unpacked bytes the trailer would be 38 characters long and the stored size
    // 1000 + 38 + 1 = 1039.
    ASSERT_EQ(packedDruckvorlage_packedSize + trailer.size() + 1, packedDruckvorlage_storedSize);
    EXPECT_EQ(trailer, std::string(reinterpret_cast<const char*>(packedDruckvorlage) + packedDruckvorlage_packedSize,
                                   trailer.size()));
    // The closing zero ends the trailer as a C string and is the byte counted separately above.
    EXPECT_EQ(0, packedDruckvorlage[packedDruckvorlage_storedSize - 1]);
}

} // namespace
