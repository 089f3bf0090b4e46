// The print service with small templates and test classes: callbacks, stores, conditions,
// refused templates and classes, the PDF text.

#include "Print2TestSupport.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>

#include "platform/print2/OutputChannelPDF.h"
#include "platform/print2/VorlagenCache.h"

using namespace zupoprint2;
using namespace print2test;

namespace {

// Records its callbacks as "name:callback:argument" into a shared list.
class AufzeichnenderBegleiter : public IteratorAttendant {
public:
    // The list is held by reference and shared by the attendants of a print, which makes the order
    // of calls between them visible and not just the order within one of them.
    explicit AufzeichnenderBegleiter(std::vector<std::string>& log) : log_(log) {}

    void beginIteration(FormatState*, FormatTemplateInstanceGroupAbstract*) override { rec("beginIteration", ""); }
    void endIteration(FormatState*, FormatTemplateInstanceGroupAbstract*) override { rec("endIteration", ""); }
    void beginPrintout(FormatState*, FormatTemplateInstanceGroupAbstract* g, std::uint32_t n) override
    {
        rec("beginPrintout", std::to_string(n) + " " + g->getTemplate()->getDescription()->getName());
    }
    void endPrintout(FormatState*, FormatTemplateInstanceGroupAbstract*, std::uint32_t n) override
    {
        rec("endPrintout", std::to_string(n));
    }
    void beginBlock(FormatState* s, FormatTemplateInstanceGroupAbstract* g) override
    {
        // The suffix appears if a field is already current when the block begins. The expected
        // "beginBlock:B1" has none, so the test also proves that no field is set at this point.
        rec("beginBlock", g->getTemplate()->getDescription()->getName() + (aktuell(s) ? " mit Feld" : ""));
    }
    void endBlock(FormatState*, FormatTemplateInstanceGroupAbstract*) override { rec("endBlock", ""); }
    void beginMultiBlock(FormatState*, FormatTemplateInstanceGroupAbstract*, std::int32_t r) override
    {
        rec("beginMultiBlock", std::to_string(r));
    }
    void endMultiBlock(FormatState*, FormatTemplateInstanceGroupAbstract*, std::int32_t r) override
    {
        rec("endMultiBlock", std::to_string(r));
    }
    void beginField(FormatState* s, FormatTemplateInstanceField*, BaseIntrusivePtr<DataField> f) override
    {
        // The field handed in must be the one the data service reports as current. A mismatch adds
        // "NICHT AKTUELL" to the entry, which then fails the comparison of the whole list. The row
        // number is added only for fields that have one, as in "beginField:/F/x=x2 mzi 2".
        bool gleich = aktuell(s) == f;
        rec("beginField", f->getId() + "=" + f->getWert() + (f->hatMzi() ? " mzi " + std::to_string(f->getMzi()) : "")
                              + (gleich ? "" : " NICHT AKTUELL"));
    }
    void endField(FormatState*, FormatTemplateInstanceField*, BaseIntrusivePtr<DataField> f) override
    {
        rec("endField", f->getId());
    }
    void beginTrigger(FormatState*, FormatTemplateInstanceGroupAbstract* g) override
    {
        rec("beginTrigger", g->getTemplate()->getDescription()->getName());
    }
    void endTrigger(FormatState*, FormatTemplateInstanceGroupAbstract*) override { rec("endTrigger", ""); }

private:
    // Returns an empty pointer if the service is absent or of another type, so callers can use the
    // result as a condition.
    static BaseIntrusivePtr<DataField> aktuell(FormatState* s)
    {
        auto d = intrusive_dynamic_cast<DataSetServiceZUPODataImpl>(s->getService(DATASET_SERVICE_ZUPODATA));
        return d ? d->getAktuellesFeld() : BaseIntrusivePtr<DataField>();
    }
    void rec(const std::string& was, const std::string& arg)
    {
        // Puts the name of the component in front, so entries of two instances of this class can
        // be told apart. An empty argument leaves out its colon: "B:endBlock", but
        // "A:endMultiBlock:1".
        log_.push_back(getName() + ":" + was + (arg.empty() ? "" : ":" + arg));
    }
    std::vector<std::string>& log_;
};

// Attendants as the declaration uses them: one publishes the raw value, the next one writes the
// formatted value and a Kennzahl for fields that have one, and uses the first-field flag.
class Rohwert : public IteratorAttendant {
public:
    void beginField(FormatState* s, FormatTemplateInstanceField*, BaseIntrusivePtr<DataField> f) override
    {
        // Conditions and texts that use ${feld.wert} read this variable, so tests that print
        // values register this class as A, ahead of the attendant listed second.
        s->getVariablesByScope(SCOPE_LOCAL)->setStringVariable(PRINT_OUTPUT_VAR_FIELD_VALUE, f->getWert());
    }
};

class Formatierer : public IteratorAttendant {
public:
    // May stay null; then the class formats the values but records nothing.
    std::vector<std::string>* gesehen = nullptr;
    void beginBlock(FormatState* s, FormatTemplateInstanceGroupAbstract*) override
    {
        // Set when the block begins, so it is found by the first beginField inside it.
        s->getVariablesByScope(SCOPE_LOCAL)->setIntVariable("ersterAbstand", 1);
    }
    void beginField(FormatState* s, FormatTemplateInstanceField*, BaseIntrusivePtr<DataField> f) override
    {
        auto lokal = s->getVariablesByScope(SCOPE_LOCAL);
        std::string roh;
        lokal->getStringVariable(PRINT_OUTPUT_VAR_FIELD_VALUE, roh);
        // Replaces the raw value that Rohwert stored just before for the same field: "mitKZ"
        // becomes "<mitKZ>". With the two attendants in the other order, the raw value would
        // overwrite the formatted one.
        lokal->setStringVariable(PRINT_OUTPUT_VAR_FIELD_VALUE, "<" + roh + ">");
        if (f->hatKennzahl())
            lokal->setStringVariable(PRINT_OUTPUT_VAR_FIELD_KZ, f->getKennzahl());
        // The start value -1 stays if no block has set the flag, so the record tells "not set"
        // from "already used up".
        std::int32_t flag = -1;
        lokal->getIntVariable("ersterAbstand", flag);
        std::string abstand = "-";
        lokal->getStringVariable("layout.abstand", abstand); // a global of the template
        // Only the first field of a block takes the spacing; clearing the flag keeps the next ones
        // from doing so. The cleared flag has to be visible to the next field, while the spacing
        // written here must be gone by then. The test expects exactly that: "flag=0 platz=-" for
        // the second field.
        if (flag == 1) {
            lokal->setStringVariable(ZUPOPRINT2_VAR_PLATZ_DAVOR, abstand);
            lokal->setIntVariable("ersterAbstand", 0);
        }
        std::string platz = "-";
        // Read back after the step above: the first field sees the spacing it has just stored, and
        // a later one sees "-" unless a value was left over from the field before.
        lokal->getStringVariable(ZUPOPRINT2_VAR_PLATZ_DAVOR, platz);
        lokal->setStringVariable("nurLokal", "x");
        if (gesehen)
            gesehen->push_back(f->getWert() + " flag=" + std::to_string(flag) + " platz=" + platz);
    }
};

// Part of each template that vorlage() builds. The client swhersteller gets the components A and B
// in this order, the client server only B. A class named TestBegleiterA is registered by the tests
// as "AllocatorTestBegleiterA", so the prefix belongs in the registration and not here.
const char* KONFIG = R"(
 <konfigurationen>
  <konfiguration name="swhersteller" typ="pdf" klienten="swhersteller">
   <komponente name="FormatTemplateRenderer" klassenname="FormatTemplateRendererIndexed">
    <variable varname="benutzeKomponenten" varstringwert="A,B"/>
   </komponente>
   <komponente name="A" klassenname="TestBegleiterA"><variable varname="exportModus" varstringwert="MAPPING"/></komponente>
   <komponente name="B" klassenname="TestBegleiterB"/>
  </konfiguration>
  <konfiguration name="server" typ="pdf" klienten="server">
   <komponente name="FormatTemplateRenderer" klassenname="FormatTemplateRendererIndexed">
    <variable varname="benutzeKomponenten" varstringwert="B"/>
   </komponente>
   <komponente name="B" klassenname="TestBegleiterB"/>
  </konfiguration>
 </konfigurationen>)";

