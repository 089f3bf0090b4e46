#pragma once
// Data items: every field of a data block as the print library describes it, a set of named,
// typed properties.

#include "platform/print2/BaseObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zupoprint2 {

// A property's value: a text, a signed or unsigned 32-bit integer, or one of the types that
// attendants do not publish (bool, double).
class PropertyValue {
public:
    enum class Typ { Text, Int, Unsigned, Bool, Double };

    PropertyValue() = default;
    static PropertyValue text(std::string v);
    static PropertyValue integer(std::int32_t v);
    static PropertyValue unsignedInteger(std::uint32_t v);
    static PropertyValue boolean(bool v);
    static PropertyValue real(double v);

    Typ getTyp() const { return typ_; }
    bool isString() const { return typ_ == Typ::Text; }
    bool isInt() const { return typ_ == Typ::Int; }
    bool isUnsigned() const { return typ_ == Typ::Unsigned; }
    bool isBool() const { return typ_ == Typ::Bool; }
    bool isDouble() const { return typ_ == Typ::Double; }
    const std::string& getString() const { return text_; }
    std::int32_t getInt() const { return int_; }
    std::uint32_t getUnsigned() const { return unsigned_; }
    bool getBool() const { return bool_; }
    double getDouble() const { return double_; }

private:
    Typ typ_ = Typ::Text;
    std::string text_;
    std::int32_t int_ = 0;
    std::uint32_t unsigned_ = 0;
    bool bool_ = false;
    double double_ = 0.0;
};

struct PropertyInfo {
    std::string name;
    PropertyValue value;
    const std::string& getName() const { return name; }
    const PropertyValue& getValue() const { return value; }
};

// Describes a kind of data item; its name appears in diagnostics.
class DataItemDescriptor {
public:
    explicit DataItemDescriptor(std::string name) : name_(std::move(name)) {}
    const std::string& getName() const { return name_; }

private:
    std::string name_;
};

class AbstractDataItem : public BaseObject {
public:
    // Walks the item's properties in the order they were added.
    class PropertyInfoIterator {
    public:
        explicit PropertyInfoIterator(const std::vector<PropertyInfo>& properties) : properties_(properties) {}
        bool hasNext() const { return pos_ < properties_.size(); }
        // The next property; call only after hasNext answered true.
        const PropertyInfo& next() { return properties_[pos_++]; }

    private:
        const std::vector<PropertyInfo>& properties_;
        std::size_t pos_ = 0;
    };

    explicit AbstractDataItem(const DataItemDescriptor& descriptor);
    ~AbstractDataItem() override;
    std::string dump() const override;

    const DataItemDescriptor& getDescriptor() const { return descriptor_; }
    // A new iterator over the properties, owned by the caller; valid while the item lives.
    std::unique_ptr<PropertyInfoIterator> getPropertyInfoIterator() const;
    // Reads a text property; false (out untouched) when absent or not a text.
    bool getStringProperty(const std::string& name, std::string& out) const;
    bool getProperty(const std::string& name, PropertyValue& out) const;
    // Adds the property, or replaces the value of one of the same name.
    void setProperty(const std::string& name, const PropertyValue& value);
    const std::vector<PropertyInfo>& getProperties() const { return properties_; }

protected:
    // Appends without looking for a property of the same name (for items built once).
    void appendProperty(const char* name, PropertyValue value)
    {
        properties_.push_back(PropertyInfo{name, std::move(value)});
    }
    void reserveProperties(std::size_t n) { properties_.reserve(n); }

private:
    const DataItemDescriptor& descriptor_;
    std::vector<PropertyInfo> properties_;
};

struct FeldDaten;

// The data item of one field of a declaration data block. Its properties, in this order:
// PROPERTY_FELDKENNUNG (text: path), PROPERTY_KENNZAHL (text), PROPERTY_KENNZAHL_IGNORIERT (int
// 0/1), PROPERTY_LFDNR_VORDRUCK (int: first index), PROPERTY_MZI (int: last index, only inside an
// mzi), PROPERTY_SACHBEREICH (text), PROPERTY_SONDERDRUCK (text), PROPERTY_UNTERSACHBEREICH (int,
// -2 for none), PROPERTY_WERT (text), PROPERTY_WERTLAENGE (unsigned: value length in bytes),
// PROPERTY_FORMAT (text), PROPERTY_ANZAHLNACHKOMMASTELLEN (int), PROPERTY_INDEX + position from 1
// (int, one per index), PROPERTY_FELDFORMAT (text: field type), PROPERTY_ERSTE_SEITE_FELD (int 0/1).
class DataItemSetZUPOData2 : public AbstractDataItem {
public:
    static constexpr const char* PROPERTY_FELDKENNUNG = "feldkennung";
    static constexpr const char* PROPERTY_KENNZAHL = "kennzahl";
    static constexpr const char* PROPERTY_KENNZAHL_IGNORIERT = "kennzahlIgnoriert";
    static constexpr const char* PROPERTY_LFDNR_VORDRUCK = "lfdNrVordruck";
    static constexpr const char* PROPERTY_MZI = "mzi";
    static constexpr const char* PROPERTY_SACHBEREICH = "sachbereich";
    static constexpr const char* PROPERTY_SONDERDRUCK = "sonderdruck";
    static constexpr const char* PROPERTY_UNTERSACHBEREICH = "untersachbereich";
    static constexpr const char* PROPERTY_WERT = "wert";
    static constexpr const char* PROPERTY_WERTLAENGE = "wertLaenge";
    static constexpr const char* PROPERTY_FORMAT = "format";
    static constexpr const char* PROPERTY_ANZAHLNACHKOMMASTELLEN = "anzahlNachkommastellen";
    static constexpr const char* PROPERTY_INDEX = "index.";
    static constexpr const char* PROPERTY_FELDFORMAT = "feldformat";
    static constexpr const char* PROPERTY_ERSTE_SEITE_FELD = "ersteSeiteFeld";

    // The descriptor of these items ("DataItemSetZUPOData2").
    static const DataItemDescriptor& descriptor();

    explicit DataItemSetZUPOData2(const FeldDaten& daten);
    ~DataItemSetZUPOData2() override;
};

} // namespace zupoprint2
