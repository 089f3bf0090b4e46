#include "comp/zupoxal2/print/PrintUtils.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "platform/plugin2/HostDateipfad.h"
#include "platform/plugin2/HostEinstellungen.h"
#include "platform/plugin2/HostFactory.h"
#include "platform/plugin2/HostKontext.h"
#include "platform/plugin2/HostLogger.h"
#include "platform/plugin2/IFileSystemObject.h"
#include "util/StringUtils.h"
#include "util/xml/XPathQuery.h"
#include "util/xml/XmlQueryReader.h"

#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace zupo::xal2 {

namespace {

using zupo::plugin2::iface::HostDateipfad;
using zupo::plugin2::iface::HostEinstellungen;
using zupo::plugin2::iface::IFileSystemObject;

// Setting of the data directory below which relative output names are taken.
constexpr char SETTING_DATA_DIR[] = "basis.data_dir";
// Setting that replaces the embedded print template: XML text or the path of a template file.
constexpr char SETTING_DRUCKVORLAGE[] = "zupo.druckvorlage";
// Largest template file taken from the setting.
constexpr std::size_t MAX_VORLAGENDATEI = 2u * 1024u * 1024u;

void logLine(int level, const std::string& text)
{
    pluginLog(level, text);
}

// A template of this form: root "zupoprint" with template "ust", xa-veranlagungszeitraum "2012"
// and xa-datenart "50", in a well-formed text without DOCTYPE.
bool istVorlageDiesesFormulars(const std::string& text)
{
    zupo::util::xml::XPathQuery query;
    const std::size_t art = query.addQuery(zupo::util::xml::XPathQueryNode("/zupoprint/@template", 1));
    const std::size_t jahr = query.addQuery(zupo::util::xml::XPathQueryNode("/zupoprint/@xa-veranlagungszeitraum", 1));
    const std::size_t datenart = query.addQuery(zupo::util::xml::XPathQueryNode("/zupoprint/@xa-datenart", 1));
    // Read as the print library reads it: ISO-8859-15 unless the XML declaration names an encoding.
    const std::size_t deklarationsende = text.rfind("<?xml", 0) == 0 ? text.find("?>") : std::string::npos;
    const bool kodierungGenannt = deklarationsende != std::string::npos
                                  && text.substr(0, deklarationsende).find("encoding") != std::string::npos;
    try {
        const zupo::util::xml::XPathQueryResult ergebnis = zupo::util::xml::queryXml(
            text.data(), text.size(), query, std::string(), nullptr, kodierungGenannt ? std::string() : "ISO-8859-15");
        return !ergebnis.hasError() && ergebnis.hasMatch(art) && ergebnis.getValue(art) == "ust"
               && ergebnis.getValue(jahr) == "2012" && ergebnis.getValue(datenart) == "50";
    } catch (const std::runtime_error&) {
        // An element or attribute name without an ISO-8859-15 form: no template of this form.
        return false;
    }
}

// The template named by the setting: XML text as it stands, else the content of an existing file
// named by it. Empty when the setting names nothing usable.
std::string vorlageAusEinstellung(zupo::plugin2::iface::HostKontext* kontext, const std::string& einstellung)
{
    if (einstellung.find("<?xml") != std::string::npos) {
        return einstellung;
    }
    auto factory = zupo::plugin2::iface::getFileSystemObjectFactory();
    std::unique_ptr<IFileSystemObject> datei(factory != nullptr ? factory(kontext) : nullptr);
    if (!datei) {
        logLine(LogLevel::Error, "Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden");
        return std::string();
    }
    datei->setPath(einstellung);
    if (datei->getType() != IFileSystemObject::TypeFile) {
        return std::string();
    }
    logLine(LogLevel::Info,
            "Die in den Einstellungen uebergebene Druckvorlage enthaelt keine XML-Praeambel. Interpretiere sie als "
            "Dateipfad.");
    std::string inhalt;
    if (!datei->readFile(inhalt)) {
        logLine(LogLevel::Error, "Die Druckvorlage \"" + datei->getPath() + "\" konnte nicht gelesen werden");
        return std::string();
    }
    if (inhalt.size() > MAX_VORLAGENDATEI) {
        return std::string();
    }
    return inhalt;
}

// A ticket that goes into a file name: ASCII letters, digits, '.', '-', '_', and no "..".
bool istErlaubtesTicket(const std::string& ticket)
{
    for (unsigned char c : ticket) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
                  || c == '_';
        if (!ok) {
            return false;
        }
    }
    return ticket.find("..") == std::string::npos;
}

