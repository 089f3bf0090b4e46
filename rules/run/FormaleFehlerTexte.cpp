/*
 * Supplies the German message templates for formal field errors and reports such an error to a
 * result object. Templates sit in constant tables: one keyed by number, with a second that
 * overrides some of its wording, and one keyed by error key plus id. The context decides which of
 * two stateless lookup objects is asked; the derived one tries its own wording first and otherwise
 * falls back to its base. A looked-up template still holds its placeholders; reporting fills in
 * the field name and passes cloned field identifiers to the result. The number tables are built on
 * first use and are only read afterwards.
 */
#include "rules/run/FormaleFehlerTexte.h"

#include "rules/meta/FormatpruefungKontext.h"
#include "rules/meta/IErgebnis.h"
#include "rules/values/IDaten.h"
#include "rules/values/IIdentifier.h"
#include "rules/values/RegelStringUtils.h"

#include <array>
#include <memory>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

// One row of a template table: the numbers that share the template (0 ends the list).
struct FormalZeile {
    // Slots left out of an initializer become 0, so {17, 29, 41} is stored as 17, 29, 41, 0, 0. A
    // template shared by more than five numbers needs a larger array or a second row.
    std::int32_t nummern[5];
    const char* text;
};

// Every number from 1 to 65 must occur here, because getFormalFehlertext turns the table entry
// into a string without testing for null. Long templates are adjacent literals that the language
// joins without a separator, so the space at the end of a piece is part of the message. Of the
// placeholders, only <fieldName> is replaced by the functions below; others such as <minValue>
// pass through them unchanged.
const FormalZeile DEFAULT_FORMAL[] = {
    {{1, 9}, "Das Feld '$<fieldName>$' darf nur einen ganzzahligen Wert enthalten."},
    {{2},
     "Das Feld '$<fieldName>$' muss vom Format '0<decimalSeparator><zeros>' mit genau <numberOfDecimalPlaces> "
     "Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig."},
    {{3},
     "Das Feld '$<fieldName>$' muss vom Format '0<decimalSeparator><zeros>' oder '-0<decimalSeparator><zeros>' mit "
     "genau <numberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht "
     "zulässig."},
    {{4},
     "Das Feld '$<fieldName>$' muss eine Zahl mit <numberOfDecimalPlaces> bis <maxNumberOfDecimalPlaces> "
     "Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig."},
    {{5},
     "Das Feld '$<fieldName>$' muss eine Zahl sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig."},
    {{6}, "Das Feld '$<fieldName>$' darf nur maximal <maxLength> Stellen umfassen."},
    {{7}, "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Werte müssen ohne Vorzeichen eingetragen werden."},
    {{8, 10},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte müssen ohne Vorzeichen "
     "eingetragen werden."},
    {{11, 39}, "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Vorkommastellen enthalten."},
    {{12, 40},
     "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Vorkommastellen und ein negatives "
     "Vorzeichen enthalten."},
    {{13, 27}, "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Stellen enthalten."},
    {{14, 28},
     "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Stellen und ein negatives Vorzeichen "
     "enthalten."},
    {{15}, "Der im Feld '$<fieldName>$' eingegebene Wert muss größer als 0 sein."},
    {{16}, "Der im Feld '$<fieldName>$' eingegebene Wert muss ungleich 0 sein."},
    {{17, 29, 41}, "Im Feld '$<fieldName>$' sind führende Nullen nicht zulässig."},
    {{18, 30, 42, 46}, "Das Feld '$<fieldName>$' muss mindestens <minLength> Zeichen enthalten."},
    {{19, 31, 43, 47}, "Das Feld '$<fieldName>$' darf maximal <maxLength> Zeichen enthalten."},
    {{20, 32, 44}, "Der im Feld '$<fieldName>$' eingegebene Wert muss größer oder gleich <minValue> sein."},
    {{21, 33, 45}, "Der im Feld '$<fieldName>$' eingegebene Wert muss kleiner oder gleich <maxValue> sein."},
    {{22},
     "Feld '$<fieldName>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder Komma eingetragen "
     "werden. Negative Geldbeträge sind nicht zulässig."},
    {{23},
     "Feld '$<fieldName>$': Volle Geldbeträge müssen als Ziffernfolge ohne Punkt, Leerzeichen oder Komma eingetragen "
     "werden. Negativen Geldbeträgen ist ein negatives Vorzeichen voranzustellen."},
    {{24, 36}, "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Geldbeträge müssen ohne Vorzeichen eingetragen werden."},
    {{25},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen ohne Vorzeichen "
     "eingetragen werden."},
    {{26},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge müssen ohne Vorzeichen "
     "eingegeben werden."},
    {{34},
     "Feld '$<fieldName>$': Geldbeträge müssen vom Format '0<decimalSeparator>00' mit genau 2 Nachkommastellen sein. "
     "Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig."},
    {{35},
     "Feld '$<fieldName>$': Geldbeträge müssen vom Format '0<decimalSeparator>00' oder '-0<decimalSeparator>00' mit "
     "genau 2 Nachkommastellen sein. Leerzeichen oder <decimalSeparatorInvalid> sind nicht zulässig."},
    {{37},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie positive Beträge müssen "
     "ohne Vorzeichen eingetragen werden."},
    {{38},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie positive Beträge müssen "
     "ohne Vorzeichen eingegeben werden."},
    {{48}, "Das Feld '$<fieldName>$' darf keine Zeilenumbrüche enthalten."},
    {{49},
     "'$<fieldName>$': Unzulässiges Zeichen: Es darf nur '<trueValue>' (für Ja) oder '<falseValue>' (für Nein) "
     "eingetragen werden."},
    {{50}, "'$<fieldName>$': Unzulässiges Zeichen: Es darf nur '<trueValue>' (für Ja) eingetragen werden."},
    {{51}, "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: <dateFormat>)."},
    {{52},
     "Das Datum im Feld '$<fieldName>$' darf nicht vor dem Jahr 1900 liegen. (Erforderliches Format: <dateFormat>)."},
    {{53}, "'$<fieldName>$': Es wurde '00' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen muss."},
    {{54}, "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl eine Monatsangabe erfolgen muss."},
    {{55}, "'$<fieldName>$': Es wurde '0000' für das Jahr spezifiziert, obwohl eine Jahresangabe erfolgen muss."},
    {{56},
     "'$<fieldName>$': Es wurde '00' für den Monat spezifiziert, daher muss '00' für den Tag spezifiziert werden."},
    {{57}, "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert. Dies ist nicht zulässig."},
    {{58},
     "'$<fieldName>$': Es wurde '0000' für das Jahr spezifiziert, daher muss '00' für den Tag und '00' für den Monat "
     "spezifiziert werden."},
    {{59},
     "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl eine genaue Monatsangabe oder die Angabe '00' "
     "erfolgen muss."},
    {{60},
     "'$<fieldName>$': Es wurde '0' für den Tag spezifiziert, obwohl eine genaue Tagesangabe oder die Angabe '00' "
     "erfolgen muss."},
    {{61}, "'$<fieldName>$': Es wurde '0' für den Tag spezifiziert, obwohl die Angabe '00' erfolgen muss."},
    {{62}, "'$<fieldName>$': Es wurde '0' für den Monat spezifiziert, obwohl die Angabe '00' erfolgen muss."},
    {{63},
     "Der Datumsbereich im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: <timeIntervalFormat>)."},
    {{64},
     "Der Datumsbereich im Feld '$<fieldName>$' beschreibt kein gültiges Datumsintervall, da das Ende des "
     "Datumsbereiches vor dem Anfang des Datumsbereiches liegt. (Erforderliches Format: <timeIntervalFormat>)."},
    {{65},
     "Datumsangaben für das Feld '$<fieldName>$' dürfen nicht vor dem Jahr 1900 liegen. (Erforderliches Format: "
     "<timeIntervalFormat>)."},
};

