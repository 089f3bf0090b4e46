// What the declaration reader refuses in both forms before it reads anything of it: a document type
// declaration in any form, elements nested deeper than its limit, and start tags beyond its bounds of
// namespace declarations and attributes.

#include "comp/zupoxal2/data/ErklHandler.h"
#include "comp/zupoxal2/data/ErklaerungssteuerReader.h"
#include "tests/comp/zupoxal2/data/DatenTestUmgebung.h"
#include "tests/support/StartTagTexte.h"
#include "util/xml/StartTagLimits.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

using namespace zupo::xal2;
namespace test = zupo::test;
using test::edsDokument;
using test::endetMitMeldung;

namespace {

class ErklReaderEingabeschutzTest : public test::HostTest {};

const std::string NDS = "<Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>1</NutzdatenTicket>"
                        "</NutzdatenHeader></Nutzdatenblock>";

// An ASCII text as UTF-16 (little endian) with its byte-order mark.
std::string utf16(const std::string& text)
{
    std::string bytes = "\xFF\xFE";
    for (const char zeichen : text) {
        bytes += zeichen;
        bytes += '\0';
    }
    return bytes;
}

TEST_F(ErklReaderEingabeschutzTest, EveryDocumentTypeDeclarationIsRefused)
{
    const std::string eds = edsDokument("");
    struct Fall {
        std::string text;
        bool nds;
    } const faelle[] = {
        {"<!DOCTYPE Tarvik>" + eds, false},
        {"<!DOCTYPE Nutzdatenblock>" + NDS, true},
        {"<!DOCTYPE Tarvik >" + eds, false},
        {"<!DOCTYPE andererName>" + eds, false},
        {"<!DOCTYPE Tarvik []>" + eds, false},
        {"<!DOCTYPE Nutzdatenblock []>" + NDS, true},
        {"<!DOCTYPE Tarvik SYSTEM \"http://127.0.0.1:9/x.dtd\"><Tarvik/>", false},
        {"<!DOCTYPE Nutzdatenblock PUBLIC \"-//zupo//x\" \"x.dtd\">" + NDS, true},
        {"<!-- Kommentar --><!DOCTYPE Tarvik>" + eds, false},
        {"<?verarbeitung x?>\n<!DOCTYPE Nutzdatenblock>" + NDS, true},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<!DOCTYPE Tarvik>\n" + eds, false},
        {utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE Tarvik>" + eds), false},
        {utf16("<!DOCTYPE Nutzdatenblock>" + NDS), true},
        // External entities and entity expansion never come to be read.
        {"<!DOCTYPE Tarvik [<!ENTITY f SYSTEM \"file:///etc/passwd\">]><Tarvik>&f;</Tarvik>", false},
        {"<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><l>&d;</l>",
         false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        test::TestVorgang vorgang(fall.text);
        const test::LeseErgebnis ergebnis = test::lies(vorgang, fall.nds);
        EXPECT_EQ(ergebnis.code, 610301006);
        EXPECT_TRUE(endetMitMeldung(ergebnis.fehlertext, "Dokumenttyp-Deklarationen (DOCTYPE) sind nicht erlaubt"))
            << ergebnis.fehlertext;
        EXPECT_EQ(vorgang.nutzdaten, nullptr);
    }
    // The same documents without their declaration read.
    const std::pair<std::string, bool> ohneDeklaration[] = {{eds, false}, {NDS, true}, {utf16(eds), false}};
    for (const auto& [text, nds] : ohneDeklaration) {
        test::TestVorgang vorgang(text);
        EXPECT_EQ(test::lies(vorgang, nds).code, 0) << text;
    }
}

// A document of the given depth: the envelope with elements nested into a part the reader does not
// examine (the TransferHeader, or the Nutzdatenblock of an NDS text).
std::string verschachtelt(int tiefe, bool nds)
{
    const int eigene = nds ? 1 : 2; // levels of the envelope around the nested elements
    std::string innen;
    for (int i = eigene; i < tiefe; ++i)
        innen = "<x>" + innen + "</x>";
    if (nds)
        return "<Nutzdatenblock>" + innen + "</Nutzdatenblock>";
    return "<Tarvik><TransferHeader>" + innen
           + "</TransferHeader><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\"/></Nutzdatenblock>"
             "</DatenTeil></Tarvik>";
}

TEST_F(ErklReaderEingabeschutzTest, ElementsNestedBeyondTheLimitAreRefused)
{
    ASSERT_EQ(MAX_ELEMENTTIEFE, 64);
    struct Fall {
        int tiefe;
        bool nds;
        int code;
        const char* fehlertext;
    } const faelle[] = {
        {64, false, 0, ""},
        {65, false, 610301006, "XML Reader: Zeile 1 (Spalte 214): Elemente zu tief verschachtelt (mehr als 64 Ebenen)"},
        {64, true, 0, ""},
        {65, true, 610301006, "XML Reader: Zeile 1 (Spalte 209): Elemente zu tief verschachtelt (mehr als 64 Ebenen)"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.tiefe) + (fall.nds ? " NDS" : " EDS"));
        test::TestVorgang vorgang(verschachtelt(fall.tiefe, fall.nds));
        const test::LeseErgebnis ergebnis = test::lies(vorgang, fall.nds);
        EXPECT_EQ(ergebnis.code, fall.code);
        EXPECT_EQ(ergebnis.fehlertext, fall.fehlertext);
        EXPECT_EQ(vorgang.nutzdaten == nullptr, fall.code != 0);
    }
}

TEST_F(ErklReaderEingabeschutzTest, StartTagsBeyondTheBoundsAreRefused)
{
    ASSERT_EQ(zupo::util::xml::MAX_NAMESPACE_DECLARATIONS, 64u);
    ASSERT_EQ(zupo::util::xml::MAX_ATTRIBUTES, 256u);
    const std::string zuVieleDeklarationen
        = "Zu viele Namensraum-Deklarationen in einem Element und den umgebenden Elementen (mehr als 64)";
    const std::string zuVieleAttribute = "Zu viele Attribute in einem Element (mehr als 256)";
    // The root, an element inside it and a sibling of that element after it, all ignored by the reader.
    struct Fall {
        std::size_t wurzel, innen, attribute, geschwister;
        std::string meldung; // empty: read
    } const faelle[] = {
        {64, 0, 0, 0, ""},
        {65, 0, 0, 0, zuVieleDeklarationen},
        {32, 32, 0, 0, ""},
        {32, 33, 0, 0, zuVieleDeklarationen}, // the enclosing element's declarations count
        {0, 64, 0, 64, ""},                   // and leave scope with it
        {0, 64, 256, 0, ""},                  // declarations are no attributes
        {0, 0, 257, 0, zuVieleAttribute},
    };
    for (const bool nds : {false, true}) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::to_string(fall.wurzel) + "/" + std::to_string(fall.innen) + "/"
                         + std::to_string(fall.attribute) + "/" + std::to_string(fall.geschwister)
                         + (nds ? " NDS" : " EDS"));
            const std::string innen = "<x" + test::namensraumDeklarationen(fall.innen, "i")
                                      + test::attribute(fall.attribute) + "/><x"
                                      + test::namensraumDeklarationen(fall.geschwister, "g") + "/>";
            const std::string wurzel = test::namensraumDeklarationen(fall.wurzel, "w");
            const std::string text
                = nds ? "<Nutzdatenblock" + wurzel + ">" + innen + "<NutzdatenHeader version=\"11\"/></Nutzdatenblock>"
                      : "<Tarvik" + wurzel + "><TransferHeader>" + innen
                            + "</TransferHeader><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\"/>"
                              "</Nutzdatenblock></DatenTeil></Tarvik>";
            test::TestVorgang vorgang(text);
            const test::LeseErgebnis ergebnis = test::lies(vorgang, nds);
            if (fall.meldung.empty()) {
                EXPECT_EQ(ergebnis.code, 0) << ergebnis.fehlertext;
                EXPECT_NE(vorgang.nutzdaten, nullptr);
                continue;
            }
            EXPECT_EQ(ergebnis.code, 610301006);
            EXPECT_TRUE(endetMitMeldung(ergebnis.fehlertext, fall.meldung)) << ergebnis.fehlertext;
            EXPECT_EQ(vorgang.nutzdaten, nullptr);
        }
    }
}

} // namespace
