/*
 * Evaluates rules that link trigger field patterns to mandatory field patterns through shared
 * index placeholders. The given identifiers determine which index values are tried; for each
 * combination one pattern list is turned into concrete identifiers and compared with the given
 * ones. The outcome is either a yes/no answer or the instances of the opposite list for the same
 * combination. A rule keeps pointers into the metadata object it was built with, so that object
 * must outlive it.
 */
#include "rules/meta/MetaLokalePflichtInfo.h"

#include "rules/meta/MetaDatenartVZApp.h"
#include "rules/values/IndexBereich.h"
#include "rules/values/RegelStringUtils.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// Marks a placeholder position that no given identifier fills.
const int UNBESETZT = -9;

} // namespace

ZahlBereich::ZahlBereich(const std::string& text)
{
    // Empty text leaves both bounds as their declarations initialise them.
    if (text.empty())
        return;
    std::vector<std::string> teile;
    RegelStringUtils::teile(text, '-', teile);
    // Exactly two parts are required: "3-7" gives von 3 and bis 7, while "3" throws. A part that
    // is not an integer makes lexical_cast throw its own exception type.
    if (teile.size() != 2)
        throw std::runtime_error("Ungültiger Zahlbereich '" + text + "'.");
    von = boost::lexical_cast<int>(teile[0]);
    bis = boost::lexical_cast<int>(teile[1]);
}

MetaLokalePflichtInfo::MetaLokalePflichtInfo(const MetaDatenartVZApp& app, const MusterListe& ausloeser,
                                             const MusterListe& pflichtFelder, const std::string& ersterBereich,
                                             const std::string& letzterBereich)
    : ausloeser_(ausloeser),
      pflichtFelder_(pflichtFelder),
      ersterIndexBereich_(ersterBereich),
      letzterIndexBereich_(letzterBereich),
      app_(&app),
      metaDaten_(&app.getMetaDataValidierung())
{
    // Positions are merged over both lists, so one combination fills triggers and mandatory fields
    // alike, even where a placeholder occurs in only one of them.
    for (const MusterListe* liste : {&ausloeser_, &pflichtFelder_})
        for (const FeldMuster& muster : *liste) {
            const std::set<int> positionen = muster.platzhalterPositionen();
            platzhalterPositionen_.insert(positionen.begin(), positionen.end());
        }
}

MetaLokalePflichtInfo MetaLokalePflichtInfo::erzeuge(const MetaDatenartVZApp& app, const MusterListe& ausloeser,
                                                     const MusterListe& pflichtFelder, const std::string& ersterBereich,
                                                     const std::string& letzterBereich)
{
    return MetaLokalePflichtInfo(app, ausloeser, pflichtFelder, ersterBereich, letzterBereich);
}

MetaLokalePflichtInfo MetaLokalePflichtInfo::erzeugeMitFlag(const MetaDatenartVZApp& app, const MusterListe& ausloeser,
                                                            const MusterListe& pflichtFelder,
                                                            const std::string& ersterBereich,
                                                            const std::string& letzterBereich)
{
    MetaLokalePflichtInfo info(app, ausloeser, pflichtFelder, ersterBereich, letzterBereich);
    info.ohneAusloeser_ = true;
    return info;
}

MetaLokalePflichtInfo MetaLokalePflichtInfo::erzeugeFuerContainer(const MetaDatenartVZApp& app,
                                                                  const MusterListe& pflichtFelder,
                                                                  const std::string& containerName,
                                                                  const std::string& bereich)
{
    // With an empty trigger list, only the mandatory patterns contribute placeholder positions.
    MetaLokalePflichtInfo info(app, MusterListe(), pflichtFelder, bereich, std::string());
    info.containerName_ = containerName;
    return info;
}

// Decides whether an identifier may contribute its index at this position. A position past its
// last index is refused, which also lets the caller read that index without another check.
bool MetaLokalePflichtInfo::liegtImBereich(int position, const IIdentifier& identifier) const
{
    const std::vector<int>& indizes = identifier.getIndizes();
    const std::size_t p = static_cast<std::size_t>(position);
    if (p >= indizes.size())
        return false;
    // Tested before the last position, so an identifier with a single index is measured against
    // the first range only. Positions in between are unrestricted.
    if (p == 0)
        return ersterIndexBereich_.enthaelt(indizes[0]);
    if (p + 1 == indizes.size())
        return letzterIndexBereich_.enthaelt(indizes[p]);
    return true;
}

