/*
 * Reduces answers of the metadata view, or of a field entity, to plain numbers, flags and texts.
 * Nothing is cached, so a result reflects the view at the time of the call. Functions that take a
 * view dereference it at once, so it must not be null. The functions also build on one another:
 * the exception takes its year or version from textNachArt, and the character test on a view goes
 * on to the one on the set.
 */
#include "rules/meta/MetaUtils.h"

#include "rules/meta/IFormatDefinition.h"
#include "rules/meta/IMetaEntity.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/meta/TarvikRulesException.h"
#include "rules/values/IMetaDataValidierung.h"

#include <boost/any.hpp>

#include <stdexcept>

namespace tarvikrules_27_0 {

int MetaUtils::anzahlIndizes(const std::string& feldName, const IMetaDataValidierung* m)
{
    return static_cast<int>(m->getMaxIndices(feldName).size());
}

long MetaUtils::maxIndex(const std::string& feldName, int position, const IMetaDataValidierung* m)
{
    const std::vector<long>& maxima = m->getMaxIndices(feldName);
    // With three entries, positions 0 to 2 pass, while 3 and -1 raise the exception.
    if (position < 0 || static_cast<std::size_t>(position) >= maxima.size())
        throw std::out_of_range("Das Feld <" + feldName + "> hat keinen Index an Position " + std::to_string(position));
    return maxima[static_cast<std::size_t>(position)];
}

int MetaUtils::getMaxUsb(const std::string& name, const IMetaDataValidierung* m)
{
    // The name "/A/B" is exchanged for its unique name before the query; "B" and the empty name go
    // on unchanged.
    return m->getMaxUSB(!name.empty() && name[0] == '/' ? m->getUniqueName(name) : name);
}

const std::string& MetaUtils::getFeldname(const std::string& pfad, const IMetaDataValidierung* m)
{
    return m->getUniqueName(pfad);
}

bool MetaUtils::istBekannterPfad(const std::string& pfad, const IMetaDataValidierung* m)
{
    return m->istFeldDefiniert(pfad);
}

void MetaUtils::werfeValidatorException(const std::string& text, const IMetaDataValidierung* m)
{
    throw ValidatorException(m->getAnwendung(), RuntimeUtils::textNachArt(m), m->getDatenart(), text);
}

bool MetaUtils::istNutzdatenFeld(const IMetaEntity& feld)
{
    // The stored type must be exactly bool, as boost::any does not convert: an int 1 would not
    // count as true.
    return boost::any_cast<bool>(feld.getWert(MetaFeldSchluessel::KEY_NutzdatenFeld));
}

bool MetaUtils::istZeichenErlaubt(char zeichen, const IMetaDataValidierung* m)
{
    return istZeichenErlaubt(zeichen, m->getZeichensatz());
}

bool MetaUtils::istZeichenErlaubt(char zeichen, const std::vector<bool>& zeichensatz)
{
    // Where char is signed, the byte 0xE4 is -28 and would turn into a huge index; by way of
    // unsigned char it becomes 228.
    const std::size_t byte = static_cast<unsigned char>(zeichen);
    return byte < zeichensatz.size() && zeichensatz[byte];
}

bool RuntimeUtils::istZahlFeld(const std::string& feldName, const IMetaDataValidierung* m)
{
    const IFormatDefinition* format = m->getFormatDefinition(feldName);
    // A field without a format definition counts as not numeric.
    return format != nullptr && format->getTyp() == FORMAT_ART_ZAHL;
}

bool RuntimeUtils::hatEintraege(const IMetaDataValidierung* m)
{
    return !m->getUsbIndexFelderNamen().empty();
}

const std::string& RuntimeUtils::textNachArt(const IMetaDataValidierung* m)
{
    return m->istVZbasiert() ? m->getVZ() : m->getAppVersion();
}

} // namespace tarvikrules_27_0