// `rest` is placed between the configuration and the run data, which is where tests add global
// variables, fixations, an output template or just a comment that makes the text unique. The
// declared encoding is ISO-8859-15.
std::string vorlage(const std::string& laufdaten, const std::string& vorlagen, const std::string& rest = "")
{
    return std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<zupoprint template=\"test\">") + KONFIG
           + rest + "<laufdaten>" + laufdaten + "</laufdaten><formatvorlagen typ=\"PDF\">" + vorlagen
           + "</formatvorlagen></zupoprint>";
}

// The "W:" in front of the value marks a printed field, so tests can count fields in the PDF text.
// It also separates the value from the Kennzahl, which stands to its left on the same line.
const char* WERT_VORLAGE = R"(<vorlage id="wert"><HaruDruckZeile>
  <HaruDruckText xpos="15" breite="40" text="${feld.kz}"/>
  <HaruDruckText xpos="60" breite="120" text="W:${feld.wert}"/></HaruDruckZeile></vorlage>
  <vorlage id="kopf"><HaruDruckText xpos="15" groesse="12" schrift="fett" text="Kopf ${block.text}"/></vorlage>)";

// Gives each test an empty class registry, an output path in its own temporary directory and a log
// sink that collects into `log`. The registry and the sink are global, so both are put back in
// order after the test.
class PrintServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry belongs to the process, so classes left over from elsewhere could otherwise
        // be picked up by name.
        AllocatorRegistry::instance().clear();
        daten.datei = dir.datei("out.pdf");
        vorherLog = setPrintLogSink([this](int l, const std::string& t) { log.emplace_back(l, t); });
    }
    void TearDown() override
    {
        // The registered factories hold references to the fixture or to locals of the test body.
        // They must be gone before anything else can call them.
        AllocatorRegistry::instance().clear();
        // The sink installed in SetUp captures `this` and would write into a destroyed fixture if
        // it stayed in place.
        setPrintLogSink(vorherLog);
    }
    // Both attendants write into `calls`, so it holds one sequence for the whole print. The list
    // is not cleared between prints; a test that prints twice has to do that itself.
    void aufzeichnendeBegleiter()
    {
        registriere("AllocatorTestBegleiterA", [this] {
            auto* a = new AufzeichnenderBegleiter(calls);
            return a;
        });
        registriere("AllocatorTestBegleiterB", [this] { return new AufzeichnenderBegleiter(calls); });
    }

    TempDir dir;
    TestDaten daten;
    std::vector<std::string> calls;
    std::vector<std::pair<int, std::string>> log;
    PrintLogSink vorherLog;
};

// Compares the complete sequence of callbacks with a list built by hand, then checks the PDF and
// the number of passes over the data. Begin callbacks run in component order A, B and end
// callbacks in the order B, A.
TEST_F(PrintServiceTest, CallbacksOfABlockWithTwoMziRowsInOrderEndsReversed)
{
    aufzeichnendeBegleiter();
    // The second index is the row of the mzi group: /F/x stands in rows 1 and 2, /F/y only in row
    // 1. Row 2 therefore has to consist of x2 alone.
    daten.add("/F/a", {1, 1}, "A1").add("/F/x", {1, 1}, "x1").add("/F/y", {1, 1}, "y1").add("/F/x", {1, 2}, "x2");
    daten.add("/F/andere", {1, 1}, "nicht im Template"); // a field the template does not name
    // The block "Leer" and the form "Fehlt" name fields without data and must cause no callback at
    // all. The trigger "Ende" has no field either but is still expected to run.
    std::string t = vorlage(R"(
      <vordruck name="Formular" vorlageRef="kopf">
       <block name="B1" vorlageRef="kopf">
        <feld id="/F/a" vorlageRef="wert"/>
        <mzi max="99" felderanzahl="2"><feld id="/F/x" vorlageRef="wert"/><feld id="/F/y" vorlageRef="wert"/></mzi>
       </block>
       <block name="Leer" vorlageRef="kopf"><feld id="/F/fehlt" vorlageRef="wert"/></block>
       <vorlagentrigger name="Ende" vorlageRef="kopf"/>
      </vordruck>
      <vordruck name="Fehlt" vorlageRef="kopf"><feld id="/G/x" vorlageRef="wert"/></vordruck>)",
                            WERT_VORLAGE);
    PrintService service;
    ASSERT_EQ(service.print(nullptr, &daten, t, false, 0), 0) << service.getLetzterFehler();
    std::vector<std::string> erwartet;
    // The two helpers spell out the order of the components: `beide` for begin calls in the order
    // A, B and `rueck` for end calls in the order B, A.
    auto beide = [&](const std::string& was) {
        erwartet.push_back("A:" + was);
        erwartet.push_back("B:" + was);
    };
    auto rueck = [&](const std::string& was) {
        erwartet.push_back("B:" + was);
        erwartet.push_back("A:" + was);
    };
    beide("beginIteration");
    beide("beginPrintout:1 Formular");
    beide("beginBlock:B1");
    beide("beginField:/F/a=A1");
    rueck("endField:/F/a");
    beide("beginMultiBlock:1");
    beide("beginField:/F/x=x1 mzi 1");
    rueck("endField:/F/x");
    beide("beginField:/F/y=y1 mzi 1");
    rueck("endField:/F/y");
    rueck("endMultiBlock:1");
    // Row 2 goes straight from the end of /F/x to the end of the row, because /F/y has no value
    // there.
    beide("beginMultiBlock:2");
    beide("beginField:/F/x=x2 mzi 2");
    rueck("endField:/F/x");
    rueck("endMultiBlock:2");
    rueck("endBlock");
    beide("beginTrigger:Ende");
    rueck("endTrigger");
    rueck("endPrintout:1");
    rueck("endIteration");
    // Compares the whole list, so an extra callback, for instance for "Leer" or for the field
    // missing from the template, fails just like a lost one.
    EXPECT_EQ(calls, erwartet);
    ASSERT_TRUE(existiert(daten.datei));
    std::string text = pdfText(daten.datei);
    std::size_t felder = 0;
    // Each printed value carries one "W:", and the heading template has none. A1, x1, y1 and x2
    // make 4; the value the template does not name must not add a fifth.
    for (std::string::size_type p = text.find("W:"); p != std::string::npos; p = text.find("W:", p + 1))
        ++felder;
    EXPECT_EQ(felder, 4u) << text;
    // Has to stand before the second print below, which would ask the view for another iterator.
    EXPECT_EQ(daten.iteratoren, 1) << "one pass over the view";

    // The server configuration uses its own component list.
    calls.clear();
    // The same template and data, but this client lists only B. If the configuration of the other
    // client were used, the first entry would come from A.
    PrintService server("server");
    ASSERT_EQ(server.print(nullptr, &daten, t, false, 0), 0) << server.getLetzterFehler();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "B:beginIteration");
}

