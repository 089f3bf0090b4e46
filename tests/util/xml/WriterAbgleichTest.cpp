#include "util/xml/XmlStreamWriter.h"

#include <gtest/gtest.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <memory>
#include <string>

using namespace zupo::util::xml;

namespace {

// The whole character content of the root element as a reader sees it, or "?parse error".
// ASCII only, so every UTF-16 unit maps to one byte.
std::string rootText(const std::string& xml) {
    using namespace xercesc;
    XMLPlatformUtils::Initialize();
    std::string text;
    {
        XercesDOMParser parser;
        parser.setValidationScheme(XercesDOMParser::Val_Never);
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "doc", false);
        parser.parse(source);
        if (parser.getErrorCount() != 0 || parser.getDocument() == nullptr) {
            text = "?parse error";
        } else {
            for (const XMLCh* c = parser.getDocument()->getDocumentElement()->getTextContent(); *c != 0; ++c) {
                text += static_cast<char>(*c);
            }
        }
    }
    XMLPlatformUtils::Terminate();
    return text;
}

struct CDataCase {
    std::string text, written;
};

// CR cannot stand literally inside a CDATA section (a reader turns it, and CR LF, into LF),
// so the section is closed before it and the CR follows as a reference.
const CDataCase CDATA_CASES[] = {
    {"a\rb", "<![CDATA[a]]>&#13;<![CDATA[b]]>"},
    {"a\r\nb", "<![CDATA[a]]>&#13;<![CDATA[\nb]]>"},
    {"\r", "<![CDATA[]]>&#13;<![CDATA[]]>"},
    {"\r\r", "<![CDATA[]]>&#13;<![CDATA[]]>&#13;<![CDATA[]]>"},
    {"]]>\r", "<![CDATA[]]]]><![CDATA[>]]>&#13;<![CDATA[]]>"},
    {"x]]\r>", "<![CDATA[x]]]]>&#13;<![CDATA[>]]>"},
    {"a\nb\tc", "<![CDATA[a\nb\tc]]>"},
};

} // namespace

TEST(WriterAbgleichTest, CDataWritesCarriageReturnsAsReferencesBetweenSections) {
    for (const CDataCase& c : CDATA_CASES) {
        std::string out;
        XmlStreamWriter w(out, "ISO-8859-15", false);
        w.writeCData(c.text);
        EXPECT_EQ(c.written, out) << c.written;
    }
}

TEST(WriterAbgleichTest, CDataWithCarriageReturnsReadsBackUnchanged) {
    for (const CDataCase& c : CDATA_CASES) {
        std::string xml;
        XmlStreamWriter w(xml, "ISO-8859-15", true);
        w.writeStartDocument();
        w.writeStartElement("r");
        w.writeCData(c.text);
        w.writeEndDocument();
        EXPECT_EQ(c.text, rootText(xml)) << xml;
    }
}
