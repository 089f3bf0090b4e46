/*
 * Gives the formal checks one shared spelling for their ids, so that a typing slip in a constant's
 * name stops the build instead of producing an id nobody recognises. The members are static
 * inline, so all translation units that include the header use the same string objects and need no
 * separate definition. They are built by dynamic initialisation, so a static object elsewhere must
 * not read them in its own constructor, where they may not exist yet. Changing a literal changes
 * the id itself, while renaming a constant touches code alone. One id contains umlauts, so its
 * bytes depend on this file's encoding.
 */
#pragma once

#include <string>

namespace tarvikrules_27_0 {

// The ids of the formal errors; each constant's value is its own name (the id text). Built at load.
class IFormaleFehlerConstants {
public:
    // All data here is static, so an object of this class carries no ids of its own. The virtual
    // destructor lets a derived object be deleted through a pointer to this class.
    virtual ~IFormaleFehlerConstants() = default;

    // Run-level checks of the check command.
    static inline const std::string feldUnbekannt = "feldUnbekannt";
    static inline const std::string falscheAnzahlIndices = "falscheAnzahlIndices";
    // From here on the range ids come in pairs, one for each end of a range, so a finding tells
    // which limit was broken and not merely that the number lies outside.
    static inline const std::string zuKleineKontextnummer = "zuKleineKontextnummer";
    static inline const std::string zuGrosseKontextnummer = "zuGrosseKontextnummer";
    static inline const std::string zuKleineLfdNummer = "zuKleineLfdNummer";
    static inline const std::string zuGrosseLfdNummer = "zuGrosseLfdNummer";
    static inline const std::string zuKleineZeile = "zuKleineZeile";
    static inline const std::string zuGrosseZeile = "zuGrosseZeile";
    // A missing USB and a USB given although the maximum is zero have ids apart from the two range
    // ids that follow, because neither is a matter of a number lying outside a range.
    static inline const std::string keinUsbAngegeben = "keinUsbAngegeben";
    static inline const std::string usbAngegebenBeiMaxUsbNull = "usbAngegebenBeiMaxUsbNull";
    static inline const std::string zuKleinerUsb = "zuKleinerUsb";
    static inline const std::string zuGrosserUsb = "zuGrosserUsb";
    // Excess length has several ids: this one in the run-level group, zahlZuLang among the numbers
    // and stringZuLang among the texts. They are different strings, so a test for one does not
    // catch the others.
    static inline const std::string wertZuLang = "wertZuLang";
    static inline const std::string feldLeer = "feldLeer";
    static inline const std::string fuehrendesBlank = "fuehrendesBlank";
    static inline const std::string nachfolgendesBlank = "nachfolgendesBlank";
    // The id begins with a capital letter, unlike its neighbours. String comparison is
    // case-sensitive, so code that matches on it must keep this spelling.
    static inline const std::string ZeichenNichtImZeichensatz = "ZeichenNichtImZeichensatz";

    // Number formats.
    static inline const std::string zahlHatUngueltigeZeichen = "zahlHatUngueltigeZeichen";
    static inline const std::string zahlZuLang = "zahlZuLang";
    static inline const std::string zahlZuKurz = "zahlZuKurz";
    static inline const std::string stelligkeitZuLang = "stelligkeitZuLang";
    static inline const std::string zahlMitVorzeichen = "zahlMitVorzeichen";
    static inline const std::string zahlMitPlus = "zahlMitPlus";
    static inline const std::string zahlIstNull = "zahlIstNull";
    // A zero written with a sign, for example "-0", has an id apart from both zahlIstNull and
    // zahlMitVorzeichen.
    static inline const std::string zahlNullEnthaeltVorzeichen = "zahlNullEnthaeltVorzeichen";
    static inline const std::string zahlHatFuehrendeNullen = "zahlHatFuehrendeNullen";
    static inline const std::string zahlHatDezimalTrenner = "zahlHatDezimalTrenner";
    static inline const std::string zahlOhneDezimalTrenner = "zahlOhneDezimalTrenner";
    static inline const std::string zahlZuvieleVorkommastellen = "zahlZuvieleVorkommastellen";
    static inline const std::string zahlFalscheAnzahlNachkommastellen = "zahlFalscheAnzahlNachkommastellen";
    static inline const std::string zahlZuKlein = "zahlZuKlein";
    static inline const std::string zahlZuGross = "zahlZuGross";

