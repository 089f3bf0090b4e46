/*
 * Checks field values by pattern, by calendar rules or by asking the host's data, and answers with
 * an id from Ids. The verifiers keep nothing between calls except their compiled patterns, which
 * are function-local statics built on first use. In the date checks the pattern has to match
 * first, because the code after it reads fixed character positions without testing the length
 * again.
 */
#include "rules/checks/DatumEmailLandVerifier.h"

#include "rules/checks/VerifierHilfen.h"
#include "rules/meta/IDefdatenSteuernummer.h"
#include "rules/run/IFeldtypVordefiniertFehlerIds.h"

#include <boost/xpressive/xpressive_dynamic.hpp>

namespace tarvikrules_27_0 {

namespace {

using boost::xpressive::regex_match;
using boost::xpressive::sregex;
using Ids = IFeldtypVordefiniertFehlerIds;

// The commas keep the entries apart, so a two-digit month can only hit a whole entry: "11" is
// found, "10" is not.
const std::string MONATE_MIT_30_TAGEN = "04,06,09,11";
const std::string FEBRUAR = "02";

// Month "00" or above "12".
bool istMonatUngueltig(const std::string& monat)
{
    // Relies on a two-digit text that starts with 0 or 1, which both date patterns ensure before
    // this is called.
    return monat == "00" || (monat[0] == '1' && monat[1] > '2');
}

} // namespace

std::int32_t DatumMMJJVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*)
{
    static const sregex muster = sregex::compile("^[0-1][0-9]\\.[0-9]{2}$");
    if (!regex_match(wert, muster) || istMonatUngueltig(wert.substr(0, 2)))
        return Ids::DATUM_UNGUELTIG;
    return Ids::GUELTIG;
}

std::int32_t DatumTTMMJJVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*)
{
    static const sregex muster = sregex::compile("^[0-3][0-9]\\.[0-1][0-9]\\.[0-9]{2}$");
    if (!regex_match(wert, muster))
        return Ids::DATUM_UNGUELTIG;
    const std::string tag = wert.substr(0, 2);
    const std::string monat = wert.substr(3, 2);
    // For "29.02.23" this gives 23, and 23 % 4 is 3, so the 29th is refused below; with 24 the
    // remainder is 0 and the day passes.
    const std::int32_t jahr = 10 * verifierhilfen::ziffer(wert, 6) + verifierhilfen::ziffer(wert, 7);
    if (tag == "00")
        return Ids::DATUM_UNGUELTIG;
    if (monat == FEBRUAR) {
        if (tag[0] > '2')
            return Ids::DATUM_UNGUELTIG;
        if (tag[0] == '2' && jahr % 4 != 0 && tag[1] > '8')
            return Ids::DATUM_UNGUELTIG;
    } else if (MONATE_MIT_30_TAGEN.find(monat) != std::string::npos) {
        if (tag[0] == '3' && tag[1] > '0')
            return Ids::DATUM_UNGUELTIG;
    } else if (tag[0] == '3' && tag[1] > '1') {
        return Ids::DATUM_UNGUELTIG;
    }
    // A month such as "13" or "00" goes through the 31-day branch above and is refused only here.
    return istMonatUngueltig(monat) ? Ids::DATUM_UNGUELTIG : Ids::GUELTIG;
}

std::int32_t EMailVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*)
{
    static const sregex muster = sregex::compile("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,13}$");
    return regex_match(wert, muster) ? Ids::GUELTIG : Ids::EMAIL_AUFBAU;
}

std::int32_t LaenderkuerzelVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten)
{
    if (defdaten == nullptr || defdaten->isLaenderkuerzelBekannt(wert))
        return Ids::GUELTIG;
    return Ids::LAENDERKUERZEL_UNBEKANNT;
}

std::int32_t BundesfinanzamtsnummerVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten)
{
    static const sregex muster = sregex::compile("[0-9]{4}");
    // This test precedes the pattern, so without host data even a malformed value is accepted.
    if (defdaten == nullptr)
        return Ids::GUELTIG;
    if (!regex_match(wert, muster))
        return Ids::BUNDESFINANZAMTSNUMMER_AUFBAU;
    const std::optional<std::int32_t> nummer = verifierhilfen::leseGanzzahl(wert);
    if (!nummer || !defdaten->isBundesfinanzamtsnummerBekannt(*nummer))
        return Ids::BUNDESFINANZAMTSNUMMER_UNBEKANNT;
    return Ids::GUELTIG;
}

} // namespace tarvikrules_27_0
