/*
 * Exercises metadata fields through their keyed queries, index texts, lengths, value checks and
 * conversion. Each test gets its own metadata from baueStandard, picks fields by name and compares
 * type-erased answers by exact type and value. Tests that need other tables change a local
 * Tabellen and build from it. The stub formats record what they last saw in one process-wide
 * StubProtokoll; nothing resets it between tests, so its members are read right after the call
 * under test or compared with an earlier count.
 */
#include "MetaTestTabellen.h"

#include "rules/meta/MetaContainer.h"
#include "rules/meta/MetaFeld.h"
#include "rules/meta/SchluesselNichtDefiniertException.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/DarstellungsInformation.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using namespace test;
using P = std::vector<boost::any>;

class MetaFeldTest : public ::testing::Test {
protected:
    // A missing name ends the test with an exception, because a reference cannot stand for "not
    // found".
    const MetaFeld& feld(const std::string& name) const
    {
        const MetaFeld* f = meta->findeFeldNachName(name);
        if (f == nullptr)
            throw std::logic_error("kein Feld " + name);
        return *f;
    }

    // Returns a text even when nothing is thrown, so a call that unexpectedly succeeds fails the
    // comparison with the expected message. Exceptions not derived from std::exception pass
    // through.
    std::string fehlerVon(const std::function<void()>& aufruf) const
    {
        try {
            aufruf();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "kein Fehler";
    }

    std::unique_ptr<MetaDatenartVZApp> meta = baueStandard();
};

TEST_F(MetaFeldTest, KeyValuesHaveTheirExactTypes)
{
    const MetaFeld& a1 = feld("A1");
    // The types matter as much as the values, since any_cast does not convert: 1L demands a long,
    // and string literals need the explicit std::string because deduction would give const char*.
    const std::vector<Erwartung> erwartungen = {
        erwarte<std::string>("Name", "A1"),
        erwarte<std::string>("UniqueName", "A1"),
        erwarte<std::string>("PfadName", "/A/G/A1"),
        erwarte("MaxZeile", 1L),
        erwarte("Validierung", 0),
        erwarte("KZ", MetaFeld::IndexTexte{{{1u, 1u}, "110"}}),
        erwarte("SB", MetaFeld::IndexTexte{{{1u, 1u}, "11"}}),
        erwarte<std::string>("FormatKennzeichen", "C"),
        erwarte<std::string>("Sonderdruck", ""),
        erwarte("ErsteSeiteFeld", false),
        erwarte("NutzdatenFeld", true),
        erwarte("Pflichtfeld", true),
        erwarte("VordruckPflichtfeld", true),
        erwarte("MaxIndices", MetaFeld::MaxIndicesListe{1, 1}),
        erwarte("DezimalTrenner", ','),
        erwarte<std::string>("DruckText", "Druck"),
        erwarteLeer("InterneNr"),
        erwarteLeer("EnumerationFreitextBezeichnung"),
        erwarte<std::string>("Feldtyp", "Zahl"),
        erwarte<std::string>("Zusatzpruefung", "vom Format"),
        erwarte("Nachkommastellen", 2),
        erwarte("MinLaenge", 1),
        erwarteLeer("Muster"),
    };
    for (const Erwartung& erwartung : erwartungen) {
        erwartung.pruefe(a1.getWert(erwartung.schluessel));
        // Only "Validierung" means something else with parameters: the check of one value.
        if (erwartung.schluessel != "Validierung")
            erwartung.pruefe(a1.getWertParams(erwartung.schluessel, {}));
    }
    // B1 has no mandatory list of its own, and its form list holds 2 but no 0, so both flags are
    // false. The list itself can still be read in full.
    EXPECT_EQ(feld("B1").getWert("Pflichtfeld").type(), typeid(bool));
    EXPECT_FALSE(boost::any_cast<bool>(feld("B1").getWert("Pflichtfeld")));
    EXPECT_FALSE(boost::any_cast<bool>(feld("B1").getWert("VordruckPflichtfeld"))); // list (2)
    EXPECT_EQ(feld("B1").getVordruckPflichtfeldListe(), MetaFeld::PflichtListe{2});
    EXPECT_EQ(feld("A2").getWert("MaxIndices").type(), typeid(MetaFeld::MaxIndicesListe));
    EXPECT_EQ(feld("A2").getName(), "A2");

    // Keys are case-sensitive: "Dezimaltrenner" is refused although "DezimalTrenner" is a known
    // key.
    for (const std::string schluessel : {"Dezimaltrenner", "MaxAnzahlUSB", "WertTransformation"})
        EXPECT_THROW(a1.getWert(schluessel), SchluesselNichtDefiniertException) << schluessel;
    // "WertTransformation" is a parameter key of getWertParams.
    for (const std::string schluessel : {"Dezimaltrenner", "MaxAnzahlUSB"})
        EXPECT_THROW(a1.getWertParams(schluessel, {}), SchluesselNichtDefiniertException) << schluessel;
}

TEST_F(MetaFeldTest, StandaloneRecordsGiveNameAndMandatoryFlag)
{
    const std::uint32_t null[] = {0}, drei[] = {3}, dreiNull[] = {3, 0};
    struct Fall {
        std::int32_t anzahl;
        const std::uint32_t* liste;
        bool pflicht;
    };
    // A field is mandatory when its list contains 0 at some position: {3, 0} counts, {3} does not,
    // and neither does a count of 0 with a null list.
    for (const Fall fall : {Fall{1, null, true}, Fall{0, nullptr, false}, Fall{1, drei, false}, Fall{2, dreiNull, true}}) {
        MetaFeldSatz satz = feldSatz(40, "X", "X", 1, 1, &TEXT5);
        satz.anzahlPflichtfeld = fall.anzahl;
        satz.Pflichtfeld = fall.liste;
        satz.DruckText = nullptr; // a missing text counts as empty
        // The record is not part of the tables behind meta, and its path X lies below none of
        // their containers, hence the null entity.
        const MetaFeld x(*meta, satz, &stubFabrik);
        EXPECT_EQ(boost::any_cast<bool>(x.getWert("Pflichtfeld")), fall.pflicht) << fall.anzahl;
        EXPECT_EQ(x.getName(), "X");
        EXPECT_EQ(x.getEntitaet(), nullptr);
        EXPECT_EQ(boost::any_cast<std::string>(x.getWert("DruckText")), "");
    }
    // stubFabrik returns null for kind 12; the constructor has to throw instead of producing a
    // field without a format.
    EXPECT_THROW(MetaFeld(*meta, feldSatz(41, "Y", "/A/G/Y", 1, 12, &TEXT5), &stubFabrik), std::runtime_error);
}

TEST_F(MetaFeldTest, IndexTextsAreParsedAndSharedByInstancesOfFlaggedEntities)
{
    using T = MetaFeld::IndexTexte;
    // Entries are split at ';' and need exactly three parts. A bad entry is dropped alone:
    // "1,x,5;2,2,7" keeps only the second. For a repeated index pair the last text wins, and -1
    // wraps to 4294967295 because the indices are unsigned.
    const std::vector<std::pair<std::string, T>> faelle = {
        {"1,1,110", T{{{1u, 1u}, "110"}}},
        {"", T{}},
        {"1,x,5;2,2,7", T{{{2u, 2u}, "7"}}},
        {"1,1,5;1,1,6", T{{{1u, 1u}, "6"}}},
        {"1,1", T{}},
        {"1,1,5,6", T{}},
        {"+1,-1,a;;", T{{{1u, 4294967295u}, "a"}}},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(MetaFeld::parseIndexTexte(fall.first), fall.second) << fall.first;

    const MetaFeld& b1 = feld("B1"); // entity /B: MaxIndex 3, texts shared
    // B1 stores 210 for instance 1, 220 for 2 and 240 for 4. Instances 2 and 3 lie within MaxIndex
    // 3 and answer with the text of instance 1, so 220 is not returned; 4 lies beyond it and keeps
    // its own text.
    EXPECT_EQ(b1.getKZ(2, 1), "210");
    EXPECT_EQ(b1.getKZ(3, 1), "210");
    EXPECT_EQ(b1.getKZ(4, 1), "240");
    EXPECT_EQ(b1.getKZ(0, 1), "");
    EXPECT_EQ(feld("A1").getKZ(1, 1), "110");
    EXPECT_EQ(feld("A1").getKZ(1, 2), "");
    EXPECT_EQ(feld("A1").getSB(1, 1), "11");
    // The cast brings the container to the interface type, so that both sides are compared as
    // pointers to the same base.
    EXPECT_EQ(b1.getEntitaet(), static_cast<const IMetaContainer*>(meta->findeContainerNachPfad("/B")));
}

TEST_F(MetaFeldTest, LengthsOfTextsAndEnumerations)
{
    struct Fall {
        std::string feld;
        int min;
        int max;
    };
    // Texts answer the lengths of the text definition, not its attributes; an enumeration
    // without values has length 0.
    for (const Fall& fall : {Fall{"A2", 6, 7}, Fall{"B2", 1, 3}, Fall{"B5", 0, 0}, Fall{"A3", 10, 10}}) {
        erwarte("MinLaenge", fall.min).pruefe(feld(fall.feld).getWert("MinLaenge"));
        erwarte("MaxLaenge", fall.max).pruefe(feld(fall.feld).getWert("MaxLaenge"));
    }
    Tabellen tabellen;
    // Static because the stub definition keeps a reference to its descriptor, which therefore has
    // to outlive the metadata built from it.
    static const StubFormat einWert{"Enumeration", 1, -1, 0, 0, 0, 0, {"01"}, "", "", "", ""};
    // Entry 5 is B2. The change must come before baue, which reads the tables; with "01" as the
    // only value, both lengths become 2.
    tabellen.felder[5].formatBeschreibung = &einWert;
    const auto eigene = tabellen.baue();
    erwarte("MinLaenge", 2).pruefe(eigene->findeFeldNachName("B2")->getWert("MinLaenge"));
    erwarte("MaxLaenge", 2).pruefe(eigene->findeFeldNachName("B2")->getWert("MaxLaenge"));
}

TEST_F(MetaFeldTest, LengthsUnderPresentationSettings)
{
    DarstellungsInformation jaNein;
    jaNein.setze("WertWahr", "ja");
    jaNein.setze("WertFalsch", "nein");
    const DarstellungsInformation leer;
    const DarstellungsEinstellungen standard(',', leer, 2012);
    struct Fall {
        std::string feld;
        const DarstellungsInformation* info;
        int max;
        int min;
    };
    // A4 can show "ja" or "nein", giving 4 and 2, while B1 knows only the true value and gives 2
    // for both. The date rows take their expectations from the settings object: the maximum
    // follows the date length, the minimum the length of the format.
    const std::vector<Fall> faelle = {
        {"A4", &jaNein, 4, 2},
        {"A4", &leer, 1, 1},
        {"B1", &jaNein, 2, 2},
        {"B1", &leer, 1, 1},
        {"A3", &leer, static_cast<int>(standard.laengeDatum("dd.MM.yyyy")),
         static_cast<int>(standard.laengeDatumsformat("dd.MM.yyyy"))},
        {"B4", &leer, static_cast<int>(standard.laengeDatumBereich("dd.MM", "-")),
         static_cast<int>(standard.laengeDatumBereichsformat("dd.MM", "-"))},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(boost::any_cast<int>(feld(fall.feld).getWertParams("MaxLaenge", {boost::any(*fall.info)})), fall.max)
            << fall.feld;
        EXPECT_EQ(boost::any_cast<int>(feld(fall.feld).getWertParams("MinLaenge", {boost::any(*fall.info)})), fall.min)
            << fall.feld;
    }
    // A number field ignores the parameter.
    EXPECT_EQ(boost::any_cast<int>(feld("A1").getWertParams("MaxLaenge", {boost::any(5)})), 13);
    // The date field needs the parameter and so refuses the same 5 that the number field ignores.
    EXPECT_EQ(fehlerVon([&] { feld("A3").getWertParams("MaxLaenge", {boost::any(5)}); }),
              "Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).");
    // The limit on the number of parameters holds for number fields too, although they ignore the
    // content.
    EXPECT_EQ(fehlerVon([&] { feld("A1").getWertParams("MinLaenge", {boost::any(leer), boost::any(leer)}); }),
              "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
}

TEST_F(MetaFeldTest, CheckOfOneValue)
{
    StubProtokoll& protokoll = StubProtokoll::get();
    const MetaFeld& a1 = feld("A1");
    EXPECT_EQ(fehlerVon([&] { a1.getWertParams("Validierung", {}); }),
              "Unerwarteter Fehler beim Aufruf des internen Schlüssels MetaFeld::KEY_Validierung.");
    // With a value the key answers a bool; without parameters getWert gives an int under the same
    // name. The check runs on the first instance, indices 1,1 and USB 1.
    erwarte("Validierung", true).pruefe(a1.getWertParams("Validierung", {boost::any(std::string("12,5"))}));
    EXPECT_EQ(protokoll.feldName, "/A/G/A1");
    EXPECT_EQ(protokoll.indizes, (std::vector<int>{1, 1}));
    EXPECT_EQ(protokoll.usb, 1);
    EXPECT_EQ(fehlerVon([&] { a1.getWertParams("Validierung", {boost::any(std::string("abc"))}); }),
              "Der Wert 'abc' ist für das Feld '/A/G/A1' nicht gültig.");
    // The second parameter must hold a tax-number data pointer; an int there surfaces as the plain
    // cast error, without a text of its own.
    EXPECT_THROW(a1.getWertParams("Validierung", {boost::any(std::string("1")), boost::any(5)}), boost::bad_any_cast);

    // A tax number without tax-number data is not checked at all.
    const MetaFeld& b3 = feld("B3");
    // Remembered because the counter carries over from earlier checks and tests, so only the
    // difference is meaningful.
    const int vorher = protokoll.pruefungen;
    erwarte("Validierung", VALID_TYPE_UNGEPRUEFT).pruefe(b3.getWertParams("Validierung", {boost::any(std::string("x"))}));
    EXPECT_EQ(protokoll.pruefungen, vorher);
    StubDefdaten defdaten;
    // boost::any keeps the static type, so the pointer is first converted to the interface type.
    const IDefdatenSteuernummer* d = &defdaten;
    EXPECT_THROW(b3.getWertParams("Validierung", {boost::any(std::string("x")), boost::any(d)}), std::runtime_error);
    EXPECT_EQ(protokoll.pruefungen, vorher + 1);

    // The error text names the field by its name without USB.
    const DarstellungsEinstellungen einstellungen(',', DarstellungsInformation(), 2012);
    EXPECT_EQ(a1.validiereWert("abc", einstellungen, nullptr), "Fehler in A1/1.1: abc");
    EXPECT_EQ(protokoll.usb, -2);
    EXPECT_EQ(a1.validiereWert("1", einstellungen, nullptr), "");
    // Six digits would pass A1's own format, which has no length limit; A2's limit of 5 rejects
    // them. B3 accepts "beliebig", which fits neither format, as a tax number is not checked here.
    EXPECT_TRUE(a1.istGueltigFuer("123456", feld("A2")) == false);
    EXPECT_TRUE(a1.istGueltigFuer("12345", feld("A2")));
    EXPECT_TRUE(b3.istGueltigFuer("beliebig", feld("A2")));
}

TEST_F(MetaFeldTest, ConvertChecksThenConverts)
{
    StubProtokoll& protokoll = StubProtokoll::get();
    const MetaFeld& a2 = feld("A2");
    // The line break is normalised before the format's conversion, as the recorded value shows.
    EXPECT_EQ(a2.convert("A\r\nB", nullptr, false, nullptr), "A\nB");
    EXPECT_EQ(protokoll.konvertiert, "A\nB");
    EXPECT_EQ(a2.convert("abc", nullptr, true, nullptr), "abc");
    // Written out instead of using fehlerVon, because the exception type counts as well as the
    // text. "zulang" has six characters, one more than A2 allows.
    try {
        a2.convert("zulang", nullptr, true, nullptr);
        ADD_FAILURE();
    } catch (const FormalUngueltigException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Der Wert 'zulang' ist mit der gegebenen Darstellungsinformation formal ungueltig: Fehler in "
                  "A2/1.1: zulang");
    }
    // A tax number in presentation form is converted before it is checked.
    const MetaFeld& b3 = feld("B3");
    EXPECT_EQ(fehlerVon([&] { b3.convert("x/y", nullptr, false, nullptr); }),
              "Die Convert-Methode im SteuernummerVerifier benötigt eine gültige defdatenSteuernummer! "
              "(IMetafeld::convert)");
    StubDefdaten defdaten;
    // The stub's digit check would refuse "K:123", so plain digits can only have been checked as
    // given, before the conversion.
    EXPECT_EQ(b3.convert("123", nullptr, false, &defdaten), "K:123");
    EXPECT_THROW(b3.convert("x/y", nullptr, false, &defdaten), FormalUngueltigException);
}

TEST_F(MetaFeldTest, YearMappingAndValueMappingQueries)
{
    EXPECT_EQ(feld("A1").getVZJahr(), 2012);
    Tabellen ohneVz;
    ohneVz.konfiguration.VZ = 0;
    // The temporary metadata lives until the end of the full expression, long enough for the field
    // pointer to be used. A VZ of 0 yields 2000.
    EXPECT_EQ(ohneVz.baue()->findeFeldNachName("A1")->getVZJahr(), 2000);

    EXPECT_TRUE(boost::any_cast<MetaDatenartVZApp::WertZuordnung>(
                    feld("B2").getWertParams("WertZuordnung", {boost::any(std::string("x"))}))
                    .empty());
    EXPECT_EQ(fehlerVon([&] { feld("B2").getWertParams("WertZuordnung", {}); }), "Anzahl der Parameter muss 1 sein");
}

} // namespace
} // namespace tarvikrules_27_0
