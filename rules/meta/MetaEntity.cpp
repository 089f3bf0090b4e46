/*
 * Stores values of any type under text keys and admits only the keys of a set supplied from
 * outside. Because setWert refuses unknown keys, getWert can answer a stored key with a single
 * lookup; the key set is consulted only to tell a defined key without a value, which gives an
 * empty any, from an undefined one, which throws.
 */
#include "rules/meta/MetaEntity.h"

#include "rules/meta/SchluesselNichtDefiniertException.h"

namespace tarvikrules_27_0 {

IMetaEntity::~IMetaEntity() = default;

MetaEntity::MetaEntity(const std::set<std::string>* schluessel) : schluessel_(schluessel)
{
}

const std::set<std::string>& MetaEntity::getSchluessel() const
{
    // A store without a key set can be created, but it has no keys to list, and pruefeSchluessel
    // treats each key as undefined.
    if (schluessel_ == nullptr) {
        throw std::runtime_error("MetaEntity ohne Schluesselmenge angelegt.");
    }
    return *schluessel_;
}

const std::string& MetaEntity::getName() const
{
    static const std::string name("MetaEntity");
    return name;
}

const boost::any& MetaEntity::getWert(const std::string& schluessel) const
{
    // Static, because the caller receives a reference that must outlive the call.
    static const boost::any leer;
    // A stored key passed the key set when it was stored: only a key without value is checked.
    const auto it = werte_.find(schluessel);
    if (it != werte_.end())
        return it->second;
    pruefeSchluessel(schluessel);
    return leer;
}

void MetaEntity::setWert(const std::string& schluessel, const boost::any& wert)
{
    pruefeSchluessel(schluessel);
    werte_[schluessel] = wert;
}

void MetaEntity::pruefeSchluessel(const std::string& schluessel) const
{
    if (schluessel_ == nullptr || schluessel_->count(schluessel) == 0) {
        throw SchluesselNichtDefiniertException(schluessel, this);
    }
}

void MetaEntity::registriereSchluessel(std::set<std::string>& menge, const char* const* tabelle)
{
    for (; tabelle != nullptr && *tabelle != nullptr; ++tabelle) {
        menge.insert(*tabelle);
    }
}

} // namespace tarvikrules_27_0
