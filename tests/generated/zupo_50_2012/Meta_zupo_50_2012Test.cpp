/*
 * Pins the generated field and container tables for zupo_50_2012, then the metadata object built
 * from them. The table tests walk FELDSAETZE and CONTAINERSAETZE directly and compare records with
 * hand-written expectations, down to order, pattern behaviour and single bytes of message text.
 * The later tests ask the same questions through getInfo, the shared instance from getInstance and
 * its validation view, so a disagreement between table and model shows up as a failure there. Both
 * halves lean on the two constants and three helpers below; a change to the tables usually means
 * changing those expectations too.
 */
#include "generated/zupo_50_2012/Meta_zupo_50_2012.h"
#include "generated/zupo_50_2012/Tabellen_zupo_50_2012.h"
#include "rules/checks/FormatBeschreibungen.h"
#include "rules/meta/MetaContainer.h"
#include "rules/meta/MetaDataValidierungIntern.h"
#include "rules/meta/MetaFeld.h"
#include "rules/meta/MetaLokalePflichtInfo.h"

#include <boost/any.hpp>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/xpressive/xpressive_dynamic.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace zupo_50_2012;
using tarvikrules_27_0::FormatDatenEnumeration;
using tarvikrules_27_0::FormatDatenString;
using tarvikrules_27_0::MetaContainer;
using tarvikrules_27_0::MetaDatenartVZApp;
using tarvikrules_27_0::MetaFeldSatz;

namespace {

// Order matters here: the container test compares entry i with CONTAINERSAETZE[i]. A top-level
// path such as "/UR" precedes its groups, and each path is also looked up in the model.
const std::vector<std::string> CONTAINER_PFADE = {
    "/ESt1A", "/ESt1A/Nicht_zugeordnet", "/USt2A", "/USt2A/Nicht_zugeordnet", "/USt2A/AbgabeUR",
    "/USt2A/Paarigkeiten", "/USt2A/Neuaufnahmen", "/USt2A/FeldWerte", "/USt2A/Summenberechnung",
    "/USt2A/Pflichtfelder", "/USt2A/Datumspruefung", "/USt2A/PruefungUebertraege",
    "/USt2A/VollstaendigkeitBesteuerungsgrundlagen", "/UR", "/UR/Nicht_zugeordnet", "/UR/Paarigkeiten",
    "/UR/Summenberechnung", "/UR/PruefungUebertraege", "/UN", "/UN/Nicht_zugeordnet", "/UN/AngabenBankverbindung",
    "/UN/Summenberechnung", "/Vorsatzdat", "/Vorsatzdat/Vorsatzdaten"};

// Ten names in all. The model splits them by container: 3011101 is expected under USt2A and the
// other nine under Vorsatzdat.
const std::set<std::string> PFLICHTFELDER = {"3011101", "ordNrArt", "unterfallart", "vorgang", "Erstelldatum",
                                             "Erstellzeit", "Zeitraum", "AbsName", "AbsStr", "AbsOrt"};

// Finds a record by linear search and returns a reference into the table itself, not a copy. An
// unknown name throws, so a mistyped name in a test fails there instead of yielding a wrong
// record.
const MetaFeldSatz& feld(const std::string& name)
{
    // Stopping at ANZAHL_FELDER keeps the end record out of the search; its names need not be
    // valid strings to compare with.
    for (std::size_t i = 0; i < ANZAHL_FELDER; ++i) {
        if (name == FELDSAETZE[i].UniqueName) return FELDSAETZE[i];
    }
    throw std::invalid_argument("no field " + name);
}

// Cuts the last path segment: "/USt2A/FeldWerte" gives "/USt2A", and "/USt2A" gives an empty
// string. The container test uses that empty result to recognise top-level containers.
std::string parent(const std::string& pfad)
{
    return pfad.substr(0, pfad.rfind('/'));
}

// Reaches the concrete model behind the shared instance. The downcast is unchecked, so it holds
// only while getInstance really returns a Meta_zupo_50_2012.
const MetaDatenartVZApp& modell()
{
    return static_cast<Meta_zupo_50_2012*>(Meta_zupo_50_2012::getInstance())->getMetaDatenartVZApp();
}

} // namespace

