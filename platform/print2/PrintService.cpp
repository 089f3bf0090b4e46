// The print service: checks the call, parses the template (or reuses its parse) and runs one print.

#include "platform/print2/PrintService.h"

#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/IPrintDaten.h"
#include "platform/print2/AusgabeDatei.h"
#include "platform/print2/Constants.h"
#include "platform/print2/Lauf.h"
#include "platform/print2/PrintLog.h"
#include "platform/print2/VorlagenCache.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <memory>

namespace zupoprint2 {

using zupo::plugin2::iface::IPrintDaten;

PrintService::PrintService(std::string klient) : klient_(std::move(klient))
{
    // Xerces counts these calls, so several services can exist at once as long as each Initialize
    // has its Terminate in the destructor.
    xercesc::XMLPlatformUtils::Initialize();
}

PrintService::~PrintService()
{
    xercesc::XMLPlatformUtils::Terminate();
}

AllocatorRegistry& PrintService::getAllocatorRegistry()
{
    return AllocatorRegistry::instance();
}

// Steps that fail throw VorlagenFehler, which the single handler below turns into the return code
// and letzterFehler_. Other exceptions pass through to the caller.
int PrintService::print(zupo::plugin2::iface::Bearbeitungsvorgang* job, IPrintDaten* daten, const std::string& vorlage,
                        bool, int flags)
{
    letzterFehler_.clear();
    try {
        if (!daten || flags != 0)
            throw VorlagenFehler{ZUPOPRINT2_ERR_ARGUMENT, !daten ? "Keine Druckdaten" : "Unbekannte Druckoption"};
        bool neu = false;
        // Lauf keeps just a reference to the template, so this pointer must outlive it, whatever
        // the cache drops meanwhile.
        std::shared_ptr<const Vorlage> v = VorlagenCache::instance().holen(vorlage, neu);
        if (neu)
            ++anzahlParses_;
        std::string datei = daten->getAusgabedateiname();
        if (datei.empty())
            throw VorlagenFehler{ZUPOPRINT2_ERR_OUTPUT_FILE, "Kein Ausgabedateiname"};
        std::string ordner;
        std::string imOrdner;
        // An empty ordner stands for "no folder given". A folder that was given but is empty
        // therefore becomes ".", which keeps the two cases apart.
        if (!daten->getAusgabeImOrdner(ordner, imOrdner))
            ordner.clear();
        else if (ordner.empty())
            ordner = ".";
        AusgabeDatei ausgabe(datei, schreibfunktion_, ordner, imOrdner);
        // Checked before rendering, so a bad target ends the call before any page is laid out.
        std::string fehler = ausgabe.pruefen();
        if (!fehler.empty())
            throw VorlagenFehler{ZUPOPRINT2_ERR_OUTPUT_FILE, fehler};
        int modus = PRINT_MODE_LIVE;
        if (job && job->getFallinformation() && job->getFallinformation()->isVorschau())
            modus = PRINT_MODE_PREVIEW;
        Lauf lauf(*v, klient_, *daten, modus);
        lauf.vorbereiten();
        // drucken finishes before schreiben starts: an error while rendering leaves before a byte
        // is written.
        fehler = ausgabe.schreiben(lauf.drucken());
        if (!fehler.empty())
            throw VorlagenFehler{ZUPOPRINT2_ERR_OUTPUT_FILE, fehler};
        return zupo::plugin2::iface::ergebnis::OK;
    } catch (const VorlagenFehler& f) {
        letzterFehler_ = f.text;
        printLog(4, f.text);
        return f.code;
    }
}

} // namespace zupoprint2
