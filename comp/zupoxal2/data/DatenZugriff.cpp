/*
 * Does the cast from the job's data to the plug-in's list here, where both classes are complete,
 * since the header only forward-declares them.
 */
#include "comp/zupoxal2/data/DatenZugriff.h"

#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "platform/plugin2/Bearbeitungsvorgang.h"

namespace zupo::xal2 {

const XALNutzdatenListe* getNutzdatenListe(zupo::plugin2::iface::Bearbeitungsvorgang* vorgang, const char* fehlertext)
{
    const auto* liste = vorgang != nullptr ? dynamic_cast<const XALNutzdatenListe*>(vorgang->getNutzdaten()) : nullptr;
    if (liste == nullptr)
        pluginLog(LogLevel::Error, fehlertext);
    return liste;
}

} // namespace zupo::xal2
