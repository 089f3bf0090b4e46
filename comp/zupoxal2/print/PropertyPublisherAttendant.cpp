/*
 * Publishes the properties of the current field as local format variables, so that the template
 * can use them while the field is printed. The start of an iteration reads the export mode from
 * the parameters: either property names are passed through unchanged, or they are translated by a
 * map to names that begin with "feld.". At each field the properties are walked, named according
 * to that mode and stored by type. The mode belongs to the instance, the map to all instances, and
 * beginIteration has to come before the first field because it sets both.
 */
#include "comp/zupoxal2/print/PropertyPublisherAttendant.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "platform/print2/Constants.h"
#include "platform/print2/DataItem.h"
#include "util/StringUtils.h"

#include <map>

namespace zupo::print2 {

namespace {

using zupo::xal2::pluginLog;
using zupo::xal2::LogLevel::Error;
using zupoprint2::DataItemSetZUPOData2;

// The mode text is compared in upper case, so the parameter value "mapping" works as well as
// "MAPPING".
const std::string PARAMETER_EXPORTMODUS = "exportModus";
const std::string EXPORTMODUS_MAPPING_TEXT = "MAPPING";
const std::string PRAEFIX = "feld.";
const std::string INDEX_PRAEFIX = DataItemSetZUPOData2::PROPERTY_INDEX;

// Property name -> published variable name, shared by every instance.
std::map<std::string, std::string>& abbildung()
{
    // Created empty at the first call and kept until the program ends; initMapping fills it.
    static std::map<std::string, std::string> namen;
    return namen;
}

} // namespace

// A missing parameter map, a missing parameter and any value other than the mapping text all lead
// to passing names through, without a log entry.
void PropertyPublisherAttendant::beginIteration(zupoprint2::FormatState*,
                                                zupoprint2::FormatTemplateInstanceGroupAbstract*)
{
    zupo::xal2::TraceGuard trace(zupo::xal2::LogLevel::Trace,
                                 "zupo::print2::PropertyPublisherAttendant::beginIteration");
    zupoprint2::BaseIntrusivePtr<zupoprint2::SimplyTypedMap> parameter = getParameters();
    std::string modus;
    // The map pointer is tested first, since the lookup goes through it; modus is compared only
    // after a successful lookup.
    if (parameter && parameter->getStringVariable(PARAMETER_EXPORTMODUS, modus)
        && zupo::util::toUpper(modus) == EXPORTMODUS_MAPPING_TEXT) {
        exportModus_ = EXPORTMODUS_MAPPING;
        initMapping();
    } else {
        exportModus_ = EXPORTMODUS_DURCHREICHEN;
    }
}

// Builds the whole table anew. Repeating it for every mapping iteration is harmless, because the
// entries are the same each time. A property that is not entered here is logged and left out in
// mapping mode.
void PropertyPublisherAttendant::initMapping()
{
    zupo::xal2::TraceGuard trace(zupo::xal2::LogLevel::Trace, "zupo::print2::PropertyPublisherAttendant::initMapping");
    std::map<std::string, std::string>& namen = abbildung();
    namen.clear();
    namen[DataItemSetZUPOData2::PROPERTY_FELDKENNUNG] = PRAEFIX + "kennung";
    namen[DataItemSetZUPOData2::PROPERTY_KENNZAHL] = PRAEFIX + "kennzahl";
    namen[DataItemSetZUPOData2::PROPERTY_KENNZAHL_IGNORIERT] = PRAEFIX + "kennzahlIgnoriert";
    namen[DataItemSetZUPOData2::PROPERTY_LFDNR_VORDRUCK] = PRAEFIX + "lfdnrvordruck";
    namen[DataItemSetZUPOData2::PROPERTY_MZI] = PRAEFIX + "mzi";
    namen[DataItemSetZUPOData2::PROPERTY_SACHBEREICH] = PRAEFIX + "sachbereich";
    namen[DataItemSetZUPOData2::PROPERTY_SONDERDRUCK] = PRAEFIX + "sonderdruck";
    namen[DataItemSetZUPOData2::PROPERTY_UNTERSACHBEREICH] = PRAEFIX + "untersachbereich";
    namen[DataItemSetZUPOData2::PROPERTY_WERT] = PRAEFIX + "wert";
    namen[DataItemSetZUPOData2::PROPERTY_WERTLAENGE] = PRAEFIX + "wert.laenge";
    namen[DataItemSetZUPOData2::PROPERTY_FORMAT] = PRAEFIX + "format";
    namen[DataItemSetZUPOData2::PROPERTY_ANZAHLNACHKOMMASTELLEN] = PRAEFIX + "anzahlNachkommastellen";
    // The value ends with a dot because getVariableName appends the rest of the property name to
    // it.
    namen[DataItemSetZUPOData2::PROPERTY_INDEX] = PRAEFIX + "index.";
    namen[DataItemSetZUPOData2::PROPERTY_FELDFORMAT] = PRAEFIX + "feldformat.wird.nicht.exportiert";
    namen[DataItemSetZUPOData2::PROPERTY_ERSTE_SEITE_FELD] = PRAEFIX + "ersteSeiteFeld.wird.nicht.exportiert";
}

// On false the variable name is left untouched and must not be used; beginField then skips the
// property.
bool PropertyPublisherAttendant::getVariableName(const std::string& propertyName, std::string& variableName) const
{
    if (exportModus_ == EXPORTMODUS_DURCHREICHEN) {
        variableName = propertyName;
        return true;
    }
    if (exportModus_ != EXPORTMODUS_MAPPING) {
        pluginLog(Error, "Unbekannter Exportmodus: ", exportModus_);
        return false;
    }
    const std::map<std::string, std::string>& namen = abbildung();
    // Index properties carry a varying ending and would not be found by an exact lookup, so the
    // prefix is tested first. A name shorter than the prefix compares as unequal and goes on to
    // the lookup.
    if (propertyName.compare(0, INDEX_PRAEFIX.size(), INDEX_PRAEFIX) == 0) {
        auto index = namen.find(INDEX_PRAEFIX);
        // The map is filled by every mapping iteration; without it the index prefix is still known.
        const std::string& ziel = index != namen.end() ? index->second : PRAEFIX + INDEX_PRAEFIX;
        // Swaps the prefix and keeps the ending: with the map filled, the index prefix followed by
        // "3" becomes "feld.index.3".
        variableName = ziel + propertyName.substr(INDEX_PRAEFIX.size());
        return true;
    }
    // An exact, case-sensitive lookup. It uses find so that an unknown name adds no entry to the
    // shared map; an empty target counts as unknown.
    auto gefunden = namen.find(propertyName);
    if (gefunden == namen.end() || gefunden->second.empty())
        return false;
    variableName = gefunden->second;
    return true;
}

// Runs before the field is printed and relies on the mode set by beginIteration. Without local
// variables to write to it returns silently, while a field of the wrong kind is logged as an
// error.
void PropertyPublisherAttendant::beginField(zupoprint2::FormatState* state, zupoprint2::FormatTemplateInstanceField*,
                                            zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field)
{
    zupo::xal2::TraceGuard trace(zupo::xal2::LogLevel::Trace, "zupo::print2::PropertyPublisherAttendant::beginField");
    zupoprint2::BaseIntrusivePtr<zupoprint2::FormatStateVariables> lokal;
    if (!state || !state->getVariables(lokal, zupoprint2::SCOPE_LOCAL) || !lokal)
        return;
    // The cast gives null for a null field as well as for another field class, so both take the
    // same error path and the item is asked for only on a valid object.
    const auto* feld = dynamic_cast<const zupoprint2::DataItemDataField*>(field.get());
    if (!feld || !feld->getDataItem()) {
        pluginLog(Error, "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem "
                         "neuen Data API benutzt werden!");
        return;
    }
    std::unique_ptr<zupoprint2::AbstractDataItem::PropertyInfoIterator> it
        = feld->getDataItem()->getPropertyInfoIterator();
    if (!it)
        return;
    // Reused for all properties of the field. After a failed naming it may still hold the previous
    // name, which is why the loop moves on without storing.
    std::string variable;
    while (it->hasNext()) {
        const zupoprint2::PropertyInfo& property = it->next();
        if (!getVariableName(property.getName(), variable)) {
            pluginLog(Error, "Fehlende Information, worunter die Property [", property.getName(),
                      "] veroeffentlicht werden soll - wird ignoriert");
            // One property without a name does not stop the others from being published.
            continue;
        }
        // The setter follows the stored type, so a number stays a number for the template and is
        // not turned into text. Values of other types are reported as a warning and set no
        // variable.
        const zupoprint2::PropertyValue& wert = property.getValue();
        if (wert.isString())
            lokal->setStringVariable(variable, wert.getString());
        else if (wert.isInt())
            lokal->setIntVariable(variable, wert.getInt());
        else if (wert.isUnsigned())
            lokal->setUnsignedVariable(variable, wert.getUnsigned());
        else
            pluginLog(zupo::xal2::LogLevel::Warn, "Property nicht exportiert: ", property.getName());
    }
}

} // namespace zupo::print2
