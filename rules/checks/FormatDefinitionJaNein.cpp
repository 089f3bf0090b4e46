/*
 * Checks fields that hold a yes text, or one of a yes and a no text, and converts these texts
 * between the stored form and the configured presentation form. The constructors take the stored
 * texts from the descriptor and publish them as attributes. The check compares the value with the
 * configured text where one is set, else with the stored one, so it expects a value in
 * presentation form. The conversion goes either way and does not check anything.
 */
#include "rules/checks/FormatDefinitionJaNein.h"

#include "rules/meta/FormatpruefungKontext.h"
#include "rules/run/FormaleFehlerTexte.h"
#include "rules/run/IFormaleFehlerConstants.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/IIdentifier.h"
#include "rules/values/RegelStringUtils.h"

#include <algorithm>

namespace tarvikrules_27_0 {

namespace {

using K = IFormaleFehlerConstants;
namespace S = FormatSchluessel;
using RegelStringUtils::ersetzeAlle;

// A configured presentation text; "null" means none is configured.
bool istGesetzt(const std::string& text)
{
    // An empty text counts as configured; only the word "null" leaves the stored text in force.
    return text != "null";
}

// The configured text, else the stored one.
const std::string& wirksam(const std::string& gesetzt, const std::string& gespeichert)
{
    // Answers a reference to one of its two arguments without a copy, so both must outlive the use
    // of the result.
    return istGesetzt(gesetzt) ? gesetzt : gespeichert;
}

} // namespace

FormatDefinitionJa::FormatDefinitionJa(const FormatDatenJa& d) : wertWahr_(beschreibungsText(d.wertWahr))
{
    attribute_.setze(S::Feldtyp, std::string("Ja"));
    attribute_.setze(S::WertWahr, wertWahr_);
    // Only one value is allowed, so the minimal and the maximal length are the same.
    attribute_.setze(S::MinLaenge, textLaenge(wertWahr_));
    attribute_.setze(S::MaxLaenge, textLaenge(wertWahr_));
}

std::int32_t FormatDefinitionJa::pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung&) const
{
    const std::string& feld = kontext.getFeld().getName();
    const std::string& w = wirksam(kontext.getDarstellungsEinstellungen().getWertWahr(feld), wertWahr_);
    // The comparison is exact, upper and lower case included, and an empty value gets no
    // exemption.
    if (kontext.getWert() == w)
        return 0;
    return reportFormatFehler(K::feldJaFalsch, ersetzeAlle(getFormatFehlertext(50, kontext), "<trueValue>", w),
                              kontext);
}

std::string FormatDefinitionJa::konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung,
                                            bool nachDarstellung, const IDefdatenSteuernummer*) const
{
    const std::string& gesetzt = darstellung.getWertWahr();
    // An empty value must stay empty: the line below ignores the value and would turn an unticked
    // box into a yes.
    if (wert.empty() || !istGesetzt(gesetzt))
        return wert;
    return nachDarstellung ? gesetzt : wertWahr_;
}

FormatDefinitionJaNein::FormatDefinitionJaNein(const FormatDatenJaNein& d)
    : wertWahr_(beschreibungsText(d.wertWahr)), wertFalsch_(beschreibungsText(d.wertFalsch))
{
    attribute_.setze(S::Feldtyp, std::string("JaNein"));
    attribute_.setze(S::WertWahr, wertWahr_);
    attribute_.setze(S::WertFalsch, wertFalsch_);
    // The two texts may differ in length: "ja" and "nein" give the minimum 2 and the maximum 4.
    attribute_.setze(S::MinLaenge, std::min(textLaenge(wertWahr_), textLaenge(wertFalsch_)));
    attribute_.setze(S::MaxLaenge, std::max(textLaenge(wertWahr_), textLaenge(wertFalsch_)));
}

std::int32_t FormatDefinitionJaNein::pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung&) const
{
    const DarstellungsEinstellungen& e = kontext.getDarstellungsEinstellungen();
    const std::string& feld = kontext.getFeld().getName();
    const std::string& w = wirksam(e.getWertWahr(feld), wertWahr_);
    const std::string& f = wirksam(e.getWertFalsch(feld), wertFalsch_);
    const std::string& wert = kontext.getWert();
    if (wert == w || wert == f)
        return 0;
    const std::string text
        = ersetzeAlle(ersetzeAlle(getFormatFehlertext(49, kontext), "<trueValue>", w), "<falseValue>", f);
    return reportFormatFehler(K::feldJaNeinFalsch, text, kontext);
}

std::string FormatDefinitionJaNein::konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung,
                                                bool nachDarstellung, const IDefdatenSteuernummer*) const
{
    if (wert.empty())
        return wert;
    const std::string& ja = darstellung.getWertWahr();
    const std::string& nein = darstellung.getWertFalsch();
    std::string ergebnis = wert;
    if (nachDarstellung) {
        // Both tests look at the value passed in, not at the interim result, so swapped texts
        // work: with "1" and "2" stored and "2" and "1" configured, "1" becomes "2" and is not
        // turned back by the second test.
        if (istGesetzt(ja) && wert == wertWahr_)
            ergebnis = ja;
        if (istGesetzt(nein) && wert == wertFalsch_)
            ergebnis = nein;
    } else {
        if (istGesetzt(ja) && wert == ja)
            ergebnis = wertWahr_;
        // If both configured texts are the same, this second test wins and the value becomes the
        // stored no text.
        if (istGesetzt(nein) && wert == nein)
            ergebnis = wertFalsch_;
    }
    return ergebnis;
}

} // namespace tarvikrules_27_0
