/*
 * Checks how a processing result is written as XML and read back. The writer chooses between error
 * and hint entries and an Erfolg element, guided by the wishes of the case and by two limits from
 * the host settings. Any error in the result rules out Erfolg, even if no error is written,
 * whereas hints that are all left out do not. The reader takes over errors and hints in document
 * order. It answers a document it refuses with an XmlError of fixed text and puts the cause into
 * the log.
 */
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "comp/zupoxal2/steps/VerarbeitungsKontext.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/FakeFehlertextService.h"
#include "tests/support/HostFakes.h"
#include "tests/support/StartTagTexte.h"

#include <gtest/gtest.h>

#include <string>

namespace zupo::xal2 {
namespace {

// The beginning shared by the expected documents. No line break follows the root's start tag,
// because a root without entries is closed directly behind it.
const std::string D = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n"
                      "<ZupoBearbeiteVorgang xmlns=\"http://xml.zupo.invalid/ZupoXML/1.0/ZupoBearbeiteVorgang\">";
const std::string ENDE = "</ZupoBearbeiteVorgang>";

// Fills only the three parts that most expectations need. The others keep their defaults.
BearbeitungsMeldung meldung(const std::string& ticket, const std::string& id, const std::string& text)
{
    BearbeitungsMeldung m;
    m.nutzdatenticket = ticket;
    m.fachlicheId = id;
    m.text = text;
    return m;
}

class BearbeitungsErgebnisTest : public ::testing::Test {
protected:
    void SetUp() override { zupo::test::resetHost(); }

    // Reads the case, the result and the host settings anew on each call, so a test can change one
    // of them and write again.
    std::string schreibe() { return writeBearbeitungsErgebnis(&hostKontext, fallinfo, ergebnis); }

