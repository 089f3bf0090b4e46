// The embedded print template: what the print classes and the print library rely on.

#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <zlib.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace x = xercesc;

// Unpacks the template and reports a failure through EXPECT, since the ASSERT macros can only be
// used in functions that return void.
std::string entpackt()
{
    std::string text(zupo::xal2::packedDruckvorlage_unpackedSize, '\0');
    uLongf laenge = text.size();
    EXPECT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(&text[0]), &laenge, zupo::xal2::packedDruckvorlage,
                               zupo::xal2::packedDruckvorlage_storedSize));
    // After the call laenge holds the bytes really written. A smaller number would mean that the
    // tail of the text is still filled with zero characters.
    EXPECT_EQ(text.size(), laenge);
    return text;
}

// The template as a small tree of elements with ISO-8859-15 texts.
struct Knoten {
    std::string name;
    std::map<std::string, std::string> attribute;
    std::string text;
    std::vector<Knoten> kinder;

    // A missing attribute reads as an empty string, the same as one that is present but empty.
    // Checks for a non-empty value therefore catch both cases.
    std::string attr(const std::string& n) const
    {
        const auto it = attribute.find(n);
        return it != attribute.end() ? it->second : std::string();
    }
    // Finds elements of this name at any depth below this one, in document order, without the
    // element itself. The pointers lead into the tree and hold only as long as it is neither
    // changed nor deleted.
    std::vector<const Knoten*> alle(const std::string& n) const
    {
        std::vector<const Knoten*> treffer;
        sammle(n, treffer);
        return treffer;
    }
    // Works down the tree and adds a hit before descending into it, so an outer element comes
    // before those nested in it. A hit is searched as well, which finds elements of one name
    // inside each other.
    void sammle(const std::string& n, std::vector<const Knoten*>& treffer) const
    {
        for (const Knoten& kind : kinder) {
            if (kind.name == n) {
                treffer.push_back(&kind);
            }
            kind.sammle(n, treffer);
        }
    }
    // Looks at the immediate children only. The tests use it where the same element name also
    // occurs deeper or elsewhere, as with the variables of the fixation and those of the global
    // block.
    std::vector<const Knoten*> direkt(const std::string& n) const
    {
        std::vector<const Knoten*> treffer;
        for (const Knoten& kind : kinder) {
            if (kind.name == n) {
                treffer.push_back(&kind);
            }
        }
        return treffer;
    }
    // Every text and attribute value below this element, joined.
    std::string inhalt() const
    {
        // Own text comes first, then the attribute values in the order of their names, then the
        // children. For the element content "a<b>c</b>d" this gives "ad c", so the result suits a
        // search for phrases but does not keep the source order.
        std::string ergebnis = text;
        for (const auto& [n, wert] : attribute) {
            ergebnis += " " + wert;
        }
        for (const Knoten& kind : kinder) {
            ergebnis += " " + kind.inhalt();
        }
        return ergebnis;
    }
};

// Turns Xerces' UTF-16 text into the encoding of the literals in these tests, so that umlauts
// compare byte for byte. It uses the transcoding service that Initialize sets up and so cannot be
// called before it.
std::string latin9(const XMLCh* text)
{
    std::unique_ptr<x::XMLTranscoder> transcoder;
    x::XMLTransService::Codes code;
    transcoder.reset(x::XMLPlatformUtils::fgTransService->makeNewTranscoderFor("ISO-8859-15", code, 1024));
    std::string ergebnis;
    const XMLSize_t laenge = x::XMLString::stringLen(text);
    XMLSize_t gelesen = 0;
    // A pass fills at most 1024 bytes and reports in verbraucht how many characters it used. A
    // text of 2500 characters thus needs at least three passes, while an empty one skips the loop
    // and gives an empty string.
    while (gelesen < laenge) {
        XMLByte puffer[1024];
        XMLSize_t verbraucht = 0;
        // UnRep_Throw raises an exception for a character without an ISO-8859-15 form. A
        // replacement character would hide such a character from the comparisons.
        const XMLSize_t geschrieben = transcoder->transcodeTo(text + gelesen, laenge - gelesen, puffer, sizeof puffer,
                                                              verbraucht, x::XMLTranscoder::UnRep_Throw);
        ergebnis.append(reinterpret_cast<const char*>(puffer), geschrieben);
        gelesen += verbraucht;
    }
    return ergebnis;
}

