// The contract between host and plug-in: its table holds exactly the result codes of the documented
// behaviour, each once and with a meaning, and every named constant has its documented value.

#include "platform/plugin2/PluginVertrag.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

namespace iface = zupo::plugin2::iface;
namespace ergebnis = iface::ergebnis;

// Sets each constant beside its value written out as a number. Both tests below draw on this
// second copy, so a changed constant shows up as a difference and not as a new truth.
struct Benannt {
    const char* name;
    int konstante;
    int dokumentiert;
};

// The plug-in's result codes, then the print library's, as their documentation gives them.
const Benannt ERGEBNISCODES[] = {
    {"OK", ergebnis::OK, 0},
    {"DRUCK_ODER_NUTZDATENLISTE", ergebnis::DRUCK_ODER_NUTZDATENLISTE, 610001001},
    {"FEHLER_GEFUNDEN", ergebnis::FEHLER_GEFUNDEN, 610001002},
    {"NUR_HINWEISE", ergebnis::NUR_HINWEISE, 610001003},
    {"KEINE_AUSWAHLLISTE", ergebnis::KEINE_AUSWAHLLISTE, 610001008},
    {"INKONSISTENTER_ZUSTAND", ergebnis::INKONSISTENTER_ZUSTAND, 610001017},
    {"INTERNER_FEHLER", ergebnis::INTERNER_FEHLER, 610001032},
    {"UNGUELTIGER_EMPFAENGER", ergebnis::UNGUELTIGER_EMPFAENGER, 610001038},
    {"NUTZDATENTICKET_MEHRFACH", ergebnis::NUTZDATENTICKET_MEHRFACH, 610001865},
    {"NDS_SCHREIBFEHLER", ergebnis::NDS_SCHREIBFEHLER, 610301001},
    {"XML_LESEFEHLER", ergebnis::XML_LESEFEHLER, 610301006},
    {"FELD_EINGEFUEGT", ergebnis::FELD_EINGEFUEGT, 610301106},
    {"ZU_VIELE_NUTZDATEN", ergebnis::ZU_VIELE_NUTZDATEN, 610301109},
    {"ZU_VIELE_NUTZDATENBLOECKE", ergebnis::ZU_VIELE_NUTZDATENBLOECKE, 610301110},
    {"PDF_NICHT_SCHREIBBAR", ergebnis::PDF_NICHT_SCHREIBBAR, 610501004},
    {"ZUPOPRINT2_ERR_ARGUMENT", ergebnis::ZUPOPRINT2_ERR_ARGUMENT, 690001001},
    {"ZUPOPRINT2_ERR_TEMPLATE", ergebnis::ZUPOPRINT2_ERR_TEMPLATE, 690001002},
    {"ZUPOPRINT2_ERR_UNKNOWN_CLASS", ergebnis::ZUPOPRINT2_ERR_UNKNOWN_CLASS, 690001003},
    {"ZUPOPRINT2_ERR_CONFIGURATION", ergebnis::ZUPOPRINT2_ERR_CONFIGURATION, 690001004},
    {"ZUPOPRINT2_ERR_REFERENCE", ergebnis::ZUPOPRINT2_ERR_REFERENCE, 690001005},
    {"ZUPOPRINT2_ERR_OUTPUT_FILE", ergebnis::ZUPOPRINT2_ERR_OUTPUT_FILE, 690001006},
    {"ZUPOPRINT2_ERR_PDF", ergebnis::ZUPOPRINT2_ERR_PDF, 690001007},
    {"ZUPOPRINT2_ERR_FONT", ergebnis::ZUPOPRINT2_ERR_FONT, 690001008},
};

// Compares the constants only; whether the plug-in's own table lists the same codes is the matter
// of the next test.
TEST(PluginVertrag, EveryNamedCodeHasItsDocumentedValue)
{
    for (const Benannt& code : ERGEBNISCODES)
        EXPECT_EQ(code.konstante, code.dokumentiert) << code.name;
}

TEST(PluginVertrag, TheTableHoldsEachDocumentedCodeOnceWithAMeaning)
{
    // A multiset keeps duplicates. If the table held a code twice, the sizes would differ, whereas
    // a plain set would hide it.
    std::multiset<int> tabelle;
    for (const iface::Ergebniscode& eintrag : iface::ERGEBNISCODES) {
        tabelle.insert(eintrag.code);
        // Has to end the test at once, because the next line builds a std::string from the
        // pointer, which is undefined for null.
        ASSERT_NE(eintrag.bedeutung, nullptr) << eintrag.code;
        EXPECT_NE(std::string(eintrag.bedeutung), "") << eintrag.code;
        // The host prints the meaning behind the code on one line of stderr, which a line feed in
        // the text would break in two.
        EXPECT_EQ(std::string(eintrag.bedeutung).find('\n'), std::string::npos) << eintrag.code;
    }
    std::multiset<int> dokumentiert;
    for (const Benannt& code : ERGEBNISCODES)
        dokumentiert.insert(code.dokumentiert);
    // Works in both directions: a documented code that the table lacks fails as well as a code in
    // the table that is not documented.
    EXPECT_EQ(tabelle, dokumentiert);
}

TEST(PluginVertrag, TheMeaningOfACodeComesFromTheTable)
{
    // Both sides are pointers to characters, so EXPECT_EQ compares addresses: the function must
    // hand out the table's own text, not an equal one from elsewhere.
    for (const iface::Ergebniscode& eintrag : iface::ERGEBNISCODES)
        EXPECT_EQ(iface::ergebnisBedeutung(eintrag.code), eintrag.bedeutung) << eintrag.code;
    // Unknown codes lie close to known ones: 610001004 falls in the gap after 610001003, and
    // 690001000 and 690001009 frame the print library's range from 690001001 to 690001008.
    for (const int fremd : {-1, 1, 610001000, 610001004, 690001000, 690001009})
        EXPECT_EQ(iface::ergebnisBedeutung(fremd), nullptr) << fremd;
    static_assert(iface::ergebnisBedeutung(ergebnis::FEHLER_GEFUNDEN) != nullptr, "usable at compile time");
}

TEST(PluginVertrag, ServiceTypesOfTheRegistration)
{
    // The numbers are part of the interface: a plug-in passes them to registerService, possibly
    // from a constant of its own, so renumbering here would not reach it.
    EXPECT_EQ(iface::servicetyp::SELECT_LIST, 1);
    EXPECT_EQ(iface::servicetyp::DATA_PROCESSING, 2);
    EXPECT_EQ(iface::servicetyp::PROCESSING_INFO, 4);
    EXPECT_EQ(iface::servicetyp::SCHEMA_RESOLVER, 7);
}

} // namespace
