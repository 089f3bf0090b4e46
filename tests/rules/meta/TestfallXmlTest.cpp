/*
 * Checks the XML text that describes a validation run and goes to the log as one debug line: a
 * prefix, then an element with the selected fields, conditions, settings, mode, data and findings.
 * The fixture runs writeTestfallXml with a recording logger and returns that line, while the
 * smaller writers are called directly with a stream or for their return value. Expected texts are
 * compared in full, so order, blanks and escaping count. Errors on the way must end in a short
 * notice or in silence, not in an exception.
 */
#include "rules/meta/DatenImpl.h"
#include "rules/meta/ErgebnisFacade.h"
#include "rules/meta/ErgebnisWrapper.h"
#include "rules/meta/TestfallAufruf.h"
#include "rules/meta/TestfallXml.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/values/IdentifierImpl.h"
#include "support/AufzeichnenderLogger.h"
#include "support/FakeMetaDataValidierung.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace {

// The shared metadata view; its version can be made to fail.
class PrefixMeta : public test::FakeMetaDataValidierung {
public:
    bool versionWirft = false;

    const std::string& getVersion() const override
    {
        // The version is part of the prefix, so this fails before any of the line exists.
        if (versionWirft)
            throw std::runtime_error("Metadaten nicht verfügbar");
        return FakeMetaDataValidierung::getVersion();
    }
};

// Fails when the data are walked, which is after the prefix is complete.
class DefekteDaten : public DatenImpl {
public:
    IDatenIterator* createIterator() const override { throw std::runtime_error("Daten nicht lesbar"); }
};

const std::string PREFIX = "Validierungsergebnis (zupo_50_2012 1.8.7.11.10): ";
const std::string UST_FELD = "/USt2A/Nicht_zugeordnet/3002601";
// The nested form of UST_FELD for the indices {1, 1} and usb -2: the first index goes to the first
// piece, the last to the last piece, and the piece between them and the usb get empty brackets.
const std::string UST_PFAD = "/[]/USt2A[1]/Nicht_zugeordnet[]/3002601[1]";
const std::string ABS_NAME = "/Vorsatzdat/Vorsatzdaten/AbsName";

class TestfallXmlTest : public ::testing::Test {
protected:
    TestfallXmlTest() : wrapper(&senke)
    {
        modus.aktuellesDatumFuerTest = boost::gregorian::date(2016, 3, 5);
        // With a level switched off nothing would be recorded for it.
        logger.debugAn = logger.warnAn = true;
    }

    // Returns the single debug line, or the number of lines as text, so that a wrong count shows
    // up in the failed comparison. The logger keeps its lines between calls, so a test that calls
    // this again has to clear them first.
    std::string schreibe(const IDaten* mitDaten, bool istCheckAll)
    {
        writeTestfallXml(mitDaten, felder, bedingungen, wrapper, modus, &logger, istCheckAll, meta);
        const std::vector<std::string> debugTexte = logger.texte("debug");
        if (debugTexte.size() == 1)
            return debugTexte.front();
        return "<" + std::to_string(debugTexte.size()) + " Zeilen>";
    }

    PrefixMeta meta;
    test::AufzeichnenderLogger logger;
    DatenImpl daten;
    // Declared before wrapper, which is constructed with its address.
    ErgebnisFacade senke;
    ErgebnisWrapper wrapper;
    FeldMenge felder;
    ApplikationsBedingungen bedingungen;
    ValidierungsModus modus;
};

TEST_F(TestfallXmlTest, WholeCheckWithoutSettingsConditionsOrFindingsThroughTheCallRecord)
{
    // The value 100 does not occur in the expected text: data are listed by path alone.
    daten.setWert(IdentifierImpl(UST_FELD, std::vector<int>{1, 1}, -2), "100");
    const IdentifierImpl ausgewaehlt(ABS_NAME, std::vector<int>{1, 1}, -2);
    felder.insert(&ausgewaehlt); // not written for a whole check
    {
        TestfallAufruf aufruf(&daten, &wrapper, felder, bedingungen, modus, &logger, &meta, true, &writeTestfallXml);
        aufruf.writeTestfall();
        aufruf.writeTestfall(); // cleared: nothing more, nor on destruction
    }
    const std::vector<std::string> debugTexte = logger.texte("debug");
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(debugTexte.size(), 1u);
    // Without settings the DarstellungsInfo element is left out altogether, whereas Ergebnis stays
    // as an empty pair of tags.
    EXPECT_EQ(debugTexte.front(),
              PREFIX + "<Testfall aktiv=\"ja\" nr=\"0\" beschreibung=\"\" methodName=\"checkAll\">"
                       "<Modus pruefungsart=\"gesamtPruefung\" regelart=\"ALLE\" aktuellesDatumFuerTest=\"05.03.2016\"/>"
                       "<Daten><Feld name=\"" + UST_PFAD + "\"/></Daten><Ergebnis></Ergebnis></Testfall>");
    EXPECT_TRUE(logger.texte("warn").empty());
}