TEST(Tabellen_zupo_50_2012, FieldRecordsAreNumberedUniqueAndPlacedInAGroupContainer)
{
    std::set<std::string> container(CONTAINER_PFADE.begin(), CONTAINER_PFADE.end());
    std::set<std::string> namen;
    for (std::size_t i = 0; i < ANZAHL_FELDER; ++i) {
        const MetaFeldSatz& s = FELDSAETZE[i];
        SCOPED_TRACE(s.UniqueName);
        // The stored number must equal the position in the table. The model is later asked for
        // fields by this same number, so inserting or moving a record means renumbering those
        // after it.
        EXPECT_EQ(static_cast<std::int32_t>(i), s.Validierung);
        // insert reports false in its second member when the name is already present, which turns
        // a duplicate into a failure.
        EXPECT_TRUE(namen.insert(s.UniqueName).second);
        const std::string pfad = s.PfadName;
        EXPECT_EQ(parent(pfad) + "/" + s.UniqueName, pfad);
        EXPECT_EQ(1u, container.count(parent(pfad)));
        // Three slashes mean container, group, field, as in "/USt2A/Nicht_zugeordnet/3102801".
        // Without this check a field placed directly under "/USt2A" would pass the lookup above,
        // because top-level paths are in that set as well.
        EXPECT_EQ(3, std::count(pfad.begin(), pfad.end(), '/'));
        EXPECT_STREQ("", s.Sonderdruck);
        EXPECT_FALSE(s.ErsteSeiteFeld);
        EXPECT_FALSE(s.GlobalesFeld);
        EXPECT_TRUE(s.NutzdatenFeld);
        EXPECT_STREQ(s.DruckText, s.OberflaechenText);
        EXPECT_NE(nullptr, s.formatBeschreibung);
    }
    EXPECT_EQ(213u, namen.size());
    // One extra record follows the counted ones and marks the end by its null path, with 9 as its
    // format kind. Code that walks the table can stop there without knowing the count.
    EXPECT_EQ(nullptr, FELDSAETZE[ANZAHL_FELDER].PfadName);
    EXPECT_EQ(9, FELDSAETZE[ANZAHL_FELDER].formatArt);
    // Compares addresses, not contents: the list of tables must point at this very array and then
    // end with a null pointer.
    EXPECT_EQ(FELDSAETZE, FELDTABELLEN[0]);
    EXPECT_EQ(nullptr, FELDTABELLEN[1]);

    // Positions that the rules and the partial check rely on, including the out-of-order records.
    const std::vector<std::pair<std::string, int>> positionen = {
        {"0100070", 0}, {"3000013", 7}, {"3002601", 30}, {"3102801", 111}, {"3102901", 112}, {"3100901", 113},
        {"3106001", 168}, {"3102205", 169}, {"3105702", 171}, {"3200901", 172}, {"StNr", 205}, {"AbsOrt", 212}};
    // The numbers are not in name order: 3102901 sits at 112, ahead of 3100901 at 113. Sorting the
    // table by name would therefore break these positions.
    for (const auto& p : positionen) EXPECT_EQ(p.second, feld(p.first).Validierung) << p.first;
    EXPECT_STREQ("/USt2A/Nicht_zugeordnet/3102801", feld("3102801").PfadName);
    EXPECT_STREQ("/Vorsatzdat/Vorsatzdaten/AbsOrt", feld("AbsOrt").PfadName);
}

