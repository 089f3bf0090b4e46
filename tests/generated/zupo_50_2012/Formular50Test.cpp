// Whole-form checks of form 50/2012 through the generated validator on the real runtime. Each rule family
// is one loop over the form's own tables (pairs, transfers, totals, Vorsatz keys, schedule, dispatch), so
// a wrong field number, rule number or order in the generated code shows up as a wrong entry.

#include "tests/generated/zupo_50_2012/Formular50Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace formular50;

namespace {

using Liste = std::vector<std::string>;

// Appends the parts in the order given and keeps duplicates, because the result is compared
// element by element with the rule log: moving a part in the call changes the schedule that is
// expected.
Liste verbinde(std::initializer_list<Liste> teile)
{
    Liste alle;
    for (const Liste& teil : teile)
        alle.insert(alle.end(), teil.begin(), teil.end());
    return alle;
}

// The schedule of a full check: the global rules (logged with instance 0), then the sequences of USt2A,
// UR, UN and the Vorsatz (instance 1).
const Liste GLOBALE_REGELN = {
    "UR_10007", "UR_10009", "UR_10010", "USt_30600", "USt_30070", "USt_30180", "USt_30190", "USt_30146",
    "USt_30193", "USt_30270", "USt_30280", "USt_30283", "USt_30311", "USt_30490", "USt_30500", "USt_30503",
    "USt_30540", "USt_30225", "USt_30545", "USt_30313", "USt_30449", "Vorsatzdaten_unterfallart_Pflichtfeld_zupo",
    "Vorsatzdaten_Erstelldatum_Pflichtfeld_zupo", "Vorsatzdaten_Erstellzeit_Pflichtfeld_zupo",
    "Vorsatzdaten_AbsName_Pflichtfeld_zupo", "Vorsatzdaten_AbsStr_Pflichtfeld_zupo",
    "Vorsatzdaten_AbsOrt_Pflichtfeld_zupo", "Vorsatzdaten_ordNrArt_Pflichtfeld", "Vorsatzdaten_vorgang_Pflichtfeld_zupo",
    "Vorsatzdaten_Zeitraum_Pflichtfeld"};
// The sequence names stand here without an instance suffix, as regelLog() returns them; only the
// global rules get "(0)" added through mitInstanzNull. The order is part of the expectation, so
// sorting the list would break the schedule comparison.
const Liste FOLGE_UST2A = {"UR_10008",  "USt_30091", "USt_30113", "USt_30010", "USt_30030", "USt_30042", "USt_30052",
                           "USt_30062", "USt_30065", "USt_30314", "USt_30317", "USt_30321", "USt_30331", "USt_30364",
                           "USt_30367", "USt_30371", "USt_30381", "USt_30081", "USt_30086", "USt_30101", "USt_30142",
                           "USt_30150", "USt_30160", "USt_30170", "USt_30232", "USt_30240", "USt_30250", "USt_30260",
                           "USt_30452", "USt_30460", "USt_30470", "USt_30480"};
// Expected only when annex UR holds data: a declaration without the annex leaves this whole block
// out of the log, not single rules of it.
const Liste FOLGE_UR = {"USt_30120_UR", "USt_30131_UR", "USt_30137_UR", "USt_30138_UR", "USt_30139_UR", "USt_30143_UR",
                        "USt_30147_UR", "USt_30342_UR", "USt_30345_UR", "USt_30346_UR", "USt_30347_UR", "USt_30354_UR",
                        "USt_30356_UR", "USt_30358_UR", "USt_30392_UR", "USt_30404_UR", "USt_30406_UR", "USt_30408_UR",
                        "USt_30415_UR", "USt_30416_UR", "USt_30417_UR", "USt_30115_UR", "USt_30125_UR"};
// Like the UR block, this one drops out of the expected log as a whole when annex UN holds no
// data.
const Liste FOLGE_UN = {"USt_30610_UN", "USt_30611_UN", "USt_30612_UN", "USt_30613_UN",
                        "USt_30614_UN", "USt_30615_UN", "USt_30348_UN", "USt_30418_UN"};
// The first name also serves as the marker for the whole sequence: VorsatzRules looks for it to
// show that the sequence did not run on a declaration without a Vorsatz.
const Liste FOLGE_VORSATZ = {"Vorsatzdaten_ID_nicht_erlaubt_zupo", "Vorsatzdaten_IDEhefrau_nicht_erlaubt_zupo",
                             "Vorsatzdaten_Zeitraum_VZ", "Vorsatzdaten_ordNrArt_Steuernummer_zupo",
                             "Vorsatzdaten_ordNrArt_NeuaufnahmeStNr_zupo"};

// Turns a rule name into the form a full check logs for a global rule, for example "UR_10007" into
// "UR_10007(0)". A partial check logs the same rules without the suffix, so DISPATCH is compared
// without this step.
Liste mitInstanzNull(const Liste& regeln)
{
    Liste geloggt;
    for (const std::string& regel : regeln)
        geloggt.push_back(regel + "(0)");
    return geloggt;
}

// The partial-check dispatch: field -> the rules whose error field it is, in the order they run.
const std::map<std::string, Liste> DISPATCH = {
    {"3000601", {"USt_30010"}},
    {"3000901", {"USt_30600"}},
    {"3001501", {"USt_30081", "USt_30086"}},
    {"3001701", {"USt_30030"}},
    {"3002301", {"USt_30449"}},
    {"3002601", {"UR_10007", "UR_10008", "UR_10009"}},
    {"3002701", {"UR_10010"}},
    {"3005001", {"USt_30091"}},
    {"3005301", {"USt_30101"}},
    {"3005701", {"USt_30113"}},
    {"3006001", {"USt_30314", "USt_30364", "USt_30142", "USt_30232"}},
    {"3006901", {"USt_30317", "USt_30367", "USt_30150", "USt_30240"}},
    {"3007301", {"USt_30042"}},
    {"3007601", {"USt_30052"}},
    {"3008501", {"USt_30062"}},
    {"3008601", {"USt_30065"}},
    {"3008901", {"USt_30321", "USt_30371", "USt_30160", "USt_30250"}},
    {"3008902", {"USt_30331", "USt_30381", "USt_30170", "USt_30260"}},
    {"3009201", {"USt_30452"}},
    {"3009401", {"USt_30180", "USt_30270", "USt_30490"}},
    {"3009501", {"USt_30190", "USt_30280", "USt_30500"}},
    {"3009502", {"USt_30146", "USt_30283", "USt_30503"}},
    {"3009602", {"USt_30193", "USt_30311", "USt_30540"}},
    {"3009701", {"USt_30480"}},
    {"3009901", {"USt_30460"}},
    {"3010001", {"USt_30470"}},
    {"3010602", {"USt_30225"}},
    {"3011101", {"USt_30070"}},
    {"3101303", {"USt_30115_UR"}},
    {"3101401", {"USt_30120_UR"}},
    {"3101501", {"USt_30342_UR", "USt_30392_UR"}},
    {"3102203", {"USt_30138_UR"}},
    {"3102303", {"USt_30125_UR"}},
    {"3102307", {"USt_30139_UR"}},
    {"3102401", {"USt_30356_UR", "USt_30406_UR"}},
    {"3102503", {"USt_30147_UR"}},
    {"3102505", {"USt_30143_UR"}},
    {"3102601", {"USt_30358_UR", "USt_30408_UR"}},
    {"3102804", {"USt_30131_UR"}},
    {"3102904", {"USt_30354_UR", "USt_30404_UR"}},
    {"3104201", {"USt_30345_UR", "USt_30415_UR"}},
    {"3104601", {"USt_30346_UR", "USt_30416_UR"}},
    {"3105001", {"USt_30347_UR", "USt_30417_UR"}},
    {"3102205", {"USt_30137_UR"}},
    {"3200901", {"USt_30613_UN"}},
    {"3200902", {"USt_30610_UN", "USt_30611_UN"}},
    {"3200904", {"USt_30614_UN", "USt_30615_UN"}},
    {"3202102", {"USt_30545", "USt_30313", "USt_30348_UN", "USt_30418_UN"}},
    {"3201001", {"USt_30612_UN"}},
    {"ordNrArt", {"Vorsatzdaten_ordNrArt_Pflichtfeld"}},
    {"unterfallart", {"Vorsatzdaten_unterfallart_Pflichtfeld_zupo"}},
    {"vorgang", {"Vorsatzdaten_vorgang_Pflichtfeld_zupo"}},
    {"Erstelldatum", {"Vorsatzdaten_Erstelldatum_Pflichtfeld_zupo"}},
    {"Erstellzeit", {"Vorsatzdaten_Erstellzeit_Pflichtfeld_zupo"}},
    {"StNr", {"Vorsatzdaten_ordNrArt_Steuernummer_zupo", "Vorsatzdaten_ordNrArt_NeuaufnahmeStNr_zupo"}},
    {"ID", {"Vorsatzdaten_ID_nicht_erlaubt_zupo"}},
    {"IDEhefrau", {"Vorsatzdaten_IDEhefrau_nicht_erlaubt_zupo"}},
    {"Zeitraum", {"Vorsatzdaten_Zeitraum_Pflichtfeld", "Vorsatzdaten_Zeitraum_VZ"}},
    {"AbsName", {"Vorsatzdaten_AbsName_Pflichtfeld_zupo"}},
    {"AbsStr", {"Vorsatzdaten_AbsStr_Pflichtfeld_zupo"}},
    {"AbsOrt", {"Vorsatzdaten_AbsOrt_Pflichtfeld_zupo"}},
};

// Cuts each finding at the "@", so "30142@3006001" becomes "30142", and collects the numbers in a
// set that serves as the filter of Lauf::eintraege. Duplicates collapse, which lets the caller
// detect a number used twice by checking the size. An empty result would switch the filter off,
// since eintraege takes an empty set as "no restriction".
std::set<std::string> nummernVon(const std::vector<std::vector<std::string>>& spalten)
{
    std::set<std::string> nummern;
    for (const auto& spalte : spalten)
        for (const std::string& eintrag : spalte)
            nummern.insert(eintrag.substr(0, eintrag.find('@')));
    return nummern;
}

// Gives the one entry of a run and throws when there are none or several. The exception ends the
// calling test as a failure, so front() is not reached on an empty list and an unexpected second
// finding cannot pass unnoticed. Read the result while the Lauf still exists.
const ErgebnisFacadeEintrag& einzigerEintrag(const Lauf& lauf)
{
    if (lauf.ergebnis.getEintraege().size() != 1)
        throw std::logic_error("expected exactly one entry, got " + std::to_string(lauf.ergebnis.getEintraege().size()));
    return lauf.ergebnis.getEintraege().front();
}

// Stands in front of the text in the result entry only. The logger receives the same message
// without it, which is why NewCaseCondition compares the entry with the prefix and the log without
// it.
const std::string PRAEFIX = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";

} // namespace

