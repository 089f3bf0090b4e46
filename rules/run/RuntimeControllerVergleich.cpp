// Comparisons, pattern tests, membership and value-set operators of RuntimeController.

#include "rules/run/CheckKontext.h"
#include "rules/run/FeldDurchlauf.h"
#include "rules/run/RuntimeController.h"
#include "rules/values/MusterCache.h"
#include "rules/values/VergleichsUtils.h"
#include "rules/values/XALDate.h"

#include <algorithm>

namespace tarvikrules_27_0 {

using durchlauf::durchlaufe;

namespace {

// Answers comparison, membership and value-set conditions with a code: 0 when the condition holds,
// 2 when it does not, and 1 when missing or changeable data leaves it open. Overloads narrow down
// to one working form each, by building an identifier from indices and a field text or by
// splitting a list text. The field-list operators walk references with durchlaufe, whose callback
// answers true once the question is decided. The two-list forms first gather list A as a set of
// texts, then test the fields of list B against it.
int alsBedingung(bool gilt)
{
    return gilt ? 0 : 2;
}

// Goes through the list one by one with the number's own ==, so equality depends on the number and
// not on its spelling. An empty list gives false.
bool enthaeltZahl(const std::vector<XALRationalNumber>& zahlen, const XALRationalNumber& zahl)
{
    return std::any_of(zahlen.begin(), zahlen.end(), [&zahl](const XALRationalNumber& z) { return z == zahl; });
}

bool enthaeltText(const std::vector<XALString>& texte, const std::string& text)
{
    return std::any_of(texte.begin(), texte.end(), [&text](const XALString& t) { return t.getWert() == text; });
}

// The value texts of a field list, seen as numbers or as texts by the first field of list B.
class Wertemenge {
public:
    // Keeps a reference to the set, so the set must outlive this object. In number mode the texts
    // are converted once here, not again for each field tested.
    Wertemenge(const std::set<std::string>& texte, bool alsZahlen) : texte_(texte), alsZahlen_(alsZahlen)
    {
        if (alsZahlen)
            for (const std::string& text : texte)
                zahlen_.emplace_back(text);
    }

