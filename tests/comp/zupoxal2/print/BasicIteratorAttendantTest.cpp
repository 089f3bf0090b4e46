/*
 * Checks which variables the iterator attendants write while a printout is walked through. A
 * callback such as beginBlock or beginField receives the print state and writes to its stores:
 * values of one field go to the innermost local store, block values to the block's store, and
 * counters or the last Sachbereich to the global store, where they outlive the field. The
 * callbacks depend on order, because beginBlock prepares the spacing that the next field uses up.
 * Formatting additionally draws on the year in the global store and on the data-set service.
 */
#include "comp/zupoxal2/print/BasicIteratorAttendant.h"

#include "comp/zupoxal2/print/ErklIteratorAttendant.h"
#include "comp/zupoxal2/print/UStGenericIteratorAttendant.h"
#include "platform/print2/zupoprint2.h"
#include "tests/platform/print2/Print2TestSupport.h"
#include "tests/support/FakeFinanzamtsdatenService.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zupo::test::testLogger;
using zupoprint2::BaseIntrusivePtr;
using zupoprint2::DataField;
using zupoprint2::FeldDaten;
using zupoprint2::FormatStateVariables;

// Marks a variable that was not set, which an empty string could not be told apart from.
constexpr const char* FEHLT = "<fehlt>";

// Builds a number field without decimals, so "10000" is printed as "10.000". Kennzahl and
// Sachbereich count as not set when left empty.
BaseIntrusivePtr<DataField> feld(const std::string& id, const std::string& wert, const std::string& kennzahl = "",
                                 const std::string& sachbereich = "")
{
    FeldDaten d;
    d.id = id;
    d.wert = wert;
    d.kennzahl = kennzahl;
    d.sachbereich = sachbereich;
    d.feldformat = "Zahl";
    d.anzahlNachkommastellen = 0;
    return BaseIntrusivePtr<DataField>(new zupoprint2::DataItemDataField(d));
}

std::string text(const BaseIntrusivePtr<FormatStateVariables>& store, const std::string& name)
{
    std::string wert = FEHLT;
    // The return value is ignored on purpose: if the variable is missing, wert keeps the marker.
    store->getStringVariable(name, wert);
    return wert;
}

// A print state as the library builds it for one block: a global store with the template's
// spacing variable, the data-set service, and a local store for the block.
class AttendantTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zupo::test::resetHost();
        // This is the value that the spacing test expects to find again in haru.platzDavor.
        global()->setStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock", "2");
        // The year completes dates that hold only a month, as in "05" to "05.2012".
        global()->setStringVariable("export.meta.veranlagungszeitraum", "2012");
        state.registerService(
            zupoprint2::DATASET_SERVICE_ZUPODATA,
            BaseIntrusivePtr<zupoprint2::AbstractService>(new zupoprint2::DataSetServiceZUPODataImpl(&daten)));
        // Opened last and kept open, so it is the current local store for block callbacks; field
        // stores are opened on top of it.
        block = state.openLocalScope();
    }

    BaseIntrusivePtr<FormatStateVariables> global() { return state.getVariablesByScope(zupoprint2::SCOPE_GLOBAL); }

    // One field callback in a local store of its own; the store is returned.
    BaseIntrusivePtr<FormatStateVariables> druckeFeld(zupoprint2::IteratorAttendant& attendant,
                                                      BaseIntrusivePtr<DataField> f)
    {
        // The pointer shares ownership of the store, so its variables can still be read after the
        // scope has been closed.
        BaseIntrusivePtr<FormatStateVariables> lokal = state.openLocalScope();
        attendant.beginField(&state, nullptr, f);
        attendant.endField(&state, nullptr, f);
        state.closeLocalScope();
        return lokal;
    }

    // Print data that hand out a tax-office service.
    struct Daten : print2test::TestDaten {
        // Stays null unless a test sets it, which has to happen before the field is printed.
        zupo::plugin2::iface::FinanzamtsdatenService* service = nullptr;
        zupo::plugin2::iface::FinanzamtsdatenService* getFinanzamtsdatenService() const override { return service; }
    } daten;
    // Declared after daten, because the registered service points to daten; members are destroyed
    // in reverse order, so the state goes first.
    zupoprint2::FormatState state;
    BaseIntrusivePtr<FormatStateVariables> block;
    zupoprint2::FormatTemplateAbstract vorlage{"block", "Block"};
    // Takes the address of vorlage and therefore has to follow it.
    zupoprint2::FormatTemplateInstanceGroupAbstract gruppe{&vorlage};
};

