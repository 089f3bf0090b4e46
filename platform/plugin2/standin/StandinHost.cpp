#include "platform/plugin2/standin/StandinHost.h"

#include "platform/plugin2/standin/StandinDateien.h"

namespace zupo::plugin2::standin {

namespace {
// A caller that fetched the old pointer keeps it after setLogger, so that logger must outlive its
// users.
zupo::plugin2::iface::HostLogger* hostLogger = nullptr;

bool istStandinKontext(const zupo::plugin2::iface::HostKontext* kontext)
{
    return dynamic_cast<const StandinKontext*>(kontext) != nullptr;
}
} // namespace

zupo::plugin2::iface::HostEinstellungen* erzeugeEinstellungen(const zupo::plugin2::iface::HostKontext* kontext)
{
    const auto* eigener = dynamic_cast<const StandinKontext*>(kontext);
    return eigener != nullptr ? new StandinEinstellungen(eigener->getEinstellungen().getWerte()) : nullptr;
}

zupo::plugin2::iface::HostDateipfad* erzeugeDateipfad(const zupo::plugin2::iface::HostKontext* kontext)
{
    return istStandinKontext(kontext) ? new StandinDateipfad : nullptr;
}

zupo::plugin2::iface::IFileSystemObject* erzeugeFileSystemObject(const zupo::plugin2::iface::HostKontext* kontext)
{
    return istStandinKontext(kontext) ? new StandinFileSystemObject : nullptr;
}

zupo::plugin2::iface::Fortschrittsmelder* erzeugeFortschrittsmelder(const zupo::plugin2::iface::HostKontext* kontext)
{
    return istStandinKontext(kontext) ? new StandinFortschritt : nullptr;
}

zupo::plugin2::iface::HostLogger* erzeugeLogger(const char*)
{
    return hostLogger;
}

void setLogger(zupo::plugin2::iface::HostLogger* logger)
{
    hostLogger = logger;
}

} // namespace zupo::plugin2::standin
