// The value transfer with a fake source data kind: a target data kind /Z and a source data kind whose
// metadata the source constructor builds from three fields.

#include "MetaTestTabellen.h"

#include "rules/meta/DatenImpl.h"
#include "rules/meta/ErgebnisFacade.h"
#include "rules/meta/FormatDefinitionArten.h"
#include "rules/meta/FormatpruefungKontext.h"
#include "rules/meta/IQuelldatenart.h"
#include "rules/meta/IXAValidator.h"
#include "rules/meta/MetaAbfrageUtils.h"
#include "rules/meta/MetaDatenartVZApp.h"
#include "rules/meta/MetaFeld.h"
#include "rules/meta/NopaErgebnisImpl.h"
#include "rules/meta/NopaLoggerImpl.h"
#include "rules/meta/Uebertragung.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/meta/ZuordnungsErmittlung.h"
#include "rules/meta/Zuordnungsregel.h"
#include "rules/values/IDaten.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/LoggerImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

namespace tarvikrules_27_0 {
namespace {

using P = std::vector<boost::any>;
using W = WertTransformation;
using PIWerte = std::map<PIIdentifier, std::string>;

// --- formats, tables and the fake source data kind ---

struct Format {
    // "Zahl" selects the number rules; any other text makes the format a text judged by its
    // length.
    const char* feldtyp;
    // Serves as both the smallest and the largest number of decimals, so a converted number has
    // exactly this many: "1,5" becomes "1,50" with 2.
    int nachkommastellen;
    int maxLaenge;
};

// Numbers are valid when made of digits, ',' and '-'; texts up to their maximum length.
class TestFormat : public IFormatDefinitionText {
public:
    // The attributes are stored as std::string and int, the exact types a reader must name in its
    // any_cast.
    explicit TestFormat(const Format& f) : format_(f)
    {
        werte_["Feldtyp"] = std::string(f.feldtyp);
        werte_["Nachkommastellen"] = f.nachkommastellen;
        werte_["MaxNachkommastellen"] = f.nachkommastellen;
        werte_["MaxLaenge"] = f.maxLaenge;
    }
    // 0 means valid, 1 invalid.
    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung&) const override
    {
        const std::string& wert = kontext.getWert();
        // Just the characters are looked at, so their order does not matter. An empty number is
        // invalid, while an empty text passes because its length 0 is within the limit.
        if (istZahl())
            return !wert.empty() && wert.find_first_not_of("0123456789,-") == std::string::npos ? 0 : 1;
        return static_cast<int>(wert.size()) <= format_.maxLaenge ? 0 : 1;
    }
    const boost::any& getWert(const std::string& schluessel) const override
    {
        // Gives unknown keys a reference that outlives the call.
        static const boost::any leer;
        const auto it = werte_.find(schluessel);
        return it == werte_.end() ? leer : it->second;
    }
    std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override { return ""; }
    std::int32_t getTyp() const override { return istZahl() ? 0 : 1; }
    std::int32_t getMinLaenge() const override { return 0; }
    std::int32_t getMaxLaenge() const override { return format_.maxLaenge; }

private:
    bool istZahl() const { return std::string(format_.feldtyp) == "Zahl"; }
    Format format_;
    std::map<std::string, boost::any> werte_;
};

IFormatDefinition* testFabrik(std::int32_t, const void* beschreibung)
{
    // The pointer arrives untyped and the cast cannot check it, so each field row must carry the
    // address of a Format, as satz() arranges. The new object is passed on as a raw pointer.
    return new TestFormat(*static_cast<const Format*>(beschreibung));
}

// The four formats are chosen for visible differences: 7 becomes "7,00" with ZAHL2 and "7" with
// ZAHL0, and a text of six or more characters fits TEXT10 but not TEXT5.
const Format ZAHL2{"Zahl", 2, 15};
const Format ZAHL0{"Zahl", 0, 15};
const Format TEXT5{"String", 0, 5};
const Format TEXT10{"String", 0, 10};

MetaFeldSatz satz(int nummer, const char* name, const char* pfad, int maxZeile, const Format* format)
{
    // Value initialization sets the members not assigned below to zero or null, so a row needs
    // naming just what the tests use.
    MetaFeldSatz s{};
    s.Validierung = nummer;
    s.UniqueName = name;
    s.PfadName = pfad;
    s.MaxZeile = maxZeile;
    s.formatBeschreibung = format;
    s.NutzdatenFeld = true;
    return s;
}

// The empty row at the end terminates the list. Z1 allows three lines, Z2 and Z3 one, which the
// single-field transfer uses as its limit. The numbers follow the position in the table.
const MetaFeldSatz ZIEL_FELDER[] = {satz(0, "Z1", "/Z/G/Z1", 3, &ZAHL2), satz(1, "Z2", "/Z/G/Z2", 1, &TEXT5),
                                    satz(2, "Z3", "/Z/G/Z3", 1, &ZAHL0), MetaFeldSatz{}};
const MetaFeldSatz QUELL_FELDER[] = {satz(0, "QZ", "/Q/G/QZ", 9, &ZAHL2), satz(1, "QS", "/Q/G/QS", 9, &TEXT10),
                                     satz(2, "QT", "/Q/G/QT", 9, &TEXT10), MetaFeldSatz{}};
// A null path ends the container list.
const MetaContainerSatz ZIEL_CONTAINER[] = {{"/Z", 1, -1, "", 0}, {"/Z/G", 0, -1, "", 0}, {nullptr, 0, 0, nullptr, 0}};
const MetaRegelSatz KEINE_REGELN[] = {MetaRegelSatz{}};
// QT is left out on purpose: the metadata test expects QS and QZ as the referenced fields and
// nothing more.
const char* const REFERENZIERT[] = {"QZ", "QS", nullptr};

std::unique_ptr<MetaDatenartVZApp> baueZiel()
{
    // "app" and "host" are set here and nowhere in the source description; the source metadata has
    // to take them over from this target.
    const MetaKonfiguration k{"2.0", ',', true, false, nullptr, "Z", "Ziel", 2013, 2013, "", "app", "1.0", "", 1, -1,
                              "servlet", "host", true, false, false, true};
    // A null pointer ends the list of tables. This outer array is gone when the function returns,
    // whereas the tables it points to have static lifetime.
    const MetaFeldSatz* const felder[] = {ZIEL_FELDER, nullptr};
    const MetaRegelSatz* const regeln[] = {KEINE_REGELN, nullptr};
    return std::make_unique<MetaDatenartVZApp>(k, felder, regeln, ZIEL_CONTAINER, &testFabrik);
}

// Records what reaches it; its enabled tests answer as configured.
class ProtokollLogger : public ILogger {
public:
    // The flag steers the answers of the enabled tests and nothing else. Texts are recorded even
    // when it is false, which lets a test see that a wrapper forwards without asking for the
    // level.
    explicit ProtokollLogger(bool an) : an_(an) {}
    void debug(const std::string& t) override { texte.push_back("d:" + t); }
    void info(const std::string& t) override { texte.push_back("i:" + t); }
    void trace(const std::string& t) override { texte.push_back("t:" + t); }
    void warn(const std::string& t) override { texte.push_back("w:" + t); }
    void error(const std::string& t) override { texte.push_back("e:" + t); }
    void fatal(const std::string& t) override { texte.push_back("f:" + t); }
    bool isDebugEnabled() override { return an_; }
    bool isInfoEnabled() override { return an_; }
    bool isTraceEnabled() override { return an_; }
    bool isWarnEnabled() override { return an_; }
    bool isErrorEnabled() override { return an_; }
    bool isFatalEnabled() override { return an_; }
    // One entry per message in the order of arrival, with the level's letter in front, such as
    // "i:Lauf".
    std::vector<std::string> texte;

private:
    bool an_;
};

// Reports the findings it is given, with fresh identifiers, into the sink of every run.
class FakeValidator : public IXAValidator {
public:
    struct Befund {
        std::string id;
        std::int32_t kategorie;
    };
    // Besides delivering the configured findings, this checks the arguments of the caller: a
    // failed expectation is reported in whichever test started the run.
    void checkAll(IDaten*, const ApplikationsBedingungen& bedingungen, IErgebnis* ergebnis,
                  const ValidierungsModus& modus, ILogger* logger) override
    {
        ++laeufe;
        EXPECT_TRUE(bedingungen.empty());
        EXPECT_EQ(modus.pruefungsart, 2);
        // The logger is used without a null test, so the caller has to supply one even when the
        // query was made without a logger.
        logger->info("Lauf");
        // Two separate identifiers are allocated per finding and handed to the sink, which becomes
        // responsible for them.
        for (const Befund& b : befunde)
            ergebnis->addFehler("/Q/G/R", b.id, new IdentifierImpl("QZ", 1, 1, -2), new IdentifierImpl("QZ", 1, 1, -2),
                                "Text", b.kategorie);
    }
    // Left empty, so a caller that used the partial check would leave laeufe at 0 and deliver no
    // findings.
    void check(IDaten*, const FeldMenge&, const ApplikationsBedingungen&, IErgebnis*, const ValidierungsModus&,
               ILogger*) override
    {
    }
    IMetaDatenartVZApp* getMeta() override { return nullptr; }
    boost::any getInfo(const std::string&) const override { return boost::any(); }