// Holds just the numbers whose wording differs from the default; a number without a row stays null
// in the built table and takes the default template. Number 15 has its own text here, while 17
// does not. Rows may group numbers differently from the default table: 22 and 23 share one text
// here but have separate ones there.
const FormalZeile NOPA_FORMAL[] = {
    {{7}, "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Werte dürfen keine Vorzeichen enthalten."},
    {{8, 10},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte dürfen kein Vorzeichen "
     "enthalten."},
    {{15}, "Der im Feld '$<fieldName>$' enthaltene Wert muss größer als 0 sein."},
    {{16}, "Der im Feld '$<fieldName>$' enthaltene Wert muss ungleich 0 sein."},
    {{20, 32, 44}, "Der im Feld '$<fieldName>$' enthaltene Wert muss größer oder gleich <minValue> sein."},
    {{21, 33, 45}, "Der im Feld '$<fieldName>$' enthaltene Wert muss kleiner oder gleich <maxValue> sein."},
    {{22, 23}, "Feld '$<fieldName>$': Volle Geldbeträge dürfen keinen Punkt, Leerzeichen oder Komma enthalten."},
    {{24, 36}, "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Geldbeträge dürfen kein Vorzeichen enthalten."},
    {{25, 26},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0 sowie positive Beträge dürfen kein Vorzeichen "
     "enthalten."},
    {{37, 38},
     "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie positive Beträge dürfen "
     "kein Vorzeichen enthalten."},
    {{49},
     "Der im Feld '$<fieldName>$' enthaltene Wert darf nur '<trueValue>' (für Ja) oder '<falseValue>' (für Nein) "
     "sein."},
    {{50}, "Der im Feld '$<fieldName>$' enthaltene Wert darf nur '<trueValue>' (für Ja) sein."},
};

