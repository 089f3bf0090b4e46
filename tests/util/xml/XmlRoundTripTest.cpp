/*
 * Writes one document with the stream writer, reads it back through an XPath query and compares
 * the values with what went in, so that escaping and decoding are checked against each other.
 * FIELDS ties the two halves together: its order gives the element names on writing and the child
 * positions on reading, and the rows of ENTRIES follow the same order. The forbidden control
 * character is the one part expected to change.
 */
#include "util/xml/XPathQuery.h"
#include "util/xml/XmlQueryReader.h"
#include "util/xml/XmlStreamWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zupo::util::xml;

namespace {

const std::string NS = "http://zupo.invalid/ZupoXML/1.0/ZupoBearbeiteVorgang";

// Each row of ENTRIES holds nine texts, one for each name here. A name added here needs a text at
// the same position in every row.
const std::vector<std::string> FIELDS = {"Nutzdatenticket", "Feldidentifikator", "Mehrfachzeilenindex",
                                         "LfdNrVordruck",   "Untersachbereich",  "PrivateKennnummer",
                                         "RegelName",       "FachlicheFehlerId", "Text"};

// Texts that XML would change unless the writer escapes them: markup characters, line
// ends, tabs, surrounding blanks, ISO-8859-15 letters and a control character XML forbids.
const std::vector<std::vector<std::string>> ENTRIES = {
    {"T&1", "3002601", "1", "1", "", "<PK>", "/USt2A/AbgabeUR/UR_10007", "10007",
     "Die Summe \"Umsätze\" < 0 & > 10\r\nZeile 2 ÄÖÜ äöü ß € Œ"},
    {"T2", "Vorsatz\tSt", "2", "", "-2", "a'b", "/USt2A/x", "20001", "\r\n  führend und folgend  \r\n"},
    {"T3", "30026\x01" "01", "1", "1", "", "", "/R/y", "30001", "CR allein\rLF allein\nEnde"},
};

// An attribute value with everything that attribute normalisation would change.
const std::string ATTRIBUTE = "a\tb\r\nc \"d\" & <e> 'ä€'  ";

std::string writeDocument() {
    std::string out;
    XmlStreamWriter w(out, "ISO-8859-15", true);
    w.setDefaultNamespace(NS);
    w.writeStartDocument();
    w.writeStartElement(NS, "ZupoBearbeiteVorgang");
    w.writeAttribute("info", ATTRIBUTE);
    // A comment may not contain two adjacent hyphens or end in one, so this text would make the
    // document unreadable if the writer did not separate them.
    w.writeComment("Prüfung -- Ende -");
    for (const auto& entry : ENTRIES) {
        w.writeStartElement("FehlerRegelpruefung");
        for (std::size_t i = 0; i < FIELDS.size(); ++i) {
            w.writeTextElement(FIELDS[i], entry[i]);
        }
        w.writeEndElement();
    }
    w.writeStartElement("Erfolg");
    w.writeTextElement("Telenummer", "");
    // Closes Erfolg and the root, which are both still open.
    w.writeEndDocument();
    return out;
}

// What a forbidden control character reads back as.
std::string expectedRead(std::string text) {
    for (char& c : text) {
        // The second field of T3 therefore reads back as "30026?01".
        if (c == '\x01') c = '?';
    }
    return text;
}

}  // namespace

TEST(XmlRoundTripTest, WhatTheWriterWritesReadsBackUnchanged) {
    const std::string xml = writeDocument();

    XPathQuery query;
    XPathQueryNode entryQuery("/ZupoBearbeiteVorgang/FehlerRegelpruefung", -1);
    for (const std::string& field : FIELDS) {
        entryQuery.addChild(XPathQueryNode(field, -1));
    }
    const std::size_t entryPos = query.addQuery(entryQuery);
    const std::size_t infoPos = query.addQuery(XPathQueryNode("/ZupoBearbeiteVorgang/@info", -1));
    const std::size_t telPos = query.addQuery(XPathQueryNode("/ZupoBearbeiteVorgang/Erfolg/Telenummer", -1));

    const XPathQueryResult result = queryXml(xml.data(), xml.size(), query, "", nullptr, "ISO-8859-15");
    ASSERT_FALSE(result.hasError()) << result.getErrorMessage() << "\n" << xml;

    const std::vector<XPathQueryResult> entries = result.getSubResults(entryPos);
    ASSERT_EQ(ENTRIES.size(), entries.size());
    for (std::size_t e = 0; e < ENTRIES.size(); ++e) {
        for (std::size_t f = 0; f < FIELDS.size(); ++f) {
            // The index f is the child's position in the order of the addChild calls.
            EXPECT_EQ(expectedRead(ENTRIES[e][f]), entries[e].getValue(f)) << "entry " << e << " " << FIELDS[f];
        }
    }
    EXPECT_EQ(ATTRIBUTE, result.getValue(infoPos));
    // The element was written with empty text and still has to count as found.
    EXPECT_TRUE(result.hasMatch(telPos));
    EXPECT_EQ("", result.getValue(telPos));
}