TEST(Tabellen_zupo_50_2012, MandatoryListsRowLimitsAndKennzahlen)
{
    int mitKennzahl = 0;
    for (std::size_t i = 0; i < ANZAHL_FELDER; ++i) {
        const MetaFeldSatz& s = FELDSAETZE[i];
        SCOPED_TRACE(s.UniqueName);
        const bool pflicht = PFLICHTFELDER.count(s.UniqueName) == 1;
        EXPECT_EQ(pflicht, s.istPflichtfeld);
        EXPECT_EQ(pflicht ? 1 : 0, s.anzahlPflichtfeld);
        EXPECT_EQ(pflicht ? 1 : 0, s.anzahlVordruckPflichtfeld);
        if (pflicht) {
            // The first entry is read only for mandatory fields, whose two counts are expected to
            // be 1 just above.
            EXPECT_EQ(0u, s.Pflichtfeld[0]);
            EXPECT_EQ(0u, s.VordruckPflichtfeld[0]);
        }
        const std::string name = s.UniqueName;
        // This is a text comparison, which agrees with numeric order because the bounds and the
        // numeric names have the same length. Names starting with a letter sort after the digits
        // and so expect 1.
        EXPECT_EQ(name >= "3007401" && name <= "3007406" ? 99 : 1, s.MaxZeile);

        const std::string kz = s.KZ;
        // SB is filled exactly when KZ is. Both carry the prefix "1,1,", which the model later
        // resolves as an index pair: "1,1,816" is answered as "816" for getKZ(1, 1).
        EXPECT_STREQ(kz.empty() ? "" : "1,1,11", s.SB);
        if (!kz.empty()) {
            ++mitKennzahl;
            EXPECT_EQ("1,1,", kz.substr(0, 4));
        }
    }
    EXPECT_EQ(86, mitKennzahl);
    EXPECT_STREQ("1,1,816", feld("3011101").KZ);
    EXPECT_STREQ("J", feld("0100076").EingefuegtKennzeichen);
    EXPECT_STREQ("E", feld("3002507").EingefuegtKennzeichen);
    EXPECT_STREQ("S", feld("3000013").EingefuegtKennzeichen);
    EXPECT_STREQ("", feld("3000601").EingefuegtKennzeichen);
}

TEST(Tabellen_zupo_50_2012, ThirtyOneDescriptorsEachWithOneKindAndLetter)
{
    // Keyed by the descriptor's address, since several fields may share one descriptor. The value
    // is the format kind and letter of the first field seen with it.
    std::map<const void*, std::pair<std::int32_t, std::string>> beschreibungen;
    for (std::size_t i = 0; i < ANZAHL_FELDER; ++i) {
        const MetaFeldSatz& s = FELDSAETZE[i];
        const auto eintrag = std::make_pair(s.formatArt, std::string(s.FormatKennzeichen));
        // emplace leaves an existing entry untouched and returns it, so a later field sharing the
        // descriptor is compared with the first one. For a new descriptor the comparison is
        // trivially true.
        const auto neu = beschreibungen.emplace(s.formatBeschreibung, eintrag);
        EXPECT_EQ(eintrag, neu.first->second) << s.UniqueName;
        EXPECT_EQ(1u, std::strlen(s.FormatKennzeichen));
    }
    EXPECT_EQ(31u, beschreibungen.size());
}

