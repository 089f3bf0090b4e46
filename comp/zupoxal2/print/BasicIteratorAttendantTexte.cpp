// The legal-form and religion texts of coded field values.

#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/print/BasicIteratorAttendant.h"
#include "platform/print2/FormatState.h"
#include "util/Conversion.h"
#include "util/StringUtils.h"

#include <cstdint>
#include <cstdio>

namespace zupo::print2 {

namespace {

// Shared answer of both mappings for a key outside their tables, for a legal-form value that is
// not an integer, and for a religion key in a year before its older text begins.
constexpr char SCHLUESSEL_UNBEKANNT[] = "Schlüssel unbekannt";

// The key is a number here, unlike in the religion table, because mapRechtsform converts the
// field's value before it searches.
struct Rechtsform {
    std::uint32_t schluessel;
    const char* text;
};

// Searched from the top and the first match wins, so keys must be unique, while their order has no
// effect. Gaps are real: 17, 18, 30 and 38 have no entry and give the unknown-key text.
const Rechtsform RECHTSFORMEN[] = {
    {11, "Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz"},
    {12, "Sonstige(r) Einzelgewerbetreibende(r) (außer Hausgewerbetreibende oder gleichgestellte Person nach dem "
         "Heimarbeitergesetz)"},
    {13, "Land- oder Forstwirt"},
    {14, "Angehörige(r) der freien Berufe"},
    {15, "Sonstige selbstständig tätige Person"},
    {16, "Person mit Beteiligungen an gewerbl. Personengesellschaften"},
    {19, "Sonstige natürliche Person"},
    {20, "Atypische stille Gesellschaft"},
    {21, "Offene Handelsgesellschaft"},
    {22, "Kommanditgesellschaft"},
    {23, "GmbH u. Co. KG"},
    {24, "GmbH u. Co. OHG"},
    {25, "Aktiengesellschaft u. Co. KG"},
    {26, "Aktiengesellschaft u. Co. OHG"},
    {27, "Gesellschaft des bürgerlichen Rechts"},
    {28, "Europäische wirtschaftliche Interessenvereinigung"},
    {29, "Sonstige Personengesellschaft (z.B. Grundstücksgemeinschaft o.Ä.)"},
    {31, "Aktiengesellschaft"},
    {32, "Kommanditgesellschaft auf Aktien"},
    {33, "Kolonialgesellschaft"},
    {34, "Bergrechtliche Gewerkschaft"},
    {35, "Gesellschaft mit beschränkter Haftung"},
    {36, "Europäische Aktiengesellschaft"},
    {37, "Unternehmergesellschaft (haftungsbeschränkt)"},
    {39, "Sonstige Kapitalgesellschaft"},
    {41, "Kreditgenossenschaft, die Kredite ausschließlich an ihre Mitglieder gewährt"},
    {42, "Zentralkasse, die Kredite ausschließlich an ihre Mitglieder gewährt und sich auf genossenschaftl. Aufgaben "
         "beschränkt"},
    {43, "Landwirtschaftl. Nutzungs- oder Verwaltungsgenossenschaft"},
    {44, "Realgemeinde"},
    {45, "SCE Europäische Genossenschaft"},
    {49, "Andere Erwerbs- oder Wirtschaftsgenossenschaft"},
    {51, "Versicherungsverein auf Gegenseitigkeit"},
    {59, "Sonstige juristische Person des privaten Rechts"},
    {61, "Nichtrechtsfähiger Verein, Anstalt, Stiftung oder anderes Zweckvermögen"},
    {71, "Staatsbank"},
    {72, "Öffentliche oder unter Staatsaufsicht stehende Sparkasse"},
    {73, "Sonstige Kreditanstalt des öffentlichen Rechts"},
    {74, "Öffentl.-rechtl. Versorgungs-, Verkehrs- oder Hafenbetrieb"},
    {79, "Sonstiger Betrieb gewerblicher Art von jur. Personen des öffentlichen Rechts"},
    {81, "Gebietskörperschaft"},
    {82, "Öffentl.-rechtl. Religionsgemeinschaft"},
    {83, "Sonstige juristische Personen des öffentlichen Rechts"},
    {91, "Ausländische Körperschaft"},
    {92, "Ausländische Personengesellschaft"},
    {99, "Sonstige ausländische Rechtsform"},
};

// The text for 2012 and later, the one for the years before, and the first year from which the
// older text holds (earlier years: unknown key).
struct Religion {
    // Compared as text, so the leading zero counts: "1" does not find "01".
    const char* schluessel;
    // Holds the unknown-key text itself where a key has no meaning from 2012 on, as for "06". The
    // search then still ends at this entry.
    const char* ab2012;
    // The same device the other way round: "25" to "29" carry the unknown-key text for the years
    // before 2012.
    const char* vor2012;
    // Consulted only for years below 2012. With 0 no ordinary year is excluded; with 2000, as for
    // "20", the year 1999 gives the unknown-key text and 2000 the older one.
    std::int32_t vor2012Ab;
};

// Key "10" is absent on purpose of the lookup: mapReligion answers it before searching here. Both
// text columns must be filled in a new entry, since a null pointer cannot be turned into a
// std::string.
const Religion RELIGIONEN[] = {
    {"01", "Evangelisch-lutherisch", "evangelisch-lutherisch", 0},
    {"02", "Evangelisch", "evangelisch", 0},
    {"03", "Römisch-katholisch", "römisch-katholisch", 0},
    {"04", "Altkatholisch", "altkatholisch", 0},
    {"05", "Evangelisch-reformiert", "evangelisch-reformiert", 0},
    {"06", "Schlüssel unbekannt", "evangelisch-uniert", 0},
    {"07", "Französisch-reformiert", "franz. reformiert", 0},
    {"08", "Schlüssel unbekannt", "israelitisch", 0},
    {"09", "Schlüssel unbekannt", "jüdisch", 0},
    {"11", "Keine Religion", "keine Religion", 0},
    {"12", "Israelitische Religionsgemeinschaft Württemberg", "israelitisch-württembergisch", 0},
    {"13", "Freireligiöse Landesgemeinde Baden", "freireligiös - badisch", 0},
    {"14", "Freireligiöse Landesgemeinde Pfalz", "freireligiös - Pfalz", 0},
    {"15", "Freireligiöse Gemeinde Mainz", "freireligiös - Mainz", 0},
    {"16", "Freie Religionsgemeinschaft Alzey", "freie Religionsgemeinschaft Alzey", 0},
    {"17", "Freireligiöse Gemeinde Offenbach", "freireligiöse Gemeinde Offenbach", 0},
    {"18", "Jüdische Gemeinde Frankfurt (Hessen)", "israelitische Kultussteuer Frankfurt", 0},
    {"19", "Jüdische Gemeinden im Landesverband Hessen", "israelitische Kultussteuer Land Hessen", 0},
    {"20", "Evangelisch-reformierte Kirche Bückeburg", "evangelisch-reformierte Kirche Bückeburg", 2000},
    {"21", "Evangelisch-reformierte Kirche Stadthagen", "evangelisch-reformierte Kirche Stadthagen", 2000},
    {"22", "Evangelisch-reformierte Gemeinde Göttingen", "evangelisch-reformierte Gemeinde Göttingen", 2000},
    {"23", "Jüdische Gemeinde Hannover", "jüdische Gemeinde Hannover", 2000},
    {"24", "Jüdische Gemeinde Hamburg", "jüdische Gemeinde Hamburg", 2006},
    {"25", "Israelitische Religionsgemeinschaft Baden", "Schlüssel unbekannt", 0},
    {"26", "Landesverband der israelitischen Kultusgemeinden in Bayern", "Schlüssel unbekannt", 0},
    {"27", "Jüdische Kultusgemeinden Bad Kreuznach und Koblenz", "Schlüssel unbekannt", 0},
    {"28", "Israelitisch (Saarland)", "Schlüssel unbekannt", 0},
    {"29", "Nordrhein-Westfalen: Israelitisch (jüdisch)", "Schlüssel unbekannt", 0},
};

// The free-text partner of a religion field: its number plus 20, for the 26 religion fields that
// have one; empty for every other field.
std::string freitextFeldnummer(const std::string& nummer)
{
    // Exactly seven digits are required, so the conversion below cannot overflow 32 bits: the
    // largest possible value is 9999999.
    if (nummer.size() != 7 || !zupo::util::isDigitsOnly(nummer))
        return std::string();
    const std::uint32_t n = zupo::util::toUnsigned(nummer, 0);
    // Both ranges include their ends, which gives 1 + 12 + 1 + 12 fields. No partner is itself in
    // the set: 100402 leads to 100422, just past the first range, and 100410 to 100421 lead to
    // 100430 to 100441.
    const bool mitPartner = n == 100402 || (n >= 100410 && n <= 100421) || n == 101002 || (n >= 101010 && n <= 101021);
    if (!mitPartner)
        return std::string();
    // Room for seven digits and the terminator. The padding restores the leading zero that the
    // conversion dropped: "0100410" becomes 100410, then 100430, then "0100430". The largest
    // partner is 101041, so seven places suffice.
    char text[8];
    std::snprintf(text, sizeof text, "%07u", static_cast<unsigned>(n + 20));
    return text;
}

} // namespace

// A null field, a value that is not an integer and a key without entry all end in the same text,
// so the result is never empty.
std::string BasicIteratorAttendant::mapRechtsform(zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field)
{
    zupo::xal2::TraceGuard trace(zupo::xal2::LogLevel::Trace, "zupo::print2::BasicIteratorAttendant::mapRechtsform");
    if (!field)
        return SCHLUESSEL_UNBEKANNT;
    const std::string& wert = field->getWert();
    if (!zupo::util::isInteger(wert))
        return SCHLUESSEL_UNBEKANNT;
    // The fallback 0 is not a key of the table, so a failed conversion also ends as an unknown
    // key.
    const std::uint32_t schluessel = zupo::util::toUnsigned(wert, 0);
    for (const Rechtsform& rechtsform : RECHTSFORMEN)
        if (rechtsform.schluessel == schluessel)
            return rechtsform.text;
    return SCHLUESSEL_UNBEKANNT;
}

// Works in three steps: derive the number of the free-text partner from the field's id, answer key
// "10" from that partner or with a general word, and look up every other key in the table by year.
std::string BasicIteratorAttendant::mapReligion(zupoprint2::FormatState* state,
                                                zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> field,
                                                std::int32_t jahr)
{
    using zupo::xal2::pluginLog;
    using zupo::xal2::LogLevel::Debug;
    zupo::xal2::TraceGuard trace(zupo::xal2::LogLevel::Trace, "zupo::print2::BasicIteratorAttendant::mapReligion");
    zupoprint2::BaseIntrusivePtr<zupoprint2::DataSetServiceZUPODataImpl> service;
    // The service is demanded for every key, although only "10" uses it; without it even "01"
    // gives an empty text. It is asked for before the field is tested, so a missing service is
    // logged for a null field too.
    if (!getDataSetService(state, service) || !field)
        return std::string();

    const std::string& schluessel = field->getWert();
    const std::string& id = field->getId();
    const std::size_t strich = id.rfind('/');
    // The id may be a path: from "a/b/0100402" only "0100402" is kept, and an id without a slash
    // is taken whole. freitextFeldnummer would reject the full path because of its length and its
    // slashes.
    const std::string feldnummer = strich == std::string::npos ? id : id.substr(strich + 1);
    pluginLog(Debug, "Veranlagerungszeitraum fuer Religion: ", jahr);
    const std::string freitextNummer = freitextFeldnummer(feldnummer);
    pluginLog(Debug, "Religionskey wird ersetzt");

    // Must come before the table search, which has no "10" and would answer with the unknown-key
    // text.
    if (schluessel == "10") {
        pluginLog(Debug, "freieReligionField gelesen.");
        if (!freitextNummer.empty()) {
            zupoprint2::BaseIntrusivePtr<zupoprint2::DataField> freitext = service->findField(freitextNummer);
            // A partner that is found decides the result, even if its value is empty. The general
            // word below is used only when the field has no partner number or the service finds no
            // such field.
            if (freitext)
                return freitext->getWert();
        }
        // Follows the table's change of spelling: capitalised from 2012 on, lower case before.
        return jahr >= 2012 ? "Sonstige" : "sonstige";
    }
    for (const Religion& religion : RELIGIONEN) {
        if (schluessel != religion.schluessel)
            continue;
        // The year 2012 itself takes the newer text. For key "24", 2005 gives the unknown-key
        // text, 2006 to 2011 give "jüdische Gemeinde Hamburg", and 2012 gives "Jüdische Gemeinde
        // Hamburg".
        if (jahr >= 2012)
            return religion.ab2012;
        return jahr >= religion.vor2012Ab ? religion.vor2012 : SCHLUESSEL_UNBEKANNT;
    }
    // Reached by keys without an entry, such as "30" or an empty value.
    return SCHLUESSEL_UNBEKANNT;
}

} // namespace zupo::print2
