/*
 * Checks the record that keeps the inputs of a validation run and passes them to a writer function
 * a single time, on request or at the latest on destruction. The writer here stores what it
 * receives in the global aufzeichnung, which the fixture resets before each test. The mode object
 * is tested too: its defaults, its copying and the date it takes from a replaceable calendar. A
 * failing or absent writer must not disturb the run.
 */
#include "KleineMetadaten.h"

#include "rules/meta/DatenImpl.h"
#include "rules/meta/ErgebnisFacade.h"
#include "rules/meta/ErgebnisWrapper.h"
#include "rules/meta/MetaDataValidierungIntern.h"
#include "rules/meta/TestfallAufruf.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/values/LoggerImpl.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

// Stands in for today's date, so the expectations do not depend on the day of the run.
boost::gregorian::date festesHeute()
{
    return boost::gregorian::date(2016, 3, 5);
}

// Installs the constant date for the length of one test. The setting is static and would outlast
// the test, so the destructor takes it back with nullptr.
class FesterKalender : public ::testing::Test {
protected:
    FesterKalender() { ValidierungsModus::setzeKalenderFuerTest(&festesHeute); }
    ~FesterKalender() override { ValidierungsModus::setzeKalenderFuerTest(nullptr); }
};

using ValidierungsModusTest = FesterKalender;

TEST_F(ValidierungsModusTest, DefaultsAndDeepCopy)
{
    ValidierungsModus modus;
    EXPECT_EQ(modus.defdatenSteuernummer, nullptr);
    EXPECT_TRUE(modus.darstellungsInformation.istLeer());
    EXPECT_EQ(modus.pruefungsart, 2);
    EXPECT_EQ(modus.regelart, 2);
    // The date is taken from the calendar when the mode is built.
    EXPECT_EQ(modus.aktuellesDatumFuerTest, festesHeute());

    modus.darstellungsInformation.setze("DezimalTrenner", ",");
    modus.regelart = REGELART_HINWEIS;
    ValidierungsModus kopie(modus);
    // Changing the original after the copy shows that the settings are not shared: the copy keeps
    // ",".
    modus.darstellungsInformation.setze("DezimalTrenner", ".");
    EXPECT_EQ(kopie.darstellungsInformation.getWert("DezimalTrenner"), ",");
    EXPECT_EQ(kopie.regelart, REGELART_HINWEIS);
    EXPECT_EQ(kopie.aktuellesDatumFuerTest, festesHeute());
}

// What the writer saw; the writer is a plain function, so it reports through this record.
struct Aufzeichnung {
    int aufrufe = 0;
    bool wirft = false;
    bool istCheckAll = false;
    std::size_t felder = 0, bedingungen = 0, findungen = 0;
    const IDaten* daten = nullptr;
    ILogger* logger = nullptr;
    const IMetaDataValidierung* meta = nullptr;
    std::int32_t regelart = -1;
    const ValidierungsModus* modus = nullptr;
};
Aufzeichnung aufzeichnung;

void schreibe(const IDaten* daten, const FeldMenge& felder, const ApplikationsBedingungen& bedingungen,
              const ErgebnisWrapper& wrapper, const ValidierungsModus& modus, ILogger* logger, bool istCheckAll,
              const IMetaDataValidierung& meta)
{
    ++aufzeichnung.aufrufe;
    aufzeichnung.daten = daten;
    aufzeichnung.felder = felder.size();
    aufzeichnung.bedingungen = bedingungen.size();
    aufzeichnung.findungen = wrapper.getEintraege().size();
    aufzeichnung.regelart = modus.regelart;
    // Just the address is kept, for comparison; the object may be gone once the record is
    // destroyed.
    aufzeichnung.modus = &modus;
    aufzeichnung.logger = logger;
    aufzeichnung.istCheckAll = istCheckAll;
    aufzeichnung.meta = &meta;
    // Throws after the fields are filled, so a failing call is counted too.
    if (aufzeichnung.wirft)
        throw std::runtime_error("Schreiber kaputt");
}