// A relative name may not step out of the directory it is joined to.
bool hatElternschritt(const std::string& name)
{
    for (const std::string& teil : zupo::util::split(name, "/\\")) {
        if (teil == "..") {
            return true;
        }
    }
    return false;
}

// The path with every symbolic link, "." and ".." resolved; empty when it cannot be resolved
// (errno tells why).
std::string aufgeloesterPfad(const std::string& pfad)
{
    const std::unique_ptr<char, decltype(&std::free)> echt(::realpath(pfad.c_str(), nullptr), &std::free);
    return echt ? std::string(echt.get()) : std::string();
}

// Whether the folder that holds the file of the path, resolved, lies outside the directory. A folder
// that does not exist leaves nothing: no file can be written there, which the write test reports.
bool verlaesstOrdner(const std::string& pfad, const std::string& ordner)
{
    const std::string::size_type schnitt = pfad.rfind('/');
    const std::string dateiordner = schnitt == std::string::npos ? "." : pfad.substr(0, schnitt == 0 ? 1 : schnitt);
    const std::string ziel = aufgeloesterPfad(dateiordner);
    if (ziel.empty()) {
        return errno != ENOENT && errno != ENOTDIR;
    }
    const std::string basis = aufgeloesterPfad(ordner.empty() ? "." : ordner);
    if (basis.empty()) {
        return true;
    }
    if (basis == "/" || ziel == basis) {
        return false;
    }
    return ziel.size() <= basis.size() || ziel.compare(0, basis.size(), basis) != 0 || ziel[basis.size()] != '/';
}

} // namespace

bool PrintUtils::getPageDescription(zupo::plugin2::iface::HostKontext* kontext, const unsigned char* packed,
                                    unsigned packedLength, const DruckvorlageInfo& info, std::string& vorlage)
{
    vorlage.clear();

    std::string einstellung;
    auto einstellungenFactory = zupo::plugin2::iface::getEinstellungenFactory();
    if (einstellungenFactory == nullptr) {
        logLine(LogLevel::Error, "Factory fuer ZUPO-Einstellungen koennen nicht instanziiert werden");
    }
    std::unique_ptr<HostEinstellungen> einstellungen(einstellungenFactory != nullptr ? einstellungenFactory(kontext)
                                                                                     : nullptr);
    if (!einstellungen) {
        logLine(LogLevel::Error, "Kann Objekt fuer ZUPO-Einstellungen nicht instanziieren");
    } else {
        if (einstellungen->getString(SETTING_DRUCKVORLAGE, einstellung) != 0) {
            logLine(LogLevel::Error,
                    "Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden");
        }
        einstellungen.reset();
        if (!einstellung.empty()) {
            vorlage = vorlageAusEinstellung(kontext, einstellung);
            if (!vorlage.empty() && !istVorlageDiesesFormulars(vorlage)) {
                vorlage.clear();
            }
            if (vorlage.empty()) {
                logLine(LogLevel::Error,
                        "Die in den Einstellungen uebergebene Druckvorlage ist nicht zulaessig, die eingebettete "
                        "Druckvorlage wird verwendet");
            }
        }
    }

    if (!vorlage.empty()) {
        logLine(LogLevel::Info, "zupo::xal2::PrintUtils::getPageDescription  Externe Druckvorlage verwendet");
        return true;
    }

    vorlage.assign(info.entpackteGroesse, '\0');
    uLongf ziellaenge = info.entpackteGroesse;
    const int ergebnis = packed != nullptr
                             ? uncompress(reinterpret_cast<Bytef*>(&vorlage[0]), &ziellaenge, packed, packedLength)
                             : Z_DATA_ERROR;
    if (ergebnis != Z_OK || ziellaenge != info.entpackteGroesse) {
        // A corrupt or truncated stream delivers no template at all.
        vorlage.clear();
        return false;
    }
    return true;
}