// Copies an element and everything below it into plain strings, so the result no longer depends on
// the parser that owns the DOM. Comments and processing instructions are left out.
Knoten baue(const x::DOMElement* element)
{
    Knoten knoten;
    knoten.name = latin9(element->getTagName());
    const x::DOMNamedNodeMap* attribute = element->getAttributes();
    for (XMLSize_t i = 0; i < attribute->getLength(); ++i) {
        knoten.attribute[latin9(attribute->item(i)->getNodeName())] = latin9(attribute->item(i)->getNodeValue());
    }
    for (const x::DOMNode* kind = element->getFirstChild(); kind != nullptr; kind = kind->getNextSibling()) {
        if (kind->getNodeType() == x::DOMNode::ELEMENT_NODE) {
            knoten.kinder.push_back(baue(static_cast<const x::DOMElement*>(kind)));
        } else if (kind->getNodeType() == x::DOMNode::TEXT_NODE) {
            // Appended rather than assigned, because child elements split the text of their parent
            // into several nodes.
            knoten.text += latin9(kind->getNodeValue());
        }
    }
    return knoten;
}

// The template is unpacked and parsed once for the whole suite, and the tests share the resulting
// tree. They only read it, so their order does not matter.
class Druckvorlage2012Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Comes before any other use of Xerces, including the transcoding in latin9.
        x::XMLPlatformUtils::Initialize();
        const std::string text = entpackt();
        x::XercesDOMParser parser;
        parser.setLoadExternalDTD(false);
        // The source only refers to the bytes of text, so text has to live until parse has
        // returned. The name given last serves as the system id and does not cause a file to be
        // opened.
        x::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "2012_50.xml");
        parser.parse(quelle);
        // Stops before the document is read, as it may be incomplete after an error. The parser
        // itself is destroyed at the end of this method, well ahead of Terminate, which Xerces
        // requires.
        ASSERT_EQ(0u, parser.getErrorCount());
        wurzel = new Knoten(baue(parser.getDocument()->getDocumentElement()));
    }
    static void TearDownTestSuite()
    {
        // The tree consists of standard strings and containers, so deleting it needs nothing from
        // Xerces. Terminate balances the Initialize of the set-up.
        delete wurzel;
        wurzel = nullptr;
        x::XMLPlatformUtils::Terminate();
    }

    // Static because the suite-wide set-up and tear-down have no fixture object to store it in.
    static Knoten* wurzel;
};
Knoten* Druckvorlage2012Test::wurzel = nullptr;

TEST_F(Druckvorlage2012Test, WurzelKlassenUndKonfigurationen)
{
    EXPECT_EQ("zupoprint", wurzel->name);
    // Compares the whole map, so an additional attribute on the root fails as well as a changed
    // one.
    EXPECT_EQ((std::map<std::string, std::string>{{"template", "ust"},
                                                  {"xa-veranlagungszeitraum", "2012"},
                                                  {"xa-datenart", "50"},
                                                  {"xa-label", "1.8.7.11.10"}}),
              wurzel->attribute);

    std::vector<std::string> elemente;
    for (const Knoten* klasse : wurzel->direkt("registrierklasse")) {
        // The class name is the element name with "XML" in front: the element HaruDruckText
        // belongs to the class XMLHaruDruckText.
        EXPECT_EQ("XML" + klasse->attr("elementname"), klasse->attr("klassenname"));
        elemente.push_back(klasse->attr("elementname"));
    }
    EXPECT_EQ((std::vector<std::string>{"HaruDruckText", "HaruDruckTextFrei", "HaruDruckZeile", "HaruLaufdatenbereich",
                                        "HaruDruckRechteck", "HaruDruckLinie", "HaruDruckTrennlinie",
                                        "HaruErstelleDokument", "HaruTabellenZeile", "HaruDruckSpalte",
                                        "HaruDruckSpalteDef", "HaruDruckUStBearbeitungshinweis"}),
              elemente);

    const std::vector<const Knoten*> konfigurationen = wurzel->alle("konfiguration");
    // Has to be an ASSERT, since the loop below reads both entries by index.
    ASSERT_EQ(2u, konfigurationen.size());
    const char* namen[] = {"swhersteller", "server"};
    for (std::size_t i = 0; i < 2; ++i) {
        const Knoten& k = *konfigurationen[i];
        EXPECT_EQ(namen[i], k.attr("name"));
        EXPECT_EQ(namen[i], k.attr("klienten"));
        EXPECT_EQ("pdf", k.attr("typ"));
        const std::vector<const Knoten*> komponenten = k.direkt("komponente");
        ASSERT_EQ(3u, komponenten.size());
        EXPECT_EQ("FormatTemplateRendererIndexed", komponenten[0]->attr("klassenname"));
        EXPECT_EQ("benutzeKomponenten", komponenten[0]->kinder.at(0).attr("varname"));
        // The list holds component names, not class names. MainIteratorAttendant is the name of
        // the third component, whose class is UStGenericIteratorAttendant, so renaming that
        // component means changing this list too.
        EXPECT_EQ("PropertyPublisherAttendant,MainIteratorAttendant",
                  komponenten[0]->kinder.at(0).attr("varstringwert"));
        EXPECT_EQ("PropertyPublisherAttendant", komponenten[1]->attr("klassenname"));
        EXPECT_EQ("MAPPING", komponenten[1]->kinder.at(0).attr("varstringwert"));
        EXPECT_EQ("MainIteratorAttendant", komponenten[2]->attr("name"));
        EXPECT_EQ("UStGenericIteratorAttendant", komponenten[2]->attr("klassenname"));
    }
}