    // Kept between runs: a test must replace or clear the list before a run that should find
    // nothing.
    std::vector<Befund> befunde;
    int laeufe = 0;
};

class FakeQuelldatenart : public IQuelldatenart {
public:
    // A rule without an entry gets an empty result, which stands for a rule that has no groups to
    // transfer.
    Gruppenermittlung ermittleGruppen(int regelNummer, const ParameterWerte&, const ParameterWerte&) const override
    {
        const auto it = gruppen.find(regelNummer);
        return it == gruppen.end() ? Gruppenermittlung() : it->second;
    }
    // Hands out raw pointers while regeln keeps the ownership, so they become invalid once regeln
    // is cleared. The order is that of registration.
    void getZuordnungsregeln(std::vector<const Zuordnungsregel*>& liste) const override
    {
        for (const auto& regel : regeln)
            liste.push_back(regel.get());
    }
    const IMetaDatenartVZApp* getQuellMetaDaten() const override { return quellMetadaten; }
    IXAValidator* getQuellValidator() const override { return validator; }

    // Held through unique_ptr so that the reference returned by regel() stays valid when the
    // vector grows.
    std::vector<std::unique_ptr<Zuordnungsregel>> regeln;
    // Keyed by rule number, not by position in regeln.
    std::map<int, Gruppenermittlung> gruppen;
    // Not owned; the fixture points it at its own source metadata.
    const IMetaDatenartVZApp* quellMetadaten = nullptr;
    IXAValidator* validator = nullptr;
};

// Describes a unit with a single target. An index of -1 in the identifier, as in "Z1[-1,1]", is
// replaced by the next free occurrence during the run.
ZielBeschreibung ziel(const std::string& identifier, Konvertierungsart art = W::NONE, bool fehlerIgnorieren = false,
                      bool benutzerEntscheidet = false)
{
    ZielBeschreibung z;
    z.ziele.emplace_back(identifier, KonvertierungsInformation(art, "", false), false, fehlerIgnorieren);
    z.benutzerEntscheidet = benutzerEntscheidet;
    return z;
}

// A unit with an empty target list, which fills the place of a unit that has nothing to transfer
// in a variant.
ZielBeschreibung ohneZiel() { return ZielBeschreibung(); }

// The group is the first of three indices, matching the index position 0 that regel() sets for
// each unit.
IdentifierImpl q(const char* feld, int gruppe) { return IdentifierImpl(std::string("/Q/G/") + feld, {gruppe, 1, 1}, -2); }

// Gives for example "/Q/G/QZ[1,1,1]" or "Z3[1,1]@2"; the part after '@' is left out when the value
// is -2.
std::string text(const IIdentifier& id)
{
    std::ostringstream s;
    s << id.getName() << '[';
    for (std::size_t i = 0; i < id.getIndizes().size(); ++i)
        s << (i ? "," : "") << id.getIndizes()[i];
    s << ']';
    if (id.getUsb() != -2)
        s << '@' << id.getUsb();
    return s.str();
}

// "group: sources > target=value | target=value", "!" when the user decides.
std::string beschreibe(const IMetaZuordnung& z)
{
    std::ostringstream s;
    // The group number is stored as long; a cast to int would throw.
    s << boost::any_cast<long>(z.getWert("GruppenIDFuerNaechsteFreie")) << ':';
    for (const IIdentifier* quelle : MetaUtils::getQuelleinheit(z))
        s << ' ' << text(*quelle);
    s << " >";
    for (const Zielpaar& paar : MetaUtils::getZieleinheit(z)) {
        for (const IIdentifier* zielId : paar.first)
            s << ' ' << text(*zielId);
        s << '=' << paar.second;
    }
    if (boost::any_cast<bool>(z.getWert("BenutzerEntscheidet")))
        s << " !";
    return s.str();
}

class ZuordnungTest : public ::testing::Test {
protected:
    // The two sides refer to each other: the source metadata is built with the address of fake,
    // and fake can be told about the metadata only afterwards, in the constructor body.
    ZuordnungTest()
    {
        fake.quellMetadaten = quelle.get();
        fake.validator = &validator;
    }

