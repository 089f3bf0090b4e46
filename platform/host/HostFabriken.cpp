#include "platform/host/HostFabriken.h"

#include "platform/plugin2/HostFactory.h"
#include "platform/plugin2/standin/StandinHost.h"

namespace zupo::host {

void setHostLogger(zupo::plugin2::iface::HostLogger* logger)
{
    zupo::plugin2::standin::setLogger(logger);
}

} // namespace zupo::host

extern "C" ZupoHostFactoryFunc getFactoryFuncById(int id)
{
    namespace standin = zupo::plugin2::standin;
    // The functions differ in signature, so each is cast to the common pointer type; a caller must
    // cast it back to the signature belonging to the id before calling.
    switch (id) {
    case 1: return reinterpret_cast<ZupoHostFactoryFunc>(&standin::erzeugeEinstellungen);
    case 2: return reinterpret_cast<ZupoHostFactoryFunc>(&standin::erzeugeDateipfad);
    case 3: return reinterpret_cast<ZupoHostFactoryFunc>(&standin::erzeugeFileSystemObject);
    case 4: return reinterpret_cast<ZupoHostFactoryFunc>(&standin::erzeugeFortschrittsmelder);
    case 5: return reinterpret_cast<ZupoHostFactoryFunc>(&standin::erzeugeLogger);
    default: return nullptr;
    }
}
