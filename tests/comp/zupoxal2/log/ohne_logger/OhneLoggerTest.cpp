// The plug-in with a host that offers no logger factory: everything runs unchanged and writes
// nothing, and the host is asked for the logger only once.

#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"

#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"

#include <gtest/gtest.h>

namespace test = zupo::test;

namespace {

class OhneLoggerfabrik : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The reset comes first, so the null factory set afterwards is what the test finds.
        test::resetHost();
        test::setFactory(zupo::plugin2::iface::FactoryId::Logger, nullptr);
    }
};

// The initialiser runs before main, so the environment is in place when the tests start. The
// framework takes ownership of the object, so nothing here deletes it.
const auto* const umgebung = ::testing::AddGlobalTestEnvironment(new OhneLoggerfabrik);

TEST(OhneLoggerTest, ReadingAndTracingRunWithoutLoggerAndAskOnce)
{
    test::TestVorgang gut(test::edsDokument("<Vorsatz><TeleNummer>X</TeleNummer></Vorsatz>"
                                            "<Feld nr=\"9999999\" lfdNr=\"1\" index=\"1\" wert=\"a\"/>"));
    EXPECT_EQ(test::lies(gut).code, 0);
    // The phone number is held outside the field map, so the single entry is the Feld element.
    EXPECT_EQ(test::einzigerBlock(gut).getFelder().size(), 1u);

    test::TestVorgang schlecht(test::edsDokument("<Feld nr=\"1\" lfdNr=\"x\" index=\"1\" wert=\"a\"/>"));
    const test::LeseErgebnis ergebnis = test::lies(schlecht);
    // The failure still reaches the caller as code and text, although no logger can take a
    // message.
    EXPECT_EQ(ergebnis.code, 610301006);
    EXPECT_FALSE(ergebnis.fehlertext.empty());

    { const zupo::xal2::TraceGuard trace(zupo::xal2::LogLevel::Info, "f"); }
    zupo::xal2::XALNutzdatenListe().dump(zupo::xal2::getPluginLogger());

    EXPECT_EQ(zupo::xal2::getPluginLogger(), nullptr);
    // One request covers both reads, the guard and the direct calls: a missing logger is
    // remembered just like a present one.
    EXPECT_EQ(test::factoryAnfragen(zupo::plugin2::iface::FactoryId::Logger), 1);
    EXPECT_TRUE(test::testLogger().zeilen.empty());
}

} // namespace
