// The VAT fixation over a declaration block: every export and global variable of a printout, and
// the declaration exports one by one.

#include "comp/zupoxal2/print/fixations/UStVorbereitung.h"

#include "comp/zupoxal2/print/fixations/ErklVorbereitung.h"
#include "tests/comp/zupoxal2/print/fixations/FixierungsUmgebung.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using zupo::test::FixierungsUmgebung;
using Werte = std::map<std::string, std::string>;
// Stands for a name without an export. In the tables of changes below it marks an entry that has
// to disappear.
const char* const FEHLT = "<fehlt>";

// Unsigned case, ordNrArt "S", live print.
const Werte GRUNDFALL = {
    {"datensatz.testmerker", ""},
    {"export.block103031.beschreibung", "K1030"},
    {"export.block1030.unterschriftlinie", "Datum, eigenhändige Unterschrift des Unternehmers"},
    {"export.druckmodus", "LIVE"},
    {"export.druckmodus.hinweis", " "},
    {"export.ist_erste_seite_druck", "0"},
    {"export.meta.copyright", "(C) Muster"},
    {"export.meta.finanzamtname", "Musterstadt Abt. II"},
    {"export.meta.programmversion", "gedruckt mit TARVIK:25.2.4.0"},
    {"export.meta.telenummer", "T123"},
    {"export.meta.unterfallart", "50"},
    {"export.meta.veranlagungszeitraum", "2012"},
    {"export.meta.veranlagungszeitraum.kurzform", "12"},
    {"export.meta.vorgang", "01"},
    {"export.mitwirkung.aufbereiteteTelefonNr", "Telefon: 0891234"},
    {"export.mitwirkung.nachname", "Berater"},
    {"export.schluesselbereich.herstellerid", "ID: 74931"},
    {"export.steuerfall.istTestfall", "nein"},
    {"export.steuernamen", "Muster GmbH"},
    {"export.unterschriftendatum", "31.05.2013"},
    {"steuernummer_oder_ordnungsbegriff_seite1", "Steuernummer 198/012/345678"},
    {"steuernummer_oder_ordnungsbegriff_seite1_sb", "Steuernummer 198/012/345678"},
    {"steuernummer_oder_ordnungsbegriff_seite2ff", "Steuernummer 198/012/345678"},
    {"zupoprint.output.filename", "2012USt_9198012345678_ABC.pdf"},
};
// A signed case takes the text of 1031 instead of 1030 and has neither signature line nor
// signature date.
const Werte SIGNIERT = {{"export.block103031.beschreibung", "K1031"},
                        {"export.block1030.unterschriftlinie", FEHLT},
                        {"export.unterschriftendatum", FEHLT}};
// With ordNrArt "O" the first page only refers to page 2, and the identifier itself follows from
// there, unconverted. The _sb variant is a single blank, so it exists but prints nothing visible.
const Werte ORDNUNGSBEGRIFF = {{"steuernummer_oder_ordnungsbegriff_seite1", "Ordnungsbegriff siehe Seite 2 ff."},
                               {"steuernummer_oder_ordnungsbegriff_seite1_sb", " "},
                               {"steuernummer_oder_ordnungsbegriff_seite2ff", "Ordnungsbegriff 9198012345678"}};
// Any other kind removes the three variables entirely instead of leaving them empty.
const Werte WEDER_NOCH = {{"steuernummer_oder_ordnungsbegriff_seite1", FEHLT},
                          {"steuernummer_oder_ordnungsbegriff_seite1_sb", FEHLT},
                          {"steuernummer_oder_ordnungsbegriff_seite2ff", FEHLT}};
const Werte VORSCHAU = {{"export.druckmodus", "PREVIEW"},
                        {"export.druckmodus.hinweis", "*** Entwurf ***"},
                        {"zupoprint.output.filename", "2012USt_9198012345678_ABC_Preview.pdf"}};

// Lays a table of changes over the expected values: existing names are replaced, new ones added
// and those marked with FEHLT removed.
void ueberschreibe(Werte& ziel, const Werte& aenderungen)
{
    for (const auto& [name, wert] : aenderungen) {
        // Storing the marker as a value would demand an export with that very text, so the entry
        // has to be erased.
        if (wert == FEHLT)
            ziel.erase(name);
        else
            ziel[name] = wert;
    }
}

