/*
 * Runs the host's command line: the arguments are parsed into an Aufruf, a Lauf loads the plug-in
 * and executes the one command, and the result becomes the exit code. Documents go to the checked
 * output stream, messages and log lines to the error stream. Declarations are first inspected for
 * their root element, which decides the import call, before the plug-in sees them. The output is
 * closed only after the run has ended, so that a late write error can still change the exit code.
 */
#include "platform/host/ZupoHost.h"

#include "platform/host/Ausgabestrom.h"
#include "platform/host/HostFabriken.h"
#include "platform/host/PluginLader.h"
#include "platform/host/Protokoll.h"
#include "platform/host/Terminaltext.h"
#include "platform/host/Zeichenfolge.h"
#include "platform/plugin2/PluginVertrag.h"
#include "platform/plugin2/standin/StandinDateien.h"
#include "platform/plugin2/standin/StandinEinstellungen.h"
#include "platform/plugin2/standin/StandinFehlertexte.h"
#include "platform/plugin2/standin/StandinFinanzamtsdaten.h"
#include "platform/plugin2/standin/StandinVorgang.h"
#include "platform/plugin2/standin/StderrLogger.h"
#include "platform/print2/PrintLog.h"
#include "platform/print2/PrintService.h"

#include <zlib.h>

#include <cstdint>
#include <exception>
#include <map>
#include <unistd.h>

#ifndef ZUPO_HOST_DEFAULT_PLUGIN
// A name without a slash, which the loader looks up in the current directory; the build can define
// another.
#define ZUPO_HOST_DEFAULT_PLUGIN "libzupo_ust_2012.so"
#endif

namespace zupo::host {

namespace {

using zupo::plugin2::standin::Setting::DataDir;
using zupo::plugin2::standin::Setting::Druckvorlage;
using zupo::plugin2::standin::Setting::MaxFehler;
using zupo::plugin2::standin::Setting::MaxHinweise;
using zupo::plugin2::standin::Setting::SchemaVersion;
namespace standin = zupo::plugin2::standin;

// The order of the three values matters: check keeps the largest one over its files, so a worse
// outcome must have the higher number.
constexpr int EXIT_OK = 0;
constexpr int EXIT_BEFUNDE = 1;
constexpr int EXIT_FEHLER = 2;

namespace ergebnis = zupo::plugin2::iface::ergebnis;

// Declarations larger than this are refused before they are read.
constexpr off_t MAX_DATEIGROESSE = 256L * 1024 * 1024;

const char* const NUTZUNG
    = "Aufruf: zupo-host [OPTIONEN] BEFEHL [ARGUMENTE] [OPTIONEN]\n"
      "Befehle:\n"
      "  check DATEI...           jede Datei einlesen, verarbeiten, Ergebnisdokument ausgeben\n"
      "  export-nds DATEI         Datei einlesen und als NDS ausgeben\n"
      "  print DATEI -o AUS.pdf   Datei einlesen, verarbeiten und drucken (--entwurf: als Entwurf)\n"
      "  schema [NAME]            Name des Hauptschemas oder das entpackte Schema NAME\n"
      "  select-list FELD         Auswahllisten eines Feldes (\"\" = alle Felder)\n"
      "  info                     Versionen, Registrierungen, Typen, Verarbeitungseigenschaften\n"
      "Optionen:\n"
      "  --plugin PFAD  --max-fehler N  --max-hinweise N  --schema-version N\n"
      "  --druckvorlage TEXT|DATEI  --data-dir ORDNER  --log-level trace|debug|info|warn|error|off\n"
      "  -h, --help     diese Hilfe\n";

// The plug-in writes the NDS as a fragment in ISO-8859-15; this declaration makes it a document.
const char* const NDS_DEKLARATION = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n";

// Messages to stderr; a failed write shows in the stream's error indicator, which the end of the
// run reads.
void schreibe(std::FILE* err, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), err);
}

// A document the plug-in handed over, ending in a line break.
void schreibeDokument(Ausgabestrom& out, const std::string& dokument)
{
    out.schreibe(dokument);
    // The test for empty comes first because back() needs at least one character; an empty
    // document is written as a lone line break.
    if (dokument.empty() || dokument.back() != '\n')
        out.schreibe("\n");
}