// Checks the order in which form numbers and sub-areas are printed, using data that is
// deliberately out of order.
TEST_F(PrintServiceTest, RunningFormsAndSubAreasArePrintedPerPresentNumber)
{
    struct Gruppen : IteratorAttendant {
        std::vector<std::string>* log = nullptr;
        void beginPrintout(FormatState* s, FormatTemplateInstanceGroupAbstract*, std::uint32_t n) override
        {
            std::int32_t seite = 0;
            // Read from the global store when a form begins, so the log shows that the second form
            // starts on page 2.
            s->getVariablesByScope(SCOPE_GLOBAL)->getIntVariable(ZUPOPRINT2_VAR_SEITENNUMMER, seite);
            log->push_back("Vordruck " + std::to_string(n) + " Seite " + std::to_string(seite));
        }
        void beginSubArea(FormatState*, FormatTemplateInstanceGroupAbstract*, std::int32_t u) override
        {
            log->push_back("USB " + std::to_string(u));
        }
        void beginField(FormatState*, FormatTemplateInstanceField*, BaseIntrusivePtr<DataField> f) override
        {
            log->push_back(f->getWert());
        }
    };
    std::vector<std::string> log2;
    // The attendant is created during the print and gets a pointer to `log2`, which therefore has
    // to live in the test body until the print is over.
    registriere("AllocatorTestBegleiterA", [&] {
        auto* g = new Gruppen();
        g->log = &log2;
        return g;
    });
    // The configuration lists B as well, so it is given a plain attendant that adds nothing to the
    // log.
    registriere("AllocatorTestBegleiterB", [] { return new IteratorAttendant(); });
    // The first index is the number of the form. Form 2 is added before form 1, and sub-area 3
    // before sub-area 1, so output in the order of the data would fail.
    daten.add("/F/a", {2, 1}, "a im zweiten").add("/F/a", {1, 1}, "a im ersten");
    daten.add("/F/u", {1, 1}, "u3", 3).add("/F/u", {1, 1}, "u1", 1).add("/F/u", {1, 1}, "ohne USB");
    std::string t = vorlage(R"(<vordruck name="F" vorlageRef="kopf"><feld id="/F/a" vorlageRef="wert"/>
        <untersachbereich><feld id="/F/u" vorlageRef="wert"/></untersachbereich></vordruck>)",
                            WERT_VORLAGE);
    PrintService service;
    ASSERT_EQ(service.print(nullptr, &daten, t, false, 0), 0) << service.getLetzterFehler();
    // The numbers come out ascending: form 1 with sub-areas 1 and 3, then form 2. The value "ohne
    // USB" has no sub-area number and must not show up within the sub-area group. Form 2 has no
    // /F/u, so no sub-area is begun for it.
    EXPECT_EQ(log2, (std::vector<std::string>{"Vordruck 1 Seite 1", "a im ersten", "USB 1", "u1", "USB 3", "u3",
                                              "Vordruck 2 Seite 2", "a im zweiten"}));
}

// Looks for values that leak from one field to the next. The formatted value must win over the raw
// one, the Kennzahl of one field must not reappear at the next, and the spacing goes to the first
// field of a block only.
TEST_F(PrintServiceTest, FormattedValueWinsStoresAreFreshPerFieldAndTheFirstFieldTakesTheSpacing)
{
    std::vector<std::string> gesehen;
    registriere("AllocatorTestBegleiterA", [] { return new Rohwert(); });
    registriere("AllocatorTestBegleiterB", [&] {
        auto* f = new Formatierer();
        f->gesehen = &gesehen;
        return f;
    });
    // Only /F/a gets a Kennzahl. Formatierer leaves the variable alone for /F/b, so a "110" on
    // that line could only be left over from the field before.
    daten.meta["/F/a"].kennzahl = "110";
    daten.add("/F/a", {1, 1}, "mitKZ").add("/F/b", {1, 1}, "ohneKZ").add("/F/c", {1, 1}, "zweiterBlock");
    std::string t = vorlage(
        R"(<vordruck name="F">
        <block name="B1"><feld id="/F/a" vorlageRef="wert"/><feld id="/F/b" vorlageRef="wert"/></block>
        <block name="B2"><feld id="/F/c" vorlageRef="wert"/></block></vordruck>)",
        WERT_VORLAGE, R"(<globalevariablen><variable varname="layout.abstand" varstringwert="2"/></globalevariablen>)");
    PrintService service;
    ASSERT_EQ(service.print(nullptr, &daten, t, false, 0), 0) << service.getLetzterFehler();
    // B1 hands its spacing to its first field, the second one sees flag 0 and no spacing, and B2
    // starts anew. The 2 is the global variable layout.abstand, which the attendant reads through
    // the local store.
    EXPECT_EQ(gesehen, (std::vector<std::string>{"mitKZ flag=1 platz=2", "ohneKZ flag=0 platz=-",
                                                 "zweiterBlock flag=1 platz=2"}));
    // The layout mode keeps the parts of a printed line on one text line, which the check for a
    // stale Kennzahl below relies on.
    std::string text = pdfText(daten.datei, true);
    EXPECT_NE(text.find("110"), std::string::npos);
    EXPECT_NE(text.find("W:<mitKZ>"), std::string::npos) << text;
    EXPECT_NE(text.find("W:<ohneKZ>"), std::string::npos);
    // No stale Kennzahl: the line of the second field holds no "110".
    std::string::size_type zeile = text.find("W:<ohneKZ>");
    // Cuts out what stands before the value on its own line: with the line break at 30 and the
    // value at 50 it takes the 19 characters from 31 to 49. For the first line rfind gives npos,
    // and npos + 1 wraps to 0, so the cut starts at the beginning of the text.
    std::string::size_type anfang = text.rfind('\n', zeile);
    EXPECT_EQ(text.substr(anfang + 1, zeile - anfang - 1).find("110"), std::string::npos) << text;
}