    zupo::test::TestKontext hostKontext;
    zupo::test::FakeFallinformation fallinfo;
    BearbeitungsErgebnis ergebnis;
};

TEST_F(BearbeitungsErgebnisTest, ErfolgWithAndWithoutIdentifiers)
{
    ergebnis.setTelenummer("K7Q");
    ergebnis.setOrdnungsbegriff("9198YLZU35K7Q");
    // The two flags are tried one at a time. Either of them alone is enough to have the
    // identifiers written.
    fallinfo.kennungenGewuenscht = true;
    EXPECT_EQ(schreibe(), D + "\r\n\t<Erfolg>\r\n\t\t<Telenummer>K7Q</Telenummer>\r\n\t\t<Ordnungsbegriff>9198YLZU35K7Q"
                              "</Ordnungsbegriff>\r\n\t</Erfolg>\r\n" + ENDE);

    fallinfo.kennungenGewuenscht = false;
    fallinfo.kennungenAngefordert = true;
    // An empty identifier drops its element instead of writing an empty one.
    ergebnis.setOrdnungsbegriff("");
    EXPECT_EQ(schreibe(), D + "\r\n\t<Erfolg>\r\n\t\t<Telenummer>K7Q</Telenummer>\r\n\t</Erfolg>\r\n" + ENDE);

    fallinfo.kennungenAngefordert = false;
    // With both flags off the number is still in the result, but Erfolg shrinks to an empty
    // element.
    EXPECT_EQ(schreibe(), D + "\r\n\t<Erfolg/>\r\n" + ENDE);
}

TEST_F(BearbeitungsErgebnisTest, ErrorWithoutTicketWritesDashAndReadsBack)
{
    ergebnis.addFehlerMitText("", 10441, "Text A");
    const std::string text = schreibe();
    EXPECT_EQ(text, D + "\r\n\t<FehlerRegelpruefung>\r\n\t\t<Nutzdatenticket>-</Nutzdatenticket>\r\n\t\t"
                        "<FachlicheFehlerId>10441</FachlicheFehlerId>\r\n\t\t<Text>Text A</Text>\r\n\t"
                        "</FehlerRegelpruefung>\r\n" + ENDE);

    // The round trip is not exact: the empty ticket was written as "-", and reading does not turn
    // the dash back into an empty text.
    const BearbeitungsErgebnis gelesen = readBearbeitungsErgebnis(text);
    ASSERT_EQ(gelesen.getFehler().size(), 1u);
    EXPECT_EQ(gelesen.getFehler()[0], meldung("-", "10441", "Text A"));
    EXPECT_TRUE(gelesen.getHinweise().empty());
}

TEST_F(BearbeitungsErgebnisTest, ErrorsPresentButNotWrittenLeaveTheRootEmpty)
{
    ergebnis.addFehlerMitText("1", 5, "x");
    fallinfo.fehlerGewuenscht = false;
    // Neither an error nor Erfolg appears, so an empty root tells the receiver that errors exist
    // which were not asked for.
    EXPECT_EQ(schreibe(), D + ENDE);

    // The same when the limit writes none of them.
    fallinfo.fehlerGewuenscht = true;
    zupo::test::einstellungen().zahlen[EINSTELLUNG_MAX_FEHLER] = 0;
    EXPECT_EQ(schreibe(), D + ENDE);
}

TEST_F(BearbeitungsErgebnisTest, HintsPresentButNoneWrittenGiveErfolg)
{
    ergebnis.addHinweis(meldung("t", "h1", "H1"));
    ergebnis.setTelenummer("K7Q");
    fallinfo.kennungenGewuenscht = true;
    const std::string erfolg = D + "\r\n\t<Erfolg>\r\n\t\t<Telenummer>K7Q</Telenummer>\r\n\t</Erfolg>\r\n" + ENDE;
    // A limit of 0 means none. It is not treated like a missing setting, which would allow 20.
    zupo::test::einstellungen().zahlen[EINSTELLUNG_MAX_HINWEISE] = 0;
    EXPECT_EQ(schreibe(), erfolg);

    // Takes back the limit of 0, so that from here on only the flag of the case keeps the hint
    // out. The result and the case are members of the fixture and keep their contents.
    zupo::test::resetHost();
    fallinfo.hinweiseGewuenscht = false;
    EXPECT_EQ(schreibe(), erfolg);
}

TEST_F(BearbeitungsErgebnisTest, LimitsWriteTheFirstEntriesOfEachKind)
{
    for (int i = 1; i <= 3; ++i)
        ergebnis.addFehlerMitText("t", i, "F" + std::to_string(i));
    ergebnis.addHinweis(meldung("", "h1", "H1"));
    ergebnis.addHinweis(meldung("t", "h2", "H2"));
    // Errors and hints are counted separately: with both limits at 1, one of three errors and one
    // of two hints are written, the first of each kind, with errors ahead of hints.
    zupo::test::einstellungen().zahlen[EINSTELLUNG_MAX_FEHLER] = 1;
    zupo::test::einstellungen().zahlen[EINSTELLUNG_MAX_HINWEISE] = 1;

    // A hint without ticket has no Nutzdatenticket element.
    EXPECT_EQ(schreibe(), D + "\r\n\t<FehlerRegelpruefung>\r\n\t\t<Nutzdatenticket>t</Nutzdatenticket>\r\n\t\t"
                              "<FachlicheFehlerId>1</FachlicheFehlerId>\r\n\t\t<Text>F1</Text>\r\n\t"
                              "</FehlerRegelpruefung>\r\n\t<Hinweis>\r\n\t\t<FachlicheHinweisId>h1"
                              "</FachlicheHinweisId>\r\n\t\t<Text>H1</Text>\r\n\t</Hinweis>\r\n" + ENDE);
}

TEST_F(BearbeitungsErgebnisTest, MaximumFromTheSettings)
{
    // More than the default of 20, so that the default visibly cuts the list.
    for (int i = 0; i < 25; ++i)
        ergebnis.addFehlerMitText("t", i, "x");
    // Counts start tags. The search goes on one character behind the last hit, otherwise it would
    // find the same one again.
    const auto anzahlFehler = [](const std::string& text) {
        int n = 0;
        for (std::size_t p = text.find("<FehlerRegelpruefung>"); p != std::string::npos;
             p = text.find("<FehlerRegelpruefung>", p + 1))
            ++n;
        return n;
    };
    struct Fall {
        const char* name;
        bool gesetzt;
        int wert;
        int geschrieben;
    };
    // A missing or negative setting falls back to 20. A limit above the number of errors writes
    // all 25.
    const Fall faelle[] = {{"missing", false, 0, 20}, {"negative", true, -5, 20}, {"three", true, 3, 3},
                           {"above", true, 30, 25}};
    for (const Fall& fall : faelle) {
        zupo::test::resetHost();
        if (fall.gesetzt)
            zupo::test::einstellungen().zahlen[EINSTELLUNG_MAX_FEHLER] = fall.wert;
        const std::string text = schreibe();
        EXPECT_EQ(anzahlFehler(text), fall.geschrieben) << fall.name;
        // A shortened error list must not make the document look like a success.
        EXPECT_EQ(text.find("Erfolg"), std::string::npos) << fall.name;
    }
    // Without settings object or factory both maxima stay 20.
    zupo::test::einstellungen().liefertKeinObjekt = true;
    // The last row has left a limit of 30 in the settings, which would give 25. The 20 therefore
    // shows that the stored number was not reached.
    EXPECT_EQ(anzahlFehler(schreibe()), 20);
    zupo::test::setFactory(1, ZupoHostFactoryFunc{nullptr});
    EXPECT_EQ(anzahlFehler(schreibe()), 20);
}

TEST_F(BearbeitungsErgebnisTest, ReadsErrorsAndHintsInDocumentOrder)
{
    // The hint stands between the two errors to show that each kind is collected in its own list.
    // The root has another namespace than the one the writer uses and is accepted all the same.
    // The umlaut is a single ISO-8859-15 byte and has to come back as that byte, while the entity
    // for the ampersand is resolved.
    const std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"
                             "<ZupoBearbeiteVorgang xmlns=\"urn:x\">"
                             "<FehlerRegelpruefung><Nutzdatenticket>1</Nutzdatenticket><Feldidentifikator>3002601"
                             "</Feldidentifikator><Mehrfachzeilenindex>2</Mehrfachzeilenindex><LfdNrVordruck>1"
                             "</LfdNrVordruck><Untersachbereich>-2</Untersachbereich><PrivateKennnummer>p"
                             "</PrivateKennnummer><RegelName>/USt2A/G/R</RegelName><FachlicheFehlerId>10007"
                             "</FachlicheFehlerId><Text>M\xFCller &amp; Co</Text></FehlerRegelpruefung>"
                             "<Hinweis><FachlicheHinweisId>7</FachlicheHinweisId></Hinweis>"
                             "<FehlerRegelpruefung><Text>zwei</Text></FehlerRegelpruefung>"
                             "<Erfolg><Telenummer>ABC</Telenummer></Erfolg>"
                             "</ZupoBearbeiteVorgang>";
    const BearbeitungsErgebnis gelesen = readBearbeitungsErgebnis(text);
    ASSERT_EQ(gelesen.getFehler().size(), 2u);
    BearbeitungsMeldung erster;
    erster.nutzdatenticket = "1";
    erster.feldidentifikator = "3002601";
    erster.mehrfachzeilenindex = "2";
    erster.lfdNrVordruck = "1";
    erster.untersachbereich = "-2";
    erster.privateKennnummer = "p";
    erster.regelName = "/USt2A/G/R";
    erster.fachlicheId = "10007";
    erster.text = "M\xFCller & Co";
    EXPECT_EQ(gelesen.getFehler()[0], erster);
    // Elements that are missing in the document leave their parts empty.
    EXPECT_EQ(gelesen.getFehler()[1], meldung("", "", "zwei"));
    ASSERT_EQ(gelesen.getHinweise().size(), 1u);
    EXPECT_EQ(gelesen.getHinweise()[0], meldung("", "7", ""));
    // The content of Erfolg is not read back, although the document has a Telenummer.
    EXPECT_EQ(gelesen.getTelenummer(), "");

    // An empty text is a result without entries and not an error, unlike text that is not XML.
    EXPECT_TRUE(readBearbeitungsErgebnis("").getFehler().empty());
}

// A result document whose hint holds elements nested to the given depth in all.
std::string verschachtelt(int tiefe)
{
    std::string innen;
    // Starts at 2 because the root and the hint already make up two levels. A depth of 64
    // therefore adds 62 inner elements.
    for (int i = 2; i < tiefe; ++i)
        innen = "<x>" + innen + "</x>";
    return "<ZupoBearbeiteVorgang><Hinweis><FachlicheHinweisId>7</FachlicheHinweisId>" + innen
           + "</Hinweis></ZupoBearbeiteVorgang>";
}

TEST_F(BearbeitungsErgebnisTest, ReadsUpToItsNestingLimit)
{
    // Pins the number itself. The documents below are built from the constant and would follow a
    // changed limit without notice.
    ASSERT_EQ(MAX_ERGEBNIS_ELEMENTTIEFE, 64);
    const BearbeitungsErgebnis gelesen = readBearbeitungsErgebnis(verschachtelt(MAX_ERGEBNIS_ELEMENTTIEFE));
    ASSERT_EQ(gelesen.getHinweise().size(), 1u);
    // The unknown inner elements are skipped and do not disturb the value beside them.
    EXPECT_EQ(gelesen.getHinweise()[0], meldung("", "7", ""));
}

TEST_F(BearbeitungsErgebnisTest, UnreadableDocumentsRaiseXmlError)
{
    // Each text has one reason to be refused: one level too many, a DOCTYPE in several places and
    // forms, a wrong end tag, an encoding other than the expected one, no markup at all, or a
    // character that cannot be stored. The UTF-8 case holds plain ASCII only, so the declaration
    // alone is enough to refuse it.
    const std::string faelle[] = {
        verschachtelt(MAX_ERGEBNIS_ELEMENTTIEFE + 1),
        "<!DOCTYPE ZupoBearbeiteVorgang><ZupoBearbeiteVorgang/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<!-- c --><!DOCTYPE ZupoBearbeiteVorgang>"
        "<ZupoBearbeiteVorgang><Hinweis><Text>x</Text></Hinweis></ZupoBearbeiteVorgang>",
        "<!DOCTYPE ZupoBearbeiteVorgang PUBLIC \"-//zupo//x\" \"x.dtd\"><ZupoBearbeiteVorgang/>",
        "<ZupoBearbeiteVorgang><Hinweis></ZupoBearbeiteVorgang>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZupoBearbeiteVorgang/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><!DOCTYPE ZupoBearbeiteVorgang [<!ENTITY e \"x\">]>"
        "<ZupoBearbeiteVorgang><Hinweis><Text>&e;</Text></Hinweis></ZupoBearbeiteVorgang>",
        "kein XML",
        // a character reference without an ISO-8859-15 form in a value
        "<ZupoBearbeiteVorgang><Hinweis><Text>&#x167;</Text></Hinweis></ZupoBearbeiteVorgang>",
    };
    for (const std::string& text : faelle) {
        // Empties the log, so that the check for exactly one line applies to this document alone.
        zupo::test::resetHost();
        try {
            readBearbeitungsErgebnis(text);
            // Reached only if nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << text;
        } catch (const XmlError& fehler) {
            // The exception text is the same for all causes. Whoever needs the cause has to look
            // into the log.
            EXPECT_STREQ(fehler.what(), "Fehler beim Einlesen des XML-Dokuments");
        }
        const std::vector<std::string> zeilen = zupo::test::testLogger().texte(4);
        ASSERT_EQ(zeilen.size(), 1u);
        EXPECT_EQ(zeilen[0].rfind("Fehler beim Einlesen des Ergebnis-XML-Dokuments", 0), 0u) << zeilen[0];
    }
}

// A result document with the start of its Hinweis element extended.
std::string hinweisMit(const std::string& start)
{
    // The addition follows the element name directly, so it has to begin with a blank of its own.
    // The root declares no namespace here, which leaves the whole allowance for declarations to
    // the hint.
    return "<ZupoBearbeiteVorgang><Hinweis" + start + "><FachlicheHinweisId>7</FachlicheHinweisId></Hinweis>" + ENDE;
}

TEST_F(BearbeitungsErgebnisTest, StartTagsBeyondTheBoundsRaiseXmlError)
{
    // Declarations and attributes have separate bounds: 64 and 256 together in one start tag are
    // still read, while one more of either is refused.
    struct Fall {
        std::string start;
        const char* ursache; // null: read
    } const faelle[] = {
        {zupo::test::namensraumDeklarationen(64, "p") + zupo::test::attribute(256), nullptr},
        {zupo::test::namensraumDeklarationen(65, "p"),
         "Zu viele Namensraum-Deklarationen in einem Element und den umgebenden Elementen (mehr "
         "als 64)"},
        {zupo::test::attribute(257), "Zu viele Attribute in einem Element (mehr als 256)"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.ursache != nullptr ? fall.ursache : "read");
        zupo::test::resetHost();
        if (fall.ursache == nullptr) {
            const BearbeitungsErgebnis gelesen = readBearbeitungsErgebnis(hinweisMit(fall.start));
            ASSERT_EQ(gelesen.getHinweise().size(), 1u);
            EXPECT_EQ(gelesen.getHinweise()[0], meldung("", "7", ""));
            continue;
        }
        EXPECT_THROW(readBearbeitungsErgebnis(hinweisMit(fall.start)), XmlError);
        // The log line wraps the parser's own message in quotation marks, so each bound can be
        // told from the other.
        EXPECT_EQ(zupo::test::testLogger().texte(4),
                  std::vector<std::string>{"Fehler beim Einlesen des Ergebnis-XML-Dokuments: Fehler beim Einlesen der "
                                           "XML-Daten. Nachricht: \""
                                           + std::string(fall.ursache) + "\""});
    }
}


TEST_F(BearbeitungsErgebnisTest, AddFehlerNummerTakesTheHostText)
{
    zupo::test::FakeFehlertextService texte;
    // Only this number has a text in the fake. The 7 below has none and ends up with the
    // substitute "Fehler 7".
    texte.texte[10010] = "Empf\xE4nger falsch";
    const VerarbeitungsKontext kontext(&hostKontext, nullptr, &texte);
    ergebnis.addFehlerNummer("42", 10010, kontext);
    ergebnis.addFehlerNummer("42", 7, kontext);
    EXPECT_EQ(ergebnis.getFehler()[0], meldung("42", "10010", "Empf\xE4nger falsch"));
    EXPECT_EQ(ergebnis.getFehler()[1], meldung("42", "7", "Fehler 7"));

    // Without a text service the error is still added, with its number and an empty text, so it is
    // not lost.
    const VerarbeitungsKontext ohneTexte(&hostKontext, nullptr, nullptr);
    ergebnis.addFehlerNummer("42", 8, ohneTexte);
    EXPECT_EQ(ergebnis.getFehler()[2], meldung("42", "8", ""));
}

} // namespace
} // namespace zupo::xal2
