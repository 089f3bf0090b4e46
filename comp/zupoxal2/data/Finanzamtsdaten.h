/*
 * Keeps one record in memory behind the host's interface, so that code knowing only that interface
 * can fill and read it through virtual calls. The setters copy their argument into a member and
 * the getters hand back that member by reference or value, with no check, conversion or link
 * between fields. Setters may therefore be called in any order, and a field that was never set
 * still holds its value from construction. The numbered texts share one array, in which the text
 * with number k sits at index k - 1.
 */
#pragma once

// The plug-in's record of one tax office, filled by the host's tax-office data service.

#include "platform/plugin2/IFinanzamtsdaten.h"

#include <array>
#include <string>

namespace zupo::xal2 {

// Declaring the destructor means the class gets no implicit move operations, so moving a record
// falls back to copying the number and all the texts.
class Finanzamtsdaten : public zupo::plugin2::iface::IFinanzamtsdaten {
public:
    // Empty number, first flag true, second flag false, empty texts.
    Finanzamtsdaten() = default;
    // The decimal number, both flags false, empty texts.
    explicit Finanzamtsdaten(int nummer) : nummer_(std::to_string(nummer)), erstesKennzeichen_(false) {}
    // Overrides a virtual destructor, so deleting a record through a pointer to the interface also
    // frees its strings.
    ~Finanzamtsdaten() override = default;

    // The reference points into the record: it shows later changes by the setter and must not be
    // used after the record is gone.
    const std::string& getFinanzamtsnummer() const override { return nummer_; }
    // Takes text rather than a number, so leading zeros survive: "0042" stays "0042", while
    // constructing from the int 42 gives "42".
    void setFinanzamtsnummer(const std::string& nummer) override { nummer_ = nummer; }
    bool getErstesKennzeichen() const override { return erstesKennzeichen_; }
    // Needed after construction from an int if the flag is to be true, as that constructor turns
    // it off.
    void setErstesKennzeichen(bool wert) override { erstesKennzeichen_ = wert; }
    bool getZweitesKennzeichen() const override { return zweitesKennzeichen_; }
    // Both constructors leave this flag false, so it becomes true only through this call.
    void setZweitesKennzeichen(bool wert) override { zweitesKennzeichen_ = wert; }

    // The two name lines are the first two entries of the shared array, which is why the numbered
    // texts begin at 3.
    const std::string& getNameZeile1() const override { return texte_[0]; }
    void setNameZeile1(const std::string& text) override { texte_[0] = text; }
    const std::string& getNameZeile2() const override { return texte_[1]; }
    void setNameZeile2(const std::string& text) override { texte_[1] = text; }
    // The index is one less than the number in the name, here 3 - 1 = 2; a swapped index would
    // compile and silently mix up two texts.
    const std::string& getText3() const override { return texte_[2]; }
    void setText3(const std::string& text) override { texte_[2] = text; }
    const std::string& getText4() const override { return texte_[3]; }
    void setText4(const std::string& text) override { texte_[3] = text; }
    const std::string& getText5() const override { return texte_[4]; }
    void setText5(const std::string& text) override { texte_[4] = text; }
    const std::string& getText6() const override { return texte_[5]; }
    void setText6(const std::string& text) override { texte_[5] = text; }
    const std::string& getText7() const override { return texte_[6]; }
    void setText7(const std::string& text) override { texte_[6] = text; }
    const std::string& getText8() const override { return texte_[7]; }
    void setText8(const std::string& text) override { texte_[7] = text; }
    const std::string& getText9() const override { return texte_[8]; }
    void setText9(const std::string& text) override { texte_[8] = text; }
    const std::string& getText10() const override { return texte_[9]; }
    void setText10(const std::string& text) override { texte_[9] = text; }
    const std::string& getText11() const override { return texte_[10]; }
    void setText11(const std::string& text) override { texte_[10] = text; }
    const std::string& getText12() const override { return texte_[11]; }
    void setText12(const std::string& text) override { texte_[11] = text; }
    const std::string& getText13() const override { return texte_[12]; }
    void setText13(const std::string& text) override { texte_[12] = text; }
    const std::string& getText14() const override { return texte_[13]; }
    void setText14(const std::string& text) override { texte_[13] = text; }
    const std::string& getText15() const override { return texte_[14]; }
    void setText15(const std::string& text) override { texte_[14] = text; }
    const std::string& getText16() const override { return texte_[15]; }
    void setText16(const std::string& text) override { texte_[15] = text; }
    const std::string& getText17() const override { return texte_[16]; }
    void setText17(const std::string& text) override { texte_[16] = text; }
    const std::string& getText18() const override { return texte_[17]; }
    void setText18(const std::string& text) override { texte_[17] = text; }
    const std::string& getText19() const override { return texte_[18]; }
    void setText19(const std::string& text) override { texte_[18] = text; }
    const std::string& getText20() const override { return texte_[19]; }
    void setText20(const std::string& text) override { texte_[19] = text; }
    const std::string& getText21() const override { return texte_[20]; }
    void setText21(const std::string& text) override { texte_[20] = text; }
    const std::string& getText22() const override { return texte_[21]; }
    void setText22(const std::string& text) override { texte_[21] = text; }
    const std::string& getText23() const override { return texte_[22]; }
    void setText23(const std::string& text) override { texte_[22] = text; }
    const std::string& getText24() const override { return texte_[23]; }
    void setText24(const std::string& text) override { texte_[23] = text; }
    const std::string& getText25() const override { return texte_[24]; }
    void setText25(const std::string& text) override { texte_[24] = text; }
    const std::string& getText26() const override { return texte_[25]; }
    void setText26(const std::string& text) override { texte_[25] = text; }
    const std::string& getText27() const override { return texte_[26]; }
    void setText27(const std::string& text) override { texte_[26] = text; }
    const std::string& getText28() const override { return texte_[27]; }
    void setText28(const std::string& text) override { texte_[27] = text; }
    const std::string& getText29() const override { return texte_[28]; }
    void setText29(const std::string& text) override { texte_[28] = text; }
    const std::string& getText30() const override { return texte_[29]; }
    // Uses index 29, the last valid one: a further text needs a larger array first, as operator[]
    // does not check the index.
    void setText30(const std::string& text) override { texte_[29] = text; }

private:
    // Empty after default construction, which tells such a record from one built from an int,
    // where at least one digit is present.
    std::string nummer_;
    // The default applies only to the default constructor, because the int constructor's
    // initialiser list overrides it.
    bool erstesKennzeichen_ = true;
    bool zweitesKennzeichen_ = false;
    // The strings are held by value and start empty, so an unset text reads as "" and cannot be
    // told from one set to "".
    std::array<std::string, 30> texte_;
};

} // namespace zupo::xal2