// A fixation that exports, records what it saw, and checks the global store.
class TestFixierung : public FormatFixationExternalClass {
public:
    // Has to be set before the print, since evaluate and finalize use it without a check. Being
    // static, it can be set before the print creates the instance.
    static inline std::vector<std::string>* log = nullptr;
    void evaluate(FormatState* s, std::vector<std::string> vars, SimplyTypedMap& p, SimplyTypedMap& exports) override
    {
        BaseIntrusivePtr<FormatStateVariables> g;
        std::string modus, param;
        std::int32_t druckmodus = -1;
        getVariables(s, SCOPE_GLOBAL, g);
        g->getStringVariable(ZUPOPRINT2_VAR_BETRIEBSMODUS, modus);
        g->getIntVariable(ZUPOPRINT2_CONTEXT_PRINT_MODE, druckmodus);
        p.getStringVariable("p1", param);
        BaseIntrusivePtr<DataSetServiceZUPODataImpl> d;
        std::string joined;
        // The brackets make stray blanks visible. The template writes "export.name, export.feld"
        // with a blank after the comma, and the expected "[export.name][export.feld]" shows that
        // it has to be trimmed.
        for (const auto& v : vars)
            joined += "[" + v + "]";
        log->push_back("evaluate " + joined + " p1=" + param + " betriebsmodus=" + modus
                       + " druckmodus=" + std::to_string(druckmodus) + (getDataSetService(s, d) ? " service" : ""));
        // Overrides the global variable of the same name that the template defines; the test looks
        // for this value in the global store afterwards.
        exports.setStringVariable("export.name", "Müller");
        // The text "Feld: " ends up in front of the value of the field, which makes the export
        // "Feld: A-Wert".
        exportDataField(s, "/F/a", exports, "export.feld", false, "Feld: ");
    }
    void finalize(FormatState*) override { log->push_back("finalize"); }
};

class GlobaleLeser : public IteratorAttendant {
public:
    // Has to be set before the print, as for TestFixierung. Both write into the same list, so
    // their order relative to each other can be checked.
    static inline std::vector<std::string>* log = nullptr;
    void beginIteration(FormatState* s, FormatTemplateInstanceGroupAbstract*) override
    {
        auto g = s->getVariablesByScope(SCOPE_GLOBAL);
        for (const char* n : {"export.name", "export.feld", "k_text", "k_leer"}) {
            // Stays in place if the variable does not exist, so a missing variable can be told
            // from an empty one: k_leer must give "k_leer=" and not "k_leer=(fehlt)".
            std::string v = "(fehlt)";
            g->getStringVariable(n, v);
            log->push_back(std::string(n) + "=" + v);
        }
    }
};

// The fixation and the reader log into one list. The fixation has to be evaluated and finalized
// before the iteration begins, or the reader would not find the exports in the global store.
TEST_F(PrintServiceTest, FixationRunsFirstItsExportsReachTheGlobalStoreAndGlobalsResolveOnce)
{
    std::vector<std::string> log2;
    TestFixierung::log = &log2;
    GlobaleLeser::log = &log2;
    registriere("AllocatorTestBegleiterA", [] { return new GlobaleLeser(); });
    registriere("AllocatorTestBegleiterB", [] { return new IteratorAttendant(); });
    registriere("AllocatorTestFixierung", [] { return new TestFixierung(); });
    daten.add("/F/a", {1, 1}, "A-Wert");
    // The template gives export.name a value of its own, which has to lose against the export.
    // k_text refers to that export and to an unknown name: the first becomes "Müller" and the
    // second an empty text, so the result is "Name Müller, !".
    std::string t = vorlage(
        R"(<vordruck name="F"><feld id="/F/a" vorlageRef="wert"/></vordruck>)", WERT_VORLAGE,
        R"(<fixierungen typ="PDF"><fixierungsklasse klassenname="TestFixierung" exportvariablen="export.name, export.feld">
                                 <variable varname="p1" varstringwert="eins"/></fixierungsklasse></fixierungen>
                               <globalevariablen>
                                 <variable varname="export.name" varstringwert="aus der Vorlage"/>
                                 <variable varname="k_text" varstringwert="Name ${export.name}, ${unbekannt}!"/>
                                 <variable varname="k_leer" varstringwert=""/>
                               </globalevariablen>)");
    // This print has a job with the preview set and passes true, and the expected modes are 2 and
    // 1. The server print below has no job, passes false and expects 1 and 2.
    TestJob job;
    job.fall.vorschau = true;
    PrintService service;
    ASSERT_EQ(service.print(&job, &daten, t, true, 0), 0) << service.getLetzterFehler();
    EXPECT_EQ(log2, (std::vector<std::string>{
                        "evaluate [export.name][export.feld] p1=eins betriebsmodus=2 druckmodus=1 service", "finalize",
                        "export.name=Müller", "export.feld=Feld: A-Wert", "k_text=Name Müller, !", "k_leer="}));

    log2.clear();
    // The server configuration uses only B, so the reader is now registered under that name.
    registriere("AllocatorTestBegleiterB", [] { return new GlobaleLeser(); });
    PrintService server("server");
    ASSERT_EQ(server.print(nullptr, &daten, t, false, 0), 0) << server.getLetzterFehler();
    ASSERT_FALSE(log2.empty());
    // Only the first entry is compared: the fixation still has to come before the attendants for
    // this client, with the other two modes.
    EXPECT_EQ(log2.front(), "evaluate [export.name][export.feld] p1=eins betriebsmodus=1 druckmodus=2 service");
}

