// The print conditions as truth tables over the print state and the field being printed.

#include "comp/zupoxal2/print/expressions/Bedingung_hatKennzahl_istErstesFeld.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatKennzahl_istSachbereichswechsel.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatKennzahl_keinSachbereichswechsel.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatMZI_1.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatMZI_1_istSachbereichswechsel.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatUSB.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatUSB_hatKennzahl.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel.h"
#include "comp/zupoxal2/print/expressions/Bedingung_mitSendAuthVersendet.h"
#include "comp/zupoxal2/print/expressions/Bedingung_nichtFuerFABestimmt.h"
#include "platform/print2/zupoprint2.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace p2 = zupoprint2;
using namespace zupo::print2;
using zupo::test::testLogger;

// Marks a variable that is not set at all. This differs from "", which creates the variable with
// an empty value and can change the result.
const char* const OHNE = nullptr;

// A print state with a global store and a data-set service without print data.
struct Umgebung {
    p2::BaseIntrusivePtr<p2::FormatState> state{new p2::FormatState()};
    // The null argument means no print data; tests supply the field being printed through
    // setAktuellesFeld.
    p2::BaseIntrusivePtr<p2::DataSetServiceZUPODataImpl> dienst{new p2::DataSetServiceZUPODataImpl(nullptr)};
    p2::BaseIntrusivePtr<p2::FormatStateVariables> global;

    Umgebung()
    {
        // Also clears the log, so tests build a new Umgebung for each case and can count its log
        // texts from zero.
        zupo::test::resetHost();
        state->registerService(p2::DATASET_SERVICE_ZUPODATA, dienst);
        // Fills global through the reference. The pointer stays usable for setting variables, but
        // conditions look up the store through the state.
        state->getVariables(global, p2::SCOPE_GLOBAL);
    }
    void text(const char* name, const char* wert)
    {
        if (wert != nullptr)
            global->setStringVariable(name, wert);
    }
};

// The current field: a field with a data item unless `einfach`.
struct Feld {
    // The case tables initialise these members by position, so {"177", "12", 1, 3} means kennzahl,
    // sachbereich, mzi, usb. Reordering them would silently change the meaning of every table.
    const char* kennzahl = "";
    const char* sachbereich = "";
    int mzi = 0; // 0: not in a row group
    // With this default a field counts as having no Untersachbereich: Bedingung_hatUSB is false
    // for it.
    int usb = -2;
    bool einfach = false;

    p2::BaseIntrusivePtr<p2::DataField> bauen() const
    {
        p2::FeldDaten d;
        d.id = "/USt2A/Nicht_zugeordnet/3003303";
        d.kennzahl = kennzahl;
        d.sachbereich = sachbereich;
        // Derived from mzi, so a field in a row group with number 0 cannot be built here.
        d.hatMzi = mzi != 0;
        d.mzi = mzi;
        d.untersachbereich = usb;
        // Same data, but without the data item that the Untersachbereich conditions require.
        if (einfach)
            return new p2::DataField(d);
        return new p2::DataItemDataField(d);
    }
};

template <class B>
bool pruefe(Umgebung& u)
{
    // A new condition object for each call: nothing can be carried over from one evaluation to the
    // next, and results depend only on the Umgebung.
    B bedingung;
    return bedingung.evaluate(u.state.get(), nullptr);
}

TEST(BedingungenTest, NichtFuerFABestimmt)
{
    struct Fall {
        const char* betriebsmodus;
        int druckmodus; // -1: not set
        const char* signiert;
        bool erwartet;
        std::size_t fehlerzeilen;
    };
    // "server" is false whatever the print mode. "client" is true except in print mode 2, where
    // istSigniert decides: "ja" gives true, "nein" or a missing value false. The missing value is
    // logged only there, as client with mode 1 and no value logs nothing. An unknown betriebsmodus
    // is logged but does not by itself make the result false.
    for (const Fall& f :
         {Fall{"server", 1, "ja", false, 0}, Fall{"server", 2, "ja", false, 0}, Fall{"client", 1, OHNE, true, 0},
          Fall{"client", 3, OHNE, true, 0}, Fall{"client", 2, "nein", false, 0}, Fall{"client", 2, "ja", true, 0},
          Fall{"client", -1, "ja", true, 0}, Fall{"client", 2, OHNE, false, 1}, Fall{"unbekannt", 1, OHNE, true, 1},
          Fall{OHNE, -1, OHNE, false, 2}}) {
        // The null checks are needed because a std::string must not be built from a null pointer.
        SCOPED_TRACE(std::string(f.betriebsmodus ? f.betriebsmodus : "-") + " " + std::to_string(f.druckmodus) + " "
                     + (f.signiert ? f.signiert : "-"));
        Umgebung u;
        u.text("export.zupoprint.betriebsmodus", f.betriebsmodus);
        // With -1 the variable stays absent; the client case without a print mode still expects
        // true and no log text.
        if (f.druckmodus >= 0)
            u.global->setIntVariable(p2::ZUPOPRINT2_CONTEXT_PRINT_MODE, f.druckmodus);
        u.text("export.steuerfall.istSigniert", f.signiert);
        EXPECT_EQ(pruefe<Bedingung_nichtFuerFABestimmt>(u), f.erwartet);
        EXPECT_EQ(testLogger().texte(4).size(), f.fehlerzeilen);
    }
}

