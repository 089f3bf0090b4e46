/*
 * Checks text fields against a pattern or a list of values, then for line breaks and length, and
 * converts enumeration values between internal and presentation form. Three public constructors,
 * one for each kind of descriptor, hand their limits to a common private one and then fill the
 * lists and attributes. The check stops at the first finding and reports only that one. The two
 * maps built for closed enumerations serve the conversion, and whether they are empty also decides
 * which list the check uses.
 */
#include "rules/checks/FormatDefinitionString.h"

#include "rules/meta/FormatpruefungKontext.h"
#include "rules/run/FormaleFehlerTexte.h"
#include "rules/run/IFormaleFehlerConstants.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/MusterCache.h"
#include "rules/values/RegelStringUtils.h"

#include <algorithm>
#include <utility>

namespace tarvikrules_27_0 {

namespace {

using K = IFormaleFehlerConstants;
namespace S = FormatSchluessel;

} // namespace

// The limits come in two pairs: those with "Pruefung" drive the check, the others are what
// getMinLaenge and getMaxLaenge answer. They may differ, so a change to one pair does not reach
// the other.
FormatDefinitionString::FormatDefinitionString(Art art, std::int32_t minLaengePruefung, std::int32_t maxLaengePruefung,
                                               std::int32_t minLaenge, std::int32_t maxLaenge, std::string muster,
                                               std::string fehlertext, bool zeilenumbruch)
    : art_(art),
      minLaengePruefung_(minLaengePruefung),
      maxLaengePruefung_(maxLaengePruefung),
      minLaenge_(minLaenge),
      maxLaenge_(maxLaenge),
      muster_(std::move(muster)),
      fehlertext_(std::move(fehlertext)),
      zeilenumbruch_(zeilenumbruch)
{
    // A pattern that does not compile fails the construction with the regex library's exception.
    if (!muster_.empty())
        ausdruck_ = &MusterCache::getRegex(muster_);
}

FormatDefinitionString::FormatDefinitionString(const FormatDatenString& d)
    : FormatDefinitionString(Art::Text, d.minLaengePruefung, d.maxLaengePruefung, d.minLaenge, d.maxLaenge,
                             beschreibungsText(d.muster), beschreibungsText(d.fehlertext), d.zeilenumbruch)
{
    attribute_.setze(S::Feldtyp, std::string("String"));
    // The attribute shows an unset minimum as 1, while the member stays -1 and the check then
    // applies no minimum.
    attribute_.setze(S::MinLaenge, minLaengePruefung_ == -1 ? 1 : minLaengePruefung_);
    attribute_.setze(S::MaxLaenge, maxLaengePruefung_);
    if (!muster_.empty())
        attribute_.setze(S::Muster, muster_);
    if (!fehlertext_.empty())
        attribute_.setze(S::Fehlertext, fehlertext_);
    attribute_.setze(S::Zeilenumbruch, zeilenumbruch_);
}

// All limits are -1, which turns the length check off: the list alone decides which lengths are
// possible.
FormatDefinitionString::FormatDefinitionString(const FormatDatenEnumeration& d)
    : FormatDefinitionString(Art::Enumeration, -1, -1, -1, -1, std::string(), beschreibungsText(d.fehlertext), false)
{
    werte_ = beschreibungsListe(d.werte);
    oberflaechenwerte_ = beschreibungsListe(d.oberflaechenwerte);
    // Position by position for as many positions as both lists have; the first pair of a key stays.
    const std::size_t paare = std::min(werte_.size(), oberflaechenwerte_.size());
    for (std::size_t i = 0; i < paare; ++i) {
        // The existing entry stays when a key comes twice. With the values "1" and "2" both shown
        // as "A", both convert to "A", but "A" converts back to "1".
        nachDarstellungMap_.emplace(werte_[i], oberflaechenwerte_[i]);
        nachInternMap_.emplace(oberflaechenwerte_[i], werte_[i]);
    }
    attribute_.setze(S::Feldtyp, std::string("Enumeration"));
    attribute_.setze(S::MinLaenge, 1);
    attribute_.setze(S::MaxLaenge, -1);
    attribute_.setze(S::Fehlertext, fehlertext_);
    attribute_.setze(S::EnumerationWerte, werte_);
    attribute_.setze(S::EnumerationOberflaechenwerte, oberflaechenwerte_);
}

// The list goes into the attributes only and never rejects a value. What remains for the check is
// the ban on line breaks and the maximal length.
FormatDefinitionString::FormatDefinitionString(const FormatDatenOffeneEnumeration& d)
    : FormatDefinitionString(Art::OffeneEnumeration, -1, d.maxLaenge, -1, d.maxLaenge, std::string(), std::string(),
                             false)
{
    werte_ = beschreibungsListe(d.werte);
    attribute_.setze(S::Feldtyp, std::string("NichtAbgeschlosseneEnumeration"));
    attribute_.setze(S::MinLaenge, 1);
    attribute_.setze(S::MaxLaenge, maxLaengePruefung_);
    attribute_.setze(S::EnumerationWerte, werte_);
}

std::int32_t FormatDefinitionString::pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung&) const
{
    const std::string& wert = kontext.getWert();
    const DarstellungsEinstellungen& e = kontext.getDarstellungsEinstellungen();

    // The pattern must cover the whole value, not just a part of it. It comes first, so a value
    // that breaks both pattern and length gets the field's own error text.
    if (ausdruck_ != nullptr && !MusterCache::passtGanz(wert, *ausdruck_))
        return reportFormatFehler(K::stringFalschesMuster, replaceFeldPlatzhalter(fehlertext_, kontext), kontext);

    if (art_ == Art::Enumeration) {
        // With conversion switched on, the value is expected in presentation form and is looked up
        // among the presentation texts. Without a single pair nothing can be converted, so the
        // internal values stay the allowed ones.
        const std::vector<std::string>& erlaubt
            = e.konvertiereEnumerationen() && !nachDarstellungMap_.empty() ? oberflaechenwerte_ : werte_;
        if (std::find(erlaubt.begin(), erlaubt.end(), wert) == erlaubt.end())
            return reportFormatFehler(K::stringFalschesMuster, replaceFeldPlatzhalter(fehlertext_, kontext), kontext);
    }

    // Enumerations always pass through here with line breaks forbidden, so even a listed value is
    // reported if it contains one.
    if (!zeilenumbruch_ && wert.find_first_of("\n\r") != std::string::npos)
        return reportFormatFehler(K::stringMitNewline, getFormatFehlertext(48, kontext), kontext);

    return pruefeTextlaenge(kontext, minLaengePruefung_, maxLaengePruefung_);
}