TEST(Formular50, CorrectDeclarationsGiveNoEntryAndRunTheScheduleInOrder)
{
    // A full check logs the global rules first and then the sequences, so the blocks must be
    // joined in exactly this order.
    const Liste zeitplan = verbinde({mitInstanzNull(GLOBALE_REGELN), FOLGE_UST2A, FOLGE_UR, FOLGE_UN, FOLGE_VORSATZ});
    // 30 global rules and 32, 23, 8 and 5 in the sequences make 98. The count guards the tables
    // themselves: a name lost from one of them is reported here and not as a long list difference
    // below.
    ASSERT_EQ(zeitplan.size(), 98u);

    Lauf korrekt(korrekteErklaerung());
    // regelLog() is built from the trace texts, so the trace level has to be on before the run;
    // otherwise the log stays empty.
    korrekt.logger.traceAn = true;
    korrekt.pruefe();
    EXPECT_EQ(korrekt.eintraege(), Liste{});
    EXPECT_EQ(korrekt.logger.regelLog(), zeitplan);

    // Every field in every row passes the formal check; the rules then see all of them.
    Lauf voll(volleErklaerung());
    voll.logger.traceAn = true;
    voll.pruefe();
    // Findings of the rules are expected here, because the sample values do not add up with each
    // other. Only an entry of the formal check is a failure: it means that a sample of
    // gueltigerWert does not fit its field.
    for (const ErgebnisFacadeEintrag& eintrag : voll.ergebnis.getEintraege())
        EXPECT_NE(eintrag.regel, "formalePruefung") << eintrag.feld.getName() << ": " << eintrag.text;
    EXPECT_EQ(voll.logger.regelLog(), zeitplan);

    // Without annexes their sequences are skipped; the global rules still run.
    Erklaerung ohneAnlagen = korrekteErklaerung();
    // These are the annex fields that korrekteErklaerung sets. The amounts carried into the
    // scheme, 3009401 and 3010602, stay in place on purpose and become transfers without a source.
    for (const char* feld : {"3100902", "3100903", "3101501", "3103301", "3200901", "3201001", "3201002", "3200904",
                             "3201902", "3202102"})
        ohneAnlagen.entferne(feld);
    Lauf ohne(ohneAnlagen);
    ohne.logger.traceAn = true;
    ohne.pruefe();
    // The annex blocks are gone, yet the global rules about the annexes still ran: the three
    // findings below come from them, in schedule order. The X in 3002601 has no annex UR, and
    // 190,00 and 100,00 in the scheme have no source.
    EXPECT_EQ(ohne.logger.regelLog(), verbinde({mitInstanzNull(GLOBALE_REGELN), FOLGE_UST2A, FOLGE_VORSATZ}));
    EXPECT_EQ(ohne.eintraege(), (Liste{"10009@3002601", "30490@3009401", "30545@3202102"}));
}

