/*
 * Judges a job before its blocks are processed: the number of blocks, repeated tickets and whether
 * the PDF output can be written. Each check fetches the data list from the job, logs the reason
 * when it refuses and returns a host result code at the first problem. The two block checks share
 * a helper that rejects an empty list, while the print check works on the list directly and tests
 * one output name per block. The file test changes nothing on disk; it combines the file's type, a
 * trial open and the rights on its folder.
 */
#include "comp/zupoxal2/steps/JobChecks.h"

#include "comp/zupoxal2/data/DatenZugriff.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "comp/zupoxal2/print/PrintUtils.h"
#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/HostFactory.h"
#include "platform/plugin2/IFileSystemObject.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zupo::xal2 {

namespace {

const char* const INKONSISTENTE_NUTZDATEN = "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor";

// The job's data list when it holds a block; otherwise null, with the step's code set after logging.
const XALNutzdatenListe* nutzdatenListeMitBlock(Bearbeitungsvorgang& vorgang, int& code)
{
    // The code is written only on the two paths that return null, so a caller can return it
    // unchanged whenever it gets no list.
    const XALNutzdatenListe* liste = getNutzdatenListe(&vorgang, INKONSISTENTE_NUTZDATEN);
    if (liste == nullptr) {
        code = ergebnis::INKONSISTENTER_ZUSTAND;
        return nullptr;
    }
    if (liste->getAnzahl() == 0) {
        pluginLog(LogLevel::Error, "Interner Fehler: Es liegen keine Nutzdaten vor");
        code = ergebnis::INTERNER_FEHLER;
        return nullptr;
    }
    return liste;
}

} // namespace

