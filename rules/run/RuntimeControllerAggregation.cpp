// Aggregations and counts of RuntimeController over field-spec lists.

#include "rules/run/CheckKontext.h"
#include "rules/run/FeldDurchlauf.h"
#include "rules/run/RuntimeController.h"
#include "rules/values/RegelStringUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarvikrules_27_0 {

using durchlauf::durchlaufe;
using durchlauf::durchlaufeKombinationen;
using durchlauf::vorkommen;

namespace {

// a + b, held at the 64-bit limits instead of overflowing.
std::int64_t addiereBegrenzt(std::int64_t a, std::int64_t b)
{
    // The check runs before the addition, because signed overflow is undefined in C++. With b > 0,
    // max - b cannot overflow itself: for a = max - 1 and b = 5 the test sees a > max - 5 and the
    // result stays at max.
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b)
        return std::numeric_limits<std::int64_t>::max();
    // The mirrored case: for a negative b, min - b stays within range, so this comparison cannot
    // overflow either.
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b)
        return std::numeric_limits<std::int64_t>::min();
    return a + b;
}

// A count with kannGroesserWerden when it may still grow.
XALRationalNumber anzahl(int wert, bool kannGroesserWerden)
{
    // The arguments after the number are not relevant, may grow and may shrink. The last one is
    // fixed to false, so a count built here is never reported as able to fall.
    return XALRationalNumber(wert, false, kannGroesserWerden, false);
}

// Gives letzteGefuellteZeile its row number. An empty combination has no back() to read and counts
// as row 0, which never raises a maximum that starts at 0.
int letzterIndex(const std::vector<int>& kombination)
{
    return kombination.empty() ? 0 : kombination.back();
}

} // namespace

// --- Folding ---

XALRationalNumber RuntimeController::kombiniere(const std::vector<int>& bezugsIndizes,
                                                const std::vector<std::string>& angabenListe,
                                                const BedingungsOperatorHelper::Combiner& combiner)
{
    // The 0 is only a start value. The flag erster goes to the combiner with each value so that it
    // can tell this 0 from a real one; otherwise a minimum over 5 and 7 could come out as 0.
    XALRationalNumber akkumulator(0, false, false, false);
    bool erster = true;
    bool unvollstaendig = false;
    for (const std::string& angabe : angabenListe) {
        FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        // The USB range is cut first. A cut alone only makes the result incomplete, but under an
        // index mask a cut range that cannot be evaluated ends the whole fold as not relevant,
        // whatever was folded before.
        if (referenz.begrenzeUsb(*kontext_)) {
            unvollstaendig = true;
            if (hatIndexMaske() && !istUsbBereichAuswertbar(referenz.getName()))
                return XALRationalNumber::NULL_NICHT_RELEVANT;
        }
        // A range cut down to the data leaves occurrences unread, so the number found so far is
        // not final.
        if (begrenzeAufDaten(referenz, true))
            unvollstaendig = true;
        // The callback stops the walk by returning true, and durchlaufe passes that on. One field
        // that cannot be evaluated therefore discards the values of all specs, not just those of
        // its own.
        const bool nichtAuswertbar = durchlaufe(referenz, [&](const IdentifierImpl& feld) {
            if (!istAuswertbar(feld))
                return true;
            // Evaluable: the text getWertText would copy, read in place.
            const std::string& text = kontext_->getKonvertierterWert(feld);
            // An empty occurrence is not folded in as 0, which would distort a minimum. It is
            // skipped and merely leaves the result open.
            if (text.empty()) {
                unvollstaendig = true;
                return false;
            }
            akkumulator = combiner.combine(akkumulator, XALRationalNumber(text), erster);
            erster = false;
            return false;
        });
        if (nichtAuswertbar)
            return XALRationalNumber::NULL_NICHT_RELEVANT;
    }
    if (!unvollstaendig)
        return akkumulator;
    // The combiner knows in which direction further values can move its result. While erster is
    // still true no value was read, the 0 means nothing yet, and both directions stay open.
    return XALRationalNumber(akkumulator.getZahl(), false, erster || combiner.kannGroesserWerden(),
                             erster || combiner.kannKleinerWerden());
}

// Folds numbers already at hand, so there are no ranges to cut and no fields to check. An empty
// set gives a plain 0 without flags, unlike kombiniere, which opens both directions when it met
// only empty fields.
XALRationalNumber RuntimeController::kombiniereMenge(const std::vector<XALRationalNumber>& menge,
                                                     const BedingungsOperatorHelper::Combiner& combiner)
{
    XALRationalNumber akkumulator(0, false, false, false);
    bool erster = true;
    for (const XALRationalNumber& zahl : menge) {
        akkumulator = combiner.combine(akkumulator, zahl, erster);
        erster = false;
    }
    return akkumulator;
}