TEST_F(Druckvorlage2012Test, FixierungUndGlobaleVariablen)
{
    const std::vector<const Knoten*> fixierungen = wurzel->alle("fixierungsklasse");
    ASSERT_EQ(1u, fixierungen.size());
    const Knoten& fixierung = *fixierungen[0];
    EXPECT_EQ("UStVorbereitung", fixierung.attr("klassenname"));
    // The exported names form one comma-separated string, which is compared as a whole: a change
    // in their order fails just like a missing name.
    EXPECT_EQ("export.meta.programmversion,steuernummer_oder_ordnungsbegriff_seite1,"
              "steuernummer_oder_ordnungsbegriff_seite1_sb,steuernummer_oder_ordnungsbegriff_seite2ff,"
              "export.steuernamen,export.meta.telenummer,export.meta.copyright,export.meta.veranlagungszeitraum,"
              "export.meta.unterfallart,export.meta.veranlagungszeitraum.kurzform,export.meta.vorgang,"
              "export.meta.finanzamtname,export.block103031.beschreibung,export.schluesselbereich.herstellerid",
              fixierung.attr("exportvariablen"));
    std::map<std::string, std::string> parameter;
    for (const Knoten* variable : fixierung.direkt("variable")) {
        parameter[variable->attr("varname")] = variable->attr("varstringwert");
    }
    // Ten parameters are compared with their exact text and five longer ones are only tested for
    // content, which together makes fifteen. The size is taken before the lookups below because
    // operator[] would add an entry for a name that is missing.
    EXPECT_EQ(15u, parameter.size());
    const std::map<std::string, std::string> gegeben = {
        {"1030_unterschriftlinie", "Datum, eigenhändige Unterschrift des Unternehmers"},
        {"feldid.stpfl1.vorname", "3000902"},
        {"feldid.stpfl1.nachname", "3000901"},
        {"prefix.steuernummer", "Steuernummer "},
        {"prefix.ordnungsbegriff", "Ordnungsbegriff "},
        {"prefix.programmversion", "gedruckt mit TARVIK:"},
        {"schluesselbereich.prefixFuerSteuerIds", "ID: "},
        {"mitwirkung.telefon.feldid", "3002505"},
        {"mitwirkung.telefon.prefixWennNumerisch", "Telefon: "},
        {"ordnungsbegriff.text.stb_erste_seite_druck", "siehe Seite 2 ff."},
    };
    for (const auto& [name, wert] : gegeben) {
        EXPECT_EQ(wert, parameter[name]) << name;
    }
    for (const char* lang : {"1030_lang", "1030_kurz", "1031_lang", "1031_kurz", "mitwirkung.berater"}) {
        EXPECT_FALSE(parameter[lang].empty()) << lang;
    }
    // Only the relation of the two lengths is fixed, so the wording of the long and the short
    // version can change without touching this test.
    EXPECT_GT(parameter["1030_lang"].size(), parameter["1030_kurz"].size());
    EXPECT_GT(parameter["1031_lang"].size(), parameter["1031_kurz"].size());

    std::map<std::string, std::string> globale;
    for (const Knoten* variable : wurzel->direkt("globalevariablen").at(0)->direkt("variable")) {
        globale[variable->attr("varname")] = variable->attr("varstringwert");
    }
    EXPECT_EQ("2", globale["layout.pdf.zeilenabstand.erstesFeldImBlock"]);
    // The placeholder is still in its raw form here, since this test reads the template text
    // without a print that would fill it in.
    EXPECT_EQ("Finanzamt ${export.meta.finanzamtname}", globale["k_finanzamtname"]);
    EXPECT_EQ("${export.druckmodus.hinweis}", globale["k_druckmodus_hinweis"]);
}

