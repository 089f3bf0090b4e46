/*
 * Connects a rules run with the plug-in: findings become entries of the collected result, and log
 * texts go to the plug-in logger. XalErgebnisAdapter receives each finding, has meldungAus combine
 * it with the block's ticket and the field's position, appends the entry and counts it. The
 * counters start at zero and are never reset, so an adapter belongs to one run and is read after
 * it. It holds references to block and result, which must both outlive it.
 */
#include "comp/zupoxal2/steps/XalAdapter.h"

#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "platform/plugin2/Fallinformation.h"
#include "util/Conversion.h"

#include <climits>
#include <memory>

namespace zupo::xal2 {

namespace {

// The entry of a finding on field feld of the block.
BearbeitungsMeldung meldungAus(const XALDaten& daten, const std::string& regel, const std::string& id,
                               const IIdentifier* feld, const std::string& text)
{
    BearbeitungsMeldung meldung;
    meldung.nutzdatenticket = daten.getNutzdatenTicket();
    // A finding without a field is allowed; its entry then carries the ticket, rule, id and text
    // but no position.
    if (feld != nullptr) {
        meldung.feldidentifikator = getFeldkennung(*feld);
        const std::vector<int>& indizes = feld->getIndizes();
        if (!indizes.empty()) {
            // The last index gives the line and the first the form number: indices {2, 5} give
            // line "5" and form "2". With a single index both members get the same value.
            meldung.mehrfachzeilenindex = zupo::util::toString(static_cast<std::int32_t>(indizes.back()));
            meldung.lfdNrVordruck = zupo::util::toString(static_cast<std::int32_t>(indizes.front()));
        }
        const int usb = feld->getUsb();
        // INT_MIN is written as the fixed text "-2" instead of its own number, and KEIN_USB leaves
        // the member untouched. Other values are written as they are.
        if (usb == INT_MIN)
            meldung.untersachbereich = "-2";
        else if (usb != KEIN_USB)
            meldung.untersachbereich = zupo::util::toString(static_cast<std::int32_t>(usb));
        // The block keys its Kennnummern by complete identifiers, which have two indices at least.
        const auto* erklDaten = dynamic_cast<const XALErklDaten*>(&daten);
        if (erklDaten != nullptr && indizes.size() >= 2)
            meldung.privateKennnummer = erklDaten->getPrivateKennnummer(*feld);
    }
    meldung.regelName = regel;
    meldung.fachlicheId = id;
    meldung.text = text;
    return meldung;
}

} // namespace

XalErgebnisAdapter::XalErgebnisAdapter(const zupo::plugin2::iface::Fallinformation& fallinfo, const XALDaten& daten,
                                       BearbeitungsErgebnis& ergebnis)
    : testfall_(fallinfo.isTestfall()), daten_(daten), ergebnis_(ergebnis)
{
}

void XalErgebnisAdapter::addHinweis(const std::string& regel, const std::string& id, IIdentifier* feld,
                                    IIdentifier* feld2, const std::string& text, std::int32_t /*kategorie*/)
{
    // Ownership is taken before anything else, so both identifiers are deleted even if building or
    // appending the entry throws. They must be two different objects or null, or one would be
    // deleted twice.
    const std::unique_ptr<IIdentifier> erstes(feld);
    const std::unique_ptr<IIdentifier> zweites(feld2);
    ergebnis_.addHinweis(meldungAus(daten_, regel, id, erstes.get(), text));
    ++hinweise_;
}

void XalErgebnisAdapter::addFehler(const std::string& regel, const std::string& id, IIdentifier* feld,
                                   IIdentifier* feld2, const std::string& text, std::int32_t kategorie)
{
    const std::unique_ptr<IIdentifier> erstes(feld);
    const std::unique_ptr<IIdentifier> zweites(feld2);
    // The return comes before appending and counting, so a dropped error does not influence the
    // outcome of the run either. The identifiers are still deleted, as their owners already exist.
    if (testfall_ && id == "testIDNummer")
        return;
    ergebnis_.addFehler(meldungAus(daten_, regel, id, erstes.get(), text));
    ++fehlerGesamt_;
    // A kategorie other than 0 or 1 raises just the total. An error of kategorie 2 gives
    // getAnzahlFehler 1, while getAnzahl(2) stays 0.
    if (kategorie == 0)
        ++fehlerKategorie0_;
    else if (kategorie == 1)
        ++fehlerKategorie1_;
}

std::int32_t XalErgebnisAdapter::getAnzahl(std::int32_t kategorie)
{
    if (kategorie == 0)
        return fehlerKategorie0_;
    if (kategorie == 1)
        return fehlerKategorie1_;
    return 0;
}

namespace {

void logXal(int level, const std::string& text)
{
    pluginLog(level, "XAL  ", text);
}

} // namespace

void XalLoggerAdapter::debug(const std::string& text)
{
    logXal(LogLevel::Debug, text);
}
void XalLoggerAdapter::info(const std::string& text)
{
    logXal(LogLevel::Info, text);
}
void XalLoggerAdapter::trace(const std::string& text)
{
    logXal(LogLevel::Trace, text);
}
void XalLoggerAdapter::warn(const std::string& text)
{
    logXal(LogLevel::Warn, text);
}
void XalLoggerAdapter::error(const std::string& text)
{
    logXal(LogLevel::Error, text);
}
void XalLoggerAdapter::fatal(const std::string& text)
{
    // The plug-in logger is given no separate fatal level here, so isFatalEnabled has to ask for
    // the same Error level.
    logXal(LogLevel::Error, text);
}

bool XalLoggerAdapter::isDebugEnabled()
{
    return isLogEnabled(LogLevel::Debug);
}
bool XalLoggerAdapter::isInfoEnabled()
{
    return isLogEnabled(LogLevel::Info);
}
bool XalLoggerAdapter::isTraceEnabled()
{
    return isLogEnabled(LogLevel::Trace);
}
bool XalLoggerAdapter::isWarnEnabled()
{
    return isLogEnabled(LogLevel::Warn);
}
bool XalLoggerAdapter::isErrorEnabled()
{
    return isLogEnabled(LogLevel::Error);
}
bool XalLoggerAdapter::isFatalEnabled()
{
    return isLogEnabled(LogLevel::Error);
}

} // namespace zupo::xal2
