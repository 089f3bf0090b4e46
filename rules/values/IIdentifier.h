#pragma once

#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// Names one occurrence of a field: field name, Untersachbereich (USB, -2 = none),
// index vector and delivery index. Identifiers passed across an interface as
// pointers belong to the receiver; clone() is the way to keep one.
class IIdentifier {
public:
    virtual ~IIdentifier() = default;

    virtual const std::string& getName() const = 0;
    // The index vector without the USB.
    virtual const std::vector<int>& getIndizes() const = 0;
    virtual int getUsb() const = 0;
    virtual const std::string& getIndexLieferung() const = 0;
    // A new heap copy; the caller owns it.
    virtual IIdentifier* clone() const = 0;
};

typedef IIdentifier* PIIdentifier;

} // namespace tarvikrules_27_0
