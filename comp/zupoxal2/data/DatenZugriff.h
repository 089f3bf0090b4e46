#pragma once

// The plug-in's own data behind the host's interfaces: the job's data list and the block of a
// print view, each turned back into the plug-in's class in one place. What is missing or of
// another type is logged at level error with the caller's text and gives null.

#include "comp/zupoxal2/log/PluginLogger.h"
#include "platform/plugin2/INutzdatenblock.h"
#include "platform/plugin2/IPrintDaten.h"

namespace zupo::plugin2::iface {
class Bearbeitungsvorgang;
}

namespace zupo::xal2 {

class XALNutzdatenListe;

// The job's data list; null without a job, without a list or for a list that is not the plug-in's.
const XALNutzdatenListe* getNutzdatenListe(zupo::plugin2::iface::Bearbeitungsvorgang* vorgang, const char* fehlertext);

// The print view's data block as Block (XALDaten or XALErklDaten); null without a view, without a
// block or for a block of another class.
template <typename Block>
const Block* getNutzdatenblock(const zupo::plugin2::iface::IPrintDaten* daten, const char* fehlertext)
{
    const auto* block = daten != nullptr ? dynamic_cast<const Block*>(daten->getNutzdatenblock()) : nullptr;
    if (block == nullptr)
        pluginLog(LogLevel::Error, fehlertext);
    return block;
}

} // namespace zupo::xal2
