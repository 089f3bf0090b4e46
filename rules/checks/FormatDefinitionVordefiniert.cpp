/*
 * Hands the check and the conversion of a predefined field type to a helper chosen by the type
 * name, and turns the helper's findings into reported format errors. The helper's answer decides
 * whether its result is final, whether an error number still has to be reported here, or whether
 * the length check follows.
 */
#include "rules/checks/FormatDefinitionVordefiniert.h"

#include "rules/checks/FeldtypVordefiniertFabrik.h"
#include "rules/checks/FormatDefinitionString.h"
#include "rules/run/FormaleFehlerTexte.h"
#include "rules/values/RegelStringUtils.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

namespace S = FormatSchluessel;
using RegelStringUtils::ersetzeAlle;

} // namespace

// The limits are published as attributes for whatever type is given, even where the check does not
// apply them.
FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(const FormatDatenVordefiniert& d)
    : minLaenge_(d.minLaenge), maxLaenge_(d.maxLaenge), helfer_(beschreibungsText(d.typName))
{
    attribute_.setze(S::Feldtyp, helfer_.getTypName());
    attribute_.setze(S::MinLaenge, minLaenge_);
    attribute_.setze(S::MaxLaenge, maxLaenge_);
}

std::int32_t FormatDefinitionVordefiniert::pruefe(const FormatpruefungKontext& kontext,
                                                  const IMetaDataValidierung&) const
{
    const VordefiniertPruefErgebnis r = helfer_.pruefe(kontext);
    // Without this flag the helper's result is final and is passed on as it is, so the length
    // check below does not run.
    if (!r.fehlerIdMelden)
        return r.ergebnis;

    const std::string& typName = helfer_.getTypName();
    if (r.fehlerId != 0) {
        const std::string& schluessel = helfer_.getFehlerschluessel(typName);
        // A type without an error key cannot be reported to the user, so it ends in an exception
        // instead of a formal error.
        if (RegelStringUtils::istNullOderLeer(schluessel))
            throw std::runtime_error(
                ersetzeAlle("Der vordefinierte Feldtyp '%s' wird nicht unterstützt.", "%s", typName));
        return reportFormatFehler(schluessel, getVordefiniertFehlertext(schluessel, r.fehlerId, kontext), kontext);
    }

    // Of the predefined types only an e-mail address has its length checked.
    return typName == FeldtypVordefiniertNamen::EMAIL ? pruefeTextlaenge(kontext, minLaenge_, maxLaenge_) : 0;
}

std::string FormatDefinitionVordefiniert::konvertiere(const std::string& wert,
                                                      const DarstellungsEinstellungen& darstellung,
                                                      bool nachDarstellung, const IDefdatenSteuernummer* defdaten) const
{
    return helfer_.konvertiere(wert, darstellung, nachDarstellung, defdaten).wert;
}

} // namespace tarvikrules_27_0
