/*
 * Runs the date, instance and row operators of the controller against small tables of cases. Where
 * cases differ in their data, each builds a fresh Umgebung, fills or excludes cells and then calls
 * the operator. Dates are compared as text: the date itself or "kein", followed by "a" if the
 * result can still change and "n" if it is not relevant. Operators answering with a code give 2
 * when their condition is not met and 0 or 1 when it is, with 1 expected where data filled in
 * later could undo the hit.
 */
#include "OperatorTestUmgebung.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tarvikrules_27_0 {
namespace optest {
namespace {

// A case for operators that read a single cell; erwartet is the text form of the result and name
// only labels a failure.
struct FeldFall {
    const char* name;
    const char* feld;
    const char* wert; // nullptr: no value; "!": excluded
    const char* erwartet;
};

// Registers the field's value in row 1 (or excludes it) as a case asks.
void setzeFall(Umgebung& u, const FeldFall& fall)
{
    // The cell stays unset, which the operators must report as "kein a", since a value may still
    // arrive.
    if (fall.wert == nullptr)
        return;
    // Comparing the char pointer directly would compare addresses, hence the std::string.
    if (std::string(fall.wert) == "!")
        u.schliesseAus(fall.feld, {1, 1});
    else
        u.setze(fall.feld, {1, 1}, fall.wert);
}

TEST(DatumsOperatorTest, GetDatumLiestMitDemFormatDesFeldes)
{
    // The format comes from the field, not from the look of the value: "15.08.2012" gives no date
    // in T. Only DT accepts 00 for unknown parts and completes them with 1, so 00.00.2012 becomes
    // 1 January.
    const FeldFall faelle[] = {
        {"Datum", "D", "15.08.2012", "2012-08-15"},
        {"leer", "D", nullptr, "kein a"},
        {"ausgeschlossen", "D", "!", "kein n"},
        {"unmoeglicher Tag", "D", "31.02.2012", "kein"},
        {"passt nicht zum Muster", "D", "15.08", "kein"},
        {"kein Datumsformat", "T", "15.08.2012", "kein"},
        {"Tag unbekannt", "DT", "00.08.2012", "2012-08-01"},
        {"Tag und Monat unbekannt", "DT", "00.00.2012", "2012-01-01"},
        {"teilbekannt, aber zu kurz", "DT", "00.08", "kein"},
    };
    for (const FeldFall& fall : faelle) {
        Umgebung u;
        setzeFall(u, fall);
        EXPECT_EQ(text(u.controller.getDatum(IdentifierImpl(fall.feld, {1, 1}, -2))), fall.erwartet) << fall.name;
    }
    Umgebung u;
    u.setze("D", {1, 1}, "01.02.2012");
    // The same operator also takes a field reference as text. With KEIN_BEZUG the row part e leads
    // to row 1, where the value was put.
    EXPECT_EQ(text(u.controller.getDatum(KEIN_BEZUG, "D@-2@1@e")), "2012-02-01");
}

TEST(DatumsOperatorTest, BeideEndenEinesDatumsbereichs)
{
    // fall.erwartet holds the start of the range and ende its end. The values carry no year, so
    // the start falls in 2012; an end that lies before the start in the calendar moves to the next
    // year, as 31.01 after 01.11 becomes 2013-01-31.
    const struct {
        FeldFall fall;
        const char* ende;
    } faelle[] = {
        {{"Quartal", "R", "01.04-30.06", "2012-04-01"}, "2012-06-30"},
        {{"ueber den Jahreswechsel", "R", "01.11-31.01", "2012-11-01"}, "2013-01-31"},
        {{"leer", "R", nullptr, "kein a"}, "kein a"},
        {{"ausgeschlossen", "R", "!", "kein n"}, "kein n"},
        {{"kein Bereichsformat", "D", "15.08.2012", "kein"}, "kein"},
        {{"kein Datum", "R", "xx-yy", "kein"}, "kein"},
    };
    for (const auto& f : faelle) {
        Umgebung u;
        setzeFall(u, f.fall);
        const IdentifierImpl feld(f.fall.feld, {1, 1}, -2);
        EXPECT_EQ(text(u.controller.getDatumBereichAnfang(feld)), f.fall.erwartet) << f.fall.name;
        EXPECT_EQ(text(u.controller.getDatumBereichEnde(feld)), f.ende) << f.fall.name;
    }
}

TEST(DatumsOperatorTest, GetDatumMitFormatVervollstaendigtZumGewaehltenEnde)
{
    // Unknown parts are completed towards the chosen end: 00.05.2012 spans 1 to 31 May and
    // 00.00.2012 the whole year, while a full date gives the same day twice. All zeros, an
    // impossible day and an empty cell must stay distinguishable by their flags.
    const struct {
        const char* wert;
        std::string anfang;
        std::string ende;
    } faelle[] = {
        {"00.05.2012", "2012-05-01", "2012-05-31"},
        {"00.00.2012", "2012-01-01", "2012-12-31"},
        {"15.05.2012", "2012-05-15", "2012-05-15"},
        {"00.00.0000", "kein n", "kein n"},
        {"31.02.2012", "kein", "kein"},
        {nullptr, "kein a", "kein a"},
    };
    for (const auto& fall : faelle) {
        Umgebung u;
        if (fall.wert)
            u.setze("T", {1, 1}, fall.wert);
        const IdentifierImpl feld("T", {1, 1}, -2);
        const char* name = fall.wert ? fall.wert : "leer";
        // The format is passed in, so T can be read here although getDatum finds no date format
        // for it. The flag true asks for the earliest day, false for the latest.
        EXPECT_EQ(text(u.controller.getDatumMitFormat(feld, true, "dd.MM.yyyy")), fall.anfang) << name;
        EXPECT_EQ(text(u.controller.getDatumMitFormat(feld, false, "dd.MM.yyyy")), fall.ende) << name;
    }
}

TEST(DatumsOperatorTest, DatumAusText)
{
    Umgebung u;
    EXPECT_EQ(text(u.controller.datumAusText("29.02.2012", "dd.MM.yyyy")), "2012-02-29");
    // A format without a year also falls back to 2012.
    EXPECT_EQ(text(u.controller.datumAusText("24.12", "dd.MM")), "2012-12-24");
    EXPECT_EQ(text(u.controller.datumAusText("29.02.2011", "dd.MM.yyyy")), "kein");
    // Plain text has no cell that could still be filled, so even an empty text gives "kein"
    // without the "a".
    EXPECT_EQ(text(u.controller.datumAusText("", "dd.MM.yyyy")), "kein");
}

TEST(DatumsOperatorTest, DatumAusZahlen)
{
    // Fractions are cut off before the check: 1.9 is day 1, but 0.5 becomes day 0 and gives no
    // date. 4294969308 is 2^32 + 2012 and would wrap to 2012 in 32 bits, so the range has to be
    // tested before narrowing. Flags of any part carry over to the result, even if no date comes
    // out. Century 20 with year 12 means 20 * 100 + 12, while a 0 in either place gives no date.
    const struct {
        const char* name;
        std::vector<XALRationalNumber> teile; // day, month, year or day, month, century, year of the century
        std::string erwartet;
    } faelle[] = {
        {"Schalttag", {wert("29"), wert("2"), wert("2012")}, "2012-02-29"},
        {"unmoeglicher Tag", {wert("31"), wert("2"), wert("2012")}, "kein"},
        {"Tag 0", {wert("0"), wert("1"), wert("2012")}, "kein"},
        {"Monat 0", {wert("1"), wert("0"), wert("2012")}, "kein"},
        {"Jahr 0", {wert("1"), wert("1"), wert("0")}, "kein"},
        {"ganzzahliger Teil", {wert("1.9"), wert("1"), wert("2012")}, "2012-01-01"},
        {"Bruchteil unter 1", {wert("0.5"), wert("1"), wert("2012")}, "kein"},
        {"Jahr jenseits von int", {wert("1"), wert("1"), wert("4294969308")}, "kein"},
        {"Tag kann wachsen", {wert("1", false, true), wert("1"), wert("2012")}, "2012-01-01 a"},
        {"Monat nicht relevant", {wert("1"), wert("1", true), wert("2012")}, "2012-01-01 n"},
        {"unmoeglich, Flags bleiben", {wert("31", false, false, true), wert("2"), wert("2012")}, "kein a"},
        {"Jahrhundert", {wert("1"), wert("1"), wert("20"), wert("12")}, "2012-01-01"},
        {"Jahr im Jahrhundert 0", {wert("1"), wert("1"), wert("20"), wert("0")}, "kein"},
        {"Jahrhundert 0", {wert("1"), wert("1"), wert("0"), wert("12")}, "kein"},
        {"Jahrhundert kann schrumpfen", {wert("1"), wert("1"), wert("20", false, false, true), wert("12")},
         "2012-01-01 a"},
    };
    for (const auto& fall : faelle) {
        Umgebung u;
        const std::vector<XALRationalNumber>& t = fall.teile;
        // The number of parts picks the overload, three with a full year or four with a century.
        const XALDate datum = t.size() == 3 ? u.controller.datumAusZahlen(t[0], t[1], t[2])
                                            : u.controller.datumAusZahlen(t[0], t[1], t[2], t[3]);
        EXPECT_EQ(text(datum), fall.erwartet) << fall.name;
    }
    Umgebung u;
    // An invalid number is not treated like an impossible day: it throws instead of giving "kein".
    EXPECT_THROW(u.controller.datumAusZahlen(XALRationalNumber::UNGUELTIG, wert("1"), wert("2012")), DivisionByZero);
}

TEST(DatumsOperatorTest, QuartalUndDatumsteile)
{
    Umgebung u;
    // The quarter changes between 31 March and 1 April. A missing date counts as 0, and if it can
    // still change, the number may move both ways, hence "gk".
    const struct {
        XALDate datum;
        std::string quartal;
    } faelle[] = {
        {tag(2012, 8, 15), zahl("3")},       {tag(2012, 1, 1), zahl("1")},   {tag(2012, 3, 31), zahl("1")},
        {tag(2012, 4, 1), zahl("2")},        {tag(2012, 12, 31), zahl("4")}, {keinDatum(), zahl("0")},
        {keinDatum(true), zahl("0", "gk")}, {keinDatum(false, true), zahl("0", "n")},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(text(u.controller.quartal(fall.datum)), fall.quartal) << text(fall.datum);

    const XALDate maerz = tag(2012, 3, 15);
    EXPECT_EQ(text(u.controller.jahr(maerz)), zahl("2012"));
    EXPECT_EQ(text(u.controller.monat(maerz)), zahl("3"));
    EXPECT_EQ(text(u.controller.tag(maerz)), zahl("15"));
    // 31 January to 29 February counts as a full month despite the smaller day, whereas 30 June to
    // 29 June of the next year is one day short of a year.
    EXPECT_EQ(text(u.controller.differenzMonate(tag(2012, 1, 31), tag(2012, 2, 29))), zahl("1"));
    EXPECT_EQ(text(u.controller.differenzJahre(tag(2011, 6, 30), tag(2012, 6, 29))), zahl("0"));
    // The first date is subtracted from the second, so a reversed pair is negative; the leap day
    // makes it -2 and not -1.
    EXPECT_EQ(text(u.controller.differenzTage(tag(2012, 3, 1), tag(2012, 2, 28))), zahl("-2"));
    EXPECT_EQ(text(u.controller.differenzTage(tag(2012, 3, 1), keinDatum(true))), zahl("0", "gk"));
}

TEST(DatumsOperatorTest, HeuteUndVzDatumKommenAusModusUndMetadaten)
{
    Umgebung u;
    u.modus.aktuellesDatumFuerTest = boost::gregorian::date(2013, 5, 6);
    EXPECT_EQ(text(u.controller.heute()), "2013-05-06");
    // The date set in the mode moves heute only; vzDatum keeps its own source and stays in 2012.
    EXPECT_EQ(text(u.controller.vzDatum()), "2012-12-31");
}

TEST(DatumsOperatorTest, DatumBereicheUeberschneidenSich)
{
    // Both ends belong to a range, so sharing just 31.03 is an overlap, while 31.03 followed by
    // 01.04 is none. The empty row is skipped, and rows 1 and 3 are still compared with each
    // other.
    const struct {
        std::vector<std::string> bereiche;
        int erwartet;
    } faelle[] = {
        {{"01.01-31.03", "01.03-30.06"}, 0},
        {{"01.01-31.03", "01.04-30.06"}, 2},
        {{"01.01-31.03", "", "31.03-30.04"}, 0},
        {{}, 2},
    };
    for (const auto& fall : faelle) {
        Umgebung u;
        u.zeilen("R", fall.bereiche);
        int ergebnis = -1;
        EXPECT_EQ(u.controller.datumBereicheUeberschneidenSich(ergebnis, KEIN_BEZUG, "R@-2@1@1-9"), fall.erwartet)
            << fall.bereiche.size();
    }
    // A filled range that gives no date cannot take part.
    Umgebung u;
    u.zeilen("R", {"01.01-31.03", "xx"});
    int ergebnis = -1;
    EXPECT_THROW(u.controller.datumBereicheUeberschneidenSich(ergebnis, KEIN_BEZUG, "R@-2@1@1-9"), std::runtime_error);
}

// S (entity UR) in the USBs 5 and 9, which the run numbers 1 and 2; A (entity USt2A) without USB.
void instanzen(Umgebung& u)
{
    u.setze("S", {1, 1}, "1", 5);
    u.setze("S", {2, 1}, "1", 5);
    u.setze("S", {1, 1}, "1", 9);
    u.setze("S", {3, 1}, "1", 9);
    u.setze("A", {1, 1}, "1");
}

TEST(DatumsOperatorTest, ExistiertInstanzMitPlatzhalter0)
{
    Umgebung u;
    instanzen(u);
    // 0 stands for any instance or any USB. The USB is the run number, not the delivered one:
    // instance 3 came in USB 9 and is found under 2, and there is no USB 3.
    const struct {
        const char* entitaet;
        int instanz;
        int usb;
        int erwartet;
    } faelle[] = {
        {"UR", 0, 0, 0}, {"UR", 0, 1, 0}, {"UR", 0, 3, 2}, {"UR", 2, 0, 0},     {"UR", 4, 0, 2},
        {"UR", 2, 1, 0}, {"UR", 2, 2, 2}, {"UR", 3, 2, 0}, {"USt2A", 1, -2, 0}, {"UN", 0, 0, 2},
    };
    for (const auto& fall : faelle) {
        int ergebnis = -1;
        EXPECT_EQ(u.controller.existiertInstanz(ergebnis, fall.entitaet, fall.instanz, fall.usb), fall.erwartet)
            << fall.entitaet << " " << fall.instanz << " " << fall.usb;
    }
}

TEST(DatumsOperatorTest, FehlendeInstanzenUndLueckenInDerNummerierung)
{
    Umgebung u;
    instanzen(u);
    int e = -1;
    // A missing instance gives 1 because it can still be delivered; an existing one gives 2.
    EXPECT_EQ(u.controller.fehltInstanz(e, "UN", 1, -2), 1);
    EXPECT_EQ(u.controller.fehltInstanz(e, "USt2A", 1, -2), 2);
    // USB 1 holds the instances 1 and 2, USB 2 the instances 1 and 3.
    EXPECT_EQ(u.controller.instanzNummerierungLueckenhaft(e, "UR", 0, 1), 2);
    EXPECT_EQ(u.controller.instanzNummerierungLueckenhaft(e, "UR", 0, 2), 1);
    // Where no instance exists there is no numbering that could have a gap.
    EXPECT_EQ(u.controller.instanzNummerierungLueckenhaft(e, "UR", 0, 3), 2);
    EXPECT_EQ(u.controller.instanzNummerierungLueckenhaft(e, "UN", 0, 1), 2);
    // The USBs as delivered are 5 and 9.
    EXPECT_EQ(u.controller.usbNummerierungLueckenhaft(e, "UR", 0, 0), 1);
    // A carries no USB, so there is nothing to number.
    EXPECT_EQ(u.controller.usbNummerierungLueckenhaft(e, "USt2A", 0, 0), 2);

    // USBs delivered as 1 and 2 are the counterpart to 5 and 9. The run numbers are 1 and 2 in
    // both cases, so a check on those would miss the gap.
    Umgebung dicht;
    dicht.setze("S", {1, 1}, "1", 1);
    dicht.setze("S", {1, 1}, "1", 2);
    EXPECT_EQ(dicht.controller.usbNummerierungLueckenhaft(e, "UR", 0, 0), 2);

    // A partial check does not judge the instances.
    u.teilpruefung({});
    // The first three calls repeat ones that gave 1 above on the same data, so the change comes
    // from the partial check alone.
    EXPECT_EQ(u.controller.fehltInstanz(e, "UN", 1, -2), 2);
    EXPECT_EQ(u.controller.instanzNummerierungLueckenhaft(e, "UR", 0, 2), 2);
    EXPECT_EQ(u.controller.usbNummerierungLueckenhaft(e, "UR", 0, 0), 2);
    EXPECT_EQ(u.controller.existiertInstanz(e, "UN", 1, -2), 2);
}

TEST(DatumsOperatorTest, IndexLueckenlos)
{
    // Filled rows must start at row 1 and follow each other. A list with no filled row does not
    // count as gapless, and a complete one gives 1 because a later row could still open a gap.
    const struct {
        std::vector<std::string> zeilen;
        int erwartet;
    } faelle[] = {
        {{"1", "2", "3"}, 1},
        {{"1", "", "3"}, 2},
        {{"", "2"}, 2},
        {{}, 2},
    };
    for (const auto& fall : faelle) {
        Umgebung u;
        u.zeilen("A", fall.zeilen);
        int ergebnis = -1;
        EXPECT_EQ(u.controller.indexLueckenlos(ergebnis, KEIN_BEZUG, "A@-2@1@1-5"), fall.erwartet)
            << fall.zeilen.size();
    }
    Umgebung u;
    u.zeilen("A", {"1"});
    // Whether row 2 is filled cannot be told once it is excluded, so the answer is not a hit.
    u.schliesseAus("A", {1, 2});
    int ergebnis = -1;
    EXPECT_EQ(u.controller.indexLueckenlos(ergebnis, KEIN_BEZUG, "A@-2@1@1-5"), 2);
}

TEST(DatumsOperatorTest, ZeilenNichtAufsteigend)
{
    const struct {
        const char* name;
        // A function rather than a list of values, since some cases fill two fields or exclude a
        // cell.
        std::function<void(Umgebung&)> daten;
        int zeile;
        int erwartet;
    } faelle[] = {
        {"Zeile davor leer", [](Umgebung& u) { u.zeilen("A", {"", "", "3"}); }, 3, 1},
        {"Zeile davor gefuellt", [](Umgebung& u) { u.zeilen("A", {"", "", "3"}); u.zeilen("B", {"", "2"}); }, 3, 2},
        {"erste Zeile", [](Umgebung& u) { u.zeilen("A", {"1"}); }, 1, 2},
        {"Zeile selbst leer", [](Umgebung& u) { u.zeilen("A", {"", "", "", "4"}); }, 3, 2},
        {"Zeile davor ausgeschlossen",
         [](Umgebung& u) { u.zeilen("A", {"", "", "3"}); u.schliesseAus("B", {1, 2}); }, 3, 2},
    };
    for (const auto& fall : faelle) {
        Umgebung u;
        fall.daten(u);
        int ergebnis = -1;
        // The reference supplies the row for both e parts. A row counts as filled if A or B has a
        // value there, so a 2 in B at row 2 is enough to clear row 3.
        EXPECT_EQ(u.controller.zeilenNichtAufsteigend(ergebnis, {-2, 1, fall.zeile}, "A@-2@1@e,B@-2@1@e"),
                  fall.erwartet)
            << fall.name;
    }
}

TEST(DatumsOperatorTest, ZeileDoppelt)
{
    Umgebung u;
    // Rows 1, 2 and 4 are equal because "5,0" and "5" are compared as numbers; row 3 with its 6
    // stands alone.
    u.zeilen("A", {"5", "5", "6", "5,0"});
    u.zeilen("T", {"x", "x", "x", "x"});
    const std::string liste = "A@-2@1@e,T@-2@1@e";
    RuntimeController::Zeilenmenge gleich;
    RuntimeController::Zeilenmenge moeglich;
    // The two sets and the status belong together and are handed to every call for the same list;
    // a new evaluation needs empty sets and status 0.
    int status = 0;
    int ergebnis = -1;
    const int erwartet[] = {0, 0, 2, 0};
    for (int zeile = 1; zeile <= 4; ++zeile)
        EXPECT_EQ(u.controller.zeileDoppelt(ergebnis, {-2, 1, zeile}, liste, 2, gleich, moeglich, status),
                  erwartet[zeile - 1])
            << zeile;
    EXPECT_EQ(status & 1, 1);

    // Later calls answer from the kept sets, even when the data have changed since.
    u.zeilen("A", {"", "", "", "", "6"});
    u.zeilen("T", {"", "", "", "", "x"});
    // Row 5 now repeats the 6 and x of row 3, yet the kept sets still say 2. Only the fresh sets
    // below see the new pair.
    EXPECT_EQ(u.controller.zeileDoppelt(ergebnis, {-2, 1, 3}, liste, 2, gleich, moeglich, status), 2);
    RuntimeController::Zeilenmenge neuGleich;
    RuntimeController::Zeilenmenge neuMoeglich;
    int neuStatus = 0;
    EXPECT_EQ(u.controller.zeileDoppelt(ergebnis, {-2, 1, 3}, liste, 2, neuGleich, neuMoeglich, neuStatus), 0);

    // Cells empty in both rows make the rows only possibly equal.
    RuntimeController::Zeilenmenge g;
    RuntimeController::Zeilenmenge m;
    int s = 0;
    EXPECT_EQ(u.controller.zeileDoppelt(ergebnis, {-2, 1, 1}, liste + ",C@-2@1@e", 2, g, m, s), 1);
}

// Standing still, this clock makes every measured duration 0 and the trace text predictable.
Zeitstempel::Zeitpunkt festeUhr()
{
    return Zeitstempel::Zeitpunkt(std::chrono::microseconds(1000));
}

TEST(DatumsOperatorTest, ZeitmessungUmJedeRegel)
{
    Umgebung u;
    // This controller was given no tracing logger by the test, and no time is taken.
    EXPECT_FALSE(u.controller.getAktuelleZeit().istGesetzt());

    test::AufzeichnenderLogger ilogger;
    ilogger.traceAn = true;
    ValidationLogger logger(&ilogger);
    TestController controller(nullptr, &u.kontext, &logger, &u.modus, &u.meta);
    // The clock is a global setting, so it must be in place before the start time is taken and
    // reset afterwards, or later tests in the same process would see time stand still.
    Zeitstempel::setzeUhrFuerTest(&festeUhr);
    const Zeitstempel start = controller.getAktuelleZeit();
    controller.logRegelAusgefuehrt("UR_10007", 2, start);
    Zeitstempel::setzeUhrFuerTest(nullptr);
    EXPECT_TRUE(start.istGesetzt());
    // Start and end are both 1000 microseconds, which leaves a difference of 0.
    EXPECT_EQ(ilogger.texte("trace"), std::vector<std::string>{"UR_10007(2): 0 microsec"});
}

} // namespace
} // namespace optest
} // namespace tarvikrules_27_0