// Runs the twelve combinations of signed or not, three kinds of number, and preview or live. The
// expectation is the base case plus the changes that apply.
TEST(UStVorbereitungTest, ExportsAndGlobalStoreOfEveryKindOfPrintout)
{
    for (const bool signiert : {false, true}) {
        for (const char* art : {"S", "O", "X"}) {
            for (const bool vorschau : {false, true}) {
                SCOPED_TRACE(std::string(signiert ? "signiert " : "unsigniert ") + art
                             + (vorschau ? " Vorschau" : " Echtdruck"));
                FixierungsUmgebung u;
                u.fall.signiert = signiert;
                u.fall.vorschau = vorschau;
                u.block.setOrdNrArt(art);
                // A preview needs two settings: the flag of the case adds _Preview to the file
                // name, while the print mode in the global store decides the mode word and its
                // hint.
                if (vorschau)
                    u.global->setIntVariable(zupoprint2::ZUPOPRINT2_CONTEXT_PRINT_MODE, zupoprint2::PRINT_MODE_PREVIEW);

                zupo::ust::UStVorbereitung().evaluate(u.state.get(), {"export.meta.programmversion"}, u.parameter,
                                                      u.exports);

                // The tables for signature, kind of number and preview touch different names, so
                // the order in which they are applied has no influence on the result.
                Werte erwartet = GRUNDFALL;
                if (signiert)
                    ueberschreibe(erwartet, SIGNIERT);
                if (std::string(art) == "O")
                    ueberschreibe(erwartet, ORDNUNGSBEGRIFF);
                if (std::string(art) == "X")
                    ueberschreibe(erwartet, WEDER_NOCH);
                if (vorschau)
                    ueberschreibe(erwartet, VORSCHAU);
                // Compares the complete map, so a surplus export fails just like a missing one. A
                // new export of the fixation has to be added to GRUNDFALL.
                EXPECT_EQ(u.alleExports(), erwartet);
                // Signature flag and operating mode go to the global store, not to the exports,
                // and therefore do not appear in the tables above.
                EXPECT_EQ(u.globaleVariable("export.steuerfall.istSigniert"), signiert ? "ja" : "nein");
                EXPECT_EQ(u.globaleVariable("export.zupoprint.betriebsmodus"), "client");
                EXPECT_EQ(zupo::test::testLogger().hat("Weder Steuernummer noch Ordnungsbegriff sind verfuegbar!"),
                          std::string(art) == "X");
            }
        }
    }
}

// Where BaseFixation2 throws, this fixation returns quietly with empty exports. The calls are not
// wrapped, so an exception would fail the test.
TEST(UStVorbereitungTest, WithoutServicePrintDataOrDeclarationBlockNothingIsExported)
{
    {
        FixierungsUmgebung u;
        u.state->removeServices();
        zupo::ust::UStVorbereitung().evaluate(u.state.get(), {}, u.parameter, u.exports);
        EXPECT_TRUE(u.exports.getEntries().empty());
    }
    {
        FixierungsUmgebung u;
        u.state->removeServices();
        u.state->registerService(zupoprint2::DATASET_SERVICE_ZUPODATA,
                                 new zupoprint2::DataSetServiceZUPODataImpl(nullptr));
        zupo::ust::UStVorbereitung().evaluate(u.state.get(), {}, u.parameter, u.exports);
        EXPECT_TRUE(u.exports.getEntries().empty());
        EXPECT_TRUE(zupo::test::testLogger().hat(
            "Keine Steuerfalldaten vorhanden. Besteht eine ZUPOData Anbindung? Klasse nicht funktionsfaehig!"));
    }
    {
        // A plain data block is no declaration.
        FixierungsUmgebung u;
        // Service and print data are present here, so evaluation gets past the first two checks
        // and stops at the type of the block.
        zupo::xal2::XALDaten einfach("");
        zupo::xal2::PrintDaten daten(&einfach, 0, 1, &zupo::test::validator2012(), &u.fall, "a.pdf", nullptr);
        u.state->removeServices();
        u.state->registerService(zupoprint2::DATASET_SERVICE_ZUPODATA,
                                 new zupoprint2::DataSetServiceZUPODataImpl(&daten));
        zupo::ust::UStVorbereitung().evaluate(u.state.get(), {}, u.parameter, u.exports);
        EXPECT_TRUE(u.exports.getEntries().empty());
        EXPECT_TRUE(zupo::test::testLogger().hat("Nutzdaten liegen in einem unerwarteten Format vor"));
    }
}