// Runs each pair through the four combinations of given and missing. Exactly one given field is a
// finding, and it lies on the base field even when the base is the missing one.
TEST(Formular50, PairsOfBaseAndTax)
{
    struct Paar {
        const char* basis;
        const char* steuer;
        const char* regel;
    };
    // The first number of a row must be the base field, since the expected finding is put together
    // from the rule number and that field.
    const std::vector<Paar> paare = {
        {"3005001", "3005002", "30091"}, {"3005301", "3005302", "30101"}, {"3005701", "3005702", "30113"},
        {"3101303", "3101304", "30115"}, {"3101401", "3101402", "30120"}, {"3102303", "3102304", "30125"},
        {"3102804", "3102805", "30131"}, {"3102205", "3102206", "30137"}, {"3102203", "3102204", "30138"},
        {"3102307", "3102308", "30139"}, {"3102505", "3102506", "30143"}, {"3102503", "3102504", "30147"}};
    // Only the entries of the pair rules are compared. Changing a tax amount also disturbs the
    // totals and transfers that build on it, and those findings belong to other tests.
    std::set<std::string> familie;
    for (const Paar& paar : paare)
        familie.insert(paar.regel);

    for (const Paar& paar : paare) {
        const std::string fund = std::string(paar.regel) + "@" + paar.basis;
        const struct {
            const char* fall;
            bool basis;
            bool steuer;
            Liste erwartet;
        } faelle[] = {{"base only", true, false, {fund}},
                      {"tax only", false, true, {fund}},
                      {"both", true, true, {}},
                      {"none", false, false, {}}};
        for (const auto& fall : faelle) {
            Erklaerung e = korrekteErklaerung();
            // Both fields go first, because the correct declaration already holds the pair 3005001
            // and 3005002; without this step its "none" and one-sided cases would still see the
            // old values.
            e.entferne(paar.basis).entferne(paar.steuer);
            // The base is set to 0 to show that the rule asks whether a field is given, not
            // whether its amount differs from zero: "0" without a tax still gives the finding.
            if (fall.basis)
                e.setze(paar.basis, betrag(paar.basis, 0));
            if (fall.steuer)
                e.setze(paar.steuer, betrag(paar.steuer, 19));
            Lauf lauf(e);
            lauf.pruefe();
            EXPECT_EQ(lauf.eintraege(familie), fall.erwartet) << paar.basis << ", " << fall.fall;
        }
    }

    // Texts as written, with the double blank of 30147 and the missing blank of 30138.
    Lauf lauf(korrekteErklaerung().setze("3102503", "1").setze("3102203", "1"));
    lauf.pruefe();
    // Collected by entry id, so the order of the entries does not matter. An id that did not
    // report yields an empty string from operator[], and the comparison then fails with the full
    // expected text.
    std::map<std::string, std::string> texte;
    for (const ErgebnisFacadeEintrag& eintrag : lauf.ergebnis.getEintraege())
        texte[eintrag.id] = eintrag.text;
    EXPECT_EQ(texte["30147"],
              "Leistungsempfänger als Steuerschuldner (§ 13b UStG): Andere Leistungen eines im Inland ansässigen "
              "Unternehmers  (§ 13b Abs. 2 Nr. 4 und 6 bis 9 UStG): Die Bemessungsgrundlage ohne Umsatzsteuer (volle "
              "EUR) (Kz 877) und die Steuer (Kz 878) sind gemeinsam anzugeben.");
    EXPECT_EQ(texte["30138"],
              "Leistungsempfänger als Steuerschuldner (§ 13b UStG): Andere Leistungen eines im Ausland ansässigen "
              "Unternehmers (§ 13b Abs. 2 Nr. 1 und 5 UStG):Die Bemessungsgrundlage ohne Umsatzsteuer (volle EUR) "
              "(Kz 871) und die Steuer (Kz 872) sind gemeinsam anzugeben.");
}