TEST_F(AttendantTest, AbstandNurVorDemErstenFeldEinesBlocksOderZeilenbereichs)
{
    zupo::ust::UStGenericIteratorAttendant attendant;
    attendant.beginBlock(&state, &gruppe);
    // The first field after beginBlock gets the spacing and uses it up, so the second one finds no
    // such variable.
    EXPECT_EQ(text(druckeFeld(attendant, feld("/A/1", "1")), "haru.platzDavor"), "2");
    EXPECT_EQ(text(druckeFeld(attendant, feld("/A/2", "2")), "haru.platzDavor"), FEHLT);

    // A sub-area records its number in the block's store but does not renew the spacing, so the
    // next field still goes without.
    attendant.beginSubArea(&state, &gruppe, 3);
    EXPECT_EQ(text(block, "untersachbereich.aktuellerUSB"), "3");
    EXPECT_EQ(text(druckeFeld(attendant, feld("/A/3", "3")), "haru.platzDavor"), FEHLT);

    // A multi-block records its number as well and does renew the spacing, again for one field
    // only.
    attendant.beginMultiBlock(&state, &gruppe, 7);
    EXPECT_EQ(text(block, "mzibereich.aktuellerMZI"), "7");
    EXPECT_EQ(text(druckeFeld(attendant, feld("/A/4", "4")), "haru.platzDavor"), "2");
    EXPECT_EQ(text(druckeFeld(attendant, feld("/A/5", "5")), "haru.platzDavor"), FEHLT);

    // Negative numbers are written as they are, not suppressed.
    attendant.beginMultiBlock(&state, &gruppe, -2);
    EXPECT_EQ(text(block, "mzibereich.aktuellerMZI"), "-2");
}

TEST_F(AttendantTest, OhneAbstandsvariableGiltFuenf)
{
    // Clearing the global store removes the spacing variable from the set-up. The attendant then
    // falls back to 5 and says so in the log.
    global()->clear();
    zupo::ust::UStGenericIteratorAttendant attendant;
    attendant.beginBlock(&state, &gruppe);
    EXPECT_EQ(text(druckeFeld(attendant, feld("/A/1", "1")), "haru.platzDavor"), "5");
    EXPECT_TRUE(testLogger().hat("Abstandswert nicht als Variable 'layout.pdf.zeilenabstand.erstesFeldImBlock' in "
                                 "der Seitenbeschreibung definiert - ignoriere und benutze Default: 5"));
}

TEST_F(AttendantTest, FeldvariablenMitUndOhneKennzahlUndSachbereich)
{
    zupo::ust::UStGenericIteratorAttendant attendant;
    // This field has both Kennzahl and Sachbereich, so the formatted value appears twice, as
    // feld.wert and as feld.kzwert.
    BaseIntrusivePtr<FormatStateVariables> lokal = druckeFeld(attendant, feld("/USt2A/B/3003303", "10000", "177", "3"));
    EXPECT_EQ(text(lokal, "feld.sbkey"), "99");
    EXPECT_EQ(text(lokal, "feld.sb"), "3");
    EXPECT_EQ(text(lokal, "feld.wert"), "10.000");
    EXPECT_EQ(text(lokal, "feld.kz"), "177");
    EXPECT_EQ(text(lokal, "feld.kzwert"), "10.000");
    // The Sachbereich is also stored globally, so that it is still known once the field's own
    // store is gone.
    EXPECT_EQ(text(global(), zupoprint2::CONTEXT_KEY_LETZTER_SB), "3");
    EXPECT_TRUE(testLogger().hat("Setze >context.letzterSachbereich< auf >3<"));

    testLogger().reset();
    lokal = druckeFeld(attendant, feld("/USt2A/B/0100201", "1234"));
    EXPECT_EQ(text(lokal, "feld.sbkey"), "99");
    EXPECT_EQ(text(lokal, "feld.wert"), "1.234");
    // Without a Kennzahl the variable is left out entirely instead of being set to an empty
    // string.
    EXPECT_EQ(text(lokal, "feld.kz"), FEHLT);
    // A field without a Sachbereich does not reset the remembered one; the 3 is left from the
    // field before.
    EXPECT_EQ(text(global(), zupoprint2::CONTEXT_KEY_LETZTER_SB), "3");
    EXPECT_TRUE(testLogger().hat("Kein Sachbereich fuer Feld mit ID=/USt2A/B/0100201 gesetzt"));
    EXPECT_TRUE(testLogger().hat("Keine Kennzahl fuer Feld mit ID=/USt2A/B/0100201 gesetzt"));
    EXPECT_TRUE(testLogger().hat("Befuellung des Contexts mit Context-ID=" + std::to_string(lokal->getContextId())
                                 + "mit Werten aus Feld mit Kennung = /USt2A/B/0100201"));
    EXPECT_TRUE(testLogger().hat("{{ Einstieg >>zupo::print2::BasicIteratorAttendant::beginField<< "));
    // Missing Kennzahl and Sachbereich are ordinary cases: they are logged, but not at level 4,
    // which the failure tests below look at.
    EXPECT_TRUE(testLogger().texte(4).empty());
}

