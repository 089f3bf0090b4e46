// zupo-host's meaning after a result code: the contract's table, the host's texts as they were,
// and "Code der Druckbibliothek" for a code the table does not hold.

#include "platform/host/ZupoHost.h"
#include "platform/plugin2/PluginVertrag.h"
#include "tests/platform/host/HostTestHilfen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(ZupoHostCodeBedeutung, TheMeaningLinesAreThoseOfTheTable)
{
    // Walks the contract's own table, so an entry added there is covered without a change here. It
    // proves that host and table agree, not what the texts say.
    for (const zupo::plugin2::iface::Ergebniscode& eintrag : zupo::plugin2::iface::ERGEBNISCODES)
        EXPECT_EQ(zupo::host::codeBedeutung(eintrag.code), eintrag.bedeutung) << eintrag.code;
}

TEST(ZupoHostCodeBedeutung, TheHostsTextsStayByteForByte)
{
    // Written out by hand instead of read from the table: if a text changes in the table, the test
    // above still passes and this one fails. The last two entries, 690009999 and -1, are codes
    // that get the general text.
    const struct {
        int code;
        const char* text;
    } texte[] = {
        {0, "Erfolg"},
        {610001001, "Druck fehlgeschlagen oder Nutzdaten für die NDS nicht passend"},
        {610001002, "Fehler gefunden"},
        {610001003, "nur Hinweise gefunden"},
        {610001008, "keine Auswahllisten vorhanden"},
        {610001017, "Nutzdaten nicht im erwarteten Format"},
        {610001032, "interner Fehler"},
        {610001038, "ungültige Finanzamtsnummer im Empfänger des NutzdatenHeaders"},
        {610001865, "Nutzdatenticket kommt mehrfach vor"},
        {610301001, "NDS-XML kann nicht geschrieben werden"},
        {610301006, "Deklarations-XML kann nicht eingelesen werden"},
        {610301106, "Feld mit Eingefügt-Kennzeichen (bereits verarbeitete Daten?)"},
        {610301109, "zu viele Nutzdaten-Elemente"},
        {610301110, "mehr als ein Nutzdatenblock"},
        {610501004, "PDF-Datei kann nicht angelegt oder beschrieben werden"},
        {690001003, "Druckbibliothek: Klasse unbekannt oder von falscher Art"},
        {690009999, "Code der Druckbibliothek"},
        {-1, "Code der Druckbibliothek"},
    };
    for (const auto& t : texte)
        EXPECT_EQ(zupo::host::codeBedeutung(t.code), t.text) << t.code;
}

TEST(ZupoHostCodeBedeutung, APrintLibraryCodeIsPrintedWithItsMeaning)
{
    // mkdtemp writes the directory's name over the X's, so this has to be a writable array.
    char muster[] = "/tmp/zupo-host-bedeutung-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    const std::string ordner = muster;
    // A template of the form that names a fixation class nobody registered.
    const std::string vorlage = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"
                                "<zupoprint template=\"ust\" xa-veranlagungszeitraum=\"2012\" xa-datenart=\"50\">"
                                "<fixierungen><fixierungsklasse klassenname=\"Gibtsnicht\"/></fixierungen></zupoprint>";
    const std::string datei = hosttest::beispiel("ust2012-korrekt.xml");
    // Runs the real program with the template's text itself as the argument, not a path to it.
    const hosttest::Ergebnis e
        = hosttest::zupoHost({"print", datei, "-o", "a.pdf", "--data-dir", ordner, "--druckvorlage", vorlage});
    // The layout tests accept 0 or 1 for a printout; a template that cannot be used ends with 2.
    EXPECT_EQ(e.exitCode, 2);
    // The line of the code, then the reasons: the print library's, the plug-in's.
    const std::string zeile = datei + ": 690001003 Druckbibliothek: Klasse unbekannt oder von falscher Art\n"
                              + "zupoprint2 [4] Unbekannte Klasse: Gibtsnicht\nERROR zupo.plugin2: ";
    // Compares only the beginning, since the wording after the plug-in's "ERROR" prefix is not
    // fixed here. Output shorter than expected compares unequal and fails as well.
    EXPECT_EQ(e.err.compare(0, zeile.size(), zeile), 0) << e.err;
    // Reached even if the checks above fail, because EXPECT does not leave the test.
    std::filesystem::remove_all(ordner);
}

} // namespace
