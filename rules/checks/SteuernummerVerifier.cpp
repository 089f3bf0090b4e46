/*
 * Checks 13-digit tax numbers against rules the host supplies and converts them between that
 * internal form and the display form of a federal state. The check settles the shape first, then
 * the tax office, the middle part, the negative patterns and last the check digit, so the id names
 * the first rule broken. The first two digits name the federal state, whose format, patterns and
 * procedure the host returns. Federal numbers share that core with their own pattern. Conversion
 * to the display form runs the full check first; conversion to the internal form tests only shape
 * and state.
 */
#include "rules/checks/SteuernummerVerifier.h"

#include "rules/checks/VerifierHilfen.h"
#include "rules/meta/IDefdatenSteuernummer.h"
#include "rules/run/IFeldtypVordefiniertFehlerIds.h"
#include "rules/values/MusterCache.h"
#include "rules/values/RegelStringUtils.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

using boost::xpressive::smatch;
using boost::xpressive::sregex;
using Ids = IFeldtypVordefiniertFehlerIds;
using verifierhilfen::leseGanzzahl;
using verifierhilfen::zehnerErgaenzung;
using verifierhilfen::ziffer;

const std::string MELDUNG_NUR_GUELTIGE = "Konvertiere nur gültige Steuernummmern.";
const std::string MELDUNG_OHNE_DEFDATEN
    = "Die Convert-Methode im SteuernummerVerifier benötigt eine gültige defdatenSteuernummer! (IMetafeld::convert)";
const std::string TRENNER_BUNDESLAND = "@";
constexpr std::size_t LAENGE_FINANZAMTSNUMMER = 4;
// Digits 0 to 3 are the office, 4 the fixed 0, 5 to 11 the middle and end parts, 12 the check
// digit.
constexpr std::size_t POSITION_MITTELTEIL = 5; // 0-based: after the tax-office number and the 0

// Internal form: groups 1 and 2 are the tax-office number.
const sregex& internesMuster()
{
    static const sregex muster = sregex::compile("([0-9]{2})([0-9]{2})0[0-9]{8}");
    return muster;
}

// A format is usable when its parts fill the 13 digits: 4 + 1 + m + e + 1 with f of the 4 office digits shown.
bool istFormatStimmig(const IFormatierung& format)
{
    const std::int32_t f = format.getStellenFinanzamtsteil();
    const std::int32_t m = format.getStellenMittelteil();
    const std::int32_t e = format.getStellenEndteil();
    // The callers pass these lengths to substr, so the bounds on f and on m + e keep each cut
    // inside the 13 digits.
    return f >= 0 && f <= static_cast<std::int32_t>(LAENGE_FINANZAMTSNUMMER) && m >= 0 && e >= 0 && m + e == 7;
}

// The tax-office number from groups 1 and 2 of a match; -1 when the pattern has no such groups.
std::int32_t finanzamtsnummer(const smatch& treffer)
{
    // The whole match counts as entry 0, so two groups make a size of 3; the federal pattern has
    // no group and ends here with -1.
    if (treffer.size() < 3)
        return -1;
    return leseGanzzahl(treffer.str(1) + treffer.str(2)).value_or(-1);
}

// Sum of the digits of the value weighted with the factors, position by position from the first digit.
std::int64_t gewichteteSumme(const std::string& wert, const std::vector<std::int32_t>& faktoren)
{
    std::int64_t summe = 0;
    // The factor count sets the length: 12 factors cover positions 0 to 11 and leave out the check
    // digit at 12.
    for (std::size_t i = 0; i < faktoren.size(); ++i)
        summe += static_cast<std::int64_t>(ziffer(wert, i)) * faktoren[i];
    return summe;
}

// The digit sum taken again until one digit is left; a number below 10 stays as it is.
std::int64_t quersummeEinstellig(std::int64_t zahl)
{
    // 48 becomes 12 and then 3; 0 never enters the loop.
    while (zahl > 9) {
        std::int64_t summe = 0;
        for (; zahl > 0; zahl /= 10)
            summe += zahl % 10;
        zahl = summe;
    }
    return zahl;
}

} // namespace

const std::string SteuernummerVerifier::MELDUNG_UNGUELTIG
    = "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";

