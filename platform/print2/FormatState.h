#pragma once
// The state of one print as the callbacks see it: variable stores, services, the current field,
// and the template objects the callbacks are handed.

#include "platform/print2/BaseObject.h"
#include "platform/print2/DataField.h"
#include "platform/print2/Variables.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zupo::plugin2::iface {
class IPrintDaten;
}

namespace zupoprint2 {

// Base of the services a print state offers by name.
class AbstractService : public BaseObject {
public:
    AbstractService();
    ~AbstractService() override;
};

// The service "DataSetServiceZUPOData": the print data of the block and the field being printed.
class DataSetServiceZUPODataImpl : public AbstractService {
public:
    // `daten` may be none; it is not owned and must outlive the service's use.
    explicit DataSetServiceZUPODataImpl(zupo::plugin2::iface::IPrintDaten* daten);
    ~DataSetServiceZUPODataImpl() override;
    std::string dump() const override;

    zupo::plugin2::iface::IPrintDaten* getPrintDaten() const { return daten_; }
    // The field between beginField and endField; empty elsewhere.
    BaseIntrusivePtr<DataField> getAktuellesFeld() const { return aktuell_; }
    void setAktuellesFeld(BaseIntrusivePtr<DataField> feld) { aktuell_ = std::move(feld); }
    // The first occurrence of a field given by its path ("/..."), or by its number through
    // IPrintDaten::getPfadName; empty when the print data do not hold it.
    BaseIntrusivePtr<DataField> findField(const std::string& idOderPfad) const;
    // Drops the reference to the print data (and the current field).
    void trenne();

private:
    zupo::plugin2::iface::IPrintDaten* daten_;
    BaseIntrusivePtr<DataField> aktuell_;
};

class FormatState : public BaseObject {
public:
    // A state with a global store (context id 0) and no local store.
    FormatState();
    ~FormatState() override;

    // The store of a scope (SCOPE_GLOBAL or SCOPE_LOCAL); false, out untouched, when there is none.
    bool getVariables(BaseIntrusivePtr<FormatStateVariables>& out, int scope) const;
    // The same; empty when there is none.
    BaseIntrusivePtr<FormatStateVariables> getVariablesByScope(int scope) const;
    // Replaces the store of a scope (an empty pointer removes it).
    void setVariables(int scope, BaseIntrusivePtr<FormatStateVariables> store);

    // Opens a new local store inside the current one (reading the global store last) and makes
    // it current; closeLocalScope returns to the enclosing one.
    BaseIntrusivePtr<FormatStateVariables> openLocalScope();
    void closeLocalScope();

    void registerService(const std::string& name, BaseIntrusivePtr<AbstractService> service);
    // The service of that name; empty when none is registered.
    BaseIntrusivePtr<AbstractService> getService(const std::string& name) const;
    void removeServices();

private:
    BaseIntrusivePtr<FormatStateVariables> global_;
    BaseIntrusivePtr<FormatStateVariables> local_;
    std::map<std::string, BaseIntrusivePtr<AbstractService>> services_;
    int nextContextId_ = 1;
};

// Object with a name (template descriptions, XML elements).
class XDBase {
public:
    XDBase() = default;
    explicit XDBase(std::string name) : name_(std::move(name)) {}
    virtual ~XDBase();
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    std::string name_;
};

// A template of the laufdaten (form, block, row group, field, static content, trigger).
class FormatTemplateAbstract : public BaseObject {
public:
    // `art` names the template element ("vordruck", "block", "mzi", "feld", ...); the
    // description carries the element's name attribute (the form's name for a "vordruck").
    FormatTemplateAbstract(std::string art, std::string name);
    ~FormatTemplateAbstract() override;
    const std::string& getArt() const { return art_; }
    XDBase* getDescription() { return &description_; }
    const XDBase* getDescription() const { return &description_; }

private:
    std::string art_;
    XDBase description_;
};

// One instance of a template in the running print.
class FormatTemplateInstanceAbstract : public BaseObject {
public:
    explicit FormatTemplateInstanceAbstract(FormatTemplateAbstract* templ);
    ~FormatTemplateInstanceAbstract() override;
    FormatTemplateAbstract* getTemplate() const { return template_; }

private:
    FormatTemplateAbstract* template_;
};

class FormatTemplateInstanceGroupAbstract : public FormatTemplateInstanceAbstract {
public:
    using FormatTemplateInstanceAbstract::FormatTemplateInstanceAbstract;
    ~FormatTemplateInstanceGroupAbstract() override;
};

class FormatTemplateInstanceField : public FormatTemplateInstanceAbstract {
public:
    using FormatTemplateInstanceAbstract::FormatTemplateInstanceAbstract;
    ~FormatTemplateInstanceField() override;
};

using index_key_t = std::vector<std::int32_t>;

} // namespace zupoprint2