TEST_F(TestfallXmlTest, PartialCheckWritesEveryPartAndEscapesEveryAttributeValue)
{
    // Set first but expected second: the path starting with "/USt2A" is listed ahead of
    // "/Vorsatzdat".
    daten.setWert(IdentifierImpl(ABS_NAME, std::vector<int>{1, 1}, -2), "Müller");
    daten.setWert(IdentifierImpl(UST_FELD, std::vector<int>{1, 1}, -2), "100");
    const IdentifierImpl ausgewaehlt(UST_FELD, std::vector<int>{1, 1}, -2);
    felder.insert(&ausgewaehlt);
    // "A&B" is given second, comes first in the output and needs escaping there.
    bedingungen = {{"SteuerfallIstNeuaufnahme", nullptr}, {"A&B", nullptr}};
    modus.darstellungsInformation.setze("DezimalTrenner", ",");
    modus.darstellungsInformation.setze("DatumsFormat", "dd.MM.yyyy");
    modus.pruefungsart = PRUEFUNGSART_ABBRUCH_BEI_FORMALEN_FEHLERN;
    modus.regelart = REGELART_FEHLER;
    // The last argument decides the kategory attribute: 1 is written as WERT_FEHLER, and the 2 of
    // the next finding as AUSLASSUNGS_FEHLER.
    wrapper.addFehler("/USt2A/AbgabeUR/UR_10007", "10007", new IdentifierImpl(ausgewaehlt),
                      new IdentifierImpl(ausgewaehlt), "Wert <0 & \"x\" 'y' für ä", 1);
    // The usb 3 appears as the leading "/[3]", where -2 would give "/[]".
    const IdentifierImpl abs(ABS_NAME, std::vector<int>{1, 1}, 3);
    wrapper.addHinweis("formalePruefung", "test\"ID", new IdentifierImpl(abs), new IdentifierImpl(abs), "Hinweis>",
                       2);

    EXPECT_EQ(schreibe(&daten, false),
              PREFIX + "<Testfall aktiv=\"ja\" nr=\"0\" beschreibung=\"\" methodName=\"check\">"
                       "<Feld name=\"" + UST_PFAD + "\"/>"
                       "<ApplBed appl=\"A&amp;B\"/><ApplBed appl=\"SteuerfallIstNeuaufnahme\"/>"
                       "<DarstellungsInfo DatumsFormat=\"dd.MM.yyyy\" DezimalTrenner=\",\" />"
                       "<Modus pruefungsart=\"gesamtPruefungMitAbbruchBeiFormalenFehlern\" regelart=\"FEHLER\" "
                       "aktuellesDatumFuerTest=\"05.03.2016\"/>"
                       "<Daten><Feld name=\"" + UST_PFAD + "\"/>"
                       "<Feld name=\"/[]/Vorsatzdat[1]/Vorsatzdaten[]/AbsName[1]\"/></Daten>"
                       "<Ergebnis>"
                       "<Fehler name=\"" + UST_PFAD + "\" meldungsart=\"Fehler\" id=\"10007\" "
                       "regel=\"/USt2A/AbgabeUR/UR_10007\" kategory=\"WERT_FEHLER\" "
                       "fehlerText=\"Wert &lt;0 &amp; &quot;x&quot; &apos;y&apos; für ä\"/>"
                       "<Fehler name=\"/[3]/Vorsatzdat[1]/Vorsatzdaten[]/AbsName[1]\" meldungsart=\"Hinweis\" "
                       "id=\"test&quot;ID\" regel=\"formalePruefung\" kategory=\"AUSLASSUNGS_FEHLER\" "
                       "fehlerText=\"Hinweis&gt;\"/>"
                       "</Ergebnis></Testfall>");
}