TEST(Tabellen_zupo_50_2012, DescriptorTextsAreExactLatin9Bytes)
{
    // The record does not expose the descriptor's concrete type, so the cast must fit formatArt: 1
    // goes with FormatDatenString and 7 with FormatDatenEnumeration.
    const auto& ordNrArt = *static_cast<const FormatDatenString*>(feld("ordNrArt").formatBeschreibung);
    EXPECT_STREQ("S|O", ordNrArt.muster);
    // Umlauts are written as single bytes, \xFC for ü, so the result does not depend on the
    // encoding of this source. A hex escape swallows all hex digits that follow; here the next
    // letters are r and t, but an a to f would need a split literal.
    EXPECT_EQ("Aktuell werden nur die Werte \"S\" f\xFCr Steuernummer und \"O\" f\xFCr Ordnungsbegriff (Beantragung "
              "neuer Steuernummer, sogenannte Neuaufnahme) im Feld '$Feld$' unterst\xFCtzt.",
              std::string(ordNrArt.fehlertext));
    EXPECT_STREQ("\\d+", static_cast<const FormatDatenString*>(feld("3200903").formatBeschreibung)->muster);
    const std::string plz = static_cast<const FormatDatenString*>(feld("AbsPlz").formatBeschreibung)->fehlertext;
    // The two spaces after the quoted word belong to the expected text.
    EXPECT_NE(std::string::npos, plz.find("\"Postleitzahl\"  im Feld '$Feld$' ist 5-stellig"));
    const std::string unterfallart =
        static_cast<const FormatDatenString*>(feld("unterfallart").formatBeschreibung)->fehlertext;
    EXPECT_EQ("Bei der Umsatzsteuererkl\xE4rung ist die Unterfallart 50 im Feld '$Feld$' anzugeben.", unterfallart);

    // Must stop the test on a mismatch, because the cast on the next line would otherwise read a
    // descriptor of another type.
    ASSERT_EQ(7, feld("vorgang").formatArt);
    const auto& vorgang = *static_cast<const FormatDatenEnumeration*>(feld("vorgang").formatBeschreibung);
    ASSERT_NE(nullptr, vorgang.werte);
    EXPECT_STREQ("01", vorgang.werte[0]);
    // The value list ends with a null pointer, so "01" is the only permitted value.
    EXPECT_EQ(nullptr, vorgang.werte[1]);
    EXPECT_EQ(nullptr, vorgang.oberflaechenwerte);
    EXPECT_EQ("Bei der Umsatzsteuererkl\xE4rung ist im Feld '$Feld$' nur der Wert \"01\" zul\xE4ssig.",
              std::string(vorgang.fehlertext));
}

TEST(Tabellen_zupo_50_2012, TextPatternsCompileAndMatchWholeValues)
{
    using namespace boost::xpressive;
    for (std::size_t i = 0; i < ANZAHL_FELDER; ++i) {
        // Other kinds have a different descriptor layout, so they are skipped before the cast.
        if (FELDSAETZE[i].formatArt != 1) continue;
        const char* muster = static_cast<const FormatDatenString*>(FELDSAETZE[i].formatBeschreibung)->muster;
        // An empty pattern is left out; the remaining ones must compile, and sregex::compile
        // throws on a malformed expression.
        if (*muster) {
            EXPECT_NO_THROW(sregex::compile(muster)) << FELDSAETZE[i].UniqueName;
        }
    }
    // The rejected values sit just outside the accepted ones: 20121301 has month 13, 20120100 has
    // day 00, 240000 has hour 24 and the time 12345 is one digit short.
    const std::vector<std::tuple<std::string, std::string, bool>> faelle = {
        {"ordNrArt", "S", true},          {"ordNrArt", "O", true},          {"ordNrArt", "s", false},
        {"ordNrArt", "SO", false},        {"unterfallart", "50", true},     {"unterfallart", "51", false},
        {"Erstelldatum", "20121231", true}, {"Erstelldatum", "20121301", false}, {"Erstelldatum", "20120100", false},
        {"Erstellzeit", "235959", true},  {"Erstellzeit", "240000", false}, {"Erstellzeit", "12345", false},
        {"AbsPlz", "12345", true},        {"AbsPlz", "1234a", false},       {"3200903", "12345678", true},
        {"3200903", "1234567a", false},   {"3200902", "12 34.5-6", true},   {"3200902", "-123", false},
        {"3000013", "X", true},           {"3000013", "x", false},          {"Zeitraum", "2012", true}};
    for (const auto& f : faelle) {
        const auto& s = *static_cast<const FormatDatenString*>(feld(std::get<0>(f)).formatBeschreibung);
        // regex_match requires the whole value to match. That is why "SO" fails against "S|O",
        // where a search would already succeed on the S.
        EXPECT_EQ(std::get<2>(f), regex_match(std::get<1>(f), sregex::compile(s.muster)))
            << std::get<0>(f) << " " << std::get<1>(f);
    }
}

