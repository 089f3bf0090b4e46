// The host stand-ins that zupo-host hands to the plug-in.

#include "platform/plugin2/IFinanzamtsdaten.h"
#include "platform/plugin2/standin/StandinDateien.h"
#include "platform/plugin2/standin/StandinEinstellungen.h"
#include "platform/plugin2/standin/StandinFehlertexte.h"
#include "platform/plugin2/standin/StandinFinanzamtsdaten.h"
#include "platform/plugin2/standin/StderrLogger.h"
#include "tests/platform/host/HostTestHilfen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

namespace standin = zupo::plugin2::standin;

// Checks the replacements for host services that a plug-in asks for: tax office data, settings,
// file paths, file system access, error texts and the log. Each test builds its own object and
// calls it directly, without starting the host or loading a plug-in. Many of the lookups answer
// through an output argument and a return code, so the tests fill the argument with a marker such
// as "vorher" or 77 first and can then tell an untouched value from a written one.
TEST(StandinFinanzamtsdaten, RegionalFormOfTheFederalStates)
{
    // The fifth digit, a 0, is dropped and the rest is grouped by state: 5133 0 81508159 becomes
    // 133/8150/8159, 3048 0 81508155 becomes 048/815/08155. Hessen and Bremen lose both leading
    // digits, and Hessen then gets a 0 in front: 2613 gives 013, 2475 gives 75.
    const std::pair<const char*, const char*> faelle[] = {
        {"9198011310010", "198/113/10010"}, // Bayern
        {"5133081508159", "133/8150/8159"}, // Nordrhein-Westfalen
        {"2613081508153", "013 815 08153"}, // Hessen
        {"2475081508152", "75 815 08152"},  // Bremen
        {"3048081508155", "048/815/08155"}, // Brandenburg
        {"3201081508155", "201/815/08155"}, // Sachsen
    };
    standin::StandinFinanzamtsdaten service;
    for (const auto& [intern, regional] : faelle) {
        std::string text = "vorher";
        EXPECT_EQ(service.konvertiereSteuernummer(intern, text), 0) << intern;
        EXPECT_EQ(text, regional) << intern;
    }
    // In order: empty, 12 digits, 14 digits, a fifth digit other than 0, a number starting with
    // 00, and a letter among 13 characters. A refused number must leave the output as it was.
    for (const char* ungueltig :
         {"", "919801131001", "91980113100100", "9198111310010", "0098011310010", "91980113100x0"}) {
        std::string text = "vorher";
        EXPECT_NE(service.konvertiereSteuernummer(ungueltig, text), 0) << ungueltig;
        EXPECT_EQ(text, "vorher") << ungueltig;
    }
}

TEST(StandinFinanzamtsdaten, FormatsProceduresOfficesAndRecipients)
{
    standin::StandinFinanzamtsdaten service;
    std::unique_ptr<zupo::plugin2::iface::HostFormatierung> bayern(service.getFormatierung(91));
    ASSERT_TRUE(bayern);
    EXPECT_EQ(bayern->getStellenFinanzamtsteil(), 3);
    // The lengths add up to 7 although 198/113/10010 shows eight digits behind the office part, so
    // they cannot be read off the regional form.
    EXPECT_EQ(bayern->getStellenMittelteil() + bayern->getStellenEndteil(), 7);
    EXPECT_EQ(bayern->getTrennerNachFinanzamtsteil(), "/");
    // An unknown state gives a null object, so callers have to test the result before using it.
    EXPECT_FALSE(service.getFormatierung(99));

    std::unique_ptr<zupo::plugin2::iface::HostPruefziffernverfahren> nrw(
        service.getPruefziffernverfahren(51, 5133, 815));
    ASSERT_TRUE(nrw);
    EXPECT_EQ(nrw->getName(), "11er-Verfahren-NRW");
    EXPECT_EQ(nrw->getFaktoren().size(), 12u);

    // The whole number is looked up: 9199 shares its first three digits with 9198 and is still
    // unknown.
    EXPECT_TRUE(service.isBundesfinanzamtsnummerBekannt(9198));
    EXPECT_FALSE(service.isBundesfinanzamtsnummerBekannt(9199));
    EXPECT_EQ(service.getLandEmpfaenger(91), "9");
    // An unknown state has an empty recipient; there is no separate error value.
    EXPECT_EQ(service.getLandEmpfaenger(0), "");
    EXPECT_TRUE(service.isLaenderkuerzelBekannt("AT"));
    EXPECT_FALSE(service.isLaenderkuerzelBekannt("at"));
}