// Prints two fields through the same conditional template, whose alternatives are a test
// predicate, a comparison of a variable and a condition that is true in any case.
TEST_F(PrintServiceTest, BedingteVorlagePrintsTheFirstTrueAlternative)
{
    // The second alternative compares the variable feld.wert, so the raw value has to be published
    // before the template of the field is chosen.
    registriere("AllocatorTestBegleiterA", [] { return new Rohwert(); });
    registriere("AllocatorTestBegleiterB", [] { return new IteratorAttendant(); });
    struct Zaehler : FormatConditionalAssignmentPredicate {
        bool evaluate(FormatState* s, FormatTemplateInstanceAbstract* i) override
        {
            auto d = intrusive_dynamic_cast<DataSetServiceZUPODataImpl>(s->getService(DATASET_SERVICE_ZUPODATA));
            // True only while the current field holds "zwei". The pointers are tested first, so a
            // missing instance, service or current field makes the condition false instead of
            // failing.
            return i && d && d->getAktuellesFeld() && d->getAktuellesFeld()->getWert() == "zwei";
        }
    };
    // Registered with the part "Bedingung_", although the template just says "istZwei". The
    // built-in conditions are written there with that part, so both spellings have to work.
    registriere("AllocatorBedingung_istZwei", [] { return new Zaehler(); });
    daten.add("/F/a", {1, 1}, "eins").add("/F/b", {1, 1}, "zwei");
    // For "eins" the first condition is false and the second true, which leads to the template
    // einsV by reference. For "zwei" the first one already holds. The last alternative would match
    // both fields, so "SONST" in the PDF would mean that the order was ignored.
    std::string t
        = vorlage(R"(<vordruck name="F"><feld id="/F/a" vorlageRef="bv"/><feld id="/F/b" vorlageRef="bv"/></vordruck>)",
                  R"(<bedingtevorlage id="bv">
         <alternative><bedingung auswerten="istZwei"/><vorlage><HaruDruckText xpos="20" text="ZWEI ${feld.wert}"/></vorlage></alternative>
         <alternative><bedingung auswerten="Bedingung_variablenWert" varname="feld.wert" varstringwert="eins"/><vorlage vorlageRef="einsV"/></alternative>
         <alternative><bedingung auswerten="Bedingung_istWahr"/><vorlage><HaruDruckText xpos="20" text="SONST"/></vorlage></alternative>
       </bedingtevorlage>
       <vorlage id="einsV"><HaruDruckText xpos="20" text="EINS ${feld.wert}"/></vorlage>)");
    PrintService service;
    ASSERT_EQ(service.print(nullptr, &daten, t, false, 0), 0) << service.getLetzterFehler();
    std::string text = pdfText(daten.datei);
    EXPECT_NE(text.find("EINS eins"), std::string::npos) << text;
    EXPECT_NE(text.find("ZWEI zwei"), std::string::npos) << text;
    EXPECT_EQ(text.find("SONST"), std::string::npos) << text;
}