// Filled by parseAufruf and then only read. Lauf keeps a reference to it, so it must outlive the
// run.
struct Aufruf {
    std::string befehl;
    std::vector<std::string> argumente;
    std::string plugin = ZUPO_HOST_DEFAULT_PLUGIN;
    std::string ausgabe; // -o of print
    // Kept apart from the text so that an empty -o value still counts as given: print refuses it
    // as a wrong argument, the other commands refuse the option itself.
    bool ausgabeGesetzt = false;
    bool entwurf = false; // --entwurf of print
    bool hilfe = false;   // -h or --help: the usage, nothing else
    int logSchwelle = standin::StderrLogger::Off;
    // Keyed by the setting names and holding the values as text; an option that was not given has
    // no entry here.
    std::map<std::string, std::string> einstellungen;
};

// Parses options (before or after the command) and the command's arguments; at -h or --help it
// stops with hilfe set. False with a message (in the terminal's character set) for a usage error.
bool parseAufruf(const std::vector<std::string>& argumente, Aufruf& aufruf, std::string& fehler, const Terminaltext& t)
{
    // These values are checked as whole numbers but stored as the text given, since the settings
    // are a map of texts.
    static const std::map<std::string, const char*> zahlOptionen
        = {{"--max-fehler", MaxFehler}, {"--max-hinweise", MaxHinweise}, {"--schema-version", SchemaVersion}};
    // Must name every option handled in the chain of comparisons below; one missing here would be
    // rejected as unknown before the chain is reached.
    static const char* const WERTOPTIONEN[] = {"--max-fehler", "--max-hinweise", "--schema-version", "--druckvorlage",
                                               "--data-dir",   "--plugin",       "--log-level",      "-o"};
    const auto istWertoption = [](const std::string& a) {
        for (const char* option : WERTOPTIONEN)
            if (a == option)
                return true;
        return false;
    };
    // Set by the first "--". After it each word is taken as command or argument, which lets a file
    // name begin with a dash; a second "--" is then an ordinary word.
    bool nurArgumente = false;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        if (!nurArgumente && a == "--") {
            nurArgumente = true;
            continue;
        }
        // A lone "-" and an empty word are no options. The empty word matters for select-list,
        // where it is a valid argument.
        if (!nurArgumente && a.size() > 1 && a[0] == '-' && a != "-") {
            // Returns before the checks at the end, so help needs no command. An unknown option
            // standing before it has already ended the parse with an error.
            if (a == "-h" || a == "--help") {
                aufruf.hilfe = true;
                return true;
            }
            if (a == "--entwurf") {
                aufruf.entwurf = true;
                continue;
            }
            if (!istWertoption(a)) {
                fehler = t("unbekannte Option ") + a;
                return false;
            }
            if (i + 1 >= argumente.size()) {
                fehler = t("Option ") + a + t(" braucht einen Wert");
                return false;
            }
            // Takes the next word whatever it looks like, so in "-o --entwurf" the second word is
            // the output name. A repeated option replaces the earlier value.
            const std::string& wert = argumente[++i];
            const auto zahl = zahlOptionen.find(a);
            if (zahl != zahlOptionen.end()) {
                int n = 0;
                if (!standin::parseInt(wert, n)) {
                    fehler = t("Option ") + a + t(" erwartet eine ganze Zahl: ") + wert;
                    return false;
                }
                aufruf.einstellungen[zahl->second] = wert;
            } else if (a == "--druckvorlage") {
                aufruf.einstellungen[Druckvorlage] = wert;
            } else if (a == "--data-dir") {
                // An empty folder would turn the path of the Telenummern list, built as folder
                // plus "/" plus name, into one at the root of the file system.
                if (wert.empty()) {
                    fehler = t("--data-dir braucht einen Ordner");
                    return false;
                }
                aufruf.einstellungen[DataDir] = wert;
            } else if (a == "--plugin") {
                aufruf.plugin = wert;
            } else if (a == "--log-level") {
                if (!standin::StderrLogger::parseLevel(wert, aufruf.logSchwelle)) {
                    fehler = t("Unbekannte Log-Stufe: ") + wert;
                    return false;
                }
            } else if (a == "-o") {
                aufruf.ausgabe = wert;
                aufruf.ausgabeGesetzt = true;
            }
            continue;
        }
        // The first word that is no option becomes the command, the rest its arguments, so
        // "--plugin p.so check a.xml b.xml" gives the command check with two arguments.
        if (aufruf.befehl.empty())
            aufruf.befehl = a;
        else
            aufruf.argumente.push_back(a);
    }
    if (aufruf.befehl.empty()) {
        fehler = t("Kein Befehl angegeben");
        return false;
    }
    const std::string& b = aufruf.befehl;
    const std::size_t n = aufruf.argumente.size();
    // Decided by the number of arguments for each command; print also needs a non-empty -o. An
    // unknown command returns directly, with its own message.
    bool passt = false;
    if (b == "check")
        passt = n >= 1;
    else if (b == "export-nds")
        passt = n == 1;
    else if (b == "print")
        passt = n == 1 && aufruf.ausgabeGesetzt && !aufruf.ausgabe.empty();
    else if (b == "schema")
        passt = n <= 1;
    else if (b == "select-list")
        passt = n == 1;
    else if (b == "info")
        passt = n == 0;
    else {
        fehler = t("Unbekannter Befehl: ") + b;
        return false;
    }
    if (!passt) {
        fehler = t("Falsche Argumente für ") + b;
        return false;
    }
    // Tested after the command is known to be valid, because options may stand before it and
    // cannot be judged while parsing.
    if (aufruf.ausgabeGesetzt && b != "print") {
        fehler = t("Option -o gilt nur für print");
        return false;
    }
    if (aufruf.entwurf && b != "print") {
        fehler = t("Option --entwurf gilt nur für print");
        return false;
    }
    return true;
}

