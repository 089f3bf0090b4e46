/*
 * Turns the name of a predefined field type into the verifier that checks its values.
 * erzeugeVerifier compares the name with the known ones in turn and returns a reference to a
 * static object that einzigerVerifier holds for the matching class. All callers share that object,
 * so anything a verifier stored during one call would be visible to the next.
 */
#include "rules/checks/FeldtypVordefiniertFabrik.h"

#include "rules/checks/DatumEmailLandVerifier.h"
#include "rules/checks/IbanBicVerifier.h"
#include "rules/checks/IdNrVerifier.h"
#include "rules/checks/SteuernummerVerifier.h"
#include "rules/checks/UStIdNrVerifier.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// The one instance of a verifier class, made on first use; function-local statics are destroyed at
// unload in reverse order of creation.
template <class Verifier>
IFeldtypVordefiniert& einzigerVerifier()
{
    // Each template argument makes its own function and therefore its own static. The language
    // guarantees that concurrent first calls construct it only once.
    static Verifier verifier;
    return verifier;
}

} // namespace

const FeldtypVordefiniertFabrik& FeldtypVordefiniertFabrik::getInstanz()
{
    static const FeldtypVordefiniertFabrik fabrik;
    return fabrik;
}

// A new type needs a branch here and also an entry in the key table of FeldtypVordefiniertHelfer,
// whose lookup throws separately for a name it lacks.
IFeldtypVordefiniert& FeldtypVordefiniertFabrik::erzeugeVerifier(const std::string& typName) const
{
    using N = FeldtypVordefiniertNamen;
    if (typName == N::BIC)
        return einzigerVerifier<BICVerifier>();
    if (typName == N::BUNDESFINANZAMTSNUMMER)
        return einzigerVerifier<BundesfinanzamtsnummerVerifier>();
    if (typName == N::BUNDESSTEUERNUMMER)
        return einzigerVerifier<BundessteuernummerVerifier>();
    if (typName == N::DATUM_MMJJ)
        return einzigerVerifier<DatumMMJJVerifier>();
    if (typName == N::DATUM_TTMMJJ)
        return einzigerVerifier<DatumTTMMJJVerifier>();
    if (typName == N::DEUTSCHE_USTIDNR)
        return einzigerVerifier<DeutscheUStIdNrVerifier>();
    if (typName == N::EMAIL)
        return einzigerVerifier<EMailVerifier>();
    if (typName == N::IBAN)
        return einzigerVerifier<IBANVerifier>();
    if (typName == N::IDNR)
        return einzigerVerifier<IdNrVerifier>();
    if (typName == N::LAENDERKUERZEL)
        return einzigerVerifier<LaenderkuerzelVerifier>();
    if (typName == N::REGISTRIERUNGSNUMMER)
        return einzigerVerifier<RegistrierungsnummerVerifier>();
    if (typName == N::STEUERNUMMER)
        return einzigerVerifier<SteuernummerVerifier>();
    if (typName == N::USTIDNR)
        return einzigerVerifier<UStIdNrVerifier>();
    if (typName == N::VERFAHRENSKENNUNG)
        return einzigerVerifier<VerfahrenskennungVerifier>();
    // "IdNr" ends up here although the class is called IdNrVerifier, because the type name is
    // spelled "IDNr".
    throw std::runtime_error("Ungültiger Vordefinierter Typ");
}

} // namespace tarvikrules_27_0