// Runs a table of templates that must be refused, each with the code it has to give. Besides the
// code it checks that no attendant was called, no PDF was written and the file named by the
// entities was not opened.
TEST_F(PrintServiceTest, RefusedTemplatesAndClassesGiveTheirCodeAndNoFile)
{
    aufzeichnendeBegleiter();
    daten.add("/F/a", {1, 1}, "A");
    // The first two cases refer to this file, as an external entity and as an external DTD. Its
    // content is a word that can be searched for in the error text.
    std::string geheim = dir.datei("geheim.txt");
    {
        // The inner block closes the stream, so the content is written and the test's own access
        // is over before the watch is set up.
        std::ofstream f(geheim);
        f << "GEHEIMNIS";
    }
    std::string laufdaten = R"(<vordruck name="F"><feld id="/F/a" vorlageRef="wert"/></vordruck>)";
    // `name` only labels the failures. `code` is compared exactly, which separates a malformed
    // template from an unknown class, a bad reference or a bad configuration.
    struct Fall {
        const char* name;
        std::string text;
        int code;
    } faelle[] = {
        {"file entity",
         "<?xml version=\"1.0\"?><!DOCTYPE zupoprint [<!ENTITY g SYSTEM \"file://" + geheim
             + "\">]><zupoprint><globalevariablen><variable varname=\"x\" "
               "varstringwert=\"&g;\"/></globalevariablen></zupoprint>",
         ZUPOPRINT2_ERR_TEMPLATE},
        {"external DTD", "<?xml version=\"1.0\"?><!DOCTYPE zupoprint SYSTEM \"" + geheim + "\"><zupoprint/>",
         ZUPOPRINT2_ERR_TEMPLATE},
        {"nested entities",
         "<?xml version=\"1.0\"?><!DOCTYPE z [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><zupoprint><laufdaten>&c;</laufdaten></zupoprint>",
         ZUPOPRINT2_ERR_TEMPLATE},
        {"not well-formed", "<zupoprint><laufdaten></zupoprint>", ZUPOPRINT2_ERR_TEMPLATE},
        {"other root", "<druck/>", ZUPOPRINT2_ERR_TEMPLATE},
        {"empty", "", ZUPOPRINT2_ERR_TEMPLATE},
        {"unregistered fixation",
         vorlage(laufdaten, WERT_VORLAGE, R"(<fixierungen><fixierungsklasse klassenname="Unbekannt"/></fixierungen>)"),
         ZUPOPRINT2_ERR_UNKNOWN_CLASS},
        {"unregistered condition",
         vorlage(
             laufdaten,
             std::string(WERT_VORLAGE)
                 + R"(<bedingtevorlage id="b"><alternative><bedingung auswerten="gibtEsNicht"/><vorlage/></alternative></bedingtevorlage>)"),
         ZUPOPRINT2_ERR_UNKNOWN_CLASS},
        {"unregistered element",
         vorlage(laufdaten, std::string(WERT_VORLAGE) + R"(<vorlage id="u"><HaruGibtEsNicht/></vorlage>)"),
         ZUPOPRINT2_ERR_UNKNOWN_CLASS},
        {"element of a wrong kind",
         vorlage(laufdaten, std::string(WERT_VORLAGE) + R"(<vorlage id="u"><Falsch/></vorlage>)",
                 R"(<registrierklasse klassenname="Bedingung_istWahr" elementname="Falsch"/>)"),
         ZUPOPRINT2_ERR_UNKNOWN_CLASS},
        {"templates referring to each other in a cycle",
         vorlage(
             R"(<vordruck name="F"><feld id="/F/a" vorlageRef="b1"/></vordruck>)",
             R"(<bedingtevorlage id="b1"><alternative vorlageRef="b2"><bedingung auswerten="istWahr"/></alternative></bedingtevorlage>
                    <bedingtevorlage id="b2"><alternative><bedingung auswerten="istWahr"/><vorlage vorlageRef="b1"/></alternative></bedingtevorlage>)"),
         ZUPOPRINT2_ERR_REFERENCE},
        {"unknown vorlageRef",
         vorlage(R"(<vordruck name="F"><feld id="/F/a" vorlageRef="fehlt"/></vordruck>)", WERT_VORLAGE),
         ZUPOPRINT2_ERR_REFERENCE},
        {"unknown fortsetzungRef",
         vorlage(R"(<vordruck name="F"><block name="B" fortsetzungRef="fehlt"><feld id="/F/a" vorlageRef="wert"/></block></vordruck>)",
                 WERT_VORLAGE),
         ZUPOPRINT2_ERR_REFERENCE},
        {"unknown component",
         "<zupoprint><konfigurationen><konfiguration klienten=\"swhersteller\"><komponente name=\"R\" "
         "klassenname=\"FormatTemplateRendererIndexed\"><variable varname=\"benutzeKomponenten\" varstringwert=\"X\"/>"
         "</komponente></konfiguration></konfigurationen></zupoprint>",
         ZUPOPRINT2_ERR_CONFIGURATION},
        {"no configuration for the client",
         "<zupoprint><konfigurationen><konfiguration klienten=\"server\"/></konfigurationen></zupoprint>",
         ZUPOPRINT2_ERR_CONFIGURATION},
    };
    // Watches the file the entities name: the parser must not even open it.
    int beobachter = inotify_init1(IN_NONBLOCK);
    // The watch is opened in non-blocking mode; a blocking read in the loop would wait forever in
    // the good case, where no event arrives.
    ASSERT_GE(beobachter, 0);
    // Added only after the file has been written, so the events seen later come from the prints.
    // Opening alone is reported, even if nothing is read.
    ASSERT_GE(inotify_add_watch(beobachter, geheim.c_str(), IN_OPEN | IN_ACCESS), 0);
    for (const Fall& f : faelle) {
        calls.clear();
        // A new service for each case, so the error text checked below cannot stem from the case
        // before.
        PrintService service;
        EXPECT_EQ(service.print(nullptr, &daten, f.text, false, 0), f.code) << f.name;
        char ereignisse[4096];
        // Without an event the read fails at once with -1. Events that did arrive are taken out by
        // it, so they are blamed on this case and not on the next.
        EXPECT_LT(read(beobachter, ereignisse, sizeof ereignisse), 0) << f.name << ": the file was opened";
        EXPECT_FALSE(existiert(daten.datei)) << f.name;
        // The recording attendants are registered, so a print that starts before the whole
        // template is checked would leave entries here.
        EXPECT_TRUE(calls.empty()) << f.name << ": nothing is called before the check";
        EXPECT_FALSE(service.getLetzterFehler().empty()) << f.name;
        // The message may describe the fault but must not carry the content of the file the entity
        // points to.
        EXPECT_EQ(service.getLetzterFehler().find("GEHEIMNIS"), std::string::npos) << f.name;
    }

    close(beobachter);

    PrintService service;
    std::string gut = vorlage(laufdaten, WERT_VORLAGE);
    // From here on the template is valid and the arguments are at fault: first a missing data
    // view, then a last argument of 1.
    EXPECT_EQ(service.print(nullptr, nullptr, gut, false, 0), ZUPOPRINT2_ERR_ARGUMENT);
    EXPECT_EQ(service.print(nullptr, &daten, gut, false, 1), ZUPOPRINT2_ERR_ARGUMENT);
    // An empty name and a path in a directory that does not exist have to give the same code. The
    // name is cleared only now because the two calls above need a usable one, so that their
    // argument is the only fault.
    daten.datei.clear();
    EXPECT_EQ(service.print(nullptr, &daten, gut, false, 0), ZUPOPRINT2_ERR_OUTPUT_FILE);
    daten.datei = dir.datei("gibt/es/nicht/out.pdf");
    EXPECT_EQ(service.print(nullptr, &daten, gut, false, 0), ZUPOPRINT2_ERR_OUTPUT_FILE);
    EXPECT_FALSE(existiert(daten.datei));
}

// An exception thrown in a callback has to reach the caller of print, leave no file and cut the
// data service off from the view. The service may be kept alive by an attendant, but the view
// belongs to the caller and can be gone soon after.
TEST_F(PrintServiceTest, AThrowingCallbackLeavesPrintNoFileAndNoReferenceToTheView)
{
    // Static because the member function of a local struct cannot use automatic variables of the
    // test. The pointer keeps the data service alive beyond the end of the print.
    static BaseIntrusivePtr<DataSetServiceZUPODataImpl> behalten;
    struct Werfer : IteratorAttendant {
        void beginField(FormatState* s, FormatTemplateInstanceField*, BaseIntrusivePtr<DataField> f) override
        {
            behalten = intrusive_dynamic_cast<DataSetServiceZUPODataImpl>(s->getService(DATASET_SERVICE_ZUPODATA));
            // The first field, "gut", passes and the second one throws, so the print is already
            // under way when it is aborted.
            if (f->getWert() == "wirf")
                throw IllegalStateException("Abbruch im Feld", "Test", 1);
        }
    };
    registriere("AllocatorTestBegleiterA", [] { return new Werfer(); });
    registriere("AllocatorTestBegleiterB", [] { return new IteratorAttendant(); });
    std::string t = vorlage(
        R"(<vordruck name="F"><feld id="/F/a" vorlageRef="wert"/><feld id="/F/b" vorlageRef="wert"/></vordruck>)",
        WERT_VORLAGE);
    daten.add("/F/a", {1, 1}, "gut").add("/F/b", {1, 1}, "wirf");
    PrintService service;
    try {
        service.print(nullptr, &daten, t, false, 0);
        // Reached only if print swallows the exception; without it the test would pass silently in
        // that case.
        ADD_FAILURE() << "no exception";
    } catch (const PrintException& e) {
        EXPECT_STREQ(e.what(), "Abbruch im Feld");
    }
    EXPECT_FALSE(existiert(daten.datei));
    // Shows that the service really outlived the print, which the next two checks need: they ask
    // it for the view and the current field, and both have to be gone.
    ASSERT_TRUE(behalten);
    EXPECT_EQ(behalten->getPrintDaten(), nullptr);
    EXPECT_FALSE(behalten->getAktuellesFeld());

    // Removes the value that throws, so the same service can print again. This covers the normal
    // end of a print, after which the view must be detached as well.
    daten.werte.pop_back();
    ASSERT_EQ(service.print(nullptr, &daten, t, false, 0), 0);
    EXPECT_EQ(behalten->getPrintDaten(), nullptr);
    // The static pointer would otherwise hold the service until the program ends.
    behalten.reset();
}