TEST_F(AttendantTest, FormatiertMitJahrUndDruckdatenDesDrucks)
{
    zupo::test::FakeFinanzamtsdatenService service;
    service.konvertierteSteuernummern["9181081508155"] = "181/815/08155";
    // The service is handed out by the print data, so the formatter reaches it by way of the
    // registered data-set service.
    daten.service = &service;
    FeldDaten monat;
    monat.id = "/UN/Zeitraum/0500701";
    monat.wert = "05";
    monat.feldformat = "Datum";
    // The field holds just the month; the year comes from the global store, which makes "05" into
    // "05.2012".
    monat.datumFormat = "MM";
    monat.kennzahl = "10";
    FeldDaten stnr;
    stnr.id = "/Vorsatz/StNr";
    stnr.wert = "9181081508155";
    stnr.feldformat = "Steuernummer";
    stnr.vordefinierterTyp = "Steuernummer";
    stnr.kennzahl = "11";

    zupo::ust::UStGenericIteratorAttendant attendant;
    BaseIntrusivePtr<FormatStateVariables> lokal
        = druckeFeld(attendant, BaseIntrusivePtr<DataField>(new zupoprint2::DataItemDataField(monat)));
    EXPECT_EQ(text(lokal, "feld.wert"), "05.2012");
    EXPECT_EQ(text(lokal, "feld.kzwert"), "05.2012");
    lokal = druckeFeld(attendant, BaseIntrusivePtr<DataField>(new zupoprint2::DataItemDataField(stnr)));
    EXPECT_EQ(text(lokal, "feld.wert"), "181/815/08155");
    // The tax number is converted for feld.wert only, and the Kennzahl value keeps the raw digits.
    // For the month above both variables carry the formatted text.
    EXPECT_EQ(text(lokal, "feld.kzwert"), "9181081508155");
}

TEST_F(AttendantTest, KennzahlfelderWerdenGezaehlt)
{
    zupo::ust::UStGenericIteratorAttendant attendant;
    // The number beside each field is the count expected after it. The second field has no
    // Kennzahl, so the count stays at 1 and then goes on to 2 and 3.
    const std::vector<std::pair<BaseIntrusivePtr<DataField>, int>> felder = {{feld("/A/1", "1", "81"), 1},
                                                                             {feld("/A/2", "2"), 1},
                                                                             {feld("/A/3", "3", "86"), 2},
                                                                             {feld("/A/4", "4", "93"), 3}};
    for (const auto& [f, erwartet] : felder) {
        druckeFeld(attendant, f);
        std::int32_t anzahl = 0;
        // Each field has its own local store, so the running count can only be carried on in the
        // global one.
        EXPECT_TRUE(global()->getIntVariable(zupoprint2::CONTEXT_KEY_FELDMITKZ_NUMMER, anzahl));
        EXPECT_EQ(anzahl, erwartet) << f->getId();
    }
    EXPECT_TRUE(testLogger().hat("Setze context.feldMitKennzahlNummer auf : 3"));
}