std::int32_t SteuernummerVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten)
{
    smatch treffer;
    // Without a match the host is asked about -1, but that answer has no effect: the core tests
    // the same pattern first and returns 1001.
    const std::int32_t finanzamt
        = boost::xpressive::regex_match(wert, treffer, internesMuster()) ? finanzamtsnummer(treffer) : -1;
    if (defdaten == nullptr)
        return Ids::GUELTIG;
    const bool bekannt = defdaten->isBundesfinanzamtsnummerBekannt(finanzamt);
    return pruefeMitVerfahren(wert, defdaten, internesMuster(), bekannt);
}

std::int32_t SteuernummerVerifier::pruefeMitVerfahren(const std::string& wert, const IDefdatenSteuernummer* defdaten,
                                                      const sregex& muster, bool bekannt)
{
    if (defdaten == nullptr)
        return Ids::GUELTIG;
    smatch treffer;
    // Both patterns passed in this file fix 13 digits, and the later substr and digit reads rely
    // on that length.
    if (!boost::xpressive::regex_match(wert, treffer, muster))
        return Ids::STEUERNUMMER_AUFBAU;
    const std::int32_t finanzamt = finanzamtsnummer(treffer);
    if (!bekannt)
        return Ids::STEUERNUMMER_FINANZAMT_UNBEKANNT;

    // Another caller may pass a looser muster, so 13 digits are demanded again; a value of another
    // shape counts as an unknown office.
    static const sregex bundeslandMuster = sregex::compile("([0-9]{2})[0-9]{11}");
    smatch landTreffer;
    if (!boost::xpressive::regex_match(wert, landTreffer, bundeslandMuster))
        return Ids::STEUERNUMMER_FINANZAMT_UNBEKANNT;
    const std::int32_t bundesland = leseGanzzahl(landTreffer.str(1)).value_or(-1);

    // The middle part is read only where the host's format places it inside the 13 digits.
    const IFormatierung& format = defdaten->getFormatierung(bundesland);
    // -1 stands for "not read" and goes on as such to the procedure lookup; only a middle part
    // read as 0 gives 1003. With m = 3, 5133000008159 has the middle part 000.
    std::int32_t mittelteil = -1;
    if (istFormatStimmig(format) && format.getStellenMittelteil() > 0)
        mittelteil
            = leseGanzzahl(wert.substr(POSITION_MITTELTEIL, static_cast<std::size_t>(format.getStellenMittelteil())))
                  .value_or(-1);
    if (mittelteil == 0)
        return Ids::STEUERNUMMER_MITTELTEIL;

    // Copied: the host's list stays valid only until its next call.
    const auto negativmuster = defdaten->getNegativmuster(bundesland);
    // A pattern rejects the number only when it matches all 13 digits.
    for (const std::string& text : negativmuster) {
        const sregex* kompiliert = nullptr;
        // The syntax error becomes an error that quotes the pattern, so faulty host data raise
        // instead of passing for an invalid number.
        try {
            kompiliert = &MusterCache::getRegex(text);
        } catch (const boost::xpressive::regex_error&) {
            throw std::runtime_error("Das Negativmuster \"" + text + "\" hat eine ungültige Syntax.");
        }
        if (boost::xpressive::regex_match(wert, *kompiliert))
            return Ids::STEUERNUMMER_NEGATIVMUSTER;
    }

    // Federal numbers arrive here with office -1, so the host has to choose by the state and the
    // middle part.
    const IPruefziffernverfahrenDefinition& verfahren
        = defdaten->getPruefziffernverfahren(bundesland, finanzamt, mittelteil);
    const std::string name = verfahren.getName();
    const std::vector<std::int32_t> faktoren = verfahren.getFaktoren();
    // One factor for each digit before the check digit; the procedures loop or index by this
    // length, so it is settled before they run.
    if (faktoren.size() != 12)
        throw std::runtime_error(
            "Der Array mit den im Prüfziffernverfahren notwendigen Faktoren hat nicht die erwartete Länge 12.");
    const std::vector<std::int32_t> summanden = verfahren.getSummanden();

    const std::int32_t pruefziffer = leseGanzzahl(wert.substr(12, 1)).value_or(-1);
    // A name that equals none of the four leaves passt false and ends as 1005, the same id as a
    // wrong check digit.
    bool passt = false;
    if (name == "11er-Verfahren")
        passt = pruefe11erVerfahren(wert, pruefziffer, faktoren);
    else if (name == "2er-Verfahren")
        passt = pruefe2erVerfahren(wert, pruefziffer, faktoren, summanden);
    else if (name == "modifiziertes 11er-Verfahren")
        passt = pruefeModifiziertes11erVerfahren(wert, pruefziffer, faktoren);
    else if (name == "11er-Verfahren-NRW")
        passt = pruefe11erVerfahrenNRW(wert, pruefziffer, faktoren);
    return passt ? Ids::GUELTIG : Ids::STEUERNUMMER_PRUEFZIFFER;
}