    // With a set holding "1,0" and a field holding "1", number mode finds a match, while text mode
    // does not because the spellings differ.
    bool enthaelt(const RuntimeController& controller, const IdentifierImpl& feld) const
    {
        return alsZahlen_ ? enthaeltZahl(zahlen_, controller.getZahl(feld))
                          : texte_.count(controller.getWertText(feld)) > 0;
    }

private:
    const std::set<std::string>& texte_;
    bool alsZahlen_;
    std::vector<XALRationalNumber> zahlen_;
};

// List B of the two-list forms is the first entry of the text set.
std::string ersteListe(const std::vector<std::string>& listeB)
{
    return listeB.empty() ? std::string() : listeB.front();
}

} // namespace

// --- Comparisons ---

int RuntimeController::vergleicheZahlen(const int& code, const XALRationalNumber& a, const XALRationalNumber& b) const
{
    // The int is passed on as it comes, while the date and string forms map a yes/no answer to 0
    // or 2 through alsBedingung.
    return VergleichsUtils::vergleicheZahlen(code, a, b);
}

int RuntimeController::vergleicheDaten(const int& code, const XALDate& a, const XALDate& b) const
{
    return alsBedingung(VergleichsUtils::vergleicheDaten(code, a.getDatum(), b.getDatum()));
}

int RuntimeController::vergleicheStrings(const int& code, const XALString& a, const std::string& b) const
{
    return vergleicheStrings(code, a.getWert(), b);
}

int RuntimeController::vergleicheStrings(const int& code, const std::string& a, const std::string& b) const
{
    return alsBedingung(VergleichsUtils::vergleicheStrings(code, a, b));
}

int RuntimeController::vergleicheStrings(const int& code, const std::string& a, const XALString& b) const
{
    return vergleicheStrings(code, a, b.getWert());
}

int RuntimeController::vergleicheStrings(const int& code, const XALString& a, const XALString& b) const
{
    return vergleicheStrings(code, a.getWert(), b.getWert());
}

int RuntimeController::passtNichtZuMuster(const int&, const XALString& a, const std::string& muster) const
{
    // An empty text never counts as a violation, even if the pattern would not accept an empty
    // text.
    if (a.getWert().empty())
        return 2;
    // regex_match must cover the whole text, not just a part of it. The condition is "does not
    // match", so a match gives 2 and a mismatch gives 0.
    return boost::xpressive::regex_match(a.getWert(), MusterCache::getRegex(muster)) ? 2 : 0;
}

// --- Membership ---

int& RuntimeController::zahlInMenge(int& ergebnis, const IdentifierImpl& feld,
                                    const std::vector<XALRationalNumber>& menge) const
{
    ergebnis = 2;
    const std::string text = getWertText(feld);
    // An unfilled field is in no set, so the answer stays 2 and no number is built from an empty
    // text.
    if (text.empty())
        return ergebnis;
    const XALRationalNumber wert(text);
    // Elements that are not relevant or may still change cannot prove membership, so they are
    // skipped even when equal. This form therefore answers only 0 or 2.
    const bool gefunden = std::any_of(menge.begin(), menge.end(), [&wert](const XALRationalNumber& element) {
        return !element.isNichtPruefungsrelevant() && !element.kannSichAendern() && element == wert;
    });
    ergebnis = alsBedingung(gefunden);
    return ergebnis;
}

int& RuntimeController::zahlInMenge(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& feldAngabe,
                                    const std::vector<XALRationalNumber>& menge)
{
    return zahlInMenge(ergebnis, createIdentifier(bezugsIndizes, feldAngabe), menge);
}

int& RuntimeController::zahlNichtInMenge(int& ergebnis, const IdentifierImpl& feld,
                                         const std::vector<XALRationalNumber>& menge) const
{
    // Preset to "does not hold", so that each early return below can leave it as it is: empty
    // field, irrelevant element or match.
    ergebnis = 2;
    const std::string text = getWertText(feld);
    if (text.empty())
        return ergebnis;
    const XALRationalNumber wert(text);
    bool aenderbar = false;
    for (const XALRationalNumber& element : menge) {
        // One element that is not relevant to the check settles the whole question with 2,
        // whatever was seen before it.
        if (element.isNichtPruefungsrelevant())
            return ergebnis;
        // A changeable element is only remembered, and the loop goes on because a later fixed
        // element may still equal the value. For value 5, a changeable 5 followed by 7 gives 1,
        // but a changeable 7 followed by 5 gives 2.
        if (element.kannSichAendern())
            aenderbar = true;
        else if (element == wert)
            return ergebnis;
    }
    // Reached only without a match. An empty set also ends here, with 0.
    ergebnis = aenderbar ? 1 : 0;
    return ergebnis;
}

int& RuntimeController::zahlNichtInMenge(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                         const std::string& feldAngabe, const std::vector<XALRationalNumber>& menge)
{
    return zahlNichtInMenge(ergebnis, createIdentifier(bezugsIndizes, feldAngabe), menge);
}

int& RuntimeController::textInMenge(int& ergebnis, const IdentifierImpl& feld,
                                    const std::vector<XALString>& menge) const
{
    const std::string text = getString(feld).getWert();
    // Looks at the texts alone. Unlike zahlInMenge, it does not ask whether an element is relevant
    // or may change.
    ergebnis = alsBedingung(!text.empty() && enthaeltText(menge, text));
    return ergebnis;
}

int& RuntimeController::textInMenge(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& feldAngabe,
                                    const std::vector<XALString>& menge)
{
    return textInMenge(ergebnis, createIdentifier(bezugsIndizes, feldAngabe), menge);
}

int& RuntimeController::textNichtInMenge(int& ergebnis, const IdentifierImpl& feld,
                                         const std::vector<XALString>& menge) const
{
    ergebnis = 2;
    const std::string text = getString(feld).getWert();
    // The match is searched over the whole set before any flag is looked at, so an equal text
    // gives 2 even when its element may change.
    if (text.empty() || enthaeltText(menge, text))
        return ergebnis;
    ergebnis = 0;
    // The first flagged element decides and ends the loop. A changeable element before an
    // irrelevant one gives 1, the reverse order gives 2, and without flagged elements the 0
    // stands.
    for (const XALString& element : menge) {
        if (element.isNichtPruefungsrelevant()) {
            ergebnis = 2;
            break;
        }
        if (element.kannSichAendern()) {
            ergebnis = 1;
            break;
        }
    }
    return ergebnis;
}

int& RuntimeController::textNichtInMenge(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                         const std::string& feldAngabe, const std::vector<XALString>& menge)
{
    return textNichtInMenge(ergebnis, createIdentifier(bezugsIndizes, feldAngabe), menge);
}

// --- Value sets over field lists ---

bool RuntimeController::sammleWerte(const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angabenListe,
                                    std::set<std::string>& werte, bool& unvollstaendig)
{
    // Reset here, so the caller's earlier value does not count. werte is only added to, and after
    // a return of false it may hold part of the values.
    unvollstaendig = false;
    for (const std::string& angabe : angabenListe) {
        FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        if (referenz.istUsbBereich() && !istUsbBereichAuswertbar(referenz.getName()))
            return false;
        // Every position before the last that the mask iterates is cut to the data; the row is not.
        for (std::size_t i = 0; i + 1 < referenz.anzahlDimensionen(); ++i)
            if (istIndexIteriert(i) && referenz.begrenzeObergrenze(i, kontext_->getMaxIndex(static_cast<int>(i))))
                unvollstaendig = true;
        // True from the callback means that a field could not be judged, which makes the whole
        // list unreadable. Missing values only set unvollstaendig, and the walk goes on.
        const bool nichtAuswertbar = durchlaufe(referenz, [&](const IdentifierImpl& feld) {
            if (!istAuswertbar(feld))
                return true;
            // The set keeps each text once, so repeated values in list A have no effect on the
            // later tests.
            if (kontext_->hatWert(feld))
                werte.insert(getWertText(feld));
            else
                unvollstaendig = true;
            return false;
        });
        if (nichtAuswertbar)
            return false;
    }
    return true;
}

namespace {

// The two-list form: collects list A, tests list B against it; an incomplete list A turns a holding
// result into 1.
template <typename Test>
int mitListeA(bool lesbar, bool unvollstaendigA, Test test)
{
    // The test is not run when list A is unreadable, so list B is not read at all in that case.
    if (!lesbar)
        return 2;
    const int b = test();
    // Results 0 and 1 both become 1, since an unread value of A could still overturn them. A 2
    // stays 2.
    return unvollstaendigA && b != 2 ? 1 : b;
}

} // namespace

int& RuntimeController::keinWertEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                          const std::string& listeA, const std::vector<std::string>& listeB)
{
    return keinWertEnthalten(ergebnis, bezugsIndizes, zerlegeListe(listeA), listeB);
}