// Reads a whole regular file. False with a message otherwise.
bool leseDatei(const std::string& pfad, std::string& text, std::string& fehler)
{
    // The messages carry neither the path nor the terminal's character set; importiere adds the
    // first and converts the second.
    switch (standin::leseRegulaereDatei(pfad, MAX_DATEIGROESSE, text)) {
    case standin::Lesen::Gelesen: return true;
    case standin::Lesen::NichtGefunden: fehler = "Datei nicht gefunden"; break;
    case standin::Lesen::KeineRegulaereDatei: fehler = "keine reguläre Datei"; break;
    case standin::Lesen::ZuGross: fehler = "Datei ist zu groß"; break;
    case standin::Lesen::NichtLesbar: fehler = "Datei kann nicht gelesen werden"; break;
    }
    return false;
}

// The run of one command: the loaded plug-in, the host's services, the log and the output streams.
// Messages and log lines go to err in the terminal's character set; a command that fails is
// followed there by the error lines that its run logged and did not write.
class Lauf {
public:
    // The log's output function captures this and uses err_ and t_, which are declared, and so
    // initialised, before protokoll_. Changing the order of the members can break that.
    Lauf(const Aufruf& aufruf, Ausgabestrom& out, std::FILE* err, const Terminaltext& terminal)
        : aufruf_(aufruf),
          out_(out),
          err_(err),
          t_(terminal),
          protokoll_(aufruf.logSchwelle, [this](const std::string& zeile) { fehlerAus(t_(zeile)); }),
          lader_(std::make_shared<standin::StandinEinstellungen>(aufruf.einstellungen), terminal)
    {
        // The Telenummern in use, when the data directory holds a list of them.
        const auto ordner = aufruf.einstellungen.find(DataDir);
        // Without --data-dir the list is looked for in the current directory; with "--data-dir
        // daten" the path is daten/verwendete-telenummern.txt.
        const std::string datei = (ordner != aufruf.einstellungen.end() ? ordner->second : std::string("."))
                                  + "/verwendete-telenummern.txt";
        // A list that cannot be read is reported, but the run goes on.
        if (!finanzamtsdaten_.ladeVerwendeteTelenummern(datei))
            meldung(t_("Liste der verwendeten Telenummern kann nicht gelesen werden: ") + datei);
        // Last, so that nothing that throws leaves them installed without the destructor.
        setHostLogger(&protokoll_);
        // Returns the sink installed until now, which the destructor puts back.
        druckLogVorher_ = zupoprint2::setPrintLogSink(
            [this](int level, const std::string& text) { protokoll_.logDruck(level, text); });
    }
    // Both hooks refer to protokoll_ and outlive this object, so they are taken back here, in the
    // body, while all members still exist. The library is unloaded afterwards, with the logger
    // already removed.
    ~Lauf()
    {
        setHostLogger(nullptr);
        zupoprint2::setPrintLogSink(std::move(druckLogVorher_));
    }
    Lauf(const Lauf&) = delete;
    Lauf& operator=(const Lauf&) = delete;

    int starte()
    {
        // Runs first to its end, because whether the kept error lines are wanted depends on the
        // exit code. check has by then written or dropped those of its files, so they do not
        // appear twice.
        const int exitCode = befehl();
        if (exitCode == EXIT_FEHLER)
            protokoll_.schreibeBehaltene();
        return exitCode;
    }

private:
    // Each command needs the plug-in, so a failed load ends the run before the command is looked
    // at. parseAufruf admits six commands; once five are ruled out, info is left.
    int befehl()
    {
        std::string fehler;
        if (!lader_.lade(aufruf_.plugin, fehler)) {
            meldung(fehler);
            return EXIT_FEHLER;
        }
        const std::string& b = aufruf_.befehl;
        if (b == "check")
            return check();
        if (b == "export-nds")
            return exportNds();
        if (b == "print")
            return print();
        if (b == "schema")
            return schema();
        if (b == "select-list")
            return selectList();
        return info();
    }

