/*
 * Checks how UsbRegister replaces the USBs of identifiers by consecutive numbers and finds the
 * original USB for a number again. Values are registered first, then numbers are asked for, and a
 * USB asked for without registration still gets the next free number. Without index fields the
 * order of first registration decides; once meta names an index field, its values are numbered per
 * form instance and conflicts mark the register as faulty. The fixture supplies the same three
 * fields to each test.
 */
#include "rules/run/UsbRegister.h"

#include "LaufTestHilfen.h"

#include <gtest/gtest.h>

namespace tarvikrules_27_0 {
namespace {

using TestMeta = test::FakeMetaDataValidierung;

class UsbRegisterTest : public ::testing::Test {
protected:
    UsbRegisterTest()
    {
        // U and IX lie under /Anlage and have USBs to be numbered, while F under /Haupt is the
        // counterexample whose USB must come back unchanged.
        meta.feld("U", "/Anlage/G/U", {9, 1}, 99, nullptr);
        meta.feld("IX", "/Anlage/G/IX", {9, 1}, 99, nullptr);
        meta.feld("F", "/Haupt/G/F", {1, 1}, -2, nullptr);
    }

    // The USB comes first and the form instance second, so u(4, 2) is USB 4 in instance 2. The
    // same helper builds identifiers with original USBs and with assigned numbers.
    static IdentifierImpl u(int usb, int ersterIndex = 1) { return IdentifierImpl("U", {ersterIndex, 1}, usb); }

    TestMeta meta;
};

TEST_F(UsbRegisterTest, OhneIndexfelderNummeriertInDerReihenfolgeDesErstenAuftretens)
{
    UsbRegister reg(&meta);
    reg.registriereUsb(u(7), "x");
    reg.registriereUsb(u(3), "y");
    // The repeated USB 7 takes no new number: 7 stays 1, 3 is 2, and the count below is 2.
    reg.registriereUsb(u(7), "z");

    EXPECT_EQ(1, reg.getUsbNummer(u(7)));
    EXPECT_EQ(2, reg.getUsbNummer(u(3)));
    EXPECT_EQ(3, reg.getOriginalUsb("Anlage", 2));
    EXPECT_EQ(7, reg.getOriginalUsb("Anlage", 1));
    EXPECT_EQ(1, reg.getOriginalUsb("Anlage", 4)) << "unknown number";
    // Without index fields the text of a number is its original USB, "3" for number 2, and not the
    // registered "y". An unknown number answers "0".
    EXPECT_EQ("3", reg.getWertText(2));
    EXPECT_EQ("0", reg.getWertText(4));
    EXPECT_EQ(2, reg.getAnzahlWerte());
    EXPECT_FALSE(reg.istFehlerhaft());

    const IdentifierImpl original = reg.getOriginalIdentifier(u(2));
    EXPECT_EQ("/Anlage/G/U", original.getName());
    EXPECT_EQ(3, original.getUsb());
    EXPECT_EQ((std::vector<int>{1, 1}), original.getIndizes());
}

TEST_F(UsbRegisterTest, SonderwerteUndFelderOhneUsbBleibenUnveraendert)
{
    UsbRegister reg(&meta);
    // 0 and -2 pass through in both directions and use up no number, which is why USB 8 below
    // still gets 1.
    EXPECT_EQ(0, reg.getUsbNummer(u(0)));
    EXPECT_EQ(-2, reg.getUsbNummer(u(-2)));
    EXPECT_EQ(5, reg.getUsbNummer(IdentifierImpl("F", {1, 1}, 5)));
    EXPECT_EQ(0, reg.getOriginalUsb("Anlage", 0));
    EXPECT_EQ(-2, reg.getOriginalUsb("Anlage", -2));
    // A USB that the formal check did not see gets the next number and keeps its value.
    EXPECT_EQ(1, reg.getUsbNummer(u(8)));
    EXPECT_EQ(8, reg.getOriginalUsb("Anlage", 1));
    EXPECT_FALSE(reg.istFehlerhaft());
}

TEST_F(UsbRegisterTest, MitIndexfeldernNummeriertDieWerteJeVordruck)
{
    meta.usbIndexFelderNamen = {"IX"};
    UsbRegister reg(&meta);
    // Form instance 1 holds USB 4 with index value 20, instance 2 USB 4 with index value 10.
    reg.registriereUsb(IdentifierImpl("IX", {1, 1}, 4), "20");
    reg.registriereUsb(IdentifierImpl("IX", {2, 1}, 4), "10");
    // U is not an index field, so this non-numeric text neither adds a value nor makes the
    // register faulty.
    reg.registriereUsb(u(4), "kein Indexfeld");

    EXPECT_EQ(1, reg.getUsbNummer(u(4, 1)));
    EXPECT_EQ(2, reg.getUsbNummer(u(4, 2)));
    EXPECT_EQ("20", reg.getWertText(1));
    EXPECT_EQ("10", reg.getWertText(2));
    EXPECT_EQ(4, reg.getOriginalIdentifier(u(2, 2)).getUsb());
    EXPECT_EQ(1, reg.getOriginalUsb("Anlage$1", 2)) << "number 2 belongs to another instance";
    EXPECT_FALSE(reg.istFehlerhaft());

    // First index 0 counts as instance 1 when numbering.
    EXPECT_EQ(1, reg.getUsbNummer(u(4, 0)));

    // Instance 3 has no index-field value: a fresh number, and the register is faulty.
    EXPECT_EQ(3, reg.getUsbNummer(u(4, 3)));
    EXPECT_TRUE(reg.istFehlerhaft());
    // The fresh number 3 does not count as a value; only the two registered index values do.
    EXPECT_EQ(2, reg.getAnzahlWerte());
}

TEST_F(UsbRegisterTest, MitIndexfeldernMarkierenKonflikteDasRegisterAlsFehlerhaft)
{
    meta.usbIndexFelderNamen = {"IX"};
    {
        UsbRegister reg(&meta);
        reg.registriereUsb(IdentifierImpl("IX", {1, 1}, 4), "20");
        reg.registriereUsb(IdentifierImpl("IX", {1, 1}, 5), "20");
        EXPECT_TRUE(reg.istFehlerhaft()) << "the same value twice in one instance";
    }
    // Letters, an empty text, a decimal comma and a number beyond 32 bits are all refused without
    // an exception: nothing is stored and only the flag tells. Each text needs its own register,
    // or the flag left by the one before would hide a miss.
    for (const char* wert : {"abc", "", "1,5", "99999999999"}) {
        UsbRegister reg(&meta);
        EXPECT_NO_THROW(reg.registriereUsb(IdentifierImpl("IX", {1, 1}, 4), wert));
        EXPECT_TRUE(reg.istFehlerhaft()) << wert;
        EXPECT_EQ(0, reg.getAnzahlWerte()) << wert;
    }
}

TEST_F(UsbRegisterTest, NummeriereErsetztDieUsbJedesIdentifiers)
{
    UsbRegister reg(&meta);
    reg.registriereUsb(u(9), "");
    reg.registriereUsb(u(6), "");
    std::set<IdentifierImpl> ziel;
    // Registration order decides, not the place in the set: 9 came first and becomes 1, 6 becomes
    // 2.
    reg.nummeriere({u(6), u(9), IdentifierImpl("F", {1, 1}, -2)}, ziel);
    EXPECT_EQ((std::set<IdentifierImpl>{u(2), u(1), IdentifierImpl("F", {1, 1}, -2)}), ziel);
    EXPECT_FALSE(reg.istUsbIndexFeld("IX")) << "no index fields named";
}

} // namespace
} // namespace tarvikrules_27_0
