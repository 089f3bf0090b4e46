/*
 * Checks the view that PrintDaten gives over one data block: its values, the metadata of its
 * fields and the details passed on unchanged. The fixture fills the block, and sicht() wraps it
 * together with a validator whose meta model answers the metadata questions. The generated form
 * model serves the first tests; the small model classes further down replace it where a test needs
 * enumeration lists or field names that are not unique. Fallbacks are checked twice, by the
 * returned value and by the texts in the shared test logger.
 */
#include "comp/zupoxal2/data/PrintDaten.h"

#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALIdentifier.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/IXAValidator.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zupo::test::testLogger;
using zupo::xal2::PrintDaten;
using zupo::xal2::XALIdentifier;
namespace iface = zupo::plugin2::iface;

// The first is a number field, the second a text field, and the form's model has no entry for the
// last.
const std::string FELD_3000601 = "/USt2A/Nicht_zugeordnet/3000601";
const std::string FELD_3007401 = "/USt2A/Nicht_zugeordnet/3007401";
const std::string UNBEKANNT = "/USt2A/Nicht_zugeordnet/9999999";

// Built on first use and shared by the tests that take the form's model, so no test may change it.
tarvikrules_27_0::IXAValidator& formularValidator()
{
    static zupo_50_2012::XAValidator_zupo_50_2012 validator;
    return validator;
}

// An identifier of the print library that is not the plug-in's.
class FremderIdentifier : public iface::IPrintIdentifier {
public:
    const std::string& getName() const override { return name; }
    const std::vector<int>& getIndizes() const override { return indizes; }
    int getUsb() const override { return -2; }
    const std::string& getIndexLieferung() const override { return lieferung; }
    // Name and indices match the fixture's field with the value "1000", so a lookup by these alone
    // would find something; the tests expect an empty answer.
    std::string name = FELD_3000601;
    std::vector<int> indizes{1, 1};
    std::string lieferung = "DEFAULT";
};

class PrintDatenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare the logged texts exactly, so each one has to start from a fresh host
        // state.
        zupo::test::resetHost();
        // The entries are chosen for the lookups: 3007401 has an empty first row and a filled
        // second one, while 3007402 and 3007403 lack an entry at the plain first position.
        block.setWert(XALIdentifier(FELD_3000601, {1, 1}), "1000");
        block.setWert(XALIdentifier(FELD_3007401, {1, 1}), "");
        block.setWert(XALIdentifier(FELD_3007401, {1, 2}), "Zeile 2");
        block.setWert(XALIdentifier("/USt2A/Nicht_zugeordnet/3007402", {1, 2}), "01.01.2012");
        block.setWert(XALIdentifier("/USt2A/Nicht_zugeordnet/3007403", {1, 1}, 3), "mit Usb");
    }
    // The view hands out the addresses of block and fall, so it must not outlive the fixture. A
    // test that brings its own validator declares it before the view, so that it is destroyed
    // after it.
    PrintDaten sicht(tarvikrules_27_0::IXAValidator& validator = formularValidator())
    {
        return PrintDaten(&block, 1, 3, &validator, &fall, "/pdf/out.pdf", nullptr);
    }

    zupo::xal2::XALErklDaten block;
    zupo::test::FakeFallinformation fall;
};

TEST_F(PrintDatenTest, MetadatenAusDemEchtenModell)
{
    const PrintDaten daten = sicht();
    const XALIdentifier feld(FELD_3000601, {1, 1});
    EXPECT_EQ("110", daten.getKennzahl(feld));
    EXPECT_EQ("11", daten.getSachbereich(feld));
    EXPECT_EQ("Zahl", daten.getFeldtyp(feld));
    EXPECT_EQ("", daten.getSonderdruck(feld));
    EXPECT_EQ("", daten.getFormat(feld));
    // An unknown field gives 0 as well; only the logged warning tells the two cases apart.
    EXPECT_EQ(0, daten.getNachkommastellen(feld));
    EXPECT_FALSE(daten.isKennzahlIgnoriert(feld));
    EXPECT_TRUE(daten.hatEindeutigeFeldnamen());

    // A text field has no decimals value: -1.
    EXPECT_EQ(-1, daten.getNachkommastellen(XALIdentifier(FELD_3007401, {1, 1})));
    EXPECT_EQ("", daten.getKennzahl(XALIdentifier(FELD_3007401, {1, 1})));
    // No warning here means that the empty answers above are the metadata of known fields, not
    // failed lookups.
    EXPECT_TRUE(testLogger().texte(3).empty());
}

