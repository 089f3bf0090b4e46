/*
 * Reports an unknown metadata key and keeps the key and the entity concerned for the handler.
 */
#include "rules/meta/SchluesselNichtDefiniertException.h"

namespace tarvikrules_27_0 {

SchluesselNichtDefiniertException::SchluesselNichtDefiniertException(const std::string& schluessel,
                                                                     const MetaEntity* entity)
    : std::runtime_error("Unbekannter Schluessel '" + schluessel + "' beim Zugriff auf die Metadatenschnittstelle."),
      schluessel_(schluessel),
      entity_(entity)
{
}

const std::string& SchluesselNichtDefiniertException::getSchluessel() const
{
    return schluessel_;
}

// The entity is not owned or copied, so the pointer may be followed only while that entity still
// lives.
const MetaEntity* SchluesselNichtDefiniertException::getEntity() const
{
    return entity_;
}

} // namespace tarvikrules_27_0