    std::unique_ptr<MetaDatenartVZApp> baueQuelle()
    {
        // Joins the source's own description with the target metadata and the fake, so zielMeta
        // must already exist when this is called.
        const QuelldatenartBeschreibung b{"Q", "Quelle", 2012, "", true, "3.0", "", ',', REFERENZIERT};
        const MetaFeldSatz* const felder[] = {QUELL_FELDER, nullptr};
        return std::make_unique<MetaDatenartVZApp>(b, zielMeta.get(), &fake, felder, &testFabrik);
    }

    // A rule of the fake source data kind; one vector of unit targets per variant.
    const Zuordnungsregel& regel(int nummer, std::vector<const char*> einheiten,
                                 const std::vector<std::vector<ZielBeschreibung>>& varianten, std::vector<int> arten,
                                 bool wertInAlleGruppen = false, const std::string& benoetigt = "")
    {
        einheiten.push_back(nullptr);
        // These pointers lead into the caller's variants. Where a test passes braced lists, those
        // are gone after the statement, so the rule cannot depend on them later. Each variant
        // needs one target description per unit.
        std::vector<const ZielBeschreibung*> zeiger;
        for (const auto& variante : varianten)
            zeiger.push_back(variante.data());
        // The number of units is taken from arten, so arten and einheiten must have the same
        // length before the null is added. The zeros say that the group is the first index of the
        // source identifiers.
        fake.regeln.push_back(std::make_unique<Zuordnungsregel>(
            nummer, einheiten.data(), zeiger.data(), benoetigt, static_cast<int>(varianten.size()),
            static_cast<int>(arten.size()), zielMeta.get(), wertInAlleGruppen, arten,
            std::vector<int>(arten.size(), 0)));
        fake.regeln.back()->setQuellMetadaten(quelle.get());
        // The reference is good until fake.regeln is cleared.
        return *fake.regeln.back();
    }

    // Runs the rule's job directly and describes its assignments.
    std::vector<std::string> lauf(const Zuordnungsregel& r, const ParameterWerte& werte)
    {
        std::vector<std::unique_ptr<MetaZuordnung>> ergebnis;
        const auto auftrag = r.erzeugeUebertragungen(werte, ParameterWerte(), fake);
        // No job is created when the rule has no groups; the result is then an empty list and not
        // a failure.
        if (auftrag)
            auftrag->fuehreAus(werte, ergebnis);
        std::vector<std::string> texte;
        for (const auto& z : ergebnis)
            texte.push_back(beschreibe(*z));
        return texte;
    }

