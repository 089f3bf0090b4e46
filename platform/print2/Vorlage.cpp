// Template parsing with a Xerces SAX reader that refuses every DOCTYPE and reads no external
// entity, and stops at the nesting limit and at an element with too many attributes.

#include "platform/print2/Vorlage.h"

#include "platform/print2/Constants.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <memory>
#include <stdexcept>

namespace zupoprint2 {

using namespace xercesc;

namespace {

// Serves twice: as the encoding of a template that names none, and as the encoding of the text
// kept in the tree.
constexpr const char* STANDARD_KODIERUNG = "ISO-8859-15";

// This and the next two types are thrown by the callbacks straight through the Xerces parse. They
// share no base with the Xerces exceptions, so parseVorlage catches each one by itself.
struct DoctypeAbgelehnt {};
struct ZuTief {
    XMLFileLoc zeile;
};
struct ZuVieleAttribute {
    bool deklarationen; // namespace declarations, else other attributes
    XMLFileLoc zeile;
};

// Whether the attribute declares a namespace: "xmlns" or "xmlns:..." (the reader does not process
// namespaces, so they come as attributes).
bool istNamensraumDeklaration(const XMLCh* qname)
{
    // The prefix is five characters long, so index 5 is the character after it or the terminator:
    // "xmlns" and "xmlns:a" match, "xmlnsa" does not.
    return XMLString::startsWith(qname, XMLUni::fgXMLNSString) && (qname[5] == 0 || qname[5] == chColon);
}

// The SAX reader, told of every DOCTYPE: Xerces reports one without a subset to no SAX handler.
class Leser : public SAX2XMLReaderImpl {
public:
    void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool, const bool) override
    {
        throw DoctypeAbgelehnt();
    }
};

// Turns the parser's UTF-16 text into ISO-8859-15 bytes; characters outside it become '?'.
class Umwandler {
public:
    Umwandler()
    {
        // The status code is not looked at; a missing transcoder shows as a null pointer below.
        XMLTransService::Codes code;
        XMLCh* name = XMLString::transcode(STANDARD_KODIERUNG);
        t_.reset(XMLPlatformUtils::fgTransService->makeNewTranscoderFor(name, code, 16 * 1024));
        XMLString::release(&name);
        if (!t_)
            throw std::runtime_error("Kein Transcoder fuer ISO-8859-15");
    }

    // Adds to `ziel` without clearing it, so text that arrives in several pieces joins up.
    void anhaengen(const XMLCh* text, XMLSize_t laenge, std::string& ziel)
    {
        XMLSize_t pos = 0;
        while (pos < laenge) {
            XMLSize_t gelesen = 0;
            XMLSize_t stueck = laenge - pos;
            // ISO-8859-15 has one byte per character, so a piece no longer than the buffer fits in
            // it once converted: 10000 units go through as 4096, 4096 and 1808.
            if (stueck > sizeof(puffer_))
                stueck = sizeof(puffer_);
            XMLSize_t n
                = t_->transcodeTo(text + pos, stueck, puffer_, sizeof(puffer_), gelesen, XMLTranscoder::UnRep_RepChar);
            // With nothing read, `pos` would not move and the loop would never end.
            if (gelesen == 0)
                break;
            ziel.append(reinterpret_cast<const char*>(puffer_), n);
            pos += gelesen;
        }
    }

    std::string text(const XMLCh* s)
    {
        std::string r;
        if (s)
            anhaengen(s, XMLString::stringLen(s), r);
        return r;
    }

private:
    std::unique_ptr<XMLTranscoder> t_;
    // Overwritten by every conversion, so one Umwandler must not be used by two threads at once.
    XMLByte puffer_[4096];
};

// Builds the node tree from the SAX events. `stapel_` is the path from the root to the innermost
// open element; its pointers do not own, as each node belongs to its parent's `kinder` and the
// root to `wurzel`.
class Aufbau : public DefaultHandler {
public:
    explicit Aufbau(Umwandler& u) : u_(u) {}

    std::unique_ptr<Knoten> wurzel;

