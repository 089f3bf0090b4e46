/*
 * Covers the path of presentation settings from a key-value store to converted dates.
 * DarstellungsInformation collects values by key and field name; DarstellungsEinstellungen takes
 * it together with a default decimal separator and a year, and refuses inconsistent stores in its
 * constructor. A constructed object then translates between presented dates, ordered and separated
 * as the settings say, and internal formats such as dd.MM.yyyy. wandleDatum and wandleDatumBereich
 * lead to the internal form, their "Zurueck" counterparts back to the presented one. The year
 * matters for dates written without one.
 */
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/DarstellungsUtils.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>

using namespace tarvikrules_27_0;

namespace {

using Eintrag = std::tuple<const char*, const char*, const char*>; // key, field name, value

// Each entry goes through the three-argument setze, so an entry without a field carries an empty
// field name in the middle. A later entry with the same key and field replaces the earlier one.
DarstellungsInformation info(std::initializer_list<Eintrag> eintraege)
{
    DarstellungsInformation ergebnis;
    for (const auto& [schluessel, feld, wert] : eintraege) {
        ergebnis.setze(schluessel, feld, wert);
    }
    return ergebnis;
}

// Order "TMJ" with separator ".", range separator "/" and optional zeros.
DarstellungsEinstellungen tagZuerstOhneNullen()
{
    // Separator, range separator and order have to be given together, because the constructor
    // refuses a partial set. Optional zeros also need a separator: without one, the parts of
    // varying length could not be told apart.
    return DarstellungsEinstellungen(',', info({{"DatumTrenner", "", "."}, {"DatumBereichTrenner", "", "/"},
                                                {"DatumReihenfolge", "", "TMJ"}, {"DatumNullenOptional", "", "j"}}),
                                     2012);
}

} // namespace

TEST(DarstellungsInformation, SpeichernLesenUndLeererSchluessel)
{
    DarstellungsInformation store;
    store.setze("WertWahr", "J");
    // The second call replaces "J", and the entry for "feld" is kept beside it, so three calls
    // leave two entries.
    store.setze("WertWahr", "X");
    store.setze("WertWahr", "feld", "1");
    EXPECT_EQ(store.getWert("WertWahr"), "X");
    EXPECT_EQ(store.getWert("WertWahr", "feld"), "1");
    // A missing value is reported as the text "null", not by an exception or an empty text;
    // callers have to compare with that text.
    EXPECT_EQ(store.getWert("WertFalsch"), "null");
    EXPECT_EQ(store.getAnzahl(), 2u);
    // The handler for the more specific type stands first so that this type is reported as a
    // failure before the general handler could accept it.
    try {
        store.setze("", "wert");
        FAIL();
    } catch (const UngueltigeDarstellungsInformationException&) {
        FAIL() << "keine Darstellungs-Ausnahme erwartet";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Ungueltiger (leerer) Schluessel fuer Darstellungsinformation (Schluessel = '', Wert = 'wert')");
    }
    // The refused call must leave the store as it was.
    EXPECT_EQ(store.getAnzahl(), 2u);
}

TEST(DarstellungsEinstellungen, LeererStoreAendertNichts)
{
    const DarstellungsEinstellungen e(',', DarstellungsInformation(), 2012);
    EXPECT_EQ(e.getDezimalTrenner(), ',');
    EXPECT_FALSE(e.istDezimalTrennerGesetzt());
    EXPECT_TRUE(e.istDezimalTrennerKeinPunkt());
    EXPECT_EQ(e.getWertWahr(), "null");
    EXPECT_EQ(e.getWertFalsch("beliebig"), "null");
    EXPECT_FALSE(e.konvertiereSteuernummer());
    // Without date settings the text is not even parsed, so something that is no date comes back
    // unchanged instead of raising an error.
    EXPECT_EQ(e.wandleDatum("kein Datum", "dd.MM.yyyy", false), "kein Datum");
    EXPECT_EQ(e.wandleDatumZurueck("24.12.2012", "dd.MM.yyyy", true), "24.12.2012");
    EXPECT_EQ(e.wandleDatumBereich("a-b", "dd.MM", "-", 1), "a-b");
    EXPECT_EQ(e.wandleDatumBereichZurueck("a-b", "dd.MM", "-", 1), "a-b");
    EXPECT_EQ(e.wandleDatumsformat("dd.MM.yyyy"), "dd.MM.yyyy");
    EXPECT_EQ(e.getDatumBereichTrenner("-"), "-");
    // Two dates of 5 characters and the separator: 5 + 1 + 5 = 11.
    EXPECT_EQ(e.laengeDatumBereich("dd.MM", "-"), 11u);
}

