#pragma once

// The host's object factories. The host exports getFactoryFuncById (C linkage); the plug-in
// declares it here and never defines it. A factory is found by its id and has to be cast to the
// type of that id before it is called (factoryAs). Objects made by factories 1 to 4 belong to
// the caller, which deletes them; the logger of factory 5 belongs to the host and lives as long
// as the host.
//
//   id 1  HostEinstellungen*  (*)(const HostKontext*)
//   id 2  HostDateipfad*      (*)(const HostKontext*)
//   id 3  IFileSystemObject*  (*)(const HostKontext*)
//   id 4  Fortschrittsmelder* (*)(const HostKontext*)
//   id 5  HostLogger*         (*)(const char* loggerName)
//
// A factory may answer none (null); an unknown id gives none.

#include "platform/plugin2/HostApi.h"

namespace zupo::plugin2::iface {

class HostKontext;
class HostEinstellungen;
class HostDateipfad;
class IFileSystemObject;
class Fortschrittsmelder;
class HostLogger;

namespace FactoryId {
constexpr int Einstellungen = 1;
constexpr int Dateipfad = 2;
constexpr int FileSystemObject = 3;
constexpr int Fortschrittsmelder = 4;
constexpr int Logger = 5;
} // namespace FactoryId

using EinstellungenFactory = HostEinstellungen* (*)(const HostKontext*);
using DateipfadFactory = HostDateipfad* (*)(const HostKontext*);
using FileSystemObjectFactory = IFileSystemObject* (*)(const HostKontext*);
using FortschrittsmelderFactory = Fortschrittsmelder* (*)(const HostKontext*);
using LoggerFactory = HostLogger* (*)(const char* loggerName);

} // namespace zupo::plugin2::iface

extern "C" {
// The generic form in which the host hands out a factory.
typedef void (*ZupoHostFactoryFunc)(void);

ZUPO_HOST_API ZupoHostFactoryFunc getFactoryFuncById(int id);
}

namespace zupo::plugin2::iface {

// The factory of an id in its real type, e.g. factoryAs<LoggerFactory>(getFactoryFuncById(5)).
template <typename Factory>
inline Factory factoryAs(ZupoHostFactoryFunc generic)
{
    return reinterpret_cast<Factory>(generic);
}

// The factory with the given id, in the type of that id; null when the host has none.
inline EinstellungenFactory getEinstellungenFactory()
{
    return factoryAs<EinstellungenFactory>(getFactoryFuncById(FactoryId::Einstellungen));
}
inline DateipfadFactory getDateipfadFactory()
{
    return factoryAs<DateipfadFactory>(getFactoryFuncById(FactoryId::Dateipfad));
}
inline FileSystemObjectFactory getFileSystemObjectFactory()
{
    return factoryAs<FileSystemObjectFactory>(getFactoryFuncById(FactoryId::FileSystemObject));
}
inline FortschrittsmelderFactory getFortschrittsmelderFactory()
{
    return factoryAs<FortschrittsmelderFactory>(getFactoryFuncById(FactoryId::Fortschrittsmelder));
}
inline LoggerFactory getLoggerFactory()
{
    return factoryAs<LoggerFactory>(getFactoryFuncById(FactoryId::Logger));
}

} // namespace zupo::plugin2::iface