bool SteuernummerVerifier::pruefe11erVerfahren(const std::string& wert, std::int32_t pruefziffer,
                                               const std::vector<std::int32_t>& faktoren)
{
    // A sum of 95 leaves 7 and so expects 4.
    const std::int64_t rest = gewichteteSumme(wert, faktoren) % 11;
    const std::int64_t erwartet = rest == 0 ? 0 : 11 - rest; // remainder 1 gives 10: never a digit
    return erwartet == pruefziffer;
}

bool SteuernummerVerifier::pruefe11erVerfahrenNRW(const std::string& wert, std::int32_t pruefziffer,
                                                  const std::vector<std::int32_t>& faktoren)
{
    // Compares the remainder itself, not its distance to 11: a sum of 95 expects 7. Remainder 10
    // fits no digit.
    return gewichteteSumme(wert, faktoren) % 11 == pruefziffer;
}

bool SteuernummerVerifier::pruefe2erVerfahren(const std::string& wert, std::int32_t pruefziffer,
                                              const std::vector<std::int32_t>& faktoren,
                                              const std::vector<std::int32_t>& summanden)
{
    // Tested here and not in the core because the other procedures use no summands.
    if (summanden.size() != 12)
        throw std::runtime_error(
            "Der Array mit den im Prüfziffernverfahren notwendigen Summanden hat nicht die erwartete Länge 12.");
    std::int64_t summe = 0;
    for (std::size_t i = 0; i < summanden.size(); ++i) {
        // Digit 8, summand 9 and factor 4 give 17 % 10 = 7, then 28, whose digit sum 10 shrinks to
        // 1. The at() call raises if a direct caller passes fewer factors than summands.
        const std::int64_t stelle = (ziffer(wert, i) + static_cast<std::int64_t>(summanden[i])) % 10;
        summe += quersummeEinstellig(stelle * faktoren.at(i));
    }
    return zehnerErgaenzung(summe) == pruefziffer;
}

bool SteuernummerVerifier::pruefeModifiziertes11erVerfahren(const std::string& wert, std::int32_t pruefziffer,
                                                            const std::vector<std::int32_t>& faktoren)
{
    std::int64_t summe = 0;
    for (std::size_t i = 0; i < faktoren.size(); ++i) {
        std::int64_t produkt = static_cast<std::int64_t>(ziffer(wert, i)) * faktoren[i];
        // 14 becomes 4 + 1 = 5, the same as its digit sum; 27 becomes 8 and not 9, so
        // quersummeEinstellig is no substitute.
        if (produkt > 9)
            produkt = produkt % 10 + 1;
        summe += produkt;
    }
    return zehnerErgaenzung(summe) == pruefziffer;
}