    // Messages and documents clear a progress line first.
    void zeileFrei()
    {
        // The sequence moves to the start of the line and erases to its end. The flag keeps it out
        // of an error stream on which no progress was shown.
        if (fortschrittSichtbar_) {
            schreibe(err_, "\r\033[K");
            fortschrittSichtbar_ = false;
        }
    }
    void fehlerAus(const std::string& text)
    {
        zeileFrei();
        schreibe(err_, text);
    }
    // A message of the host; the text in the terminal's character set.
    void meldung(const std::string& text) { fehlerAus("zupo-host: " + text + "\n"); }
    // Gives lines of the form "FILE: CODE MEANING". Only the meaning is converted, as the file
    // name is printed in the bytes it was given in.
    void codeMeldung(const std::string& datei, int code)
    {
        fehlerAus(datei + ": " + std::to_string(code) + " " + t_(codeBedeutung(code)) + "\n");
    }

    // A fresh job with the declaration imported; null (after a message) when the file was refused
    // or the import failed.
    std::unique_ptr<standin::StandinVorgang> importiere(zupo::plugin2::iface::ITarvikDataProcessingService& service,
                                                        const std::string& datei)
    {
        std::string text;
        std::string fehler;
        // The file is read completely into memory first, because the root search and the import
        // both work on the whole text.
        if (!leseDatei(datei, text, fehler)) {
            fehlerAus(datei + ": " + t_(fehler) + "\n");
            return nullptr;
        }
        // Done before the plug-in is called, so a DOCTYPE or a foreign document never reaches its
        // import.
        const Wurzel wurzel = erkenneWurzel(text);
        if (wurzel == Wurzel::Doctype) {
            fehlerAus(datei + ": DOCTYPE ist nicht erlaubt\n");
            return nullptr;
        }
        if (wurzel == Wurzel::Unbekannt) {
            // Searches the text a second time, now for the name, which helps to recognise a wrong
            // file. It is empty when no start tag was found, and the bracket is then left out.
            const std::string name = findeWurzelname(text);
            fehlerAus(datei + t_(": kein Tarvik- oder Nutzdatenblock-Dokument")
                      + (name.empty() ? std::string() : t_(" (Wurzelelement ") + name + ")") + "\n");
            return nullptr;
        }
        // The text moves into the job here, so anything that needs it must come before this line.
        auto vorgang = std::make_unique<standin::StandinVorgang>(std::move(text));
        int code = 0;
        try {
            // Only Eds and Nds are left at this point; the two other results have returned above.
            code = wurzel == Wurzel::Eds ? service.importEds(*vorgang) : service.importNds(*vorgang);
        } catch (const std::exception& e) {
            fehlerAus(datei + t_(std::string(": Ausnahme beim Einlesen: ") + e.what()) + "\n");
            return nullptr;
        } catch (...) {
            fehlerAus(datei + ": Ausnahme beim Einlesen\n");
            return nullptr;
        }
        // Any code but zero counts as a refusal here; the job is then dropped and the caller sees
        // only null.
        if (code != 0) {
            codeMeldung(datei, code);
            return nullptr;
        }
        return vorgang;
    }

    // Reports the loader's reason itself, so callers only have to test for null and return their
    // exit code.
    std::unique_ptr<zupo::plugin2::iface::ITarvikDataProcessingService> dataProcessing()
    {
        std::string fehler;
        auto service = lader_.getDataProcessing(fehler);
        if (!service)
            meldung(fehler);
        return service;
    }

