#include "rules/run/CheckCommand.h"

#include "LaufTestHilfen.h"
#include "rules/meta/DatenImpl.h"
#include "rules/meta/ErgebnisFacade.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace tarvikrules_27_0 {
namespace {

using K = IFormaleFehlerConstants;
using test::AufzeichnenderLogger;
using test::TestFormat;
using TestMeta = test::FakeMetaDataValidierung;

// One run over in-memory data with the stand-in metadata.
struct Lauf {
    // Switches the info and error log on, because several tests count or compare the info texts.
    Lauf()
    {
        // The braces hold the highest allowed index per position: form numbers 1 to 3 and rows 1
        // to 5, so {4, 1} gives zuGrosseLfdNummer and {1, 6} gives zuGrosseZeile. The -2 stands
        // for a field without USB.
        meta.feld("A", "/E/G/A", {3, 5}, -2, &format);     // form number and row
        // With three positions the middle one is the context instance: {1, 5, 1} exceeds its
        // maximum of 4 and gives zuGrosseKontextnummer.
        meta.feld("K", "/E/G/K", {2, 4, 9}, -2, &format);  // form, context instance, row
        meta.feld("U", "/Anl/G/U", {9, 1}, 3, &format);    // in a container with up to 3 USBs
        // Acts as an ordinary field until a test puts "IX" into meta.usbIndexFelderNamen.
        meta.feld("IX", "/Anl/G/IX", {9, 1}, 3, &format);  // possible USB index field
        // The null format makes the run pass over values of this field: even an empty one is
        // neither reported nor registered.
        meta.feld("O", "/E/G/O", {1, 1}, -2, nullptr);     // without format definition
        // An occurrence of this field can't pass: zero given indices are an error even where zero
        // are expected.
        meta.feld("N", "/E/G/N", {}, -2, &format);         // without indices
        logger.infoAn = logger.errorAn = true;
    }

    // Takes the external path such as "/E/G/A"; after the run the context is asked with the
    // internal name, here "A". Pass -2 as usb for an occurrence without USB.
    void setze(const std::string& pfad, std::vector<int> indizes, int usb, const std::string& wert)
    {
        daten.setWert(IdentifierImpl(pfad, std::move(indizes), usb), wert);
    }

    // The returned reference points into the command member, so a second call on the same Lauf
    // leaves an earlier reference dangling. The result facade isn't emptied here either; entries
    // of a further run would be added to the old ones.
    CheckCommand& lauf(std::int32_t regelart = REGELART_ALLE, const std::set<IdentifierImpl>* relevant = nullptr)
    {
        // Has to be set before the command is built from modus in the next step.
        modus.regelart = regelart;
        command = std::make_unique<CheckCommand>(nullptr, modus, &meta, &logger);
        // Must come before checkFormal, which throws a runtime_error when the context has no data.
        command->getKontext().setDaten(&daten);
        command->checkFormal(&ergebnis, relevant);
        return *command;
    }

    const std::vector<ErgebnisFacadeEintrag>& eintraege() const { return ergebnis.getEintraege(); }