// Checks each amount that is carried from a total into the scheme in four states: source only,
// equal, different and target only. Each faulty state has its own rule number, so a mix-up between
// the rules shows as a wrong id.
TEST(Formular50, TransfersIntoTheScheme)
{
    // Source, target, and the finding for a missing, a wrong and an unfounded transfer.
    struct Uebertrag {
        const char* quelle;
        const char* ziel;
        const char* fehlt;
        const char* falsch;
        const char* ohneQuelle;
    };
    // The field that carries the finding differs between the rows. In the first four, a missing or
    // wrong transfer lies on the source and an unfounded one on the target; in the next four, all
    // three lie on the target; in the last one only the missing transfer lies on the target.
    const std::vector<Uebertrag> uebertraege = {
        {"3006001", "3009201", "30142@3006001", "30232@3006001", "30452@3009201"},
        {"3006901", "3009901", "30150@3006901", "30240@3006901", "30460@3009901"},
        {"3008901", "3010001", "30160@3008901", "30250@3008901", "30470@3010001"},
        {"3008902", "3009701", "30170@3008902", "30260@3008902", "30480@3009701"},
        {"3101501", "3009401", "30180@3009401", "30270@3009401", "30490@3009401"},
        {"3102401", "3009501", "30190@3009501", "30280@3009501", "30500@3009501"},
        {"3102601", "3009502", "30146@3009502", "30283@3009502", "30503@3009502"},
        {"3102904", "3009602", "30193@3009602", "30311@3009602", "30540@3009602"},
        {"3202102", "3010602", "30225@3010602", "30313@3202102", "30545@3202102"}};
    std::vector<Liste> spalten;
    for (const Uebertrag& u : uebertraege)
        spalten.push_back({u.fehlt, u.falsch, u.ohneQuelle});
    const std::set<std::string> familie = nummernVon(spalten);
    // Nine transfers with three rules each give 27 numbers. A number entered twice would shrink
    // the set, and the test would then expect the same rule for two different faults.
    ASSERT_EQ(familie.size(), 27u);

    for (const Uebertrag& u : uebertraege) {
        // A source of 0 still demands a transfer, hence "source only" uses 0 and not a positive
        // amount. For 3006001 and 3009201 the case "different" sets 70,00 against 69,00 and
        // expects 30232@3006001.
        const struct {
            const char* fall;
            long quelle; // -1: empty
            long ziel;
            Liste erwartet;
        } faelle[] = {{"source only", 0, -1, {u.fehlt}},
                      {"equal", 70, 70, {}},
                      {"different", 70, 69, {u.falsch}},
                      {"target only", -1, 70, {u.ohneQuelle}}};
        for (const auto& fall : faelle) {
            Erklaerung e = korrekteErklaerung();
            // Source and target are cleared so that -1 really leaves a field empty. The source
            // then no longer matches its own total, for example 3006001 at 70,00 beside 1914,00 in
            // tax amounts; the filter by family hides that finding.
            e.entferne(u.quelle).entferne(u.ziel);
            if (fall.quelle >= 0)
                e.setze(u.quelle, betrag(u.quelle, fall.quelle));
            if (fall.ziel >= 0)
                e.setze(u.ziel, betrag(u.ziel, fall.ziel));
            Lauf lauf(e);
            lauf.pruefe();
            EXPECT_EQ(lauf.eintraege(familie), fall.erwartet) << u.quelle << " -> " << u.ziel << ", " << fall.fall;
        }
    }

    // Here the run is not filtered: 99,00 in the scheme against 100,00 in 3202102 must be the only
    // entry, although the final amount 3011101 keeps its 1514,00. The expected text has two blanks
    // after "Beträge", as the rule writes it.
    Lauf lauf(korrekteErklaerung().entferne("3010602").setze("3010602", "99,00"));
    lauf.pruefe();
    EXPECT_EQ(einzigerEintrag(lauf).text, "Die Summe der anrechenbaren Beträge  wurde fehlerhaft in das Schema zur "
                                          "Berechnung der zu entrichtenden Umsatzsteuer übertragen.");
}

// For each total, checks the sum of its fields, the rule for a differing total and the rule for an
// empty total beside filled fields. No field is summed in two rows and no total is a summand of
// another, so changing one row leaves the other totals of the correct declaration intact.
TEST(Formular50, TotalsOfTheFormAndItsAnnexes)
{
    // abweichend is the rule for a total that is given but wrong, fehlend the one for a total left
    // empty although a summed field has a value. Both report on the total, not on the summed
    // fields.
    struct Summe {
        const char* summe;
        Liste felder;
        const char* abweichend;
        const char* fehlend;
    };
    const std::vector<Summe> summen = {
        {"3006001",
         {"3003304", "3003406", "3003506", "3004402", "3003704", "3003804", "3005002", "3005302", "3005004", "3005702",
          "3102901", "3005901"},
         "30314",
         "30364"},
        {"3006901",
         {"3006201", "3006301", "3006401", "3006503", "3006502", "3006501", "3006601", "3006701", "3006801"},
         "30317",
         "30367"},
        {"3008901", {"3008701", "3008801", "3008803"}, "30321", "30371"},
        {"3008902", {"3008702", "3008802", "3008804"}, "30331", "30381"},
        {"3101501", {"3100903", "3101302", "3101304", "3101402"}, "30342", "30392"},
        {"3104201", {"3103801", "3103902", "3104001", "3104101"}, "30345", "30415"},
        {"3104601", {"3104401", "3104502"}, "30346", "30416"},
        {"3105001", {"3104802", "3104902"}, "30347", "30417"},
        {"3102904", {"3102805"}, "30354", "30404"},
        {"3102401", {"3101702", "3102302", "3102304"}, "30356", "30406"},
        {"3102601", {"3102206", "3102204", "3102308", "3102506", "3102504"}, "30358", "30408"},
        {"3202102", {"3201902", "3202002"}, "30348", "30418"}};
    std::set<std::string> familie;
    for (const Summe& s : summen) {
        familie.insert(s.abweichend);
        familie.insert(s.fehlend);
    }
    // Twelve totals with two rules each give 24 different numbers; a duplicate in the table would
    // make the set smaller.
    ASSERT_EQ(familie.size(), 24u);

    // Builds one case from the correct declaration: it clears the total and its fields, sets only
    // the given amounts and leaves the total empty when summe is negative. The entries of the
    // whole family are returned, so a finding on another total would show up as well.
    auto pruefe = [&](const Summe& s, const std::map<std::string, long>& betraege, long summe) {
        Erklaerung e = korrekteErklaerung();
        e.entferne(s.summe);
        for (const std::string& feld : s.felder)
            e.entferne(feld);
        for (const auto& b : betraege)
            e.setze(b.first, betrag(b.first, b.second));
        if (summe >= 0)
            e.setze(s.summe, betrag(s.summe, summe));
        Lauf lauf(e);
        lauf.pruefe();
        return lauf.eintraege(familie);
    };
    for (const Summe& s : summen) {
        const Liste abweichend = {std::string(s.abweichend) + "@" + s.summe};
        const Liste fehlend = {std::string(s.fehlend) + "@" + s.summe};
        // All totalled fields with distinct amounts.
        std::map<std::string, long> alle;
        long gesamt = 0;
        // The amounts are 10, 20, 30 and so on: three fields give 60, twelve give 780. Since they
        // are positive and differ, a field left out of the sum or counted twice changes it. The
        // inner assignment stores the amount and passes it on to the running sum.
        for (std::size_t i = 0; i < s.felder.size(); ++i)
            gesamt += alle[s.felder[i]] = 10 * static_cast<long>(i + 1);
        EXPECT_EQ(pruefe(s, alle, gesamt), Liste{}) << s.summe << " equal";
        // One euro too much is enough for the finding, so the comparison has no tolerance of a
        // euro or more.
        EXPECT_EQ(pruefe(s, alle, gesamt + 1), abweichend) << s.summe << " different";
        EXPECT_EQ(pruefe(s, alle, -1), fehlend) << s.summe << " missing";
        // Each totalled field alone: it counts in the sum and in the test for a missing total.
        for (const std::string& feld : s.felder) {
            // One field at a time shows which field is wrong in a failure: with all fields set, a
            // summand missing from the rule would only appear as a wrong sum.
            EXPECT_EQ(pruefe(s, {{feld, 30}}, 30), Liste{}) << s.summe << " equal to " << feld;
            EXPECT_EQ(pruefe(s, {{feld, 30}}, 31), abweichend) << s.summe << " different from " << feld;
            EXPECT_EQ(pruefe(s, {{feld, 30}}, -1), fehlend) << s.summe << " missing with " << feld;
        }
        // A total of 0 matches empty fields; an empty total with empty fields is no finding.
        EXPECT_EQ(pruefe(s, {}, 0), Liste{}) << s.summe << " zero";
        EXPECT_EQ(pruefe(s, {}, -1), Liste{}) << s.summe << " nothing";
    }
}