TEST(Tabellen_zupo_50_2012, ContainersInTableOrder)
{
    for (std::size_t i = 0; i < ANZAHL_CONTAINER; ++i) {
        const auto& c = CONTAINERSAETZE[i];
        // Guards the index below if the table has more containers than expected. The size
        // comparison after the loop covers the opposite case.
        ASSERT_LT(i, CONTAINER_PFADE.size());
        EXPECT_EQ(CONTAINER_PFADE[i], c.PfadName);
        // Top-level containers expect 1 and groups 0: "/UR" has an empty parent,
        // "/UR/Paarigkeiten" does not.
        EXPECT_EQ(parent(c.PfadName).empty() ? 1 : 0, c.MaxIndex) << c.PfadName;
        EXPECT_EQ(-1, c.MaxUSB);
        EXPECT_STREQ("", c.USBIndexFeld);
        EXPECT_EQ(0, c.flag);
    }
    EXPECT_EQ(CONTAINER_PFADE.size(), ANZAHL_CONTAINER);
    EXPECT_EQ(nullptr, CONTAINERSAETZE[ANZAHL_CONTAINER].PfadName);
    // The first rule table holds nothing but its end marker, and the list of rule tables ends
    // right after it.
    EXPECT_EQ(nullptr, REGELTABELLEN[0][0].PfadName);
    EXPECT_EQ(nullptr, REGELTABELLEN[1]);
}

TEST(Meta_zupo_50_2012, GetInfoAnswersTheSeventeenKeys)
{
    const std::vector<std::pair<std::string, std::string>> texte = {
        {"Datenart", "50"}, {"LangName", "50"}, {"Version", "1.8.7.11.10"}, {"Anwendung", "zupo"},
        {"BranchUrsprung", ""}, {"XAVersion", "27.0.1_r46484_20161004-1149"},
        {"XAServletname", "xal-codegen-current"}, {"VZ", "2012"}};
    for (const auto& t : texte) {
        const boost::any wert = Meta_zupo_50_2012::getInfo(t.first);
        // The type is asserted first because any_cast throws on a mismatch. It also rules out a
        // stored character pointer, which would not count as a std::string.
        ASSERT_EQ(typeid(std::string), wert.type()) << t.first;
        EXPECT_EQ(t.second, boost::any_cast<std::string>(wert)) << t.first;
    }
    const std::vector<std::pair<std::string, bool>> flags = {
        {"VZbasiert", true}, {"Feldnamen_Eindeutig", true}, {"MitOberflaeche", false}, {"Teilgenerierung", false},
        {"Jahressteuer", true}};
    for (const auto& f : flags) {
        const boost::any wert = Meta_zupo_50_2012::getInfo(f.first);
        ASSERT_EQ(typeid(bool), wert.type()) << f.first;
        EXPECT_EQ(f.second, boost::any_cast<bool>(wert)) << f.first;
    }
    EXPECT_EQ(',', boost::any_cast<char>(Meta_zupo_50_2012::getInfo("Dezimaltrenner")));
    // These two keys are known but have no value, so they return an empty any. An unknown key
    // throws instead, as the next test shows.
    EXPECT_TRUE(Meta_zupo_50_2012::getInfo("AppVersion").empty());
    EXPECT_TRUE(Meta_zupo_50_2012::getInfo("MaxAnzahlUSB").empty());
    // A fixed neutral text.
    EXPECT_EQ("generator", boost::any_cast<std::string>(Meta_zupo_50_2012::getInfo("XAHostname")));
}

TEST(Meta_zupo_50_2012, GetInfoRefusesOtherKeys)
{
    // Keys must match exactly, including case and trailing blanks. "Felder" is refused here
    // although the instance answers it through getWert.
    for (const std::string schluessel : {"datenart", "", "VZ ", "Felder"}) {
        try {
            Meta_zupo_50_2012::getInfo(schluessel);
            // Reached only when no exception was thrown. An exception of an unrelated type passes
            // the handler and fails the test as well.
            ADD_FAILURE() << "accepted '" << schluessel << "'";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ("Der Schl\xFCssel wird nicht unterst\xFCtzt!", e.what());
        }
    }
}