TEST_F(Druckvorlage2012Test, BedingteVorlagenUndSeiteninhalt)
{
    // Collects the ids of plain and conditional templates in one set, because a vorlageRef may
    // name either kind. Templates without an id are skipped, as no reference could reach them.
    std::set<std::string> vorlagen;
    for (const Knoten* v : wurzel->alle("vorlage")) {
        if (!v->attr("id").empty()) {
            vorlagen.insert(v->attr("id"));
        }
    }
    std::set<std::string> benutzt;
    for (const Knoten* bv : wurzel->alle("bedingtevorlage")) {
        vorlagen.insert(bv->attr("id"));
        const std::vector<const Knoten*> alternativen = bv->direkt("alternative");
        ASSERT_FALSE(alternativen.empty()) << bv->attr("id");
        // The last alternative has to be the one with the condition istWahr, so that a choice
        // remains when all the conditions before it are false.
        EXPECT_EQ("Bedingung_istWahr", alternativen.back()->direkt("bedingung").at(0)->attr("auswerten"))
            << bv->attr("id");
        for (const Knoten* alternative : alternativen) {
            const std::string bedingung = alternative->direkt("bedingung").at(0)->attr("auswerten");
            benutzt.insert(bedingung);
            // A substring search, so it also covers combined conditions such as
            // hatUSB_hatKennzahl. Each of these alternatives must print both the Kennzahl and the
            // value of the field.
            if (bedingung.find("hatKennzahl") != std::string::npos) {
                const std::string inhalt = alternative->direkt("vorlage").at(0)->inhalt();
                EXPECT_NE(std::string::npos, inhalt.find("${feld.kz}")) << bv->attr("id") << " " << bedingung;
                EXPECT_NE(std::string::npos, inhalt.find("${feld.wert}")) << bv->attr("id") << " " << bedingung;
            }
        }
    }
    // These ten names are the conditions for which the print classes register factories. A name
    // that no alternative uses fails here.
    for (const char* name :
         {"hatKennzahl_istErstesFeld", "hatKennzahl_istSachbereichswechsel", "hatKennzahl_keinSachbereichswechsel",
          "hatMZI_1", "hatMZI_1_istSachbereichswechsel", "hatUSB", "hatUSB_hatKennzahl",
          "hatUSB_hatMZI_1_istSachbereichswechsel", "mitSendAuthVersendet", "nichtFuerFABestimmt"}) {
        EXPECT_EQ(1u, benutzt.count(std::string("Bedingung_") + name)) << name;
    }

    // Every reference names a template; the page furniture starts with the notice. (Page 1 shows
    // the tax number once: no template prints steuernummer_oder_ordnungsbegriff_seite1_sb.)
    const std::vector<const Knoten*> ausgaben = wurzel->direkt("ausgabe");
    // An ASSERT because the first entry is read by index right after it.
    ASSERT_EQ(19u, ausgaben.size());
    EXPECT_EQ("vorlage_nichtFA_hinweis", ausgaben[0]->attr("vorlageRef"));
    std::string seiten;
    for (const Knoten* ausgabe : ausgaben) {
        EXPECT_EQ(1u, vorlagen.count(ausgabe->attr("vorlageRef"))) << ausgabe->attr("vorlageRef");
    }
    // These element kinds refer to templates in the same way as the output entries above. The kind
    // is part of the message because a reference alone would not show where it stands.
    for (const char* art : {"vordruck", "block", "feld", "statischerinhalt", "vorlagentrigger"}) {
        for (const Knoten* k : wurzel->alle(art)) {
            EXPECT_EQ(1u, vorlagen.count(k->attr("vorlageRef"))) << art << " " << k->attr("vorlageRef");
        }
    }
    // One search text for the whole template, attribute values included. The entry
    // "${export.mitwirkung." has no closing brace and so matches any variable with that beginning.
    const std::string alles = wurzel->inhalt();
    for (const char* text :
         {"${steuernummer_oder_ordnungsbegriff_seite1}", "${steuernummer_oder_ordnungsbegriff_seite2ff}",
          "${k_finanzamtname}", "${k_druckmodus_hinweis}", "${export.block103031.beschreibung}",
          "${export.block1030.unterschriftlinie}", "${export.mitwirkung.", "${feld.wert}"}) {
        EXPECT_NE(std::string::npos, alles.find(text)) << text;
    }

    // Trigger names with the templates they lead to. If a name occurred twice, the later entry
    // would replace the earlier one.
    std::map<std::string, std::string> trigger;
    for (const Knoten* t : wurzel->alle("vorlagentrigger")) {
        trigger[t->attr("name")] = t->attr("vorlageRef");
    }
    EXPECT_EQ("UStBearbeitungshinweis", trigger["Bearbeitungshinweis"]);
    EXPECT_EQ(1u, trigger.count("DatenuebermittlungsZeile"));
    EXPECT_EQ(1u, trigger.count("EndeDesAusdrucksZeile"));
    // Exactly one notice box may exist, and its position, title and width are compared as the
    // strings written in the template.
    const std::vector<const Knoten*> boxen = wurzel->alle("HaruDruckUStBearbeitungshinweis");
    ASSERT_EQ(1u, boxen.size());
    EXPECT_EQ("13", boxen[0]->attr("xpos"));
    EXPECT_EQ("Bearbeitungshinweis", boxen[0]->attr("titel"));
    EXPECT_EQ("50", boxen[0]->attr("breitevermerk"));
}