TEST_F(AttendantTest, OhneGlobalenSpeicherSchreibtDerUStAttendantNichts)
{
    // Replaces the global store by a null pointer while the local stores keep working.
    state.setVariables(zupoprint2::SCOPE_GLOBAL, BaseIntrusivePtr<FormatStateVariables>());
    zupo::ust::UStGenericIteratorAttendant attendant;
    BaseIntrusivePtr<FormatStateVariables> lokal = druckeFeld(attendant, feld("/A/1", "1", "81", "3"));
    // Even the local variables are missing: without the global store this attendant gives up on
    // the field as a whole and only logs the reason.
    EXPECT_TRUE(lokal->getEntries().empty());
    EXPECT_TRUE(testLogger().hat("Kann auf den Variablenspeciher mit Gueltigkeitsbereich 1 nicht zugreifen - wird "
                                 "ignoriert!"));
}

TEST_F(AttendantTest, VordruckNummerUndName)
{
    zupoprint2::FormatTemplateAbstract vordruck("vordruck", "USt2A");
    zupoprint2::FormatTemplateInstanceGroupAbstract instanz(&vordruck);
    zupo::ust::UStGenericIteratorAttendant attendant;
    // The number is the last argument, and the name is the second constructor argument of the
    // template behind the group.
    attendant.beginPrintout(&state, &instanz, 2);
    EXPECT_EQ(text(block, "vordrucknr"), "2");
    EXPECT_EQ(text(block, "vordruck.name"), "USt2A");
}

TEST_F(AttendantTest, FehlenderLokalerSpeicherUndFehlenderService)
{
    // A fresh state on which no local scope has been opened, so no callback finds a store for its
    // variables.
    zupoprint2::FormatState ohneLokal;
    zupo::print2::ErklIteratorAttendant attendant;
    attendant.beginBlock(&ohneLokal, &gruppe);
    attendant.beginField(&ohneLokal, nullptr, feld("/A/1", "1"));
    attendant.beginSubArea(&ohneLokal, &gruppe, 1);
    const std::string fehlt = "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch";
    // The lines follow the order of the calls: beginBlock and beginField report the same text,
    // while beginSubArea names the scope number it could not reach.
    EXPECT_EQ(testLogger().texte(4),
              (std::vector<std::string>{fehlt, fehlt,
                                        "Kann auf den Variablenspeciher mit Gueltigkeitsbereich 2 nicht zugreifen - "
                                        "wird ignoriert!"}));

    // Without the data-set service the value is still formatted.
    testLogger().reset();
    // Only the services are removed. The local scopes of the fixture's state are still there, so
    // the field gets its variables.
    state.removeServices();
    EXPECT_EQ(text(druckeFeld(attendant, feld("/A/1", "1234")), "feld.wert"), "1.234");
    // Two lines for one field: the first comes from looking the service up, the second from going
    // on without it.
    EXPECT_EQ(testLogger().texte(4),
              (std::vector<std::string>{"Kann Service DataSetServiceZUPOData zum Zugriff auf ZUPOData nicht "
                                        "auffinden - wird ignoriert",
                                        "DataSetService nicht gefunden - wird ignoriert"}));
}

TEST(DataSetServiceAusState, NurDerDatenService)
{
    zupoprint2::FormatState state;
    BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl> service;
    EXPECT_FALSE(zupo::print2::getDataSetServiceFromState(&state, "DataSetServiceZUPOData", service));
    state.registerService("Anderer", BaseIntrusivePtr<zupoprint2::AbstractService>(new zupoprint2::AbstractService));
    // The name is registered this time, but the object is of another type, so the lookup has to
    // fail instead of returning a wrongly cast pointer.
    EXPECT_FALSE(zupo::print2::getDataSetServiceFromState(&state, "Anderer", service));
    state.registerService("DataSetServiceZUPOData", BaseIntrusivePtr<zupoprint2::AbstractService>(
                                                        new zupoprint2::DataSetServiceZUPODataImpl(nullptr)));
    // Name and type both match now. The service was built on null data, which the lookup does not
    // mind.
    EXPECT_TRUE(zupo::print2::getDataSetServiceFromState(&state, "DataSetServiceZUPOData", service));
    EXPECT_TRUE(service);
}

} // namespace