int& RuntimeController::keinWertEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                          const std::vector<std::string>& angabenA,
                                          const std::vector<std::string>& listeB)
{
    std::set<std::string> werteA;
    bool unvollstaendigA = false;
    const bool lesbar = sammleWerte(bezugsIndizes, angabenA, werteA, unvollstaendigA);
    ergebnis = mitListeA(lesbar, unvollstaendigA, [&] {
        // The inner call returns a reference to b, but the lambda's deduced return type is a plain
        // int, so the value is copied out before b goes away.
        int b = 2;
        return keinWertEnthalten(b, bezugsIndizes, zerlegeListe(ersteListe(listeB)), werteA);
    });
    return ergebnis;
}

int& RuntimeController::keinWertEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                          const std::string& listeB, const std::set<std::string>& werte)
{
    return keinWertEnthalten(ergebnis, bezugsIndizes, zerlegeListe(listeB), werte);
}

int& RuntimeController::keinWertEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                          const std::vector<std::string>& angabenB, const std::set<std::string>& werte)
{
    ergebnis = 0;
    // With no fields in list B nothing can be contained, so the condition holds. The two-list form
    // still turns this 0 into 1 when list A is incomplete.
    if (angabenB.empty())
        return ergebnis;
    // The first field alone chooses number or text comparison for the whole of list B.
    const Wertemenge menge(werte, istZahlFeld(erzeugeReferenz(angabenB.front(), bezugsIndizes)));
    // Reads list B as sammleWerte does, but answers 2 where that could not judge and at every hit.
    bool unvollstaendig = false;
    for (const std::string& angabe : angabenB) {
        FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        if (referenz.istUsbBereich() && !istUsbBereichAuswertbar(referenz.getName()))
            return ergebnis = 2;
        for (std::size_t i = 0; i + 1 < referenz.anzahlDimensionen(); ++i)
            if (istIndexIteriert(i) && referenz.begrenzeObergrenze(i, kontext_->getMaxIndex(static_cast<int>(i))))
                unvollstaendig = true;
        // Two different cases end in true, a field that cannot be judged and a value found in the
        // set, because both give the answer 2.
        const bool entschieden = durchlaufe(referenz, [&](const IdentifierImpl& feld) {
            if (!istAuswertbar(feld))
                return true;
            if (!kontext_->hatWert(feld))
                unvollstaendig = true;
            else if (menge.enthaelt(*this, feld))
                return true;
            return false;
        });
        if (entschieden)
            return ergebnis = 2;
    }
    // For the set {3}, fields 5 and 6 give 0. Fields 5 and one without a value give 1, as the
    // missing value might be 3. A field with 3 has already returned 2.
    ergebnis = unvollstaendig ? 1 : 0;
    return ergebnis;
}

int& RuntimeController::nichtAlleWerteEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                                const std::string& listeA, const std::vector<std::string>& listeB)
{
    return nichtAlleWerteEnthalten(ergebnis, bezugsIndizes, zerlegeListe(listeA), listeB);
}