std::int32_t pruefeTextlaenge(const FormatpruefungKontext& kontext, std::int32_t minLaenge, std::int32_t maxLaenge)
{
    using RegelStringUtils::ersetzeAlle;
    // The length counts chars of the string, so a character encoded in several bytes counts
    // several times.
    const auto laenge = static_cast<long long>(kontext.getWert().size());
    // With a minimum of 1 an empty value is reported as too short; with 0 or -1 it passes.
    if (minLaenge > 0 && laenge < minLaenge)
        return reportFormatFehler(
            K::stringZuKurz, ersetzeAlle(getFormatFehlertext(46, kontext), "<minLength>", std::to_string(minLaenge)),
            kontext);
    // Not only -1 but also 0 means no upper limit.
    if (maxLaenge >= 1 && laenge > maxLaenge)
        return reportFormatFehler(
            K::stringZuLang, ersetzeAlle(getFormatFehlertext(47, kontext), "<maxLength>", std::to_string(maxLaenge)),
            kontext);
    return 0;
}

std::string FormatDefinitionString::konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung,
                                                bool nachDarstellung, const IDefdatenSteuernummer*) const
{
    // Both maps are filled in the same loop, so testing one for emptiness is enough. They are
    // empty for free texts and open enumerations, which therefore return here.
    if (wert.empty() || nachDarstellungMap_.empty() || !darstellung.konvertiereEnumerationen())
        return wert;
    const std::map<std::string, std::string>& abbildung = nachDarstellung ? nachDarstellungMap_ : nachInternMap_;
    const auto it = abbildung.find(wert);
    // An unlisted value passes through unchanged; rejecting it is left to pruefe.
    return it == abbildung.end() ? wert : it->second;
}

} // namespace tarvikrules_27_0