    void setDocumentLocator(const Locator* const locator) override { locator_ = locator; }

    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                      const Attributes& attrs) override
    {
        // The stack holds the elements already open, not this one: with 255 open the 256th level
        // is accepted, with 256 open the next is refused.
        if (stapel_.size() >= MAX_VERSCHACHTELUNG)
            throw ZuTief{locator_ ? locator_->getLineNumber() : 0};
        // Both limits are checked before a node is made or a text converted. They count
        // separately, so 64 declarations and 256 other attributes pass together, while 65
        // declarations fail alone. The subtraction cannot wrap, as the declarations are part of
        // the length.
        std::size_t deklarationen = 0;
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i)
            if (istNamensraumDeklaration(attrs.getQName(i)))
                ++deklarationen;
        if (deklarationen > MAX_NAMENSRAUM_DEKLARATIONEN || attrs.getLength() - deklarationen > MAX_ATTRIBUTE)
            throw ZuVieleAttribute{deklarationen > MAX_NAMENSRAUM_DEKLARATIONEN,
                                   locator_ ? locator_->getLineNumber() : 0};
        auto k = std::make_unique<Knoten>();
        k->name = u_.text(qname);
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i)
            k->attribute.emplace_back(u_.text(attrs.getQName(i)), u_.text(attrs.getValue(i)));
        // Taken before the move: the node stays where it is in memory when its owner changes, and
        // also when the parent's vector grows.
        Knoten* roh = k.get();
        if (stapel_.empty())
            wurzel = std::move(k);
        else
            stapel_.back()->kinder.push_back(std::move(k));
        stapel_.push_back(roh);
    }

    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override
    {
        if (!stapel_.empty())
            stapel_.pop_back();
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override
    {
        // The text around child elements runs together in the parent: x, a child, then y gives
        // "xy".
        if (!stapel_.empty())
            u_.anhaengen(chars, length, stapel_.back()->text);
    }

    // Nothing outside the text is ever opened.
    InputSource* resolveEntity(const XMLCh* const, const XMLCh* const) override
    {
        // Static because the source does not copy the bytes, and Xerces reads and deletes the
        // source after this call has returned. The length 0 makes the entity empty.
        static const XMLByte leer[1] = {0};
        return new MemBufInputSource(leer, 0, "leer");
    }

    void fatalError(const SAXParseException& e) override { throw e; }
    // DefaultHandler would ignore a plain error; thrown, it refuses the template just as a fatal
    // one does.
    void error(const SAXParseException& e) override { throw e; }

private:
    Umwandler& u_;
    const Locator* locator_ = nullptr;
    std::vector<Knoten*> stapel_;
};

// The length is passed in because some patterns contain zero bytes, at which a C string would end.
bool beginntMit(const std::string& text, const char* muster, std::size_t laenge)
{
    return text.size() >= laenge && text.compare(0, laenge, muster, laenge) == 0;
}

// Whether the text names its own encoding: by a byte-order mark, by the first bytes of an XML
// declaration in UTF-16 or UTF-32, or in an 8-bit XML declaration. Otherwise it is ISO-8859-15.
bool nenntEigeneKodierung(const std::string& text)
{
    static const struct {
        const char* muster;
        std::size_t laenge;
    } ZEICHEN[] = {
        {"\xEF\xBB\xBF", 3},     {"\xFE\xFF", 2},         {"\xFF\xFE", 2},         {"\x00\x00\xFE\xFF", 4},
        {"\x00\x3C\x00\x3F", 4}, {"\x3C\x00\x3F\x00", 4}, {"\x00\x00\x00\x3C", 4}, {"\x3C\x00\x00\x00", 4},
    };
    for (const auto& z : ZEICHEN)
        if (beginntMit(text, z.muster, z.laenge))
            return true;
    if (!beginntMit(text, "<?xml", 5))
        return false;
    // The search stops at the end of the declaration, so the word "encoding" further down in the
    // template does not count.
    std::string::size_type e = text.find("?>");
    return e != std::string::npos && text.substr(0, e).find("encoding") != std::string::npos;
}

// Gives every node the range of the field paths below it, in one walk without recursion.
void felderSammeln(Knoten& wurzel, std::vector<const std::string*>& pfade)
{
    struct Schritt {
        Knoten* knoten;
        std::size_t naechstes;
    };
    std::vector<Schritt> stapel{{&wurzel, 0}};
    wurzel.felderAnfang = 0;
    while (!stapel.empty()) {
        // This reference dies when the push_back below makes the vector grow, so the child index
        // is advanced first and `s` is not used after the push.
        Schritt& s = stapel.back();
        if (s.naechstes == s.knoten->kinder.size()) {
            s.knoten->felderEnde = pfade.size();
            stapel.pop_back();
            continue;
        }
        Knoten* kind = s.knoten->kinder[s.naechstes++].get();
        // The id is added before the element's own range begins, so a field lies in the ranges of
        // its ancestors but not in its own. A group with the fields a and b as the first in the
        // template gets [0, 2), a gets [1, 1) and b gets [2, 2). A "feld" without id adds nothing.
        if (kind->name == "feld")
            if (const std::string* id = kind->attribut("id"))
                pfade.push_back(id);
        kind->felderAnfang = pfade.size();
        stapel.push_back({kind, 0});
    }
}

} // namespace