TEST(TestfallXmlPfadTest, FlatAndNestedPaths)
{
    // If there are as many indices as pieces, each piece gets its own. Two indices on a longer
    // path go to the first and last piece. Otherwise they are dealt out from the left: pieces left
    // over get "[]", and indices left over are appended, as in "/[4]" for the fourth index on
    // three pieces. A usb of -1 is written out; -2 becomes empty brackets.
    const struct {
        std::string name;
        int usb;
        std::vector<int> indizes;
        std::string pfad;
    } faelle[] = {
        {UST_FELD, -2, {1, 1}, UST_PFAD},                                              // first and last index
        {UST_FELD, -2, {1, 2, 3}, "/[]/USt2A[1]/Nicht_zugeordnet[2]/3002601[3]"},      // all indices
        {"/USt2A/3002601", 4, {1, 7}, "/[4]/USt2A[1]/3002601[7]"},                     // all indices, two pieces
        {UST_FELD, -2, {1}, "/[]/USt2A[1]/Nicht_zugeordnet[]/3002601[]"},              // flat: too few indices
        {UST_FELD, 5, {1, 2, 3, 4}, "/[5]/USt2A[1]/Nicht_zugeordnet[2]/3002601[3]/[4]"}, // flat: too many
        {UST_FELD, -2, {}, "/[]/USt2A[]/Nicht_zugeordnet[]/3002601[]"},
        {"3002601", 3, {1, 1}, "/[3]/[1]/[1]"}, // no "/": the only piece is dropped
        {"/A", -1, {1, 1}, "/[-1]/A[1]/[1]"},
        {"", -2, {1, 1}, "/[]/[1]/[1]"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(formatFeldPfad(IdentifierImpl(fall.name, fall.indizes, fall.usb)), fall.pfad) << fall.name;
}

TEST(TestfallXmlEscapeTest, ReplacesTheFiveMarkupCharactersOnly)
{
    EXPECT_EQ(escapeXml("<&\"'>"), "&lt;&amp;&quot;&apos;&gt;");
    // Bytes above 0x7F pass unchanged, and text that is already escaped is escaped once more, so
    // "&amp;" becomes "&amp;amp;".
    const std::string andere = std::string("a b\t") + "\xE4\xA4\xFF" + "&amp;";
    EXPECT_EQ(escapeXml(andere), std::string("a b\t") + "\xE4\xA4\xFF" + "&amp;amp;");
    EXPECT_EQ(escapeXml(""), "");
}

TEST_F(TestfallXmlTest, FieldBoundSettingsAreWarnedAndInvalidOrRepeatedNamesLeftOut)
{
    // A reference into modus, so the entries set here reach the writer.
    DarstellungsInformation& info = modus.darstellungsInformation;
    info.setze("DezimalTrenner", ",");
    // XML does not allow an attribute twice in one element, so the general value "," stays and ";"
    // is dropped. The warning about the field is still given.
    info.setze("DezimalTrenner", "3000601", ";"); // repeats the attribute name
    // Has no general counterpart, so its value is written, with the quote escaped.
    info.setze("Datumsformat", "AbsName", "d\"M");
    // A blank cannot be part of an XML name. The entry is left out without a warning, which is why
    // two warnings are expected and not three.
    info.setze("Feld Trenner", "x"); // no XML name
    const std::string erwartet = "<DarstellungsInfo Datumsformat=\"d&quot;M\" DezimalTrenner=\",\" />";

    std::ostringstream aus;
    writeDarstellungsInfo(&logger, modus, aus);
    EXPECT_EQ(aus.str(), erwartet);
    const std::vector<std::string> warnTexte = logger.texte("warn");
    ASSERT_EQ(warnTexte.size(), 2u);
    EXPECT_EQ(warnTexte[0], "Die DarstellungsInformation 'Datumsformat' wurde für das Feld 'AbsName' definiert. "
                                   "Es wird nicht erwartet, dass eine Darstellungsinformation für nur ein Feld "
                                   "definiert ist.");
    // The compared beginning is 51 characters long.
    EXPECT_EQ(warnTexte[1].substr(0, 51), "Die DarstellungsInformation 'DezimalTrenner' wurde ");

    // Switching warnings off must not change the element. The count of 2 is left over from the
    // first call.
    logger.warnAn = false;
    std::ostringstream still;
    writeDarstellungsInfo(&logger, modus, still);
    EXPECT_EQ(still.str(), erwartet);
    EXPECT_EQ(logger.texte("warn").size(), 2u);
}

TEST_F(TestfallXmlTest, ModusNamesKindsAndDate)
{
    // Numbers without a name, such as 7, 3 or -1, give an empty attribute instead of an error. The
    // dates cover the earliest one Boost supports, 1 January 1400 with its leading zeros, and an
    // unset date, which is written as empty text.
    const struct {
        std::int32_t pruefungsart, regelart;
        boost::gregorian::date datum;
        std::string text;
    } faelle[] = {
        {0, 1, boost::gregorian::date(2016, 12, 25),
         "<Modus pruefungsart=\"nurFormalOhnePflichtFeldPruefung\" regelart=\"HINWEIS\" "
         "aktuellesDatumFuerTest=\"25.12.2016\"/>"},
        {7, -1, boost::gregorian::date(1400, 1, 1),
         "<Modus pruefungsart=\"\" regelart=\"\" aktuellesDatumFuerTest=\"01.01.1400\"/>"},
        {2, 3, boost::gregorian::date(boost::gregorian::not_a_date_time),
         "<Modus pruefungsart=\"gesamtPruefung\" regelart=\"\" aktuellesDatumFuerTest=\"\"/>"},
    };
    for (const auto& fall : faelle) {
        modus.pruefungsart = fall.pruefungsart;
        modus.regelart = fall.regelart;
        modus.aktuellesDatumFuerTest = fall.datum;
        std::ostringstream aus;
        writeModus(modus, aus);
        EXPECT_EQ(aus.str(), fall.text);
    }
}

TEST_F(TestfallXmlTest, PrefixNamesTheYearOrTheApplicationVersion)
{
    EXPECT_EQ(formatTestfallPrefix(meta), PREFIX);
    // Once the year is no longer the basis, the application version takes its place in the prefix.
    meta.vzBasiert = false;
    meta.appVersion = "3.1";
    meta.datenart = "51";
    EXPECT_EQ(formatTestfallPrefix(meta), "Validierungsergebnis (zupo_51_3.1 1.8.7.11.10): ");
}

TEST_F(TestfallXmlTest, FailuresBecomeTheOneNoticeLineAndNeverEscape)
{
    const std::string hinweis = "Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: ";
    const DefekteDaten defekt;
    // The finished prefix is kept, nothing of the half-built element appears, and the text of the
    // exception is not added after the colon.
    EXPECT_EQ(schreibe(&defekt, true), PREFIX + hinweis);

    // schreibe expects one debug line, so the line of the previous call has to go.
    logger.zeilen.clear();
    meta.versionWirft = true; // the prefix itself fails
    EXPECT_EQ(schreibe(&daten, true), hinweis);

    logger.zeilen.clear();
    meta.versionWirft = false;
    // Now the logger itself throws, so even the notice cannot be written; the call still has to
    // return normally, as it does with a null logger.
    logger.debugWirft = true;
    EXPECT_NO_THROW(schreibe(&daten, true));
    EXPECT_NO_THROW(writeTestfallXml(&daten, felder, bedingungen, wrapper, modus, nullptr, true, meta));

    logger.debugWirft = false;
    logger.debugAn = false;
    EXPECT_EQ(schreibe(&daten, true), "<0 Zeilen>");
}

TEST_F(TestfallXmlTest, MissingDataAndNullSelectedFieldsGiveEmptyParts)
{
    // The null entry yields no Feld element: the Modus element follows the opening tag directly,
    // which also shows that empty conditions and settings leave no trace.
    felder.insert(nullptr);
    const std::string element = writeTestfallElement(nullptr, felder, bedingungen, wrapper, modus, &logger, false);
    EXPECT_NE(element.find("methodName=\"check\"><Modus "), std::string::npos) << element;
    EXPECT_NE(element.find("<Daten></Daten>"), std::string::npos) << element;
}

} // namespace
} // namespace tarvikrules_27_0