int& RuntimeController::nichtAlleWerteEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                                const std::vector<std::string>& angabenA,
                                                const std::vector<std::string>& listeB)
{
    std::set<std::string> werteA;
    bool unvollstaendigA = false;
    // A value missing from an incomplete list A may be among those not read, so mitListeA weakens
    // a 0 from the inner test to 1.
    const bool lesbar = sammleWerte(bezugsIndizes, angabenA, werteA, unvollstaendigA);
    ergebnis = mitListeA(lesbar, unvollstaendigA, [&] {
        int b = 2;
        return nichtAlleWerteEnthalten(b, bezugsIndizes, zerlegeListe(ersteListe(listeB)), werteA);
    });
    return ergebnis;
}

int& RuntimeController::nichtAlleWerteEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                                const std::string& listeB, const std::set<std::string>& werte)
{
    return nichtAlleWerteEnthalten(ergebnis, bezugsIndizes, zerlegeListe(listeB), werte);
}

int& RuntimeController::nichtAlleWerteEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                                const std::vector<std::string>& angabenB,
                                                const std::set<std::string>& werte)
{
    ergebnis = 2;
    // An empty list B has no value that could be missing from the set, so the condition does not
    // hold.
    if (angabenB.empty())
        return ergebnis;
    const Wertemenge menge(werte, istZahlFeld(erzeugeReferenz(angabenB.front(), bezugsIndizes)));
    for (const std::string& angabe : angabenB) {
        FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        begrenzeAufDaten(referenz, false);
        // Only fields with fill status 0 are tested, and the others are passed over without making
        // the result uncertain. For the set {1, 2}, fields 1 and 3 give 0 because of the 3, while
        // fields 1 and 2 leave the 2.
        if (durchlaufe(referenz, [&](const IdentifierImpl& feld) {
                return fuellStatus(feld) == 0 && !menge.enthaelt(*this, feld);
            }))
            return ergebnis = 0;
    }
    return ergebnis;
}

int& RuntimeController::wertMehrfach(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return wertMehrfach(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::wertMehrfach(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                     const std::vector<std::string>& angabenListe)
{
    ergebnis = 2;
    if (angabenListe.empty())
        return ergebnis;
    // The first entry decides for all entries whether values are compared as numbers or as texts.
    const bool alsZahlen = istZahlFeld(erzeugeReferenz(angabenListe.front(), bezugsIndizes));
    // Numbers by their exact value, so that 1,0 and 1 are the same; invalid numbers equal nothing.
    std::vector<XALRationalNumber> zahlen;
    // Both collections live outside the loop, so a value that occurs once in each of two entries
    // is also found as a duplicate.
    std::set<std::string> texte;
    for (const std::string& angabe : angabenListe) {
        FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        begrenzeAufDaten(referenz, false);
        const bool mehrfach = durchlaufe(referenz, [&](const IdentifierImpl& feld) {
            // Unfilled fields are left out, otherwise two empty fields would count as the same
            // value.
            if (fuellStatus(feld) != 0)
                return false;
            if (alsZahlen) {
                const XALRationalNumber zahl = getZahl(feld);
                // The search must come before the push_back, or each number would find itself.
                const bool schonDa = enthaeltZahl(zahlen, zahl);
                zahlen.push_back(zahl);
                return schonDa;
            }
            // insert reports false in second when the text was already there, which is exactly the
            // duplicate case.
            return !texte.insert(getWertText(feld)).second;
        });
        if (mehrfach)
            return ergebnis = 0;
    }
    return ergebnis;
}

std::vector<std::string> RuntimeController::sammleWerteListe(const std::vector<int>& bezugsIndizes,
                                                             const std::vector<std::string>& angabenListe)
{
    std::vector<std::string> werte;
    for (const std::string& angabe : angabenListe) {
        // Each entry is turned into a single identifier and is not walked over, so it yields at
        // most one value. Order and duplicates are kept, unlike in sammleWerte.
        const IdentifierImpl feld = erzeugeReferenz(angabe, bezugsIndizes).zuIdentifier();
        // Skipping an unfilled field moves later values forward: if the first of three fields is
        // empty, index 0 holds the value of the second.
        if (fuellStatus(feld) == 0)
            werte.push_back(getWertText(feld));
    }
    return werte;
}

int& RuntimeController::praefixUngleich(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return praefixUngleich(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::praefixUngleich(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                        const std::vector<std::string>& angabenListe)
{
    const std::vector<std::string> werte = sammleWerteListe(bezugsIndizes, angabenListe);
    // The size test comes first because it guards both index accesses. "12345" and "1235" give 0,
    // since "1234" differs from "1235"; "12345" and "1234" give 2. A first value shorter than four
    // characters is compared whole, and values after the second are ignored.
    ergebnis = alsBedingung(werte.size() >= 2 && werte[1] != werte[0].substr(0, 4));
    return ergebnis;
}

} // namespace tarvikrules_27_0
