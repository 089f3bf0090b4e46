/*
 * Maps the error numbers of the declaration checks to German sentences for the user. The lookup
 * depends on nothing but the number, and every number gets a text, so callers need no case for an
 * unknown one.
 */
#include "platform/plugin2/standin/StandinFehlertexte.h"

#include <map>

namespace zupo::plugin2::standin {

std::string StandinFehlertexte::getText(int fehlernummer) const
{
    // Built on the first call and shared by all later ones; the language guarantees a single
    // initialisation even when threads arrive together, and the map is const afterwards. The order
    // of the entries does not matter, but each number may appear only once, since the map keeps a
    // single text per key. Adjacent literals form one string, so a wrapped sentence needs its
    // blank at the end of the first part.
    static const std::map<int, std::string> texte = {
        {6, "Das Element Copyright im Vorsatz ist leer."},
        {10010, "Die ersten vier Stellen der Steuernummer stimmen nicht mit dem Empfänger im NutzdatenHeader überein."},
        {10150, "Das Element ArtRueckuebermittlung darf nur bei gewünschter Bescheidabholung angegeben werden und "
                "muss dann den Wert INTERNET haben."},
        {10151, "Das Attribut bescheid des Elements Rueckuebermittlung ist leer."},
        {10152, "Das Attribut bescheid des Elements Rueckuebermittlung hat weder den Wert \"ja\" noch \"nein\"."},
        {10153, "Das Element SchluesselRueckuebermittlung fehlt, obwohl bei einer Übermittlung ohne Signatur die "
                "Bescheidabholung gewünscht ist."},
        {10155, "Das Element SchluesselRueckuebermittlung ist angegeben, obwohl keine Bescheidabholung gewünscht ist."},
        {10158, "Das Element AdresseRueckuebermittlung ist angegeben, obwohl keine Bescheidabholung gewünscht ist."},
        {10411, "Das Element Copyright im Vorsatz ist länger als 50 Zeichen."},
        {10412, "Das Element ArtRueckuebermittlung ist länger als 10 Zeichen."},
        {10413, "Das Element SchluesselRueckuebermittlung ist länger als 2997 Zeichen."},
        {10414, "Das Element AdresseRueckuebermittlung ist länger als 290 Zeichen."},
        {10421, "Die Versionsnummer des Datensatzes (Attribut version der Jahressteuererklaerung) fehlt."},
        {10422, "Der Empfänger im NutzdatenHeader fehlt oder ist kein Finanzamt."},
        {10432, "Die Versionsnummer des Datensatzes (Attribut version der Jahressteuererklaerung) ist nicht 2."},
        {10441, "Das Feld 3000013 ist angegeben, obwohl die Erklärung ohne Authentifizierung übermittelt wird."},
        {10442, "Das Feld 3000013 fehlt, obwohl die Erklärung mit Authentifizierung übermittelt wird."},
    };
    const auto text = texte.find(fehlernummer);
    // A number without an entry yields a generic text: 10154 lies between two known numbers but is
    // not listed, so it gives "Fehler 10154". The result is returned by value, so the caller's
    // copy is independent of the table.
    return text != texte.end() ? text->second : "Fehler " + std::to_string(fehlernummer);
}

} // namespace zupo::plugin2::standin