PrintUtils::Ausgabeziel PrintUtils::getOutputTarget(zupo::plugin2::iface::HostKontext* kontext,
                                                    const std::string& ausgabename, const std::string& nutzdatenticket,
                                                    bool mehrereBloecke)
{
    if (ausgabename.empty()) {
        logLine(LogLevel::Error, "Ausgabedateiname nicht zulaessig");
        return Ausgabeziel();
    }

    auto einstellungenFactory = zupo::plugin2::iface::getEinstellungenFactory();
    if (einstellungenFactory == nullptr) {
        logLine(LogLevel::Error, "Factory fuer ZUPO-Einstellungen koennen nicht instanziiert werden");
        return Ausgabeziel();
    }
    std::unique_ptr<HostEinstellungen> einstellungen(einstellungenFactory(kontext));
    if (!einstellungen) {
        logLine(LogLevel::Error, "Kann Objekt fuer ZUPO-Einstellungen nicht instanziieren");
        return Ausgabeziel();
    }
    std::string datenverzeichnis;
    if (einstellungen->getPath(SETTING_DATA_DIR, datenverzeichnis) != 0) {
        logLine(LogLevel::Error, std::string("Fehler beim Auslesen der Eigenschaft \"") + SETTING_DATA_DIR + "\"");
        return Ausgabeziel();
    }
    einstellungen.reset();

    auto dateipfadFactory = zupo::plugin2::iface::getDateipfadFactory();
    if (dateipfadFactory == nullptr) {
        logLine(LogLevel::Error, "Factory fuer Dateipfad-Klasse konnte nicht instanziiert werden");
        return Ausgabeziel();
    }
    std::unique_ptr<HostDateipfad> pfad(dateipfadFactory(kontext));
    if (!pfad) {
        logLine(LogLevel::Error, "Kann Dateipfad-Objekt nicht instanziieren");
        return Ausgabeziel();
    }

    pfad->setPath(ausgabename);
    const bool relativ = !pfad->isAbsolute();
    if (relativ && hatElternschritt(ausgabename)) {
        logLine(LogLevel::Error, "Ausgabedateiname nicht zulaessig");
        return Ausgabeziel();
    }

    if (mehrereBloecke) {
        if (!istErlaubtesTicket(nutzdatenticket)) {
            logLine(LogLevel::Error, "Nutzdatenticket im Dateinamen nicht zulaessig");
            return Ausgabeziel();
        }
        const std::string aktuell = pfad->getPath();
        if (aktuell.find("%t") != std::string::npos) {
            pfad->setPath(zupo::util::replaceAll(aktuell, "%t", nutzdatenticket));
        } else {
            std::string verzeichnis;
            std::string name;
            std::string erweiterung;
            if (!pfad->split(verzeichnis, name, erweiterung)) {
                logLine(LogLevel::Error,
                        "Kann Namen der Ausgabedatei fuer den Druck nicht bestimmen: Zerlegung in Pfadbestandteile "
                        "schlaegt fehl");
                return Ausgabeziel();
            }
            name += "_" + nutzdatenticket;
            pfad->setPath(verzeichnis);
            pfad->setFileName(name, erweiterung);
        }
    }
    if (!relativ) {
        return Ausgabeziel{pfad->getPath(), std::string(), std::string()};
    }
    // A relative name is joined below the data directory, with the ticket in place.
    Ausgabeziel ziel;
    ziel.imOrdner = pfad->getPath();
    ziel.ordner = datenverzeichnis.empty() ? "." : datenverzeichnis;
    pfad->setPath(datenverzeichnis);
    ziel.pfad = pfad->combine(ziel.imOrdner);
    // It stays in the data directory also where a symbolic link leads (the print library holds
    // the file there when it writes it).
    if (verlaesstOrdner(ziel.pfad, datenverzeichnis)) {
        logLine(LogLevel::Error, "Ausgabedateiname nicht zulaessig");
        return Ausgabeziel();
    }
    return ziel;
}

std::string PrintUtils::getOutputFileName(zupo::plugin2::iface::HostKontext* kontext, const std::string& ausgabename,
                                          const std::string& nutzdatenticket, bool mehrereBloecke)
{
    return getOutputTarget(kontext, ausgabename, nutzdatenticket, mehrereBloecke).pfad;
}

std::string buildDruckvorlageInformation(const DruckvorlageInfo& info)
{
    static const std::string STERN("*");
    return info.dateiname + STERN + info.label;
}

std::ostream& printFehlercode(std::ostream& out, std::int32_t code)
{
    out << "zupo_fehlercode: [" << std::to_string(code) << "]";
    return out;
}

} // namespace zupo::xal2