IndexBereich MetaLokalePflichtInfo::bildeIndexBereich(const IdentifierMenge& gegeben) const
{
    // Without placeholders a single combination is still needed so that the rule is tested once;
    // it also keeps rbegin below off an empty set.
    if (platzhalterPositionen_.empty())
        return IndexBereich({1}, {1});
    const std::size_t anzahl = static_cast<std::size_t>(*platzhalterPositionen_.rbegin()) + 1;
    std::vector<int> von(anzahl, 1);
    std::vector<int> bis(anzahl, 1);
    // Other positions stay fixed at 1. With placeholders 0 and 2 and given indices 4,7,2 and
    // 6,1,5, all in range, von becomes 4,1,2 and bis 6,1,5: 12 combinations, including first index
    // 5, which nobody gave.
    for (int p : platzhalterPositionen_)
        von[p] = bis[p] = UNBESETZT;
    for (const IdentifierImpl& identifier : gegeben)
        for (int p : platzhalterPositionen_) {
            if (!liegtImBereich(p, identifier))
                continue;
            const int wert = identifier.getIndizes()[p];
            if (von[p] == UNBESETZT) {
                von[p] = bis[p] = wert;
            } else {
                // The combinations span every value from the smallest to the largest one given.
                von[p] = std::min(von[p], wert);
                bis[p] = std::max(bis[p], wert);
            }
        }
    return IndexBereich(von, bis);
}

void MetaLokalePflichtInfo::instanziiereMuster(const MusterListe& liste, const std::vector<int>& kombination, int usb,
                                               IdentifierMenge& ergebnis)
{
    for (const FeldMuster& muster : liste)
        ergebnis.insert(muster.zuIdentifier(kombination, usb));
}

// Stops at the first combination for which the step returns true and reports that; steps that
// collect return false so that all combinations are visited. The loop has no increment because
// naechste also advances the iterator.
template <typename Schritt>
bool MetaLokalePflichtInfo::fuerKombinationen(const IdentifierMenge& gegeben, Schritt schritt) const
{
    const IndexBereich bereich = bildeIndexBereich(gegeben);
    for (IndexBereichIterator it = bereich.begin(); it.istGueltig();)
        if (schritt(it.naechste()))
            return true;
    return false;
}

// Tests the trigger instances of each combination as a group against the given identifiers and, on
// success, adds the mandatory instances of that same combination. Results are added to ergebnis,
// which is not cleared first.
void MetaLokalePflichtInfo::sammlePflichtfelder(const IdentifierMenge& gegeben, int usb,
                                                IdentifierMenge& ergebnis) const
{
    fuerKombinationen(gegeben, [&](const std::vector<int>& k) {
        IdentifierMenge instanzen;
        instanziiereMuster(ausloeser_, k, usb, instanzen);
        if (app_->istTeilmenge(instanzen, gegeben))
            instanziiereMuster(pflichtFelder_, k, usb, ergebnis);
        return false;
    });
}

void MetaLokalePflichtInfo::sammleAusloeser(const IdentifierMenge& gegeben, int usb, IdentifierMenge& ergebnis) const
{
    fuerKombinationen(gegeben, [&](const std::vector<int>& k) {
        IdentifierMenge instanzen;
        instanziiereMuster(pflichtFelder_, k, usb, instanzen);
        // The given set comes first here, the reverse of sammlePflichtfelder: what was given is
        // tested against the mandatory instances.
        if (app_->istTeilmenge(gegeben, instanzen))
            instanziiereMuster(ausloeser_, k, usb, ergebnis);
        return false;
    });
}

// Looser than sammleAusloeser: one match between a mandatory instance and a given identifier is
// enough to add the triggers of that combination.
void MetaLokalePflichtInfo::sammleAusloeserWennEinesVorhanden(const IdentifierMenge& gegeben, int usb,
                                                              IdentifierMenge& ergebnis) const
{
    fuerKombinationen(gegeben, [&](const std::vector<int>& k) {
        IdentifierMenge instanzen;
        instanziiereMuster(pflichtFelder_, k, usb, instanzen);
        if (istEinesVorhanden(instanzen, gegeben))
            instanziiereMuster(ausloeser_, k, usb, ergebnis);
        return false;
    });
}

// Same test as sammleAusloeser, but ends at the first combination that passes and collects
// nothing.
bool MetaLokalePflichtInfo::istErfuellt(const IdentifierMenge& gegeben, int usb) const
{
    return fuerKombinationen(gegeben, [&](const std::vector<int>& k) {
        IdentifierMenge instanzen;
        instanziiereMuster(pflichtFelder_, k, usb, instanzen);
        return app_->istTeilmenge(gegeben, instanzen);
    });
}

bool MetaLokalePflichtInfo::istErfuelltFuerContainer(const IdentifierMenge& gegeben, const std::string& name,
                                                     int usb) const
{
    // A rule for another container is answered before any combination is built.
    if (containerName_ != name)
        return false;
    return fuerKombinationen(gegeben, [&](const std::vector<int>& k) {
        IdentifierMenge instanzen;
        instanziiereMuster(pflichtFelder_, k, usb, instanzen);
        return istEinesVorhanden(gegeben, instanzen);
    });
}

// Matching is tried in both directions for each pair, so the two sets can be passed in either
// order, as the callers do. If either set is empty the answer is false.
bool MetaLokalePflichtInfo::istEinesVorhanden(const IdentifierMenge& instanzen, const IdentifierMenge& gegeben) const
{
    for (const IdentifierImpl& x : instanzen)
        for (const IdentifierImpl& y : gegeben)
            if (x.passtZuMitMeta(y, *metaDaten_) || y.passtZuMitMeta(x, *metaDaten_))
                return true;
    return false;
}

} // namespace tarvikrules_27_0
