/*
 * Turns one container record into a key/value object and collects the children, fields and rules
 * belonging to it. Scalar keys are filled during construction, whereas the three lists grow in
 * members of their own. They become readable through getWert only when schliesseAb copies them, so
 * it has to follow the last append.
 */
#include "rules/meta/MetaContainer.h"

#include "rules/values/PfadUtils.h"

namespace tarvikrules_27_0 {

MetaContainer::MetaContainer(const MetaContainerSatz& satz) : entity_(&schluesselMenge()), flag_(satz.flag != 0 ? 1 : 0)
{
    const std::string pfad = satzText(satz.PfadName);
    entity_.setWert(KEY_Name, getLetztesPfadElement(pfad));
    entity_.setWert(KEY_PfadName, pfad);
    entity_.setWert(KEY_MaxIndex, satz.MaxIndex == 0 ? boost::any() : boost::any(static_cast<long>(satz.MaxIndex)));
    // -1 stands for no value here, unlike 0 for MaxIndex, so a MaxUSB of 0 is stored as a real
    // long 0.
    entity_.setWert(KEY_MaxUSB, satz.MaxUSB == -1 ? boost::any() : boost::any(static_cast<long>(satz.MaxUSB)));
    // A typed null lets readers cast to const IMetaFeld* before a field is set.
    entity_.setWert(KEY_USBIndexFeld, static_cast<const IMetaFeld*>(nullptr));
}

MetaContainer::~MetaContainer() = default;

const std::set<std::string>& MetaContainer::getSchluessel() const
{
    return entity_.getSchluessel();
}

const std::string& MetaContainer::getName() const
{
    return boost::any_cast<const std::string&>(entity_.getWert(KEY_Name));
}

const boost::any& MetaContainer::getWert(const std::string& schluessel) const
{
    return entity_.getWert(schluessel);
}

void MetaContainer::addContainer(const IMetaContainer* container)
{
    container_.push_back(container);
}

void MetaContainer::addFeld(const IMetaFeld* feld)
{
    felder_.push_back(feld);
}

void MetaContainer::addRegel(const IMetaRegel* regel)
{
    regeln_.push_back(regel);
}

void MetaContainer::setWert(const std::string& schluessel, const boost::any& wert)
{
    entity_.setWert(schluessel, wert);
}

void MetaContainer::setUsbIndexFeldName(const std::string& name)
{
    // Stores the name only; the pointer under "USBIndexFeld" is set separately through setWert.
    usbIndexFeldName_ = name;
}

std::string MetaContainer::getUsbIndexFeldName() const
{
    return usbIndexFeldName_;
}

void MetaContainer::schliesseAb()
{
    // Later appends change only the members until this runs again.
    entity_.setWert(KEY_ContainerListe, container_);
    entity_.setWert(KEY_RegelListe, regeln_);
    entity_.setWert(KEY_FelderListe, felder_);
}

unsigned char MetaContainer::getFlag() const
{
    return flag_;
}

} // namespace tarvikrules_27_0