TEST_F(Druckvorlage2012Test, LaufdatenSindDieFelderDesMetamodells)
{
    static zupo_50_2012::XAValidator_zupo_50_2012 validator;
    using FeldMap = std::map<std::string, const tarvikrules_27_0::IMetaFeld*>;
    // The cast to a reference avoids copying the map. It needs exactly the type stored in the any,
    // and boost throws bad_any_cast if FeldMap differs from it.
    const auto& felder = boost::any_cast<const FeldMap&>(validator.getMeta()->getWert("Felder"));
    std::set<std::string> erwartet;
    for (const auto& eintrag : felder) {
        const std::string pfad = boost::any_cast<std::string>(eintrag.second->getWert("PfadName"));
        // With a start position of 0, rfind tries only the beginning of the path, which makes it a
        // prefix test for the three forms.
        if (pfad.rfind("/USt2A/", 0) == 0 || pfad.rfind("/UR/", 0) == 0 || pfad.rfind("/UN/", 0) == 0) {
            erwartet.insert(pfad);
        }
    }
    // If the meta model gave no paths, an empty template would pass the comparison of the two sets
    // further down. This line rules that out.
    ASSERT_FALSE(erwartet.empty());

    std::set<std::string> ids;
    for (const Knoten* feld : wurzel->alle("feld")) {
        // The second part of the result is false for an id that is already in the set, so a field
        // listed twice is noticed although the set itself would swallow it.
        EXPECT_TRUE(ids.insert(feld->attr("id")).second) << feld->attr("id");
        EXPECT_FALSE(feld->attr("zeilennummer").empty());
        const std::vector<const Knoten*> texte = feld->direkt("textvariable");
        ASSERT_EQ(1u, texte.size());
        EXPECT_EQ("feldtext", texte[0]->attr("varname"));
        // The expected text is what follows the last slash: "/USt2A/Nicht_zugeordnet/3000901"
        // gives "3000901". An id without a slash would be taken whole, because npos plus one is 0.
        EXPECT_EQ(feld->attr("id").substr(feld->attr("id").rfind('/') + 1), texte[0]->attr("varstringwert"));
    }
    // Equality works in both directions: a field of the meta model missing from the template
    // fails, and so does a template field unknown to the meta model. Fields inside the mzi group
    // are included, since alle searches all depths.
    EXPECT_EQ(erwartet, ids);

    std::vector<std::string> vordrucke;
    for (const Knoten* v : wurzel->alle("vordruck")) {
        vordrucke.push_back(v->attr("name"));
    }
    // A vector keeps the sequence, so this also fixes the order in which the three forms stand in
    // the template.
    EXPECT_EQ((std::vector<std::string>{"USt2A", "UR", "UN"}), vordrucke);

    const std::vector<const Knoten*> mzis = wurzel->alle("mzi");
    ASSERT_EQ(1u, mzis.size());
    EXPECT_EQ("99", mzis[0]->attr("max"));
    // The stated number of fields has to agree with the six fields listed below, and a change to
    // one of the two needs the other.
    EXPECT_EQ("6", mzis[0]->attr("felderanzahl"));
    std::vector<std::string> zeilenfelder;
    for (const Knoten* feld : mzis[0]->direkt("feld")) {
        zeilenfelder.push_back(feld->attr("id"));
    }
    EXPECT_EQ((std::vector<std::string>{"/USt2A/Nicht_zugeordnet/3007401", "/USt2A/Nicht_zugeordnet/3007402",
                                        "/USt2A/Nicht_zugeordnet/3007403", "/USt2A/Nicht_zugeordnet/3007404",
                                        "/USt2A/Nicht_zugeordnet/3007405", "/USt2A/Nicht_zugeordnet/3007406"}),
              zeilenfelder);
}

} // namespace