TEST(Meta_zupo_50_2012, ParsePflichtfeldListeSkipsEmptyPieces)
{
    EXPECT_TRUE(Meta_zupo_50_2012::parsePflichtfeldListe("").empty());
    // Pieces are separated by semicolons, and the empty ones at the start, middle and end vanish.
    // "AbsName[1,1]" has one bracket, read as indices with usb 1; in "3011101[2][1,3]" the first
    // bracket is the usb 2 and the second the indices 1 and 3.
    const auto muster = Meta_zupo_50_2012::parsePflichtfeldListe(";AbsName[1,1];;3011101[2][1,3];");
    ASSERT_EQ(2u, muster.size());
    EXPECT_EQ("AbsName", muster[0].getName());
    EXPECT_EQ(std::vector<int>({1, 1}), muster[0].getIndizes());
    EXPECT_EQ(1, muster[0].getUsb());
    EXPECT_EQ("3011101", muster[1].getName());
    EXPECT_EQ(std::vector<int>({1, 3}), muster[1].getIndizes());
    EXPECT_EQ(2, muster[1].getUsb());
}

TEST(Meta_zupo_50_2012, ModelIsBuiltOnceFromTheTables)
{
    tarvikrules_27_0::IMetaDatenartVZApp* meta = Meta_zupo_50_2012::getInstance();
    ASSERT_NE(nullptr, meta);
    // A second call must return the same object, so the pointers are compared rather than the
    // contents.
    EXPECT_EQ(meta, Meta_zupo_50_2012::getInstance());
    EXPECT_EQ("zupo_50_2012_27.0.1_r46484_20161004-1149", meta->getName());
    EXPECT_EQ(39u, meta->getSchluessel().size());
    EXPECT_FALSE(meta->queryFlag());

    const auto& felder = boost::any_cast<const MetaDatenartVZApp::FeldMap&>(meta->getWert("Felder"));
    EXPECT_EQ(213u, felder.size());
    EXPECT_EQ(std::set<std::string>({"SteuerfallIstNeuaufnahme"}),
              boost::any_cast<const MetaDatenartVZApp::BedingungsMenge&>(meta->getWert("ApplikationsBedingungen")));
    EXPECT_EQ("2012", boost::any_cast<const std::string&>(meta->getWert("VZ")));
    EXPECT_EQ(boost::gregorian::date(2012, 1, 1),
              boost::any_cast<const boost::gregorian::date&>(meta->getWert("VZFuerDatumsErgaenzung")));
    EXPECT_TRUE(meta->getWert("MaxAnzahlUSB").empty());
    EXPECT_EQ(',', boost::any_cast<char>(meta->getWert("Dezimaltrenner")));
    EXPECT_EQ("generator", boost::any_cast<const std::string&>(meta->getWert("XAHostname")));

    // 24 containers and no rules anywhere.
    const MetaDatenartVZApp& app = modell();
    for (const std::string& pfad : CONTAINER_PFADE) {
        const MetaContainer* c = app.findeContainerNachPfad(pfad);
        ASSERT_NE(nullptr, c) << pfad;
        EXPECT_TRUE(boost::any_cast<const MetaContainer::RegelListe&>(c->getWert("RegelListe")).empty()) << pfad;
    }
    // The list holds just the five top-level containers in table order, while all 24 paths can be
    // found by findeContainerNachPfad above.
    std::vector<std::string> entitaeten;
    for (const auto* e : boost::any_cast<const MetaDatenartVZApp::ContainerListe&>(meta->getWert("ContainerListe"))) {
        entitaeten.push_back(boost::any_cast<const std::string&>(e->getWert("PfadName")));
    }
    EXPECT_EQ(std::vector<std::string>({"/ESt1A", "/USt2A", "/UR", "/UN", "/Vorsatzdat"}), entitaeten);
}