TEST(UStVorbereitungTest, OddPeriodsNeitherAbortNorPrintAnAdviser)
{
    // The short form needs four digits: 2012 gives 12, whereas "12", "20x2" and empty text give an
    // empty short form that is still exported. The period itself is passed on unchanged, even when
    // it is malformed.
    for (const auto& [zeitraum, kurzform] :
         std::map<std::string, std::string>{{"2012", "12"}, {"12", ""}, {"", ""}, {"20x2", ""}, {"2017", "17"}}) {
        SCOPED_TRACE(zeitraum);
        FixierungsUmgebung u;
        u.block.setZeitraum(zeitraum);
        EXPECT_NO_THROW(zupo::ust::UStVorbereitung().evaluate(u.state.get(), {}, u.parameter, u.exports));
        EXPECT_EQ(u.export_("export.meta.veranlagungszeitraum"), zeitraum);
        EXPECT_EQ(u.export_("export.meta.veranlagungszeitraum.kurzform"), kurzform);
        // The form of 2012 has no adviser field 3002602.
        EXPECT_EQ(u.export_("export.mitwirkung.berater"), FEHLT);
    }
}

TEST(UStVorbereitungTest, AdviserSentenceFrom2016WhenField3002602IsOne)
{
    for (const auto& [wert, erwartet] : std::map<std::string, std::string>{{"1", "Berater-Satz"}, {"0", FEHLT}}) {
        FixierungsUmgebung u;
        u.block.setZeitraum("2016");
        u.feld("/USt2A/Nicht_zugeordnet/3002602", wert);
        // The view still uses the 2012 form, which cannot resolve this number; without the entry
        // the stored value would not be found.
        u.daten->zusatzPfade["3002602"] = "/USt2A/Nicht_zugeordnet/3002602";
        zupo::ust::UStVorbereitung().evaluate(u.state.get(), {}, u.parameter, u.exports);
        EXPECT_EQ(u.export_("export.mitwirkung.berater"), erwartet) << wert;
    }
}

TEST(UStVorbereitungTest, LongSignatureTextByNoticeOrField0100076)
{
    struct Fall {
        const char* bescheid;
        const char* feld0100076; // nullptr: no such field
        const char* text;
    };
    // Either condition is enough for the long text: a notice of "ja" wins even with the field at
    // 0, and a field of 1 wins even with "nein". A field that does not exist counts like 0.
    for (const Fall& f : {Fall{"ja", "0", "L1030"}, Fall{"nein", "1", "L1030"}, Fall{"nein", "0", "K1030"},
                          Fall{"nein", nullptr, "K1030"}}) {
        FixierungsUmgebung u;
        u.block.setRueckuebermittlungBescheid(f.bescheid);
        if (f.feld0100076 != nullptr) {
            u.feld("/ESt1A/Nicht_zugeordnet/0100076", f.feld0100076);
            u.daten->zusatzPfade["0100076"] = "/ESt1A/Nicht_zugeordnet/0100076";
        }
        zupo::ust::UStVorbereitung().evaluate(u.state.get(), {}, u.parameter, u.exports);
        EXPECT_EQ(u.export_("export.block103031.beschreibung"), f.text) << f.bescheid;
    }
}

TEST(ErklVorbereitungTest, TaxNumberWhenTheConversionFailsOrThereIsNoService)
{
    FixierungsUmgebung u;
    // No conversion is stored for this number. The fallback is the number from the block, trimmed
    // at both ends, and the export still counts as successful.
    u.block.setStNr(" 9198099999999 ");
    zupo::print2::ErklVorbereitung erkl;
    EXPECT_TRUE(erkl.exportSteuernummerOderOrdnungsbegriff(nullptr, u.daten.get(), u.parameter, u.exports));
    EXPECT_EQ(u.export_("steuernummer_oder_ordnungsbegriff_seite1"), "Steuernummer 9198099999999");
    EXPECT_TRUE(zupo::test::testLogger().hat("Kann Steuernummer nicht in das laenderspezifische Format konvertieren"));

    // A view without office service leads to the same fallback, the unconverted number. The block
    // is changed after the view was built, and the view sees the new number.
    zupo::xal2::PrintDaten ohneDienst(&u.block, 0, 1, &zupo::test::validator2012(), &u.fall, "a.pdf", nullptr);
    u.block.setStNr("9198012345678");
    EXPECT_TRUE(erkl.exportSteuernummerOderOrdnungsbegriff(nullptr, &ohneDienst, u.parameter, u.exports));
    EXPECT_EQ(u.export_("steuernummer_oder_ordnungsbegriff_seite2ff"), "Steuernummer 9198012345678");
}