TEST(StandinFinanzamtsdaten, UsedTelenummernFromAnOptionalFile)
{
    standin::StandinFinanzamtsdaten service;
    // A missing file counts as success with an empty set, because the list is optional.
    EXPECT_TRUE(service.ladeVerwendeteTelenummern("/nicht/vorhanden/telenummern.txt"));
    EXPECT_TRUE(service.getVerwendeteTelenummern().empty());
    // One entry per line: the CR of a Windows line end and surrounding blanks are cut off, and the
    // empty line adds no entry.
    hosttest::TempDatei datei("ABC\r\n  K7Q \n\nZ\n", ".txt");
    EXPECT_TRUE(service.ladeVerwendeteTelenummern(datei.pfad()));
    EXPECT_EQ(service.getVerwendeteTelenummern(), (std::set<std::string>{"ABC", "K7Q", "Z"}));
    // Only a missing file is forgiven. A path that exists but is no readable list, or that runs
    // through a regular file, is a failure.
    EXPECT_FALSE(service.ladeVerwendeteTelenummern("/tmp")); // a directory
    EXPECT_FALSE(service.ladeVerwendeteTelenummern(datei.pfad() + "/x.txt")); // below a regular file

    // At most 16 MiB are read; a larger list is not.
    hosttest::TempDatei gross("GRO\n", ".txt");
    // truncate lengthens the file with zero bytes to exactly the limit, 16777216 bytes, so the
    // first line stays GRO. The check asks only for that entry, not for the whole set, because of
    // the zero tail.
    ASSERT_EQ(::truncate(gross.pfad().c_str(), 16 * 1024 * 1024), 0);
    EXPECT_TRUE(service.ladeVerwendeteTelenummern(gross.pfad()));
    EXPECT_EQ(service.getVerwendeteTelenummern().count("GRO"), 1u);
    ASSERT_EQ(::truncate(gross.pfad().c_str(), 16 * 1024 * 1024 + 1), 0);
    // A fresh object is needed: the first one already holds GRO and could not show that nothing
    // was taken from the file that is one byte too long.
    standin::StandinFinanzamtsdaten zweiter;
    EXPECT_FALSE(zweiter.ladeVerwendeteTelenummern(gross.pfad()));
    EXPECT_TRUE(zweiter.getVerwendeteTelenummern().empty());
}

TEST(StandinEinstellungen, IntegersAreReadStrictlyAndTheDataDirDefaults)
{
    standin::StandinEinstellungen einstellungen(
        {{"a", "12"}, {"b", "-3"}, {"c", "1x"}, {"d", ""}, {"e", "99999999999"}, {"f", " 4"}, {"g", "+"}});
    // Refused are trailing characters, an empty value, a number beyond the int range (99999999999
    // is above 2147483647), a leading blank, a sign without digits and the key h, which is not
    // set.
    const std::pair<const char*, bool> faelle[] = {{"a", true},  {"b", true},  {"c", false}, {"d", false},
                                                   {"e", false}, {"f", false}, {"g", false}, {"h", false}};
    for (const auto& [key, gefunden] : faelle) {
        int wert = 77;
        EXPECT_EQ(einstellungen.getInt(key, wert) == 0, gefunden) << key;
        if (!gefunden) {
            EXPECT_EQ(wert, 77) << key;
        }
    }
    std::string ordner;
    // The data directory has a default of its own, the current directory; other unset paths come
    // back empty.
    EXPECT_EQ(einstellungen.getPath("basis.data_dir", ordner), 0);
    EXPECT_EQ(ordner, ".");
}

TEST(StandinEinstellungen, AnUnsetSettingIsAnsweredAsAnEmptyOne)
{
    standin::StandinEinstellungen einstellungen({{"leer", ""}, {"text", "x"}});
    for (const char* key : {"leer", "fehlt"}) {
        std::string text = "vorher";
        EXPECT_EQ(einstellungen.getString(key, text), 0) << key;
        EXPECT_EQ(text, "") << key;
        // The marker is set again because getString has just emptied the text; otherwise a getPath
        // that writes nothing would pass.
        text = "vorher";
        EXPECT_EQ(einstellungen.getPath(key, text), 0) << key;
        EXPECT_EQ(text, "") << key;
        int zahl = 77;
        // Unlike the text getters, getInt fails for both keys, since an empty text is no number.
        EXPECT_NE(einstellungen.getInt(key, zahl), 0) << key;
        EXPECT_EQ(zahl, 77) << key;
    }
    std::string text;
    EXPECT_EQ(einstellungen.getString("text", text), 0);
    EXPECT_EQ(text, "x");
}