// Unlike the rule families above, these runs are compared without a filter: each change to the
// Vorsatz must give exactly the listed entries and no side effect elsewhere.
TEST(Formular50, VorsatzRules)
{
    // Declarations that differ from the correct one in the Vorsatz, with all their entries. Values that
    // fail their format are excluded from the rules and give the formal error only.
    struct Fall {
        const char* fall;
        std::map<std::string, std::string> aenderungen; // empty value: field removed
        Liste erwartet;
    };
    // Some rows show how rules interact. "O" with the tax number still present gives 10434, "S"
    // without one gives 10433. A lower-case "s" fails its format, so neither the mandatory rule
    // for ordNrArt nor the tax number rule adds a second entry.
    const std::vector<Fall> faelle = {
        {"AbsName missing", {{"AbsName", ""}}, {"10100@AbsName"}},
        {"AbsStr missing", {{"AbsStr", ""}}, {"10110@AbsStr"}},
        {"AbsOrt missing", {{"AbsOrt", ""}}, {"10130@AbsOrt"}},
        {"Erstelldatum missing", {{"Erstelldatum", ""}}, {"10428@Erstelldatum"}},
        {"Erstellzeit missing", {{"Erstellzeit", ""}}, {"10429@Erstellzeit"}},
        {"Zeitraum missing", {{"Zeitraum", ""}}, {"109000004@Zeitraum"}},
        {"ordNrArt missing", {{"ordNrArt", ""}}, {"10423@ordNrArt"}},
        {"unterfallart missing", {{"unterfallart", ""}}, {"10425@unterfallart"}},
        {"vorgang missing", {{"vorgang", ""}}, {"10427@vorgang"}},
        {"AbsPlz missing", {{"AbsPlz", ""}}, {}},
        {"ID given", {{"ID", "86095742719"}}, {"10079@ID"}},
        {"IDEhefrau given", {{"IDEhefrau", "86095742719"}}, {"10080@IDEhefrau"}},
        {"other year", {{"Zeitraum", "2011"}}, {"109000005@Zeitraum"}},
        {"three-character period", {{"Zeitraum", "201"}}, {"stringZuKurz@Zeitraum"}},
        {"period not digits", {{"Zeitraum", "20a2"}}, {"stringFalschesMuster@Zeitraum"}},
        {"new case with tax number", {{"ordNrArt", "O"}}, {"10434@StNr"}},
        {"new case without tax number", {{"ordNrArt", "O"}, {"StNr", ""}}, {}},
        {"tax number missing", {{"StNr", ""}}, {"10433@StNr"}},
        {"lower-case kind without tax number", {{"ordNrArt", "s"}, {"StNr", ""}}, {"stringFalschesMuster@ordNrArt"}},
    };
    for (const Fall& fall : faelle) {
        Erklaerung e = korrekteErklaerung();
        for (const auto& aenderung : fall.aenderungen) {
            // The old value is removed in any case, and a new one is set only if the table names
            // it, so an empty string means a missing field and not a field with empty content.
            e.entferne(aenderung.first);
            if (!aenderung.second.empty())
                e.setze(aenderung.first, aenderung.second);
        }
        Lauf lauf(e);
        lauf.pruefe();
        EXPECT_EQ(lauf.eintraege(), fall.erwartet) << fall.fall;
    }

    // Without any Vorsatz the nine mandatory rules report in the global order, with their texts as
    // written, and the Vorsatz sequence does not run.
    struct Text {
        const char* fund;
        const char* regel;
        const char* meldung; // "$feld$" stands for the field's display text in dollar signs
    };
    // The rows follow the order of the mandatory rules in GLOBALE_REGELN, because the loop below
    // compares entry by entry at the same position.
    const std::vector<Text> texte = {
        {"10425@unterfallart", "Vorsatzdaten_unterfallart_Pflichtfeld_zupo",
         "Die Unterfallart muss im Feld $feld$ angegeben werden."},
        {"10428@Erstelldatum", "Vorsatzdaten_Erstelldatum_Pflichtfeld_zupo",
         "Das Erstelldatum der Steuererklärung muss im Feld $feld$ angegeben werden."},
        {"10429@Erstellzeit", "Vorsatzdaten_Erstellzeit_Pflichtfeld_zupo",
         "Die Erstellzeit der Steuererklärung muss im Feld $feld$ angegeben werden."},
        {"10100@AbsName", "Vorsatzdaten_AbsName_Pflichtfeld_zupo", "Der Absendername muss im Feld $feld$ angegeben werden."},
        {"10110@AbsStr", "Vorsatzdaten_AbsStr_Pflichtfeld_zupo",
         "Die Straße des Absenders muss im Feld $feld$ angegeben werden."},
        {"10130@AbsOrt", "Vorsatzdaten_AbsOrt_Pflichtfeld_zupo", "Der Ort des Absenders muss im Feld $feld$ angegeben werden."},
        {"10423@ordNrArt", "Vorsatzdaten_ordNrArt_Pflichtfeld",
         "Die Art der Ordnungsnummer muss im Feld $feld$ angegeben werden."},
        {"10427@vorgang", "Vorsatzdaten_vorgang_Pflichtfeld_zupo", "Der Vorgang muss im Feld $feld$ angegeben werden."},
        {"109000004@Zeitraum", "Vorsatzdaten_Zeitraum_Pflichtfeld", "Der Zeitraum muss im Feld $feld$ angegeben werden."}};
    Erklaerung ohneVorsatz = korrekteErklaerung();
    // Eleven keys are removed but only nine entries are expected: AbsPlz is not mandatory, and the
    // tax number is judged by the Vorsatz sequence, which is skipped here.
    for (const char* schluessel : {"AbsName", "AbsStr", "AbsPlz", "AbsOrt", "Erstelldatum", "Erstellzeit", "Zeitraum",
                                   "ordNrArt", "StNr", "unterfallart", "vorgang"})
        ohneVorsatz.entferne(schluessel);
    Lauf ohne(ohneVorsatz);
    ohne.logger.traceAn = true;
    ohne.pruefe();
    // Must stop the test on a mismatch, since the loop reads the entries by an index that runs
    // over the expected texts.
    ASSERT_EQ(ohne.ergebnis.getEintraege().size(), texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const ErgebnisFacadeEintrag& eintrag = ohne.ergebnis.getEintraege()[i];
        const std::string fund = texte[i].fund;
        EXPECT_EQ(ohne.eintraege()[i], fund);
        std::string meldung = texte[i].meldung;
        // The placeholder has six characters, its two dollar signs included, so the replacement
        // brings its own pair. The field name comes from the part of the finding after the "@",
        // for example "AbsName" from "10100@AbsName".
        meldung.replace(meldung.find("$feld$"), 6,
                        "$" + ohne.daten.getFeldtext(vorkommen(fund.substr(fund.find('@') + 1))) + "$");
        EXPECT_EQ(eintrag.text, meldung);
        EXPECT_EQ(eintrag.regel, std::string("/Vorsatzdat/Vorsatzdaten/") + texte[i].regel);
        EXPECT_EQ(eintrag.kategorie, 1);
    }
    const Liste log = ohne.logger.regelLog();
    EXPECT_EQ(std::find(log.begin(), log.end(), FOLGE_VORSATZ.front()), log.end());

    // Only the kind changes to "O" while the tax number stays, which triggers the one rule whose
    // text names two fields; both display texts have to appear in the right places.
    Lauf zweiTexte(korrekteErklaerung().entferne("ordNrArt").setze("ordNrArt", "O"));
    zweiTexte.pruefe();
    const std::string ordNrArt = "$" + zweiTexte.daten.getFeldtext(vorkommen("ordNrArt")) + "$";
    const std::string stNr = "$" + zweiTexte.daten.getFeldtext(vorkommen("StNr")) + "$";
    EXPECT_EQ(einzigerEintrag(zweiTexte).text,
              "Es wurde im Feld " + ordNrArt +
                  " angegeben, dass bei der Steuererklärung eine sogenannte Neuaufnahme vorgenommen werden soll, da "
                  "keine Steuernummer vorhanden ist. Im Feld " +
                  stNr + " wurde jedoch eine Steuernummer erklärt.");
}

