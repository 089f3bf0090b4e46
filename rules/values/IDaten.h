#pragma once

#include "rules/values/IIdentifier.h"

#include <string>

namespace tarvikrules_27_0 {

// Iterator over the field occurrences of one data block.
class IDatenIterator {
public:
    virtual ~IDatenIterator() = default;

    // The iterator stands on an occurrence.
    virtual bool isValid() const = 0;
    virtual void next() = 0;
    // The identifier of the current occurrence; it belongs to the data.
    virtual const IIdentifier& getIdentifier() const = 0;
    virtual std::string getWert() const = 0;
};

// The data of one declaration block.
class IDaten {
public:
    virtual ~IDaten() = default;

    // The value of the occurrence; the empty text when it has none.
    virtual std::string getWert(const IIdentifier& feld) const = 0;
    // How the occurrence is named in messages.
    virtual std::string getFeldtext(const IIdentifier& feld) const = 0;
    // A new iterator over all occurrences; the caller deletes it.
    virtual IDatenIterator* createIterator() const = 0;
    // Stores a value; the base keeps nothing.
    virtual void setWert(const IIdentifier& feld, std::string wert)
    {
        static_cast<void>(feld);
        static_cast<void>(wert);
    }
};

} // namespace tarvikrules_27_0