TEST_F(PrintDatenTest, UnbekanntesFeldGibtErsatzwerteUndWarnung)
{
    const PrintDaten daten = sicht();
    const XALIdentifier feld(UNBEKANNT, {1, 1});
    EXPECT_EQ("", daten.getKennzahl(feld));
    EXPECT_EQ("", daten.getSachbereich(feld));
    EXPECT_EQ("", daten.getFeldtyp(feld));
    EXPECT_EQ("", daten.getSonderdruck(feld));
    EXPECT_EQ("", daten.getFormat(feld));
    EXPECT_EQ(0, daten.getNachkommastellen(feld));
    EXPECT_FALSE(daten.isErsteSeiteFeld(feld));
    // With no metadata to translate it, the value passed in comes back unchanged.
    EXPECT_EQ("w", daten.getOberflaechenwert(UNBEKANNT, "w"));
    const std::vector<std::string> warnungen = testLogger().texte(3);
    // Eight getters were asked and each logged its own warning, although the field was the same:
    // the report is per call, not per field. A further getter in this test raises the count.
    ASSERT_EQ(8u, warnungen.size());
    EXPECT_EQ("Meta-Informationen zum Feld " + UNBEKANNT + " nicht gefunden", warnungen[0]);
}

TEST_F(PrintDatenTest, WerteFeldtexteUndIterator)
{
    const PrintDaten daten = sicht();
    EXPECT_EQ("1000", daten.getWert(XALIdentifier(FELD_3000601, {1, 1})));
    // The text is the last part of the path, a slash, and the two indices joined by a dot.
    EXPECT_EQ("3000601/1.1", daten.getFeldtext(XALIdentifier(FELD_3000601, {1, 1})));
    // A missing row reads like an existing empty value; getWert alone cannot tell them apart.
    EXPECT_EQ("", daten.getWert(XALIdentifier(FELD_3000601, {1, 2})));
    // An identifier that is not the plug-in's finds nothing.
    EXPECT_EQ("", daten.getWert(FremderIdentifier()));
    EXPECT_EQ("", daten.getFeldtext(FremderIdentifier()));

    // The caller owns the iterator that createIterator returns, hence the unique_ptr.
    std::unique_ptr<iface::IPrintDatenIterator> iterator(daten.createIterator());
    std::vector<std::string> werte;
    for (; iterator->isValid(); iterator->next()) {
        werte.push_back(iterator->getWert());
    }
    // The iterator visits all five entries, including the empty value and the one under Usb 3,
    // which a lookup by path name does not find.
    EXPECT_EQ((std::vector<std::string>{"1000", "", "Zeile 2", "01.01.2012", "mit Usb"}), werte);
}

TEST_F(PrintDatenTest, ErsteFundstelleEinesFeldes)
{
    // Given only a path name, hatFeld and findFeld look at the first position, indices 1 and 1
    // without Usb, and not for just any entry of that name.
    const PrintDaten daten = sicht();
    EXPECT_TRUE(daten.hatFeld(FELD_3007401));                       // present with an empty value
    EXPECT_FALSE(daten.hatFeld("/USt2A/Nicht_zugeordnet/3007402")); // only in row 2
    EXPECT_FALSE(daten.hatFeld("/USt2A/Nicht_zugeordnet/3007403")); // only with an Untersachbereich
    EXPECT_FALSE(daten.hatFeld("3000601"));                         // the number is no path name

    std::shared_ptr<iface::IPrintDatenIterator> halter;
    ASSERT_TRUE(daten.findFeld(FELD_3007401, halter));
    ASSERT_TRUE(halter->isValid());
    EXPECT_EQ(FELD_3007401, halter->getIdentifier().getName());
    // The iterator is not limited to the field that was found: next() moves on to the following
    // entry of the block, here row 2.
    halter->next();
    EXPECT_EQ("Zeile 2", halter->getWert());

    // A failed search leaves the holder as it was, still with the iterator of the earlier success,
    // so callers must go by the return value.
    const iface::IPrintDatenIterator* vorher = halter.get();
    EXPECT_FALSE(daten.findFeld("/USt2A/Nicht_zugeordnet/3007402", halter));
    EXPECT_EQ(vorher, halter.get());
}