// Prints one form with special characters, an amount with its Kennzahl, a long text and 99 rows,
// then judges the PDF by its text and its font list.
TEST_F(PrintServiceTest, PdfHoldsTheLinesWithUmlautAndEuroWrapsAndBreaksPagesWithTheHeaderOnEach)
{
    registriere("AllocatorTestBegleiterA", [] { return new Rohwert(); });
    registriere("AllocatorTestBegleiterB", [] { return new IteratorAttendant(); });
    // Only the amount has a Kennzahl. The template "kz" prints it to the left of the amount on one
    // line, which is checked further down.
    daten.meta["/F/betrag"].kennzahl = "177";
    daten.add("/F/name", {1, 1}, "Müller-Weiß").add("/F/betrag", {1, 1}, "10.000 €");
    std::string lang;
    for (int i = 0; i < 40; ++i)
        lang += "Wort" + std::to_string(i) + " ";
    daten.add("/F/lang", {1, 1}, lang);
    // The second index counts the rows from 1 to 99, as many as the mzi group in the template
    // allows with max="99".
    for (int i = 1; i <= 99; ++i)
        daten.add("/F/zeile", {1, i}, "Zeile " + std::to_string(i));
    std::string t = vorlage(
        R"(<vordruck name="F"><feld id="/F/name" vorlageRef="wert"/><feld id="/F/betrag" vorlageRef="kz"/>
                                 <feld id="/F/lang" vorlageRef="wert"/><mzi max="99"><feld id="/F/zeile" vorlageRef="wert"/></mzi></vordruck>)",
        R"(<vorlage id="wert"><HaruDruckText xpos="20" breite="60" groesse="10" text="${feld.wert}"/></vorlage>
                               <vorlage id="kz"><HaruDruckZeile><HaruDruckText xpos="20" text="${kz}"/>
                                 <HaruDruckText xpos="100" breite="40" ausrichtung="rechts" text="${feld.wert}"/></HaruDruckZeile></vorlage>
                               <vorlage id="kopf"><HaruDruckText xpos="20" ypos="5" groesse="7" text="Kopfzeile Seite ${seitennummer}"/></vorlage>)",
        R"(<ausgabe vorlageRef="kopf"/>)");
    // The Kennzahl comes from the field through a textvariable-free template: publish it locally.
    struct Kz : IteratorAttendant {
        void beginField(FormatState* s, FormatTemplateInstanceField*, BaseIntrusivePtr<DataField> f) override
        {
            // The name "kz" is the one the template "kz" reads as ${kz}. The attendant runs as B,
            // next to Rohwert, which provides the value.
            s->getVariablesByScope(SCOPE_LOCAL)->setStringVariable("kz", f->getKennzahl());
        }
    };
    registriere("AllocatorTestBegleiterB", [] { return new Kz(); });
    PrintService service;
    ASSERT_EQ(service.print(nullptr, &daten, t, false, 0), 0) << service.getLetzterFehler();
    // The layout mode keeps the line structure of the page, needed to tell whether two texts share
    // a line and how many lines the long text takes.
    std::string text = pdfText(daten.datei, true);
    // pdftotext is asked for UTF-8, so the expected text is a u8 literal; a plain literal would
    // follow the character set the compiler is told to use.
    EXPECT_NE(text.find(u8"Müller-Weiß"), std::string::npos) << text;
    EXPECT_NE(text.find(u8"10.000 €"), std::string::npos) << text;
    std::string::size_type kz = text.find("177");
    ASSERT_NE(kz, std::string::npos);
    // The amount has to begin before the line break that follows the Kennzahl.
    EXPECT_LT(text.find(u8"10.000 €"), text.find('\n', kz)) << "Kennzahl and value on one line";
    // Wrapped: the long text spans several lines, every word kept.
    std::string::size_type w0 = text.find("Wort0 "), w39 = text.find("Wort39");
    ASSERT_NE(w0, std::string::npos);
    ASSERT_NE(w39, std::string::npos);
    // Two line breaks between the first and the last word mean at least three lines, since 40
    // words do not fit the width of 60 given in the template.
    EXPECT_GE(std::count(text.begin() + w0, text.begin() + w39, '\n'), 2);
    for (int i = 0; i < 40; ++i)
        EXPECT_NE(text.find("Wort" + std::to_string(i)), std::string::npos) << i;
    // 99 rows do not fit one page: the header stands on every page.
    long seiten = std::count(text.begin(), text.end(), '\f');
    // pdftotext ends a page with a form feed, so their count is the number of pages. At least 2
    // are required, or the check of the header on following pages would prove nothing.
    EXPECT_GE(seiten, 2);
    for (long s = 1; s <= seiten; ++s)
        EXPECT_NE(text.find("Kopfzeile Seite " + std::to_string(s)), std::string::npos) << s;
    EXPECT_NE(text.find("Zeile 99"), std::string::npos);
    // Every font is embedded (a PDF holds the fonts its pages use).
    std::string schriften = programmAusgabe("pdffonts '" + daten.datei + "'");
    std::istringstream zeilen(schriften);
    int eingebettet = 0, andere = 0;
    std::string zeile;
    // The first two lines of pdffonts are the column titles and a rule, and are skipped.
    std::getline(zeilen, zeile);
    std::getline(zeilen, zeile);
    while (std::getline(zeilen, zeile))
        (zeile.find(" yes yes ") != std::string::npos ? eingebettet : andere) += 1;
    // The search text " yes yes " covers two neighbouring columns, embedded and subset, so a font
    // that is embedded in full would be counted under `andere`. At least one font is required
    // because an empty list would also give 0 others.
    EXPECT_GE(eingebettet, 1) << schriften;
    EXPECT_EQ(andere, 0) << schriften;
}

// The getter names the file that cannot be used and is empty when the fonts are fine, so the first
// check needs the default font files to be present on the machine. In the last one "/tmp" exists
// but is a directory: a path that merely exists must not be accepted as a font.
TEST(OutputChannelPDF, NamesAFontFileItCannotRead)
{
    EXPECT_EQ(OutputChannelPDF().getFehlendeSchrift(), "");
    EXPECT_EQ(OutputChannelPDF("/gibt/es/nicht.ttf").getFehlendeSchrift(), "/gibt/es/nicht.ttf");
    EXPECT_EQ(OutputChannelPDF(OutputChannelPDF::SCHRIFT_NORMAL, "/tmp").getFehlendeSchrift(), "/tmp");
}