// One row of the predefined-type table; ids {0} means every id.
struct VordefiniertZeile {
    // Compared byte by byte with the key passed in. For a key with umlauts, the encoding of this
    // source and that of the caller's string therefore have to agree.
    const char* errorKey;
    // Unused slots are 0, so {1303, 1304} is stored as 1303, 1304, 0. Only a 0 in the first slot
    // makes the row match whatever the id; a 0 further back is mere padding.
    std::int32_t ids[3];
    const char* text;
};

// Searched from top to bottom, and the first matching row wins. Rows with the same key therefore
// need different ids, and a row with {0} would hide any later row of its key. A new id for a key
// that lists its ids needs a row here, otherwise getFehlertext throws for it.
const VordefiniertZeile DEFAULT_VORDEFINIERT[] = {
    {"ungueltigeEmail", {0}, "Feld '$<fieldName>$': ungültige E-Mail-Adresse."},
    {"ungueltigeIBAN",
     {601},
     "Feld '$<fieldName>$': Ungültige IBAN: IBAN muss aus zweistelligem Ländercode gefolgt von zweistelliger "
     "Prüfziffer gefolgt von der Basic Bank Account Number bestehen. Achten Sie auch darauf, keine Leerzeichen "
     "einzugeben."},
    {"ungueltigeIBAN",
     {602},
     "Feld '$<fieldName>$': Ungültige IBAN: Der angegebene Ländercode ist ungültig oder wird aktuell im "
     "TARVIK-Verfahren nicht unterstützt."},
    {"ungueltigeIBAN",
     {603},
     "Feld '$<fieldName>$': Ungültige IBAN: Die angegebene IBAN entspricht nicht dem für das angegebene Land "
     "definierten formalen Aufbau der IBAN."},
    {"ungueltigeIBAN",
     {604},
     "Feld '$<fieldName>$': Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen IBAN führt zu einer abweichenden "
     "Prüfziffer."},
    {"ungueltigeBIC",
     {101},
     "Feld '$<fieldName>$': Ungültiger BIC: Der formale Aufbau des angegebenen BIC ist ungültig."},
    {"ungueltigeBIC",
     {102},
     "Feld '$<fieldName>$': Ungültiger BIC: Der angegebene Ländercode ist ungültig oder wird aktuell im "
     "TARVIK-Verfahren nicht unterstützt."},
    {"ungueltigesDatumMMJJ",
     {0},
     "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: MM.JJ)."},
    {"ungueltigesDatumTTMMJJ",
     {0},
     "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: TT.MM.JJ)."},
    {"ungueltigeIDNummer", {0}, "Feld '$<fieldName>$': Ungültige Identifikationsnummer."},
    {"ungueltigeUStIDNr",
     {901},
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. Die UStIDNr "
     "muss mit zwei Großbuchstaben beginnen, dem Länderkürzel. Die folgenden Zeichen können Kleinbuchstaben, "
     "Großbuchstaben oder Ziffern, jedoch keine Leerzeichen, keine Sonderzeichen und keine Umlaute sein."},
    {"ungueltigeUStIDNr",
     {902},
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. In Deutschland "
     "muss die UStIDNr nach dem zweistelligen Länderkürzel genau 9 Zeichen enthalten."},
    {"ungueltigeUStIDNr",
     {903},
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. Die UStIDNr "
     "muss nach dem zweistelligen Länderkürzel mindestens 5 Zeichen enthalten."},
    {"ungueltigeUStIDNr",
     {904},
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. Die UStIDNr "
     "darf nach dem zweistelligen Länderkürzel maximal 12 Zeichen enthalten."},
    {"ungueltigeUStIDNr",
     {905},
     "Feld '$<fieldName>$': Ungültige UStIDNr: Die angegebene Umsatzsteuer-Identifikationsnummer ist ungültig."},
    {"ungueltigeDeutscheUStIDNr",
     {1101},
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. In Deutschland "
     "muss die UStIDNr genau 9 Ziffern enthalten."},
    {"ungueltigeDeutscheUStIDNr",
     {1102},
     "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist ungültig. In Deutschland "
     "besteht die UStIDNr aus 9 Ziffern, wobei die erste Ziffer von 0 verschieden ist."},
    {"ungueltigeDeutscheUStIDNr",
     {1103},
     "Feld '$<fieldName>$': Ungültige UStIDNr: Die angegebene Umsatzsteuer-Identifikationsnummer ist ungültig."},
    {"ungueltigeSteuernummer", {0}, "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben."},
    {"ungueltigeBundesfinanzamtsnummer",
     {201},
     "Feld '$<fieldName>$': Ungültige Bundesfinanzamtsnummer: Der formale Aufbau der angegebenen "
     "Bundesfinanzamtsnummer ist ungültig. Die Bundesfinanzamtsnummer ist als vierstellige Zahl anzugeben."},
    {"ungueltigeBundesfinanzamtsnummer",
     {202},
     "Feld '$<fieldName>$': Ungültige Bundesfinanzamtsnummer: Die Bundesfinanzamtsnummer ist ungültig oder wird "
     "aktuell im TARVIK-Verfahren nicht unterstützt."},
    {"ungueltigesLänderkürzel",
     {0},
     "Feld '$<fieldName>$': Ungültiges Länderkürzel: Das Länderkürzel ist ungültig oder wird aktuell im "
     "TARVIK-Verfahren nicht unterstützt."},
    {"ungueltigeBundessteuernummer",
     {0},
     "Feld '$<fieldName>$': Sie haben eine ungültige Bundessteuernummer angegeben."},
    {"ungueltigeVerfahrenskennung",
     {1201},
     "Feld '$<fieldName>$': Ungültige Verfahrenskennung bzw. Zulassungsnummer: Der formale Aufbau der angegebenen "
     "Verfahrenskennung bzw. Zulassungsnummer ist ungültig. Die Verfahrenskennung bzw. Zulassungsnummer muss genau 11 "
     "Ziffern enthalten."},
    {"ungueltigeVerfahrenskennung",
     {1202},
     "Feld '$<fieldName>$': Ungültige Verfahrenskennung bzw. Zulassungsnummer: Der formale Aufbau der angegebenen "
     "Verfahrenskennung bzw. Zulassungsnummer ist ungültig. Die Verfahrenskennung bzw. Zulassungsnummer besteht aus 11 "
     "Ziffern, wobei die erste Ziffer von 0 verschieden ist."},
    {"ungueltigeVerfahrenskennung",
     {1203},
     "Feld '$<fieldName>$': Ungültige Verfahrenskennung bzw. Zulassungsnummer: Die angegebene Verfahrenskennung bzw. "
     "Zulassungsnummer ist ungültig."},
    {"ungueltigeRegistrierungsnummer",
     {1301},
     "Feld '$<fieldName>$': Ungültige Registrierungsnummer: Der formale Aufbau der angegebenen Registrierungsnummer "
     "ist ungültig. Die Registrierungsnummer muss genau 11 Zeichen enthalten."},
    {"ungueltigeRegistrierungsnummer",
     {1302},
     "Feld '$<fieldName>$': Ungültige Registrierungsnummer: Der formale Aufbau der angegebenen Registrierungsnummer "
     "ist ungültig. Die Registrierungsnummer muss nach dem Präfix EU 9 Ziffern enthalten."},
    {"ungueltigeRegistrierungsnummer",
     {1303, 1304},
     "Feld '$<fieldName>$': Ungültige Registrierungsnummer: Die angegebene Registrierungsnummer ist ungültig."},
};