// Follows the condition "SteuerfallIstNeuaufnahme" from its registration to rule 30600: fulfilled,
// not fulfilled, not registered and throwing. A failing condition must become an entry and may not
// end the run.
TEST(Formular50, NewCaseCondition)
{
    // Registered: asked once per run, the address is required only for a new case.
    Lauf neu(korrekteErklaerung().entferne("ordNrArt").setze("ordNrArt", "O").entferne("StNr").entferne("3001101"));
    neu.pruefe();
    EXPECT_EQ(neu.eintraege(), Liste{"30600@3000901"});
    // The counter belongs to this Lauf, so it shows that a full check asks the condition once,
    // whether or not the answer leads to a finding.
    EXPECT_EQ(neu.neuaufnahme.anfragen, 1);
    // All three name and address fields are missing here, but the kind is still "S": the condition
    // is false and rule 30600 stays silent, though it did ask.
    Lauf alt(korrekteErklaerung().entferne("3000901").entferne("3001101").entferne("3001201"));
    alt.pruefe();
    EXPECT_EQ(alt.eintraege(), Liste{});
    EXPECT_EQ(alt.neuaufnahme.anfragen, 1);

    // Missing or throwing: one evaluation error on 3000901 (USB -2, indices 1 and 1), and the run goes on.
    struct Werfend : IApplikationsBed {
        bool standard = true;
        bool istErfuellt(IDaten*, const IIdentifier&, const FeldMenge&, const FeldMenge&, ILogger*) override
        {
            if (standard)
                throw std::runtime_error("Vorsatz nicht lesbar");
            // An int is no std::exception, so it can only be caught by a general handler; the
            // message therefore has no text of the exception to quote.
            throw 7;
        }
    };
    // The shared middle part of both messages. It starts with the quote that closes the name of
    // the condition, so the pieces before it must leave that quote open.
    const std::string regel = "' in Regel '/USt2A/Neuaufnahmen/USt_30600' wirft ";
    const struct {
        const char* fall;
        int bedingung; // 0 none, 1 standard exception, 2 other exception
        std::string text;
    } faelle[] = {
        {"missing", 0,
         "Fehler für Applikation <zupo> Datenart <50> VeranlagungsJahr <2012>: Applikationsbedingung "
         "'SteuerfallIstNeuaufnahme' für Regel '/USt2A/Neuaufnahmen/USt_30600' fehlt"},
        {"standard exception", 1,
         "Applikationsbedingung 'SteuerfallIstNeuaufnahme" + regel + "Exception: 'Vorsatz nicht lesbar'."},
        {"other exception", 2, "Applikationsbedingung 'SteuerfallIstNeuaufnahme" + regel + "unbekannte Exception"},
    };
    for (const auto& fall : faelle) {
        // The "2" in 3000601 adds a fault that a later rule, 30010, reports. Its entry after 30600
        // proves that the run continued past the failed condition.
        Lauf lauf(korrekteErklaerung().setze("3000601", "2"));
        Werfend werfend;
        werfend.standard = fall.bedingung == 1;
        // An empty map stands for a condition that was not registered. Otherwise the throwing
        // object replaces the regular one under the same name; it is declared outside the Lauf and
        // must live until the run has ended.
        if (fall.bedingung == 0)
            lauf.bedingungen.clear();
        else
            lauf.bedingungen["SteuerfallIstNeuaufnahme"] = &werfend;
        ASSERT_NO_THROW(lauf.pruefe()) << fall.fall;
        EXPECT_EQ(lauf.eintraege(), (Liste{"30600@3000901", "30010@3000601"})) << fall.fall;
        const ErgebnisFacadeEintrag& eintrag = lauf.ergebnis.getEintraege().front();
        EXPECT_EQ(eintrag.text, PRAEFIX + fall.text) << fall.fall;
        EXPECT_EQ(eintrag.regel, "/USt2A/Neuaufnahmen/USt_30600");
        EXPECT_EQ(eintrag.kategorie, 1);
        EXPECT_EQ(eintrag.feld.getUsb(), -2);
        EXPECT_EQ(eintrag.feld.getIndizes(), (std::vector<int>{1, 1}));
        // A condition that throws is also logged as an error, without the prefix of the entry. A
        // condition that is not registered gives only the entry and leaves the log empty.
        EXPECT_EQ(lauf.logger.fehlerTexte, fall.bedingung == 0 ? Liste{} : Liste{fall.text}) << fall.fall;
    }
}

