/*
 * Runs the steps that look at one data block and pins down the return code, the error entries in
 * ergebnis and the log lines for each situation. Each test fills a block, calls process with the
 * fixture's fall, kontext and ergebnis, then compares all three outputs. A code such as 610001002
 * goes with entries in ergebnis, while the meta model step leaves ergebnis empty and reports
 * through the log alone. Loops over case tables must assign a new ergebnis before each call,
 * because entries from an earlier case would otherwise count for the next one.
 */
#include "comp/zupoxal2/steps/BlockChecks.h"

#include "PruefschrittHilfen.h"
#include "rules/meta/IMetaDatenartVZApp.h"

#include <climits>
#include <set>
#include <stdexcept>

namespace zupo::test {
namespace {

using namespace zupo::xal2;
using Ids = std::vector<std::string>;

class BlockChecksTest : public PruefschrittTest {};

// The field is required for a signed case and forbidden for an unsigned one. Blank text counts as
// absent: signed with two spaces gives 10442, just as a missing field does, and unsigned with a
// space and a tab gives no entry.
TEST_F(BlockChecksTest, AuthentificationAgainstSigning)
{
    const XALIdentifier feld("/USt2A/Nicht_zugeordnet/3000013");
    struct Fall {
        bool signiert;
        // A null pointer keeps setWert from being called at all, so a missing field and a blank
        // one are tested as separate inputs.
        const char* wert; // null: field absent
        Ids ids;
    } const faelle[] = {
        {false, "x", {"10441"}}, {true, nullptr, {"10442"}}, {true, "  ", {"10442"}},
        {false, " \t", {}},      {false, nullptr, {}},       {true, "x", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.signiert ? "signed " : "unsigned ") + (f.wert ? f.wert : "(absent)"));
        XALErklDaten block;
        block.setNutzdatenTicket("T1");
        if (f.wert != nullptr)
            block.setWert(feld, f.wert);
        fall.signiert = f.signiert;
        ergebnis = BearbeitungsErgebnis();
        // The code depends only on whether an entry was made: 10441 and 10442 both go with
        // 610001002.
        EXPECT_EQ(CheckAuthentification::create(feld)->process(fall, block, kontext, ergebnis),
                  f.ids.empty() ? 0 : 610001002);
        EXPECT_EQ(fehlerIds(), f.ids);
    }
    EXPECT_TRUE(fehlerLog().empty());
}

// Each recorded field gives its own entry, even when the identifier repeats. The entries come in
// identifier order rather than in the order of adding: 3000901 is added last but expected first,
// then the two for 3008401.
TEST_F(BlockChecksTest, UnusableUntersachbereicheGiveOneEntryEach)
{
    // INT_MIN is the extreme value for an Untersachbereich. The message text below shows it as
    // "@-2", whereas the value -2 leaves that part out of the text entirely.
    const XALIdentifier feld("/USt2A/Nicht_zugeordnet/3008401", {1, 2}, INT_MIN);
    EXPECT_EQ(CheckNotParsableUntersachbereiche::create()->process(fall, daten, kontext, ergebnis), 0);

    daten.addFeldMitUngueltigemUsb(feld, "x");
    daten.addFeldMitUngueltigemUsb(feld, "");
    daten.addFeldMitUngueltigemUsb(XALIdentifier("/USt2A/Nicht_zugeordnet/3000901", {1, 1}, -2), "y");
    // The private Kennnummer is stored under the same identifier as the field, and that is how
    // "PK9" gets into the entry for 3000901. The 3008401 entry has none and carries an empty text
    // there.
    daten.addPrivateKennnummer(XALIdentifier("/USt2A/Nicht_zugeordnet/3000901", {1, 1}, -2), "PK9");
    EXPECT_EQ(CheckNotParsableUntersachbereiche::create()->process(fall, daten, kontext, ergebnis), 610001002);

    ASSERT_EQ(ergebnis.getFehler().size(), 3u);
    // The two indices appear in reverse order as separate members but in their own order in the
    // text. For {1, 2} in the next expected entry that means "2", "1" and then "/1.2".
    const BearbeitungsMeldung erwartet{"T1",
                                       "3000901",
                                       "1",
                                       "1",
                                       "y",
                                       "PK9",
                                       "formalePruefung",
                                       "keinUsbAngegeben",
                                       "Für das Feld '$3000901/1.1@y$' wurde kein oder ein ungültiger USB angegeben."};
    EXPECT_EQ(ergebnis.getFehler()[0], erwartet);
    const BearbeitungsMeldung erstes{"T1",
                                     "3008401",
                                     "2",
                                     "1",
                                     "x",
                                     "",
                                     "formalePruefung",
                                     "keinUsbAngegeben",
                                     "Für das Feld '$3008401/1.2@-2@x$' wurde kein oder ein ungültiger USB angegeben."};
    EXPECT_EQ(ergebnis.getFehler()[1], erstes);
    // The unusable number is not passed on in the entry: the member stays empty although the
    // identifier carries INT_MIN.
    EXPECT_EQ(ergebnis.getFehler()[2].untersachbereich, "");
    EXPECT_TRUE(testLogger().zeilen.empty());

    // A bare XALDaten makes the step return 610001032 instead of the code for unusable fields.
    XALDaten block("");
    EXPECT_EQ(CheckNotParsableUntersachbereiche::create()->process(fall, block, kontext, ergebnis), 610001032);
}

TEST_F(BlockChecksTest, UnusableUsbTextAsTheReaderRecordsIt)
{
    // The reader records such a field with no Untersachbereich.
    daten.addFeldMitUngueltigemUsb(XALIdentifier("/USt2A/Nicht_zugeordnet/3008401", {1, 2}, -2), "x");
    // With -2 the text reads "$3008401/1.2@x$": the indices are followed directly by the value,
    // with no part for the Untersachbereich.
    EXPECT_EQ(CheckNotParsableUntersachbereiche::create()->process(fall, daten, kontext, ergebnis), 610001002);
    const BearbeitungsMeldung erwartet{"T1",
                                       "3008401",
                                       "2",
                                       "1",
                                       "x",
                                       "",
                                       "formalePruefung",
                                       "keinUsbAngegeben",
                                       "Für das Feld '$3008401/1.2@x$' wurde kein oder ein ungültiger USB angegeben."};
    ASSERT_EQ(ergebnis.getFehler().size(), 1u);
    EXPECT_EQ(ergebnis.getFehler()[0], erwartet);
}

// Two findings are combined here. 10422 and 10010 are entries in ergebnis, while an unusable
// recipient number gives 610001038 and one log line. When both occur, as for "91x8", the code is
// 610001038 and the entry is still made.
TEST_F(BlockChecksTest, Empfaenger)
{
    // 919 is listed as known so that the three-digit recipient passes the lookup and its case
    // fails on the tax number comparison alone.
    finanzamt.bekannteFinanzamtsnummern = {9198, 919};
    // With art "F" and ordNrArt "S", the trimmed recipient is compared with the first four
    // characters of the trimmed tax number: 9198 against 9199 gives 10010. Art "L" gives 10422 and
    // skips that comparison. Art "X" passes even with the unknown number 1234.
    struct Fall {
        const char* empfaenger;
        const char* art;
        const char* ordNrArt;
        const char* stnr;
        Ids ids;
        int code;
    } const faelle[] = {
        {" 9198 ", "F", "S", "9199012345678", {"10010"}, 610001002},
        {"9198", " F ", "S", " 9198012345678", {}, 0},
        {"9198", "L", "S", "9199012345678", {"10422"}, 610001002},
        {"", "F", "O", "", {"10422"}, 610001038},
        {"91x8", "F", "S", "9198012345678", {"10010"}, 610001038},
        {"9197", "F", "O", "", {}, 610001038},
        {"-9198", "F", "O", "", {}, 610001038},
        {"9198", "F", "S", "919", {"10010"}, 610001002},
        // A tax number shorter than four characters differs from every recipient, an equal one too.
        {"919", "F", "S", " 919 ", {"10010"}, 610001002},
        {"", "F", "S", "", {"10422", "10010"}, 610001038},
        {"9198", "F", "O", "", {}, 0},
        {"9198", "F", " S", "1", {}, 0}, // ordNrArt is compared untrimmed
        {"1234", "X", "S", "9", {}, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string("'") + f.empfaenger + "' " + f.art);
        // The log outlives a single call, so it is cleared for each case; otherwise the exact
        // comparison below would see lines from earlier cases.
        testLogger().reset();
        ergebnis = BearbeitungsErgebnis();
        daten.setEmpfaenger(f.empfaenger);
        daten.setEmpfaengerId(f.art);
        daten.setOrdNrArt(f.ordNrArt);
        daten.setStNr(f.stnr);
        EXPECT_EQ(CheckErklEmpfaenger::create()->process(fall, daten, kontext, ergebnis), f.code);
        EXPECT_EQ(fehlerIds(), f.ids);
        // Only the unusable recipient is logged; a case with nothing but entries must leave the
        // error log empty.
        EXPECT_EQ(fehlerLog(),
                  f.code == 610001038 ? Ids{"Ungueltiger Eintrag im Empfaenger im NutzdatenHeader"} : Ids{});
    }
}

TEST_F(BlockChecksTest, EingefuegtKennzeichenOnTheRealMetaModel)
{
    const auto& meta = formularMeta();
    const auto check = CheckEingefuegtKennzeichen::create(meta);

    daten.setWert(XALIdentifier(lookupPfadName("3000013", meta)), "x");
    daten.setStNr("9198012345678"); // a Vorsatz field, known to the meta model
    EXPECT_EQ(check->process(fall, daten, kontext, ergebnis), 0);
    EXPECT_TRUE(testLogger().zeilen.empty());

    // Every occurrence is logged, also the second row of one field.
    const std::string pfad70 = lookupPfadName("0100070", meta);
    daten.setWert(XALIdentifier("/USt2A/Nicht_zugeordnet/9999999"), "u");
    daten.setWert(XALIdentifier("/USt2A/Nicht_zugeordnet/9999999", {1, 2}), "u");
    // Neither "K7Q" nor "1" contains J or P, so the mark has to come from the meta model's
    // information on the field, not from its value.
    daten.setWert(XALIdentifier(pfad70), "K7Q");
    daten.setWert(XALIdentifier(pfad70, {1, 2}), "K7Q");
    daten.setWert(XALIdentifier(lookupPfadName("0100076", meta)), "1");
    EXPECT_EQ(check->process(fall, daten, kontext, ergebnis), 610301106);
    const auto meldung = [](const std::string& pfad) {
        return "Nutzdaten enthalten das Feld \"" + pfad + "\" mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\"";
    };
    EXPECT_EQ(fehlerLog(), (Ids{meldung(pfad70), meldung(pfad70), meldung("/ESt1A/Nicht_zugeordnet/0100076")}));
    // Unknown fields are warned about once per occurrence, and they neither appear among the
    // errors nor keep the marked fields from being found.
    EXPECT_EQ(testLogger().texte(zupo::plugin2::iface::LogLevel::Warn),
              Ids(2, "Unbekanntes Feld \"/USt2A/Nicht_zugeordnet/9999999\" - Meta-Informationen nicht gefunden, "
                     "evtl. ist der XML-Datensatz nicht korrekt aufgebaut."));
    EXPECT_TRUE(ergebnis.getFehler().empty());
}

// A meta model whose field lookup fails.
class KaputteMeta : public tarvikrules_27_0::IMetaDatenartVZApp {
public:
    const std::set<std::string>& getSchluessel() const override { return schluessel_; }
    const std::string& getName() const override { return name_; }
    const boost::any& getWert(const std::string&) const override { return wert_; }
    // The one accessor that throws. The others return references, which is why they need members
    // to refer to.
    boost::any getWertParams(const std::string&, const std::vector<boost::any>&) const override
    {
        throw std::runtime_error("Tabelle fehlt");
    }

private:
    std::set<std::string> schluessel_;
    std::string name_;
    boost::any wert_;
};

// Two values are set but one message is expected: the first failing lookup ends the run. The
// exception does not leave process; its text is appended to the log line and the result is
// 610001032.
TEST_F(BlockChecksTest, EingefuegtKennzeichenWithFailingMetaModel)
{
    const KaputteMeta meta;
    daten.setStNr("1");
    daten.setZeitraum("2012");
    EXPECT_EQ(CheckEingefuegtKennzeichen::create(meta)->process(fall, daten, kontext, ergebnis), 610001032);
    EXPECT_EQ(fehlerLog(), Ids{"Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu "
                               "\"/Vorsatzdat/Vorsatzdaten/StNr\" : Tabelle fehlt"});
}

} // namespace
} // namespace zupo::test