    // One service handles all files, while each file gets a job of its own. A failed file does not
    // stop the following ones; the exit code is the worst of them.
    int check()
    {
        auto service = dataProcessing();
        if (!service)
            return EXIT_FEHLER;
        const std::vector<std::string>& dateien = aufruf_.argumente;
        // "[i/n] FILE" while a file is worked on, only when several files go to a terminal.
        const bool fortschritt = dateien.size() > 1 && ::isatty(::fileno(err_)) == 1;
        int exitCode = EXIT_OK;
        for (std::size_t i = 0; i < dateien.size(); ++i) {
            const std::string& datei = dateien[i];
            protokoll_.vergiss(); // what was logged before belongs to no file
            if (fortschritt) {
                // The previous file may have ended without a message or document, so its progress
                // line can still be standing.
                zeileFrei();
                schreibe(err_, "[" + std::to_string(i + 1) + "/" + std::to_string(dateien.size()) + "] " + datei);
                fortschrittSichtbar_ = true;
            }
            // The last argument asks for a heading above the document, which is needed only when
            // several documents share one output.
            const int ergebnis = checkDatei(*service, datei, dateien.size() > 1);
            // The reasons of a file that failed follow its line.
            if (ergebnis == EXIT_FEHLER)
                protokoll_.schreibeBehaltene();
            else
                protokoll_.vergiss();
            // Results of 1, 2 and 0 for three files give 2, whatever their order.
            if (ergebnis > exitCode)
                exitCode = ergebnis;
            if (out_.isFehlerhaft())
                break; // the end of the run reports it
        }
        // The last progress line has no following output that would clear it.
        zeileFrei();
        return exitCode;
    }

    // Processes the imported job into the result document; false (after a message) when the
    // plug-in threw.
    bool verarbeite(zupo::plugin2::iface::ITarvikDataProcessingService& service, standin::StandinVorgang& vorgang,
                    const std::string& datei, std::string& dokument, int& code)
    {
        // Both handlers fall through to the false at the end; code and dokument must not be used
        // then.
        try {
            code = service.process(vorgang, finanzamtsdaten_, fehlertexte_, dokument);
            return true;
        } catch (const std::exception& e) {
            fehlerAus(datei + t_(std::string(": Ausnahme bei der Verarbeitung: ") + e.what()) + "\n");
        } catch (...) {
            fehlerAus(datei + ": Ausnahme bei der Verarbeitung\n");
        }
        return false;
    }

    // The codes of a processing that wrote its result document: clean, errors, only hints.
    static bool istVerarbeitet(int code)
    {
        return code == ergebnis::OK || code == ergebnis::FEHLER_GEFUNDEN || code == ergebnis::NUR_HINWEISE;
    }

    // The outcome has three forms. Code 0 writes the document and gives EXIT_OK; another code
    // accepted by istVerarbeitet writes document and code line and gives EXIT_BEFUNDE; any other
    // code gives only the line and EXIT_FEHLER.
    int checkDatei(zupo::plugin2::iface::ITarvikDataProcessingService& service, const std::string& datei, bool mehrere)
    {
        auto vorgang = importiere(service, datei);
        if (!vorgang)
            return EXIT_FEHLER;
        std::string dokument;
        int code = 0;
        if (!verarbeite(service, *vorgang, datei, dokument, code))
            return EXIT_FEHLER;
        const bool erfolg = istVerarbeitet(code);
        if (erfolg) {
            // Called directly because the document goes to the other stream, whose writes do not
            // clear the progress line by themselves.
            zeileFrei();
            if (mehrere)
                out_.schreibe("==> " + datei + " <==\n");
            schreibeDokument(out_, dokument);
            out_.leere();
        }
        if (code != 0)
            codeMeldung(datei, code);
        if (code == 0)
            return EXIT_OK;
        return erfolg ? EXIT_BEFUNDE : EXIT_FEHLER;
    }

    // Converts without processing: the job goes straight from the import to the export, so
    // findings of a check do not show up here.
    int exportNds()
    {
        auto service = dataProcessing();
        if (!service)
            return EXIT_FEHLER;
        const std::string& datei = aufruf_.argumente[0];
        auto vorgang = importiere(*service, datei);
        if (!vorgang)
            return EXIT_FEHLER;
        int code = 0;
        try {
            code = service->exportNds(*vorgang);
        } catch (...) {
            meldung("Ausnahme beim Schreiben der NDS");
            return EXIT_FEHLER;
        }
        if (code != 0) {
            codeMeldung(datei, code);
            return EXIT_FEHLER;
        }
        // A reference into the job, valid only as long as vorgang lives.
        const std::string& nds = vorgang->getAusgabeXml();
        // Only a text that does not already begin with a declaration gets one, since a second
        // would make the document malformed.
        if (nds.compare(0, 5, "<?xml") != 0)
            out_.schreibe(NDS_DEKLARATION);
        schreibeDokument(out_, nds);
        return EXIT_OK;
    }

