#include "rules/checks/FormatDefinitionVordefiniert.h"

// Declares reportFormatFehler before the helper's check template is instantiated below.
#include "rules/meta/FormatpruefungKontext.h"
#include "rules/run/FormaleFehlerTexte.h"
#include "rules/run/IFormaleFehlerConstants.h"
#include "rules/checks/FeldtypVordefiniertFabrik.h"
#include "rules/values/RegelStringUtils.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

using K = IFormaleFehlerConstants;
namespace S = FormatSchluessel;
using RegelStringUtils::ersetzeAlle;

} // namespace

FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(const FormatDatenVordefiniert& d)
    : minLaenge_(d.minLaenge), maxLaenge_(d.maxLaenge), typName_(beschreibungsText(d.typName)), helfer_(typName_)
{
    attribute_.setze(S::Feldtyp, typName_);
    attribute_.setze(S::MinLaenge, minLaenge_);
    attribute_.setze(S::MaxLaenge, maxLaenge_);
}

std::int32_t FormatDefinitionVordefiniert::pruefe(const FormatpruefungKontext& kontext,
                                                  const IMetaDataValidierung&) const
{
    const VordefiniertPruefErgebnis r = helfer_.pruefe(kontext);
    if (!r.fehlerIdMelden)
        return r.ergebnis;

    if (r.fehlerId != 0) {
        const std::string& schluessel = helfer_.getFehlerschluessel(typName_);
        if (RegelStringUtils::istNullOderLeer(schluessel))
            throw std::runtime_error(
                ersetzeAlle("Der vordefinierte Feldtyp '%s' wird nicht unterstützt.", "%s", typName_));
        return reportFormatFehler(schluessel, getVordefiniertFehlertext(schluessel, r.fehlerId, kontext), kontext);
    }

    if (typName_ == FeldtypVordefiniertNamen::EMAIL) {
        const auto laenge = static_cast<long long>(kontext.getWert().size());
        if (minLaenge_ > 0 && laenge < minLaenge_)
            return reportFormatFehler(K::stringZuKurz,
                                      ersetzeAlle(getFormatFehlertext(46, kontext), "<minLength>",
                                                  std::to_string(minLaenge_)),
                                      kontext);
        if (maxLaenge_ >= 1 && laenge > maxLaenge_)
            return reportFormatFehler(K::stringZuLang,
                                      ersetzeAlle(getFormatFehlertext(47, kontext), "<maxLength>",
                                                  std::to_string(maxLaenge_)),
                                      kontext);
    }
    return 0;
}

const boost::any& FormatDefinitionVordefiniert::getWert(const std::string& schluessel) const
{
    return attribute_.get(schluessel);
}

std::string FormatDefinitionVordefiniert::getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const
{
    return std::string();
}

std::string FormatDefinitionVordefiniert::konvertiere(const std::string& wert,
                                                      const DarstellungsEinstellungen& darstellung,
                                                      bool nachDarstellung, const IDefdatenSteuernummer* defdaten) const
{
    return helfer_.konvertiere(wert, darstellung, nachDarstellung, defdaten).wert;
}

} // namespace tarvikrules_27_0