TEST(Formular50, RuleKinds)
{
    // Three faults of different origin: the "x" fails the number format, the "2" breaks rule
    // 30010, and the base 3005301 has no tax beside it and breaks 30101.
    const Erklaerung fehlerhaft = korrekteErklaerung().setze("3000601", "2").setze("3005301", "7").setze("3002301", "x");
    // The formal error comes first because the formal check precedes the rules; 30010 precedes
    // 30101 as in the USt2A sequence. Rule 30449, which belongs to 3002301, adds nothing because
    // the faulty value is excluded from the rules.
    const Liste funde = {"zahlHatUngueltigeZeichen@3002301", "30010@3000601", "30101@3005301"};
    for (const int regelart : {REGELART_FEHLER, REGELART_ALLE}) {
        Lauf lauf(fehlerhaft);
        lauf.modus.regelart = regelart;
        lauf.pruefe();
        EXPECT_EQ(lauf.eintraege(), funde) << regelart;
    }
    // Hints only: the form has no hint rules and formal errors are not reported.
    Lauf hinweise(fehlerhaft);
    hinweise.modus.regelart = REGELART_HINWEIS;
    hinweise.logger.traceAn = true;
    hinweise.pruefe();
    EXPECT_EQ(hinweise.eintraege(), Liste{});
    EXPECT_EQ(hinweise.logger.regelLog(), Liste{});
    // The same Lauf is used again for a partial check, which is fine because nothing has been
    // logged so far: an empty log afterwards covers both calls.
    hinweise.pruefeTeil({vorkommen("3000601")});
    EXPECT_EQ(hinweise.logger.regelLog(), Liste{});

    // Any other kind fails before a rule runs, with the same text for the caller and in the log.
    for (const int regelart : {7, -1}) {
        const std::string text = "Regelart " + std::to_string(regelart) + " wird nicht unterstuetzt.";
        // Both entry points are tried because the logged text names the method. The partial check
        // is given only 3000601, whose value passes its format, so it leaves no entry; the full
        // check has already reported the formal error of 3002301.
        for (const bool teil : {false, true}) {
            Lauf lauf(fehlerhaft);
            lauf.modus.regelart = regelart;
            lauf.logger.traceAn = true;
            try {
                teil ? lauf.pruefeTeil({vorkommen("3000601")}) : lauf.pruefe();
                // Reached only when the call returned normally; without this line a kind that is
                // silently accepted would pass the test.
                ADD_FAILURE() << "no exception for " << regelart;
            } catch (const std::runtime_error& fehler) {
                EXPECT_EQ(fehler.what(), text);
            }
            EXPECT_EQ(lauf.logger.fehlerTexte,
                      Liste{std::string("Unerwarteter Fehler in Validator_zupo_50_2012::") +
                            (teil ? "check(): " : "checkAll(): ") + text});
            EXPECT_EQ(lauf.logger.regelLog(), Liste{});
            // The formal errors came first and stay.
            EXPECT_EQ(lauf.eintraege(), teil ? Liste{} : Liste{funde.front()});
        }
    }
    // Without the error level nothing is logged and the exception passes all the same; a formal-only
    // check never reaches the rules.
    Lauf still(fehlerhaft);
    still.modus.regelart = 7;
    still.logger.errorAn = false;
    EXPECT_THROW(still.pruefe(), std::runtime_error);
    EXPECT_EQ(still.logger.fehlerTexte, Liste{});
    Lauf formal(fehlerhaft);
    formal.modus.regelart = 7;
    // The kind 7 is as unsupported as above, but it is examined only on the way to the rules, so a
    // purely formal check accepts it without an exception.
    formal.modus.pruefungsart = PRUEFUNGSART_NUR_FORMAL;
    EXPECT_NO_THROW(formal.pruefe());
}

TEST(Formular50, PartialCheckDispatch)
{
    // Field by field: exactly the rules of the dispatch table, in its order; nothing for the others.
    for (std::size_t i = 0; i < zupo_50_2012::ANZAHL_FELDER; ++i) {
        const std::string name = zupo_50_2012::FELDSAETZE[i].UniqueName;
        Lauf lauf(korrekteErklaerung());
        lauf.logger.traceAn = true;
        // FeldMenge holds pointers to the elements of the vector. The temporary lives until the
        // end of this statement, so the pointers stay valid for the whole check.
        lauf.pruefeTeil({vorkommen(name)});
        // A field without a row must log nothing, so a rule wrongly attached to another field is
        // found too. Global rules appear here without the "(0)" that a full check adds, for
        // example "USt_30600".
        const auto zeile = DISPATCH.find(name);
        EXPECT_EQ(lauf.logger.regelLog(), zeile == DISPATCH.end() ? Liste{} : zeile->second) << name;
    }

    // All fields at once, handed over in reverse: the rows run in ascending order of the field name.
    std::vector<IdentifierImpl> alle;
    // The index is unsigned, so the loop tests before it decrements: the body sees the last field
    // first and field 0 last, and no comparison with a negative number is needed.
    for (std::size_t i = zupo_50_2012::ANZAHL_FELDER; i-- > 0;)
        alle.push_back(vorkommen(zupo_50_2012::FELDSAETZE[i].UniqueName));
    Liste erwartet;
    // The map iterates by key, which gives the expected order whatever the order of the rows in
    // the source: digits before letters and upper case before lower case, so "3202102", then
    // "AbsName", and "vorgang" last.
    for (const auto& zeile : DISPATCH)
        erwartet.insert(erwartet.end(), zeile.second.begin(), zeile.second.end());
    // The same number as in the schedule of a full check, which catches a rule that was left out
    // of the dispatch table or entered twice.
    ASSERT_EQ(erwartet.size(), 98u);
    Lauf lauf(korrekteErklaerung());
    lauf.logger.traceAn = true;
    lauf.pruefeTeil(alle);
    EXPECT_EQ(lauf.logger.regelLog(), erwartet);
    EXPECT_EQ(lauf.eintraege(), Liste{});

    // Only the named fields count: the rules of 3002601 see neither 3002701 nor the annex.
    Lauf teil(korrekteErklaerung().setze("3002701", "X"));
    // The value in 3002701 is present in the data but not among the named fields, so the rules
    // treat it as not given. The full check below sees it and reports two conflicts, the global
    // rule before the one of the sequence.
    teil.pruefeTeil({vorkommen("3002601"), vorkommen("AbsName")});
    EXPECT_EQ(teil.eintraege(), Liste{});
    Lauf ganz(korrekteErklaerung().setze("3002701", "X"));
    ganz.pruefe();
    EXPECT_EQ(ganz.eintraege(), (Liste{"10010@3002701", "10008@3002601"}));
}