TEST(DarstellungsEinstellungen, EinfacheEinstellungen)
{
    // The ";" is accepted because it belongs to a field; as the general separator it is refused in
    // the next test. It does not affect getDezimalTrenner without a field.
    const DarstellungsEinstellungen e(',', info({{"DezimalTrenner", "", "."}, {"WertWahr", "", "ja"},
                                                 {"WertFalsch", "", "nein"}, {"KonvertiereSteuernummer", "", "j"},
                                                 {"KonvertiereEnumerationen", "", "J"},
                                                 {"DezimalTrenner", "feld", ";"}}),
                                      2012);
    EXPECT_EQ(e.getDezimalTrenner(), '.');
    EXPECT_EQ(e.getStandardDezimalTrenner(), ',');
    EXPECT_TRUE(e.istDezimalTrennerGesetzt());
    EXPECT_FALSE(e.istDezimalTrennerKeinPunkt());
    // There is no value for "feld", so the general one answers.
    EXPECT_EQ(e.getWertWahr("feld"), "ja");
    EXPECT_EQ(e.getWertFalsch(), "nein");
    EXPECT_TRUE(e.konvertiereSteuernummer());
    // Only the lower-case "j" switches a conversion on; the "J" stored here is accepted but leaves
    // it off.
    EXPECT_FALSE(e.konvertiereEnumerationen());
    EXPECT_EQ(e.getWert("WertWahr"), "ja");
    EXPECT_EQ(e.getWert("DatumTrenner"), "null");
}