XALRationalNumber RuntimeController::summe(const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    // The string overloads in this class only split the list and hand over to the vector overload,
    // so a change in behaviour belongs there.
    return summe(bezugsIndizes, zerlegeListe(liste));
}

XALRationalNumber RuntimeController::summe(const std::vector<int>& bezugsIndizes,
                                           const std::vector<std::string>& angabenListe)
{
    // Sum, maximum and minimum differ in nothing but the combiner; cutting, skipping of empty
    // fields and the not relevant result are shared in kombiniere.
    return kombiniere(bezugsIndizes, angabenListe, BedingungsOperatorHelper::SummeCombiner());
}

XALRationalNumber RuntimeController::maxWert(const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return maxWert(bezugsIndizes, zerlegeListe(liste));
}

XALRationalNumber RuntimeController::maxWert(const std::vector<int>& bezugsIndizes,
                                             const std::vector<std::string>& angabenListe)
{
    return kombiniere(bezugsIndizes, angabenListe, BedingungsOperatorHelper::MaxWertCombiner());
}

XALRationalNumber RuntimeController::minWert(const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return minWert(bezugsIndizes, zerlegeListe(liste));
}

XALRationalNumber RuntimeController::minWert(const std::vector<int>& bezugsIndizes,
                                             const std::vector<std::string>& angabenListe)
{
    return kombiniere(bezugsIndizes, angabenListe, BedingungsOperatorHelper::MinWertCombiner());
}

XALRationalNumber RuntimeController::maxWert(const std::vector<XALRationalNumber>& menge)
{
    return kombiniereMenge(menge, BedingungsOperatorHelper::MaxWertCombiner());
}

XALRationalNumber RuntimeController::minWert(const std::vector<XALRationalNumber>& menge)
{
    return kombiniereMenge(menge, BedingungsOperatorHelper::MinWertCombiner());
}

// --- Sum of products ---

XALRationalNumber RuntimeController::summeProdukte(const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return summeProdukte(bezugsIndizes, zerlegeListe(liste));
}

// Walks the first and the last spec side by side and adds up the products of the values at the
// same position.
XALRationalNumber RuntimeController::summeProdukte(const std::vector<int>& bezugsIndizes,
                                                   const std::vector<std::string>& angabenListe)
{
    XALRationalNumber akkumulator(0, false, false, false);
    // Has to come before front() and back(), which are undefined on an empty vector. The sum over
    // no specs is a plain 0.
    if (angabenListe.empty())
        return akkumulator;
    bool unvollstaendig = false;
    std::vector<FeldReferenz> referenzen;
    for (const std::string& angabe : angabenListe) {
        referenzen.push_back(erzeugeReferenz(angabe, bezugsIndizes));
        if (begrenzeAufDaten(referenzen.back(), true))
            unvollstaendig = true;
    }
    // Two iterators of their own, so that a list of one spec multiplies each value with itself.
    const FeldReferenz& erste = referenzen.front();
    // The references into the vector are taken only after the loop has filled it, since a
    // push_back may move the elements and leave earlier references dangling.
    const FeldReferenz& letzte = referenzen.back();
    FeldReferenzIterator links = erste.iterator();
    FeldReferenzIterator rechts = letzte.iterator();
    // The walk ends with the shorter side. Values 2, 3, 4 against 10, 20 give 2 * 10 + 3 * 20 =
    // 80, and the 4 has no partner.
    while (links.istGueltig() && rechts.istGueltig()) {
        const IdentifierImpl a = vorkommen(erste, links.naechste());
        const IdentifierImpl b = vorkommen(letzte, rechts.naechste());
        if (!istAuswertbar(a) || !istAuswertbar(b))
            return XALRationalNumber::NULL_NICHT_RELEVANT;
        akkumulator = akkumulator + getZahl(a) * getZahl(b);
    }
    if (!unvollstaendig)
        return akkumulator;
    // A product not yet read may have either sign, so an incomplete sum is open in both
    // directions.
    return XALRationalNumber(akkumulator.getZahl(), false, true, true);
}

// --- Counts ---

XALRationalNumber RuntimeController::anzahlGefuellt(const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return anzahlGefuellt(bezugsIndizes, zerlegeListe(liste));
}

