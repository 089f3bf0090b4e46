/*
 * Exercises a view that answers questions about single fields out of metadata it points into. The
 * fixture registers three fields, and each test then builds a view from pointers to the metadata
 * and to its maps, name list and date. Field lookups are served without querying the metadata
 * again, whereas the VZbasiert flag is read at the time of the call. For an unknown name some
 * queries throw std::invalid_argument and others give a neutral answer.
 */
#include "KleineMetadaten.h"

#include "rules/meta/MetaDataValidierungIntern.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <type_traits>

namespace tarvikrules_27_0 {
namespace {

using test::TestMetadaten;

static_assert(!std::is_copy_constructible<MetaDataValidierungIntern>::value &&
                  !std::is_move_constructible<MetaDataValidierungIntern>::value &&
                  !std::is_copy_assignable<MetaDataValidierungIntern>::value,
              "the view points into its metadata");

const std::string PFAD_3000601 = "/USt2A/Nicht_zugeordnet/3000601";
const std::string PFAD_3007401 = "/USt2A/Nicht_zugeordnet/3007401";
const std::string PFAD_ABSORT = "/Vorsatzdat/Vorsatzdaten/AbsOrt";

class MetaDataValidierungTest : public ::testing::Test {
protected:
    MetaDataValidierungTest()
    {
        meta.neuesFeld("3000601", PFAD_3000601, {1, 1}, 0, 1, 1);
        meta.neuesFeld("3007401", PFAD_3007401, {1, 99}, 5, 99, FORMAT_ART_ZAHL);
        // The last argument of -1 leaves this field without a format definition, so the fixture
        // also covers the null answer of getFormatDefinition.
        meta.neuesFeld("AbsOrt", PFAD_ABSORT, {1, 1}, 7, 1, -1);
    }

    // The view keeps pointers into meta, so meta has to outlive it. That holds here because a
    // test's local view is destroyed before the fixture's members. Tests that need further fields
    // register them before calling this.
    std::unique_ptr<MetaDataValidierungIntern> baueSicht(bool quelldatenart = false)
    {
        return std::make_unique<MetaDataValidierungIntern>(&meta, ',', &meta.usbIndexFelderNamen, 2012,
                                                           &meta.vzFuerDatumsErgaenzung, quelldatenart,
                                                           &meta.maxUsbNachFeld, &meta.maxZeileNachFeld,
                                                           &meta.formatDefinitionen);
    }