TEST(DarstellungsEinstellungen, UngueltigeStoresWerdenAbgewiesen)
{
    const std::string alleOderKeiner = "Wenn für einen der Schlüssel 'DatumTrenner', 'DatumBereichTrenner' oder "
                                       "'DatumReihenfolge' ein Wert spezifiziert wird, muss für die anderen "
                                       "Schlüssel auch ein Wert spezifiziert werden.";
    struct Fall {
        DarstellungsInformation store;
        std::string meldung;
    };
    // Several stores break two rules, and the expected text fixes which check comes first. A lone
    // "tmj", a blank separator or ".." also violates the rule that all three date keys belong
    // together, yet the fault in the value itself is reported. Reordering the checks in the
    // constructor would change these messages.
    const Fall faelle[] = {
        {info({{"DatumReihenfolge", "", "tmj"}}), "Ungueltige Reihenfolge 'tmj' fuer Datumsbestandteile."},
        {info({{"DatumReihenfolge", "", "TMJ"}}), alleOderKeiner},
        {info({{"DatumTrenner", "", "."}, {"DatumBereichTrenner", "", "/"}}), alleOderKeiner},
        {info({{"DatumNullenOptional", "", "x"}}), "Schlüssel 'DatumNullenOptional' hat unzulässigen Wert 'x'"},
        {info({{"DatumTrenner", "", " "}}), "Datumstrenner darf nicht das Leerzeichen sein"},
        {info({{"DatumTrenner", "", ".."}}), "Datumstrenner darf nur ein Zeichen umfassen ('..')"},
        {info({{"DatumBereichTrenner", "", ""}}), "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
        {info({{"DatumTrenner", "", ""}, {"DatumBereichTrenner", "", "/"}, {"DatumReihenfolge", "", "TMJ"},
               {"DatumNullenOptional", "", "j"}}),
         "DatumNullenOptional gewählt, aber keinen DatumTrenner spezifiziert."},
        {info({{"DatumTrenner", "", "-"}, {"DatumBereichTrenner", "", "-"}, {"DatumReihenfolge", "", "JMT"}}),
         "DatumTrenner und DatumBereichTrenner müssen verschieden sein."},
        {info({{"Dezimaltrenner", "", ","}}), "Ungueltiger Schluessel 'Dezimaltrenner' in Darstellungsinformation verwendet."},
        {info({{"DezimalTrenner", "", ";"}}), "Ungueltiger Dezimaltrenner ';' in Darstellungsinformation."},
        // The date checks come before the key check.
        {info({{"Unbekannt", "", "1"}, {"DatumReihenfolge", "", "TMJ"}}), alleOderKeiner},
    };
    for (const Fall& fall : faelle) {
        try {
            // Only the construction counts; the temporary is dropped at once.
            DarstellungsEinstellungen(',', fall.store, 2012);
            ADD_FAILURE() << "angenommen: " << fall.meldung;
        } catch (const UngueltigeDarstellungsInformationException& e) {
            EXPECT_EQ(e.what(), fall.meldung);
        }
    }
}

TEST(DarstellungsEinstellungen, GueltigeDatumseinstellungen)
{
    // An empty date separator is allowed as long as zeros are not optional; the same store with
    // "j" is refused above.
    EXPECT_NO_THROW(DarstellungsEinstellungen(
        ',', info({{"DatumTrenner", "", ""}, {"DatumBereichTrenner", "", "/"}, {"DatumReihenfolge", "", "TMJ"}}),
        2012));
    // DatumNullenOptional does not belong to the group of three keys, so it may stand alone.
    EXPECT_NO_THROW(DarstellungsEinstellungen(',', info({{"DatumNullenOptional", "", "n"}}), 2012));
}

TEST(DarstellungsEinstellungen, WandleDatumsformat)
{
    const DarstellungsEinstellungen jmt(',', info({{"DatumTrenner", "", "-"}, {"DatumBereichTrenner", "", "/"},
                                                   {"DatumReihenfolge", "", "JMT"}, {"DatumNullenOptional", "", "j"}}),
                                        2012);
    // The parts are reordered, joined with the new separator and shortened to M and d because
    // zeros are optional. A part missing from the internal format stays missing: MM.yyyy becomes
    // yyyy-M.
    EXPECT_EQ(jmt.wandleDatumsformat("dd.MM.yyyy"), "yyyy-M-d");
    EXPECT_EQ(jmt.wandleDatumsformat("MM.yyyy"), "yyyy-M");

    const DarstellungsEinstellungen tmj(',', info({{"DatumTrenner", "", "."}, {"DatumBereichTrenner", "", "/"},
                                                   {"DatumReihenfolge", "", "TMJ"}}),
                                        2012);
    // The trailing dot of the internal format is not carried over, since the separator only stands
    // between parts.
    EXPECT_EQ(tmj.wandleDatumsformat("dd.MM."), "dd.MM");
    EXPECT_TRUE(tmj.istDatumUmzustellen("dd.MM"));
    EXPECT_FALSE(tmj.istDatumUmzustellen("dd.MM.yyyy"));
    EXPECT_FALSE(jmt.istDatumUmzustellen("d-M"));
    // laengeDatum measures the internal format with its trailing dot (6), laengeDatumsformat the
    // presented one (5). The range lengths follow from that: 6 + 1 + 6 = 13 and 5 + 1 + 5 = 11.
    EXPECT_EQ(tmj.laengeDatum("dd.MM."), 6u);
    EXPECT_EQ(tmj.laengeDatumsformat("dd.MM."), 5u);
    EXPECT_EQ(tmj.laengeDatumBereich("dd.MM.", "-"), 13u);
    EXPECT_EQ(tmj.laengeDatumBereichsformat("dd.MM.", "-"), 11u);
    // The shorter yyyy-M-d does not reduce the length; the internal dd.MM.yyyy still needs 10.
    EXPECT_EQ(jmt.laengeDatum("dd.MM.yyyy"), 10u);
}

TEST(DarstellungsEinstellungen, WandleDatumInBeideRichtungen)
{
    const DarstellungsEinstellungen jmt(',', info({{"DatumTrenner", "", "-"}, {"DatumBereichTrenner", "", "/"},
                                                   {"DatumReihenfolge", "", "JMT"}, {"DatumNullenOptional", "", "j"}}),
                                        2012);
    // Zeros are optional when reading but are written in both directions. "2012-3-5" therefore
    // comes back as "2012-03-05", so a round trip keeps the date and not the exact text.
    EXPECT_EQ(jmt.wandleDatum("2012-3-5", "dd.MM.yyyy", false), "05.03.2012");
    EXPECT_EQ(jmt.wandleDatumZurueck("05.03.2012", "dd.MM.yyyy", false), "2012-03-05");

    const DarstellungsEinstellungen tmj = tagZuerstOhneNullen();
    EXPECT_EQ(tmj.wandleDatum("5.3.2012", "dd.MM.yyyy", false), "05.03.2012");
    EXPECT_EQ(tmj.wandleDatum("05.03.2012", "dd.MM.yyyy", false), "05.03.2012");
    EXPECT_EQ(tmj.wandleDatumZurueck("05.03.2012", "dd.MM.yyyy", false), "05.03.2012");
    // Without a year the settings' year completes the text before it is read.
    EXPECT_EQ(tmj.wandleDatum("29.2", "dd.MM.", false), "29.02.");
}

TEST(DarstellungsEinstellungen, TeilbekannteDatenBehaltenIhreUnbekanntenTeile)
{
    const DarstellungsEinstellungen jmt(',', info({{"DatumTrenner", "", "/"}, {"DatumBereichTrenner", "", "-"},
                                                   {"DatumReihenfolge", "", "JMT"}}),
                                        2012);
    // Zero parts stand for unknown ones and must survive the reordering, even when the year is
    // 0000 as well. These calls pass true as the last argument, unlike the conversions of full
    // dates above.
    EXPECT_EQ(jmt.wandleDatumZurueck("00.00.2012", "dd.MM.yyyy", true), "2012/00/00");
    EXPECT_EQ(jmt.wandleDatum("2012/00/00", "dd.MM.yyyy", true), "00.00.2012");
    EXPECT_EQ(jmt.wandleDatum("0000/00/00", "dd.MM.yyyy", true), "00.00.0000");
}

TEST(DarstellungsEinstellungen, TextOhneDatumGibtEinenFehlerStattEinesErfundenenDatums)
{
    const DarstellungsEinstellungen tmj = tagZuerstOhneNullen();
    // The settings name "." as separator, so a text with "-" cannot be read and has to raise.
    EXPECT_THROW(tmj.wandleDatum("24-12-2012", "dd.MM.yyyy", false), std::runtime_error);
    EXPECT_THROW(tmj.wandleDatumZurueck("", "dd.MM.yyyy", false), std::runtime_error);
}

TEST(DarstellungsEinstellungen, WandleDatumBereichUeberJahreswechsel)
{
    const DarstellungsEinstellungen tmj = tagZuerstOhneNullen();
    // Presented with "/" between the dates, internal with "-".
    EXPECT_EQ(tmj.wandleDatumBereich("1.4/30.6", "dd.MM", "-", 0), "01.04-30.06");
    EXPECT_EQ(tmj.wandleDatumBereichZurueck("01.04-30.06", "dd.MM", "-", 0), "01.04/30.06");
    EXPECT_EQ(tmj.wandleDatumBereich("24.12/6.1", "dd.MM", "-", 1), "24.12-06.01");
    // The year change decides which end moves: with kind 2 the start lies in 2011 and 29 February in
    // 2012; with kind 1 the end lies in 2013, which has no 29 February.
    EXPECT_EQ(tmj.wandleDatumBereich("24.12/29.2", "dd.MM", "-", 2), "24.12-29.02");
    // std::out_of_range derives from std::logic_error, so a handler for std::runtime_error, the
    // type raised for unreadable text above, does not catch this one.
    EXPECT_THROW(tmj.wandleDatumBereich("24.12/29.2", "dd.MM", "-", 1), std::out_of_range);

    const DarstellungsEinstellungen jmt(',', info({{"DatumTrenner", "", "-"}, {"DatumBereichTrenner", "", "/"},
                                                   {"DatumReihenfolge", "", "JMT"}}),
                                        2012);
    // These dates contain "-" themselves, so the range can only be split at "/". Equal separators,
    // which the constructor refuses, would leave no such place.
    EXPECT_EQ(jmt.wandleDatumBereich("2012-01-01/2012-03-31", "dd.MM.yyyy", "-", 0), "01.01.2012-31.03.2012");
    EXPECT_EQ(jmt.wandleDatumBereichZurueck("01.01.2012-31.03.2012", "dd.MM.yyyy", "-", 0),
              "2012-01-01/2012-03-31");
}

TEST(DarstellungsUtils, DezimalTrennerMuster)
{
    // The results are pieces of a regular expression: the dot is escaped because a bare one would
    // match any character, while the comma needs no escape. Of the numbers tried, 0 and 1 have a
    // pattern and 2 raises.
    EXPECT_EQ(DarstellungsUtils::dezimalTrennerMuster(0), "\\.");
    EXPECT_EQ(DarstellungsUtils::dezimalTrennerMuster(1), ",");
    EXPECT_THROW(DarstellungsUtils::dezimalTrennerMuster(2), std::runtime_error);
}