TEST(BedingungenTest, MitSendAuthVersendet)
{
    struct Fall {
        const char* datum;
        const char* signiert;
        bool erwartet;
    };
    // The date only has to exist: an empty one is enough, a missing one is not. The signature
    // value is compared exactly, so "Ja" does not count as "ja".
    for (const Fall& f : {Fall{"", "ja", true}, Fall{"31.12.2012", "ja", true}, Fall{"31.12.2012", "Ja", false},
                          Fall{"31.12.2012", OHNE, false}, Fall{OHNE, "ja", false}}) {
        Umgebung u;
        u.text("export.meta.datenuebermittlung.datum", f.datum);
        u.text("export.steuerfall.istSigniert", f.signiert);
        EXPECT_EQ(pruefe<Bedingung_mitSendAuthVersendet>(u), f.erwartet) << (f.datum ? f.datum : "-");
    }
}

TEST(BedingungenTest, KennzahlAndSachbereich)
{
    struct Fall {
        Feld feld;
        int zaehler; // CONTEXT_KEY_FELDMITKZ_NUMMER, -1: not set
        const char* letzterSb;
        // For a field with a Kennzahl, wechsel and keinWechsel are opposites. Without a Kennzahl
        // both are false, so one must not be computed by negating the other.
        bool erstesFeld, wechsel, keinWechsel;
    };
    // In the third row the counter is absent, so the field is not the first, while "13" against
    // "12" is a change. The last row has the same change and counter 1, yet all three results are
    // false because the Kennzahl is empty.
    const Fall faelle[] = {
        {{"177", "12"}, 1, OHNE, true, true, false},  // first field with a Sachbereich in the print
        {{"177", "12"}, 2, "12", false, false, true}, // same Sachbereich
        {{"177", "13"}, -1, "12", false, true, false},
        {{"177", ""}, 1, "12", true, false, true}, // no Sachbereich: no change
        {{"", "13"}, 1, "12", false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld.kennzahl) + "/" + f.feld.sachbereich + "/" + std::to_string(f.zaehler));
        Umgebung u;
        u.dienst->setAktuellesFeld(f.feld.bauen());
        if (f.zaehler >= 0)
            u.global->setIntVariable(p2::CONTEXT_KEY_FELDMITKZ_NUMMER, f.zaehler);
        u.text(p2::CONTEXT_KEY_LETZTER_SB, f.letzterSb);
        // All three conditions run on the same Umgebung, so this also relies on evaluate leaving
        // the counter and the last Sachbereich as they were.
        EXPECT_EQ(pruefe<Bedingung_hatKennzahl_istErstesFeld>(u), f.erstesFeld);
        EXPECT_EQ(pruefe<Bedingung_hatKennzahl_istSachbereichswechsel>(u), f.wechsel);
        EXPECT_EQ(pruefe<Bedingung_hatKennzahl_keinSachbereichswechsel>(u), f.keinWechsel);
    }
}

