/*
 * Checks how the Ordnungsmerkmal is put together from recipient, name, postcode and Telenummer,
 * and how gaps in these are filled and logged. The fixture writes the four inputs into one
 * declaration and builds from it, so a second fill replaces the first. The last test goes through
 * the enrichment steps instead, where the Telenummer has to be drawn before the Ordnungsbegriff
 * that ends with it.
 */
#include "ust/UStOrdnungsmerkmal.h"

#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALIdentifier.h"
#include "comp/zupoxal2/steps/Anreicherungen.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "comp/zupoxal2/steps/VerarbeitungsKontext.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "support/FakeFallinformation.h"
#include "support/FakeFehlertextService.h"
#include "support/FakeFinanzamtsdatenService.h"
#include "support/HostFakes.h"

#include <gtest/gtest.h>

#include <cctype>

namespace zupo::test {
namespace {

using namespace zupo::xal2;
using Ids = std::vector<std::string>;

const tarvikrules_27_0::IMetaDatenartVZApp& meta()
{
    // The static validator is created on the first call and lives until the program ends, which
    // keeps the returned reference valid for the tests.
    static zupo_50_2012::XAValidator_zupo_50_2012 validator;
    return *validator.getMeta();
}

class UStOrdnungsmerkmalTest : public ::testing::Test {
protected:
    void SetUp() override { resetHost(); }

    void fuelle(const std::string& empfaenger, const std::string& name, const std::string& plz,
                const std::string& teleNummer)
    {
        daten.setEmpfaenger(empfaenger);
        daten.setWert(XALIdentifier(lookupPfadName("3000901", meta())), name);
        daten.setWert(XALIdentifier(lookupPfadName("3001201", meta())), plz);
        daten.setTeleNummer(teleNummer);
    }
    std::string baue() { return zupo::ust::UStOrdnungsmerkmal(meta(), zufall).build(fall, daten, kontext); }
    Ids fehlerLog() const { return testLogger().texte(zupo::plugin2::iface::LogLevel::Error); }

    FakeFallinformation fall;
    FakeFinanzamtsdatenService finanzamt;
    FakeFehlertextService fehlertexte;
    TestKontext hostKontext;
    // Holds the addresses of the three members above, so it is declared after them and destroyed
    // before them.
    VerarbeitungsKontext kontext{&hostKontext, &finanzamt, &fehlertexte};
    XALErklDaten daten;
    zupo::util::RandomGenerator zufall{7};
};

TEST_F(UStOrdnungsmerkmalTest, RecipientNameLettersPostcodeDigitsAndTeleNummer)
{
    // The postcode gives its last two digits and other characters are skipped: 50667 gives 67,
    // "D-80335 " gives 35 and "8x0" gives 80. With 4 characters of recipient, 4 letters and 3 of
    // Telenummer the result has 13.
    struct Fall {
        const char* empfaenger;
        const char* name;
        const char* plz;
        const char* ergebnis;
    } const faelle[] = {
        {"2166", "Dr. Anna Ott", "50667", "2166NNTT67ABC"},
        {"9198", "Schulz", "80335", "9198YLZU35ABC"},
        {"9198", "Schulz", "D-80335 ", "9198YLZU35ABC"},
        {"9198", "Schulz", "8x0", "9198YLZU80ABC"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ergebnis);
        fuelle(f.empfaenger, f.name, f.plz, "ABC");
        EXPECT_EQ(baue(), f.ergebnis);
    }
    EXPECT_EQ(testLogger().texte(zupo::plugin2::iface::LogLevel::Info), Ids(4, "Neuaufnahme einer Erklaerungssteuer"));
    EXPECT_TRUE(fehlerLog().empty());
}

TEST_F(UStOrdnungsmerkmalTest, GapsAreLoggedAndFilled)
{
    fuelle("9198", "Schulz", "8", "ABC");
    std::string begriff = baue();
    ASSERT_EQ(begriff.size(), 13u);
    EXPECT_EQ(begriff.substr(0, 9), "9198YLZU8");
    // A postcode of one digit is topped up with a random one, so the test can check just the kind
    // of character.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(begriff[9])));

    fuelle("", "", "", "");
    begriff = baue();
    // Six characters remain: four of filler and two random digits for the postcode. The missing
    // Telenummer adds none.
    ASSERT_EQ(begriff.size(), 6u);
    EXPECT_EQ(begriff.substr(0, 4), "XXXX");
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(begriff[4]))
                && std::isdigit(static_cast<unsigned char>(begriff[5])));
    // The list is exact, so the earlier build with the short postcode must not have logged an
    // error.
    EXPECT_EQ(
        fehlerLog(),
        (Ids{"Ordnungsmerkmal: Kein Empfaenger angegeben", "Ordnungsmerkmal: Name des Unternehmers nicht angegeben",
             "Ordnungsmerkmal: Postleitzahl nicht angegeben", "Ordnungsmerkmal: Telenummer wurde nicht generiert"}));
}

TEST_F(UStOrdnungsmerkmalTest, NewCaseGetsTeleNummerAndOrdnungsbegriff)
{
    // Marks the letters and digits of the alphabet other than Z as used, which leaves ZZZ as the
    // one possible Telenummer and makes the random draw predictable.
    for (const char* s = zupo::util::RandomGenerator::ALPHABET; *s != '\0'; ++s)
        if (*s != 'Z')
            finanzamt.verwendeteTelenummern.insert(std::string(1, *s));
    fuelle("9198", "Schulz", "80335", "");
    daten.setOrdNrArt("O");
    // An old number that the new Ordnungsbegriff has to replace.
    daten.setStNr("alt");
    auto anreicherungen = ErklProcessingSteps::create("Anreicherungen");
    anreicherungen->add(AnreichernTeleNummer::create(zufall));
    anreicherungen->add(
        AnreichernOrdnungsbegriff::create(std::make_shared<zupo::ust::UStOrdnungsmerkmal>(meta(), zufall)));
    BearbeitungsErgebnis ergebnis;
    EXPECT_EQ(anreicherungen->process(fall, daten, kontext, ergebnis), 0);
    EXPECT_EQ(daten.getStNr(), "9198YLZU35ZZZ");
    EXPECT_EQ(ergebnis.getOrdnungsbegriff(), "9198YLZU35ZZZ");
    EXPECT_EQ(ergebnis.getTelenummer(), "ZZZ");
}

} // namespace
} // namespace zupo::test