// Counts parses to show that parsed templates are shared between services, that their number is
// limited and that refused texts are not remembered.
TEST_F(PrintServiceTest, ATemplateTextIsParsedOncePerProcessWhileAmongTheLastFew)
{
    registriere("AllocatorTestBegleiterA", [] { return new IteratorAttendant(); });
    registriere("AllocatorTestBegleiterB", [] { return new IteratorAttendant(); });
    daten.add("/F/a", {1, 1}, "A");
    // The number goes into an XML comment: it changes the text and with it the cache entry, but
    // not what is printed.
    auto text = [](int n) {
        return vorlage(R"(<vordruck name="F"><feld id="/F/a" vorlageRef="wert"/></vordruck>)", WERT_VORLAGE,
                       "<!-- Zwischenspeicher " + std::to_string(n) + " -->");
    };
    // Prints twice with one service, so a result of 1 means that the second print took the kept
    // template, and 0 that both did.
    auto parses = [&](const std::string& t) {
        PrintService service; // a host may make a new service for every print
        EXPECT_EQ(service.print(nullptr, &daten, t, false, 0), 0) << service.getLetzterFehler();
        EXPECT_EQ(service.print(nullptr, &daten, t, false, 0), 0);
        return service.getAnzahlParses();
    };
    EXPECT_EQ(parses(text(0)), 1);
    EXPECT_EQ(parses(text(0)), 0) << "parsed once per process";
    // After text(0) come as many new texts as the cache keeps, so text(0) is pushed out and has to
    // be parsed once more below.
    for (std::size_t i = 1; i <= VorlagenCache::ANZAHL; ++i)
        EXPECT_EQ(parses(text(static_cast<int>(i))), 1) << i;
    EXPECT_EQ(parses(text(0)), 1) << "the number of kept templates is bounded";
    // A refused text is not kept: it is refused again.
    PrintService service;
    // The same text is given twice: the second call must end with the same code, not with a kept
    // result of the first.
    EXPECT_EQ(service.print(nullptr, &daten, "<zupoprint>", false, 0), ZUPOPRINT2_ERR_TEMPLATE);
    EXPECT_EQ(service.print(nullptr, &daten, "<zupoprint>", false, 0), ZUPOPRINT2_ERR_TEMPLATE);
}

// Besides the number of templates, the cache limits the amount of text it holds. The test checks
// this limit after each print, then the treatment of oversized texts and the order in which texts
// are pushed out.
TEST_F(PrintServiceTest, TheKeptTemplatesHoldAtMostTheirBoundOfText)
{
    registriere("AllocatorTestBegleiterA", [] { return new IteratorAttendant(); });
    registriere("AllocatorTestBegleiterB", [] { return new IteratorAttendant(); });
    daten.add("/F/a", {1, 1}, "A");
    // The cache is shared by the whole process and may hold templates of other tests, so the test
    // compares with the size found at the start and not with 0.
    const VorlagenCache& cache = VorlagenCache::instance();
    // A text of a little more than `mib` MiB, told apart by its number.
    auto text = [](int n, std::size_t mib) {
        // The padding sits in an XML comment, so the text grows by the given number of MiB while
        // the printed content stays the same.
        return vorlage(R"(<vordruck name="F"><feld id="/F/a" vorlageRef="wert"/></vordruck>)", WERT_VORLAGE,
                       "<!-- " + std::to_string(n) + std::string(mib * 1024 * 1024, 'x') + " -->");
    };
    auto parses = [&](const std::string& t) {
        PrintService service;
        EXPECT_EQ(service.print(nullptr, &daten, t, false, 0), 0) << service.getLetzterFehler();
        EXPECT_LE(cache.getBytes(), VorlagenCache::MAX_BYTES);
        return service.getAnzahlParses();
    };
    // Six texts above the bound one after the other: none is kept, so the first is parsed again.
    const std::size_t vorher = cache.getBytes();
    // The padding alone is as large as the bound in whole MiB, and the rest of the template comes
    // on top of it, so each of these texts is too large to be kept.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(parses(text(i, VorlagenCache::MAX_BYTES / (1024 * 1024))), 1) << i;
    // An unchanged size shows two things: the oversized texts were not stored, and they did not
    // push out the entries that were there before.
    EXPECT_EQ(cache.getBytes(), vorher);
    EXPECT_EQ(parses(text(0, VorlagenCache::MAX_BYTES / (1024 * 1024))), 1);
    // Two texts of 6 MiB fit the bound; a third one pushes out the one used longest ago.
    const std::string a = text(10, 6), b = text(11, 6), c = text(12, 6);
    // Two texts make a little over 12 MiB and fit, a third would make over 18 and does not.
    // Printing `a` again makes `b` the one used longest ago, so `c` pushes out `b`: `a` and `c`
    // then need no parse and `b` needs one. Pushing out by age alone would have hit `a`.
    EXPECT_EQ(parses(a), 1);
    EXPECT_EQ(parses(b), 1);
    EXPECT_EQ(parses(a), 0);
    EXPECT_EQ(parses(c), 1);
    EXPECT_EQ(parses(a), 0);
    EXPECT_EQ(parses(c), 0);
    EXPECT_EQ(parses(b), 1);
}

// XML without a declaration counts as UTF-8, so the service itself has to supply ISO-8859-15 for
// such a template.
TEST_F(PrintServiceTest, TemplateWithoutEncodingDeclarationIsReadAsIso885915)
{
    registriere("AllocatorTestBegleiterA", [] { return new IteratorAttendant(); });
    registriere("AllocatorTestBegleiterB", [] { return new IteratorAttendant(); });
    daten.add("/F/a", {1, 1}, "A");
    // Built by hand because vorlage() writes a declaration. The text stands as the content of the
    // element here, not in the attribute `text` as in the other tests, so this way of giving it is
    // covered too.
    std::string ohne = std::string("<zupoprint>") + KONFIG +
                       R"(<laufdaten><vordruck name="F"><feld id="/F/a" vorlageRef="w"/></vordruck></laufdaten>
          <formatvorlagen><vorlage id="w"><HaruDruckText xpos="20">Größe €</HaruDruckText></vorlage></formatvorlagen></zupoprint>)";
    PrintService service;
    ASSERT_EQ(service.print(nullptr, &daten, ohne, false, 0), 0) << service.getLetzterFehler();
    // The umlaut, the sharp s and the euro sign have to arrive as the same characters in the UTF-8
    // text of the PDF; a wrong encoding would change them or make the parser refuse the template.
    EXPECT_NE(pdfText(daten.datei).find(u8"Größe €"), std::string::npos) << pdfText(daten.datei);
}

} // namespace
