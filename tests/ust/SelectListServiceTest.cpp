/*
 * Drives the service that writes the value lists of open enumeration fields as XML, over a small
 * meta model built by hand. MetaBau creates fields and containers, StubMeta serves them to the
 * service, and liste runs one request and returns its code. An empty key walks the containers from
 * the root, any other key looks up one field. The expected texts are compared in full, so order,
 * line breaks and tabs count as well. A last test runs the service over a real form's validator.
 */
#include "ust/SelectListService.h"

#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "rules/meta/IMetaContainer.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "tests/support/HostFakes.h"
#include "tests/support/StubValidator.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using namespace tarvikrules_27_0;
using zupo::test::testLogger;

// Ends without a line break because each list and the closing tag bring their own "\r\n" in front.
const std::string KOPF = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<ZupoGetAuswahlListen "
                         "xmlns=\"http://xml.zupo.invalid/ZupoXML/1.0/ZupoGetAuswahlListen\">";
const std::string ENDE = "\r\n</ZupoGetAuswahlListen>";

// A key/value entity of a small meta model; unset keys read as empty values.
template <typename Basis>
class StubEntity : public Basis {
public:
    // The key set is derived once from the values, which do not change afterwards, so both stay in
    // step.
    explicit StubEntity(std::map<std::string, boost::any> werte) : werte_(std::move(werte))
    {
        for (const auto& w : werte_)
            schluessel_.insert(w.first);
    }
    const std::set<std::string>& getSchluessel() const override { return schluessel_; }
    // Stays empty: the tests give a field its name under the key "Name".
    const std::string& getName() const override { return name_; }
    const boost::any& getWert(const std::string& key) const override
    {
        // The result is a reference, so the empty value for an unset key has to be static to
        // outlive the call.
        static const boost::any leer;
        const auto it = werte_.find(key);
        return it != werte_.end() ? it->second : leer;
    }

private:
    std::map<std::string, boost::any> werte_;
    std::set<std::string> schluessel_;
    std::string name_;
};

class StubFeld : public StubEntity<IMetaFeld> {
public:
    using StubEntity<IMetaFeld>::StubEntity;
    const std::string& getKZ(unsigned, unsigned) const override { return leer_; }
    boost::any getWertParams(const std::string&, const std::vector<boost::any>&) const override { return {}; }
    const std::string& getSB(unsigned, unsigned) const override { return leer_; }
    std::string convert(const std::string& wert, const DarstellungsInformation*, bool,
                        const IDefdatenSteuernummer*) const override
    {
        return wert;
    }

private:
    std::string leer_;
};

using StubContainer = StubEntity<IMetaContainer>;

class StubMeta : public IMetaDatenartVZApp {
public:
    const std::set<std::string>& getSchluessel() const override { return wurzel->getSchluessel(); }
    const std::string& getName() const override { return wurzel->getName(); }
    const boost::any& getWert(const std::string& key) const override { return wurzel->getWert(key); }
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override
    {
        if (key != "MetaFeld")
            return {};
        // The first parameter must hold a std::string; any_cast throws for every other type, a
        // char pointer included.
        const auto it = felder.find(boost::any_cast<std::string>(parameter.at(0)));
        // The result holds a const IMetaFeld* even for an unknown name, where the pointer is null.
        // any_cast matches the exact type, so a reader would reject a pointer to the stub class.
        return static_cast<const IMetaFeld*>(it != felder.end() ? it->second : nullptr);
    }

    // Must be set through MetaBau::wurzel before the service runs, since the methods above follow
    // it without a check.
    std::unique_ptr<StubContainer> wurzel;
    std::map<std::string, const IMetaFeld*> felder;
};

// Builds fields and containers and keeps them alive.
struct MetaBau {
    // Registers the field twice: felderSpeicher owns it, and meta.felder finds it by name. A
    // second field of the same name takes over the lookup entry, while the first stays alive for
    // containers that list it. The path name is derived, so "D" gets "/F/D".
    const IMetaFeld* feld(const std::string& name, const std::string& typ, std::vector<std::string> werte,
                          bool mitName = true)
    {
        std::map<std::string, boost::any> w{
            {"Feldtyp", typ}, {"EnumerationWerte", std::move(werte)}, {"PfadName", "/F/" + name}};
        // Without this entry "Name" reads as an empty value, which gives a field that cannot be
        // identified.
        if (mitName)
            w.emplace("Name", name);
        felderSpeicher.push_back(std::make_unique<StubFeld>(std::move(w)));
        meta.felder[name] = felderSpeicher.back().get();
        return felderSpeicher.back().get();
    }
    const IMetaContainer* container(std::vector<const IMetaFeld*> felder, std::vector<const IMetaContainer*> kinder)
    {
        // Each container is allocated on its own, so the pointers handed out stay valid when the
        // vector grows. The lists are stored with exactly these vector types because any_cast
        // converts nothing.
        containerSpeicher.push_back(std::make_unique<StubContainer>(std::map<std::string, boost::any>{
            {"FelderListe", std::move(felder)}, {"ContainerListe", std::move(kinder)}}));
        return containerSpeicher.back().get();
    }
    // eindeutig decides what serves as Feldkennung: with true the field's name, with false its
    // path name.
    void wurzel(std::vector<const IMetaContainer*> container, boost::any eindeutig = true)
    {
        meta.wurzel = std::make_unique<StubContainer>(std::map<std::string, boost::any>{
            {"ContainerListe", std::move(container)}, {"Feldnamen_Eindeutig", eindeutig}});
    }