    // Imports, processes as check does and prints what processing gave (Telenummer, Ordnungsbegriff
    // of a new case). Findings do not stop the print; they are reported and give exit code 1.
    int print()
    {
        auto service = dataProcessing();
        if (!service)
            return EXIT_FEHLER;
        const std::string& datei = aufruf_.argumente[0];
        auto vorgang = importiere(*service, datei);
        if (!vorgang)
            return EXIT_FEHLER;
        // Set before the processing, so that both the processing and the later print call work on
        // a job that already knows its output path and draft state.
        vorgang->fall().setDruck(true, aufruf_.ausgabe);
        vorgang->fall().setVorschau(aufruf_.entwurf);
        std::string dokument;
        int verarbeitung = 0;
        if (!verarbeite(*service, *vorgang, datei, dokument, verarbeitung))
            return EXIT_FEHLER;
        // Stands before the test for success, so the code is reported whether or not printing goes
        // on.
        if (verarbeitung != 0)
            codeMeldung(datei, verarbeitung);
        // Findings and hints pass; with any other code there is no processed case to print. The
        // result document in dokument is not written by this command.
        if (!istVerarbeitet(verarbeitung))
            return EXIT_FEHLER;
        int code = 0;
        try {
            // Exists only for this call and is destroyed when the try block is left, on success as
            // well as on an exception.
            zupoprint2::PrintService druck;
            // The print library's reason is its error line in the log.
            code = service->print(*vorgang, finanzamtsdaten_, druck);
        } catch (const std::exception& e) {
            meldung(t_(std::string("Ausnahme beim Druck: ") + e.what()));
            return EXIT_FEHLER;
        } catch (...) {
            meldung("Ausnahme beim Druck");
            return EXIT_FEHLER;
        }
        if (code != 0) {
            codeMeldung(datei, code);
            return EXIT_FEHLER;
        }
        // Reached only after a successful print, so what is left to tell is whether the processing
        // had findings: code 0 gives 0, an accepted other code gives 1.
        return verarbeitung == 0 ? EXIT_OK : EXIT_BEFUNDE;
    }

    // Without an argument it writes the name of the main schema; with one it fetches the packed
    // schema of that name and unpacks it in memory.
    int schema()
    {
        std::string fehler;
        auto service = lader_.getSchemaResolver(fehler);
        if (!service) {
            meldung(fehler);
            return EXIT_FEHLER;
        }
        try {
            if (aufruf_.argumente.empty()) {
                std::string name;
                if (!service->getSchemaDateiname(name)) {
                    meldung("Das Plug-in nennt kein Hauptschema");
                    return EXIT_FEHLER;
                }
                out_.schreibe(name + "\n");
                return EXIT_OK;
            }
            const std::string& name = aufruf_.argumente[0];
            const unsigned char* daten = nullptr;
            int entpackt = 0;
            int gepackt = 0;
            if (!service->getSchema(name, daten, entpackt, gepackt)) {
                meldung(t_("Schema nicht gefunden: ") + name);
                return EXIT_FEHLER;
            }
            // Tested before the sizes are cast to unsigned types, where -1 would become an
            // enormous length.
            if (daten == nullptr || entpackt < 0 || gepackt < 0) {
                meldung(t_("Schema ohne Daten: ") + name);
                return EXIT_FEHLER;
            }
            std::string text(static_cast<std::size_t>(entpackt), '\0');
            // Passes the room in the buffer to zlib and receives the number of bytes written.
            uLongf laenge = static_cast<uLongf>(text.size());
            // The size must match exactly. If 1000 bytes are announced and the data yield 900,
            // zlib reports success but laenge is 900 and the schema is refused; more than 1000 do
            // not fit and fail in zlib itself.
            if (::uncompress(reinterpret_cast<Bytef*>(text.data()), &laenge, daten, static_cast<uLong>(gepackt)) != Z_OK
                || laenge != text.size()) {
                meldung(t_("Schema kann nicht entpackt werden: ") + name);
                return EXIT_FEHLER;
            }
            out_.schreibe(text);
            return EXIT_OK;
        } catch (...) {
            meldung("Ausnahme im Schema-Service");
            return EXIT_FEHLER;
        }
    }

    // The key is passed on as given, including the empty one that asks for all fields.
    int selectList()
    {
        std::string fehler;
        auto service = lader_.getSelectList(fehler);
        if (!service) {
            meldung(fehler);
            return EXIT_FEHLER;
        }
        const std::string& schluessel = aufruf_.argumente[0];
        std::string dokument;
        int code = 0;
        try {
            code = service->getSelectList(schluessel, dokument);
        } catch (...) {
            meldung("Ausnahme im Auswahllisten-Service");
            return EXIT_FEHLER;
        }
        if (code == 0) {
            schreibeDokument(out_, dokument);
            return EXIT_OK;
        }
        // An empty key is shown as a pair of quotes, as otherwise the line would begin with a bare
        // colon.
        codeMeldung(schluessel.empty() ? "\"\"" : schluessel, code);
        // A field without a list is an answer and not a failure, so it gives 1, and the kept error
        // lines stay unwritten.
        return code == ergebnis::KEINE_AUSWAHLLISTE ? EXIT_BEFUNDE : EXIT_FEHLER;
    }