KonvertierungsErgebnis SteuernummerVerifier::konvertiereNachIntern(const std::string& wert,
                                                                   const IDefdatenSteuernummer* defdaten)
{
    const KonvertierungsErgebnis fehler{wert, MELDUNG_UNGUELTIG};
    // A mistyped number must not end the call: no host data and no "@" are conversion failures too.
    if (defdaten == nullptr)
        return fehler;
    const std::string::size_type trenner = wert.find(TRENNER_BUNDESLAND);
    if (trenner == std::string::npos || trenner + 1 == wert.size())
        return fehler;
    const std::string bundeslandText = wert.substr(trenner + 1);
    const std::optional<std::int32_t> bundesland = leseGanzzahl(bundeslandText);
    if (!bundesland)
        return fehler;

    // regex_error derives from std::runtime_error, so a format whose parts do not compile also
    // ends in the failure result.
    try {
        const IFormatierung& format = defdaten->getFormatierung(*bundesland);
        if (!istFormatStimmig(format))
            return fehler;
        const std::int32_t f = format.getStellenFinanzamtsteil();
        // As long as the format's own texts hold no groups, groups 1 to 4 are office, middle part,
        // end part and check digit.
        const std::string musterText
            = format.getPraefix() + "([0-9]{" + std::to_string(f) + "})" + format.getTrennerNachFinanzamtsteil()
              + "([0-9]{" + std::to_string(format.getStellenMittelteil()) + "})" + format.getTrennerNachMittelteil()
              + "([0-9]{" + std::to_string(format.getStellenEndteil()) + "})" + format.getTrennerVorPruefziffer()
              + "([0-9]{1})@([0-9]{2})";
        smatch treffer;
        if (!boost::xpressive::regex_match(wert, treffer, MusterCache::getRegex(musterText)))
            return fehler;
        // The state number supplies the office digits the format hides: "@51" with f = 3 and the
        // shown digits 133 gives 5 + 133 = 5133.
        const std::string finanzamt
            = std::to_string(*bundesland).substr(0, LAENGE_FINANZAMTSNUMMER - static_cast<std::size_t>(f))
              + treffer.str(1);
        // Shown digits can contradict the state: 5133 with "@52" fails here.
        if (finanzamt.size() < 2 || finanzamt.compare(0, 2, bundeslandText) != 0)
            return fehler;
        // Puts back the 0 that the display form lacks. The check digit is not tested here; that
        // stays with pruefe.
        return {finanzamt + "0" + treffer.str(2) + treffer.str(3) + treffer.str(4), ""};
    } catch (const std::runtime_error&) {
        return fehler;
    }
}

KonvertierungsErgebnis SteuernummerVerifier::konvertiereNachDarstellung(const std::string& wert,
                                                                        const IDefdatenSteuernummer* defdaten)
{
    if (defdaten == nullptr)
        throw std::runtime_error(MELDUNG_OHNE_DEFDATEN);
    const KonvertierungsErgebnis fehler{wert, MELDUNG_NUR_GUELTIGE};
    // The whole check runs outside a try block, so a std::runtime_error it raises reaches the
    // caller.
    if (!RegelStringUtils::istNullOderLeer(getMeldung(wert, defdaten)))
        return fehler;
    smatch treffer;
    // Matched again only to get at the state digits; a value that passed the check fits this
    // pattern.
    if (!boost::xpressive::regex_match(wert, treffer, internesMuster()))
        return fehler;
    const std::string bundeslandText = treffer.str(1);
    const IFormatierung& format = defdaten->getFormatierung(leseGanzzahl(bundeslandText).value_or(-1));
    if (!istFormatStimmig(format))
        return fehler;
    const auto f = static_cast<std::size_t>(format.getStellenFinanzamtsteil());
    const auto m = static_cast<std::size_t>(format.getStellenMittelteil());
    const auto e = static_cast<std::size_t>(format.getStellenEndteil());
    // With f = 3, m = 3, e = 4, no prefix and "/" as the first two separators, 5133081508159
    // becomes 133/815/08159@51. The dropped 5 and 0 can be rebuilt from the state and the fixed
    // layout.
    return {format.getPraefix() + wert.substr(LAENGE_FINANZAMTSNUMMER - f, f) + format.getTrennerNachFinanzamtsteil()
                + wert.substr(POSITION_MITTELTEIL, m) + format.getTrennerNachMittelteil()
                + wert.substr(POSITION_MITTELTEIL + m, e) + format.getTrennerVorPruefziffer()
                + wert.substr(POSITION_MITTELTEIL + m + e) + TRENNER_BUNDESLAND + bundeslandText,
            ""};
}

std::string SteuernummerVerifier::getMeldung(const std::string& wert, const IDefdatenSteuernummer* defdaten)
{
    const std::int32_t id = pruefe(wert, defdaten);
    // Relies on 1001 to 1005 forming one unbroken block of ids.
    return id >= Ids::STEUERNUMMER_AUFBAU && id <= Ids::STEUERNUMMER_PRUEFZIFFER ? MELDUNG_UNGUELTIG : std::string();
}

std::int32_t BundessteuernummerVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten)
{
    static const sregex bundesMuster = sregex::compile("911608[0-9]{7}");
    // The fixed prefix leaves no office to look up, so bekannt is true; the state digits are 91,
    // and each failure id of the core folds into 301.
    return SteuernummerVerifier::pruefeMitVerfahren(wert, defdaten, bundesMuster, true) == Ids::GUELTIG
               ? Ids::GUELTIG
               : Ids::BUNDESSTEUERNUMMER_UNGUELTIG;
}

} // namespace tarvikrules_27_0
