#pragma once

// The SAX handler base of both forms of the declaration XML: walks the envelope and the parts the
// two forms share, stores one Feld, reports progress and composes every message with its position.

#include "comp/zupoxal2/data/ErklNamen.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "platform/plugin2/PluginVertrag.h"
#include "util/xml/StartTagLimits.h"

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include <cstdint>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvikrules_27_0 {
class IMetaDatenartVZApp;
}

namespace zupo::plugin2::iface {
class Fortschrittsmelder;
}

namespace zupo::xal2 {

// The host result codes (platform/plugin2/PluginVertrag.h).
namespace ergebnis = zupo::plugin2::iface::ergebnis;

// Elements nested deeper than this (the root element is level 1) end the reading with XML_LESEFEHLER; a
// declaration is less than ten levels deep, and the parser's cost per element grows with the depth. So
// does a start tag beyond the bounds of zupo::util::xml::StartTagLimits: a declaration's elements carry
// a handful of attributes, with one or two namespace declarations in scope.
constexpr int MAX_ELEMENTTIEFE = 64;

// A reading failure: a host result code and a message that begins with "Zeile ".
class ReaderException : public std::exception {
public:
    ReaderException(int code, std::string text) : code_(code), text_(std::move(text)) {}
    int getCode() const { return code_; }
    const std::string& getText() const { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    int code_;
    std::string text_;
};

// Appends a parser text (laenge code units; -1: up to the terminating zero) to ziel as exactly the
// bytes the strict StrX gives, without the transcoder, when every code unit is a character of its
// own that ISO-8859-15 has. Otherwise returns false and leaves ziel as it was, for StrX to convert
// or refuse the text.
bool haengeIsoDirektAn(std::string& ziel, const XMLCh* text, std::int64_t laenge = -1);

class ErklHandler : public xercesc::DefaultHandler {
public:
    ErklHandler(XALErklDaten& daten, std::uint32_t eingabeLaenge, zupo::plugin2::iface::Fortschrittsmelder* fortschritt,
                xercesc::SAX2XMLReader& reader);
    ~ErklHandler() override = default;

    void setMeta(const tarvikrules_27_0::IMetaDatenartVZApp* meta) { meta_ = meta; }
    // The bytes before the parser's first offset (a byte-order mark), added to every offset.
    void setQuellversatz(std::uint64_t versatz) { quellversatz_ = versatz; }
    std::uint64_t getNutzdatenblockStart() const { return nutzdatenblockStart_; }
    std::uint64_t getDatenTeilEnde() const { return datenTeilEnde_; }
    int getLetzterCode() const { return letzterCode_; }

    void setDocumentLocator(const xercesc::Locator* const locator) override { locator_ = locator; }
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    // Count the namespace declarations in scope (StartTagLimits).
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override;
    void endPrefixMapping(const XMLCh* const prefix) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void warning(const xercesc::SAXParseException& exc) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;
    // A document type declaration is refused before anything of it is read; one without internal
    // subset and identifiers, which the parser does not report here, at the root element.
    void startDTD(const XMLCh* const name, const XMLCh* const publicId, const XMLCh* const systemId) override;

protected:
    struct ElementZustand {
        bool drin = false;
        int anzahl = 0;
    };