TEST(Meta_zupo_50_2012, FieldsAnswerFromTheirRecords)
{
    const MetaDatenartVZApp& app = modell();
    const auto* view = static_cast<Meta_zupo_50_2012*>(Meta_zupo_50_2012::getInstance())->getMetaDataValidierungIntern();
    ASSERT_NE(nullptr, view);
    for (std::size_t i = 0; i < ANZAHL_FELDER; ++i) {
        const MetaFeldSatz& s = FELDSAETZE[i];
        SCOPED_TRACE(s.UniqueName);
        const tarvikrules_27_0::MetaFeld* f = app.findeFeldNachNummer(static_cast<int>(i));
        ASSERT_NE(nullptr, f);
        // Lookup by number and by name must lead to the same object, not merely to equal ones.
        EXPECT_EQ(f, app.findeFeldNachName(s.UniqueName));
        EXPECT_EQ(static_cast<int>(i), view->getValidierung(s.UniqueName));
        EXPECT_EQ(s.MaxZeile, view->getMaxZeile(s.UniqueName));
        ASSERT_NE(nullptr, f->getFormatDefinition());
        // Enumerations, kind 7 in the table, report type 1 from their format definition, the same
        // as text formats. The other kinds keep their number.
        EXPECT_EQ(s.formatArt == 7 ? 1 : s.formatArt, f->getFormatDefinition()->getTyp());
    }
    const tarvikrules_27_0::MetaFeld* mitKz = app.findeFeldNachName("3011101");
    EXPECT_EQ("816", mitKz->getKZ(1, 1));
    EXPECT_EQ("11", mitKz->getSB(1, 1));
    // The record has an entry for index pair 1,1 only, so another pair gives an empty string
    // rather than an error. A field without any KZ behaves the same way.
    EXPECT_EQ("", mitKz->getKZ(1, 2));
    EXPECT_EQ("", app.findeFeldNachName("3000013")->getKZ(1, 1));
    EXPECT_EQ(99, view->getMaxZeile("3007406"));
}

TEST(Meta_zupo_50_2012, MandatoryDefinitionsAndAllowedCharacters)
{
    const tarvikrules_27_0::IMetaDatenartVZApp* meta = Meta_zupo_50_2012::getInstance();
    using Liste = MetaDatenartVZApp::PflichtInfoListe;
    // These keys must be answered with a list of the right type even though nothing is in it;
    // any_cast would throw on an empty any.
    for (const char* leer : {"AdditivPflichtfeld", "AdditivPflichtmenge", "VordruckPflichtmenge"}) {
        EXPECT_TRUE(boost::any_cast<const Liste&>(meta->getWert(leer)).empty()) << leer;
    }
    const Liste& vordruck = boost::any_cast<const Liste&>(meta->getWert("VordruckPflichtfeld"));
    // Stops the test before the two entries are indexed.
    ASSERT_EQ(2u, vordruck.size());
    EXPECT_EQ("USt2A", vordruck[0].getContainerName());
    EXPECT_EQ("Vorsatzdat", vordruck[1].getContainerName());
    ASSERT_EQ(1u, vordruck[0].getPflichtFelder().size());
    EXPECT_EQ("3011101", vordruck[0].getPflichtFelder()[0].getName());
    std::set<std::string> namen;
    for (const auto& m : vordruck[1].getPflichtFelder()) {
        namen.insert(m.getName());
        EXPECT_EQ(std::vector<int>({1, 1}), m.getIndizes());
    }
    // Copies the constant set because 3011101, already checked under USt2A, has to be removed. The
    // other nine must match the Vorsatzdat entry, whatever their order.
    std::set<std::string> erwartet = PFLICHTFELDER;
    erwartet.erase("3011101");
    EXPECT_EQ(erwartet, namen);
    for (const auto& info : vordruck) {
        EXPECT_TRUE(info.getAusloeser().empty());
        // No trigger and a range from 0 to 0 are expected for both entries.
        EXPECT_EQ(0, info.getErsterIndexBereich().von);
        EXPECT_EQ(0, info.getErsterIndexBereich().bis);
    }

    const std::vector<bool>& zeichen =
        static_cast<Meta_zupo_50_2012*>(Meta_zupo_50_2012::getInstance())->getMetaDataValidierungIntern()->getZeichensatz();
    ASSERT_EQ(256u, zeichen.size());
    for (unsigned int z = 0; z < 256; ++z) {
        // Allowed are line feed, carriage return, 32 to 126 and 161 to 255. Tab (9) is therefore
        // refused, as is everything from 127 to 160, including the no-break space at 160.
        EXPECT_EQ(z == 10 || z == 13 || (z >= 32 && z <= 126) || z >= 161, zeichen[z]) << z;
    }
}