TEST(BedingungenTest, RowAndUntersachbereich)
{
    struct Fall {
        Feld feld;
        bool mzi1, mzi1Wechsel, usb, usbKz, usbMzi1Wechsel;
    };
    // No last Sachbereich is set in this test, so any non-empty one counts as a change. The first
    // row meets every condition. Row number 2 fails the three that need number 1, the empty
    // Kennzahl fails only usbKz, and the empty Sachbereich fails only the two with a change.
    const Fall faelle[] = {
        {{"177", "12", 1, 3}, true, true, true, true, true},
        {{"177", "12", 2, 3}, false, false, true, true, false},
        {{"177", "12", 0, -2}, false, false, false, false, false},
        {{"", "12", 1, 3}, true, true, true, false, true},
        {{"177", "", 1, 3}, true, false, true, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.feld.mzi) + "/" + std::to_string(f.feld.usb) + "/" + f.feld.kennzahl);
        Umgebung u;
        u.dienst->setAktuellesFeld(f.feld.bauen());
        EXPECT_EQ(pruefe<Bedingung_hatMZI_1>(u), f.mzi1);
        EXPECT_EQ(pruefe<Bedingung_hatMZI_1_istSachbereichswechsel>(u), f.mzi1Wechsel);
        EXPECT_EQ(pruefe<Bedingung_hatUSB>(u), f.usb);
        EXPECT_EQ(pruefe<Bedingung_hatUSB_hatKennzahl>(u), f.usbKz);
        EXPECT_EQ(pruefe<Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(u), f.usbMzi1Wechsel);
    }
}

TEST(BedingungenTest, UntersachbereichConditionsNeedAFieldWithDataItem)
{
    Feld einfach;
    einfach.einfach = true;
    // The first pass has no current field at all, the second a field without a data item. Both
    // must end in the same exception.
    for (const bool mitFeld : {false, true}) {
        Umgebung u;
        if (mitFeld)
            u.dienst->setAktuellesFeld(einfach.bauen());
        // Written out instead of EXPECT_THROW because the message and the source name of the
        // exception are checked too.
        try {
            pruefe<Bedingung_hatUSB>(u);
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const p2::IllegalStateException& e) {
            EXPECT_EQ(e.getMessage(), "DataField scheint nicht vom Typ DataItemDataField zu sein!");
            EXPECT_EQ(e.getSourceFile(), "comp/zupoxal2/print/expressions/Bedingung_hatUSB");
        }
        EXPECT_THROW(pruefe<Bedingung_hatUSB_hatKennzahl>(u), p2::IllegalStateException);
        EXPECT_THROW(pruefe<Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(u), p2::IllegalStateException);
        // This condition does not insist on a data item: it answers false where the others throw.
        EXPECT_FALSE(pruefe<Bedingung_hatMZI_1>(u));
    }
}

TEST(BedingungenTest, WithoutServiceOrGlobalStoreTheAlternativeIsSkipped)
{
    const std::string ohneDienst
        = "Kann Service DataSetServiceZUPOData zum Zugriff auf ZUPOData nicht auffinden - Bedingung wird ignoriert";
    const std::string ohneSpeicher
        = "Kann auf den Variablenspeciher mit Gueltigkeitsbereich 1 nicht zugreifen - Bedingung wird ignoriert!";
    {
        Umgebung u;
        u.state->removeServices();
        // Client with print mode 1 is true in the table above, so the false below can only come
        // from the missing service.
        u.text("export.zupoprint.betriebsmodus", "client");
        u.global->setIntVariable(p2::ZUPOPRINT2_CONTEXT_PRINT_MODE, 1);
        EXPECT_FALSE(pruefe<Bedingung_nichtFuerFABestimmt>(u));
        // A missing service is logged and gives false, whereas a missing field makes this same
        // condition throw.
        EXPECT_FALSE(pruefe<Bedingung_hatUSB>(u));
        EXPECT_FALSE(pruefe<Bedingung_hatMZI_1>(u));
        // One text for each of the three conditions evaluated.
        EXPECT_EQ(testLogger().texte(4), std::vector<std::string>(3, ohneDienst));
    }
    {
        Umgebung u;
        // Takes the global store away from the state while the service stays registered, so the
        // conditions get past the service lookup and fail at the store.
        u.state->setVariables(p2::SCOPE_GLOBAL, nullptr);
        Feld feld{"177", "12"};
        // With a store, this Kennzahl and Sachbereich would count as a change and give true.
        u.dienst->setAktuellesFeld(feld.bauen());
        EXPECT_FALSE(pruefe<Bedingung_mitSendAuthVersendet>(u));
        EXPECT_FALSE(pruefe<Bedingung_hatKennzahl_istSachbereichswechsel>(u));
        EXPECT_EQ(testLogger().texte(4), std::vector<std::string>(2, ohneSpeicher));
    }
}

} // namespace
