// The examples hold the form fixture's correct declaration (and its variants).

#include "tests/generated/zupo_50_2012/Formular50Fixture.h"
#include "tests/platform/host/HostTestHilfen.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace {

using Werte = std::map<std::string, std::string>; // path/row -> value

// Prefix of the keys of all Vorsatz values. Each counts as row 1, so the tax number's key is
// "/Vorsatzdat/Vorsatzdaten/StNr/1".
const std::string VORSATZ = "/Vorsatzdat/Vorsatzdaten/";

// The Vorsatz values and the fields of a declaration text, keyed like the fixture's texts. Copyright
// and the Rueckuebermittlung are not fields of the form and stay out.
Werte werteAus(const std::string& text, bool nds)
{
    // Keys are unique: if a path and row occur twice in the text, the later value replaces the
    // earlier one.
    Werte werte;
    std::smatch m;
    const std::regex vorsatz(R"REGEX(<Vorsatz ([^>]*)>)REGEX");
    // A Vorsatz may carry its values as attributes or as child elements. Both searches run on each
    // text, whatever nds says; a bare "<Vorsatz>" does not match here and leaves the work to the
    // element search below.
    if (std::regex_search(text, m, vorsatz)) {
        // A named copy, because the regex iterator keeps pointing into the string while the loop
        // runs.
        const std::string attribute = m.str(1);
        const std::regex attribut(R"REGEX((\w+)="([^"]*)")REGEX");
        for (std::sregex_iterator it(attribute.begin(), attribute.end(), attribut), ende; it != ende; ++it)
            werte[VORSATZ + it->str(1) + "/1"] = it->str(2);
    }
    // The ">" right after the name keeps ID from matching the start of IDEhefrau. An empty element
    // still gives an entry, with an empty value.
    const std::regex element(
        R"REGEX(<(StNr|ID|IDEhefrau|Zeitraum|Erstelldatum|Erstellzeit|AbsName|AbsStr|AbsPlz|AbsOrt)>([^<]*)<)REGEX");
    for (std::sregex_iterator it(text.begin(), text.end(), element), ende; it != ende; ++it)
        werte[VORSATZ + it->str(1) + "/1"] = it->str(2);
    // The two formats order their attributes differently, so the groups for number and row swap.
    // The NDS row loses its leading zeros: index="00001" becomes "1", as in the other format.
    const std::regex feld(nds ? R"REGEX(<Feld format="[^"]*" index="0*(\d+)" nr="(\d+)" wert="([^"]*)")REGEX"
                              : R"REGEX(<Feld nr="(\d+)" lfdNr="1" index="(\d+)" wert="([^"]*)")REGEX");
    for (std::sregex_iterator it(text.begin(), text.end(), feld), ende; it != ende; ++it) {
        const std::string nr = it->str(nds ? 2 : 1);
        const std::string zeile = it->str(nds ? 1 : 2);
        werte[formular50::pfadVon(nr) + "/" + zeile] = it->str(3);
    }
    return werte;
}

Werte fixtureWerte(const formular50::Erklaerung& erklaerung)
{
    // A map again, so the comparison ignores order but fails on a missing, additional or different
    // value.
    Werte werte;
    for (const auto& [pfad, wert] : erklaerung.alsTexte())
        werte[pfad] = wert;
    return werte;
}

TEST(Beispiele, HoldTheFixturesCorrectDeclaration)
{
    const formular50::Erklaerung korrekt = formular50::korrekteErklaerung();
    ASSERT_EQ(korrekt.anzahl(), 41u);
    EXPECT_EQ(werteAus(hosttest::liesDatei(hosttest::beispiel("ust2012-korrekt.xml")), false), fixtureWerte(korrekt));
    EXPECT_EQ(werteAus(hosttest::liesDatei(hosttest::beispiel("ust2012-korrekt-nds.xml")), true),
              fixtureWerte(korrekt));

    // Each variant starts from a new correct declaration, so its changes do not add up with those
    // of another.
    formular50::Erklaerung neu = formular50::korrekteErklaerung();
    neu.setze("ordNrArt", "O").entferne("StNr");
    EXPECT_EQ(werteAus(hosttest::liesDatei(hosttest::beispiel("ust2012-neuaufnahme.xml")), false), fixtureWerte(neu));

    formular50::Erklaerung befunde = formular50::korrekteErklaerung();
    befunde.setze("3006001", "1900,00");
    EXPECT_EQ(werteAus(hosttest::liesDatei(hosttest::beispiel("ust2012-befunde.xml")), false), fixtureWerte(befunde));
}

} // namespace