TEST_F(PrintDatenTest, PfadnameZurFeldnummer)
{
    const PrintDaten daten = sicht();
    // "alt" marks the output parameter: it is overwritten on success and left alone on failure.
    std::string pfad = "alt";
    EXPECT_TRUE(daten.getPfadName("3000601", pfad));
    EXPECT_EQ(FELD_3000601, pfad);
    pfad = "alt";
    EXPECT_FALSE(daten.getPfadName("9999999", pfad));
    EXPECT_EQ("alt", pfad);
}

TEST_F(PrintDatenTest, WeitergereichteAngaben)
{
    const PrintDaten daten = sicht();
    EXPECT_EQ(1, daten.getNutzdatenblockIndex());
    EXPECT_EQ(3, daten.getAnzahlNutzdatenbloecke());
    EXPECT_EQ("/pdf/out.pdf", daten.getAusgabedateiname());
    EXPECT_EQ(&fall, daten.getFallinformation());
    EXPECT_EQ(nullptr, daten.getFinanzamtsdatenService());
    // Comparing addresses shows that the view returns the block itself and not a copy.
    EXPECT_EQ(&block, dynamic_cast<zupo::xal2::XALErklDaten*>(daten.getNutzdatenblock()));
}

TEST_F(PrintDatenTest, OberflaechenwertOhneListenBleibtDerWert)
{
    const PrintDaten daten = sicht();
    // 3000601 is no enumeration field.
    EXPECT_EQ("1000", daten.getOberflaechenwert(FELD_3000601, "1000"));
    // Absent lists are logged under 4, apart from the warnings under 3 for unknown fields and
    // unequal lists.
    EXPECT_EQ((std::vector<std::string>{"Oberflaechenwerte konnte nicht bestimmt werden, Feldname: " + FELD_3000601}),
              testLogger().texte(4));
}

// --- A small meta model for what the form's model does not hold.

class KleinesFeld : public tarvikrules_27_0::IMetaFeld {
public:
    const std::set<std::string>& getSchluessel() const override { return schluessel; }
    const std::string& getName() const override { return name; }
    // Returns a reference, so an unknown key needs a lasting empty object to refer to, the member
    // leer.
    const boost::any& getWert(const std::string& key) const override
    {
        const auto it = werte.find(key);
        return it != werte.end() ? it->second : leer;
    }
    const std::string& getKZ(unsigned, unsigned) const override { return name; }
    boost::any getWertParams(const std::string&, const std::vector<boost::any>&) const override { return {}; }
    const std::string& getSB(unsigned, unsigned) const override { return name; }
    std::string convert(const std::string& wert, const tarvikrules_27_0::DarstellungsInformation*, bool,
                        const tarvikrules_27_0::IDefdatenSteuernummer*) const override
    {
        return wert;
    }

    std::set<std::string> schluessel;
    std::string name;
    std::map<std::string, boost::any> werte;
    boost::any leer;
};

class KleinesModell : public tarvikrules_27_0::IMetaDatenartVZApp {
public:
    const std::set<std::string>& getSchluessel() const override { return schluessel; }
    const std::string& getName() const override { return name; }
    // Answers false whatever the key, which makes hatEindeutigeFeldnamen() false for this model.
    const boost::any& getWert(const std::string&) const override { return eindeutig; }
    boost::any getWertParams(const std::string&, const std::vector<boost::any>& parameter) const override
    {
        // The first parameter must hold a std::string: at() throws on an empty list, any_cast on
        // another type.
        const auto it = felder.find(boost::any_cast<std::string>(parameter.at(0)));
        // any_cast matches the stored type exactly, so the pointer is cast to the interface type
        // before it goes into the any. An unknown name gives a null pointer of that same type.
        return static_cast<const tarvikrules_27_0::IMetaFeld*>(it != felder.end() ? &it->second : nullptr);
    }

