#pragma once
// The classes a template names and the registry of their factories: attendants, conditions,
// fixations, element classes.

#include "platform/print2/BaseObject.h"
#include "platform/print2/DataField.h"
#include "platform/print2/FormatState.h"
#include "platform/print2/Variables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zupoprint2 {

// A configured component of a "konfiguration" (an attendant): its name and parameters.
class XMLConfigComponent : public BaseObject {
public:
    XMLConfigComponent();
    ~XMLConfigComponent() override;

    virtual const std::string& getName() const;
    virtual std::int32_t getTypeCode() const;
    virtual void setName(const std::string& name);
    virtual void setParameters(BaseIntrusivePtr<SimplyTypedMap> parameters);
    // The component's "variable" children; empty when it has none.
    virtual BaseIntrusivePtr<SimplyTypedMap> getParameters() const;
    virtual void setTypeCode(std::int32_t code);

private:
    std::string name_;
    std::int32_t typeCode_ = 0;
    BaseIntrusivePtr<SimplyTypedMap> parameters_;
};

// Called at the beginning and end of every iteration, block, field, printout, sub-area and row
// group of the laufdaten. All callbacks do nothing here.
class IteratorAttendant : public XMLConfigComponent {
public:
    IteratorAttendant();
    ~IteratorAttendant() override;

    virtual void beginIteration(FormatState* state, FormatTemplateInstanceGroupAbstract* group);
    virtual void endIteration(FormatState* state, FormatTemplateInstanceGroupAbstract* group);
    virtual void beginBlock(FormatState* state, FormatTemplateInstanceGroupAbstract* group);
    virtual void endBlock(FormatState* state, FormatTemplateInstanceGroupAbstract* group);
    virtual void beginField(FormatState* state, FormatTemplateInstanceField* instance,
                            BaseIntrusivePtr<DataField> field);
    virtual void endField(FormatState* state, FormatTemplateInstanceField* instance, BaseIntrusivePtr<DataField> field);
    virtual void beginStaticField(FormatState* state, FormatTemplateInstanceAbstract* instance);
    virtual void endStaticField(FormatState* state, FormatTemplateInstanceAbstract* instance);
    virtual void beginIndexedStaticField(FormatState* state, FormatTemplateInstanceAbstract* instance);
    virtual void endIndexedStaticField(FormatState* state, FormatTemplateInstanceAbstract* instance);
    virtual void beginPrintout(FormatState* state, FormatTemplateInstanceGroupAbstract* group, std::uint32_t number);
    virtual void endPrintout(FormatState* state, FormatTemplateInstanceGroupAbstract* group, std::uint32_t number);
    virtual void beginSubArea(FormatState* state, FormatTemplateInstanceGroupAbstract* group, std::int32_t area);
    virtual void endSubArea(FormatState* state, FormatTemplateInstanceGroupAbstract* group, std::int32_t area);
    virtual void beginMultiBlock(FormatState* state, FormatTemplateInstanceGroupAbstract* group, std::int32_t row);
    virtual void endMultiBlock(FormatState* state, FormatTemplateInstanceGroupAbstract* group, std::int32_t row);
    virtual void beginIndexedBlock(FormatState* state, FormatTemplateInstanceGroupAbstract* group,
                                   const index_key_t& key);
    virtual void endIndexedBlock(FormatState* state, FormatTemplateInstanceGroupAbstract* group,
                                 const index_key_t& key);
    virtual void beginTrigger(FormatState* state, FormatTemplateInstanceGroupAbstract* group);
    virtual void endTrigger(FormatState* state, FormatTemplateInstanceGroupAbstract* group);
    virtual void beginMehrfachangabe(FormatState* state, FormatTemplateInstanceGroupAbstract* group);
    virtual void endMehrfachangabe(FormatState* state, FormatTemplateInstanceGroupAbstract* group);
};

