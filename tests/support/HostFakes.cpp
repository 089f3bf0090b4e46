/*
 * Serves getFactoryFuncById from a map of factories and counts the requests per id. The factories
 * create objects that hold no data of their own: they read from or write to the static stores
 * behind einstellungen(), fortschritt() and testLogger(), which a test fills and inspects
 * directly. resetHost() gives those stores fresh contents between tests, while the store objects
 * themselves, and so references to them, stay the same.
 */
#include "tests/support/HostFakes.h"

#include <algorithm>
#include <map>

namespace zupo::test {

namespace {

// A local static is created on first use, so the map already exists when installiert fills it
// during static initialization.
std::map<int, ZupoHostFactoryFunc>& registry()
{
    static std::map<int, ZupoHostFactoryFunc> fabriken;
    return fabriken;
}

std::map<int, int>& anfragen()
{
    static std::map<int, int> zaehler;
    return zaehler;
}

class TestEinstellungen : public iface::HostEinstellungen {
public:
    int getString(const std::string& key, std::string& value) const override
    {
        return lies(einstellungen().texte, key, value);
    }
    int getInt(const std::string& key, int& value) const override { return lies(einstellungen().zahlen, key, value); }
    int getPath(const std::string& key, std::string& value) const override
    {
        return lies(einstellungen().pfade, key, value);
    }

private:
    // Returns 0 for a hit and 1 for a missing key, in which case value keeps what the caller put
    // there.
    template <typename Map, typename Wert>
    static int lies(const Map& map, const std::string& key, Wert& value)
    {
        const auto it = map.find(key);
        if (it == map.end())
            return 1;
        value = it->second;
        return 0;
    }
};

class TestFortschrittsmelder : public iface::Fortschrittsmelder {
public:
    TestFortschrittsmelder() { ++fortschritt().erzeugt; }
    ~TestFortschrittsmelder() override { ++fortschritt().geloescht; }
    void report(int art, unsigned int aktuell, unsigned int gesamt) override
    {
        fortschritt().berichte.push_back({art, aktuell, gesamt});
    }
};

iface::HostEinstellungen* einstellungenFabrik(const iface::HostKontext* kontext)
{
    // Recorded before the null case, so a refused request also leaves its context.
    einstellungen().kontexte.push_back(kontext);
    return einstellungen().liefertKeinObjekt ? nullptr : new TestEinstellungen();
}

iface::Fortschrittsmelder* fortschrittFabrik(const iface::HostKontext*)
{
    return fortschritt().liefertKeinObjekt ? nullptr : new TestFortschrittsmelder();
}

iface::HostLogger* loggerFabrik(const char* name)
{
    // A null name is recorded as an empty text, since a std::string must not be built from a null
    // pointer.
    testLogger().namen.emplace_back(name != nullptr ? name : "");
    // Hands out the address of a static object, unlike the other two factories, so the receiver
    // must not delete it.
    return &testLogger();
}

// The registry starts with the default factories and the logger.
bool installiert = [] {
    setFactory(iface::FactoryId::Einstellungen, &einstellungenFabrik);
    setFactory(iface::FactoryId::Fortschrittsmelder, &fortschrittFabrik);
    setFactory(iface::FactoryId::Logger, &loggerFabrik);
    return true;
}();

} // namespace

void setFactory(int id, ZupoHostFactoryFunc factory)
{
    // Erasing makes the id look as if it had never been installed: getFactoryFuncById then returns
    // null.
    if (factory == nullptr)
        registry().erase(id);
    else
        registry()[id] = factory;
}

int factoryAnfragen(int id)
{
    // Uses find rather than the index operator, so asking does not create an entry.
    const auto it = anfragen().find(id);
    return it == anfragen().end() ? 0 : it->second;
}

void resetHost()
{
    static_cast<void>(installiert);
    anfragen().clear();
    einstellungen() = EinstellungsSpeicher();
    fortschritt() = FortschrittsProtokoll();
    testLogger().reset();
    // Undoes a replacement or removal of these two factories by the previous test; other ids keep
    // what was set.
    setFactory(iface::FactoryId::Einstellungen, &einstellungenFabrik);
    setFactory(iface::FactoryId::Fortschrittsmelder, &fortschrittFabrik);
}

EinstellungsSpeicher& einstellungen()
{
    static EinstellungsSpeicher speicher;
    return speicher;
}

FortschrittsProtokoll& fortschritt()
{
    static FortschrittsProtokoll protokoll;
    return protokoll;
}

TestLogger& testLogger()
{
    static TestLogger logger;
    return logger;
}

std::vector<std::string> TestLogger::texte(int level) const
{
    std::vector<std::string> ergebnis;
    for (const auto& [stufe, text] : zeilen)
        if (stufe == level)
            ergebnis.push_back(text);
    return ergebnis;
}

bool TestLogger::hat(const std::string& text) const
{
    return std::any_of(zeilen.begin(), zeilen.end(), [&](const auto& zeile) { return zeile.second == text; });
}

void TestLogger::alleAn(bool wert)
{
    std::fill(std::begin(an), std::end(an), wert);
}

// Leaves namen alone, so names from earlier factory calls remain.
void TestLogger::reset()
{
    zeilen = {};
    alleAn(true);
    enabledAnfragen = 0;
}

int TestVorgang::anzahl(const std::string& aufruf) const
{
    return static_cast<int>(std::count(aufrufe.begin(), aufrufe.end(), aufruf));
}

} // namespace zupo::test

extern "C" ZupoHostFactoryFunc getFactoryFuncById(int id)
{
    // Counts before the lookup, so requests for an id without a factory are included; a new id
    // starts at 0.
    ++zupo::test::anfragen()[id];
    const auto it = zupo::test::registry().find(id);
    return it == zupo::test::registry().end() ? nullptr : it->second;
}
