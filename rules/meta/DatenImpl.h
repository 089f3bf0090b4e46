#pragma once

#include "rules/values/IDaten.h"
#include "rules/values/IdentifierImpl.h"

#include <map>
#include <string>

namespace tarvikrules_27_0 {

class DatenImpl;

// Iterator over a DatenImpl in identifier order.
class DatenIteratorImpl : public IDatenIterator {
public:
    using Position = std::map<IdentifierImpl, std::string>::const_iterator;

    DatenIteratorImpl(Position start, Position ende, const DatenImpl& daten);

    bool isValid() const override;
    // Does nothing at the end.
    void next() override;
    const IIdentifier& getIdentifier() const override;
    std::string getWert() const override;

private:
    Position position_;
    Position ende_;
    const DatenImpl& daten_;
};

// An in-memory data block: values by identifier (name, USB, indices).
class DatenImpl : public IDaten {
public:
    DatenImpl() = default;

    std::string getWert(const IIdentifier& feld) const override;
    // name/first.last, then "@" + USB unless the USB is -2; a missing index counts as 1.
    std::string getFeldtext(const IIdentifier& feld) const override;
    IDatenIterator* createIterator() const override;
    // An identifier already present keeps its first value.
    void setWert(const IIdentifier& feld, std::string wert) override;

private:
    std::map<IdentifierImpl, std::string> werte_;
};

} // namespace tarvikrules_27_0