    // Collects the report in one text. Missing versions or types only cause a message and leave
    // the exit code alone; a missing information service gives EXIT_FEHLER, after what was
    // collected so far has been written.
    int info()
    {
        const auto& host = lader_.getHost();
        std::string text = "Plug-in: " + aufruf_.plugin + "\n";
        // Recorded when the plug-in initialised, whereas the version exports below are called now;
        // the report shows both.
        for (const auto& v : host.versionen)
            text += "Versionen: Produkt " + v.product + ", Datei " + v.file + ", Framework " + v.framework + "\n";
        std::string fehler;
        std::string datei;
        std::string produkt;
        if (lader_.getVersionen(datei, produkt, fehler))
            text += "getZupoSharedLibFileversion: " + datei + "\ngetZupoSharedLibProductversion: " + produkt + "\n";
        else
            meldung(fehler);
        std::list<int> typen;
        // The plug-in's own list of types, shown beside the registrations so that a difference
        // between the two can be seen.
        if (lader_.getTypes(typen, fehler)) {
            text += "Typen:";
            for (int t : typen)
                text += " " + std::to_string(t);
            text += "\n";
        } else {
            meldung(fehler);
        }
        text += "Registrierungen:\n";
        for (const auto& r : host.registrierungen) {
            text += "  Typ " + std::to_string(r.type) + " " + r.getterName + " (" + r.pluginId + ")\n";
            for (const auto& p : r.properties)
                text += "    " + p.first + " = " + p.second + "\n";
        }
        auto service = lader_.getProcessingInfo(fehler);
        if (!service) {
            out_.schreibe(text);
            meldung(fehler);
            return EXIT_FEHLER;
        }
        text += "Verarbeitungseigenschaften:\n";
        static const char* const KEYS[] = {"isBetaVersion",
                                           "verfahren",
                                           "datenArt",
                                           "allowNonAuthenticatedTransmission",
                                           "allowAuthenticatedTransmission",
                                           "allowPrinting",
                                           "allowFirstPagePrinting",
                                           "forcePrintForSendNoSig",
                                           "transformNutzdaten",
                                           "allowTransportSchluessel"};
        try {
            for (const char* key : KEYS) {
                // Declared inside the loop, so a property never shows the value of the one before
                // it.
                std::string wert;
                text += std::string("  ") + key + " = " + (service->getProperty(key, wert) ? wert : "(fehlt)") + "\n";
            }
        } catch (...) {
            meldung("Ausnahme im Verarbeitungsinformations-Service");
            return EXIT_FEHLER;
        }
        out_.schreibe(text);
        return EXIT_OK;
    }

    // This and out_ belong to the caller and must outlive the object.
    const Aufruf& aufruf_;
    Ausgabestrom& out_;
    std::FILE* err_;
    const Terminaltext t_;
    Protokoll protokoll_;
    zupoprint2::PrintLogSink druckLogVorher_;
    standin::StandinFinanzamtsdaten finanzamtsdaten_;
    standin::StandinFehlertexte fehlertexte_;
    bool fortschrittSichtbar_ = false;
    PluginLader lader_; // last: the services are gone before the library is unloaded
};

// Asks only whether the character ends a name and not whether XML allows it: "<Tarvik/>" stops at
// the slash, "<Tarvik version=" at the space.
bool istNamenszeichen(std::uint32_t c)
{
    return c != '>' && c != '/' && c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0';
}

// An empty name without doctype means that no usable start tag came first.
struct Wurzelsuche {
    std::string name; // a code unit above 0xFF as "?"
    bool doctype = false;
};