// Used for its key whatever the id, in place of the default row for that key.
const char* const NOPA_BUNDESSTEUERNUMMER = "Feld '$<fieldName>$': Die angegebene Bundessteuernummer ist ungültig.";

// Sets both the size of the number tables and the upper bound of the range checks. It has to grow
// along with the highest number in the rows, since baueTabelle writes to the index without
// checking it. The array has one element more than this value so that a number is its own index;
// element 0 is never filled.
constexpr std::int32_t MAX_FORMAL_NUMMER = 65;

using FormalTabelle = std::array<const char*, MAX_FORMAL_NUMMER + 1>;

// Turns the grouped rows into an array indexed by number, so that a lookup needs no search. Taking
// the rows by reference to an array lets the compiler deduce N and keeps the length for the
// range-based loop. Only pointers to string literals are stored, and these stay valid for the
// whole run of the program.
template <std::size_t N>
FormalTabelle baueTabelle(const FormalZeile (&zeilen)[N])
{
    // The empty braces set every entry to null, which is how NopaFehlerLookup recognises a number
    // without its own wording.
    FormalTabelle tabelle{};
    // All five slots of a row are visited and zeros are skipped. The row {17, 29, 41} thus writes
    // the same pointer to entries 17, 29 and 41, and its two padding zeros write nothing. If a
    // number occurred in two rows, the later one would win.
    for (const FormalZeile& zeile : zeilen)
        for (std::int32_t nummer : zeile.nummern)
            if (nummer > 0)
                tabelle[static_cast<std::size_t>(nummer)] = zeile.text;
    return tabelle;
}

