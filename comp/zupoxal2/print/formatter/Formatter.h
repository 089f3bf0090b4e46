#pragma once
// Value formatting for the print: a formatter turns a field's value into its printed text and the
// text of the form's Kennzahl column. Formatters are stateless and shared through a process-wide
// cache keyed by the field's format name.

#include "platform/print2/BaseObject.h"

#include <string>

namespace zupo::plugin2::iface {
class IPrintDaten;
}

namespace zupoprint2 {
class DataField;
class FormatState;
} // namespace zupoprint2

namespace zupo::print2::businesslogic::formatter {

// What a formatter reads of the field being printed. Nothing is owned.
class FieldContext {
public:
    explicit FieldContext(const zupoprint2::DataField* field) : field_(field) {}
    virtual ~FieldContext() = default;

    const zupoprint2::DataField* getField() const { return field_; }
    zupoprint2::FormatState* getState() const { return state_; }
    std::string getVeranlagungszeitraum() const { return veranlagungszeitraum_; }
    const zupo::plugin2::iface::IPrintDaten* getPrintDaten() const { return printDaten_; }

    void setState(zupoprint2::FormatState* state) { state_ = state; }
    void setVeranlagungszeitraum(const std::string& jahr) { veranlagungszeitraum_ = jahr; }
    void setPrintDaten(const zupo::plugin2::iface::IPrintDaten* daten) { printDaten_ = daten; }

private:
    const zupoprint2::DataField* field_;
    zupoprint2::FormatState* state_ = nullptr;
    std::string veranlagungszeitraum_;
    const zupo::plugin2::iface::IPrintDaten* printDaten_ = nullptr;
};

class Formatter : public zupoprint2::BaseObject {
public:
    Formatter() = default;
    ~Formatter() override = default;

    // The printed text of the context's field. `kennzahlText`, when given, receives the text of the
    // Kennzahl column (some formats leave it untouched). Never throws for a malformed value.
    virtual std::string format(const FieldContext& context, std::string* kennzahlText) const = 0;
};

// The formatter of a format name, from the cache or newly made. A name the table does not know
// logs an error, is overwritten with "String" and gets a string formatter (cached under "String"
// only). The cache keeps the formatter alive; the caller uses it at once and does not keep it.
Formatter* getFormatter(std::string& formatName);

// The characters '0' to '9' of the text, in their order.
std::string nurZiffern(const std::string& text);

} // namespace zupo::print2::businesslogic::formatter