// The base class is constructed before the members, so modus already gets the constant date.
class TestfallAufrufTest : public FesterKalender {
protected:
    TestfallAufrufTest()
        : sicht(&metadaten, ',', nullptr, 2012, nullptr, false, nullptr, nullptr, nullptr), wrapper(&senke)
    {
        // Clears what an earlier test left in the global record.
        aufzeichnung = Aufzeichnung();
        modus.regelart = REGELART_FEHLER;
        // The set holds the address of feld, not a copy.
        felder.insert(&feld);
    }

    // The order of the members matters: sicht and wrapper receive the addresses of metadaten and
    // senke, which are declared ahead of them and destroyed after them.
    test::TestMetadaten metadaten;
    MetaDataValidierungIntern sicht;
    DatenImpl daten;
    ErgebnisFacade senke;
    ErgebnisWrapper wrapper;
    IdentifierImpl feld{"A", std::vector<int>{1, 1}, -2};
    FeldMenge felder;
    ApplikationsBedingungen bedingungen{{"SteuerfallIstNeuaufnahme", nullptr}};
    ValidierungsModus modus;
    LoggerImpl logger;
};

TEST_F(TestfallAufrufTest, HandsEveryInputAndACopyOfTheModusToTheWriterOnce)
{
    {
        TestfallAufruf aufruf(&daten, &wrapper, felder, bedingungen, modus, &logger, &sicht, false, &schreibe);
        // Added after the record was built and still counted by the writer: the wrapper is passed
        // by address and read at the time of writing.
        wrapper.addFehler("r", "id", new IdentifierImpl(feld), new IdentifierImpl(feld), "t", 1);
        EXPECT_FALSE(aufruf.istGeschrieben());
        aufruf.writeTestfall();
        EXPECT_TRUE(aufruf.istGeschrieben());
        aufruf.writeTestfall(); // cleared: nothing more
    } // nor on destruction
    EXPECT_EQ(aufzeichnung.aufrufe, 1);
    EXPECT_EQ(aufzeichnung.daten, &daten);
    EXPECT_EQ(aufzeichnung.felder, 1u);
    EXPECT_EQ(aufzeichnung.bedingungen, 1u);
    EXPECT_EQ(aufzeichnung.findungen, 1u);
    EXPECT_EQ(aufzeichnung.regelart, REGELART_FEHLER);
    // The writer sees a copy of the mode with the same values, not the caller's object.
    EXPECT_NE(aufzeichnung.modus, &modus);
    EXPECT_EQ(aufzeichnung.logger, &logger);
    EXPECT_FALSE(aufzeichnung.istCheckAll);
    EXPECT_EQ(aufzeichnung.meta, &sicht);
}

TEST_F(TestfallAufrufTest, WritesOnDestructionWhenTheRunEndsWithAnException)
{
    try {
        TestfallAufruf aufruf(&daten, &wrapper, felder, bedingungen, modus, &logger, &sicht, true, &schreibe);
        // Leaving the block by this exception runs the destructor of aufruf, which does the
        // writing. The original exception must still arrive unchanged in the handler.
        throw std::runtime_error("Regelart 7 wird nicht unterstuetzt.");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Regelart 7 wird nicht unterstuetzt.");
    }
    EXPECT_EQ(aufzeichnung.aufrufe, 1);
    EXPECT_TRUE(aufzeichnung.istCheckAll);
}

TEST_F(TestfallAufrufTest, AFailingOrMissingWriterNeverThrows)
{
    aufzeichnung.wirft = true;
    {
        TestfallAufruf aufruf(&daten, &wrapper, felder, bedingungen, modus, &logger, &sicht, true, &schreibe);
        EXPECT_NO_THROW(aufruf.writeTestfall());
        // A failed attempt also counts as written, so the destructor does not try again and the
        // count stays at 1.
        EXPECT_TRUE(aufruf.istGeschrieben());
    }
    EXPECT_EQ(aufzeichnung.aufrufe, 1);

    // A null writer is skipped quietly, and the record still reports itself as written.
    TestfallAufruf ohne(&daten, &wrapper, felder, bedingungen, modus, &logger, &sicht, true, nullptr);
    EXPECT_NO_THROW(ohne.writeTestfall());
    EXPECT_TRUE(ohne.istGeschrieben());
}

} // namespace
} // namespace tarvikrules_27_0