    std::set<std::string> schluessel;
    std::string name = "Modell";
    boost::any eindeutig = false;
    // A map keeps references to its elements valid while further ones are added, which the tests
    // rely on when they fill several fields.
    std::map<std::string, KleinesFeld> felder;
};

class KleinerValidator : public tarvikrules_27_0::IXAValidator {
public:
    void checkAll(tarvikrules_27_0::IDaten*, const tarvikrules_27_0::ApplikationsBedingungen&,
                  tarvikrules_27_0::IErgebnis*, const tarvikrules_27_0::ValidierungsModus&,
                  tarvikrules_27_0::ILogger*) override
    {
    }
    void check(tarvikrules_27_0::IDaten*, const tarvikrules_27_0::FeldMenge&,
               const tarvikrules_27_0::ApplikationsBedingungen&, tarvikrules_27_0::IErgebnis*,
               const tarvikrules_27_0::ValidierungsModus&, tarvikrules_27_0::ILogger*) override
    {
    }
    // The model is a member, so the pointer is good only while the validator lives.
    tarvikrules_27_0::IMetaDatenartVZApp* getMeta() override { return &modell; }
    boost::any getInfo(const std::string&) const override { return {}; }

    KleinesModell modell;
};

TEST_F(PrintDatenTest, OberflaechenwertAusDenListen)
{
    using Liste = std::vector<std::string>;
    KleinerValidator validator;
    auto& feld = validator.modell.felder["art"];
    // The lists are paired by position: "2" stands at positions 1 and 2, and position 1 gives
    // "zwei".
    feld.werte["EnumerationWerte"] = Liste{"1", "2", "2"};
    feld.werte["EnumerationOberflaechenwerte"] = Liste{"eins", "zwei", "zwei b"};
    auto& ungleich = validator.modell.felder["ungleich"];
    ungleich.werte["EnumerationWerte"] = Liste{"1", "2"};
    // One text for two values: the lists are rejected as a whole, so even "1", which has a
    // partner, comes back untranslated.
    ungleich.werte["EnumerationOberflaechenwerte"] = Liste{"eins"};
    auto& leer = validator.modell.felder["leer"];
    leer.werte["EnumerationWerte"] = Liste{};
    leer.werte["EnumerationOberflaechenwerte"] = Liste{};

    const PrintDaten daten = sicht(validator);
    EXPECT_EQ("eins", daten.getOberflaechenwert("art", "1"));
    EXPECT_EQ("zwei", daten.getOberflaechenwert("art", "2")); // the first match counts
    EXPECT_EQ("3", daten.getOberflaechenwert("art", "3"));
    EXPECT_EQ("1", daten.getOberflaechenwert("ungleich", "1"));
    EXPECT_EQ("1", daten.getOberflaechenwert("leer", "1"));
    // A value absent from the list and a pair of empty lists cause no warning; only the differing
    // lengths do.
    EXPECT_EQ((std::vector<std::string>{"Oberflaechenwerte sind inkonsistent für Feld ungleich"}),
              testLogger().texte(3));
}

TEST_F(PrintDatenTest, OhneEindeutigeFeldnamenZaehlenDieSchraegstriche)
{
    KleinerValidator validator;
    // The slashes give the number of indices: "/A/b" has two and so matches the entry at {1, 1},
    // while "/A" with only one is refused by an exception.
    block.setWert(XALIdentifier("/A/b", {1, 1}), "x");
    const PrintDaten daten = sicht(validator);
    EXPECT_FALSE(daten.hatEindeutigeFeldnamen());
    EXPECT_TRUE(daten.hatFeld("/A/b"));
    EXPECT_FALSE(daten.hatFeld("/A/b/c")); // three indices
    EXPECT_THROW(daten.hatFeld("/A"), std::invalid_argument);
    std::string pfad = "alt";
    // Without unique field names no path is derived from a number, even though the block holds
    // "/A/b".
    EXPECT_FALSE(daten.getPfadName("b", pfad));
    EXPECT_EQ("alt", pfad);
}

} // namespace