XALRationalNumber RuntimeController::anzahlGefuellt(const std::vector<int>& bezugsIndizes,
                                                    const std::vector<std::string>& angabenListe)
{
    int gefuellt = 0;
    std::int64_t moeglich = 0;
    for (const std::string& angabe : angabenListe) {
        FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        // With only a subset of the USBs at hand, a count over a USB range would say nothing about
        // the whole, so no number is given at all.
        if (referenz.istUsbBereich() && kontext_->istUsbTeilmenge())
            return XALRationalNumber::NULL_NICHT_RELEVANT;
        if (hatIndexMaske() && referenz.istNichtAuswertbar(*kontext_))
            return XALRationalNumber::NULL_NICHT_RELEVANT;
        // The possible occurrences are taken before begrenzeAufDaten cuts the range. After the cut
        // the total would cover only the data present, and the count would look final too early.
        moeglich = addiereBegrenzt(moeglich, referenz.anzahlKombinationen());
        // The return value is not needed here: a cut range shows up as gefuellt staying below
        // moeglich.
        begrenzeAufDaten(referenz, true);
        referenz.setzeFilterBeiVielenKombinationen(*kontext_);
        const bool nichtAuswertbar = durchlaufe(referenz, [&](const IdentifierImpl& feld) {
            if (!istAuswertbar(feld))
                return true;
            if (kontext_->hatWert(feld))
                ++gefuellt;
            return false;
        });
        if (nichtAuswertbar)
            return XALRationalNumber::NULL_NICHT_RELEVANT;
    }
    // If a spec spans 10 combinations, the data cover 3 and 2 of them are filled, the result is 2
    // and may grow, because 2 < 10. Only when every possible occurrence is filled is the count
    // final.
    return anzahl(gefuellt, gefuellt < moeglich);
}

XALRationalNumber RuntimeController::anzahlGefuellteZeilen(const std::vector<int>& bezugsIndizes,
                                                           const std::string& gruppen)
{
    // erzeugeFeldListen: one list iterator per group of specs.
    std::vector<FeldListenIterator> listen;
    std::vector<std::string> gruppenTexte;
    // Semicolons separate groups and commas the specs within one. "a,b;c" gives two iterators, one
    // over a and b together and one over c.
    RegelStringUtils::teile(gruppen, ';', gruppenTexte);
    for (const std::string& gruppe : gruppenTexte) {
        std::vector<std::string> angabenGruppe;
        RegelStringUtils::teile(gruppe, ',', angabenGruppe);
        // Empty parts, as from a doubled or trailing comma, are dropped. A group left with no spec
        // gets no iterator and adds nothing to either total.
        angabenGruppe.erase(std::remove(angabenGruppe.begin(), angabenGruppe.end(), std::string()),
                            angabenGruppe.end());
        if (!angabenGruppe.empty())
            listen.emplace_back(angabenGruppe, bezugsIndizes);
    }

    int gefuellt = 0;
    std::int64_t moeglich = 0;
    for (FeldListenIterator& liste : listen) {
        if (hatIndexMaske() && liste.enthaeltNichtAuswertbare(*kontext_))
            return XALRationalNumber::NULL_NICHT_RELEVANT;
        // As in anzahlGefuellt, the total must be read before the iterator is limited to the
        // context.
        moeglich = addiereBegrenzt(moeglich, liste.anzahlKombinationen());
        liste.begrenzeAufKontext(*kontext_, indexMaske_);
        // An identifier with an empty name marks the end of the iterator, so it must be tested
        // before the field is used.
        for (IdentifierImpl feld = liste.getIdentifier(); !feld.getName().empty(); feld = liste.getIdentifier()) {
            if (!istAuswertbar(feld))
                return XALRationalNumber::NULL_NICHT_RELEVANT;
            if (kontext_->hatWert(feld)) {
                // A row counts once however many of its fields are filled: with a and b both
                // filled in row 1, the hit on a adds 1 and b is passed over.
                ++gefuellt;
                // The rest of this index combination does not count again.
                liste.weiter();
            }
        }
    }
    return anzahl(gefuellt, gefuellt < moeglich);
}

namespace {

// Counts the filled occurrences for which gleich holds; empty occurrences and cut ranges make the
// count able to grow.
template <typename Gleich>
XALRationalNumber zaehleGleiche(RuntimeController& controller, std::vector<FeldReferenz> referenzen, Gleich gleich)
{
    const CheckKontext& kontext = controller.getKontext();
    int treffer = 0;
    bool unvollstaendig = false;
    for (FeldReferenz& referenz : referenzen) {
        // The same rule as in anzahlGefuellt: no count over a USB range while only some USBs are
        // present.
        if (referenz.istUsbBereich() && kontext.istUsbTeilmenge())
            return XALRationalNumber::NULL_NICHT_RELEVANT;
        if (controller.begrenzeAufDaten(referenz, true))
            unvollstaendig = true;
        const bool nichtAuswertbar = durchlaufe(referenz, [&](const IdentifierImpl& feld) {
            if (!controller.istAuswertbar(feld))
                return true;
            // An empty occurrence may later receive the value sought. Searching "A" in "A", empty,
            // "B" gives 1 that may grow; without the empty one it would be a final 1. The
            // comparison is called for filled fields only.
            if (!kontext.hatWert(feld))
                unvollstaendig = true;
            else if (gleich(feld))
                ++treffer;
            return false;
        });
        if (nichtAuswertbar)
            return XALRationalNumber::NULL_NICHT_RELEVANT;
    }
    return anzahl(treffer, unvollstaendig);
}

} // namespace

