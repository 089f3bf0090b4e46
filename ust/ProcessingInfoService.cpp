/*
 * Answers the host's property questions from a map of texts. The constructor enters isBetaVersion,
 * fuelleProcessingInfo then adds the plug-in's fixed settings through setProperty, and getProperty
 * looks them up. Nothing here overwrites or removes an entry.
 */
#include "ust/ProcessingInfoService.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "util/Conversion.h"

#include <exception>

namespace zupo::xal2 {

namespace {

const std::string KEY_BETA = "isBetaVersion";

void logFehler(const char* operation, const std::exception& fehler) noexcept
{
    // Building or writing the message can itself throw; swallowing that keeps the noexcept
    // promise, since an escaping exception would end the process through std::terminate.
    try {
        pluginLog(LogLevel::Error, "Fehler in zupo::xal2::ProcessingInfoService::", operation, ": ", fehler.what());
    } catch (...) {
    }
}

} // namespace

ProcessingInfoService::ProcessingInfoService(zupo::plugin2::iface::HostKontext* kontext)
    : BasePluginService<zupo::plugin2::iface::IProcessingInfoService>(kontext)
{
    properties_.emplace(KEY_BETA, zupo::util::toString(false));
}

bool ProcessingInfoService::getProperty(const std::string& key, std::string& value) const
{
    const auto eintrag = properties_.find(key);
    if (eintrag == properties_.end())
        return false;
    try {
        // Copying the text may run out of memory; value then keeps its old content and the caller
        // gets false, as for an unknown key.
        value = eintrag->second;
        return true;
    } catch (const std::exception& e) {
        logFehler("getProperty", e);
        return false;
    }
}

void ProcessingInfoService::setProperty(const std::string& key, const std::string& value)
{
    if (key == KEY_BETA)
        return;
    try {
        // emplace leaves an existing entry alone: "datenArt" set to "USt" and later to another
        // text still yields "USt".
        properties_.emplace(key, value);
    } catch (const std::exception& e) {
        logFehler("setProperty", e);
    }
}

void fuelleProcessingInfo(ProcessingInfoService& service)
{
    using zupo::util::toString;
    service.setProperty("verfahren", "TarvikErklaerung");
    service.setProperty("datenArt", "USt");
    service.setProperty("allowNonAuthenticatedTransmission", toString(true));
    service.setProperty("allowAuthenticatedTransmission", toString(true));
    service.setProperty("allowPrinting", toString(true));
    service.setProperty("allowFirstPagePrinting", toString(false));
    service.setProperty("forcePrintForSendNoSig", toString(true));
    service.setProperty("transformNutzdaten", toString(true));
    service.setProperty("allowTransportSchluessel", toString(false));
}

} // namespace zupo::xal2