// The local static is built by the first call, and the language guarantees that this happens once
// even with concurrent callers. It also makes the table usable while objects in other sources are
// still being initialized.
const FormalTabelle& defaultFormal()
{
    static const FormalTabelle tabelle = baueTabelle(DEFAULT_FORMAL);
    return tabelle;
}

// Built on first use like the default table, but with gaps: callers have to test an entry for null
// before making a string of it.
const FormalTabelle& nopaFormal()
{
    static const FormalTabelle tabelle = baueTabelle(NOPA_FORMAL);
    return tabelle;
}

// Decides whether a row answers a key and id. The key has to be equal in any case; the id is then
// either ignored or has to be among those listed.
bool passt(const VordefiniertZeile& zeile, const std::string& errorKey, std::int32_t fehlerId)
{
    if (errorKey != zeile.errorKey)
        return false;
    // With {0} any id fits, so "ungueltigeEmail" gets its template for 501 just as for any other
    // nonzero id.
    if (zeile.ids[0] == 0)
        return true;
    // Padding zeros are compared too, so an id of 0 would match a row such as {601}. That does not
    // happen because getFehlertext, the caller, returns early for 0.
    for (std::int32_t id : zeile.ids)
        if (id == fehlerId)
            return true;
    return false;
}

// Both branches are objects with static lifetime, and the result is a reference to the base class.
// Nothing is copied, so virtual calls through it still reach the overrides of NopaFehlerLookup.
const DefaultFehlerLookup& lookupFuer(const FormatpruefungKontext& kontext)
{
    return kontext.isQuelldatenart() ? nopaFehlerLookup : defaultFehlerLookup;
}