    // Declared before meta, which is given its address for the fields; it also records the values
    // that reached the format check.
    TestFormat format;
    TestMeta meta;
    DatenImpl daten;
    ErgebnisFacade ergebnis;
    AufzeichnenderLogger logger;
    ValidierungsModus modus;
    // Declared last and therefore destroyed first, while the metadata, data and logger it was
    // given pointers to still exist.
    std::unique_ptr<CheckCommand> command;
};

// GoogleTest builds a new fixture object per test, so data, entries and log start empty each time.
class FormalPruefungTest : public ::testing::Test, public Lauf {
};

// One occurrence with the single error it must cause: the first four members are the input, the
// others the expected entry.
struct LaufFall {
    const char* pfad;
    std::vector<int> indizes;
    int usb;
    std::string wert;
    const char* id;
    std::string text;
    // Whether the error also writes an info line. In the table the errors for too small index,
    // context or USB numbers are reported without one.
    bool geloggt;
};

// Each row breaks a rule that the run checks itself or names an unknown path, so none of the
// values may get as far as the format.
TEST_F(FormalPruefungTest, JedeFormaleFehlerIdDesLaufsMitIhremText)
{
    const LaufFall faelle[] = {
        {"/E/G/A", {1}, -2, "w", "falscheAnzahlIndices",
         "Für das Feld '/E/G/A' wurden 1 Indices spezifiziert, aber 2 Indices erwartet.", true},
        {"/E/G/A", {0, 1}, -2, "w", "zuKleineLfdNummer",
         "Das Feld '$/E/G/A/0.1$' befindet sich auf einem Vordruck mit ungültiger Nummer.", false},
        {"/E/G/K", {1, 2, 0}, -2, "w", "zuKleineZeile", "Das Feld '$/E/G/K/1.0$' hat eine ungültige Zeilennummer.",
         false},
        {"/E/G/K", {1, 0, 3}, -2, "w", "zuKleineKontextnummer",
         "Die Instanznummer für Kontext '/E/G' wurde mit 0 spezifiziert, es sind aber nur Zahlen größer 0 erlaubt.",
         false},
        {"/E/G/A", {4, 1}, -2, "w", "zuGrosseLfdNummer",
         "Laufende Nummer für das Feld '$/E/G/A/4.1$' ist größer als die maximal erlaubte laufende Nummer.", true},
        {"/E/G/A", {1, 6}, -2, "w", "zuGrosseZeile",
         "Zeilenangabe für das Feld '$/E/G/A/1.6$' ist größer als die maximal erlaubte Zeilenangabe.", true},
        {"/E/G/K", {1, 5, 1}, -2, "w", "zuGrosseKontextnummer",
         "Die Instanznummer für Kontext '/E/G' wurde mit 5 spezifiziert, es sind aber maximal 4 erlaubt.", true},
        {"/E/G/A", {1, 1}, 1, "w", "usbAngegebenBeiMaxUsbNull",
         "Für das Feld '$/E/G/A/1.1@1$' wurde ein USB angegeben, obwohl es auf einem Vordruck ohne USB liegt.", true},
        {"/Anl/G/U", {1, 1}, -2, "w", "keinUsbAngegeben",
         "Für das Feld '$/Anl/G/U/1.1$' wurde kein oder ein ungültiger USB angegeben.", true},
        {"/Anl/G/U", {1, 1}, 4, "w", "zuGrosserUsb",
         "Der angegebene USB für das Feld '$/Anl/G/U/1.1@4$' ist größer als der maximal erlaubte USB.", true},
        {"/Anl/G/U", {1, 1}, 0, "w", "zuKleinerUsb", "Das Feld '$/Anl/G/U/1.1@0$' hat einen ungültigen USB.", false},
        {"/E/G/A", {1, 1}, -2, std::string(100000, 'x'), "wertZuLang",
         "Der Wert des Feldes '$/E/G/A/1.1$' überschreitet die maximal erlaubte Anzahl an Zeichen.", true},
        {"/E/G/A", {1, 1}, -2, "", "feldLeer", "Der Wert des Feldes '$/E/G/A/1.1$' darf kein Leerstring sein.", true},
        {"/E/G/A", {1, 1}, -2, "a\x80", "ZeichenNichtImZeichensatz",
         "Das Feld '$/E/G/A/1.1$' enthält ein oder mehrere ungültige Zeichen.", true},
        {"/E/G/A", {1, 1}, -2, " a", "fuehrendesBlank",
         "Der Wert des Feldes '$/E/G/A/1.1$' darf nicht mit einem Leerzeichen beginnen.", true},
        {"/E/G/A", {1, 1}, -2, "a ", "nachfolgendesBlank",
         "Der Wert des Feldes '$/E/G/A/1.1$' darf nicht mit einem Leerzeichen enden.", true},
        {"/E/G/X", {1, 2}, 1, "w", "feldUnbekannt",
         "Das Feld '$/E/G/X/0.0@0$' wird im angegebenen Veranlagungszeitraum bzw. bei der angegebenen "
         "Veranlagungsart nicht unterstützt.",
         true},
    };
    // A fresh Lauf per row makes "exactly one entry" a valid expectation.
    for (const LaufFall& fall : faelle) {
        SCOPED_TRACE(fall.id);
        Lauf lokal;
        lokal.setze(fall.pfad, fall.indizes, fall.usb, fall.wert);
        CheckCommand& cmd = lokal.lauf();

        // Fatal on purpose: front() below needs an entry.
        ASSERT_EQ(1u, lokal.eintraege().size());
        const ErgebnisFacadeEintrag& e = lokal.eintraege().front();
        EXPECT_EQ(fall.id, e.id);
        EXPECT_EQ(fall.text, e.text);
        EXPECT_EQ(K::formalePruefung, e.regel);
        EXPECT_EQ(1, e.kategorie);
        EXPECT_EQ(0, e.art);
        // The entry has two field slots, and a formal error fills both with the same field.
        EXPECT_EQ(e.feld, e.feld2);
        const std::vector<std::string> infos = lokal.logger.texte("info");
        EXPECT_EQ(fall.geloggt ? 1u : 0u, infos.size());
        if (fall.geloggt) {
            // find answering 0 means that the line starts with this text.
            EXPECT_EQ(0u, infos.front().find("Feld <")) << infos.front();
        }
        EXPECT_EQ(0u, lokal.format.gepruefteWerte.size()) << "the run refuses the value itself";
        EXPECT_FALSE(cmd.getKontext().getRegistrierteFelder().erlaubt({fall.usb}));
    }
}

// The log line names the field in front and quotes the template with <fieldName> still in it,
// whereas the result entry carries the replaced text.
TEST_F(FormalPruefungTest, LogzeileNenntIdUndUnersetztenText)
{
    setze("/E/G/A", {1, 1}, -2, "");
    lauf();
    ASSERT_EQ(1u, logger.texte("info").size());
    EXPECT_EQ("Feld </E/G/A/1.1> hat formalen Fehler feldLeer: Der Wert des Feldes '$<fieldName>$' darf kein "
              "Leerstring sein.",
              logger.texte("info").front());
}

// The count matches the metadata, 0 of 0, and is still refused, which explains the odd expected
// text. The value must not reach the context.
TEST_F(FormalPruefungTest, VorkommenOhneIndizesIstFalscheAnzahlIndices)
{
    setze("/E/G/N", {}, -2, "w");
    CheckCommand& cmd = lauf();
    ASSERT_EQ(1u, eintraege().size());
    EXPECT_EQ(K::falscheAnzahlIndices, eintraege()[0].id);
    EXPECT_EQ("Für das Feld '/E/G/N' wurden 0 Indices spezifiziert, aber 0 Indices erwartet.", eintraege()[0].text);
    EXPECT_FALSE(cmd.getKontext().hatWert(IdentifierImpl("N", {}, -2)));
}

// 99999 characters are the longest accepted value, 100000 the shortest refused one. A value
// refused for its length excludes its field, unlike an index error.
TEST_F(FormalPruefungTest, WertlaengeGrenze)
{
    setze("/E/G/A", {1, 1}, -2, std::string(99999, 'x'));
    setze("/E/G/A", {1, 2}, -2, std::string(100000, 'x'));
    CheckCommand& cmd = lauf();
    ASSERT_EQ(1u, eintraege().size());
    EXPECT_EQ(K::wertZuLang, eintraege()[0].id);
    EXPECT_EQ(IdentifierImpl("/E/G/A", {1, 2}, -2), eintraege()[0].feld);
    EXPECT_EQ(99999u, cmd.getKontext().getWert(IdentifierImpl("A", {1, 1}, -2)).size());
    EXPECT_TRUE(cmd.getKontext().isAusgeschlossen(IdentifierImpl("A", {1, 2}, -2)));
}

// Only the pair CR LF is turned into LF; a lone CR stays, also at the end. The format check and
// the context both see the converted value.
TEST_F(FormalPruefungTest, CrLfWirdZuLfVorDerPruefung)
{
    setze("/E/G/A", {1, 1}, -2, "A\r\nB\rC\r");
    CheckCommand& cmd = lauf();
    EXPECT_TRUE(eintraege().empty());
    ASSERT_EQ(1u, format.gepruefteWerte.size());
    EXPECT_EQ("A\nB\rC\r", format.gepruefteWerte[0]);
    EXPECT_EQ("A\nB\rC\r", cmd.getKontext().getWert(IdentifierImpl("A", {1, 1}, -2)));
}

// Covers the outcomes side by side: a passing value is registered, a value error excludes the
// field, and an index error or a missing format does neither.
TEST_F(FormalPruefungTest, GueltigeWerteInternRegistriertFehlerhafteAusgeschlossen)
{
    setze("/E/G/A", {1, 1}, -2, "1,5");
    setze("/E/G/A", {2, 3}, -2, "FALSCH");
    setze("/E/G/A", {3, 6}, -2, "7");   // row too large: neither registered nor excluded
    setze("/E/G/O", {1, 1}, -2, "");    // no format: skipped silently
    CheckCommand& cmd = lauf();
    const CheckKontext& kontext = cmd.getKontext();

    const IdentifierImpl gut("A", {1, 1}, -2);
    // The context keeps both forms: the delivered text "1,5" and the result of the format's
    // konvertiere, "1.5".
    EXPECT_EQ("1,5", kontext.getWert(gut));
    EXPECT_EQ("1.5", kontext.getKonvertierterWert(gut));
    EXPECT_FALSE(kontext.isAusgeschlossen(gut));
    // Form numbers 2 and 3 also occur in the data, but their values fail, so the maximum stays at
    // 1.
    EXPECT_EQ(1, kontext.getMaxLfdNr()) << "only the passing value is registered";

    const IdentifierImpl falsch("A", {2, 3}, -2);
    EXPECT_FALSE(kontext.hatWert(falsch));
    EXPECT_TRUE(kontext.isAusgeschlossen(falsch));

    const IdentifierImpl indexFehler("A", {3, 6}, -2);
    EXPECT_FALSE(kontext.hatWert(indexFehler));
    EXPECT_FALSE(kontext.isAusgeschlossen(indexFehler));
    EXPECT_FALSE(kontext.hatWert(IdentifierImpl("O", {1, 1}, -2)));

    // The entries follow the data, so the value error at {2, 3} comes before the row error at {3,
    // 6}.
    ASSERT_EQ(2u, eintraege().size());
    EXPECT_EQ(K::zahlHatUngueltigeZeichen, eintraege()[0].id);
    EXPECT_EQ("Das Feld '$/E/G/A/2.3$' darf nur einen ganzzahligen Wert enthalten.", eintraege()[0].text);
    EXPECT_EQ(K::zuGrosseZeile, eintraege()[1].id);

    // The set receives pointers to identifiers which the caller has to delete, as done at the end.
    // It holds just the field with the value error, under its external path; the index error is
    // absent.
    FeldMenge fehlerFelder;
    kontext.getFormalFehlerFelder(fehlerFelder);
    ASSERT_EQ(1u, fehlerFelder.size());
    EXPECT_EQ("/E/G/A", (*fehlerFelder.begin())->getName());
    delete *fehlerFelder.begin();
}

// Three occurrences of one unknown path, even with differing index counts, give one entry. It
// comes last although the path sorts first, and its indices are set to 0 because it stands for the
// path and not for one occurrence.
TEST_F(FormalPruefungTest, UnbekannterPfadEinmalNachAllenAnderenFehlern)
{
    setze("/A/B/C", {1, 1}, -2, "w");
    setze("/A/B/C", {1, 2}, -2, "w");
    setze("/A/B/C", {2, 1, 3}, -2, "w");
    setze("/E/G/A", {1, 1}, -2, "");
    lauf();
    ASSERT_EQ(2u, eintraege().size());
    EXPECT_EQ(K::feldLeer, eintraege()[0].id);
    EXPECT_EQ(K::feldUnbekannt, eintraege()[1].id);
    EXPECT_EQ(IdentifierImpl("/A/B/C", {0, 0}, -2), eintraege()[1].feld);
    EXPECT_EQ(0u, eintraege()[1].text.find("Das Feld '$/A/B/C/0.0$' wird"));
}

// A run for hints only reports and logs none of the errors, neither value, index nor unknown path.
// The fields with wrong values still have to be excluded.
TEST_F(FormalPruefungTest, NurHinweiseMeldetNichtsSchliesstAberAus)
{
    setze("/E/G/A", {1, 1}, -2, "FALSCH");
    setze("/E/G/A", {1, 2}, -2, " x");
    setze("/E/G/A", {0, 1}, -2, "x");
    setze("/X/Y", {1, 1}, -2, "x");
    CheckCommand& cmd = lauf(REGELART_HINWEIS);
    EXPECT_TRUE(eintraege().empty());
    EXPECT_TRUE(logger.texte("info").empty());
    EXPECT_TRUE(cmd.getKontext().isAusgeschlossen(IdentifierImpl("A", {1, 1}, -2)));
    EXPECT_TRUE(cmd.getKontext().isAusgeschlossen(IdentifierImpl("A", {1, 2}, -2)));
}

// A test identification number is reported like an error, but its value counts as valid: it is
// registered and not excluded, and the command counts it. Two occurrences give two entries and a
// count of 2.
TEST_F(FormalPruefungTest, TestIdNummerWirdGezaehltUndRegistriert)
{
    setze("/E/G/A", {1, 1}, -2, "TESTID");
    setze("/E/G/A", {1, 2}, -2, "TESTID");
    CheckCommand& cmd = lauf();
    EXPECT_EQ(2, cmd.getTestIdNrAnzahl());
    ASSERT_EQ(2u, eintraege().size());
    EXPECT_EQ(K::testIDNummer, eintraege()[0].id);
    EXPECT_EQ("Feld '$/E/G/A/1.1$': Test-Identifikationsnummer.", eintraege()[0].text);
    EXPECT_EQ("TESTID", cmd.getKontext().getWert(IdentifierImpl("A", {1, 2}, -2)));
    EXPECT_FALSE(cmd.getKontext().isAusgeschlossen(IdentifierImpl("A", {1, 1}, -2)));
}

// Characters are looked up as single bytes: LF, CR and the bytes A1, E4 and FF pass, while tab,
// NUL, 7F and A0 fail. The explicit length 3 keeps the NUL inside the string.
TEST_F(FormalPruefungTest, ZeichensatzWirdBytweiseGeprueft)
{
    const std::pair<std::string, bool> faelle[] = {
        {"a\nb\rc", true}, {"\xA1\xFF\xE4", true}, {"a\tb", false}, {"\x7F", false}, {"\xA0", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& fall : faelle) {
        Lauf lokal;
        lokal.setze("/E/G/A", {1, 1}, -2, fall.first);
        lokal.lauf();
        EXPECT_EQ(fall.second, lokal.eintraege().empty()) << fall.first;
    }
    // A byte beyond the stored flags is not allowed.
    meta.zeichensatz.assign(128, true);
    // Byte E4 is 228 and lies behind the 128 flags, so it is refused although all stored flags are
    // true.
    setze("/E/G/A", {1, 1}, -2, "\xE4");
    lauf();
    ASSERT_EQ(1u, eintraege().size());
    EXPECT_EQ(K::ZeichenNichtImZeichensatz, eintraege()[0].id);
}

// Row 0 in the relevant set matches any row, but form number 1 is binding: {1, 1} is checked,
// while the empty value at {2, 1} would give feldLeer if it were. Unknown paths are reported in a
// partial check too.
TEST_F(FormalPruefungTest, TeilpruefungPrueftNurRelevanteFelder)
{
    setze("/E/G/A", {1, 1}, -2, "a");
    setze("/E/G/A", {2, 1}, -2, "");
    setze("/E/G/K", {1, 1, 1}, -2, "");
    setze("/X/Y", {1, 1}, -2, "x");
    const std::set<IdentifierImpl> relevant{IdentifierImpl("A", {1, 0}, -2)};
    CheckCommand& cmd = lauf(REGELART_ALLE, &relevant);
    EXPECT_TRUE(cmd.getKontext().hatWert(IdentifierImpl("A", {1, 1}, -2)));
    EXPECT_FALSE(cmd.getKontext().hatWert(IdentifierImpl("K", {1, 1, 1}, -2)));
    ASSERT_EQ(1u, eintraege().size()) << "only the unknown path";
    EXPECT_EQ(K::feldUnbekannt, eintraege()[0].id);

    // An empty set means a full check, just like a null pointer.
    const std::set<IdentifierImpl> leer;
    Lauf ganz;
    ganz.setze("/E/G/K", {1, 1, 1}, -2, "k");
    EXPECT_TRUE(ganz.lauf(REGELART_ALLE, &leer).getKontext().hatWert(IdentifierImpl("K", {1, 1, 1}, -2)));
}

// Both paths lead to the same internal identifier A {1, 1}, so the value iterated later replaces
// the earlier one without an error.
TEST_F(FormalPruefungTest, SpaeteresVorkommenGewinnt)
{
    meta.feld("A", "/E/G/A2", {3, 5}, -2, &format); // a second path of the same field
    setze("/E/G/A", {1, 1}, -2, "erst");
    setze("/E/G/A2", {1, 1}, -2, "dann");
    CheckCommand& cmd = lauf();
    EXPECT_EQ("dann", cmd.getKontext().getWert(IdentifierImpl("A", {1, 1}, -2)));
}

// Data whose iterator hands out its values itself and which count the values asked for by identifier.
class ZaehlendeDaten : public IDaten {
public:
    using Werte = std::map<IdentifierImpl, std::string>;
    // Walks the map directly and never calls getWert of the data, so the query counter stays
    // untouched. The identifier and value may only be read while isValid answers true.
    class Iterator : public IDatenIterator {
    public:
        Iterator(Werte::const_iterator position, Werte::const_iterator ende) : position_(position), ende_(ende) {}
        bool isValid() const override { return position_ != ende_; }
        void next() override { ++position_; }
        const IIdentifier& getIdentifier() const override { return position_->first; }
        std::string getWert() const override { return position_->second; }

    private:
        Werte::const_iterator position_;
        Werte::const_iterator ende_;
    };

    // Builds an IdentifierImpl from the interface, since the map is keyed by that type. A missing
    // field answers an empty string but is counted as well.
    std::string getWert(const IIdentifier& feld) const override
    {
        ++abfragen;
        const auto it = werte.find(IdentifierImpl(feld.getName(), feld.getIndizes(), feld.getUsb()));
        return it == werte.end() ? std::string() : it->second;
    }
    std::string getFeldtext(const IIdentifier& feld) const override { return feld.getName(); }
    // Hands a new object to the caller, who has to delete it.
    IDatenIterator* createIterator() const override { return new Iterator(werte.begin(), werte.end()); }

    Werte werte;
    // Mutable because the const getWert has to count.
    mutable int abfragen = 0;
};

// Guards the cost of a run: checkFormal must take the value along with the identifier from the
// iterator instead of looking it up again, hence zero queries for three values.
TEST_F(FormalPruefungTest, JederWertKommtVomIteratorOhneZweiteSuche)
{
    ZaehlendeDaten gezaehlt;
    gezaehlt.werte[IdentifierImpl("/E/G/A", {1, 1}, -2)] = "1";
    gezaehlt.werte[IdentifierImpl("/E/G/A", {1, 2}, -2)] = "2";
    gezaehlt.werte[IdentifierImpl("/Anl/G/U", {1, 1}, 2)] = "3";
    CheckCommand cmd(nullptr, modus, &meta, &logger);
    cmd.getKontext().setDaten(&gezaehlt);
    cmd.checkFormal(&ergebnis, nullptr);
    EXPECT_TRUE(eintraege().empty());
    EXPECT_EQ(0, gezaehlt.abfragen);
    EXPECT_EQ("2", cmd.getKontext().getWert(IdentifierImpl("A", {1, 2}, -2)));
    EXPECT_EQ("3", cmd.getKontext().getWert(IdentifierImpl("U", {1, 1}, 1)));
}

// The USBs of the data are renumbered from 1 without gaps for the run; the register keeps the way
// back to the delivered identifier.
TEST_F(FormalPruefungTest, UsbNummerierungOhneIndexfelder)
{
    setze("/Anl/G/U", {1, 1}, 3, "drei");
    setze("/Anl/G/U", {1, 1}, 2, "zwei");
    CheckCommand& cmd = lauf();
    EXPECT_TRUE(eintraege().empty());
    const CheckKontext& kontext = cmd.getKontext();
    // The data iterate USB 2 before USB 3, so they become run numbers 1 and 2.
    EXPECT_EQ("zwei", kontext.getWert(IdentifierImpl("U", {1, 1}, 1)));
    EXPECT_EQ("drei", kontext.getWert(IdentifierImpl("U", {1, 1}, 2)));
    // The allowed maximum comes from the metadata of the container, the count below from the USBs
    // that really occur.
    EXPECT_EQ(3, cmd.getMaxErlaubterUsb());
    EXPECT_EQ(2, kontext.getAnzahlUsb());
    EXPECT_EQ(IdentifierImpl("/Anl/G/U", {1, 1}, 3),
              kontext.getUsbRegister().getOriginalIdentifier(IdentifierImpl("U", {1, 1}, 2)));
}

// With index fields the delivered USB number no longer decides: two form instances under USB 3
// with different index values become two run numbers. They are numbered in data order, not by
// value, so 40 gets 1 and 30 gets 2.
TEST_F(FormalPruefungTest, UsbNummerierungMitIndexfeldern)
{
    meta.usbIndexFelderNamen = {"IX"};
    // Two form instances, both delivered under USB 3, with the index values 40 and 30.
    setze("/Anl/G/IX", {1, 1}, 3, "40");
    setze("/Anl/G/U", {1, 1}, 3, "u-vierzig");
    setze("/Anl/G/IX", {2, 1}, 3, "30");
    setze("/Anl/G/U", {2, 1}, 3, "u-dreissig");
    CheckCommand& cmd = lauf();
    EXPECT_TRUE(eintraege().empty());
    const CheckKontext& kontext = cmd.getKontext();
    EXPECT_FALSE(kontext.getUsbRegister().istFehlerhaft());
    EXPECT_EQ("u-vierzig", kontext.getWert(IdentifierImpl("U", {1, 1}, 1)));
    EXPECT_EQ("u-dreissig", kontext.getWert(IdentifierImpl("U", {2, 1}, 2)));
    EXPECT_EQ("40", kontext.getUsbRegister().getWertText(1));
    EXPECT_EQ("30", kontext.getUsbRegister().getWertText(2));
    EXPECT_EQ(2, kontext.getAnzahlUsb());
    EXPECT_EQ(IdentifierImpl("/Anl/G/U", {2, 1}, 3),
              kontext.getUsbRegister().getOriginalIdentifier(IdentifierImpl("U", {2, 1}, 2)));
}

// An index value that is no number must not end the run: the register is marked as faulty and the
// other values are still registered.
TEST_F(FormalPruefungTest, UsbIndexfeldOhneZahlMarkiertDasRegister)
{
    meta.usbIndexFelderNamen = {"IX"};
    setze("/Anl/G/IX", {1, 1}, 1, "abc");
    setze("/Anl/G/U", {1, 1}, 1, "u");
    // Declared outside the macro, which puts its statement into a block of its own.
    CheckCommand* cmd = nullptr;
    ASSERT_NO_THROW(cmd = &lauf());
    EXPECT_TRUE(cmd->getKontext().getUsbRegister().istFehlerhaft());
    EXPECT_TRUE(cmd->getKontext().hatWert(IdentifierImpl("U", {1, 1}, 1)));
}

// The second argument is the zero-based position of the last path segment to keep: 1 keeps "/A/B".
// A position at or behind the last segment answers the whole path.
TEST_F(FormalPruefungTest, KontextName)
{
    EXPECT_EQ("/A/B", CheckCommand::kontextName("/A/B/C/D", 1));
    EXPECT_EQ("/A", CheckCommand::kontextName("/A/B/C/D", 0));
    EXPECT_EQ("/A/B/C", CheckCommand::kontextName("/A/B/C/D", 2));
    EXPECT_EQ("/A/B/C/D", CheckCommand::kontextName("/A/B/C/D", 3));
    EXPECT_EQ("/A/B/C/D", CheckCommand::kontextName("/A/B/C/D", 7));
}

// Builds the command by hand because lauf would set the data.
TEST_F(FormalPruefungTest, OhneDatenKlarerFehler)
{
    command = std::make_unique<CheckCommand>(nullptr, modus, &meta, &logger);
    EXPECT_THROW(command->checkFormal(&ergebnis, nullptr), std::runtime_error);
}

} // namespace
} // namespace tarvikrules_27_0
