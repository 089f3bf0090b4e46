/*
 * Tests how the service picks a main schema name from the host's settings and hands out the packed
 * schemas it carries, then uses those schemas to validate whole documents with Xerces. The first
 * half compares names, namespaces, sizes and inflated bytes directly. The second half feeds the
 * same service to a parser through an entity resolver, so a document passes only if the carried
 * schemas load without error. The host fakes are global state that SetUp resets before each test,
 * and cases that alter settings within a test reset them again themselves.
 */
#include "ust/SchemaResolverService.h"

#include "comp/zupoxal2/data/SchemaVersion.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using zupo::ust::SchemaResolverService;
namespace test = zupo::test;

const char ENVELOPE[] = "tarvik0810_eds_000002_extern.xsd";
const char EDS[] = "eds_000002.xsd";

// Makes the end of a context visible from outside by setting the caller's flag in its destructor.
// The flag is held by reference, so it must outlive the context.
class KontextMitProtokoll : public test::TestKontext {
public:
    explicit KontextMitProtokoll(bool& geloescht) : geloescht_(geloescht) {}
    ~KontextMitProtokoll() override { geloescht_ = true; }

private:
    bool& geloescht_;
};

// A file of the source tree, by its path from the top folder; empty when it is missing.
std::string quelldatei(const std::string& name)
{
    // The top folder is whatever stands before the last "/tests/" in the path the compiler was
    // given for this source. Moving this file out of the tests folder would break the lookup of
    // resources and examples.
    std::string pfad = __FILE__;
    pfad = pfad.substr(0, pfad.rfind("/tests/")) + "/" + name;
    std::ifstream in(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Inflates exactly the packed bytes; fails the test unless the stream ends there.
std::string entpacke(const unsigned char* daten, int gepackt, int entpackt)
{
    // One byte more than the stated size, so a stream that yields one byte too many still ends
    // normally and total_out shows the true length. The later comparison with the original then
    // fails instead of seeing a cut text.
    std::string ergebnis(static_cast<std::size_t>(entpackt) + 1, '\0');
    z_stream strom{};
    EXPECT_EQ(inflateInit(&strom), Z_OK);
    strom.next_in = const_cast<unsigned char*>(daten);
    strom.avail_in = static_cast<uInt>(gepackt);
    strom.next_out = reinterpret_cast<Bytef*>(ergebnis.data());
    strom.avail_out = static_cast<uInt>(ergebnis.size());
    // Z_FINISH asks for the whole stream in one call. A stream that is cut short or does not fit
    // the output gives another code than Z_STREAM_END.
    EXPECT_EQ(inflate(&strom, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(strom.avail_in, 0u);
    ergebnis.resize(strom.total_out);
    inflateEnd(&strom);
    return ergebnis;
}

class SchemaResolverServiceTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetHost(); }

    std::string hauptschema()
    {
        // The preset text would show up in the caller's comparison if getSchemaDateiname returned
        // true without writing a name.
        std::string name = "unverändert";
        EXPECT_TRUE(service.getSchemaDateiname(name));
        return name;
    }

    SchemaResolverService service{new test::TestKontext()};
};

TEST_F(SchemaResolverServiceTest, FixedAnswers)
{
    EXPECT_EQ(service.getSchemaId(), "000002");
    EXPECT_EQ(service.getSchemaZusatz(), "");
    EXPECT_FALSE(service.isSchemaIntern());
}

TEST_F(SchemaResolverServiceTest, OwnsAndHandsOutTheHostContext)
{
    bool geloescht = false;
    auto* kontext = new KontextMitProtokoll(geloescht);
    auto* dienst = new SchemaResolverService(kontext);
    EXPECT_EQ(dienst->getHostContext(), kontext);
    EXPECT_EQ(static_cast<const SchemaResolverService*>(dienst)->getHostContextConst(), kontext);
    // Deleting through the interface pointer checks that its destructor is virtual: only then does
    // the service's own destructor run and release the context. Afterwards kontext dangles, so
    // only the flag may be read.
    delete static_cast<zupo::plugin2::iface::ISchemaResolverService*>(dienst);
    EXPECT_TRUE(geloescht);
}

TEST_F(SchemaResolverServiceTest, MainSchemaAndNamespaceSwitchTogetherAtVersion11)
{
    const std::string v0810 = "./tarvik0810_eds_000002_extern.xsd";
    const std::string v11 = "./tarvik11_eds_000002_extern.xsd";
    const std::string ns2002 = "http://xml.zupo.invalid/2002/XMLSchema";
    const std::string nsV11 = "http://xml.zupo.invalid/tarvikxml/schema/v11";

    // Three degrees of a missing setting follow: no factory, a factory that yields no object, and
    // an object without the entry. Each must fall back to the older schema name, and the host is
    // reset in between so that one gap does not hide the next.
    test::setFactory(zupo::plugin2::iface::FactoryId::Einstellungen, static_cast<ZupoHostFactoryFunc>(nullptr));
    EXPECT_EQ(hauptschema(), v0810) << "without settings factory";
    EXPECT_EQ(zupo::xal2::getTarvikNamespace(service.getHostContextConst()), ns2002);

    test::resetHost();
    test::einstellungen().liefertKeinObjekt = true;
    EXPECT_EQ(hauptschema(), v0810) << "without settings object";

    test::resetHost();
    EXPECT_EQ(hauptschema(), v0810) << "without the setting";

    // 10 and 11 lie on either side of the switch: 10 still gives the tarvik0810 name with the 2002
    // namespace, 11 gives the tarvik11 name with the v11 namespace. 8 and 12 show that it is a
    // threshold and not a match on single values. Name and namespace must change together, or
    // documents would be checked against a schema for another namespace.
    const struct {
        int version;
        std::string schema;
        std::string ns;
    } faelle[] = {{8, v0810, ns2002}, {10, v0810, ns2002}, {11, v11, nsV11}, {12, v11, nsV11}};
    for (const auto& fall : faelle) {
        test::resetHost();
        test::einstellungen().zahlen[zupo::xal2::SCHEMA_VERSION_EINSTELLUNG] = fall.version;
        EXPECT_EQ(hauptschema(), fall.schema) << "version " << fall.version;
        EXPECT_EQ(zupo::xal2::getTarvikNamespace(service.getHostContextConst()), fall.ns) << "version " << fall.version;
        // Asking for the schema name and for the namespace makes two requests to the settings in
        // this round. The first must carry the service's own context.
        ASSERT_EQ(test::einstellungen().kontexte.size(), 2u);
        EXPECT_EQ(test::einstellungen().kontexte[0], service.getHostContextConst());
    }
}

TEST_F(SchemaResolverServiceTest, CarriedSchemasInflateToTheirSourceFiles)
{
    for (const std::string quelle : {ENVELOPE, EDS}) {
        // Both spellings, plain and with a leading "./", must lead to the same data.
        for (const std::string& name : {quelle, "./" + quelle}) {
            const unsigned char* daten = nullptr;
            // No file size equals -1, so an unpacked size that getSchema failed to write is
            // noticed below.
            int entpackt = -1;
            int gepackt = -1;
            ASSERT_TRUE(service.getSchema(name, daten, entpackt, gepackt)) << name;
            ASSERT_NE(daten, nullptr);
            // The carried bytes are compared with the file in resources, so a schema edited there
            // without renewing the packed copy fails here. An unreadable file reads as empty and
            // stops the test first.
            const std::string original = quelldatei("resources/" + quelle);
            ASSERT_FALSE(original.empty()) << quelle;
            EXPECT_EQ(entpackt, static_cast<int>(original.size())) << name;
            EXPECT_LT(gepackt, entpackt) << name;
            EXPECT_EQ(entpacke(daten, gepackt, entpackt), original) << name;
        }
    }
}

TEST_F(SchemaResolverServiceTest, UnknownNamesLeaveDataAndPackedSize)
{
    // The tarvik11 names are not carried, although getSchemaDateiname returns one of them from
    // version 11 on. Most others are near misses of a carried name, such as other case, a doubled
    // slash or a trailing blank: apart from one leading "./" the name must match exactly.
    const std::string namen[] = {"tarvik11_eds_000002_extern.xsd", "./tarvik11_eds_000002_extern.xsd",
                                 "EDS_000002.xsd", "eds_000002.XSD", "../eds_000002.xsd", ".//eds_000002.xsd",
                                 "/eds_000002.xsd", "eds_000002.xsd ", "eds_000002", "./", ""};
    for (const std::string& name : namen) {
        const unsigned char marke = 0;
        // The address of a local byte serves as a marker. On a miss the pointer and the packed
        // size keep their old values, while the unpacked size is set to 0.
        const unsigned char* daten = &marke;
        int entpackt = 7;
        int gepackt = 9;
        EXPECT_FALSE(service.getSchema(name, daten, entpackt, gepackt)) << name;
        EXPECT_EQ(daten, &marke) << name;
        EXPECT_EQ(entpackt, 0) << name;
        EXPECT_EQ(gepackt, 9) << name;
    }
}

// --- Validation of declarations against the two schemas, as a host does it.

namespace xc = XERCES_CPP_NAMESPACE;

// Widens char by char without decoding, which is right for ASCII text only. The schema names
// passed here are plain ASCII.
std::u16string u16(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// Counts errors and keeps the first message. error returns instead of throwing, so the parser goes
// on after a validation error and later ones are counted too. Warnings do not count.
class Fehlerzaehler : public xc::DefaultHandler {
public:
    void warning(const xc::SAXParseException&) override {}
    void error(const xc::SAXParseException& fehler) override { merke(fehler); }
    void fatalError(const xc::SAXParseException& fehler) override { merke(fehler); }

    int fehler = 0;
    std::string erste;

private:
    void merke(const xc::SAXParseException& fehler)
    {
        // The parameter hides the member of the same name, hence this->. The old count is tested,
        // so the text is stored for the first error only.
        if (this->fehler++ == 0) {
            // transcode allocates the text, and it has to go back through XMLString::release.
            char* text = xc::XMLString::transcode(fehler.getMessage());
            erste = std::to_string(fehler.getLineNumber()) + ": " + text;
            xc::XMLString::release(&text);
        }
    }
};

// Serves only the schemas of the resolver, unpacked, by the last part of the system id; anything
// else is not found.
class SchemaQuelle : public xc::EntityResolver {
public:
    explicit SchemaQuelle(const SchemaResolverService& dienst) : dienst_(dienst) {}

    xc::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const systemId) override
    {
        char* text = xc::XMLString::transcode(systemId);
        std::string name = text;
        xc::XMLString::release(&text);
        // "a/b/eds_000002.xsd" becomes "./eds_000002.xsd". Without a slash find_last_of gives
        // npos, and npos + 1 wraps to 0, so the whole name is kept.
        return quelle("./" + name.substr(name.find_last_of('/') + 1));
    }

    // Returns a new source that the caller owns, or null for a name the service does not carry.
    xc::InputSource* quelle(const std::string& name)
    {
        const unsigned char* daten = nullptr;
        int entpackt = 0;
        int gepackt = 0;
        if (!dienst_.getSchema(name, daten, entpackt, gepackt))
            return nullptr;
        // The input source below refers to this text without copying it, so the text must live as
        // long as the source is read. Holding each string by unique_ptr keeps it in place when the
        // vector grows.
        inhalte_.push_back(std::make_unique<std::string>(entpacke(daten, gepackt, entpackt)));
        const std::string& inhalt = *inhalte_.back();
        return new xc::MemBufInputSource(reinterpret_cast<const XMLByte*>(inhalt.data()), inhalt.size(),
                                         u16(name).c_str());
    }

private:
    const SchemaResolverService& dienst_;
    std::vector<std::unique_ptr<std::string>> inhalte_;
};

class SchemaValidierungTest : public SchemaResolverServiceTest {
protected:
    // Xerces must be initialised before any of its objects is made and terminated after the last
    // one is gone. Doing it once for the suite keeps both calls outside the life of the parsers in
    // the tests.
    static void SetUpTestSuite() { xc::XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { xc::XMLPlatformUtils::Terminate(); }

    // Number of validation errors of the document; the first one in meldung.
    int validiere(const std::string& dokument, std::string& meldung)
    {
        // The parser keeps bare pointers to the resolver and the handler. Declared before it, they
        // are destroyed after it.
        SchemaQuelle quelle(service);
        Fehlerzaehler zaehler;
        std::unique_ptr<xc::SAX2XMLReader> parser(xc::XMLReaderFactory::createXMLReader());
        parser->setFeature(xc::XMLUni::fgSAX2CoreNameSpaces, true);
        parser->setFeature(xc::XMLUni::fgXercesSchema, true);
        parser->setFeature(xc::XMLUni::fgSAX2CoreValidation, true);
        // With dynamic validation a document without a grammar would pass unchecked; switched off,
        // it counts as an error.
        parser->setFeature(xc::XMLUni::fgXercesDynamic, false);
        parser->setFeature(xc::XMLUni::fgXercesSchemaFullChecking, true);
        // A null from the resolver is then final: the parser does not go on to look for the file
        // on disk or in the network.
        parser->setFeature(xc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        // The parse takes its grammar from the pool that loadGrammar fills below, and with schema
        // loading off it fetches no other.
        parser->setFeature(xc::XMLUni::fgXercesUseCachedGrammarInParse, true);
        parser->setFeature(xc::XMLUni::fgXercesLoadSchema, false);
        parser->setEntityResolver(&quelle);
        parser->setErrorHandler(&zaehler);
        parser->setContentHandler(&zaehler);

        std::string hauptname;
        service.getSchemaDateiname(hauptname);
        std::unique_ptr<xc::InputSource> haupt(quelle.quelle(hauptname));
        EXPECT_NE(haupt, nullptr);
        // The last argument puts the grammar into the pool, without which the parse would find
        // none. The counter must still be 0 afterwards, so that the number returned belongs to the
        // document alone.
        EXPECT_NE(parser->loadGrammar(*haupt, xc::Grammar::SchemaGrammarType, true), nullptr);
        EXPECT_EQ(zaehler.fehler, 0) << "schema: " << zaehler.erste;

        xc::MemBufInputSource eingabe(reinterpret_cast<const XMLByte*>(dokument.data()), dokument.size(),
                                      u"erklaerung.xml");
        parser->parse(eingabe);
        meldung = zaehler.erste;
        return zaehler.fehler;
    }
};

// The valid document from which the refused ones are made by replacing one piece of text. It also
// holds values that must stay accepted, such as nr "-000001", index "99" and an index written as
// "01" as well as "1". When editing it, keep the pieces that the table of refused cases searches
// for.
const std::string EDS_ERKLAERUNG = R"(<?xml version="1.0" encoding="ISO-8859-15"?>
<Tarvik xmlns="http://xml.zupo.invalid/2002/XMLSchema">
 <TransferHeader version="8"><Verfahren>Tarvik</Verfahren><DatenArt>USt</DatenArt><Testmerker>700000004</Testmerker></TransferHeader>
 <DatenTeil>
  <Nutzdatenblock>
   <NutzdatenHeader version="10"><NutzdatenTicket>42</NutzdatenTicket><Empfaenger id="F">9198</Empfaenger>
    <Hersteller><ProduktName>P</ProduktName><ProduktVersion>1.0</ProduktVersion></Hersteller><DatenLieferant>D</DatenLieferant></NutzdatenHeader>
   <Nutzdaten>
    <Jahressteuererklaerung version="2">
     <Vorsatz unterfallart="50" ordNrArt="S" vorgang="01">
      <StNr>9198012345678</StNr><ID>12345678901</ID><Zeitraum>2012</Zeitraum><Erstelldatum>20130115</Erstelldatum>
      <Erstellzeit>093000</Erstellzeit><AbsName>Müller &amp; Söhne</AbsName><AbsStr>Weg 1</AbsStr><AbsPlz>12345</AbsPlz>
      <AbsOrt>Köln</AbsOrt><Copyright>C</Copyright>
      <Rueckuebermittlung bescheid="ja"><ArtRueckuebermittlung>eMail</ArtRueckuebermittlung></Rueckuebermittlung>
     </Vorsatz>
     <Feld nr="3000601" lfdNr="1" index="1" wert="1000"/>
     <Usb nr="3"><Feld nr="3008401" lfdNr="1" index="01" wert="x" alias="A-1"/><Feld nr="3008401" lfdNr="1" index="2" wert="€"/></Usb>
     <Feld nr="-000001" lfdNr="99999" index="99" wert="y"/>
    </Jahressteuererklaerung>
   </Nutzdaten>
  </Nutzdatenblock>
 </DatenTeil>
</Tarvik>
)";

std::string ersetze(std::string text, const std::string& alt, const std::string& neu)
{
    const auto pos = text.find(alt);
    // Only the first match is replaced. A piece that no longer occurs fails here by name;
    // otherwise the unchanged document would validate and the case would seem to show a gap in the
    // schema.
    EXPECT_NE(pos, std::string::npos) << alt;
    return pos == std::string::npos ? text : text.replace(pos, alt.size(), neu);
}

TEST_F(SchemaValidierungTest, EdsDeclarationValidatesAgainstBothSchemas)
{
    std::string meldung;
    EXPECT_EQ(validiere(EDS_ERKLAERUNG, meldung), 0) << meldung;
}

TEST_F(SchemaValidierungTest, ShippedExampleDeclarationValidates)
{
    const std::string beispiel = quelldatei("examples/ust2012-korrekt.xml");
    // A missing example skips the test, whereas a missing schema source fails its test.
    if (beispiel.empty())
        GTEST_SKIP() << "examples/ust2012-korrekt.xml missing";
    std::string meldung;
    EXPECT_EQ(validiere(beispiel, meldung), 0) << meldung;
}

TEST_F(SchemaValidierungTest, SchemasRefuseWhatTheFormForbids)
{
    const std::string& gut = EDS_ERKLAERUNG;
    // Each case makes one change to the valid document. Index 99 is accepted there, for instance,
    // and the case turns it into 100. The last case moves the document into the v11 namespace,
    // while the default settings still select the schema for 2002.
    const struct {
        const char* fall;
        std::string alt;
        std::string neu;
    } faelle[] = {
        {"second Nutzdatenblock", "</Nutzdatenblock>", "</Nutzdatenblock><Nutzdatenblock/>"},
        {"StNr pattern", "<StNr>9198012345678</StNr>", "<StNr>A198012345678</StNr>"},
        {"Erstellzeit hour 24", "<Erstellzeit>093000</Erstellzeit>", "<Erstellzeit>243000</Erstellzeit>"},
        {"unterfallart", "unterfallart=\"50\"", "unterfallart=\"51\""},
        {"TeleNummer", "<Copyright>C</Copyright>", "<Copyright>C</Copyright><TeleNummer>ABC</TeleNummer>"},
        {"Feld index 100", "index=\"99\"", "index=\"100\""},
        {"Feld without wert", " wert=\"y\"", ""},
        {"Feld nr", "nr=\"3000601\"", "nr=\"300060\""},
        {"empty Usb", "<Feld nr=\"-000001\"", "<Usb nr=\"4\"/><Feld nr=\"-000001\""},
        {"Usb nr -2", "<Usb nr=\"3\">", "<Usb nr=\"-2\">"},
        {"bescheid", "bescheid=\"ja\"", "bescheid=\"vielleicht\""},
        {"AbsOrt of 30", "<AbsOrt>Köln</AbsOrt>", "<AbsOrt>" + std::string(30, 'K') + "</AbsOrt>"},
        {"other namespace", "xmlns=\"http://xml.zupo.invalid/2002/XMLSchema\"",
         "xmlns=\"http://xml.zupo.invalid/tarvikxml/schema/v11\""},
    };
    for (const auto& fall : faelle) {
        std::string meldung;
        // More than 0 and not an exact number, because one wrong value can raise several errors.
        EXPECT_GT(validiere(ersetze(gut, fall.alt, fall.neu), meldung), 0) << fall.fall;
    }
}

} // namespace
