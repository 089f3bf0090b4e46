/*
 * Keeps one assignment in two forms: owning lists that control the lifetime of the identifiers,
 * and an entity that offers the same identifiers under keys as plain pointers. The constructor
 * first takes over the lists and then fills the four key values from them. After that the object
 * only answers queries, which go straight to the entity.
 */
#include "rules/meta/MetaZuordnung.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// Keeps the order of the list and leaves ownership with it, so the result is usable only while the
// list's identifiers live.
std::vector<IIdentifier*> ansicht(const IdentifierListe& liste)
{
    std::vector<IIdentifier*> zeiger;
    zeiger.reserve(liste.size());
    for (const auto& identifier : liste)
        zeiger.push_back(identifier.get());
    return zeiger;
}

} // namespace

IdentifierListe kopiereIdentifier(const std::vector<IIdentifier*>& liste)
{
    IdentifierListe kopien;
    // With the room reserved, adding a copy needs no reallocation that could fail before the list
    // owns the new clone.
    kopien.reserve(liste.size());
    for (const IIdentifier* identifier : liste) {
        // A null entry ends the copying; the clones made so far are released together with the
        // list.
        if (identifier == nullptr)
            throw std::runtime_error("Die Identifierliste enthaelt einen Nullzeiger.");
        kopien.emplace_back(identifier->clone());
    }
    return kopien;
}

MetaZuordnung::MetaZuordnung(IdentifierListe quellen, ZieleinheitEigen ziele, bool benutzerEntscheidet, long gruppe)
    : quellen_(std::move(quellen)), ziele_(std::move(ziele)), entity_(&MetaZuordnungSchluessel::schluesselMenge())
{
    // The views are built from the members, because the parameters have been moved from by now.
    // Moving the lists does not move the identifiers themselves, so their addresses stay the same.
    Zieleinheit zieleinheit;
    zieleinheit.reserve(ziele_.size());
    for (const ZielpaarEigen& paar : ziele_)
        zieleinheit.emplace_back(ansicht(paar.ziele), paar.wert);
    entity_.setWert(KEY_Quelleinheit, ansicht(quellen_));
    entity_.setWert(KEY_Zieleinheit, zieleinheit);
    entity_.setWert(KEY_BenutzerEntscheidet, benutzerEntscheidet);
    entity_.setWert(KEY_GruppenIDFuerNaechsteFreie, gruppe);
}

MetaZuordnung::~MetaZuordnung() = default;

const std::set<std::string>& MetaZuordnung::getSchluessel() const
{
    return entity_.getSchluessel();
}

const std::string& MetaZuordnung::getName() const
{
    return entity_.getName();
}

const boost::any& MetaZuordnung::getWert(const std::string& schluessel) const
{
    return entity_.getWert(schluessel);
}

} // namespace tarvikrules_27_0