// The dollar signs around the placeholder in the templates are deliberately not part of this text,
// so they remain around the inserted name.
const std::string FIELD_NAME = "<fieldName>";

} // namespace

// The extern declarations in the header give these constants external linkage, which a const
// object at namespace scope would not have by default. They hold no data, so sharing them between
// callers needs no locking.
const DefaultFehlerLookup defaultFehlerLookup;
const NopaFehlerLookup nopaFehlerLookup;

DefaultFehlerLookup::~DefaultFehlerLookup() = default;

std::string DefaultFehlerLookup::getFehlertext(const std::string& errorKey, std::int32_t fehlerId) const
{
    // Tested before the key, so a valid result gives the empty text even with a key that has no
    // row.
    if (fehlerId == GUELTIG)
        return std::string();
    // For "ungueltigeRegistrierungsnummer" and 1304 the rows for 1301 and 1302 are passed over and
    // the one listing 1303 and 1304 answers.
    for (const VordefiniertZeile& zeile : DEFAULT_VORDEFINIERT)
        if (passt(zeile, errorKey, fehlerId))
            return zeile.text;
    // Reached for an unknown key and also for a known key with an unlisted id, such as
    // "ungueltigeBIC" with 103.
    throw std::runtime_error("Unbekannte Kombination aus errorKey '" + errorKey + "' und fehlerId '"
                             + std::to_string(fehlerId) + "'\n");
}

std::string DefaultFehlerLookup::getFormalFehlertext(std::int32_t nummer) const
{
    if (nummer == 0)
        return std::string();
    // Guards the array access below, which does no bounds check of its own. Negative numbers must
    // be caught before the cast to size_t would turn them into huge indexes.
    if (nummer < 0 || nummer > MAX_FORMAL_NUMMER)
        throw std::runtime_error("Unbekannte fehlerId '" + std::to_string(nummer) + "'\n");
    return defaultFormal()[static_cast<std::size_t>(nummer)];
}

NopaFehlerLookup::~NopaFehlerLookup() = default;

std::string NopaFehlerLookup::getFehlertext(const std::string& errorKey, std::int32_t fehlerId) const
{
    // The one key with its own wording here; other keys are answered by the base class.
    if (errorKey == ungueltigeBundessteuernummer)
        return NOPA_BUNDESSTEUERNUMMER;
    // Naming the base class bypasses virtual dispatch; an unqualified call would come back to this
    // method and recurse without end.
    return DefaultFehlerLookup::getFehlertext(errorKey, fehlerId);
}