bool istDateiBeschreibbar(const std::string& pfad)
{
    // Nothing but a regular file is opened: a device, FIFO or terminal is refused on its type.
    struct stat info {};
    // stat follows links: a link to a regular file passes, one that leads nowhere fails here.
    if (::stat(pfad.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Without O_CREAT and O_TRUNC the open neither makes a file nor empties one. O_NONBLOCK keeps
    // it from waiting if the path has become a FIFO since the stat.
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // fstat asks about the file really opened, because the path may lead elsewhere by now. The
    // result is kept in a variable so that the descriptor is closed on both outcomes.
    const bool regulaer = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!regulaer)
        return false;
    // The print renames a new file over this one: its folder (where the links lead) must take it.
    const std::unique_ptr<char, decltype(&std::free)> echt(::realpath(pfad.c_str(), nullptr), &std::free);
    // realpath allocates the text with malloc, hence the free deleter; null means that the path
    // could not be resolved.
    if (!echt)
        return false;
    const std::string datei(echt.get());
    // The resolved path is absolute, so a slash is always found. "/tmp/a.pdf" has its last slash
    // at 4 and gives "/tmp"; "/a.pdf" has it at 0, and the minimum of 1 keeps "/" instead of an
    // empty text.
    const std::string ordner = datei.substr(0, std::max<std::string::size_type>(datei.rfind('/'), 1));
    // Renaming into a folder needs write and search rights on it. AT_EACCESS tests with the
    // effective user and group, which count for the later rename, not the real ones.
    return ::faccessat(AT_FDCWD, ordner.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::shared_ptr<NoSammeldatenAllowed> NoSammeldatenAllowed::create()
{
    return std::make_shared<NoSammeldatenAllowed>();
}

int NoSammeldatenAllowed::process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext&, BearbeitungsErgebnis&)
{
    int code = ergebnis::OK;
    const XALNutzdatenListe* liste = nutzdatenListeMitBlock(vorgang, code);
    if (liste == nullptr)
        return code;
    // Zero blocks were already turned away by the helper, so whatever passes this line has two or
    // more.
    if (liste->getAnzahl() == 1)
        return ergebnis::OK;
    pluginLog(LogLevel::Error,
              "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt.");
    return ergebnis::ZU_VIELE_NUTZDATENBLOECKE;
}

std::shared_ptr<CheckNutzdatenTickets> CheckNutzdatenTickets::create()
{
    return std::make_shared<CheckNutzdatenTickets>();
}

int CheckNutzdatenTickets::process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext&, BearbeitungsErgebnis&)
{
    int code = ergebnis::OK;
    const XALNutzdatenListe* liste = nutzdatenListeMitBlock(vorgang, code);
    if (liste == nullptr)
        return code;
    pluginLog(LogLevel::Debug, "NutzdatenTickets-Checks");
    std::set<std::string> tickets;
    for (std::size_t i = 0; i < liste->getAnzahl(); ++i) {
        const std::string& ticket = liste->getDaten(i)->getNutzdatenTicket();
        // insert reports false when the ticket is already in the set. For "A", "B", "A" the third
        // block ends the check; two empty tickets count as a repeat too.
        if (!tickets.insert(ticket).second) {
            pluginLog(LogLevel::Error, "Nutzdatenticket ", ticket, " kommt mehrfach vor");
            return ergebnis::NUTZDATENTICKET_MEHRFACH;
        }
    }
    return ergebnis::OK;
}

std::shared_ptr<CheckPrintWriteAccess> CheckPrintWriteAccess::create()
{
    return std::make_shared<CheckPrintWriteAccess>();
}

int CheckPrintWriteAccess::process(Bearbeitungsvorgang& vorgang, const VerarbeitungsKontext& kontext,
                                   BearbeitungsErgebnis&)
{
    using zupo::plugin2::iface::IFileSystemObject;
    const Fallinformation* fallinfo = vorgang.getFallinformation();
    if (fallinfo == nullptr) {
        pluginLog(LogLevel::Error, "Inkonsistenter Zustand: Es liegt keine Fallinformation vor");
        return ergebnis::INKONSISTENTER_ZUSTAND;
    }
    const Fallinformation& fall = *fallinfo;
    // Without a printout to write there is nothing to test, and the data list is not even fetched.
    if (!fall.isDruckGewuenscht() || fall.isSigniert())
        return ergebnis::OK;

    // Fetched without the helper for empty lists: with no blocks the loop below does not run and
    // the result is OK.
    const XALNutzdatenListe* liste = getNutzdatenListe(&vorgang, INKONSISTENTE_NUTZDATEN);
    if (liste == nullptr)
        return ergebnis::INKONSISTENTER_ZUSTAND;

    const auto fabrik = zupo::plugin2::iface::getFileSystemObjectFactory();
    if (fabrik == nullptr) {
        pluginLog(LogLevel::Error, "Factory fuer Dateisystemobjekt kann nicht instanziiert werden");
        return ergebnis::INTERNER_FEHLER;
    }
    // One file object serves all blocks; setPath points it at the next name in each round.
    const std::unique_ptr<IFileSystemObject> datei(fabrik(kontext.getHostKontext()));
    if (!datei) {
        pluginLog(LogLevel::Error, "Dateisystemobjekt kann nicht instanziiert werden");
        return ergebnis::INTERNER_FEHLER;
    }

    const std::size_t anzahl = liste->getAnzahl();
    for (std::size_t i = 0; i < anzahl; ++i) {
        // The name is worked out per block from its ticket, and the last argument says whether the
        // job has several blocks.
        const std::string name = PrintUtils::getOutputFileName(kontext.getHostKontext(), fall.getAusgabedateiname(),
                                                               liste->getDaten(i)->getNutzdatenTicket(), anzahl > 1);
        if (name.empty()) {
            pluginLog(LogLevel::Error, "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden");
            return ergebnis::INTERNER_FEHLER;
        }
        datei->setPath(name);
        // A link that leads nowhere is there too: the print does not write through it.
        struct stat eintrag {};
        // lstat looks at the link itself. A dangling link therefore enters this branch and is
        // refused by istDateiBeschreibbar, rather than being treated as a new file to create.
        if (datei->checkAccess(IFileSystemObject::AccessExists) || ::lstat(name.c_str(), &eintrag) == 0) {
            if (!datei->checkAccess(IFileSystemObject::AccessWrite) || !istDateiBeschreibbar(name)) {
                pluginLog(LogLevel::Error, "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: ", name);
                // The first unusable file ends the check; names of later blocks are not tested.
                return ergebnis::PDF_NICHT_SCHREIBBAR;
            }
        } else if (!datei->isCreatable()) {
            pluginLog(LogLevel::Error, "PDF-Datei fuer Ausdruck kann nicht angelegt werden: ", name);
            return ergebnis::PDF_NICHT_SCHREIBBAR;
        }
    }
    return ergebnis::OK;
}

} // namespace zupo::xal2
