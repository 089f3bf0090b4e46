/*
 * Pins how the schema version is read from the host's settings, and which namespace follows from
 * it. The namespace call that takes a context gets the version from the settings first, so its
 * default carries over.
 */
#include "comp/zupoxal2/data/SchemaVersion.h"

#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"

#include <gtest/gtest.h>

using namespace zupo::xal2;
namespace test = zupo::test;

namespace {

class SchemaVersionTest : public test::HostTest {};

TEST_F(SchemaVersionTest, EveryMissingPieceGivesEight)
{
    const test::TestKontext kontext;
    EXPECT_EQ(getSchemaVersion(&kontext), 8);  // no such setting
    // The conditions pile up within the test: first the setting is absent, then the settings
    // object, then the factory.
    test::einstellungen().liefertKeinObjekt = true;
    EXPECT_EQ(getSchemaVersion(&kontext), 8);
    test::setFactory(1, nullptr);
    EXPECT_EQ(getSchemaVersion(&kontext), 8);
}

TEST_F(SchemaVersionTest, SettingIsReturnedUnchangedAndPassesTheContext)
{
    const test::TestKontext kontext;
    test::einstellungen().zahlen["zupo.schema_version"] = 12;
    EXPECT_EQ(getSchemaVersion(&kontext), 12);
    // Exactly one lookup is expected, made with the caller's own context object.
    ASSERT_EQ(test::einstellungen().kontexte.size(), 1u);
    EXPECT_EQ(test::einstellungen().kontexte[0], &kontext);
}

TEST_F(SchemaVersionTest, NamespaceSwitchesBetweenTenAndEleven)
{
    EXPECT_EQ(getTarvikNamespace(10), "http://xml.zupo.invalid/2002/XMLSchema");
    EXPECT_EQ(getTarvikNamespace(11), "http://xml.zupo.invalid/tarvikxml/schema/v11");
    EXPECT_EQ(getTarvikNamespace(12), "http://xml.zupo.invalid/tarvikxml/schema/v11");
    const test::TestKontext kontext;
    // No version is set yet, so the default 8 applies and falls below the switch at 11.
    EXPECT_EQ(getTarvikNamespace(&kontext), "http://xml.zupo.invalid/2002/XMLSchema");
    test::einstellungen().zahlen["zupo.schema_version"] = 11;
    EXPECT_EQ(getTarvikNamespace(&kontext), "http://xml.zupo.invalid/tarvikxml/schema/v11");
}

} // namespace
