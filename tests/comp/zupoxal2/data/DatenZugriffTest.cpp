// The plug-in's data behind the host's interfaces: the job's data list and the print view's block,
// or null with the caller's text logged at level error.

#include "comp/zupoxal2/data/DatenZugriff.h"

#include "comp/zupoxal2/data/PrintDaten.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"
#include "tests/support/FakeFallinformation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zupo::xal2;
using zupo::test::testLogger;

namespace {

// The inherited reset empties the log before each test, which the checks for an empty log rely on.
class DatenZugriffTest : public zupo::test::HostTest {};

// A data list of the host's kind that is not the plug-in's.
class FremdeListe : public zupo::plugin2::iface::INutzdaten {
public:
    void dump(zupo::plugin2::iface::HostLogger*) const override {}
};

TEST_F(DatenZugriffTest, TheJobsDataListOrTheTextLogged)
{
    zupo::test::TestVorgang ohneListe;
    zupo::test::TestVorgang fremd;
    fremd.nutzdaten = std::make_unique<FremdeListe>();
    // Three ways to have no usable list: no job at all, a job without data, and a job whose data
    // is of a foreign class.
    for (zupo::plugin2::iface::Bearbeitungsvorgang* vorgang :
         std::vector<zupo::plugin2::iface::Bearbeitungsvorgang*>{nullptr, &ohneListe, &fremd}) {
        // Without this reset the texts of earlier rounds would add up and the comparison with
        // exactly one text would fail.
        testLogger().reset();
        EXPECT_EQ(getNutzdatenListe(vorgang, "keine Liste"), nullptr);
        EXPECT_EQ(testLogger().texte(LogLevel::Error), std::vector<std::string>{"keine Liste"});
    }

    testLogger().reset();
    zupo::test::TestVorgang eigen;
    auto* liste = new XALNutzdatenListe();
    // The job takes ownership here; the raw pointer stays valid for the identity check while eigen
    // lives.
    eigen.nutzdaten.reset(liste);
    EXPECT_EQ(getNutzdatenListe(&eigen, "keine Liste"), liste);
    EXPECT_TRUE(testLogger().zeilen.empty());
}

TEST_F(DatenZugriffTest, ThePrintViewsBlockAsTheAskedClassOrTheTextLogged)
{
    zupo::test::FakeFallinformation fall;
    XALErklDaten erkl;
    XALDaten daten("");
    const PrintDaten erklSicht(&erkl, 0, 1, nullptr, &fall, "a.pdf", nullptr);
    const PrintDaten datenSicht(&daten, 0, 1, nullptr, &fall, "a.pdf", nullptr);

    EXPECT_EQ(getNutzdatenblock<XALErklDaten>(&erklSicht, "falsch"), &erkl);
    // A declaration block can also be asked for as the more general XALDaten. The reverse request
    // further down fails, because a plain XALDaten is no XALErklDaten.
    EXPECT_EQ(getNutzdatenblock<XALDaten>(&erklSicht, "falsch"), &erkl);
    EXPECT_EQ(getNutzdatenblock<XALDaten>(&datenSicht, "falsch"), &daten);
    EXPECT_TRUE(testLogger().zeilen.empty());

    EXPECT_EQ(getNutzdatenblock<XALErklDaten>(&datenSicht, "falsch"), nullptr);
    EXPECT_EQ(getNutzdatenblock<XALDaten>(nullptr, "keine Sicht"), nullptr);
    // Both failures are logged in call order. The extra parentheses keep the macro from splitting
    // its arguments at the comma in the braces.
    EXPECT_EQ(testLogger().texte(LogLevel::Error), (std::vector<std::string>{"falsch", "keine Sicht"}));
}

} // namespace