    virtual bool checkNutzdatenHeaderElement(const xercesc::Attributes& attrs);
    virtual bool checkNutzdatenElement(const xercesc::Attributes& attrs);
    virtual bool checkJahressteuerElement(const xercesc::Attributes& attrs);
    virtual bool checkVorsatzElement(const xercesc::Attributes& attrs);
    // Whether the element is one of the Vorsatz's text elements in this form.
    virtual bool istVorsatzText(const std::string* kennung) const;
    // The end of an element that both forms share (envelope, header, Vorsatz); false for any other.
    bool schliesseGemeinsamesElement(const std::string* kennung, const std::string& text);
    virtual bool checkFeldElement(const xercesc::Attributes& attrs) = 0;
    virtual void checkAttribute(const std::string& element, const xercesc::Attributes& attrs);
    virtual void handleEmpfaengerAttribute(const std::string& element, const xercesc::Attributes& attrs);
    virtual void handleVorsatzText(const std::string& text);
    virtual void handleRueckuebermittlungText(const std::string& text);
    virtual void handleNutzdatenHeaderText(const std::string& text);
    virtual void handleHerstellerText(const std::string& text);
    virtual void handleFeldAttribute(const std::string& element, const xercesc::Attributes& attrs) = 0;
    virtual void handleRueckuebermittlungAttribute(const xercesc::Attributes& attrs);
    virtual void handleVorsatzAttribute(const xercesc::Attributes& attrs);
    virtual void handleJahressteuererklaerungAttribute(const xercesc::Attributes& attrs);
    virtual void handleUsbAttribute(const xercesc::Attributes& attrs);
    virtual void handleNutzdatenheaderAttribute(const xercesc::Attributes& attrs);
    virtual void storeFeld();
    virtual void logWarnung(const std::string& text);
    [[noreturn]] virtual void throwReaderException(int code, const std::string& text);
    virtual std::string transcode(const XMLCh* text, std::int64_t laenge = -1);
    // Appends the text as transcode converts it; most texts need no transcoder.
    void transcodeAn(std::string& ziel, const XMLCh* text, std::int64_t laenge = -1);

    // 2: the start tag lies inside the expected element; 1: it is the expected element (which is
    // now entered and counted); 0: neither. erwartet is one of the names in namespace name.
    int checkElement(const std::string& erwartet, ElementZustand& zustand, int maximum, bool still);

    // The base part of every end tag: offsets and end name.
    void endElementBasis(const XMLCh* localname);
    // The same dispatch of texts of non-container elements for both forms.
    void verteileText(const std::string& text);
    // The attribute's local name: the known name itself (so that it is compared by address with the
    // names in namespace name), any other one transcoded into puffer.
    const std::string& attributName(const xercesc::Attributes& attrs, XMLSize_t k, std::string& puffer);
    // A known element or attribute name as its prebuilt text (null for any other one, which is
    // transcoded), written to ziel.
    const std::string* nameText(const XMLCh* text, std::string& ziel);
    // The attribute's value, also written to ziel.
    std::string attributWert(const xercesc::Attributes& attrs, XMLSize_t k);
    void attributWert(const xercesc::Attributes& attrs, XMLSize_t k, std::string& ziel);
    // Whether the attribute lies in the XML Schema instance namespace.
    static bool istXsi(const xercesc::Attributes& attrs, XMLSize_t k);

    XALErklDaten& daten_;
    int letzterCode_ = 0;
    std::uint64_t nutzdatenblockStart_ = 0;
    std::uint64_t datenTeilEnde_ = 0;
    const tarvikrules_27_0::IMetaDatenartVZApp* meta_ = nullptr;
    std::uint32_t eingabeLaenge_;
    zupo::plugin2::iface::Fortschrittsmelder* fortschritt_;
    xercesc::SAX2XMLReader& reader_;
    const xercesc::Locator* locator_ = nullptr;
    std::uint64_t quellversatz_ = 0;
    std::uint64_t startOffset_ = 0, vorherigerStartOffset_ = 0;
    std::uint64_t endOffset_ = 0, vorherigerEndOffset_ = 0;
    int tiefe_ = 0;                            // open elements
    zupo::util::xml::StartTagLimits startTag_; // the namespace declarations in scope

    ElementZustand nutzdatenblock_, nutzdatenHeader_, hersteller_, nutzdaten_, jahressteuererklaerung_, vorsatz_,
        rueckuebermittlung_, usb_, feld_;

    std::string textPuffer_;
    std::string startName_, endName_;
    // The known names of the current start and end tag, null for other names: a name equals one
    // of namespace name exactly when these point to it.
    const std::string* startKennung_ = nullptr;
    const std::string* endKennung_ = nullptr;
    std::string lfdNr_, nr_, index_, usbNr_, wert_, alias_;

private:
    std::string position() const;

    // What the meta model answered for a field number during this reading; the path name belongs
    // to the meta model.
    struct MetaAntwort {
        bool bekannt = false;
        const std::string* pfad = nullptr;
    };
    std::unordered_map<std::string, MetaAntwort> metaAntworten_;
    std::vector<int> indizes_ = std::vector<int>(2); // of the field being stored, reused
};

} // namespace zupo::xal2
