/*
 * Answers each query in the same steps: the call goes into aufrufe first, so a miss is recorded
 * too, then one public table is searched. A miss is reported in the form the return type allows:
 * 1, false, an empty string, null or a default Negativmuster. The two getters that return pointers
 * create a new object holding its own copy of the table entry, and the service keeps no pointer to
 * it, so the caller has to delete it. Those objects share the counter geloeschteObjekte, which a
 * test can compare with ausgegebeneObjekte once everything should be gone.
 */
#pragma once

// A tax-office data service for tests, answering from tables that the test fills. Every call is
// recorded as a text such as "getLandEmpfaenger(91)". The format and check-digit objects it hands
// out count their deletions in a counter that outlives the service.

#include "platform/plugin2/FinanzamtsdatenService.h"
#include "platform/plugin2/IFinanzamtsdaten.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zupo::test {

class FakeFinanzamtsdatenService : public zupo::plugin2::iface::FinanzamtsdatenService {
public:
    // Copied whole into each HostFormatierungImpl, so changing a table entry later does not alter
    // objects already handed out.
    struct Formatierung {
        std::int32_t stellenMittelteil = 0, stellenFinanzamtsteil = 0, stellenZusatz = 0, stellenEndteil = 0;
        std::string praefix, trennerNachFinanzamtsteil, trennerNachMittelteil, trennerVorPruefziffer;
    };
    // Can be filled by position from a brace list, as akzeptiereSteuernummer does with a name,
    // twelve zero factors and no summands, so reordering the members would break such lists.
    struct Pruefziffernverfahren {
        std::string name;
        std::vector<std::int32_t> faktoren, summanden;
    };
    // The name lines and further texts of one tax office: texte[0] is text 1 (name line 1), up to
    // text 30; missing texts stay as the record had them.
    struct Finanzamt {
        // May be shorter than 30 entries; with two entries only the two name lines are set.
        // Entries from the 31st on are ignored.
        std::vector<std::string> texte;
        bool erstesKennzeichen = false, zweitesKennzeichen = false;
    };

    // Keys are compared as exact text, so the same number written with other separators is a
    // different key and counts as unknown.
    std::map<std::string, std::string> konvertierteSteuernummern; // key: tax number as given
    std::map<std::string, Finanzamt> finanzaemter;                // key: tax-office number
    // Independent of finanzaemter: an office that should be known to both queries has to be
    // entered in both, here as a number and there as text.
    std::set<std::int32_t> bekannteFinanzamtsnummern;
    std::map<std::int32_t, std::string> landEmpfaenger;
    std::map<std::int32_t, Formatierung> formatierungen;                 // key: federal state
    std::map<std::int32_t, Pruefziffernverfahren> pruefziffernverfahren; // key: federal state
    std::map<std::int32_t, Negativmuster> negativmuster;                 // key: federal state
    std::set<std::string> laenderkuerzel;
    std::set<std::string> verwendeteTelenummern;

    // Mutable because the overriding methods are const. Arguments are joined by a comma without a
    // space and texts are not quoted, as in "getFinanzamtsdaten(9198,0)"; tests that compare
    // entries depend on this exact form.
    mutable std::vector<std::string> aufrufe;
    // Objects handed out and objects deleted so far.
    mutable int ausgegebeneObjekte = 0;
    // Held by shared_ptr so that an object deleted after the service still has a valid counter to
    // raise. A copy of the service would share this counter but have its own ausgegebeneObjekte,
    // and the two would no longer match.
    std::shared_ptr<int> geloeschteObjekte = std::make_shared<int>(0);

    // Returns 0 and fills konvertiert on a hit; on a miss it returns 1 and leaves konvertiert as
    // the caller passed it.
    int konvertiereSteuernummer(const std::string& steuernummer, std::string& konvertiert) const override
    {
        aufrufe.push_back("konvertiereSteuernummer(" + steuernummer + ")");
        auto it = konvertierteSteuernummern.find(steuernummer);
        if (it == konvertierteSteuernummern.end())
            return 1;
        konvertiert = it->second;
        return 0;
    }

    // Fills daten only after the office was found, so a miss leaves the record untouched. The
    // value of optionen appears in the recorded call but has no influence on the result.
    int getFinanzamtsdaten(const std::string& finanzamtsnummer, zupo::plugin2::iface::IFinanzamtsdaten& daten,
                           int optionen) const override
    {
        aufrufe.push_back("getFinanzamtsdaten(" + finanzamtsnummer + "," + std::to_string(optionen) + ")");
        auto it = finanzaemter.find(finanzamtsnummer);
        if (it == finanzaemter.end())
            return 1;
        // The number comes from the key asked for, because a Finanzamt entry does not hold its own
        // number.
        daten.setFinanzamtsnummer(finanzamtsnummer);
        daten.setErstesKennzeichen(it->second.erstesKennzeichen);
        daten.setZweitesKennzeichen(it->second.zweitesKennzeichen);
        using Setter = void (zupo::plugin2::iface::IFinanzamtsdaten::*)(const std::string&);
        static const Setter setter[30] = {
            &zupo::plugin2::iface::IFinanzamtsdaten::setNameZeile1,
            &zupo::plugin2::iface::IFinanzamtsdaten::setNameZeile2,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText3,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText4,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText5,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText6,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText7,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText8,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText9,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText10,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText11,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText12,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText13,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText14,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText15,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText16,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText17,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText18,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText19,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText20,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText21,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText22,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText23,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText24,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText25,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText26,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText27,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText28,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText29,
            &zupo::plugin2::iface::IFinanzamtsdaten::setText30,
        };
        // Stops at the shorter of the two lists. The bound 30 keeps the index inside setter when a
        // test supplies more texts, and it has to change together with the array size.
        for (std::size_t i = 0; i < it->second.texte.size() && i < 30; ++i)
            (daten.*setter[i])(it->second.texte[i]);
        return 0;
    }

