/*
 * Answers questions about German tax numbers and tax offices from tables compiled into the
 * program. A federal-state number, the first two digits of the 13-digit form, selects a row of
 * LAENDER; that row supplies the pieces of the regional spelling, the digit counts for a
 * Formatierung and the name under which verfahren() finds the check-digit weights. Tax offices are
 * found by their four-digit number in a second table. Input that no table knows ends in Unbekannt,
 * a null pointer, false or an empty string. The Telenummern are the one changeable state and are
 * handed out as a copy, so they are loaded or set first.
 */
#include "platform/plugin2/standin/StandinFinanzamtsdaten.h"

#include "platform/plugin2/IFinanzamtsdaten.h"
#include "platform/plugin2/standin/StandinDateien.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

namespace zupo::plugin2::standin {

namespace {

using zupo::plugin2::iface::HostFormatierung;
using zupo::plugin2::iface::HostPruefziffernverfahren;

// A larger list of Telenummern in use is not read.
constexpr off_t MAX_TELENUMMERNLISTE = 16L * 1024 * 1024;

// The layout of the tax numbers of one federal state. Regional form, for example Bayern
// "FFF/BBB/UUUUP": prefix, the last f digits of the tax-office number, the district number of
// m digits, the distinguishing number of e digits and the check digit; 13-digit form
// "9FFF0BBBUUUUP": the whole tax-office number, a 0, then district, distinguishing number and
// check digit.
struct Land {
    // Both bounds are inclusive and equal for a state with a single number; the ranges of the rows
    // do not overlap, so their order has no effect.
    int von;
    int bis; // first two digits of the 13-digit form
    const char* name;
    const char* regional;
    const char* einheitlich;
    // Digits of the tax-office number that the regional form keeps, counted from its end: 3 turn
    // 9198 into 198, 2 turn 2613 into 13.
    int finanzamtsteil;
    // mittelteil and endteil add up to 7 in each row, which makes 13 with the four-digit office
    // number, the 0 and the check digit.
    int mittelteil;
    int endteil;
    const char* praefix;
    const char* trenner; // after the tax-office part and after the district part
    // Must be spelled exactly like a name in verfahren(), because an unknown name gets the
    // 11er-Verfahren there.
    const char* verfahren;
    const char* empfaenger;
};

const Land LAENDER[] = {
    {28, 28, "Baden-Württemberg", "FF/BBB/UUUUP", "28FF0BBBUUUUP", 2, 3, 4, "", "/", "2er-Verfahren", "28"},
    {91, 92, "Bayern", "FFF/BBB/UUUUP", "9FFF0BBBUUUUP", 3, 3, 4, "", "/", "11er-Verfahren", "9"},
    {11, 11, "Berlin", "FF/BBB/UUUUP", "11FF0BBBUUUUP", 2, 3, 4, "", "/", "11er-Verfahren", "11"},
    {30, 30, "Brandenburg", "0FF/BBB/UUUUP", "30FF0BBBUUUUP", 2, 3, 4, "0", "/", "11er-Verfahren", "30"},
    {24, 24, "Bremen", "FF BBB UUUUP", "24FF0BBBUUUUP", 2, 3, 4, "", " ", "11er-Verfahren", "24"},
    {22, 22, "Hamburg", "FF/BBB/UUUUP", "22FF0BBBUUUUP", 2, 3, 4, "", "/", "11er-Verfahren", "22"},
    {26, 26, "Hessen", "0FF BBB UUUUP", "26FF0BBBUUUUP", 2, 3, 4, "0", " ", "2er-Verfahren", "26"},
    {40, 40, "Mecklenburg-Vorpommern", "0FF/BBB/UUUUP", "40FF0BBBUUUUP", 2, 3, 4, "0", "/", "11er-Verfahren", "40"},
    {23, 23, "Niedersachsen", "FF/BBB/UUUUP", "23FF0BBBUUUUP", 2, 3, 4, "", "/", "11er-Verfahren", "23"},
    {51, 59, "Nordrhein-Westfalen", "FFF/BBBB/UUUP", "5FFF0BBBBUUUP", 3, 4, 3, "", "/", "11er-Verfahren-NRW", "5"},
    {27, 27, "Rheinland-Pfalz", "FF/BBB/UUUUP", "27FF0BBBUUUUP", 2, 3, 4, "", "/", "modifiziertes 11er-Verfahren",
     "27"},
    {10, 10, "Saarland", "0FF/BBB/UUUUP", "10FF0BBBUUUUP", 2, 3, 4, "0", "/", "11er-Verfahren", "10"},
    {32, 32, "Sachsen", "2FF/BBB/UUUUP", "32FF0BBBUUUUP", 2, 3, 4, "2", "/", "11er-Verfahren", "32"},
    {31, 31, "Sachsen-Anhalt", "1FF/BBB/UUUUP", "31FF0BBBUUUUP", 2, 3, 4, "1", "/", "11er-Verfahren", "31"},
    {21, 21, "Schleswig-Holstein", "FF/BBB/UUUUP", "21FF0BBBUUUUP", 2, 3, 4, "", "/", "2er-Verfahren", "21"},
    {41, 41, "Thüringen", "1FF/BBB/UUUUP", "41FF0BBBUUUUP", 2, 3, 4, "1", "/", "11er-Verfahren", "41"},
};

const Land* findeLand(std::int32_t bundesland)
{
    for (const Land& land : LAENDER)
        if (bundesland >= land.von && bundesland <= land.bis)
            return &land;
    return nullptr;
}

// Weights of the check-digit procedures over the first twelve digits of the 13-digit form.
struct Verfahren {
    const char* name;
    // One weight per digit from left to right; index 4, the place of the fixed 0, has weight 0 in
    // each procedure.
    std::vector<std::int32_t> faktoren;
    // Empty for three of the procedures, so a reader has to allow for a list without entries.
    std::vector<std::int32_t> summanden;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const Verfahren& verfahren(const char* name)
{
    static const Verfahren alle[] = {
        {"11er-Verfahren", {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2}, {}},
        {"11er-Verfahren-NRW", {0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1}, {}},
        {"2er-Verfahren", {0, 0, 2, 1, 0, 2, 1, 2, 1, 2, 1, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"modifiziertes 11er-Verfahren", {0, 0, 1, 2, 0, 1, 2, 1, 2, 1, 2, 1}, {}},
    };
    for (const Verfahren& v : alle)
        if (std::strcmp(v.name, name) == 0)
            return v;
    return alle[0];
}

// Tax offices of the stand-in (invented names and addresses).
struct Finanzamt {
    // Compared as text, so 9198 matches and 09198 does not.
    const char* nummer;
    const char* zeile1;
    const char* zeile2;
    const char* strasse;
    const char* plz;
    const char* ort;
};

const Finanzamt FINANZAEMTER[] = {
    {"1121", "Spreeufer", "", "Uferweg 3", "10115", "Berlin"},
    {"2166", "Nordhafen", "", "Am Kai 12", "24103", "Nordhafen"},
    {"2301", "Heideort", "", "Heideweg 5", "29221", "Heideort"},
    {"2613", "Mainau", "Außenstelle Beispielbach", "Brückenstr. 8", "60311", "Mainau"},
    {"2801", "Neckartal", "", "Talstr. 20", "70173", "Neckartal"},
    {"5133", "Westheim", "", "Rheinallee 40", "40213", "Westheim"},
    {"9198", "Musterstadt", "", "Musterplatz 1", "12345", "Musterstadt"},
    {"9201", "Beispielhausen", "", "Beispielring 7", "80331", "Beispielhausen"},
};

const Finanzamt* findeFinanzamt(const std::string& nummer)
{
    for (const Finanzamt& amt : FINANZAEMTER)
        if (nummer == amt.nummer)
            return &amt;
    return nullptr;
}

// Presents one table row through the host interface. The texts are copied into strings because the
// getters return references to std::string, while the table holds C strings.
class Formatierung : public HostFormatierung {
public:
    explicit Formatierung(const Land& land) : land_(land), praefix_(land.praefix), trenner_(land.trenner) {}
    std::int32_t getStellenMittelteil() const override { return land_.mittelteil; }
    std::int32_t getStellenFinanzamtsteil() const override { return land_.finanzamtsteil; }
    std::int32_t getStellenZusatz() const override { return 0; }
    std::int32_t getStellenEndteil() const override { return land_.endteil; }
    const std::string& getPraefix() const override { return praefix_; }
    const std::string& getTrennerNachFinanzamtsteil() const override { return trenner_; }
    const std::string& getTrennerNachMittelteil() const override { return trenner_; }
    const std::string& getTrennerVorPruefziffer() const override { return leer_; }

private:
    // Refers to a row of the static table LAENDER, so the row need not be copied.
    const Land& land_;
    std::string praefix_;
    std::string trenner_;
    // Stays empty: the check digit follows the distinguishing number without a separator.
    std::string leer_;
};

class Pruefziffernverfahren : public HostPruefziffernverfahren {
public:
    explicit Pruefziffernverfahren(const Verfahren& v) : name_(v.name), faktoren_(v.faktoren), summanden_(v.summanden)
    {
    }
    const std::string& getName() const override { return name_; }
    const std::vector<std::int32_t>& getFaktoren() const override { return faktoren_; }
    const std::vector<std::int32_t>& getSummanden() const override { return summanden_; }

private:
    std::string name_;
    std::vector<std::int32_t> faktoren_;
    std::vector<std::int32_t> summanden_;
};

// An empty text counts as not numeric.
bool nurZiffern(const std::string& text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

std::string trimme(const std::string& text)
{
    // The carriage return is in the set, so lines with CRLF ends come out bare. Once a first
    // character is found, a last one exists too, and the length is at least 1.
    const std::string::size_type anfang = text.find_first_not_of(" \t\r\n");
    if (anfang == std::string::npos)
        return "";
    return text.substr(anfang, text.find_last_not_of(" \t\r\n") - anfang + 1);
}

} // namespace

bool StandinFinanzamtsdaten::ladeVerwendeteTelenummern(const std::string& datei)
{
    std::string text;
    const Lesen ergebnis = leseRegulaereDatei(datei, MAX_TELENUMMERNLISTE, text);
    // errno is read straight after the call, before another call can change it. A missing file
    // counts as success and leaves the set as it was; NichtGefunden with a different errno is a
    // failure.
    if (ergebnis != Lesen::Gelesen)
        return ergebnis == Lesen::NichtGefunden && errno == ENOENT;
    std::istringstream zeilen(text);
    std::string zeile;
    while (std::getline(zeilen, zeile)) {
        const std::string nummer = trimme(zeile);
        // Adds to the numbers already held, so a second file extends the set; duplicates collapse.
        if (!nummer.empty())
            telenummern_.insert(nummer);
    }
    return true;
}

// Cuts the 13-digit form by position and joins the pieces. For Bayern 9198081508152 becomes
// 198/815/08152, for Nordrhein-Westfalen 5133081508159 becomes 133/8150/8159. The check digit is
// carried over without being recalculated, and konvertiert is untouched when the result is
// Unbekannt.
int StandinFinanzamtsdaten::konvertiereSteuernummer(const std::string& steuernummer, std::string& konvertiert) const
{
    if (steuernummer.size() != 13 || !nurZiffern(steuernummer))
        return Unbekannt;
    // The digit test above keeps std::stoi from throwing here.
    const Land* land = findeLand(std::stoi(steuernummer.substr(0, 2)));
    if (land == nullptr || steuernummer[4] != '0')
        return Unbekannt;
    const std::string trenner = land->trenner;
    const auto f = static_cast<std::size_t>(land->finanzamtsteil);
    const auto m = static_cast<std::size_t>(land->mittelteil);
    // The office number fills indexes 0 to 3, so its last f digits start at 4 - f; the district
    // starts at 5, behind the fixed 0. The last piece runs to the end and includes the check
    // digit.
    konvertiert = land->praefix + steuernummer.substr(4 - f, f) + trenner + steuernummer.substr(5, m) + trenner
                  + steuernummer.substr(5 + m);
    return Ok;
}

int StandinFinanzamtsdaten::getFinanzamtsdaten(const std::string& finanzamtsnummer,
                                               zupo::plugin2::iface::IFinanzamtsdaten& daten, int) const
{
    const Finanzamt* amt = findeFinanzamt(trimme(finanzamtsnummer));
    // An unknown number leaves daten untouched.
    if (amt == nullptr)
        return Unbekannt;
    daten.setFinanzamtsnummer(amt->nummer);
    daten.setNameZeile1(amt->zeile1);
    daten.setNameZeile2(amt->zeile2);
    daten.setText3(amt->strasse);
    daten.setText4(amt->plz);
    daten.setText5(amt->ort);
    return Ok;
}

bool StandinFinanzamtsdaten::isBundesfinanzamtsnummerBekannt(std::int32_t finanzamtsnummer) const
{
    // The decimal text has no leading zeros, which suits the table, whose numbers start with a
    // digit other than 0.
    return finanzamtsnummer >= 0 && findeFinanzamt(std::to_string(finanzamtsnummer)) != nullptr;
}

std::string StandinFinanzamtsdaten::getLandEmpfaenger(std::int32_t bundesland) const
{
    const Land* land = findeLand(bundesland);
    return land != nullptr ? land->empfaenger : "";
}

// Each successful call creates a new object and keeps no pointer to it, so releasing it falls to
// the receiver.
HostFormatierung* StandinFinanzamtsdaten::getFormatierung(std::int32_t bundesland) const
{
    const Land* land = findeLand(bundesland);
    return land != nullptr ? new Formatierung(*land) : nullptr;
}

HostPruefziffernverfahren* StandinFinanzamtsdaten::getPruefziffernverfahren(std::int32_t bundesland, std::int32_t,
                                                                            std::int32_t) const
{
    // The state alone decides; the office number and the district number are not looked at.
    const Land* land = findeLand(bundesland);
    return land != nullptr ? new Pruefziffernverfahren(verfahren(land->verfahren)) : nullptr;
}

StandinFinanzamtsdaten::Negativmuster StandinFinanzamtsdaten::getNegativmuster(std::int32_t) const
{
    // The same default result for every state.
    return {};
}

bool StandinFinanzamtsdaten::isLaenderkuerzelBekannt(const std::string& laenderkuerzel) const
{
    // The comparison is exact, without trimming or change of case: DE is known, de is not.
    static const std::set<std::string> kuerzel
        = {"AD", "AE", "AL", "AR", "AT", "AU", "BA", "BE", "BG", "BR", "BY", "CA", "CH", "CN", "CY", "CZ",
           "DE", "DK", "EE", "EG", "ES", "FI", "FR", "GB", "GR", "HR", "HU", "IE", "IL", "IN", "IS", "IT",
           "JP", "KR", "LI", "LT", "LU", "LV", "MA", "MC", "MD", "ME", "MK", "MT", "MX", "NL", "NO", "NZ",
           "PL", "PT", "RO", "RS", "RU", "SE", "SG", "SI", "SK", "SM", "TN", "TR", "UA", "US", "VA", "ZA"};
    return kuerzel.count(laenderkuerzel) > 0;
}

std::set<std::string> StandinFinanzamtsdaten::getVerwendeteTelenummern() const
{
    return telenummern_;
}

} // namespace zupo::plugin2::standin