    StubMeta meta;
    std::vector<std::unique_ptr<StubFeld>> felderSpeicher;
    std::vector<std::unique_ptr<StubContainer>> containerSpeicher;
};

// Fields of this type get a list; those of type "Enumeration" do not.
const char* const OFFEN = "NichtAbgeschlosseneEnumeration";

class SelectListServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zupo::test::resetHost();
        // The validator only points to the meta model. bau is declared before it and so outlives
        // it.
        validator.meta = &bau.meta;
    }
    int liste(const std::string& key, std::string& ausgabe)
    {
        // Each call uses a new service, but the log runs on through a test because the host is
        // reset only in SetUp.
        zupo::xal2::SelectListService service(&validator, new zupo::test::TestKontext);
        return service.getSelectList(key, ausgabe);
    }

    MetaBau bau;
    zupo::test::StubValidator validator;
};

TEST_F(SelectListServiceTest, AllFieldsOrderedByFeldkennungPrettyPrinted)
{
    // B comes first in the meta model, A in a sub-container; closed enumerations get no list.
    const IMetaFeld* b = bau.feld("B", OFFEN, {"x"});
    const IMetaFeld* c = bau.feld("C", "Enumeration", {"y"});
    const IMetaFeld* a = bau.feld("A", OFFEN, {"1", "2"});
    bau.wurzel({bau.container({b, c}, {bau.container({a}, {})})});

    std::string ausgabe;
    EXPECT_EQ(liste("", ausgabe), 0);
    EXPECT_EQ(ausgabe,
              KOPF
                  + "\r\n\t<AuswahlListe>\r\n\t\t<Feldkennung>A</Feldkennung>\r\n\t\t<ListenElement>1</ListenElement>"
                    "\r\n\t\t<ListenElement>2</ListenElement>\r\n\t</AuswahlListe>"
                    "\r\n\t<AuswahlListe>\r\n\t\t<Feldkennung>B</Feldkennung>\r\n\t\t<ListenElement>x</ListenElement>"
                    "\r\n\t</AuswahlListe>"
                  + ENDE);
    EXPECT_TRUE(testLogger().hat("{{ Einstieg >>zupo::xal2::SelectListService::getSelectList<< "));
    EXPECT_TRUE(testLogger().hat("}} Ausstieg >>zupo::xal2::SelectListService::getSelectList<<"));
}

TEST_F(SelectListServiceTest, FirstFieldOfAFeldkennungWinsAndEmptyListsKeepTheirFeldkennung)
{
    // Not unique: the path names are the Feldkennungen, and two fields share "/F/D".
    const IMetaFeld* erstes = bau.feld("D", OFFEN, {"erstes"});
    const IMetaFeld* zweites = bau.feld("D", OFFEN, {"zweites"});
    const IMetaFeld* leer = bau.feld("E", OFFEN, {});
    // Two fields named D both become "/F/D" and the later one is dropped, so "zweites" must not
    // appear. E has no values and still gets an AuswahlListe with its Feldkennung alone.
    bau.wurzel({bau.container({erstes, zweites, leer}, {})}, false);

    std::string ausgabe;
    EXPECT_EQ(liste("", ausgabe), 0);
    EXPECT_EQ(ausgabe, KOPF
                           + "\r\n\t<AuswahlListe>\r\n\t\t<Feldkennung>/F/D</Feldkennung>\r\n\t\t<ListenElement>erstes"
                             "</ListenElement>\r\n\t</AuswahlListe>"
                             "\r\n\t<AuswahlListe>\r\n\t\t<Feldkennung>/F/E</Feldkennung>\r\n\t</AuswahlListe>"
                           + ENDE);
}