std::unique_ptr<Vorlage> parseVorlage(const std::string& text)
{
    if (text.empty())
        throw VorlagenFehler{ZUPOPRINT2_ERR_TEMPLATE, "Leere Druckvorlage"};
    Umwandler u;
    Aufbau aufbau(u);
    std::unique_ptr<Leser> leser(new Leser());
    // Without namespace processing, elements are known by their names as written, prefix included.
    leser->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
    leser->setFeature(XMLUni::fgSAX2CoreValidation, false);
    leser->setFeature(XMLUni::fgXercesSchema, false);
    leser->setFeature(XMLUni::fgXercesLoadSchema, false);
    leser->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    leser->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    leser->setContentHandler(&aufbau);
    leser->setErrorHandler(&aufbau);
    // With a lexical handler the reader hands the DOCTYPE on to its doctypeDecl.
    leser->setLexicalHandler(&aufbau);
    leser->setEntityResolver(&aufbau);
    // Refers to the bytes of `text` without copying them, so `text` must stay unchanged until the
    // parse is over.
    MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "druckvorlage");
    // An encoding set here overrides what Xerces would detect, so it is set only for a text that
    // names none.
    if (!nenntEigeneKodierung(text)) {
        XMLCh* name = XMLString::transcode(STANDARD_KODIERUNG);
        quelle.setEncoding(name);
        XMLString::release(&name);
    }
    try {
        leser->parse(quelle);
    } catch (const DoctypeAbgelehnt&) {
        throw VorlagenFehler{ZUPOPRINT2_ERR_TEMPLATE, "Druckvorlage mit DOCTYPE abgelehnt"};
    } catch (const ZuTief& t) {
        throw VorlagenFehler{ZUPOPRINT2_ERR_TEMPLATE, "Druckvorlage zu tief verschachtelt (mehr als "
                                                          + std::to_string(MAX_VERSCHACHTELUNG) + " Ebenen), Zeile "
                                                          + std::to_string(t.zeile)};
    } catch (const ZuVieleAttribute& z) {
        throw VorlagenFehler{
            ZUPOPRINT2_ERR_TEMPLATE,
            z.deklarationen ? "Druckvorlage mit zu vielen Namensraum-Deklarationen in einem Element (mehr als "
                                  + std::to_string(MAX_NAMENSRAUM_DEKLARATIONEN) + "), Zeile " + std::to_string(z.zeile)
                            : "Druckvorlage mit zu vielen Attributen in einem Element (mehr als "
                                  + std::to_string(MAX_ATTRIBUTE) + "), Zeile " + std::to_string(z.zeile)};
    } catch (const SAXParseException& e) {
        throw VorlagenFehler{ZUPOPRINT2_ERR_TEMPLATE, "Druckvorlage nicht lesbar, Zeile "
                                                          + std::to_string(e.getLineNumber()) + ": "
                                                          + u.text(e.getMessage())};
    } catch (const XMLException& e) {
        throw VorlagenFehler{ZUPOPRINT2_ERR_TEMPLATE, "Druckvorlage nicht lesbar: " + u.text(e.getMessage())};
    }
    // The name is compared with its prefix, so a root written as "x:zupoprint" is refused too.
    if (!aufbau.wurzel || aufbau.wurzel->name != "zupoprint")
        throw VorlagenFehler{ZUPOPRINT2_ERR_TEMPLATE, "Wurzelelement 'zupoprint' fehlt"};

    auto v = std::make_unique<Vorlage>();
    v->wurzel = std::move(aufbau.wurzel);
    // The paths are pointers to the id attributes inside the nodes, so the attributes must not
    // change while the Vorlage lives.
    felderSammeln(*v->wurzel, v->feldpfade);
    // Only direct children of the root are indexed. Of a repeated section such as "laufdaten" the
    // last one counts, while every "ausgabe" is kept in order.
    for (const auto& k : v->wurzel->kinder) {
        const std::string& n = k->name;
        if (n == "registrierklasse") {
            v->registrierklassen[k->attributOder("elementname")] = k->attributOder("klassenname");
        } else if (n == "konfigurationen") {
            v->konfigurationen = k.get();
        } else if (n == "fixierungen") {
            v->fixierungen = k.get();
        } else if (n == "globalevariablen") {
            v->globalevariablen = k.get();
        } else if (n == "ausgabe") {
            v->ausgaben.push_back(k.get());
        } else if (n == "laufdaten") {
            v->laufdaten = k.get();
        } else if (n == "formatvorlagen") {
            // For an id given twice, the later entry replaces the earlier one.
            for (const auto& f : k->kinder)
                if (f->name == "vorlage" || f->name == "bedingtevorlage")
                    v->formatvorlagen[f->attributOder("id")] = f.get();
        }
    }
    return v;
}

// Moves the descendants into one list on the heap and deletes them from there, so each node has no
// children left when its own destructor runs.
Knoten::~Knoten()
{
    std::vector<std::unique_ptr<Knoten>> rest = std::move(kinder);
    while (!rest.empty()) {
        std::unique_ptr<Knoten> k = std::move(rest.back());
        rest.pop_back();
        for (auto& kind : k->kinder)
            rest.push_back(std::move(kind));
        // Moving the children out leaves null pointers in the vector. The node's destructor would
        // take them into its own list and dereference them, so they must go first.
        k->kinder.clear();
    }
}

} // namespace zupoprint2
