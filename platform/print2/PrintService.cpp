// The print service: checks the call, parses the template (or reuses its parse) and runs one print.

#include "platform/print2/PrintService.h"

#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/IPrintDaten.h"
#include "platform/print2/Constants.h"
#include "platform/print2/Lauf.h"
#include "platform/print2/PrintLog.h"
#include "platform/print2/Vorlage.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <memory>

namespace zupoprint2 {

using zupo::plugin2::iface::IPrintDaten;

struct PrintService::Cache {
    std::string text;
    std::shared_ptr<const Vorlage> vorlage;
};

PrintService::PrintService(std::string klient) : klient_(std::move(klient)), cache_(std::make_unique<Cache>())
{
    xercesc::XMLPlatformUtils::Initialize();
}

PrintService::~PrintService()
{
    cache_.reset();
    xercesc::XMLPlatformUtils::Terminate();
}

AllocatorRegistry& PrintService::getAllocatorRegistry()
{
    return AllocatorRegistry::instance();
}

int PrintService::print(zupo::plugin2::iface::Bearbeitungsvorgang* job, IPrintDaten* daten, const std::string& vorlage,
                        bool, int flags)
{
    letzterFehler_.clear();
    try {
        if (!daten || flags != 0)
            throw VorlagenFehler{ZUPOPRINT2_ERR_ARGUMENT, !daten ? "Keine Druckdaten" : "Unbekannte Druckoption"};
        std::shared_ptr<const Vorlage> v;
        if (cache_->vorlage && cache_->text == vorlage) {
            v = cache_->vorlage;
        } else {
            cache_->vorlage.reset();
            cache_->text.clear();
            v = std::shared_ptr<const Vorlage>(parseVorlage(vorlage));
            ++anzahlParses_;
            cache_->text = vorlage;
            cache_->vorlage = v;
        }
        std::string datei = daten->getAusgabedateiname();
        if (datei.empty())
            throw VorlagenFehler{ZUPOPRINT2_ERR_OUTPUT_FILE, "Kein Ausgabedateiname"};
        int modus = PRINT_MODE_LIVE;
        if (job && job->getFallinformation() && job->getFallinformation()->isVorschau())
            modus = PRINT_MODE_PREVIEW;
        Lauf lauf(*v, klient_, *daten, modus);
        lauf.vorbereiten();
        lauf.drucken(datei);
        return ZUPOPRINT2_OK;
    } catch (const VorlagenFehler& f) {
        letzterFehler_ = f.text;
        printLog(4, f.text);
        return f.code;
    }
}

} // namespace zupoprint2