    TestMetadaten meta;
};

TEST_F(MetaDataValidierungTest, AnswersPerFieldByUniqueName)
{
    const auto sicht = baueSicht();
    struct Fall {
        std::string name, pfad;
        std::vector<long> maxIndices;
        int validierung, maxZeile;
        bool hatFormat;
    };
    for (const Fall& f : {Fall{"3000601", PFAD_3000601, {1, 1}, 0, 1, true},
                          Fall{"3007401", PFAD_3007401, {1, 99}, 5, 99, true},
                          Fall{"AbsOrt", PFAD_ABSORT, {1, 1}, 7, 1, false}}) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(sicht->getPfadName(f.name), f.pfad);
        EXPECT_EQ(sicht->getUniqueName(f.name), f.name);
        EXPECT_TRUE(sicht->istFeldDefiniert(f.name));
        EXPECT_EQ(sicht->getMaxIndices(f.name), f.maxIndices);
        EXPECT_EQ(sicht->getValidierung(f.name), f.validierung);
        EXPECT_EQ(sicht->getMaxZeile(f.name), f.maxZeile);
        // Unknown names also get -2, so this answer alone does not tell whether a field exists.
        EXPECT_EQ(sicht->getMaxUSB(f.name), -2);
        EXPECT_EQ(sicht->getFormatDefinition(f.name) != nullptr, f.hatFormat);
        EXPECT_EQ(sicht->findeFeldEindeutig(f.name), meta.nachName.at(f.name));
    }
    // Pointers are compared, so the view has to hand out the object held in the map and not an
    // equal copy.
    EXPECT_EQ(sicht->getFormatDefinition("3007401"), meta.formatDefinitionen.at("3007401"));
}

TEST_F(MetaDataValidierungTest, PathNameIsAcceptedOnlyWhereTheQueryAcceptsIt)
{
    const auto sicht = baueSicht();
    EXPECT_EQ(sicht->getUniqueName(PFAD_ABSORT), "AbsOrt");
    EXPECT_TRUE(sicht->istFeldDefiniert(PFAD_3007401));
    // The maps and the unique query are keyed by unique names.
    EXPECT_EQ(sicht->getFormatDefinition(PFAD_3007401), nullptr);
    // The limit of 99 is found only under "3007401"; its path misses the map and yields 0. A
    // caller holding a path should go through getUniqueName first, which accepts both forms,
    // whereas getPfadName throws even for a known path.
    EXPECT_EQ(sicht->getMaxZeile(PFAD_3007401), 0);
    EXPECT_EQ(sicht->getMaxUSB(PFAD_3007401), -2);
    EXPECT_THROW(sicht->getPfadName(PFAD_3007401), std::invalid_argument);
}

TEST_F(MetaDataValidierungTest, UnknownNameRaisesInvalidArgumentOrAnswersNeutrally)
{
    const auto sicht = baueSicht();
    const std::string erwartet = "Feld <9999999> in Regelmenge nicht definiert";
    // These five queries have no neutral answer and throw, all with the same text quoting the
    // requested name.
    const std::vector<std::function<void()>> aufrufe = {
        [&] { sicht->getPfadName("9999999"); },    [&] { sicht->getUniqueName("9999999"); },
        [&] { sicht->getMaxIndices("9999999"); }, [&] { sicht->getValidierung("9999999"); },
        [&] { sicht->findeFeldEindeutig("9999999"); }};
    for (const auto& aufruf : aufrufe) {
        // std::invalid_argument derives from std::logic_error, so code that handles only
        // std::runtime_error lets it pass. Putting that handler first makes a change of the
        // exception's base class show up as a failure.
        try {
            aufruf();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error&) {
            ADD_FAILURE() << "a runtime error handler must not catch it";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), erwartet.c_str());
        }
    }
    // The remaining queries do not throw: a miss gives false, -2, 0 or a null pointer, and an
    // empty name counts as unknown.
    EXPECT_FALSE(sicht->istFeldDefiniert("9999999"));
    EXPECT_FALSE(sicht->istFeldDefiniert(""));
    EXPECT_EQ(sicht->getMaxUSB("9999999"), -2);
    EXPECT_EQ(sicht->getMaxZeile("9999999"), 0);
    EXPECT_EQ(sicht->getFormatDefinition("9999999"), nullptr);
}

TEST_F(MetaDataValidierungTest, HotPathDoesNotAskTheMetadataAgain)
{
    const auto sicht = baueSicht();
    // The count is taken after the view is built, because construction may query the metadata. The
    // 24 calls that follow, among them a lookup by path and a miss, must leave it unchanged.
    const int anfragen = meta.anzahlAnfragen;
    for (int i = 0; i < 3; ++i) {
        sicht->getPfadName("3000601");
        sicht->getMaxIndices("3007401");
        sicht->getValidierung("AbsOrt");
        sicht->getUniqueName(PFAD_ABSORT);
        sicht->istFeldDefiniert("9999999");
        sicht->getFormatDefinition("3007401");
        sicht->getMaxUSB("3000601");
        sicht->getMaxZeile("3000601");
    }
    EXPECT_EQ(meta.anzahlAnfragen, anfragen);
}

