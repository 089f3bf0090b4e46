// Variable stores, the factory registry, element attributes and field lookups.

#include "Print2TestSupport.h"

#include <gtest/gtest.h>

using namespace zupoprint2;
using print2test::TestDaten;

namespace {

// Stores opened one after another form a chain: a read starts at the innermost store and goes
// outward to the global one. A write changes the nearest local store that already holds the name,
// else it creates the entry in the store it was called on.
TEST(FormatStateVariables, ReadsGoOutwardThenGlobalAndWritesNeverReachTheGlobalStore)
{
    FormatState state;
    auto global = state.getVariablesByScope(SCOPE_GLOBAL);
    global->setStringVariable("g", "global");
    global->setStringVariable("x", "global-x");
    auto form = state.openLocalScope();
    form->setStringVariable("x", "form-x");
    auto block = state.openLocalScope();
    block->setIntVariable("flag", 1);
    auto feld = state.openLocalScope();

    // The text serves as a marker: a read that fails must return false and leave the output
    // argument as it was.
    std::string s = "unveraendert";
    EXPECT_TRUE(feld->getStringVariable("x", s));
    EXPECT_EQ(s, "form-x");
    EXPECT_TRUE(feld->getStringVariable("g", s));
    EXPECT_EQ(s, "global");
    s = "unveraendert";
    EXPECT_FALSE(feld->getStringVariable("fehlt", s));
    EXPECT_EQ(s, "unveraendert");
    // The form store holds "x" as a text, so the typed read finds the name but not the type and 42
    // stays.
    std::int32_t i = 42;
    EXPECT_FALSE(feld->getIntVariable("x", i)) << "a text is no int";
    EXPECT_EQ(i, 42);

    feld->setIntVariable("flag", 0);       // held by the block store: changed there
    feld->setStringVariable("g", "lokal"); // only global holds it: the field's own store gets it
    feld->setStringVariable("neu", "n");
    // Had the write created a second "flag" in the field's store, the block would still read 1
    // here.
    EXPECT_TRUE(block->getIntVariable("flag", i));
    EXPECT_EQ(i, 0);
    // getEntries gives the entries of this one store without the chain, which is why it can show
    // that "g" did not land in the block, although the block can read "g" from the global store.
    EXPECT_FALSE(block->getEntries().count("g"));
    EXPECT_TRUE(global->getStringVariable("g", s));
    EXPECT_EQ(s, "global");
    EXPECT_EQ(feld->getEntries().count("neu"), 1u);

    // The block's store is the local scope again. "g" reads as "global" because the shadowing
    // entry "lokal" went away together with the field's store.
    state.closeLocalScope(); // the field's store is gone: no stale value
    EXPECT_FALSE(state.getVariablesByScope(SCOPE_LOCAL)->hasVariable("neu"));
    EXPECT_TRUE(state.getVariablesByScope(SCOPE_LOCAL)->getStringVariable("g", s));
    EXPECT_EQ(s, "global");
}

TEST(FormatState, ScopesAndServices)
{
    FormatState state;
    BaseIntrusivePtr<FormatStateVariables> out;
    // A new state has a global store but no local one until openLocalScope is called, so the
    // pointer stays empty.
    EXPECT_FALSE(state.getVariables(out, SCOPE_LOCAL));
    EXPECT_FALSE(out);
    EXPECT_TRUE(state.getVariables(out, SCOPE_GLOBAL));
    EXPECT_FALSE(state.getVariables(out, 7));
    // An empty pointer is accepted and takes the store away, so later lookups of the global scope
    // must cope with an empty result.
    state.setVariables(SCOPE_GLOBAL, {});
    EXPECT_FALSE(state.getVariablesByScope(SCOPE_GLOBAL));
    EXPECT_FALSE(state.getService(DATASET_SERVICE_ZUPODATA));
    // The lookup and the cast touch no data, so a service built on a null data source is enough
    // here.
    state.registerService(DATASET_SERVICE_ZUPODATA,
                          BaseIntrusivePtr<AbstractService>(new DataSetServiceZUPODataImpl(nullptr)));
    EXPECT_TRUE(intrusive_dynamic_cast<DataSetServiceZUPODataImpl>(state.getService(DATASET_SERVICE_ZUPODATA)));
}

// Counts the destructor calls of the factories below and is shared through the whole test, so it
// has to be set back to 0 before counting starts.
int zerstoert = 0;
struct ZaehlenderAllocator : ObjectAllocator {
    ~ZaehlenderAllocator() override { ++zerstoert; }
    BaseObject* createInstance() override { return new BaseObject(); }
};

TEST(AllocatorRegistry, OwnsFactoriesKeepsOrderAndReplacesOnReRegistration)
{
    AllocatorRegistry& r = AllocatorRegistry::instance();
    // The registry is one instance for the whole process. Clearing comes before the counter is
    // reset, so that factories left over from earlier use are not counted.
    r.clear();
    zerstoert = 0;
    r.registerAllocator("AllocatorEins", new ZaehlenderAllocator());
    r.registerAllocator("AllocatorZwei", new ZaehlenderAllocator());
    ObjectAllocator* zweites = new ZaehlenderAllocator();
    // Registering a known name again deletes the old factory but keeps the name's place: the order
    // stays Eins, Zwei although Eins was written last.
    r.registerAllocator("AllocatorEins", zweites);
    EXPECT_EQ(zerstoert, 1) << "the factory registered before is deleted";
    EXPECT_EQ(r.getNames(), (std::vector<std::string>{"AllocatorEins", "AllocatorZwei"}));
    EXPECT_EQ(r.findAllocator("AllocatorEins"), zweites);
    EXPECT_EQ(r.findAllocator("AllocatorDrei"), nullptr);
    // The registry takes ownership even when it cannot use the name: a factory given with a null
    // name is deleted at once, which raises the count from 1 to 2.
    r.registerAllocator(nullptr, new ZaehlenderAllocator());
    EXPECT_EQ(zerstoert, 2);

    BaseIntrusivePtr<BaseObject> a(zweites->createInstance()), b(zweites->createInstance());
    EXPECT_NE(a.get(), b.get());

    // The library's own classes are there without registration; a registered name comes first.
    EXPECT_NE(r.findAllocator("AllocatorBedingung_istWahr"), nullptr);
    EXPECT_NE(r.findAllocator("AllocatorXMLHaruDruckText"), nullptr);
    // Two factories are still held, the second "AllocatorEins" and "AllocatorZwei", so clearing
    // raises the count from 2 to 4.
    r.clear();
    EXPECT_EQ(zerstoert, 4);
    EXPECT_TRUE(r.getNames().empty());
}

TEST(XMLConfigObject, AttributeParametersFillMembersAndABadIntegerStaysUnset)
{
    // Blanks around the number are accepted, but a rest after the digits, as in "5x" or "1.5",
    // makes the whole value invalid. 99999999999 is above 2147483647, the largest 32-bit integer,
    // and is refused instead of being cut down.
    struct Fall {
        const char* wert;
        bool gesetzt;
        std::int32_t zahl;
    } faelle[] = {{"50", true, 50}, {"-3", true, -3},          {" 7 ", true, 7}, {"5x", false, 0},
                  {"", false, 0},   {"99999999999", false, 0}, {"1.5", false, 0}};
    for (const Fall& f : faelle) {
        XMLConfigObject o;
        std::int32_t zahl = 0;
        bool zahlGesetzt = false;
        std::string text;
        bool textGesetzt = false;
        // The object receives the addresses of the value and its flag and writes through them in
        // setAttribute. Both must therefore live as long as attributes are being set.
        o.addAttributeParameter("breite", XMLConfigObject::PARAMETER_INT, &zahl, &zahlGesetzt);
        o.addAttributeParameter("titel", XMLConfigObject::PARAMETER_TEXT, &text, &textGesetzt);
        o.setAttribute("breite", f.wert);
        EXPECT_EQ(zahlGesetzt, f.gesetzt) << f.wert;
        EXPECT_EQ(zahl, f.zahl) << f.wert;
        EXPECT_FALSE(textGesetzt);
        o.setAttribute("titel", "");
        EXPECT_TRUE(textGesetzt) << "an empty text is given";
        // The attribute keeps its text exactly as given, blanks included, even where the
        // conversion to an integer failed.
        EXPECT_EQ(o.getParameterAsString("breite"), f.wert);
    }
}

TEST(LibraryConditions, TruthTable)
{
    // The variables cover three situations: a text and an integer in the global store, and in the
    // local store a name that is set but empty.
    FormatState state;
    auto global = state.getVariablesByScope(SCOPE_GLOBAL);
    global->setStringVariable("modus", "client");
    global->setIntVariable("seite", 2);
    auto lokal = state.openLocalScope();
    lokal->setStringVariable("leer", "");

    // A missing variable is not equal to an empty text, while an empty one still counts as set.
    // "negiert" turns the result round, so a missing variable then gives true. An integer is
    // compared through its text, and an operand that is no number makes even "!=" false.
    struct Fall {
        const char* klasse;
        std::vector<std::pair<std::string, std::string>> parameter;
        bool erwartet;
    } faelle[] = {
        {"Bedingung_istWahr", {}, true},
        {"Bedingung_variablenWert", {{"varname", "modus"}, {"varstringwert", "client"}}, true},
        {"Bedingung_variablenWert", {{"varname", "modus"}, {"varstringwert", "server"}}, false},
        {"Bedingung_variablenWert", {{"varname", "modus"}, {"varstringwert", "client"}, {"negiert", "true"}}, false},
        {"Bedingung_variablenWert", {{"varname", "fehlt"}, {"varstringwert", ""}}, false},
        {"Bedingung_variablenWert", {{"varname", "fehlt"}, {"varstringwert", "x"}, {"negiert", "true"}}, true},
        {"Bedingung_variablenWert", {{"varname", "seite"}, {"varstringwert", "2"}}, true},
        {"Bedingung_istGesetzt", {{"varname", "leer"}}, true},
        {"Bedingung_istGesetzt", {{"varname", "modus"}}, true},
        {"Bedingung_istGesetzt", {{"varname", "fehlt"}}, false},
        {"Bedingung_arithmetisch", {{"wert1", "${seite}"}, {"operation", "=="}, {"wert2", "2"}}, true},
        {"Bedingung_arithmetisch", {{"wert1", "${seite}"}, {"operation", "gt"}, {"wert2", "1"}}, true},
        {"Bedingung_arithmetisch", {{"wert1", "${seite}"}, {"operation", "<"}, {"wert2", "1,5"}}, false},
        {"Bedingung_arithmetisch", {{"wert1", "${modus}"}, {"operation", "!="}, {"wert2", "1"}}, false},
        {"Bedingung_arithmetisch", {{"wert1", "3"}, {"operation", "?"}, {"wert2", "1"}}, false},
    };
    for (const Fall& f : faelle) {
        // The factory's name is the class name with "Allocator" in front. Nothing is registered
        // here, so the lookup has to find the library's own classes.
        ObjectAllocator* a = AllocatorRegistry::instance().findAllocator(std::string("Allocator") + f.klasse);
        ASSERT_NE(a, nullptr) << f.klasse;
        BaseIntrusivePtr<BaseObject> o(a->createInstance());
        auto b = intrusive_dynamic_cast<FormatConditionalAssignmentPredicate>(o);
        ASSERT_TRUE(b);
        BaseIntrusivePtr<SimplyTypedMap> p(new SimplyTypedMap());
        // Class and parameters are collected into one text, because many rows share a class and
        // its name alone would not tell which row failed.
        std::string beschreibung = f.klasse;
        for (const auto& [n, w] : f.parameter) {
            p->setStringVariable(n, w);
            beschreibung += " " + n + "=" + w;
        }
        b->setParameters(p);
        EXPECT_EQ(b->evaluate(&state, nullptr), f.erwartet) << beschreibung;
    }
}

TEST(DataSetService, FindsFirstOccurrenceByPathOrNumberAndExportsFields)
{
    TestDaten d;
    d.meta["/F/G/3000601"] = {"110", "11", "Steuernummer", "", -1};
    d.meta["/F/G/3000701"] = {"", "", "Zahl", "", 2};
    // The second row is added first, so the order of insertion and the order of the indices
    // differ. The search must go by the indices: {1, 1} comes before {1, 2}.
    d.add("/F/G/3000601", {1, 2}, "zweite Zeile").add("/F/G/3000601", {1, 1}, "erste Zeile");
    FormatState state;
    BaseIntrusivePtr<DataSetServiceZUPODataImpl> s(new DataSetServiceZUPODataImpl(&d));
    state.registerService(DATASET_SERVICE_ZUPODATA, s);

    // Both keys must lead to the same field: the full path, and the number that forms its last
    // part.
    for (const char* schluessel : {"/F/G/3000601", "3000601"}) {
        auto f = s->findField(schluessel);
        ASSERT_TRUE(f) << schluessel;
        EXPECT_EQ(f->getId(), "/F/G/3000601");
        EXPECT_EQ(f->getWert(), "erste Zeile");
        EXPECT_EQ(f->getKennzahl(), "110");
        EXPECT_EQ(f->getSachbereich(), "11");
        EXPECT_EQ(f->getFeldformat(), "Steuernummer");
        EXPECT_EQ(f->getVordefinierterTyp(), "Steuernummer");
        EXPECT_FALSE(f->hatMzi());
        EXPECT_TRUE(intrusive_dynamic_cast<DataItemDataField>(f));
    }
    EXPECT_FALSE(s->findField("3000701")) << "known to the meta model, but not in the data";
    EXPECT_FALSE(s->findField("9999999"));
    EXPECT_FALSE(s->findField(""));

    // The two overrides are empty because the test calls exportDataField alone and needs an object
    // of the abstract class for it.
    struct Fixierung : FormatFixationExternalClass {
        void evaluate(FormatState*, std::vector<std::string>, SimplyTypedMap&, SimplyTypedMap&) override {}
        void finalize(FormatState*) override {}
    } fix;
    std::vector<std::pair<int, std::string>> log;
    // The sink is global and the lambda refers to the local log, so the previous sink is kept and
    // put back at the end of the test.
    PrintLogSink vorher = setPrintLogSink([&](int l, const std::string& t) { log.emplace_back(l, t); });
    SimplyTypedMap exports;
    // The stored value is the prefix followed by the field's value, and the entry goes under the
    // given export name.
    EXPECT_TRUE(fix.exportDataField(&state, "3000601", exports, "export.x", false, "StNr "));
    std::string wert;
    EXPECT_TRUE(exports.getStringVariable("export.x", wert));
    EXPECT_EQ(wert, "StNr erste Zeile");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(fix.exportDataField(&state, "3000701", exports, "export.y", true, ""));
    EXPECT_TRUE(log.empty()) << "optional: no warning";
    // The same missing field with the optional flag off: the result is again false and nothing is
    // exported, but now exactly one message of level 3 is logged.
    EXPECT_FALSE(fix.exportDataField(&state, "3000701", exports, "export.y", false, ""));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, 3);
    EXPECT_FALSE(exports.hasVariable("export.y"));
    // Without a registered data service the export returns false, just as for a missing field.
    FormatState ohneService;
    EXPECT_FALSE(fix.exportDataField(&ohneService, "3000601", exports, "export.z", true, ""));
    setPrintLogSink(vorher);
}