// At debug level each call writes one test case, even when it ends in an exception. Two runs that
// differ only in that level must otherwise give the same entries and the same error texts.
TEST(Formular50, OneTestCasePerCallAtDebugLevel)
{
    struct WerfendesErgebnis : ErgebnisFacade {
        // The sink owns the identifiers handed to it and deletes them before throwing; otherwise
        // they would leak. The thrown int leads the validator into its branch for unknown
        // exceptions.
        void addFehler(const std::string&, const std::string&, IIdentifier* feld, IIdentifier* feld2,
                       const std::string&, std::int32_t) override
        {
            delete feld;
            delete feld2;
            throw 42;
        }
    };
    // The declaration needs at least one finding, or addFehler would not be called and the
    // throwing sink would have no effect.
    const Erklaerung fehlerhaft = korrekteErklaerung().setze("3000601", "2");
    const struct {
        const char* fall;
        bool teil;
        int regelart;
        bool werfendesErgebnis;
    } faelle[] = {{"checkAll", false, REGELART_ALLE, false},     {"check", true, REGELART_ALLE, false},
                  {"checkAll fails", false, 7, false},           {"check fails", true, 7, false},
                  {"checkAll, sink throws", false, REGELART_ALLE, true}};
    for (const auto& fall : faelle) {
        Lauf ohneDebug(fehlerhaft);
        Lauf mitDebug(fehlerhaft);
        mitDebug.logger.debugAn = true;
        WerfendesErgebnis werfend;
        for (Lauf* lauf : {&ohneDebug, &mitDebug}) {
            lauf->modus.regelart = fall.regelart;
            // Exceptions are swallowed because some cases are meant to fail; what counts is the
            // state of the loggers afterwards. Without the handler the second run and the
            // comparisons would be skipped.
            try {
                // The throwing sink replaces the result object of the Lauf, so the entry lists of
                // both runs stay empty in this case and the error texts carry the comparison.
                if (fall.werfendesErgebnis)
                    validator().checkAll(&lauf->daten, lauf->bedingungen, &werfend, lauf->modus, &lauf->logger);
                else
                    fall.teil ? lauf->pruefeTeil({vorkommen("3000601")}) : lauf->pruefe();
            } catch (...) {
            }
        }
        EXPECT_EQ(ohneDebug.logger.testfaelle(), 0) << fall.fall;
        // Exactly one, not at least one: a test case written both on the normal path and during
        // error handling would count as two.
        EXPECT_EQ(mitDebug.logger.testfaelle(), 1) << fall.fall;
        EXPECT_EQ(mitDebug.eintraege(), ohneDebug.eintraege()) << fall.fall;
        EXPECT_EQ(mitDebug.logger.fehlerTexte, ohneDebug.logger.fehlerTexte) << fall.fall;
        if (fall.werfendesErgebnis) {
            EXPECT_EQ(mitDebug.logger.fehlerTexte,
                      Liste{"Unbekannte exception in Validator_zupo_50_2012::checkAll()."});
        }
    }
}

TEST(Formular50, PartialCheckOutputDoesNotDependOnWhereTheIdentifiersLie)
{
    // The same fields handed over at ascending and at descending addresses: the unknown path is
    // reported for the same occurrence, and the debug test case lists the fields in the same order.
    const std::vector<IdentifierImpl> felder = {vorkommen("3000601"), IdentifierImpl("9999999", 1, 2, -2),
                                                IdentifierImpl("9999999", 1, 1, -2), vorkommen("3002601")};
    // The elements of a vector lie at ascending addresses, so in the reversed copy the same fields
    // lie in the opposite order. A result that depended on sorting the pointers would differ
    // between the two, above all for the unknown path, which occurs with the indices 1,2 and 1,1.
    const std::vector<IdentifierImpl> umgekehrt(felder.rbegin(), felder.rend());
    std::vector<std::vector<std::string>> ausgaben;
    for (const auto* reihe : {&felder, &umgekehrt}) {
        Lauf lauf(korrekteErklaerung());
        lauf.logger.debugAn = true;
        lauf.pruefeTeil(*reihe);
        // Debug texts, error texts and entries go into one list, so a single comparison covers
        // each kind of output including its order.
        std::vector<std::string> ausgabe = lauf.logger.debugTexte;
        ausgabe.insert(ausgabe.end(), lauf.logger.fehlerTexte.begin(), lauf.logger.fehlerTexte.end());
        for (const ErgebnisFacadeEintrag& eintrag : lauf.ergebnis.getEintraege()) {
            // The indices are part of the text because both unknown occurrences share one path:
            // "[1,1,]" and "[1,2,]" are the only way to see which of them was reported.
            std::string indizes;
            for (int index : eintrag.feld.getIndizes())
                indizes += std::to_string(index) + ",";
            ausgabe.push_back(eintrag.id + "@" + eintrag.feld.getName() + "[" + indizes + "]: " + eintrag.text);
        }
        ausgaben.push_back(ausgabe);
    }
    // Two empty lists would be equal as well, so the comparison only says something once there is
    // output.
    ASSERT_FALSE(ausgaben[0].empty());
    EXPECT_EQ(ausgaben[0], ausgaben[1]);
}