XALRationalNumber RuntimeController::anzahlGleich(const std::string& text, const std::vector<int>& bezugsIndizes,
                                                  const std::string& liste)
{
    return anzahlGleich(text, bezugsIndizes, zerlegeListe(liste));
}

XALRationalNumber RuntimeController::anzahlGleich(const std::string& text, const std::vector<int>& bezugsIndizes,
                                                  const std::vector<std::string>& angabenListe)
{
    std::vector<FeldReferenz> referenzen;
    for (const std::string& angabe : angabenListe)
        referenzen.push_back(erzeugeReferenz(angabe, bezugsIndizes));
    // The lambda holds text by reference. This works because zaehleGleiche calls it only while it
    // runs and does not keep it.
    return zaehleGleiche(*this, std::move(referenzen),
                         [this, &text](const IdentifierImpl& feld) { return getWertText(feld) == text; });
}

XALRationalNumber RuntimeController::anzahlGleich(const XALRationalNumber& zahl, const std::vector<int>& bezugsIndizes,
                                                  const std::string& liste)
{
    return anzahlGleich(zahl, bezugsIndizes, zerlegeListe(liste));
}

XALRationalNumber RuntimeController::anzahlGleich(const XALRationalNumber& zahl, const std::vector<int>& bezugsIndizes,
                                                  const std::vector<std::string>& angabenListe)
{
    std::vector<FeldReferenz> referenzen;
    for (const std::string& angabe : angabenListe)
        referenzen.push_back(erzeugeReferenz(angabe, bezugsIndizes));
    // Compares the numeric values and not the texts, which is the one difference from the text
    // overload.
    return zaehleGleiche(*this, std::move(referenzen),
                         [this, &zahl](const IdentifierImpl& feld) { return getZahl(feld) == zahl; });
}

XALRationalNumber RuntimeController::anzahlInstanzen(const std::string& entitaet, int usb) const
{
    // Under an index mask no instance count is given. Without one the count is always marked as
    // able to grow, since further instances may still be added.
    if (hatIndexMaske())
        return XALRationalNumber::NULL_NICHT_RELEVANT;
    return anzahl(kontext_->getAnzahlInstanzen(entitaet, usb), true);
}

XALRationalNumber RuntimeController::anzahlUsb() const
{
    if (hatIndexMaske())
        return XALRationalNumber::NULL_NICHT_RELEVANT;
    return anzahl(kontext_->getAnzahlUsb(), true);
}

XALRationalNumber RuntimeController::letzteGefuellteZeile(const std::vector<int>& bezugsIndizes,
                                                          const std::string& liste)
{
    return letzteGefuellteZeile(bezugsIndizes, zerlegeListe(liste));
}

XALRationalNumber RuntimeController::letzteGefuellteZeile(const std::vector<int>& bezugsIndizes,
                                                          const std::vector<std::string>& angabenListe)
{
    int beste = 0;
    int hoechste = 0;
    for (const std::string& angabe : angabenListe) {
        // The range is deliberately left without begrenzeAufDaten, because the rows beyond the
        // data are what lets hoechste exceed beste.
        const FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        bool gelaufen = false;
        int zuletzt = 0;
        // This walk hands out index combinations and not fields, because the row number is needed
        // besides the occurrence.
        const bool nichtAuswertbar = durchlaufeKombinationen(referenz, [&](const std::vector<int>& kombination) {
            const IdentifierImpl feld = vorkommen(referenz, kombination);
            if (!istAuswertbar(feld))
                return true;
            if (kontext_->hatWert(feld))
                beste = std::max(beste, letzterIndex(kombination));
            // Recorded for empty rows too, so that after the walk it holds the last row the spec
            // reaches.
            zuletzt = letzterIndex(kombination);
            gelaufen = true;
            return false;
        });
        if (nichtAuswertbar)
            return XALRationalNumber::NULL_NICHT_RELEVANT;
        if (gelaufen)
            hoechste = std::max(hoechste, zuletzt);
    }
    // With rows 1 to 5 and values in rows 1 and 3, beste is 3 and hoechste 5: the result is 3 and
    // may grow. With row 5 filled it is final. No filled row gives 0.
    return anzahl(beste, beste < hoechste);
}

} // namespace tarvikrules_27_0