TEST(ErklVorbereitungTest, OrdnungsbegriffWithoutFirstPageText)
{
    FixierungsUmgebung u;
    u.block.setOrdNrArt("O");
    u.block.setStNr("X1");
    // Without a text that refers to page 2, the first page has to show the identifier itself, so
    // page 1 and the following pages both read "Ordnungsbegriff X1".
    u.parameter.setStringVariable("ordnungsbegriff.text.stb_erste_seite_druck", "");
    zupo::print2::ErklVorbereitung().exportSteuernummerOderOrdnungsbegriff(nullptr, u.daten.get(), u.parameter,
                                                                           u.exports);
    EXPECT_EQ(u.export_("steuernummer_oder_ordnungsbegriff_seite1"), "Ordnungsbegriff X1");
    EXPECT_EQ(u.export_("steuernummer_oder_ordnungsbegriff_seite1_sb"), " ");
    EXPECT_EQ(u.export_("steuernummer_oder_ordnungsbegriff_seite2ff"), "Ordnungsbegriff X1");
}

TEST(ErklVorbereitungTest, TelephoneProducerIdAndFileName)
{
    struct Telefon {
        const char* wert;
        const char* prefix;
        const char* erwartet;
    };
    // The prefix appears only in front of a purely numeric value. Blanks at the ends do not matter
    // and are kept, so "Telefon: " plus " 0891234 " has two blanks in the middle; a slash or a
    // blank inside the number suppresses the prefix.
    for (const Telefon& t :
         {Telefon{" 0891234 ", "Telefon: ", "Telefon:  0891234 "}, Telefon{"089/1234", "Telefon: ", "089/1234"},
          Telefon{"089 1234", "Telefon: ", "089 1234"}, Telefon{"0891234", "", "0891234"}}) {
        FixierungsUmgebung u;
        u.feld("/USt2A/Nicht_zugeordnet/3002505", t.wert);
        u.parameter.setStringVariable("mitwirkung.telefon.prefixWennNumerisch", t.prefix);
        zupoprint2::BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl> dienst(
            new zupoprint2::DataSetServiceZUPODataImpl(u.daten.get()));
        zupo::print2::ErklVorbereitung().exportTelefonMitwirkung(dienst, u.parameter, u.exports);
        EXPECT_EQ(u.export_("export.mitwirkung.aufbereiteteTelefonNr"), t.erwartet) << t.wert;
    }
    {
        FixierungsUmgebung u;
        // Nothing is stored under 3002506, so there is no export, only a notice quoting the number
        // from the parameter.
        u.parameter.setStringVariable("mitwirkung.telefon.feldid", "3002506");
        zupoprint2::BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl> dienst(
            new zupoprint2::DataSetServiceZUPODataImpl(u.daten.get()));
        zupo::print2::ErklVorbereitung().exportTelefonMitwirkung(dienst, u.parameter, u.exports);
        EXPECT_EQ(u.export_("export.mitwirkung.aufbereiteteTelefonNr"), FEHLT);
        EXPECT_EQ(zupo::test::testLogger().texte(1).back(),
                  "Daten für das Feld 3002506 (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden.");
    }
    {
        FixierungsUmgebung u;
        // An empty producer id gives a single blank, and the prefix "ID: " is left out as well.
        u.fall.herstellerId = "";
        zupo::print2::ErklVorbereitung().exportHerstellerID(u.daten.get(), u.parameter, u.exports);
        EXPECT_EQ(u.export_("export.schluesselbereich.herstellerid"), " ");
    }
    {
        FixierungsUmgebung u;
        // With an empty ID the file name takes the value set by setIDEhefrau, so _EF stands where
        // the base case has _ABC.
        u.block.setID("");
        u.block.setIDEhefrau("EF");
        zupo::print2::ErklVorbereitung().exportAusgabedateiname(u.fall, u.block, u.exports);
        EXPECT_EQ(u.export_("zupoprint.output.filename"), "2012USt_9198012345678_EF.pdf");
    }
}

} // namespace
