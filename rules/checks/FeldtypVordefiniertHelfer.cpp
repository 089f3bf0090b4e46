/*
 * Runs the check or conversion of one predefined field type around the verifier that the factory
 * supplies. The context overload of pruefe unpacks the context and passes a reporting callback to
 * the second overload, which skips, converts and checks in that order. A finding is either
 * reported there through the callback or left to the caller as an id, and the result tells which
 * of the two happened. konvertiere works independently of pruefe and reports nothing; it returns
 * its message with the value.
 */
#include "rules/checks/FeldtypVordefiniertHelfer.h"

#include "rules/checks/FeldtypVordefiniertFabrik.h"
#include "rules/meta/FormatpruefungKontext.h"
#include "rules/run/FormaleFehlerTexte.h"
#include "rules/run/IFeldtypVordefiniertFehlerIds.h"
#include "rules/run/IFormaleFehlerConstants.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/RegelStringUtils.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace tarvikrules_27_0 {

namespace {

using N = FeldtypVordefiniertNamen;
using K = IFormaleFehlerConstants;

// The error key of each type name.
const std::map<std::string, std::string>& fehlerSchluessel()
{
    // Holds the same names as the branches of the factory; a type missing here could be checked,
    // but its error key could not be looked up.
    static const std::map<std::string, std::string> schluessel{
        {N::BIC, K::ungueltigeBIC},
        {N::BUNDESFINANZAMTSNUMMER, K::ungueltigeBundesfinanzamtsnummer},
        {N::BUNDESSTEUERNUMMER, K::ungueltigeBundessteuernummer},
        {N::DATUM_MMJJ, K::ungueltigesDatumMMJJ},
        {N::DATUM_TTMMJJ, K::ungueltigesDatumTTMMJJ},
        {N::DEUTSCHE_USTIDNR, K::ungueltigeDeutscheUStIDNr},
        {N::EMAIL, K::ungueltigeEmail},
        {N::IBAN, K::ungueltigeIBAN},
        {N::IDNR, K::ungueltigeIDNummer},
        {N::LAENDERKUERZEL, K::ungueltigesLaenderkuerzel},
        {N::REGISTRIERUNGSNUMMER, K::ungueltigeRegistrierungsnummer},
        {N::STEUERNUMMER, K::ungueltigeSteuernummer},
        {N::USTIDNR, K::ungueltigeUStIDNr},
        {N::VERFAHRENSKENNUNG, K::ungueltigeVerfahrenskennung},
    };
    return schluessel;
}

// The types whose check needs the host's data.
bool brauchtHostdaten(const std::string& typName)
{
    return typName == N::STEUERNUMMER || typName == N::BUNDESFINANZAMTSNUMMER || typName == N::BUNDESSTEUERNUMMER
           || typName == N::LAENDERKUERZEL;
}

} // namespace

const std::string FeldtypVordefiniertHelfer::MELDUNG_TEST_ID_NUMMER
    = "Feld '$<fieldName>$' ist eine Test-Identifikationsnummer und nur für den Testbetrieb zugelassen.";
const std::string FeldtypVordefiniertHelfer::MELDUNG_LEERER_WERT = "Wert mit der Länge 0 wird nicht konvertiert.";

FeldtypVordefiniertHelfer::FeldtypVordefiniertHelfer(std::string name) : typName_(std::move(name))
{
}

VordefiniertPruefErgebnis FeldtypVordefiniertHelfer::pruefe(const FormatpruefungKontext& kontext) const
{
    // The lambda holds the context by reference, which is sound because the callback is used only
    // while this call runs.
    return pruefe(kontext.getWert(), kontext.getDarstellungsEinstellungen(), kontext.getDefdatenSteuernummer(),
                  kontext.isQuelldatenart(), [&kontext](const std::string& schluessel, const std::string& text) {
                      return reportFormatFehler(schluessel, text, kontext);
                  });
}

VordefiniertPruefErgebnis FeldtypVordefiniertHelfer::pruefe(const std::string& wert,
                                                            const DarstellungsEinstellungen& einstellungen,
                                                            const IDefdatenSteuernummer* defdaten, bool quelldatenart,
                                                            const Melder& melde) const
{
    // Fetched before the skip below, so an unknown type name throws even in a run that would not
    // check the value.
    IFeldtypVordefiniert& verifier = FeldtypVordefiniertFabrik::getInstanz().erzeugeVerifier(typName_);
    // The skip also comes before the conversion, so a tax number is then neither converted nor
    // reported as unconvertible.
    if (quelldatenart && brauchtHostdaten(typName_))
        return {IFeldtypVordefiniertFehlerIds::GUELTIG, 0, false};

    // A copy, because the conversion may replace the text to check while the caller's value stays
    // as it is.
    std::string zuPruefen = wert;
    if (istSteuernummerTyp() && einstellungen.konvertiereSteuernummer()) {
        const KonvertierungsErgebnis intern = verifier.konvertiereNachIntern(wert, defdaten);
        if (!RegelStringUtils::istNullOderLeer(intern.meldung)) {
            // The id stays GUELTIG although the conversion failed: the finding has already gone
            // out through melde, and false keeps it from being treated as one the caller still has
            // to report.
            return {IFeldtypVordefiniertFehlerIds::GUELTIG, melde(getFehlerschluessel(typName_), intern.meldung),
                    false};
        }
        zuPruefen = intern.wert;
    }

    const std::int32_t fehlerId = verifier.pruefe(zuPruefen, defdaten);
    // Only an otherwise valid number counts as a test number. One that starts with 0 but fails the
    // verifier drops to the last return and carries the verifier's own id.
    if (typName_ == N::IDNR && !zuPruefen.empty() && zuPruefen[0] == '0'
        && fehlerId == IFeldtypVordefiniertFehlerIds::GUELTIG)
        return {fehlerId, melde(K::testIDNummer, MELDUNG_TEST_ID_NUMMER), false};
    // The 1 and true are returned for a valid value as well, so the caller has to look at the id
    // before it reports anything.
    return {fehlerId, 1, true};
}

KonvertierungsErgebnis FeldtypVordefiniertHelfer::konvertiere(const std::string& wert,
                                                              const DarstellungsEinstellungen& einstellungen,
                                                              bool nachDarstellung,
                                                              const IDefdatenSteuernummer* defdaten) const
{
    // Tested before the type, so an empty value gets this message for every field type, not just
    // for tax numbers.
    if (wert.empty())
        return {wert, MELDUNG_LEERER_WERT};
    // An empty message means success; the value goes back unchanged and the factory is not asked.
    if (!istSteuernummerTyp() || !einstellungen.konvertiereSteuernummer())
        return {wert, ""};
    IFeldtypVordefiniert& verifier = FeldtypVordefiniertFabrik::getInstanz().erzeugeVerifier(typName_);
    return nachDarstellung ? verifier.konvertiereNachDarstellung(wert, defdaten)
                           : verifier.konvertiereNachIntern(wert, defdaten);
}

const std::string& FeldtypVordefiniertHelfer::getFehlerschluessel(const std::string& name) const
{
    const auto it = fehlerSchluessel().find(name);
    if (it == fehlerSchluessel().end())
        throw std::runtime_error("FeldtypName nicht untersützt!");
    // The reference points into the static table and stays valid after the call.
    return it->second;
}

bool FeldtypVordefiniertHelfer::istSteuernummerTyp() const
{
    return typName_ == N::STEUERNUMMER || typName_ == N::BUNDESSTEUERNUMMER;
}

} // namespace tarvikrules_27_0
