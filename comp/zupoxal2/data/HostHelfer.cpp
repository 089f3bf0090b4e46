/*
 * Derives a fixed-length letter code from a name and draws short random identifiers. The reduction
 * upper-cases the name, strips the listed words and separators, and then picks letters from what
 * is left. The random part is left entirely to the shared generator, and neither function keeps
 * state of its own.
 */
#include "comp/zupoxal2/data/HostHelfer.h"

#include "util/RandomGenerator.h"
#include "util/StringUtils.h"

#include <cstring>

namespace zupo::xal2 {

namespace {

// Removed in this order, also inside longer words.
const char* const FIRMENWOERTER[] = {
    "& PARTNER",
    "& SÖHNE",
    "AG",
    "AKTIENGESELLSCHAFT",
    "ARBEITSGEMEINSCHAFT",
    "ARCHITEKTENGEMEINSCHAFT",
    "ARGE",
    "AUTOHAUS",
    "BAVARIA",
    "BAYERISCHE",
    "BGB-GESELLSCHAFT",
    "DRES.",
    "DR.",
    "ERBENGEMEINSCHAFT",
    "FIRMA",
    "FONDS",
    "FOND",
    "GBR",
    "GDBR",
    "GEBR.",
    "GEBRÜDER",
    "GEMEINDE",
    "GEMEINSCHAFT",
    "GMBH & CO KG",
    "GMBH",
    "HAUSGEMEINSCHAFT",
    "HAUSVERWALTUNG",
    "IMMOBILIENFOND",
    "IMMOBILIENGESELLSCHAFT",
    "KANZLEI",
    "KG",
    "KLINIKUM",
    "LABORGEMEINSCHAFT",
    "MARKT",
    "MIETPOOLGESELLSCHAFT",
    "MODERNISIERUNG",
    "NORDBAYERISCHE",
    "NORDDEUTSCHE",
    "OBJEKTGESELLSCHAFT",
    "RADIO",
    "SANIERUNGSOBJEKT",
    "SANIERUNG",
    "SOZIETÄT",
    "STADT",
    "STEUERBERATER",
    "STEUERBERATUNGSGESELLSCHAFT",
    "STUDIO",
    "SÜDBAYERISCHE",
    "SÜDDEUTSCHE",
    "SÜDMILCH",
    "TERRAPLAN",
    "TERRA",
    "THESAURUS",
    "UNIVERSAL",
    "UNIVERSA",
    "UNI",
    "VEREIN DER",
    "VEREIN FÜR",
    "VERLAG",
    "VERMIETUNGSPOOL",
    "VERMÖGENSVERWALTUNG",
    "VERWALTUNGSGESELLSCHAFT",
    "WOHNBAU",
    "WOHNUNGSEIGENTÜMERGEMEINSCHAFT",
    "WOHNUNGSEIGENTÜMER-GEMEINSCHAFT",
    "ZWECKBAU",
    "ZWECKVERBAND",
};
// Stops the build when an entry is added or lost unnoticed, for instance when a missing comma
// joins two literals.
static_assert(sizeof(FIRMENWOERTER) / sizeof(FIRMENWOERTER[0]) == 67, "67 words");

const char KONSONANTEN[] = "BCDFGHJKLMNPQRSTVWXYZ";
const char VOKALE[] = "AEIOU";

// strchr also finds the terminating zero of the set, so '\0' has to be ruled out first.
bool enthaelt(const char* menge, char zeichen)
{
    return zeichen != '\0' && std::strchr(menge, zeichen) != nullptr;
}

} // namespace

std::string reduziereAufKonsonanten(const std::string& name, std::size_t n)
{
    // Upper case comes first because the word list and both letter sets are in capitals.
    std::string text = zupo::util::toUpper(name);
    for (const char* wort : FIRMENWOERTER)
        text = zupo::util::replaceAll(text, wort, " ");
    // The blanks put in for removed words kept their neighbours apart: "FAGOND" became "F OND",
    // not a new "FOND". They go only now, before the "SCH" step, which therefore also matches
    // across a former gap.
    text = zupo::util::removeAll(text, ' ');
    text = zupo::util::removeAll(text, '-');
    text = zupo::util::removeAll(text, '.');
    text = zupo::util::replaceAll(text, "SCH", "Y");

    // "Schulze GmbH" has become "YULZE" here: the consonants give "YLZ", and for n = 5 the vowels
    // from the end make it "YLZEU".
    std::string ergebnis;
    for (const char zeichen : text)
        if (enthaelt(KONSONANTEN, zeichen))
            ergebnis += zeichen;
    for (auto it = text.rbegin(); it != text.rend() && ergebnis.size() < n; ++it)
        if (enthaelt(VOKALE, *it))
            ergebnis += *it;
    // The check keeps the unsigned subtraction from wrapping when there are more than n
    // consonants. An empty name yields n times "X".
    if (ergebnis.size() < n)
        ergebnis.append(n - ergebnis.size(), 'X');
    // Cuts surplus consonants, since the first loop collects them without regard to n.
    return ergebnis.substr(0, n);
}

// The set is only read, so a caller wanting several distinct numbers must add each result before
// the next call.
std::string erzeugeTeleNummer(const std::set<std::string>& belegt)
{
    return zupo::util::getRandomGenerator().createRandomString(3, belegt);
}

} // namespace zupo::xal2