    // Text formats (the length limits also for predefined types).
    static inline const std::string stringFalschesMuster = "stringFalschesMuster";
    static inline const std::string stringMitNewline = "stringMitNewline";
    static inline const std::string stringZuKurz = "stringZuKurz";
    static inline const std::string stringZuLang = "stringZuLang";

    // Yes and yes/no fields.
    static inline const std::string feldJaFalsch = "feldJaFalsch";
    static inline const std::string feldJaNeinFalsch = "feldJaNeinFalsch";

    // Dates and date ranges.
    static inline const std::string datumFalsch = "datumFalsch";
    static inline const std::string datumFormatFalsch = "datumFormatFalsch";
    static inline const std::string datumBereichDatumFalsch = "datumBereichDatumFalsch";
    static inline const std::string datumBereichFormatFalsch = "datumBereichFormatFalsch";
    static inline const std::string datumBereichNichtGueltig = "datumBereichNichtGueltig";
    static inline const std::string datumBereichTrennerFehlt = "datumBereichTrennerFehlt";

    // Predefined field types: the error keys of their verifiers.
    static inline const std::string ungueltigeBIC = "ungueltigeBIC";
    static inline const std::string ungueltigeBundesfinanzamtsnummer = "ungueltigeBundesfinanzamtsnummer";
    static inline const std::string ungueltigeBundessteuernummer = "ungueltigeBundessteuernummer";
    static inline const std::string ungueltigesDatumMMJJ = "ungueltigesDatumMMJJ";
    static inline const std::string ungueltigesDatumTTMMJJ = "ungueltigesDatumTTMMJJ";
    static inline const std::string ungueltigeDeutscheUStIDNr = "ungueltigeDeutscheUStIDNr";
    static inline const std::string ungueltigeEmail = "ungueltigeEmail";
    static inline const std::string ungueltigeIBAN = "ungueltigeIBAN";
    // Not to be confused with testIDNummer further down, which is a notice and not an error key.
    static inline const std::string ungueltigeIDNummer = "ungueltigeIDNummer";
    // The id holds the ISO-8859-15 letters ä and ü; the C++ name spells them out.
    static inline const std::string ungueltigesLaenderkuerzel = "ungueltigesLänderkürzel";
    static inline const std::string ungueltigeRegistrierungsnummer = "ungueltigeRegistrierungsnummer";
    static inline const std::string ungueltigeSteuernummer = "ungueltigeSteuernummer";
    static inline const std::string ungueltigeUStIDNr = "ungueltigeUStIDNr";
    static inline const std::string ungueltigeVerfahrenskennung = "ungueltigeVerfahrenskennung";

    // The rule path of every formal error (not an error id itself).
    static inline const std::string formalePruefung = "formalePruefung";
    // The notice that a test identification number was given; a check reporting it answers 2.
    static inline const std::string testIDNummer = "testIDNummer";

    // Part of the set, reported by no check of this library.
    static inline const std::string datumBereichAnfangVor1960 = "datumBereichAnfangVor1960";
    // These ids share the prefix datumBereich with those of the date group above, so ids have to
    // be compared as a whole and not by their beginning.
    static inline const std::string datumBereichEndeNachVZPlusEins = "datumBereichEndeNachVZPlusEins";
    static inline const std::string datumBereichEndeVorAnfang = "datumBereichEndeVorAnfang";
    static inline const std::string datumBereichUmfasstMehrAlsEinJahr = "datumBereichUmfasstMehrAlsEinJahr";
    static inline const std::string pflichtFeldNichtVorhanden = "pflichtFeldNichtVorhanden";
    static inline const std::string pflichtFeldPruefung = "pflichtFeldPruefung";
    static inline const std::string wertNurLeerzeichen = "wertNurLeerzeichen";
};

} // namespace tarvikrules_27_0
