#pragma once
// Typed variable maps: the parameter and export maps (SimplyTypedMap) and the variable stores
// of a print (FormatStateVariables).

#include "platform/print2/BaseObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zupoprint2 {

// A variable's value: a text, a signed or an unsigned 32-bit integer.
class TypedValue {
public:
    enum class Typ { Text, Int, Unsigned };

    TypedValue() = default;
    static TypedValue text(std::string v);
    static TypedValue integer(std::int32_t v);
    static TypedValue unsignedInteger(std::uint32_t v);

    Typ getTyp() const { return typ_; }
    const std::string& getText() const { return text_; }
    std::int32_t getInt() const { return int_; }
    std::uint32_t getUnsigned() const { return unsigned_; }
    // The value as text: the text itself or the number in decimal.
    std::string toString() const;

private:
    Typ typ_ = Typ::Text;
    std::string text_;
    std::int32_t int_ = 0;
    std::uint32_t unsigned_ = 0;
};

// A flat map from name to typed value. Getters answer false and leave the out value untouched
// when the name is absent or holds another type: getStringVariable reads texts only,
// getIntVariable ints (and unsigned values up to INT32_MAX), getUnsignedVariable unsigned values
// (and ints from 0 up). A setter creates the name or replaces its value and type.
class SimplyTypedMap : public BaseObject {
public:
    SimplyTypedMap();
    ~SimplyTypedMap() override;
    std::string dump() const override;

    virtual bool getStringVariable(const std::string& name, std::string& out) const;
    virtual bool getIntVariable(const std::string& name, std::int32_t& out) const;
    virtual bool getUnsignedVariable(const std::string& name, std::uint32_t& out) const;
    virtual bool hasVariable(const std::string& name) const;
    // The value of any type; false when absent.
    virtual bool getVariable(const std::string& name, TypedValue& out) const;

    virtual void setStringVariable(const std::string& name, const std::string& value);
    virtual void setIntVariable(const std::string& name, std::int32_t value);
    virtual void setUnsignedVariable(const std::string& name, std::uint32_t value);
    virtual void setVariable(const std::string& name, const TypedValue& value);

    // This map's own entries, in name order.
    const std::map<std::string, TypedValue>& getEntries() const { return entries_; }
    void clear() { entries_.clear(); }

protected:
    const TypedValue* findOwn(const std::string& name) const;
    std::map<std::string, TypedValue> entries_;
};

// One variable store of a print. The global store (scope 1) stands alone. A local store
// (scope 2) lies inside the stores of its enclosing contexts (form, block, row, field): a read
// looks in the store itself, then outward through the enclosing local stores, then in the
// global store; a write changes the nearest local store (itself or an enclosing one) that holds
// the name, else the store itself, and never the global store.
class FormatStateVariables : public SimplyTypedMap {
public:
    // A global store.
    explicit FormatStateVariables(int contextId);
    // A local store inside `parent` (a local store, or none) that reads `global` last (may be none).
    FormatStateVariables(int contextId, BaseIntrusivePtr<FormatStateVariables> parent,
                         BaseIntrusivePtr<FormatStateVariables> global);
    ~FormatStateVariables() override;
    std::string dump() const override;

    int getContextId() const { return contextId_; }
    bool isGlobal() const { return global_; }
    const BaseIntrusivePtr<FormatStateVariables>& getParent() const { return parent_; }

    bool getVariable(const std::string& name, TypedValue& out) const override;
    bool getStringVariable(const std::string& name, std::string& out) const override;
    bool getIntVariable(const std::string& name, std::int32_t& out) const override;
    bool getUnsignedVariable(const std::string& name, std::uint32_t& out) const override;
    bool hasVariable(const std::string& name) const override;
    void setVariable(const std::string& name, const TypedValue& value) override;

private:
    const TypedValue* lookup(const std::string& name) const;

    int contextId_;
    bool global_;
    BaseIntrusivePtr<FormatStateVariables> parent_;
    BaseIntrusivePtr<FormatStateVariables> globalStore_;
};

} // namespace zupoprint2