    std::string fehlerVon(const std::function<void()>& aufruf)
    {
        try {
            aufruf();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "kein Fehler";
    }

    // The order of these four members matters: baueQuelle() uses zielMeta and the address of fake,
    // so both must be declared before quelle. Destruction runs backwards, so the source metadata
    // goes before the objects it was built from.
    std::unique_ptr<MetaDatenartVZApp> zielMeta = baueZiel();
    FakeQuelldatenart fake;
    FakeValidator validator;
    std::unique_ptr<MetaDatenartVZApp> quelle = baueQuelle();
};

// Frees the lists of a transfer answer and describes them.
std::vector<std::vector<std::string>> uebernimm(const boost::any& antwort)
{
    // The copy still holds the same raw pointers, so an answer may be passed to this function
    // once.
    const auto listen = boost::any_cast<ZuordnungsListen>(antwort);
    std::vector<std::vector<std::string>> texte;
    for (const auto& liste : listen) {
        texte.emplace_back();
        for (const IMetaZuordnung* z : liste) {
            // The description must be made before the assignment is deleted. Empty lists would
            // still show up as empty entries.
            texte.back().push_back(beschreibe(*z));
            delete z;
        }
    }
    return texte;
}

// --- the source constructor ---

TEST_F(ZuordnungTest, SourceMetadataHoldsFieldsDescriptionAndTargetValues)
{
    // The metadata itself has no name; the name of the data kind is found under the key
    // "Datenart".
    EXPECT_EQ(quelle->getName(), "");
    EXPECT_EQ(quelle->getSchluessel().size(), 44u);
    EXPECT_EQ(boost::any_cast<std::string>(quelle->getWert("Datenart")), "Q");
    // The year was given as the number 2012 and is answered as text.
    EXPECT_EQ(boost::any_cast<std::string>(quelle->getWert("VZ")), "2012");
    EXPECT_EQ(boost::any_cast<char>(quelle->getWert("Dezimaltrenner")), ',');
    EXPECT_EQ(boost::any_cast<std::string>(quelle->getWert("Anwendung")), "app");
    EXPECT_EQ(boost::any_cast<std::string>(quelle->getWert("XAHostname")), "host");
    EXPECT_EQ(boost::any_cast<const IMetaDatenartVZApp*>(quelle->getWert("ZielDatenart")), zielMeta.get());
    // A set, so the order in the referenced list plays no part.
    EXPECT_EQ(boost::any_cast<std::set<std::string>>(quelle->getWert("ZuordnungReferenzierteQuellfelder")),
              (std::set<std::string>{"QS", "QZ"}));
    EXPECT_TRUE(quelle->getWert("ContainerListe").empty());
    EXPECT_FALSE(boost::any_cast<bool>(quelle->getWert("Feldnamen_Eindeutig")));
    // A fixed date, not derived from the source's year 2012.
    EXPECT_EQ(quelle->getVzFuerDatumsErgaenzung(), boost::gregorian::date(2000, 1, 1));
    EXPECT_TRUE(quelle->getMetaDataValidierung().istQuelldatenart());
    const IMetaFeld* qz = MetaUtils::getMetaFeld("/Q/G/QZ", *quelle);
    ASSERT_NE(qz, nullptr);
    // Path and short name must lead to the same object, not just to equal fields.
    EXPECT_EQ(qz, MetaUtils::getMetaFeld("QZ", *quelle));
    EXPECT_EQ(boost::any_cast<char>(qz->getWert("DezimalTrenner")), ',');
    // Source fields stand outside any entity, so code that walks from a field to its entity has to
    // expect null here.
    EXPECT_EQ(static_cast<const MetaFeld*>(qz)->getEntitaet(), nullptr);
    EXPECT_NO_THROW(quelle->pruefeQuelldatenart("ZuordnungEinfuelldaten"));

    // A minimal description, used to show that the constructor refuses a missing target and a
    // missing source data kind independently of each other.
    const QuelldatenartBeschreibung b{"Q", "Quelle", 0, "", false, "", "", ',', nullptr};
    const MetaFeldSatz* const felder[] = {QUELL_FELDER, nullptr};
    EXPECT_THROW(MetaDatenartVZApp(b, nullptr, &fake, felder, &testFabrik), std::runtime_error);
    EXPECT_THROW(MetaDatenartVZApp(b, zielMeta.get(), nullptr, felder, &testFabrik), std::runtime_error);
    // The same check passes on the source metadata above; on the target metadata it refuses and
    // names the key.
    EXPECT_EQ(fehlerVon([&] { zielMeta->pruefeQuelldatenart("ZuordnungBenoetigteZielFelder"); }),
              "Der Schlüssel 'ZuordnungBenoetigteZielFelder' darf nur für Quelldatenarten und nur auf den "
              "Quelldatenartmetadaten aufgerufen werden.");
}

// --- the run ---

TEST_F(ZuordnungTest, EachRepetitionKind)
{
    // One row is a complete run: the rule's parts, the groups per variant, the source values and
    // the described assignments.
    struct Fall {
        std::string name;
        std::vector<const char*> einheiten;
        std::vector<std::vector<ZielBeschreibung>> varianten;
        // One number per unit. As the rows show, 1 treats each group separately, 0 takes the first
        // group that has a value, 4 adds up the groups, 3 uses just the smallest group of the
        // whole run, and 2 uses the identifier unchanged.
        std::vector<int> arten;
        // Matters for kind 2: when set, group 2 also gets the 7 read from group 1; when not set,
        // the value goes into the first group alone.
        bool wertInAlleGruppen;
        // Maps the index of a target variant to the groups that use it, so {0: {2}, 1: {1}} sends
        // group 2 to the first variant and group 1 to the second.
        std::map<int, std::vector<int>> gruppen;
        ParameterWerte werte;
        std::vector<std::string> erwartet;
    };
    // The 0 in the first index is a placeholder for the group number: for group 2 the field read
    // is /Q/G/QZ[2,1,1].
    const char* QZ = "/Q/G/QZ[0,1,1]";
    // Two sources are joined by a blank before cutting: "abc" and "def" give "abc def", cut to the
    // five characters of Z2 as "abc d". In the row on the smallest group, group 1 belongs to the
    // second variant, so 7 lands in Z3 without decimals and the first variant yields nothing. The
    // text "null" counts as no value. The last row has values for group 1 but asks for group 4, so
    // nothing results, and kind 7 does no harm on a unit without a target.
    const std::vector<Fall> faelle = {
        {"jede Gruppe, ein Quellfeld: umgesetzt",
         {QZ},
         {{ziel("Z1[-1,1]", W::NONE, false, true)}},
         {1},
         false,
         {{0, {1, 2, 3}}},
         {{q("QZ", 1), "1,5"}, {q("QZ", 2), "2"}, {q("QZ", 3), "3,25"}},
         {"1: /Q/G/QZ[1,1,1] > Z1[4,1]=1,50 !", "2: /Q/G/QZ[2,1,1] > Z1[4,1]=2,00 !",
          "3: /Q/G/QZ[3,1,1] > Z1[4,1]=3,25 !"}},
        {"jede Gruppe, zwei Quellfelder: verbunden und nur gekuerzt",
         {"/Q/G/QS[0,1,1];/Q/G/QT[0,1,1]"},
         {{ziel("Z2[-1,1]", W::TRUNCATE)}},
         {1},
         false,
         {{0, {1, 2}}},
         {{q("QS", 1), "ab"}, {q("QT", 1), "cd"}, {q("QS", 2), "abc"}, {q("QT", 2), "def"}},
         {"1: /Q/G/QS[1,1,1] /Q/G/QT[1,1,1] > Z2[4,1]=ab cd", "2: /Q/G/QS[2,1,1] /Q/G/QT[2,1,1] > Z2[4,1]=abc d"}},
        {"erste Gruppe: nur die kleinste gefundene",
         {QZ},
         {{ziel("Z1[-1,1]")}},
         {0},
         false,
         {{0, {2, 3, 5}}},
         {{q("QZ", 3), "5"}, {q("QZ", 2), "4"}},
         {"2: /Q/G/QZ[2,1,1] > Z1[4,1]=4,00"}},
        {"kleinste Gruppe des Laufs",
         {"/Q/G/QZ[1,1,1]"},
         {{ziel("Z1[-1,1]")}, {ziel("Z3[-1,1]")}},
         {3},
         false,
         {{0, {2}}, {1, {1}}},
         {{q("QZ", 1), "7"}, {q("QZ", 2), "8"}},
         {"1: /Q/G/QZ[1,1,1] > Z3[4,1]=7"}},
        {"unveraendert ohne Wert in alle Gruppen: spaetere Uebertragung leer",
         {"/Q/G/QZ[1,1,1]"},
         {{ziel("Z1[-1,1]")}, {ziel("Z3[-1,1]")}},
         {2},
         false,
         {{0, {1}}, {1, {2, 3}}},
         {{q("QZ", 1), "7"}, {q("QZ", 2), "8"}, {q("QZ", 3), "9"}},
         {"1: /Q/G/QZ[1,1,1] > Z1[4,1]=7,00"}},
        {"unveraendert mit Wert in alle Gruppen",
         {"/Q/G/QZ[1,1,1]"},
         {{ziel("Z1[-1,1]")}},
         {2},
         true,
         {{0, {1, 2}}},
         {{q("QZ", 1), "7"}, {q("QZ", 2), "8"}},
         {"1: /Q/G/QZ[1,1,1] > Z1[4,1]=7,00", "2: /Q/G/QZ[1,1,1] > Z1[4,1]=7,00"}},
        {"Summe ueber Gruppen",
         {QZ},
         {{ziel("Z1[-1,1]")}},
         {4},
         false,
         {{0, {1, 2}}},
         {{q("QZ", 1), "10"}, {q("QZ", 2), "5"}},
         {"1: /Q/G/QZ[1,1,1] /Q/G/QZ[2,1,1] > Z1[4,1]=15,00"}},
        {"null wird nicht gesammelt, leere Gruppe entfaellt",
         {QZ},
         {{ziel("Z1[-1,1]")}},
         {1},
         false,
         {{0, {1, 2}}},
         {{q("QZ", 1), "5"}, {q("QZ", 2), "null"}},
         {"1: /Q/G/QZ[1,1,1] > Z1[4,1]=5,00"}},
        {"Gruppen fehlen in den Quellwerten; Einheit ohne Ziel",
         {QZ, QZ},
         {{ziel("Z1[-1,1]"), ohneZiel()}},
         {1, 7},
         false,
         {{0, {4}}},
         {{q("QZ", 1), "5"}},
         {}},
    };
    for (const Fall& f : faelle) {
        // Each row starts with an empty rule list; the reference from the previous row is invalid
        // from here on.
        fake.regeln.clear();
        const Zuordnungsregel& r = regel(1, f.einheiten, f.varianten, f.arten, f.wertInAlleGruppen);
        // The leading 4 is the next free occurrence that replaces -1 in the targets, hence Z1[4,1]
        // in the expectations.
        fake.gruppen[1] = Gruppenermittlung{4, f.gruppen};
        EXPECT_EQ(lauf(r, f.werte), f.erwartet) << f.name;
    }
    // Without groups there is no job at all, the null case that lauf() allows for.
    fake.gruppen[1] = Gruppenermittlung();
    EXPECT_EQ(regel(1, {QZ}, {{ziel("Z1[-1,1]")}}, {1}).erzeugeUebertragungen(ParameterWerte(), ParameterWerte(), fake),
              nullptr);
}

// Assignments of the same source field and target spread over groups are merged into the smallest
// group; the same source field's assignments to another target are merged on their own and never
// taken for the first target's.
TEST_F(ZuordnungTest, MergingForTheNextFreeOccurrenceKeepsOtherTargets)
{
    // Both units read the same field; the first goes to Z3 group by group, the second to Z1 as a
    // sum. Both variants have the same targets, so assignments from different variants have to be
    // merged too.
    const Zuordnungsregel& r = regel(1, {"/Q/G/QZ[0,1,1]", "/Q/G/QZ[0,1,1]"},
                                     {{ziel("Z3[-1,1]"), ziel("Z1[-1,1]")}, {ziel("Z3[-1,1]"), ziel("Z1[-1,1]")}},
                                     {1, 4});
    // Groups 1 and 2 use the first variant and group 3 the second, with the values 1, 2 and 4.
    fake.gruppen[1] = Gruppenermittlung{1, {{0, {1, 2}}, {1, {3}}}};
    const ParameterWerte werte{{q("QZ", 1), "1"}, {q("QZ", 2), "2"}, {q("QZ", 3), "4"}};
    // Z3 collects 1 + 2 + 4 = 7. Z1 reaches the same total from the sum 3 of the first variant and
    // the 4 of the second. Were the targets mixed up, the totals would be higher.
    EXPECT_EQ(lauf(r, werte), (std::vector<std::string>{
                                  "1: /Q/G/QZ[1,1,1] /Q/G/QZ[2,1,1] /Q/G/QZ[3,1,1] > Z3[1,1]=7",
                                  "1: /Q/G/QZ[1,1,1] /Q/G/QZ[2,1,1] /Q/G/QZ[3,1,1] > Z1[1,1]=7,00",
                              }));

    // Merged sources are ordered by their largest index.
    Gruppenzuordnungen zuordnungen(zielMeta.get());
    // Builds an assignment by hand with one source and the fixed target Z1[1,1], so that order and
    // merging can be tested without a rule. The identifiers and lists move into the assignment.
    const auto zuordnung = [](long gruppe, std::vector<int> indizes, const std::string& wert) {
        IdentifierListe quellen;
        quellen.emplace_back(new IdentifierImpl("/Q/G/QZ", indizes, -2));
        ZieleinheitEigen ziele(1);
        ziele[0].ziele.emplace_back(new IdentifierImpl("Z1", {1, 1}, -2));
        ziele[0].wert = wert;
        return std::make_unique<MetaZuordnung>(std::move(quellen), std::move(ziele), true, gruppe);
    };
    zuordnungen.registriere(1, zuordnung(1, {1, 5, 1}, "1"));
    zuordnungen.registriere(2, zuordnung(2, {2, 1, 1}, "2"));
    // An empty value joins the merge with its source identifier but adds nothing to the sum.
    zuordnungen.registriere(3, zuordnung(3, {1, 3, 1}, ""));
    // Merging has to come first: it moves everything into group 1 and leaves groups 2 and 3
    // without content, which the next call then removes.
    zuordnungen.fasseNaechsteFreieZusammen({"/Q/G/QZ"});
    zuordnungen.entferneLeereGruppen();
    ASSERT_EQ(zuordnungen.getGruppen().size(), 1u);
    // The largest indices are 2, 3 and 5, which gives the order [2,1,1], [1,3,1], [1,5,1],
    // whatever the order of registration. The value is 1 + 2 = 3, with the two decimals of Z1.
    EXPECT_EQ(beschreibe(*zuordnungen.getGruppen().at(1).at(0)),
              "1: /Q/G/QZ[2,1,1] /Q/G/QZ[1,3,1] /Q/G/QZ[1,5,1] > Z1[1,1]=3,00");
}

TEST_F(ZuordnungTest, FailingRunsFreeTheirAssignmentsAndChecksComeFirst)
{
    // "123456" has six characters, one more than Z2 takes, but is a valid number. The same values
    // therefore fail for Z2 and pass for Z1.
    const ParameterWerte werte{{q("QZ", 1), "123456"}, {q("QZ", 2), "2"}};
    fake.gruppen[1] = Gruppenermittlung{1, {{0, {1, 2}}}};
    // Runs a rule that is expected to fail and also checks that no assignment has reached the
    // result list. The job is used without a null test, so fake.gruppen must hold groups for rule
    // 1.
    const auto fehler = [&](const Zuordnungsregel& r) {
        std::vector<std::unique_ptr<MetaZuordnung>> ergebnis;
        const std::string text = fehlerVon([&] {
            const auto auftrag = r.erzeugeUebertragungen(werte, ParameterWerte(), fake);
            auftrag->fuehreAus(werte, ergebnis);
        });
        EXPECT_TRUE(ergebnis.empty()) << text;
        return text;
    };
    // The first unit registers assignments before the second one fails.
    EXPECT_EQ(fehler(regel(1, {"/Q/G/QZ[0,1,1]", "/Q/G/QZ[0,1,1]"}, {{ziel("Z1[-1,1]"), ziel("Z3[-1,1]")}}, {1, 5})),
              "Unbekannte Wiederholungsart 5");
    EXPECT_EQ(fehler(regel(1, {"/Q/G/QZ[0,1,1]"}, {{ziel("Z2[-1,1]")}}, {1})),
              "Der Wert '123456' ist für das Zielfeld '/Z/G/Z2' nicht gültig.");
    // With errors ignored the value is empty and its group is dropped.
    EXPECT_EQ(lauf(regel(1, {"/Q/G/QZ[0,1,1]"}, {{ziel("Z2[-1,1]", W::NONE, true)}}, {1}), werte),
              (std::vector<std::string>{"2: /Q/G/QZ[2,1,1] > Z2[1,1]=2"}));

    // The groups ask for variant 1 while the rule has just variant 0.
    fake.gruppen[1] = Gruppenermittlung{1, {{1, {1}}}};
    EXPECT_EQ(fehler(regel(1, {"/Q/G/QZ[0,1,1]"}, {{ziel("Z1[-1,1]")}}, {1})),
              "Die Zielvariante 1 existiert nicht in der Zuordnungsregel 1.");
    fake.gruppen[1] = Gruppenermittlung{1, {{0, {1}}}};
    fake.regeln.clear();
    const char* einheiten[] = {"/Q/G/QZ[0,1,1]", nullptr};
    const std::vector<ZielBeschreibung> variante{ziel("Z1[-1,1]")};
    const ZielBeschreibung* varianten[] = {variante.data()};
    // Built directly because regel() sets each position to 0. The identifier has three indices, so
    // 3 is the first position past the end; the constructor accepts it and the run reports it.
    const Zuordnungsregel weitePosition(1, einheiten, varianten, "", 1, 1, zielMeta.get(), false, {1}, {3});
    EXPECT_EQ(fehler(weitePosition), "Die Indexposition 3 existiert nicht im Feld '/Q/G/QZ'.");
    // Two units are announced while the vectors describe one, so the constructor refuses the
    // mismatch.
    EXPECT_THROW(Zuordnungsregel(1, einheiten, varianten, "", 1, 2, zielMeta.get(), false, {1}, {0}),
                 std::runtime_error);
    // A negative position is refused at construction, since no field could have it.
    EXPECT_THROW(Zuordnungsregel(1, einheiten, varianten, "", 1, 1, zielMeta.get(), false, {1}, {-1}),
                 std::runtime_error);
    // A null pointer in place of a variant's target list is refused by the constructor as well.
    const ZielBeschreibung* ohneVariante[] = {nullptr};
    EXPECT_THROW(Zuordnungsregel(1, einheiten, ohneVariante, "", 1, 1, zielMeta.get(), false, {1}, {0}),
                 std::runtime_error);
}

// --- the keyed queries ---

class TransferAbfrageTest : public ZuordnungTest {
protected:
    // The keys of both maps are raw pointers allocated by the tests, so the fixture frees them;
    // the queries must not take them over.
    ~TransferAbfrageTest() override
    {
        for (const auto& eintrag : quellWerte)
            delete eintrag.first;
        for (const auto& eintrag : zielWerte)
            delete eintrag.first;
    }
    // Stores a heap copy made by clone(), because the identifier returned by q() is a temporary.
    void quellWert(const char* feld, int gruppe, const std::string& wert) { quellWerte[q(feld, gruppe).clone()] = wert; }

