/*
 * Declares the record through which one side fills in a tax office's data and the other reads it
 * back, without either knowing the class that stores it. Each value has a getter and a setter of
 * its own, so filling it is a series of independent calls in any order. The setters return
 * nothing, so a caller learns of no refusal here, and nothing in the interface tells a text that
 * was never set from one set to empty.
 */
#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupo::plugin2::iface {

// The record of one tax office that the host's tax-office data service fills: the number, two
// flags of the host and thirty texts. Texts 1 and 2 are the two lines of the office's name.
class ZUPO_HOST_API IFinanzamtsdaten {
public:
    // Virtual, so that deleting an implementation through a pointer to this interface also runs
    // the destructor of the class that holds the texts.
    virtual ~IFinanzamtsdaten() = default;

    // The text getters return a reference, not a copy: an implementation must keep each text in a
    // string that outlives the call, as a temporary would leave the reference dangling. A caller
    // that needs the old value after calling the setter should copy it first.
    virtual const std::string& getFinanzamtsnummer() const = 0;
    virtual void setFinanzamtsnummer(const std::string& nummer) = 0;
    // The two flags travel by value, so a result kept by the caller does not change with a later
    // setter call.
    virtual bool getErstesKennzeichen() const = 0;
    virtual void setErstesKennzeichen(bool wert) = 0;
    virtual bool getZweitesKennzeichen() const = 0;
    virtual void setZweitesKennzeichen(bool wert) = 0;

    // Each name line has its own pair; nothing here joins or splits them, so a caller that wants
    // the full name must read both.
    virtual const std::string& getNameZeile1() const = 0;
    virtual void setNameZeile1(const std::string& text) = 0;
    virtual const std::string& getNameZeile2() const = 0;
    virtual void setNameZeile2(const std::string& text) = 0;
    // From here on the number in the method name is the only key to a text. The numbering
    // continues after the two name lines: 3 to 30 are 28 texts, which with those two make thirty.
    // All methods are pure virtual, so a pair added here must be implemented by every concrete
    // record, and on the usual ABIs the declaration order fixes the vtable slots that separately
    // built callers use.
    virtual const std::string& getText3() const = 0;
    virtual void setText3(const std::string& text) = 0;
    virtual const std::string& getText4() const = 0;
    virtual void setText4(const std::string& text) = 0;
    virtual const std::string& getText5() const = 0;
    virtual void setText5(const std::string& text) = 0;
    virtual const std::string& getText6() const = 0;
    virtual void setText6(const std::string& text) = 0;
    virtual const std::string& getText7() const = 0;
    virtual void setText7(const std::string& text) = 0;
    virtual const std::string& getText8() const = 0;
    virtual void setText8(const std::string& text) = 0;
    virtual const std::string& getText9() const = 0;
    virtual void setText9(const std::string& text) = 0;
    virtual const std::string& getText10() const = 0;
    virtual void setText10(const std::string& text) = 0;
    virtual const std::string& getText11() const = 0;
    virtual void setText11(const std::string& text) = 0;
    virtual const std::string& getText12() const = 0;
    virtual void setText12(const std::string& text) = 0;
    virtual const std::string& getText13() const = 0;
    virtual void setText13(const std::string& text) = 0;
    virtual const std::string& getText14() const = 0;
    virtual void setText14(const std::string& text) = 0;
    virtual const std::string& getText15() const = 0;
    virtual void setText15(const std::string& text) = 0;
    virtual const std::string& getText16() const = 0;
    virtual void setText16(const std::string& text) = 0;
    virtual const std::string& getText17() const = 0;
    virtual void setText17(const std::string& text) = 0;
    virtual const std::string& getText18() const = 0;
    virtual void setText18(const std::string& text) = 0;
    virtual const std::string& getText19() const = 0;
    virtual void setText19(const std::string& text) = 0;
    virtual const std::string& getText20() const = 0;
    virtual void setText20(const std::string& text) = 0;
    virtual const std::string& getText21() const = 0;
    virtual void setText21(const std::string& text) = 0;
    virtual const std::string& getText22() const = 0;
    virtual void setText22(const std::string& text) = 0;
    virtual const std::string& getText23() const = 0;
    virtual void setText23(const std::string& text) = 0;
    virtual const std::string& getText24() const = 0;
    virtual void setText24(const std::string& text) = 0;
    virtual const std::string& getText25() const = 0;
    virtual void setText25(const std::string& text) = 0;
    virtual const std::string& getText26() const = 0;
    virtual void setText26(const std::string& text) = 0;
    virtual const std::string& getText27() const = 0;
    virtual void setText27(const std::string& text) = 0;
    virtual const std::string& getText28() const = 0;
    virtual void setText28(const std::string& text) = 0;
    virtual const std::string& getText29() const = 0;
    virtual void setText29(const std::string& text) = 0;
    virtual const std::string& getText30() const = 0;
    virtual void setText30(const std::string& text) = 0;
};

} // namespace zupo::plugin2::iface