TEST(DataItem, PropertiesOfAFieldAreTypedAndTheIteratorWalksThemInOrder)
{
    FeldDaten d;
    d.id = "/F/G/1";
    d.wert = "Müller";
    d.indizes = {1, 3};
    d.hatMzi = true;
    d.mzi = 3;
    d.ersteSeiteFeld = true;
    DataItemDataField f(d);
    ASSERT_TRUE(f.getDataItem());
    const AbstractDataItem& item = *f.getDataItem();
    EXPECT_EQ(item.getDescriptor().getName(), "DataItemSetZUPOData2");
    std::string s;
    EXPECT_TRUE(item.getStringProperty(DataItemSetZUPOData2::PROPERTY_WERT, s));
    EXPECT_EQ(s, "Müller");
    EXPECT_FALSE(item.getStringProperty(DataItemSetZUPOData2::PROPERTY_WERTLAENGE, s)) << "an unsigned is no text";
    std::vector<std::string> namen;
    // The walk collects the names in their order and checks on the way that length and flag carry
    // their own types, not texts.
    for (auto it = item.getPropertyInfoIterator(); it->hasNext();) {
        const PropertyInfo& p = it->next();
        namen.push_back(p.getName());
        if (p.getName() == DataItemSetZUPOData2::PROPERTY_WERTLAENGE) {
            ASSERT_TRUE(p.getValue().isUnsigned());
            // The length counts letters: "Müller" has six, although the ü takes two bytes in
            // UTF-8.
            EXPECT_EQ(p.getValue().getUnsigned(), 6u);
        }
        if (p.getName() == DataItemSetZUPOData2::PROPERTY_ERSTE_SEITE_FELD) {
            // A flag as an integer, as the attendants publish it.
            ASSERT_TRUE(p.getValue().isInt());
            EXPECT_EQ(p.getValue().getInt(), 1);
        }
    }
    EXPECT_EQ(namen.front(), DataItemSetZUPOData2::PROPERTY_FELDKENNUNG);
    // The indices are 1 and 3, so the number in "index.2" is the position, counted from one, and
    // not the value.
    EXPECT_NE(std::find(namen.begin(), namen.end(), "index.2"), namen.end());
    EXPECT_NE(std::find(namen.begin(), namen.end(), DataItemSetZUPOData2::PROPERTY_MZI), namen.end());
}