    PIWerte quellWerte;
    PIWerte zielWerte;
};

TEST_F(TransferAbfrageTest, FillDataOfEveryApplyingRule)
{
    regel(1, {"/Q/G/QZ[0,1,1]"}, {{ziel("Z1[-1,1]")}}, {1});
    regel(2, {"/Q/G/QS[0,1,1]"}, {{ziel("Z2[-1,1]")}}, {1}); // QS is not given: not applied
    regel(3, {"/Q/G/QZ[0,1,1]"}, {{ziel("Z3[-1,1]")}}, {1}); // no groups: no list
    fake.gruppen[1] = Gruppenermittlung{1, {{0, {1, 2}}}};
    fake.gruppen[2] = Gruppenermittlung{1, {{0, {1}}}};
    quellWert("QZ", 1, "1,5");
    quellWert("QZ", 2, "2");
    // Z1[1,1] is already filled, yet the expected targets are Z1[1,1] as well: the next free
    // occurrence comes from the fake's groups, here 1.
    zielWerte[new IdentifierImpl("Z1", {1, 1}, -2)] = "9";
    // boost::any copies the maps but not the identifiers behind the pointer keys, so the fixture
    // remains their owner.
    const auto antwort = quelle->getWertParams("ZuordnungEinfuelldaten", P{quellWerte, zielWerte});
    // The outer list has one entry, for rule 1. Rules that do not apply or have no groups leave no
    // empty list behind.
    EXPECT_EQ(uebernimm(antwort), (std::vector<std::vector<std::string>>{
                                      {"1: /Q/G/QZ[1,1,1] > Z1[1,1]=1,50", "2: /Q/G/QZ[2,1,1] > Z1[1,1]=2,00"}}));

    // A later failing rule frees the lists already built.
    regel(4, {"/Q/G/QZ[0,1,1]"}, {{ziel("Z1[-1,1]")}}, {6});
    fake.gruppen[4] = Gruppenermittlung{1, {{0, {1}}}};
    EXPECT_EQ(fehlerVon([&] { quelle->getWertParams("ZuordnungEinfuelldaten", P{quellWerte, zielWerte}); }),
              "Unbekannte Wiederholungsart 6");
}

TEST_F(TransferAbfrageTest, FillDataRefusals)
{
    quellWert("QZ", 1, "1");
    const auto fehler = [&](const P& parameter) {
        return fehlerVon([&] { quelle->getWertParams("ZuordnungEinfuelldaten", parameter); });
    };
    // The count is checked before the contents of the parameters.
    EXPECT_EQ(fehler(P{quellWerte}), "Anzahl der zusätzlich zum Schlüssel übergebenen Parameter muss 2 sein");
    EXPECT_EQ(fehler(P{boost::any(), zielWerte}), "Der erste zusätzlich zum Schlüssel übergebene Parameter muss die "
                                                  "Quellfelder enthalten und darf nicht empty sein.");
    EXPECT_EQ(fehler(P{quellWerte, boost::any()}), "Der zweite zusätzlich zum Schlüssel übergebene Parameter muss die "
                                                   "Zielfelder enthalten und darf nicht empty sein.");
    // A pointer to the map is refused: the parameter has to hold the map itself.
    EXPECT_EQ(fehler(P{quellWerte, &zielWerte}), "Die zusätzlich zum Schlüssel übergebenen Parameter müssen vom Typ "
                                                 "std::map<PIIdentifier, std::string> sein.");
    // A blank is no valid source value. The message is searched for a part of its text instead of
    // being compared as a whole.
    quellWert("QZ", 2, " ");
    EXPECT_NE(fehler(P{quellWerte, zielWerte}).find("ungültiger Wert"), std::string::npos);
    // The invalid blank is still in quellWerte, but the refusal of the key comes first and the
    // values are not reported.
    EXPECT_EQ(fehlerVon([&] { zielMeta->getWertParams("ZuordnungEinfuelldaten", P{quellWerte, zielWerte}); }),
              "Der Schlüssel 'ZuordnungEinfuelldaten' darf nur für Quelldatenarten und nur auf den "
              "Quelldatenartmetadaten aufgerufen werden.");
}

TEST_F(TransferAbfrageTest, NeededTargetFieldsAfterACleanCheck)
{
    // The last argument lists the target fields the rule needs, separated by semicolons.
    regel(1, {"/Q/G/QZ[0,1,1]"}, {{ziel("Z1[-1,1]")}}, {1}, false, "Z1[1,1];Z2[1,1]");
    // Z1[1,1] is needed by this rule and the previous one; the answer names it once.
    regel(2, {"/Q/G/QZ[0,1,1]"}, {{ziel("Z3[-1,1]")}}, {1}, false, "Z1[1,1];Z3[1,1]");
    // QT has no value in the data, so this rule does not apply and Z2[2,1] stays out of the
    // answer.
    regel(3, {"/Q/G/QT[0,1,1]"}, {{ziel("Z2[-1,1]")}}, {1}, false, "Z2[2,1]");
    DatenImpl daten;
    daten.setWert(q("QZ", 1), "5");
    ErgebnisFacade ergebnis;
    // A finding the caller's sink held before does not count.
    ergebnis.addFehler("alt", "x", nullptr, nullptr, "alt", 1);

    const auto frage = [&](const P& parameter) {
        return quelle->getWertParams("ZuordnungBenoetigteZielFelder", parameter);
    };
    // The set is ordered by pointer, which differs from run to run, so the texts are sorted before
    // comparing. Unlike the assignments in uebernimm(), these identifiers are not deleted here.
    const auto namen = [](const boost::any& antwort) {
        std::vector<std::string> texte;
        for (const IIdentifier* id : boost::any_cast<std::set<const IIdentifier*>>(antwort))
            texte.push_back(text(*id));
        std::sort(texte.begin(), texte.end());
        return texte;
    };
    ProtokollLogger protokoll(true);
    // The parameter must be stored as const ILogger*. A pointer to the concrete class has a
    // different type inside boost::any and is refused, as the last refusal below shows.
    const ILogger* logger = &protokoll;
    EXPECT_EQ(namen(frage(P{static_cast<IDaten*>(&daten), static_cast<IErgebnis*>(&ergebnis), logger})),
              (std::vector<std::string>{"Z1[1,1]", "Z2[1,1]", "Z3[1,1]"}));
    // One check serves the whole query, however many rules apply.
    EXPECT_EQ(validator.laeufe, 1);
    EXPECT_EQ(protokoll.texte, (std::vector<std::string>{"i:Lauf"}));
    LoggerImpl stumm;

    // The notice about a test identification number is dropped; a value error empties the answer.
    validator.befunde = {{"testIDNummer", 1}};
    EXPECT_EQ(namen(frage(P{static_cast<IDaten*>(&daten), static_cast<IErgebnis*>(&ergebnis)})).size(), 3u);
    // Still 1, from the finding entered before the first query; the dropped notice did not reach
    // the caller's sink.
    EXPECT_EQ(ergebnis.getAnzahl(1), 1);
    // The finding of category 1 is the one that counts as a value error; it is placed second, so
    // the answer cannot depend on the first finding alone.
    validator.befunde = {{"fehler", 2}, {"fehler", 1}};
    // An empty third parameter is accepted like a missing one. The answer is an empty set, not an
    // empty boost::any.
    EXPECT_TRUE(namen(frage(P{static_cast<IDaten*>(&daten), static_cast<IErgebnis*>(&ergebnis), boost::any()})).empty());
    // The earlier entry plus the new finding: errors that empty the answer still reach the caller.
    EXPECT_EQ(ergebnis.getAnzahl(1), 2);

    validator.befunde.clear();
    DatenImpl fremd;
    fremd.setWert(q("QS", 1), "x");
    // No rule uses QS, so here the boost::any itself is empty. Callers must test for that before
    // casting, unlike in the case of a failed check.
    EXPECT_TRUE(frage(P{static_cast<IDaten*>(&fremd), static_cast<IErgebnis*>(&ergebnis)}).empty());

    // Typed as interface pointers because the type stored in boost::any must match exactly; &daten
    // and &ergebnis serve below as wrongly typed counterparts.
    IDaten* d = &daten;
    IErgebnis* e = &ergebnis;
    // The rows cover a wrong count on both sides, an empty or null entry and a wrong type for each
    // position. Empty and null first parameters share one message.
    const std::vector<std::pair<P, std::string>> refusals = {
        {P{d}, "Anzahl der zusätzlich zum Schlüssel übergebenen Parameter muss zwei oder drei sein."},
        {P{d, e, logger, 1}, "Anzahl der zusätzlich zum Schlüssel übergebenen Parameter muss zwei oder drei sein."},
        {P{boost::any(), e}, "Der erste zusätzlich zum Schlüssel übergebene Parameter muss die Quellfelder enthalten "
                             "und darf nicht empty sein."},
        {P{static_cast<IDaten*>(nullptr), e}, "Der erste zusätzlich zum Schlüssel übergebene Parameter muss die "
                                              "Quellfelder enthalten und darf nicht empty sein."},
        {P{d, static_cast<IErgebnis*>(nullptr)}, "Der zweite zusätzlich zum Schlüssel übergebene Parameter muss eine "
                                                 "Instanz von IErgebnis enthalten und darf nicht null sein."},
        {P{&daten, e}, "Der erste zusätzlich zum Schlüssel übergebene Parameter muss vom Typ IDaten* sein."},
        {P{d, &ergebnis}, "Der zweite zusätzlich zum Schlüssel übergebene Parameter muss vom Typ IErgebnis* sein."},
        {P{d, e, &stumm}, "Der dritte zusätzlich zum Schlüssel übergebene Parameter muss vom Typ const ILogger* sein."},
    };
    for (const auto& fall : refusals)
        EXPECT_EQ(fehlerVon([&] { frage(fall.first); }), fall.second);
}

TEST_F(TransferAbfrageTest, SingleFieldTransferRejectsInvalidOccurrencesIntoOwnedCopies)
{
    PIWerte abgelehnt;
    IdentifierImpl vorhanden("Z2", {1, 1}, -2);
    // Puts an entry into the map beforehand, under a cloned key. The transfer later rejects the
    // same occurrence of Z2.
    abgelehnt[vorhanden.clone()] = "alt";
    std::vector<std::vector<std::string>> angenommen;
    {
        // The block ends the life of the data before the rejected entries are read, so keys that
        // still pointed into it would be dangling.
        DatenImpl daten;
        daten.setWert(IdentifierImpl("Z1", {1, 3}, -2), "5");
        daten.setWert(IdentifierImpl("Z1", {1, 4}, -2), "5");       // beyond MaxZeile 3
        daten.setWert(IdentifierImpl("Z1", {1}, -2), "5");          // too few indices
        daten.setWert(IdentifierImpl("Z2", {1, 1}, -2), "abcdefg"); // invalid value, already rejected
        daten.setWert(IdentifierImpl("Z3", {1, 1}, 2), "1");        // USB in a form without USB
        daten.setWert(IdentifierImpl("Y9", {1, 1}, -2), "1");       // unknown field
        test::StubDefdaten defdaten;
        IDaten* d = &daten;
        angenommen = uebernimm(zielMeta->getWertParams(
            "DatenuebernahmeInnerhalbVonVZ", P{d, static_cast<IDefdatenSteuernummer*>(&defdaten), &abgelehnt}));
    }
    // Source and target are the same occurrence and the value is taken over as it is: "5" is not
    // extended to "5,00".
    EXPECT_EQ(angenommen, (std::vector<std::vector<std::string>>{{"1: Z1[1,3] > Z1[1,3]=5"}}));
    // The copies outlive the data they came from.
    std::vector<std::string> texte;
    for (const auto& eintrag : abgelehnt)
        texte.push_back(text(*eintrag.first) + "=" + eintrag.second);
    std::sort(texte.begin(), texte.end());
    // Z2[1,1] keeps "alt" and does not get "abcdefg": an entry already in the map is not
    // overwritten.
    EXPECT_EQ(texte, (std::vector<std::string>{"Y9[1,1]=1", "Z1[1,4]=5", "Z1[1]=5", "Z2[1,1]=alt", "Z3[1,1]@2=1"}));
    // The map's owner frees the keys, both the one entered by the test and those added by the
    // transfer.
    for (const auto& eintrag : abgelehnt)
        delete eintrag.first;
}

TEST_F(TransferAbfrageTest, SingleFieldTransferParameters)
{
    DatenImpl daten;
    daten.setWert(IdentifierImpl("Z1", {1, 1}, -2), "5");
    PIWerte vorjahr;
    PIWerte abgelehnt;
    test::StubDefdaten defdaten;
    IDaten* d = &daten;
    IDefdatenSteuernummer* s = &defdaten;
    // The variant for the previous year takes four parameters, with that year's values in second
    // place. They are passed as a pointer, empty here, and one list comes back.
    EXPECT_EQ(uebernimm(zielMeta->getWertParams("EinfuelldatenAusVorjahr", P{d, &vorjahr, s, &abgelehnt})).size(), 1u);
    // The third row passes the map by value where a pointer is expected, since the transfer has to
    // write into the caller's map.
    const std::vector<std::pair<P, std::string>> faelle = {
        {P{d, &vorjahr, s}, "Anzahl der zusätzlich zum Schlüssel übergebenen Parameter muss 4 sein"},
        {P{d, &vorjahr, static_cast<IDefdatenSteuernummer*>(nullptr), &abgelehnt},
         "Die zum Schlüssel übergebenen Parameter dürfen nicht null sein."},
        {P{d, &vorjahr, s, vorjahr}, "Der vierte zusätzlich zum Schlüssel übergebene Parameter muss vom Typ "
                                     "std::map<PIIdentifier, std::string>* sein."},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(fehlerVon([&] { zielMeta->getWertParams("EinfuelldatenAusVorjahr", fall.first); }), fall.second);
    // An empty boost::any is reported like a null pointer.
    EXPECT_EQ(fehlerVon([&] { zielMeta->getWertParams("DatenuebernahmeInnerhalbVonVZ", P{boost::any(), s, &abgelehnt}); }),
              "Die zum Schlüssel übergebenen Parameter dürfen nicht null sein.");
    EXPECT_EQ(fehlerVon([&] { zielMeta->getWertParams("DatenuebernahmeInnerhalbVonVZ", P{d, s}); }),
              "Anzahl der zusätzlich zum Schlüssel übergebenen Parameter muss 3 sein.");
}

// --- the wrappers ---

TEST(NopaWrapperTest, ResultDropsTheTestIdNoticeAndReleasesItsIdentifiers)
{
    ErgebnisFacade ziel;
    NopaErgebnisImpl ergebnis(&ziel);
    // addFehler hands over both identifiers. A wrapper that drops the notice has to free them,
    // since no sink receives them.
    ergebnis.addFehler("r", "testIDNummer", new IdentifierImpl("A", 1, 1, -2), new IdentifierImpl("A", 1, 1, -2), "t", 1);
    // The notice is dropped as a hint too, and one of the two identifiers may be null.
    ergebnis.addHinweis("r", "testIDNummer", nullptr, new IdentifierImpl("A", 1, 1, -2), "t", 1);
    EXPECT_EQ(ergebnis.getAnzahl(1), 0);
    // The identifier of the finding must match completely; one more letter and it is passed on.
    ergebnis.addHinweis("r", "testIDNummerX", new IdentifierImpl("A", 1, 1, -2), nullptr, "t", 1);
    ergebnis.addFehler("r", "f", nullptr, nullptr, "t", 2);
    EXPECT_EQ(ergebnis.getAnzahl(1), 1);
    EXPECT_EQ(ergebnis.getAnzahl(2), 1);
    // Counts what was passed on in category 1: the one hint, without the two dropped notices.
    EXPECT_EQ(ergebnis.getAnzahlWeitergereicht(1), 1);
    ASSERT_EQ(ziel.getEintraege().size(), 2u);
    EXPECT_EQ(ziel.getEintraege()[0].id, "testIDNummerX");
    // A hint is recorded with art 1 in the sink, which shows that addHinweis was not turned into
    // an error.
    EXPECT_EQ(ziel.getEintraege()[0].art, 1);
}

TEST(NopaWrapperTest, DroppedNoticeWithTheSamePointerTwiceReleasesItOnce)
{
    // The sanitizer build turns a double delete into a failure.
    ErgebnisFacade ziel;
    NopaErgebnisImpl ergebnis(&ziel);
    // Both parameters get this one object, so the wrapper has to compare the pointers before
    // freeing them.
    IdentifierImpl* beide = new IdentifierImpl("A", 1, 1, -2);
    ergebnis.addFehler("r", "testIDNummer", beide, beide, "t", 1);
    EXPECT_TRUE(ziel.getEintraege().empty());
    EXPECT_EQ(ergebnis.getAnzahlWeitergereicht(1), 0);
}

TEST(NopaWrapperTest, LoggerDelegatesOrWritesWarningsToStandardError)
{
    ::testing::internal::CaptureStderr();
    // Without a delegate the wrapper must not touch the null pointer and decides for itself what
    // to write.
    NopaLoggerImpl ohne(nullptr);
    ohne.debug("d");
    ohne.info("i");
    ohne.trace("t");
    ohne.warn("w");
    ohne.error("e");
    ohne.fatal("f");
    // Debug, info and trace are discarded; the other three levels write one line each with the
    // level in front.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "WARN::w\nERROR::e\nFATAL::f\n");
    // The answers match what is written: debug texts are dropped, warnings appear.
    EXPECT_FALSE(ohne.isDebugEnabled());
    EXPECT_TRUE(ohne.isWarnEnabled());

    ProtokollLogger aus(false);
    NopaLoggerImpl mit(&aus);
    ::testing::internal::CaptureStderr();
    mit.debug("d");
    mit.fatal("f");
    // With a delegate nothing goes to standard error, not even a fatal message.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The delegate reports each level as disabled and still receives both texts, so filtering is
    // left to it or to the caller.
    EXPECT_EQ(aus.texte, (std::vector<std::string>{"d:d", "f:f"}));
    EXPECT_FALSE(mit.isDebugEnabled());
    // Without a delegate the wrapper writes fatal messages itself; with one, the delegate's answer
    // counts, even for this level.
    EXPECT_FALSE(mit.isFatalEnabled());
    ProtokollLogger an(true);
    EXPECT_TRUE(NopaLoggerImpl(&an).isTraceEnabled());
}

} // namespace
} // namespace tarvikrules_27_0