std::string NopaFehlerLookup::getFormalFehlertext(std::int32_t nummer) const
{
    // The range test only protects the table access. Numbers outside it are not rejected here but
    // go on to the base class, which answers 0 with the empty text and throws for the rest.
    if (nummer > 0 && nummer <= MAX_FORMAL_NUMMER) {
        // A null entry means no special wording: 16 returns from here, while 18 falls through to
        // the default template.
        if (const char* text = nopaFormal()[static_cast<std::size_t>(nummer)])
            return text;
    }
    return DefaultFehlerLookup::getFormalFehlertext(nummer);
}

// The result still contains its placeholders. An exception for an unknown number reaches the
// caller.
std::string getFormatFehlertext(std::int32_t nummer, const FormatpruefungKontext& kontext)
{
    return lookupFuer(kontext).getFormalFehlertext(nummer);
}

// Key and id are passed on unchanged, so the choice of wording depends on the context alone. The
// field name is not filled in yet.
std::string getVordefiniertFehlertext(const std::string& errorKey, std::int32_t fehlerId,
                                      const FormatpruefungKontext& kontext)
{
    return lookupFuer(kontext).getFehlertext(errorKey, fehlerId);
}

// The name is asked for anew on each call; nothing is cached here.
std::string getFeldtextFuerKontext(const FormatpruefungKontext& kontext)
{
    return kontext.getDaten().getFeldtext(kontext.getFeld());
}

// With the display text Umsatz, "Feld '$<fieldName>$'" becomes "Feld '$Umsatz$'".
std::string replaceFieldName(const std::string& vorlage, const FormatpruefungKontext& kontext)
{
    return RegelStringUtils::ersetzeAlle(vorlage, FIELD_NAME, getFeldtextFuerKontext(kontext));
}

// Serves templates with a different placeholder style from the tables above. With the display text
// Umsatz and the value 12, "$Feld$: $Feld.Wert$" becomes "$Umsatz$: 12".
std::string replaceFeldPlatzhalter(const std::string& vorlage, const FormatpruefungKontext& kontext)
{
    const std::string mitWert = RegelStringUtils::ersetzeAlle(vorlage, "$Feld.Wert$", kontext.getWert());
    // The search text includes the dollar signs, so they are added again around the name to give
    // the same form as replaceFieldName leaves.
    return RegelStringUtils::ersetzeAlle(mitWert, "$Feld$", "$" + getFeldtextFuerKontext(kontext) + "$");
}

std::int32_t reportFormatFehler(const std::string& fehlerId, const std::string& vorlage,
                                const FormatpruefungKontext& kontext)
{
    // With hints only nothing is reported, so the message is not even built.
    if (kontext.isNurHinweise())
        return addFormalFehlerEintrag(kontext.getErgebnis(), fehlerId, kontext.getFeld(), vorlage, true);
    // The filled template is a temporary that lives until the call returns. The answer is the same
    // as in the branch for hints; only the entry in the result differs.
    return addFormalFehlerEintrag(kontext.getErgebnis(), fehlerId, kontext.getFeld(),
                                  replaceFieldName(vorlage, kontext), false);
}

std::int32_t addFormalFehlerEintrag(IErgebnis& ergebnis, const std::string& fehlerId, const IIdentifier& feld,
                                    const std::string& text, bool nurHinweise)
{
    if (!nurHinweise) {
        // Both clones are held by unique_ptr first, so that the first is freed if making the
        // second throws. The caller's field is only read and stays with the caller.
        std::unique_ptr<IIdentifier> erstes(feld.clone());
        std::unique_ptr<IIdentifier> zweites(feld.clone());
        // release() gives up ownership, so from here on the result object is responsible for both
        // pointers. They are separate objects, hence each can be deleted on its own.
        ergebnis.addFehler(IFormaleFehlerConstants::formalePruefung, fehlerId, erstes.release(), zweites.release(),
                           text, 1);
    }
    // Depends on the id alone, so callers get the same number whether or not an entry was added.
    return fehlerId == IFormaleFehlerConstants::testIDNummer ? 2 : 1;
}

} // namespace tarvikrules_27_0
