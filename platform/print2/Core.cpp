// Reference counting, exceptions, variable stores, data items and fields, print state,
// components and the factory registry.

#include "platform/print2/Components.h"
#include "platform/print2/Constants.h"
#include "platform/print2/DataField.h"
#include "platform/print2/DataItem.h"
#include "platform/print2/FormatState.h"
#include "platform/print2/PrintException.h"
#include "platform/print2/PrintLog.h"
#include "platform/print2/Variables.h"

#include <cstdio>
#include <iostream>
#include <limits>
#include <sstream>

namespace zupoprint2 {

// ---- BaseObject ----

BaseObject::~BaseObject() = default;

std::string BaseObject::dump() const
{
    std::ostringstream s;
    s << "BaseObject@" << static_cast<const void*>(this) << " refs=" << count_;
    return s.str();
}

// The call that brings the count to zero destroys the object, so it must have been created with
// new and the caller must not touch it afterwards. The method is const so that a holder of a
// pointer to const can give up its reference too.
void BaseObject::release() const
{
    if (--count_ <= 0)
        delete this;
}

// ---- exceptions ----

PrintException::PrintException(const std::string& message, const std::string& sourceFile, int line)
    : std::runtime_error(message), message_(message), sourceFile_(sourceFile), line_(line)
{
}
PrintException::~PrintException() = default;

IllegalStateException::IllegalStateException(const std::string& message, const std::string& sourceFile, int line)
    : PrintException(message, sourceFile, line)
{
}
IllegalStateException::~IllegalStateException() = default;

// ---- log ----

namespace {
// The sink is a static inside the function, created at the first call, so code that logs while
// other statics are still being initialised finds it ready. It starts empty, which printLog takes
// as the sign to use standard error.
PrintLogSink& logSink()
{
    static PrintLogSink sink;
    return sink;
}
} // namespace

// Returns the sink that was set before, so a caller can put it back when it is done. Passing an
// empty sink switches back to standard error.
PrintLogSink setPrintLogSink(PrintLogSink sink)
{
    // The old sink has to be moved out first, since the next assignment overwrites it.
    PrintLogSink vorher = std::move(logSink());
    logSink() = std::move(sink);
    return vorher;
}

// A sink receives the messages of every level and does its own filtering. Without a sink only
// level 3 and above reach standard error: a level 2 message is dropped, while the level 3 warning
// of exportDataField is shown.
void printLog(int level, const std::string& text)
{
    const PrintLogSink& sink = logSink();
    if (sink) {
        sink(level, text);
    } else if (level >= 3) {
        std::cerr << "zupoprint2 [" << level << "] " << text << '\n';
    }
}

// ---- values ----

TypedValue TypedValue::text(std::string v)
{
    // Each factory sets the type tag together with the one member that belongs to it. The tag
    // decides which member counts, so the two must be set as a pair.
    TypedValue t;
    t.typ_ = Typ::Text;
    t.text_ = std::move(v);
    return t;
}
TypedValue TypedValue::integer(std::int32_t v)
{
    TypedValue t;
    t.typ_ = Typ::Int;
    t.int_ = v;
    return t;
}
TypedValue TypedValue::unsignedInteger(std::uint32_t v)
{
    TypedValue t;
    t.typ_ = Typ::Unsigned;
    t.unsigned_ = v;
    return t;
}
// Numbers become decimal text, so integer(-5) gives "-5". The switch has no default branch, which
// lets a compiler warn when a new type is added without a case here.
std::string TypedValue::toString() const
{
    switch (typ_) {
    case Typ::Int: return std::to_string(int_);
    case Typ::Unsigned: return std::to_string(unsigned_);
    case Typ::Text: break;
    }
    return text_;
}

namespace {
// Strict on purpose of the type tag: a number is not turned into text. A variable holding the int
// 5 therefore exists for hasVariable, yet getStringVariable returns false for it and leaves out as
// it was.
bool alsText(const TypedValue& v, std::string& out)
{
    if (v.getTyp() != TypedValue::Typ::Text)
        return false;
    out = v.getText();
    return true;
}
// Accepts an unsigned value too when it fits: 2147483647 is delivered, 2147483648 gives false with
// out untouched. Text is not parsed, so "5" gives false.
bool alsInt(const TypedValue& v, std::int32_t& out)
{
    if (v.getTyp() == TypedValue::Typ::Int) {
        out = v.getInt();
        return true;
    }
    // The limit is converted to unsigned instead of the value to signed, so a large value is
    // compared as it is and cannot turn negative before the test.
    if (v.getTyp() == TypedValue::Typ::Unsigned
        && v.getUnsigned() <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        out = static_cast<std::int32_t>(v.getUnsigned());
        return true;
    }
    return false;
}
// The counterpart of alsInt: an int is accepted from 0 upwards. For -1 the result is false, where
// a plain cast would have delivered 4294967295.
bool alsUnsigned(const TypedValue& v, std::uint32_t& out)
{
    if (v.getTyp() == TypedValue::Typ::Unsigned) {
        out = v.getUnsigned();
        return true;
    }
    if (v.getTyp() == TypedValue::Typ::Int && v.getInt() >= 0) {
        out = static_cast<std::uint32_t>(v.getInt());
        return true;
    }
    return false;
}
} // namespace

SimplyTypedMap::SimplyTypedMap() = default;
SimplyTypedMap::~SimplyTypedMap() = default;

std::string SimplyTypedMap::dump() const
{
    std::ostringstream s;
    for (const auto& [name, value] : entries_)
        s << name << '=' << value.toString() << '\n';
    return s.str();
}

// Searches this map alone and knows nothing of enclosing stores; FormatStateVariables::lookup
// calls it once per store. The result points into the map, so the getters copy the value out at
// once instead of passing the pointer on.
const TypedValue* SimplyTypedMap::findOwn(const std::string& name) const
{
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

bool SimplyTypedMap::getVariable(const std::string& name, TypedValue& out) const
{
    const TypedValue* v = findOwn(name);
    if (!v)
        return false;
    out = *v;
    return true;
}
// The typed getters return false both for a missing name and for a value of an unsuitable type.
// The null test comes first in the expression, so the conversion never sees a null pointer.
bool SimplyTypedMap::getStringVariable(const std::string& name, std::string& out) const
{
    const TypedValue* v = findOwn(name);
    return v && alsText(*v, out);
}
bool SimplyTypedMap::getIntVariable(const std::string& name, std::int32_t& out) const
{
    const TypedValue* v = findOwn(name);
    return v && alsInt(*v, out);
}
bool SimplyTypedMap::getUnsignedVariable(const std::string& name, std::uint32_t& out) const
{
    const TypedValue* v = findOwn(name);
    return v && alsUnsigned(*v, out);
}
// Looks at the name only, so it can be true where each typed getter but the matching one returns
// false.
bool SimplyTypedMap::hasVariable(const std::string& name) const
{
    return findOwn(name) != nullptr;
}

// The type is replaced along with the value: a name that held an int holds text after
// setStringVariable, and getIntVariable then fails for it.
void SimplyTypedMap::setVariable(const std::string& name, const TypedValue& value)
{
    entries_[name] = value;
}
void SimplyTypedMap::setStringVariable(const std::string& name, const std::string& value)
{
    setVariable(name, TypedValue::text(value));
}
void SimplyTypedMap::setIntVariable(const std::string& name, std::int32_t value)
{
    setVariable(name, TypedValue::integer(value));
}
void SimplyTypedMap::setUnsignedVariable(const std::string& name, std::uint32_t value)
{
    setVariable(name, TypedValue::unsignedInteger(value));
}

// A global store has neither parent nor fallback. The flag set here ends the search in lookup and
// makes setVariable write straight into this store.
FormatStateVariables::FormatStateVariables(int contextId) : contextId_(contextId), global_(true)
{
}

// The parent is the enclosing local store and may be empty for the outermost one; the global store
// is the last place searched. Both are held by counted pointers, so they live at least as long as
// this store.
FormatStateVariables::FormatStateVariables(int contextId, BaseIntrusivePtr<FormatStateVariables> parent,
                                           BaseIntrusivePtr<FormatStateVariables> global)
    : contextId_(contextId), global_(false), parent_(std::move(parent)), globalStore_(std::move(global))
{
}

FormatStateVariables::~FormatStateVariables() = default;

std::string FormatStateVariables::dump() const
{
    return std::string(global_ ? "global" : "local") + " context " + std::to_string(contextId_) + "\n"
           + SimplyTypedMap::dump();
}

// Searches from the innermost store outwards, then the global store; the first hit wins. With x=1
// global, x=2 in an outer local store and no x in the inner one, the inner store reads 2.
const TypedValue* FormatStateVariables::lookup(const std::string& name) const
{
    for (const FormatStateVariables* s = this; s; s = s->parent_.get()) {
        if (const TypedValue* v = s->findOwn(name))
            return v;
        // A global store reached through the parent chain has just been searched and ends the
        // walk, so the fallback below is not consulted after it.
        if (s->global_)
            return nullptr;
    }
    // Reached when the chain of local stores has run out without a hit.
    return globalStore_ ? globalStore_->findOwn(name) : nullptr;
}

bool FormatStateVariables::getVariable(const std::string& name, TypedValue& out) const
{
    const TypedValue* v = lookup(name);
    if (!v)
        return false;
    out = *v;
    return true;
}
// Here and in the next two getters the nearest hit decides even if its type does not fit: an inner
// int named x hides an outer text x, and the call returns false instead of searching further.
bool FormatStateVariables::getStringVariable(const std::string& name, std::string& out) const
{
    const TypedValue* v = lookup(name);
    return v && alsText(*v, out);
}
bool FormatStateVariables::getIntVariable(const std::string& name, std::int32_t& out) const
{
    const TypedValue* v = lookup(name);
    return v && alsInt(*v, out);
}
bool FormatStateVariables::getUnsignedVariable(const std::string& name, std::uint32_t& out) const
{
    const TypedValue* v = lookup(name);
    return v && alsUnsigned(*v, out);
}
bool FormatStateVariables::hasVariable(const std::string& name) const
{
    return lookup(name) != nullptr;
}

// A local store changes the variable in the nearest local store that already has it, otherwise it
// creates it in itself. The global store is never written from a local one. With n=1 global,
// setting n=2 in a local store adds a local n that hides the global one, which stays 1.
void FormatStateVariables::setVariable(const std::string& name, const TypedValue& value)
{
    if (!global_) {
        for (FormatStateVariables* s = this; s && !s->global_; s = s->parent_.get()) {
            auto it = s->entries_.find(name);
            if (it != s->entries_.end()) {
                it->second = value;
                return;
            }
        }
    }
    // Reached by a global store, and by a local store when no local store in its chain has the
    // name yet.
    entries_[name] = value;
}

// ---- data items ----

PropertyValue PropertyValue::text(std::string v)
{
    PropertyValue p;
    p.typ_ = Typ::Text;
    p.text_ = std::move(v);
    return p;
}
PropertyValue PropertyValue::integer(std::int32_t v)
{
    PropertyValue p;
    p.typ_ = Typ::Int;
    p.int_ = v;
    return p;
}
PropertyValue PropertyValue::unsignedInteger(std::uint32_t v)
{
    PropertyValue p;
    p.typ_ = Typ::Unsigned;
    p.unsigned_ = v;
    return p;
}
PropertyValue PropertyValue::boolean(bool v)
{
    PropertyValue p;
    p.typ_ = Typ::Bool;
    p.bool_ = v;
    return p;
}
PropertyValue PropertyValue::real(double v)
{
    PropertyValue p;
    p.typ_ = Typ::Double;
    p.double_ = v;
    return p;
}

AbstractDataItem::AbstractDataItem(const DataItemDescriptor& descriptor) : descriptor_(descriptor)
{
}
AbstractDataItem::~AbstractDataItem() = default;

std::string AbstractDataItem::dump() const
{
    return descriptor_.getName() + " (" + std::to_string(properties_.size()) + " properties)";
}

// Each call makes a new iterator owned by the caller, so several walks over the properties can run
// side by side.
std::unique_ptr<AbstractDataItem::PropertyInfoIterator> AbstractDataItem::getPropertyInfoIterator() const
{
    return std::make_unique<PropertyInfoIterator>(properties_);
}

// A linear search in the order the properties were added; the first match is taken and out stays
// untouched when there is none.
bool AbstractDataItem::getProperty(const std::string& name, PropertyValue& out) const
{
    for (const auto& p : properties_) {
        if (p.name == name) {
            out = p.value;
            return true;
        }
    }
    return false;
}

// A property that exists but holds no text ends the search with false and is not converted.
// PROPERTY_WERTLAENGE, stored as an unsigned number, cannot be read this way; getProperty delivers
// it.
bool AbstractDataItem::getStringProperty(const std::string& name, std::string& out) const
{
    for (const auto& p : properties_) {
        if (p.name == name) {
            if (!p.value.isString())
                return false;
            out = p.value.getString();
            return true;
        }
    }
    return false;
}

// An existing property keeps its position and only its value changes; a new name goes to the end.
// This keeps the list free of second entries for a name set here.
void AbstractDataItem::setProperty(const std::string& name, const PropertyValue& value)
{
    for (auto& p : properties_) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    properties_.push_back(PropertyInfo{name, value});
}

// One descriptor serves all items of this class. Being a local static, it exists before the first
// item is constructed, even if that happens during static initialisation.
const DataItemDescriptor& DataItemSetZUPOData2::descriptor()
{
    static const DataItemDescriptor d("DataItemSetZUPOData2");
    return d;
}

// Copies the field's data into named properties once; later changes to the FeldDaten do not reach
// the item.
DataItemSetZUPOData2::DataItemSetZUPOData2(const FeldDaten& d) : AbstractDataItem(descriptor())
{
    // At most 14 fixed properties and one per index follow, so this reservation covers them: with
    // 3 indexes, room for 18 and at most 17 used.
    reserveProperties(15 + d.indizes.size());
    appendProperty(PROPERTY_FELDKENNUNG, PropertyValue::text(d.id));
    appendProperty(PROPERTY_KENNZAHL, PropertyValue::text(d.kennzahl));
    // Flags are stored as the ints 1 and 0, not as Bool, so readers must ask for an int.
    appendProperty(PROPERTY_KENNZAHL_IGNORIERT, PropertyValue::integer(d.kennzahlIgnoriert ? 1 : 0));
    // The first index, or 0 when the field has none. For the indexes 3 and 7 this is 3, and the
    // loop below stores both again under their own names.
    appendProperty(PROPERTY_LFDNR_VORDRUCK, PropertyValue::integer(d.indizes.empty() ? 0 : d.indizes.front()));
    // Without this value the property is left out altogether, so getProperty returns false and a
    // reader can tell "none" from 0.
    if (d.hatMzi)
        appendProperty(PROPERTY_MZI, PropertyValue::integer(d.mzi));
    appendProperty(PROPERTY_SACHBEREICH, PropertyValue::text(d.sachbereich));
    appendProperty(PROPERTY_SONDERDRUCK, PropertyValue::text(d.sonderdruck));
    appendProperty(PROPERTY_UNTERSACHBEREICH, PropertyValue::integer(d.untersachbereich));
    appendProperty(PROPERTY_WERT, PropertyValue::text(d.wert));
    // The length counts bytes, not characters: a letter stored in two bytes counts as 2.
    appendProperty(PROPERTY_WERTLAENGE, PropertyValue::unsignedInteger(static_cast<std::uint32_t>(d.wert.size())));
    appendProperty(PROPERTY_FORMAT, PropertyValue::text(d.format));
    appendProperty(PROPERTY_ANZAHLNACHKOMMASTELLEN, PropertyValue::integer(d.anzahlNachkommastellen));
    // The property names count from 1 while the vector counts from 0, so indizes[0] gets the
    // suffix 1. The temporary string lives until the append call returns, which keeps the pointer
    // from c_str valid during the call.
    for (std::size_t i = 0; i < d.indizes.size(); ++i)
        appendProperty((std::string(PROPERTY_INDEX) + std::to_string(i + 1)).c_str(),
                       PropertyValue::integer(d.indizes[i]));
    appendProperty(PROPERTY_FELDFORMAT, PropertyValue::text(d.feldformat));
    appendProperty(PROPERTY_ERSTE_SEITE_FELD, PropertyValue::integer(d.ersteSeiteFeld ? 1 : 0));
}

DataItemSetZUPOData2::~DataItemSetZUPOData2() = default;

// ---- fields ----

DataField::DataField(FeldDaten daten) : d_(std::move(daten))
{
}
DataField::~DataField() = default;

std::string DataField::dump() const
{
    return "DataField " + d_.id + "=" + d_.wert;
}

// Compares byte by byte, so case matters: "IBAN" is known, "iban" is not. The name with umlauts
// matches only if the text has the same encoding as this source; the spelling with ae and ue does
// not depend on that.
bool DataField::istVordefinierterTyp(const std::string& t)
{
    static const char* const namen[]
        = {"EMail",        "IDNr",           "IBAN",    "BIC",        "Steuernummer", "Bundesfinanzamtsnummer",
           "Länderkürzel", "Laenderkuerzel", "UStIdNr", "DATUM_MMJJ", "DATUM_TTMMJJ"};
    for (const char* n : namen)
        if (t == n)
            return true;
    return false;
}

// Takes over an item made elsewhere; whether it describes the same field as the data is not
// checked, so the caller must pass a matching pair.
DataItemDataField::DataItemDataField(FeldDaten daten, BaseIntrusivePtr<AbstractDataItem> item)
    : DataField(std::move(daten)), item_(std::move(item))
{
}

DataItemDataField::DataItemDataField(FeldDaten daten) : DataField(std::move(daten))
{
    // Built from d_, because the constructor's parameter has already been moved into the base
    // class and no longer holds the data.
    item_ = BaseIntrusivePtr<AbstractDataItem>(new DataItemSetZUPOData2(d_));
}

DataItemDataField::~DataItemDataField() = default;

// ---- state and services ----

AbstractService::AbstractService() = default;
AbstractService::~AbstractService() = default;

DataSetServiceZUPODataImpl::DataSetServiceZUPODataImpl(zupo::plugin2::iface::IPrintDaten* daten) : daten_(daten)
{
}
DataSetServiceZUPODataImpl::~DataSetServiceZUPODataImpl() = default;

std::string DataSetServiceZUPODataImpl::dump() const
{
    return DATASET_SERVICE_ZUPODATA;
}

// Counted pointers handed out by the state can keep this service alive after the print data is
// gone. This call makes it let go of the data and of the current entry, so neither is referred to
// any longer.
void DataSetServiceZUPODataImpl::trenne()
{
    daten_ = nullptr;
    aktuell_.reset();
}

// A new state has a global store with context 0 and no local one. Asking for the local scope fails
// until openLocalScope or setVariables has provided a store.
FormatState::FormatState() : global_(new FormatStateVariables(0))
{
}
FormatState::~FormatState() = default;

bool FormatState::getVariables(BaseIntrusivePtr<FormatStateVariables>& out, int scope) const
{
    BaseIntrusivePtr<FormatStateVariables> s = getVariablesByScope(scope);
    if (!s)
        return false;
    out = s;
    return true;
}

// Gives an empty pointer for an unknown scope number as well as for a scope without a store;
// getVariables turns both into false.
BaseIntrusivePtr<FormatStateVariables> FormatState::getVariablesByScope(int scope) const
{
    if (scope == SCOPE_GLOBAL)
        return global_;
    if (scope == SCOPE_LOCAL)
        return local_;
    return {};
}

// An unknown scope is ignored. An empty store is accepted and leaves the scope without one.
// Replacing the global store does not affect local stores already open: they go on using the one
// they were created with.
void FormatState::setVariables(int scope, BaseIntrusivePtr<FormatStateVariables> store)
{
    if (scope == SCOPE_GLOBAL)
        global_ = std::move(store);
    else if (scope == SCOPE_LOCAL)
        local_ = std::move(store);
}

// The new store receives the current local store as its parent before it takes its place, so
// scopes nest. The context number goes up with each opening and is not given back on closing, so a
// reopened scope gets a new number.
BaseIntrusivePtr<FormatStateVariables> FormatState::openLocalScope()
{
    local_ = BaseIntrusivePtr<FormatStateVariables>(new FormatStateVariables(nextContextId_++, local_, global_));
    return local_;
}

// Must be paired with openLocalScope. Closing the outermost scope leaves no local store, and a
// further call does nothing. Variables created in the closed store are gone unless someone else
// still holds that store; changes made to outer stores remain.
void FormatState::closeLocalScope()
{
    // The reference to the parent is taken before the closed store is released; otherwise the
    // parent could be destroyed along with its child.
    if (local_)
        local_ = BaseIntrusivePtr<FormatStateVariables>(local_->getParent());
}

// An empty pointer removes the entry, so a name found in the map always stands for a real service.
// Registering a name again replaces the service.
void FormatState::registerService(const std::string& name, BaseIntrusivePtr<AbstractService> service)
{
    if (service)
        services_[name] = std::move(service);
    else
        services_.erase(name);
}

BaseIntrusivePtr<AbstractService> FormatState::getService(const std::string& name) const
{
    auto it = services_.find(name);
    return it == services_.end() ? BaseIntrusivePtr<AbstractService>() : it->second;
}

// Drops only the state's own references; a service that is still held elsewhere lives on.
void FormatState::removeServices()
{
    services_.clear();
}

XDBase::~XDBase() = default;

FormatTemplateAbstract::FormatTemplateAbstract(std::string art, std::string name)
    : art_(std::move(art)), description_(std::move(name))
{
}
FormatTemplateAbstract::~FormatTemplateAbstract() = default;

FormatTemplateInstanceAbstract::FormatTemplateInstanceAbstract(FormatTemplateAbstract* templ) : template_(templ)
{
}
FormatTemplateInstanceAbstract::~FormatTemplateInstanceAbstract() = default;
FormatTemplateInstanceGroupAbstract::~FormatTemplateInstanceGroupAbstract() = default;
FormatTemplateInstanceField::~FormatTemplateInstanceField() = default;

// ---- components ----

XMLConfigComponent::XMLConfigComponent() = default;
XMLConfigComponent::~XMLConfigComponent() = default;
const std::string& XMLConfigComponent::getName() const
{
    return name_;
}
std::int32_t XMLConfigComponent::getTypeCode() const
{
    return typeCode_;
}
void XMLConfigComponent::setName(const std::string& name)
{
    name_ = name;
}
// The map is shared, not copied, so changes made to it later show up in this component.
void XMLConfigComponent::setParameters(BaseIntrusivePtr<SimplyTypedMap> p)
{
    parameters_ = std::move(p);
}
BaseIntrusivePtr<SimplyTypedMap> XMLConfigComponent::getParameters() const
{
    return parameters_;
}
void XMLConfigComponent::setTypeCode(std::int32_t code)
{
    typeCode_ = code;
}

// The callbacks below have empty bodies instead of being pure, so a derived attendant overrides
// just the events it needs. A function whose parameters differ from those here does not override
// anything and the empty one keeps running, so mark overrides with override.
IteratorAttendant::IteratorAttendant() = default;
IteratorAttendant::~IteratorAttendant() = default;
void IteratorAttendant::beginIteration(FormatState*, FormatTemplateInstanceGroupAbstract*)
{
}
void IteratorAttendant::endIteration(FormatState*, FormatTemplateInstanceGroupAbstract*)
{
}
void IteratorAttendant::beginBlock(FormatState*, FormatTemplateInstanceGroupAbstract*)
{
}
void IteratorAttendant::endBlock(FormatState*, FormatTemplateInstanceGroupAbstract*)
{
}
void IteratorAttendant::beginField(FormatState*, FormatTemplateInstanceField*, BaseIntrusivePtr<DataField>)
{
}
void IteratorAttendant::endField(FormatState*, FormatTemplateInstanceField*, BaseIntrusivePtr<DataField>)
{
}
void IteratorAttendant::beginStaticField(FormatState*, FormatTemplateInstanceAbstract*)
{
}
void IteratorAttendant::endStaticField(FormatState*, FormatTemplateInstanceAbstract*)
{
}
void IteratorAttendant::beginIndexedStaticField(FormatState*, FormatTemplateInstanceAbstract*)
{
}
void IteratorAttendant::endIndexedStaticField(FormatState*, FormatTemplateInstanceAbstract*)
{
}
void IteratorAttendant::beginPrintout(FormatState*, FormatTemplateInstanceGroupAbstract*, std::uint32_t)
{
}
void IteratorAttendant::endPrintout(FormatState*, FormatTemplateInstanceGroupAbstract*, std::uint32_t)
{
}
void IteratorAttendant::beginSubArea(FormatState*, FormatTemplateInstanceGroupAbstract*, std::int32_t)
{
}
void IteratorAttendant::endSubArea(FormatState*, FormatTemplateInstanceGroupAbstract*, std::int32_t)
{
}
void IteratorAttendant::beginMultiBlock(FormatState*, FormatTemplateInstanceGroupAbstract*, std::int32_t)
{
}
void IteratorAttendant::endMultiBlock(FormatState*, FormatTemplateInstanceGroupAbstract*, std::int32_t)
{
}
void IteratorAttendant::beginIndexedBlock(FormatState*, FormatTemplateInstanceGroupAbstract*, const index_key_t&)
{
}
void IteratorAttendant::endIndexedBlock(FormatState*, FormatTemplateInstanceGroupAbstract*, const index_key_t&)
{
}
void IteratorAttendant::beginTrigger(FormatState*, FormatTemplateInstanceGroupAbstract*)
{
}
void IteratorAttendant::endTrigger(FormatState*, FormatTemplateInstanceGroupAbstract*)
{
}
void IteratorAttendant::beginMehrfachangabe(FormatState*, FormatTemplateInstanceGroupAbstract*)
{
}
void IteratorAttendant::endMehrfachangabe(FormatState*, FormatTemplateInstanceGroupAbstract*)
{
}

FormatConditionalAssignmentPredicate::FormatConditionalAssignmentPredicate() = default;
FormatConditionalAssignmentPredicate::~FormatConditionalAssignmentPredicate() = default;

// Works without a parameter map too and then returns false. A parameter stored as a number counts
// as absent, because getStringVariable does not convert.
bool FormatConditionalAssignmentPredicate::getParameter(const std::string& name, std::string& out) const
{
    return parameters_ && parameters_->getStringVariable(name, out);
}

void FormatConditionalAssignmentPredicate::setParameters(BaseIntrusivePtr<SimplyTypedMap> p)
{
    parameters_ = std::move(p);
}

FormatFixationExternalClass::FormatFixationExternalClass() = default;
FormatFixationExternalClass::~FormatFixationExternalClass() = default;

bool FormatFixationExternalClass::getDataSetService(FormatState* state,
                                                    BaseIntrusivePtr<DataSetServiceZUPODataImpl>& out) const
{
    if (!state)
        return false;
    // The name alone is not enough: a service registered under it but of another class makes the
    // cast come back empty and is treated like no service.
    BaseIntrusivePtr<DataSetServiceZUPODataImpl> s
        = intrusive_dynamic_cast<DataSetServiceZUPODataImpl>(state->getService(DATASET_SERVICE_ZUPODATA));
    if (!s)
        return false;
    out = s;
    return true;
}

// Note the different argument order of the state's own method. A null state gives false, the same
// as a scope without a store.
bool FormatFixationExternalClass::getVariables(FormatState* state, int scope,
                                               BaseIntrusivePtr<FormatStateVariables>& out) const
{
    return state && state->getVariables(out, scope);
}

bool FormatFixationExternalClass::exportDataField(FormatState* state, const std::string& feldId,
                                                  SimplyTypedMap& exports, const std::string& varName, bool optional,
                                                  const std::string& prefix)
{
    BaseIntrusivePtr<DataSetServiceZUPODataImpl> service;
    BaseIntrusivePtr<DataField> feld;
    // Without a service feld stays empty, so a missing service and a missing field take the same
    // path below.
    if (getDataSetService(state, service))
        feld = service->findField(feldId);
    if (!feld) {
        // Level 3 is the lowest that appears without a sink. When a sink is set, the warning goes
        // there and not to standard error.
        if (!optional)
            printLog(3, "Feld " + feldId + " nicht vorhanden - Variable " + varName + " wird nicht exportiert");
        return false;
    }
    // The result is text whatever the field's kind: prefix "DE" and value "123" give "DE123". A
    // field that exists with an empty value still counts as found and exports the prefix alone.
    // When the field is missing, a value already stored under varName stays as it was.
    exports.setStringVariable(varName, prefix + feld->getWert());
    return true;
}

ObjectAllocator::ObjectAllocator() = default;
ObjectAllocator::~ObjectAllocator() = default;
BaseObject* ObjectAllocator::initInstance(BaseObject* object)
{
    return object;
}

// For "a;;b" and ";" the pieces are "a", an empty one that is dropped, and "b". Without separators
// a non-empty text comes back as one piece; an empty text gives an empty list. Separators are
// compared byte by byte, so a character of several bytes would split at each of its bytes.
std::vector<std::string> PrintUtil_splitStringX(const std::string& text, const std::string& separators)
{
    std::vector<std::string> teile;
    std::string::size_type start = 0;
    // Start may equal the size, for an empty text or one ending in a separator. That last round
    // finds an empty piece, drops it and moves start past the end.
    while (start <= text.size()) {
        std::string::size_type ende = text.find_first_of(separators, start);
        if (ende == std::string::npos)
            ende = text.size();
        if (ende > start)
            teile.push_back(text.substr(start, ende - start));
        // Skips the separator. After the last piece ende is the size, so start becomes size + 1
        // and the loop ends.
        start = ende + 1;
    }
    return teile;
}

std::vector<std::string> PrintUtil_splitStringX(const std::string& text, char separator)
{
    // Built with an explicit length of 1, so even a null character works as the separator.
    return PrintUtil_splitStringX(text, std::string(1, separator));
}

} // namespace zupoprint2