// A condition of a "bedingung" element. Its parameters are the element's attributes other
// than auswerten.
class FormatConditionalAssignmentPredicate : public BaseObject {
public:
    FormatConditionalAssignmentPredicate();
    ~FormatConditionalAssignmentPredicate() override;

    // `instance` is the template instance being printed (may be none).
    virtual bool evaluate(FormatState* state, FormatTemplateInstanceAbstract* instance) = 0;
    // A text parameter; false, out untouched, when absent.
    virtual bool getParameter(const std::string& name, std::string& out) const;
    virtual void setParameters(BaseIntrusivePtr<SimplyTypedMap> parameters);

private:
    BaseIntrusivePtr<SimplyTypedMap> parameters_;
};

class DataSetServiceZUPODataImpl;

// A fixation: run once per print before the laufdaten. evaluate receives the template's list of
// export variables, the fixation's parameters and the exports map, which the library copies into
// the global store afterwards; then finalize is called.
class FormatFixationExternalClass : public BaseObject {
public:
    FormatFixationExternalClass();
    ~FormatFixationExternalClass() override;

    virtual void evaluate(FormatState* state, std::vector<std::string> exportVariablen, SimplyTypedMap& parameter,
                          SimplyTypedMap& exports)
        = 0;
    virtual void finalize(FormatState* state) = 0;
    // Looks the field up (DataSetServiceZUPODataImpl::findField) and sets `varName` in the
    // exports to prefix + value: true. Missing field or service: false, and a warning line on
    // standard error unless `optional`.
    virtual bool exportDataField(FormatState* state, const std::string& feldId, SimplyTypedMap& exports,
                                 const std::string& varName, bool optional, const std::string& prefix);

    // The state's "DataSetServiceZUPOData"; false, out untouched, when there is none.
    bool getDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceZUPODataImpl>& out) const;
    // The state's store of a scope; false, out untouched, when there is none.
    bool getVariables(FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& out) const;
};

// Factory of a class the template names; registered as "Allocator" + class name.
class ObjectAllocator {
public:
    ObjectAllocator();
    virtual ~ObjectAllocator();
    // A new instance; the print library owns it (reference count).
    virtual BaseObject* createInstance() = 0;
    // Called by the library on every new instance before use; returns it unchanged here.
    virtual BaseObject* initInstance(BaseObject* object);
};

// The process-wide registry of factories. It owns the factories: registering a name again
// deletes the factory registered before and keeps the name's place in the order. The library's
// own classes are pre-registered apart (see getBuiltinNames); a registered name takes precedence.
// The registry lives until the process ends and is never destroyed, so no factory is called at
// exit; a host that unloads a plug-in whose factories it holds calls clear() before.
class AllocatorRegistry {
public:
    static AllocatorRegistry& instance();

    AllocatorRegistry(const AllocatorRegistry&) = delete;
    AllocatorRegistry& operator=(const AllocatorRegistry&) = delete;
    ~AllocatorRegistry();

    // Takes the factory over (also when `name` is empty or null: then it is deleted at once).
    void registerAllocator(const char* name, ObjectAllocator* allocator);
    // The factory of that name (registered or built-in); none when unknown.
    ObjectAllocator* findAllocator(const std::string& name) const;
    // Names registered with registerAllocator, in the order of first registration.
    std::vector<std::string> getNames() const;
    // The library's own classes.
    std::vector<std::string> getBuiltinNames() const;
    // Deletes every registered factory (the built-in ones stay).
    void clear();

private:
    AllocatorRegistry();
    std::vector<std::pair<std::string, std::unique_ptr<ObjectAllocator>>> registered_;
    std::vector<std::pair<std::string, std::unique_ptr<ObjectAllocator>>> builtin_;
};

// Splits `text` at every character of `separators`; empty pieces are dropped, the others are
// returned as they stand (not trimmed).
std::vector<std::string> PrintUtil_splitStringX(const std::string& text, const std::string& separators);
std::vector<std::string> PrintUtil_splitStringX(const std::string& text, char separator);

} // namespace zupoprint2
