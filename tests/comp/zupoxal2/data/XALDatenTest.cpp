/*
 * Checks how a block of declaration data stores field values and gives them back. Values go in
 * under an identifier made of name, indices, Usb and delivery index, and come out by lookup,
 * through an iterator, or as the structure lines that a dump sends to the logger. Blocks are held
 * by shared pointer in a list, which dumps them one after the other. The log lines collect in
 * testLogger(), which test and code share, so the dump test resets it between two dumps. The
 * tax-office record at the end stands apart from the blocks.
 */
#include "comp/zupoxal2/data/Finanzamtsdaten.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALDatenIterator.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"

#include "rules/values/IdentifierImpl.h"
#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace zupo::xal2;
using zupo::test::testLogger;

namespace {

const std::string FELD = "/USt2A/Nicht_zugeordnet/3008401";
// Built from the name alone, so it carries the defaults that the tests below rely on: indices {1,
// 1}, Usb -2 and delivery index DEFAULT.
const XALIdentifier STNR("/Vorsatzdat/Vorsatzdaten/StNr");

class XALDatenTest : public zupo::test::HostTest {};

TEST_F(XALDatenTest, ValuesByExactIdentifierAlsoFromForeignIdentifiers)
{
    XALErklDaten daten;
    const XALIdentifier feld(FELD, {1, 2}, 3);
    daten.setWert(feld, "a");
    // setWert replaces an existing value, in contrast to addWert further down, which keeps the
    // first one.
    daten.setWert(feld, "b");
    EXPECT_EQ(daten.getWert(feld), "b");
    // The cast selects the pointer overload. A null identifier reads as an empty value, like a
    // field that is not there.
    EXPECT_EQ(daten.getWert(static_cast<const IIdentifier*>(nullptr)), "");
    // The delivery index is part of the key: the same name, indices and Usb under "X" do not find
    // the entry stored under DEFAULT.
    EXPECT_EQ(daten.getWert(XALIdentifier(FELD, {1, 2}, 3, "X")), "");
    // The runtime's identifier finds the same entry in place.
    EXPECT_EQ(daten.getWert(tarvikrules_27_0::IdentifierImpl(FELD, {1, 2}, 3)), "b");

    EXPECT_TRUE(daten.addWert(XALIdentifier(FELD, {1, 1}), "erst"));
    // addWert inserts only when the key is free. The second call reports false and leaves "erst"
    // in place.
    EXPECT_FALSE(daten.addWert(XALIdentifier(FELD, {1, 1}), "zweit"));
    EXPECT_EQ(daten.getWert(XALIdentifier(FELD, {1, 1})), "erst");
    EXPECT_TRUE(daten.hasWert(XALIdentifier(FELD, {1, 1})));
    EXPECT_FALSE(daten.hasWert(XALIdentifier(FELD, {1, 3})));

    // A foreign identifier may carry a single index, but a key needs two. Reading, writing and
    // asking for the field text all throw instead of treating the field as absent.
    const tarvikrules_27_0::IdentifierImpl kurz(FELD, {1}, -2);
    EXPECT_THROW(daten.getWert(kurz), std::invalid_argument);
    EXPECT_THROW(daten.setWert(kurz, "x"), std::invalid_argument);
    EXPECT_THROW(daten.getFeldtext(kurz), std::invalid_argument);
    // The two entries are {1, 2} with Usb 3 and {1, 1} with Usb -2. Neither the lookups that
    // missed nor the refused setWert added one.
    EXPECT_EQ(daten.getFelder().size(), 2u);
}

TEST_F(XALDatenTest, VorsatzLivesInTheFieldMapMembersDoNot)
{
    XALErklDaten daten;
    EXPECT_EQ(daten.getStNr(), "");
    daten.setStNr("9198012345678");
    daten.setCopyright("C");
    daten.setTeleNummer("T");
    EXPECT_EQ(daten.getWert(STNR), "9198012345678");
    ASSERT_EQ(daten.getFelder().size(), 1u);

    // createIterator hands over a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<tarvikrules_27_0::IDatenIterator> it(daten.createIterator());
    ASSERT_TRUE(it->isValid());
    EXPECT_EQ(it->getIdentifier().getName(), STNR.getName());
    EXPECT_EQ(it->getIdentifier().getIndizes(), (std::vector<int>{1, 1}));
    EXPECT_EQ(it->getWert(), "9198012345678");
    // The address is kept beyond next() and beyond the iterator's end, so an identifier that lived
    // inside the iterator would dangle here.
    const IIdentifier* schluessel = &it->getIdentifier();
    it->next();
    EXPECT_FALSE(it->isValid());
    it.reset();
    EXPECT_TRUE(*static_cast<const XALIdentifier*>(schluessel) == STNR);  // belongs to the block

    // The declaration block answers with the short form, last path segment plus indices. The
    // general block below writes its prefix followed by the indexed path, where the middle segment
    // shows [*] because only two indices are given.
    EXPECT_EQ(daten.getFeldtext(STNR), "StNr/1.1");
    XALDaten allgemein("");
    EXPECT_EQ(allgemein.getFeldtext(STNR), "/Vorsatzdat[1]/Vorsatzdaten[*]/StNr[1]");
    XALDaten mitPraefix("P:");
    EXPECT_EQ(mitPraefix.getFeldtext(STNR), "P:/Vorsatzdat[1]/Vorsatzdaten[*]/StNr[1]");
}

TEST_F(XALDatenTest, PrintIteratorHandsOutTheSameIdentifiers)
{
    XALErklDaten daten;
    daten.setWert(XALIdentifier(FELD, {1, 2}), "x");
    std::unique_ptr<zupo::plugin2::iface::IPrintDatenIterator> it(daten.createPrintIterator());
    ASSERT_TRUE(it->isValid());
    // The print iterator returns its identifier under another interface. The cast succeeds only if
    // the object behind it is also an IIdentifier, which then works as a lookup key again.
    const auto* zurueck = dynamic_cast<const IIdentifier*>(&it->getIdentifier());
    ASSERT_NE(zurueck, nullptr);
    EXPECT_EQ(daten.getWert(*zurueck), "x");
    EXPECT_EQ(it->getWert(), "x");

    XALErklDaten leer;
    EXPECT_FALSE(std::unique_ptr<tarvikrules_27_0::IDatenIterator>(leer.createIterator())->isValid());
}

TEST_F(XALDatenTest, PrivateKennnummernAndUnusableUsb)
{
    XALErklDaten daten;
    const XALIdentifier feld(FELD, {1, 1});
    daten.addPrivateKennnummer(feld, "K1");
    try {
        // A second number for the same identifier is an error, not an overwrite. K1 must still be
        // there afterwards, and the message names the field without its indices.
        daten.addPrivateKennnummer(feld, "K2");
        FAIL() << "second Kennnummer accepted";
    } catch (const PrivateKennnummerFehler& e) {
        EXPECT_EQ(std::string(e.what()), "Unter " + FELD + " ist bereits eine private Kennnummer hinterlegt worden");
    }
    EXPECT_EQ(daten.getPrivateKennnummer(feld), "K1");
    EXPECT_EQ(daten.getPrivateKennnummer(XALIdentifier(FELD, {1, 2})), "");

    // Fields with an unusable Usb are collected as a sequence: the same identifier may occur
    // twice, the order of adding is kept, and the field map stays empty.
    daten.addFeldMitUngueltigemUsb(feld, "x");
    daten.addFeldMitUngueltigemUsb(feld, "y");
    std::vector<std::string> texte;
    for (const auto& [id, text] : daten.getFelderMitUngueltigemUsb())
        texte.push_back(text);
    EXPECT_EQ(texte, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(daten.getFelder().empty());
}

TEST_F(XALDatenTest, EnthaeltEntitaet)
{
    XALErklDaten daten;
    daten.setStNr("1");
    // The entity is the first path segment of a stored field, so setting the tax number alone is
    // enough to make "Vorsatzdat" present.
    EXPECT_TRUE(enthaeltEntitaet(daten, "Vorsatzdat"));
    EXPECT_FALSE(enthaeltEntitaet(daten, "USt2A"));
}

TEST_F(XALDatenTest, DumpOfListAndBlockWritesStructureNotValues)
{
    XALNutzdatenListe leer;
    leer.dump(&testLogger());
    EXPECT_EQ(testLogger().zeilen,
              (std::vector<std::pair<int, std::string>>{{2, "XALNutzdatenListe  Nutzdatenliste mit 0 Nutzdatensaetzen:"}}));

    testLogger().reset();
    auto block = std::make_shared<XALErklDaten>();
    // This value must not turn up in the expected lines; the dump names the field and its key
    // parts only.
    block->setStNr("geheim");
    XALNutzdatenListe liste;
    liste.add(block);
    liste.dump(&testLogger());
    // Each pair is level and text. The list writes its header and a line per block, then the block
    // writes its own line, the field count and one line per field.
    const std::vector<std::pair<int, std::string>> erwartet = {
        {2, "XALNutzdatenListe  Nutzdatenliste mit 1 Nutzdatensaetzen:"},
        {1, "XALNutzdatenListe  - 1. Nutzdatensatz:"},
        {2, "XALErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten"},
        {1, "XALDaten  Nutzdaten mit 1 Feldern."},
        {1, "XALDaten  /Vorsatzdat/Vorsatzdaten/StNr (1, 1), Usb: -2, Index Lieferung: DEFAULT"},
    };
    EXPECT_EQ(testLogger().zeilen, erwartet);

    testLogger().reset();
    // With level 1 off, the list header and the block's description remain, both written at level
    // 2.
    testLogger().an[1] = false;
    liste.dump(&testLogger());
    EXPECT_EQ(testLogger().zeilen.size(), 2u);  // only the info lines
    liste.dump(nullptr);                       // no logger: nothing, no crash
}

TEST_F(XALDatenTest, ListSharesItsBlocksAndRefusesPositionsBeyondTheEnd)
{
    auto block = std::make_shared<XALErklDaten>();
    {
        XALNutzdatenListe liste;
        liste.add(block);
        liste.add(block);
        EXPECT_EQ(liste.getAnzahl(), 2u);
        EXPECT_EQ(liste.getDaten(1).get(), block.get());
        EXPECT_THROW(liste.getDaten(2), std::out_of_range);
        // One reference is the local pointer and two come from the list, which accepts the same
        // block twice. When the list goes out of scope the count falls back to 1.
        EXPECT_EQ(block.use_count(), 3);
    }
    EXPECT_EQ(block.use_count(), 1);
}

TEST(FinanzamtsdatenTest, DefaultsAndSetters)
{
    Finanzamtsdaten leer;
    EXPECT_EQ(leer.getFinanzamtsnummer(), "");
    EXPECT_TRUE(leer.getErstesKennzeichen());
    EXPECT_FALSE(leer.getZweitesKennzeichen());
    EXPECT_EQ(leer.getText30(), "");

    // The number is kept as text, and this constructor leaves the first flag false where the
    // default constructor sets it to true.
    Finanzamtsdaten amt(9198);
    EXPECT_EQ(amt.getFinanzamtsnummer(), "9198");
    EXPECT_FALSE(amt.getErstesKennzeichen());
    amt.setNameZeile1("a");
    amt.setNameZeile1("Finanzamt München");
    amt.setText5("Ort");
    EXPECT_EQ(amt.getNameZeile1(), "Finanzamt München");
    EXPECT_EQ(amt.getText5(), "Ort");
    EXPECT_EQ(amt.getNameZeile2(), "");
}

} // namespace
