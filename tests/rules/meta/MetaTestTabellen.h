#pragma once

#include "rules/meta/IDefdatenSteuernummer.h"
#include "rules/meta/MetaDatenartVZApp.h"
#include "rules/meta/MetaSaetze.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace test {

// Descriptor of the stub formats. Values are valid when they are not longer than pruefLaenge (0: any
// length), consist of digits and ',' for "Zahl" fields and "Steuernummer" fields, and are one of the
// values of an enumeration.
struct StubFormat {
    const char* feldtyp;
    int minLaengeAttribut;
    int maxLaengeAttribut;
    int minLaenge; // getMinLaenge of text formats
    int maxLaenge; // getMaxLaenge of text formats
    int pruefLaenge;
    int nachkommastellen;
    std::vector<std::string> werte;
    const char* wertWahr;
    const char* wertFalsch;
    const char* datumsFormat;
    const char* trenner;
};

// Format kinds of the stub factory: 0 number, 1 text, 2 date, 3 date range, 4 yes, 5 yes/no,
// 6 predefined, 7 enumeration; any other kind gives null.
IFormatDefinition* stubFabrik(std::int32_t art, const void* beschreibung);

// What the stub formats saw last.
struct StubProtokoll {
    std::string feldName;
    std::vector<int> indizes;
    int usb = 0;
    int pruefungen = 0;
    std::string konvertiert;
    static StubProtokoll& get();
};

// The hand-made data kind: entities /A (one instance) and /B (three instances sharing the texts of
// instance 1, MaxUSB 4), nine fields of different kinds, A2 with 99 rows.
struct Tabellen {
    MetaKonfiguration konfiguration;
    std::vector<MetaFeldSatz> felder;
    std::vector<MetaContainerSatz> container;
    std::vector<MetaRegelSatz> regeln;

    Tabellen();
    // Builds the metadata from the tables as they are now.
    std::unique_ptr<MetaDatenartVZApp> baue() const;
};

std::unique_ptr<MetaDatenartVZApp> baueStandard();

// A field record; the lists are kept alive by the fixture.
MetaFeldSatz feldSatz(int nummer, const char* name, const char* pfad, int maxZeile, int art, const StubFormat* format);

// Tax-number data that is never asked for.
class StubDefdaten : public IDefdatenSteuernummer {
public:
    const IFormatierung& getFormatierung(std::int32_t) const override { throw std::logic_error("nicht benutzt"); }
    bool isBundesfinanzamtsnummerBekannt(std::int32_t) const override { return false; }
    const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(std::int32_t, std::int32_t,
                                                                     std::int32_t) const override
    {
        throw std::logic_error("nicht benutzt");
    }
    const IFinanzamtAdresse& getFinanzamtAdresse(std::int32_t) const override
    {
        throw std::logic_error("nicht benutzt");
    }
    std::string lookupByNummer(std::int32_t) const override { return std::string(); }
    const Negativmuster& getNegativmuster(std::int32_t) const override { throw std::logic_error("nicht benutzt"); }
    bool isLaenderkuerzelBekannt(const std::string&) const override { return false; }
};

// The stub formats of the fixture.
extern const StubFormat ZAHL2, TEXT5, DATUM, DATUMBEREICH, JA, JANEIN, STEUERNUMMER, ENUM, ENUM_LEER;

// Expectation on a type-erased value: exact type and value.
struct Erwartung {
    std::string schluessel;
    std::function<void(const boost::any&)> pruefe;
};

template <typename T>
Erwartung erwarte(const std::string& schluessel, T wert)
{
    return Erwartung{schluessel, [schluessel, wert](const boost::any& ist) {
                         const T* gelesen = boost::any_cast<T>(&ist);
                         ASSERT_NE(gelesen, nullptr) << schluessel << " hat den Typ " << ist.type().name();
                         EXPECT_EQ(*gelesen, wert) << schluessel;
                     }};
}

inline Erwartung erwarteLeer(const std::string& schluessel)
{
    return Erwartung{schluessel, [schluessel](const boost::any& ist) { EXPECT_TRUE(ist.empty()) << schluessel; }};
}

} // namespace test
} // namespace tarvikrules_27_0