    bool isBundesfinanzamtsnummerBekannt(std::int32_t finanzamtsnummer) const override
    {
        aufrufe.push_back("isBundesfinanzamtsnummerBekannt(" + std::to_string(finanzamtsnummer) + ")");
        return bekannteFinanzamtsnummern.count(finanzamtsnummer) > 0;
    }

    // An unknown state and a state entered with an empty text give the same answer; only the table
    // tells them apart.
    std::string getLandEmpfaenger(std::int32_t bundesland) const override
    {
        aufrufe.push_back("getLandEmpfaenger(" + std::to_string(bundesland) + ")");
        auto it = landEmpfaenger.find(bundesland);
        return it != landEmpfaenger.end() ? it->second : std::string();
    }

    // Null means that the state has no format, and nothing has to be deleted then.
    zupo::plugin2::iface::HostFormatierung* getFormatierung(std::int32_t bundesland) const override
    {
        aufrufe.push_back("getFormatierung(" + std::to_string(bundesland) + ")");
        auto it = formatierungen.find(bundesland);
        if (it == formatierungen.end())
            return nullptr;
        // Counted only after the null return, so the number of objects handed out equals the
        // number of deletions once all of them are deleted.
        ++ausgegebeneObjekte;
        return new HostFormatierungImpl(it->second, geloeschteObjekte);
    }

    // Only bundesland selects the procedure; the other two arguments are just recorded. With an
    // entry for 91, the calls (91,9198,113) and (91,1,2) return equal procedures in two separate
    // objects.
    zupo::plugin2::iface::HostPruefziffernverfahren* getPruefziffernverfahren(std::int32_t bundesland,
                                                                              std::int32_t finanzamtsnummer,
                                                                              std::int32_t mittelteil) const override
    {
        aufrufe.push_back("getPruefziffernverfahren(" + std::to_string(bundesland) + ","
                          + std::to_string(finanzamtsnummer) + "," + std::to_string(mittelteil) + ")");
        auto it = pruefziffernverfahren.find(bundesland);
        if (it == pruefziffernverfahren.end())
            return nullptr;
        ++ausgegebeneObjekte;
        return new HostPruefziffernverfahrenImpl(it->second, geloeschteObjekte);
    }

    Negativmuster getNegativmuster(std::int32_t bundesland) const override
    {
        aufrufe.push_back("getNegativmuster(" + std::to_string(bundesland) + ")");
        auto it = negativmuster.find(bundesland);
        return it != negativmuster.end() ? it->second : Negativmuster();
    }

    bool isLaenderkuerzelBekannt(const std::string& kuerzel) const override
    {
        aufrufe.push_back("isLaenderkuerzelBekannt(" + kuerzel + ")");
        return laenderkuerzel.count(kuerzel) > 0;
    }

    // Returns a copy, so a caller's set does not follow later changes to the table.
    std::set<std::string> getVerwendeteTelenummern() const override
    {
        aufrufe.push_back("getVerwendeteTelenummern()");
        return verwendeteTelenummern;
    }

private:
    // The text getters return references into daten_, which are valid only as long as this object
    // exists.
    class HostFormatierungImpl : public zupo::plugin2::iface::HostFormatierung {
    public:
        HostFormatierungImpl(Formatierung daten, std::shared_ptr<int> geloescht)
            : daten_(std::move(daten)), geloescht_(std::move(geloescht))
        {
        }
        // The body runs before the members are destroyed, so geloescht_ still points to the
        // counter here; the share in it is released afterwards.
        ~HostFormatierungImpl() override { ++*geloescht_; }
        std::int32_t getStellenMittelteil() const override { return daten_.stellenMittelteil; }
        std::int32_t getStellenFinanzamtsteil() const override { return daten_.stellenFinanzamtsteil; }
        std::int32_t getStellenZusatz() const override { return daten_.stellenZusatz; }
        std::int32_t getStellenEndteil() const override { return daten_.stellenEndteil; }
        const std::string& getPraefix() const override { return daten_.praefix; }
        const std::string& getTrennerNachFinanzamtsteil() const override { return daten_.trennerNachFinanzamtsteil; }
        const std::string& getTrennerNachMittelteil() const override { return daten_.trennerNachMittelteil; }
        const std::string& getTrennerVorPruefziffer() const override { return daten_.trennerVorPruefziffer; }

    private:
        Formatierung daten_;
        std::shared_ptr<int> geloescht_;
    };

    // Follows the same ownership scheme as HostFormatierungImpl: its own copy of the data, a share
    // in the counter, and references that end with the object.
    class HostPruefziffernverfahrenImpl : public zupo::plugin2::iface::HostPruefziffernverfahren {
    public:
        HostPruefziffernverfahrenImpl(Pruefziffernverfahren daten, std::shared_ptr<int> geloescht)
            : daten_(std::move(daten)), geloescht_(std::move(geloescht))
        {
        }
        ~HostPruefziffernverfahrenImpl() override { ++*geloescht_; }
        const std::string& getName() const override { return daten_.name; }
        const std::vector<std::int32_t>& getFaktoren() const override { return daten_.faktoren; }
        const std::vector<std::int32_t>& getSummanden() const override { return daten_.summanden; }

    private:
        Pruefziffernverfahren daten_;
        std::shared_ptr<int> geloescht_;
    };
};

} // namespace zupo::test