TEST_F(MetaDataValidierungTest, MissingFieldValueRaisesBadAnyCastWhenAskedFor)
{
    // One field gets an empty value and the other a vector of unsigned long where long is
    // expected. Building the view must still succeed: the failed cast surfaces only when the value
    // is requested, and the other values of the same field stay readable.
    meta.neuesFeld("3000013", "/ESt1A/Nicht_zugeordnet/3000013", {1, 1}, 8, 1, 1)
        .setWert(MetaFeldSchluessel::KEY_MaxIndices, boost::any());
    meta.neuesFeld("3000014", "/ESt1A/Nicht_zugeordnet/3000014", {1, 1}, 9, 1, 1)
        .setWert(MetaFeldSchluessel::KEY_MaxIndices, std::vector<unsigned long>{1, 1});
    const auto sicht = baueSicht();
    EXPECT_THROW(sicht->getMaxIndices("3000013"), boost::bad_any_cast);
    EXPECT_THROW(sicht->getMaxIndices("3000014"), boost::bad_any_cast);
    EXPECT_EQ(sicht->getValidierung("3000013"), 8);
}

TEST_F(MetaDataValidierungTest, TextsAndYearComeFromTheMetadata)
{
    auto sicht = baueSicht(true);
    EXPECT_EQ(sicht->getAnwendung(), "zupo");
    EXPECT_EQ(sicht->getDatenart(), "50");
    EXPECT_EQ(sicht->getVZ(), "2012");
    EXPECT_EQ(sicht->getVersion(), "1.8.7.11.10");
    EXPECT_TRUE(sicht->istVZbasiert());
    EXPECT_TRUE(sicht->istQuelldatenart());
    EXPECT_EQ(sicht->getDezimaltrenner(), ',');
    EXPECT_EQ(sicht->getVeranlagungsJahr(), 2012);
    EXPECT_EQ(sicht->getVZFuerDatumsErgaenzung(), boost::gregorian::date(2012, 1, 1));
    // Comparing addresses shows that the list is returned by reference to the metadata's own
    // object.
    EXPECT_EQ(&sicht->getUsbIndexFelderNamen(), &meta.usbIndexFelderNamen);
    // No AppVersion in the metadata.
    EXPECT_THROW(sicht->getAppVersion(), boost::bad_any_cast);

    // The flag changes after the view was built, and the year falls from 2012 to 2000 on the next
    // call. Caching the flag in the view would break this.
    meta.setWert(MetaDatenartVZAppSchluessel::KEY_VZbasiert, false);
    EXPECT_EQ(sicht->getVeranlagungsJahr(), 2000);
}

TEST_F(MetaDataValidierungTest, YearHonoursAnOverriddenVZbasiert)
{
    // The metadata still says that it is VZbasiert. A year of 2000 therefore proves that
    // getVeranlagungsJahr asks the virtual method and does not read the metadata directly.
    struct OhneVZ : MetaDataValidierungIntern {
        using MetaDataValidierungIntern::MetaDataValidierungIntern;
        bool istVZbasiert() const override { return false; }
    };
    // Only the metadata pointer is required. A null name list reads as empty and a null line map
    // yields 0, while path lookups keep working.
    const OhneVZ sicht(&meta, ',', nullptr, 2012, nullptr, false, nullptr, nullptr, nullptr);
    EXPECT_EQ(sicht.getVeranlagungsJahr(), 2000);
    EXPECT_TRUE(sicht.getUsbIndexFelderNamen().empty());
    EXPECT_EQ(sicht.getMaxZeile("3000601"), 0);
    EXPECT_EQ(sicht.getPfadName("3000601"), PFAD_3000601);
}

TEST_F(MetaDataValidierungTest, CharacterSetIsStoredAsGiven)
{
    auto sicht = baueSicht();
    EXPECT_TRUE(sicht->getZeichensatz().empty());
    std::vector<bool> flags(3, true);
    sicht->setZeichensatz(flags);
    // Changing the caller's vector afterwards shows that the view holds its own copy.
    flags[0] = false;
    EXPECT_EQ(sicht->getZeichensatz(), std::vector<bool>(3, true));
}

TEST_F(MetaDataValidierungTest, RefusesNullMetadata)
{
    // The same null pointers for list, date and maps are accepted together with real metadata, so
    // the exception is due to the first argument.
    EXPECT_THROW(MetaDataValidierungIntern(nullptr, ',', nullptr, 2012, nullptr, false, nullptr, nullptr, nullptr),
                 std::invalid_argument);
}

} // namespace
} // namespace tarvikrules_27_0