TEST_F(SelectListServiceTest, FieldWithoutNameStopsWithTheListsSoFar)
{
    const IMetaFeld* b = bau.feld("B", OFFEN, {"x"});
    const IMetaFeld* ohneName = bau.feld("N", OFFEN, {"n"}, false);
    const IMetaFeld* a = bau.feld("A", OFFEN, {"1"});
    // The service meets B, then the field without a name, then A. A sorts before B and would come
    // first in the output, so its absence shows that the walk stopped at the nameless field. The
    // text is still closed properly although the call fails.
    bau.wurzel({bau.container({b, ohneName, a}, {})});

    std::string ausgabe;
    EXPECT_EQ(liste("", ausgabe), 610001032);
    EXPECT_EQ(ausgabe, KOPF
                           + "\r\n\t<AuswahlListe>\r\n\t\t<Feldkennung>B</Feldkennung>\r\n\t\t<ListenElement>x"
                             "</ListenElement>\r\n\t</AuswahlListe>"
                           + ENDE);
    EXPECT_EQ(testLogger().texte(4), std::vector<std::string>{"Keine Informationen zu Feld Feldkennung gefunden."});
}

TEST_F(SelectListServiceTest, OneFieldByKey)
{
    bau.feld("A", OFFEN, {"1", "2", "3"});
    bau.feld("C", "Enumeration", {"y"});
    // The root has no containers, so A can be found only by the lookup by name, not by a walk.
    bau.wurzel({});

    std::string ausgabe;
    EXPECT_EQ(liste("A", ausgabe), 0);
    EXPECT_EQ(ausgabe,
              KOPF
                  + "\r\n\t<AuswahlListe>\r\n\t\t<Feldkennung>A</Feldkennung>\r\n\t\t<ListenElement>1</ListenElement>"
                    "\r\n\t\t<ListenElement>2</ListenElement>\r\n\t\t<ListenElement>3</ListenElement>"
                    "\r\n\t</AuswahlListe>"
                  + ENDE);

    for (const char* key : {"C", "Z"}) {
        std::string nichts;
        EXPECT_EQ(liste(key, nichts), 610001008) << key;
        EXPECT_EQ(nichts, "") << key;
    }
    EXPECT_TRUE(testLogger().hat("Keine Informationen zu Feld Z gefunden."));
    // Both keys fail with the same code, but only Z is unknown to the meta model. C is found and
    // merely has no open list, so it adds no message here.
    EXPECT_EQ(testLogger().texte(1), std::vector<std::string>{"Keine Informationen zu Feld Z gefunden."});
}

TEST_F(SelectListServiceTest, SucceedsOnlyWhenTheOutputGrew)
{
    bau.feld("A", OFFEN, {"1"});
    bau.wurzel({});

    // With text already present, a check for an empty output would take the first call for a
    // success. The length before and after decides.
    std::string ausgabe = "vorher";
    EXPECT_EQ(liste("", ausgabe), 610001008); // nothing to list: the text on entry does not count
    EXPECT_EQ(ausgabe, "vorher");
    EXPECT_TRUE(testLogger().hat("Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden."));

    EXPECT_EQ(liste("A", ausgabe), 0);
    // The 6 is the length of "vorher": the new document is appended and the old text stays in
    // front.
    EXPECT_EQ(ausgabe.compare(0, 6 + KOPF.size(), "vorher" + KOPF), 0);
}

TEST_F(SelectListServiceTest, MetaModelFailureIsAnInternalError)
{
    // A value list of the wrong kind: the meta model's bad cast stays inside the service.
    std::map<std::string, boost::any> werte{
        {"Name", std::string("A")}, {"Feldtyp", std::string(OFFEN)}, {"EnumerationWerte", 42}};
    bau.felderSpeicher.push_back(std::make_unique<StubFeld>(werte));
    bau.wurzel({bau.container({bau.felderSpeicher.back().get()}, {})});

    std::string ausgabe;
    EXPECT_EQ(liste("", ausgabe), 610001032);
    // Not even the opening element is written here, unlike the case of the nameless field.
    EXPECT_EQ(ausgabe, "");
    ASSERT_EQ(testLogger().texte(4).size(), 1u);
    // The exit is logged on the failing path too.
    EXPECT_TRUE(testLogger().hat("}} Ausstieg >>zupo::xal2::SelectListService::getSelectList<<"));
}

TEST(SelectListServiceRealForm, HasNoOpenEnumerations)
{
    zupo::test::resetHost();
    zupo_50_2012::XAValidator_zupo_50_2012 validator;
    zupo::xal2::SelectListService service(&validator, new zupo::test::TestKontext);
    // The empty key asks for all lists, the other two for one field each; all three end with the
    // code for nothing to list.
    for (const char* key : {"", "3000901", "ordNrArt"}) {
        std::string ausgabe;
        EXPECT_EQ(service.getSelectList(key, ausgabe), 610001008) << key;
        EXPECT_EQ(ausgabe, "") << key;
    }
}

} // namespace