TEST(OutputNode, ResolvesVariablesOfAnyTypeFromTheLocalStoreOutward)
{
    FormatState state;
    state.getVariablesByScope(SCOPE_GLOBAL)->setStringVariable("g", "Global");
    state.openLocalScope()->setIntVariable("n", -5);
    state.openLocalScope()->setUnsignedVariable("u", 7);
    state.getVariablesByScope(SCOPE_LOCAL)->setStringVariable("wert", "${g}"); // a value is not resolved again
    OutputNode node(&state, nullptr);
    // An unknown or empty name gives an empty text. Without a closing brace, or without an opening
    // one after the dollar sign, the characters stay as they are.
    struct Fall {
        const char* text;
        const char* erwartet;
    } faelle[] = {{"ohne", "ohne"}, {"${g}", "Global"}, {"a${n}b${u}c", "a-5b7c"},    {"${fehlt}|", "|"},
                  {"${g", "${g"},   {"$g ${}", "$g "},  {"${g}${g}", "GlobalGlobal"}, {"[${wert}]", "[${g}]"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(node.resolve(f.text), f.erwartet) << f.text;
    OutputNode ohneState(nullptr, nullptr);
    EXPECT_EQ(ohneState.resolve("x${g}y"), "xy");
}

TEST(PrintUtil, SplitStringX)
{
    // Empty parts are dropped, but blanks are kept: " b" is not trimmed.
    EXPECT_EQ(PrintUtil_splitStringX("a, b,,c", ","), (std::vector<std::string>{"a", " b", "c"}));
    EXPECT_EQ(PrintUtil_splitStringX("", ','), std::vector<std::string>{});
    // Each character of the second argument separates on its own; the two need not occur together.
    EXPECT_EQ(PrintUtil_splitStringX("x;y,z", ";,"), (std::vector<std::string>{"x", "y", "z"}));
}

TEST(BaseIntrusivePtr, LastReferenceDeletes)
{
    // Static, because the destructor of a local class cannot use an automatic variable of the
    // function around it.
    static int weg = 0;
    struct O : BaseObject {
        ~O() override { ++weg; }
    };
    {
        BaseIntrusivePtr<O> a(new O());
        BaseIntrusivePtr<BaseObject> b(a);
        // The count lives in the object, so pointers of different static types share it. After the
        // reset one reference is left, and the end of the block deletes the object through its
        // base type.
        EXPECT_EQ(a->getRefCount(), 2);
        a.reset();
        EXPECT_EQ(weg, 0);
    }
    EXPECT_EQ(weg, 1);
}

} // namespace
