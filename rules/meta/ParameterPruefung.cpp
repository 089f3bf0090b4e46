/*
 * Checks parameter values before they are used in metadata queries. The map check refuses blank
 * values and sends the others on to the single check, which finds the field, compares the index
 * count and finally runs the field's own validation. Success has no result; failure shows only as
 * an exception.
 */
#include "rules/meta/ParameterPruefung.h"

#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/MetaAbfrageUtils.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/values/RegelStringUtils.h"

#include <boost/any.hpp>

#include <stdexcept>

namespace tarvikrules_27_0 {

// An empty map passes without app being looked at. With a blank value in the first entry, that is
// reported even if app is null.
void checkParameterWerte(const std::map<IdentifierImpl, std::string>& werte, const IMetaDatenartVZApp* app)
{
    for (const auto& eintrag : werte) {
        if (RegelStringUtils::istLeerOderNurLeerzeichen(eintrag.second))
            throw std::runtime_error("Für das Feld " + eintrag.first.getName()
                                     + " wurde ein ungültiger Wert übergeben. "
                                     + "Der Leerstring und nur aus Leerzeichen bestehende Werte sind nicht erlaubt.");
        pruefeParameterWert(eintrag.first, app, eintrag.second);
    }
}

void pruefeParameterWert(const IIdentifier& identifier, const IMetaDatenartVZApp* app, const std::string& wert)
{
    if (app == nullptr)
        throw std::runtime_error("Für die Prüfung des Feldes " + identifier.getName() + " fehlen die Metadaten.");
    const IMetaFeld* feld = MetaUtils::getMetaFeld(identifier.getName(), *app);
    if (feld == nullptr)
        throw std::runtime_error("Feld " + identifier.getName() + " unbekannt.");
    // The index count is settled before the value is validated, so a wrong count is reported
    // first. The stored flag must be exactly a bool.
    pruefeIndexAnzahl(identifier,
                      boost::any_cast<bool>(app->getWert(MetaDatenartVZAppSchluessel::KEY_Feldnamen_Eindeutig)));
    // The value travels as a list with one element. The return value is not used, so only an
    // exception can refuse it.
    feld->getWertParams(MetaFeldSchluessel::KEY_Validierung, std::vector<boost::any>{boost::any(wert)});
}

void pruefeIndexAnzahl(const IIdentifier& identifier, bool feldnamenEindeutig)
{
    // Without unique names "/A/B/C" needs three indices; with unique names two are needed whatever
    // the name looks like.
    const int erwartet = feldnamenEindeutig ? 2 : RegelStringUtils::zaehleZeichen(identifier.getName(), '/');
    if (identifier.getIndizes().size() != static_cast<std::size_t>(erwartet))
        throw std::runtime_error("Anzahl der Indizes für Feld " + identifier.getName() + " muss "
                                 + std::to_string(erwartet) + " sein.");
}

} // namespace tarvikrules_27_0