// Skips blanks, comments and processing instructions until the first start tag. Each pass either
// moves i forward or returns, so the search ends even on damaged input; an unclosed comment ends
// it with an empty name.
Wurzelsuche sucheWurzel(const std::string& text)
{
    const Zeichenfolge zeichen(text);
    Wurzelsuche suche;
    std::size_t i = 0;
    while (i < zeichen.size()) {
        const std::uint32_t c = zeichen[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        // Text before the first tag means that this is no XML document, and nothing after it is
        // looked at.
        if (c != '<')
            return suche;
        if (zeichen.hat(i, "<!--")) {
            // Starts behind the four opening characters; otherwise the dashes of "<!-->" would
            // serve as opening and end at once.
            const std::size_t ende = zeichen.finde(i + 4, "-->");
            if (ende == std::string::npos)
                return suche;
            i = ende + 3;
            continue;
        }
        // Covers the XML declaration too, which has the same form as a processing instruction.
        if (zeichen.hat(i, "<?")) {
            const std::size_t ende = zeichen.finde(i + 2, "?>");
            if (ende == std::string::npos)
                return suche;
            i = ende + 2;
            continue;
        }
        // Must follow the comment test, because "<!--" also begins with "<!". Other declarations
        // leave doctype false and the name empty, and so end as an unknown root.
        if (zeichen.hat(i, "<!")) {
            // DOCTYPE or other markup declarations are not accepted
            suche.doctype = zeichen.hat(i, "<!DOCTYPE");
            return suche;
        }
        for (++i; i < zeichen.size() && istNamenszeichen(zeichen[i]); ++i) {
            const std::uint32_t z = zeichen[i];
            // Cutting a wide unit to eight bits could forge a match: 0x0154 would turn into 0x54,
            // the letter T. The question mark occurs in neither accepted name.
            suche.name += z <= 0xFF ? static_cast<char>(z) : '?';
        }
        // Drops the prefix up to the first colon, so "n1:Tarvik" is compared as "Tarvik". Which
        // namespace the prefix stands for is not examined.
        const std::size_t doppelpunkt = suche.name.find(':');
        if (doppelpunkt != std::string::npos)
            suche.name.erase(0, doppelpunkt + 1);
        return suche;
    }
    // Reached when the text is empty or holds nothing but blanks, comments and instructions.
    return suche;
}

} // namespace

std::string findeWurzelname(const std::string& text)
{
    return sucheWurzel(text).name;
}

// The names must match exactly, including case. Everything else, an empty name included, is
// Unbekannt.
Wurzel erkenneWurzel(const std::string& text)
{
    const Wurzelsuche suche = sucheWurzel(text);
    if (suche.doctype)
        return Wurzel::Doctype;
    if (suche.name == "Tarvik")
        return Wurzel::Eds;
    if (suche.name == "Nutzdatenblock")
        return Wurzel::Nds;
    return Wurzel::Unbekannt;
}

std::string codeBedeutung(int code)
{
    // A null pointer means that the plug-in's table does not know the code; it is then attributed
    // to the print library, whose codes arrive through the same return value.
    const char* bedeutung = zupo::plugin2::iface::ergebnisBedeutung(code);
    return bedeutung != nullptr ? bedeutung : "Code der Druckbibliothek";
}

namespace {

// Turns exceptions into a message and EXIT_FEHLER, so that the caller still gets to close the
// output and report on it.
int fuehreAus(const std::vector<std::string>& argumente, Ausgabestrom& out, std::FILE* err, const Terminaltext& t)
{
    try {
        Aufruf aufruf;
        std::string fehler;
        if (!parseAufruf(argumente, aufruf, fehler, t)) {
            // After a usage error the help goes to the error stream, keeping the output empty;
            // help that was asked for is the output itself.
            schreibe(err, "zupo-host: " + fehler + "\n" + t(NUTZUNG));
            return EXIT_FEHLER;
        }
        if (aufruf.hilfe) {
            out.schreibe(t(NUTZUNG));
            return EXIT_OK;
        }
        // Destroyed before the handler below runs, so the logger and the print sink are already
        // restored when the message is written.
        Lauf lauf(aufruf, out, err, t);
        return lauf.starte();
    } catch (const std::exception& e) {
        schreibe(err, "zupo-host: " + t(e.what()) + "\n");
        return EXIT_FEHLER;
    }
}

} // namespace

// Determines the terminal's character set first, since every later message depends on it, and
// closes out itself: the caller must not use that stream afterwards.
int zupoHostMain(const std::vector<std::string>& argumente, std::FILE* out, std::FILE* err)
{
    const Terminaltext t = Terminaltext::ausUmgebung();
    Ausgabestrom ausgabe(out);
    int exitCode = fuehreAus(argumente, ausgabe, err, t);
    std::string grund;
    // Overrides even a successful command, because a document that did not arrive complete is no
    // success. The reason comes from the C library and is not converted.
    if (!ausgabe.schliesse(grund)) {
        schreibe(err, t("zupo-host: Ausgabe kann nicht geschrieben werden: ") + grund + "\n");
        exitCode = EXIT_FEHLER;
    }
    // Messages that were lost also count as a failure. The flush comes first, so that errors of
    // buffered text show up before the indicator is read.
    if (std::fflush(err) != 0 || std::ferror(err) != 0)
        exitCode = EXIT_FEHLER;
    return exitCode;
}

} // namespace zupo::host