TEST(StandinDateipfad, SplitCombineAndFileName)
{
    standin::StandinDateipfad pfad;
    pfad.setPath("/daten/aus");
    EXPECT_TRUE(pfad.isAbsolute());
    EXPECT_EQ(pfad.combine("x.pdf"), "/daten/aus/x.pdf");
    // An absolute argument replaces the stored path instead of being appended to it.
    EXPECT_EQ(pfad.combine("/anders/x.pdf"), "/anders/x.pdf");

    pfad.setPath("/daten/aus/ust.pdf");
    std::string ordner, name, endung;
    ASSERT_TRUE(pfad.split(ordner, name, endung));
    EXPECT_EQ(ordner, "/daten/aus");
    EXPECT_EQ(name, "ust");
    EXPECT_EQ(endung, "pdf");
    // The parts from split can be put together again: setPath takes the folder, then setFileName
    // appends the name and the extension and supplies the slash and the dot.
    pfad.setPath(ordner);
    pfad.setFileName(name + "_T1", endung);
    EXPECT_EQ(pfad.getPath(), "/daten/aus/ust_T1.pdf");

    pfad.setPath("relativ");
    EXPECT_FALSE(pfad.isAbsolute());
    // The three strings still hold the parts of the previous path, so the empty results show that
    // split overwrites them.
    ASSERT_TRUE(pfad.split(ordner, name, endung));
    EXPECT_EQ(ordner, "");
    EXPECT_EQ(name, "relativ");
    EXPECT_EQ(endung, "");
    pfad.setPath("/daten/");
    // A path ending in a slash has no file name, and split reports that as a failure.
    EXPECT_FALSE(pfad.split(ordner, name, endung));
}

TEST(StandinFileSystemObject, TypesReadingAndCreation)
{
    hosttest::TempDatei datei("inhalt");
    standin::StandinFileSystemObject objekt;
    objekt.setPath(datei.pfad());
    // The type codes checked here are 0 for nothing there, 1 for a regular file, 2 for a directory
    // and 3 for a device.
    EXPECT_EQ(objekt.getType(), 1);
    std::string text;
    EXPECT_TRUE(objekt.readFile(text));
    EXPECT_EQ(text, "inhalt");
    EXPECT_TRUE(objekt.checkAccess(0));
    EXPECT_FALSE(objekt.isCreatable()); // exists already

    objekt.setPath("/tmp");
    EXPECT_EQ(objekt.getType(), 2);
    EXPECT_FALSE(objekt.readFile(text));
    objekt.setPath("/dev/null");
    EXPECT_EQ(objekt.getType(), 3);
    EXPECT_FALSE(objekt.readFile(text));
    // Both refused reads left the text of the earlier successful one in place.
    EXPECT_EQ(text, "inhalt");

    objekt.setPath("/tmp/zupo-host-test-gibt-es-nicht.pdf");
    EXPECT_EQ(objekt.getType(), 0);
    EXPECT_TRUE(objekt.isCreatable());
    objekt.setPath(datei.pfad() + "/darunter.pdf"); // below a regular file
    EXPECT_FALSE(objekt.isCreatable());
}

TEST(StandinFehlertexte, OwnTextsForTheChecksElseANumber)
{
    standin::StandinFehlertexte texte;
    // A number without a text of its own yields "Fehler " and the number, so a text that does not
    // start with these seven characters must come from the table. A new text starting with "Fehler
    // " would fail here.
    for (int nummer : {6, 10010, 10150, 10151, 10152, 10153, 10155, 10158, 10411, 10412, 10413, 10414, 10421, 10422,
                       10432, 10441, 10442})
        EXPECT_NE(texte.getText(nummer).compare(0, 7, "Fehler "), 0) << nummer;
    EXPECT_EQ(texte.getText(10443), "Fehler 10443");
    EXPECT_EQ(texte.getText(-1), "Fehler -1");
}

TEST(StderrLogger, ThresholdAndLineFormat)
{
    std::FILE* datei = std::tmpfile();
    ASSERT_NE(datei, nullptr);
    standin::StderrLogger logger("zupo.plugin2", standin::StderrLogger::Off, datei);
    for (int level = 0; level <= 4; ++level)
        EXPECT_FALSE(logger.isEnabled(level));
    int schwelle = -1;
    ASSERT_TRUE(standin::StderrLogger::parseLevel("warn", schwelle));
    // Level names are case-sensitive. The failed call must not change schwelle, which is passed to
    // setThreshold next.
    EXPECT_FALSE(standin::StderrLogger::parseLevel("WARN", schwelle));
    logger.setThreshold(schwelle);
    EXPECT_FALSE(logger.isEnabled(2));
    EXPECT_TRUE(logger.isEnabled(3));
    logger.log("leise", 2);
    logger.log("Müller", 4);
    // Going back to the start also makes the switch from writing to reading on the same stream
    // valid.
    std::rewind(datei);
    char puffer[128] = {};
    const std::size_t n = std::fread(puffer, 1, sizeof puffer - 1, datei);
    std::fclose(datei);
    EXPECT_EQ(std::string(puffer, n), "ERROR zupo.plugin2: Müller\n");
}

} // namespace
