/*
 * Supplies stub formats and hand-made tables from which the tests build real metadata objects. A
 * StubFormat descriptor drives each stub; stubFabrik picks the class by format kind, and checks
 * and conversions leave their traces in StubProtokoll. Tabellen fills its records in the
 * constructor and baue passes them on together with the factory, so a test can alter records
 * between these two steps.
 */
#include "MetaTestTabellen.h"

#include "rules/meta/FormatDefinitionArten.h"
#include "rules/meta/FormatpruefungKontext.h"
#include "rules/meta/IErgebnis.h"
#include "rules/values/IDaten.h"

#include <algorithm>
#include <map>

namespace tarvikrules_27_0 {
namespace test {

const StubFormat ZAHL2{"Zahl", 1, 13, 0, 0, 0, 2, {}, "", "", "", ""};
// The attributes 1 and 5 differ from the getter lengths 6 and 7, so a result shows which source
// was read. Values longer than 5 are refused.
const StubFormat TEXT5{"String", 1, 5, 6, 7, 5, 0, {}, "", "", "", ""};
const StubFormat DATUM{"Datum", 10, 10, 0, 0, 0, 0, {}, "", "", "dd.MM.yyyy", ""};
const StubFormat DATUMBEREICH{"DatumBereich", 11, 11, 0, 0, 0, 0, {}, "", "", "dd.MM", "-"};
const StubFormat JA{"Ja", 1, 1, 0, 0, 0, 0, {}, "X", "", "", ""};
const StubFormat JANEIN{"JaNein", 1, 1, 0, 0, 0, 0, {}, "1", "2", "", ""};
const StubFormat STEUERNUMMER{"Steuernummer", 10, 13, 0, 0, 0, 0, {}, "", "", "", ""};
const StubFormat ENUM{"Enumeration", 1, -1, 0, 0, 0, 0, {"01", "1", "123"}, "", "", "", ""};
const StubFormat ENUM_LEER{"Enumeration", 1, -1, 0, 0, 0, 0, {}, "", "", "", ""};

StubProtokoll& StubProtokoll::get()
{
    // Created on first use and then shared by all stubs for the rest of the process; values stay
    // until the next check or conversion overwrites them.
    static StubProtokoll protokoll;
    return protokoll;
}

namespace {

// Basis is the interface to implement, so one body serves plain, text and date formats. Only a
// reference to the descriptor is kept, so the descriptor must outlive the definition.
template <typename Basis>
class StubDefinition : public Basis {
public:
    StubDefinition(std::int32_t art, const StubFormat& format) : art_(art), format_(format)
    {
        // Texts are stored as std::string, since a const char* in the any would not match a cast
        // to std::string.
        werte_["Feldtyp"] = std::string(format.feldtyp);
        werte_["MinLaenge"] = format.minLaengeAttribut;
        werte_["MaxLaenge"] = format.maxLaengeAttribut;
        werte_["Nachkommastellen"] = format.nachkommastellen;
        werte_["Zusatzpruefung"] = std::string("vom Format");
        if (art == 4 || art == 5)
            werte_["WertWahr"] = std::string(format.wertWahr);
        if (art == 5)
            werte_["WertFalsch"] = std::string(format.wertFalsch);
        if (art == 7)
            werte_["EnumerationWerte"] = format.werte;
    }

    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung&) const override
    {
        // Recorded before the value is judged, so a failed check is counted and traceable too.
        StubProtokoll& protokoll = StubProtokoll::get();
        protokoll.feldName = kontext.getFeld().getName();
        protokoll.indizes = kontext.getFeld().getIndizes();
        protokoll.usb = kontext.getFeld().getUsb();
        ++protokoll.pruefungen;
        if (istGueltig(kontext.getWert()))
            return 0;
        // When only hints are wanted, no error is added and the return value 1 alone tells of the
        // failure.
        if (!kontext.isNurHinweise())
            kontext.getErgebnis().addFehler("formalePruefung", "stubFehler", kontext.getFeld().clone(),
                                            kontext.getFeld().clone(),
                                            "Fehler in " + kontext.getDaten().getFeldtext(kontext.getFeld()) + ": " +
                                                kontext.getWert(),
                                            1);
        return 1;
    }

    const boost::any& getWert(const std::string& schluessel) const override
    {
        // The method returns a reference, so an unknown key needs an empty value that outlives the
        // call.
        static const boost::any leer;
        const auto it = werte_.find(schluessel);
        return it == werte_.end() ? leer : it->second;
    }

    std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override
    {
        return std::string();
    }

    // Enumerations report the text type, matching the StubText that the factory makes for them;
    // art_ itself stays 7, so their values are still checked against the list.
    std::int32_t getTyp() const override { return art_ == 7 ? 1 : art_; }

    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen&, bool nachDarstellung,
                            const IDefdatenSteuernummer* defdaten) const override
    {
        StubProtokoll::get().konvertiert = wert;
        // Only tax numbers are altered. They need the tax-number data in one direction only;
        // towards the presentation form null is accepted.
        if (art_ == 6) {
            if (defdaten == nullptr && !nachDarstellung)
                throw std::runtime_error("Die Convert-Methode im SteuernummerVerifier benötigt eine gültige "
                                         "defdatenSteuernummer! (IMetafeld::convert)");
            return "K:" + wert;
        }
        return wert;
    }

protected:
    const StubFormat& format() const { return format_; }

private:
    // The length limit comes first and counts bytes. An empty value passes for numbers and tax
    // numbers, as all_of holds for an empty range, but an enumeration needs an exact match: "1"
    // and "01" are different values.
    bool istGueltig(const std::string& wert) const
    {
        if (format_.pruefLaenge > 0 && static_cast<int>(wert.size()) > format_.pruefLaenge)
            return false;
        if (art_ == 0 || art_ == 6)
            return std::all_of(wert.begin(), wert.end(),
                               [](char c) { return (c >= '0' && c <= '9') || c == ','; });
        if (art_ == 7)
            return std::find(format_.werte.begin(), format_.werte.end(), wert) != format_.werte.end();
        return true;
    }

    std::int32_t art_;
    const StubFormat& format_;
    std::map<std::string, boost::any> werte_;
};

class StubText : public StubDefinition<IFormatDefinitionText> {
public:
    using StubDefinition::StubDefinition;
    std::int32_t getMinLaenge() const override { return format().minLaenge; }
    std::int32_t getMaxLaenge() const override { return format().maxLaenge; }
};

class StubDatum : public StubDefinition<IFormatDefinitionDatum> {
public:
    using StubDefinition::StubDefinition;
    std::string getFormat() const override { return format().datumsFormat; }
    bool istTeilbekannt() const override { return false; }
    // Wrapped in std::string to compare characters instead of addresses. A separator makes the
    // format a range, as "-" does for DATUMBEREICH.
    bool istBereich() const override { return std::string(format().trenner) != ""; }
    std::string getTrenner() const override { return format().trenner; }
};

const std::uint32_t NULL_LISTE[] = {0};
const std::uint32_t ZWEI_LISTE[] = {2};
// The null entry marks the end, since the configuration receives the array without a length.
const char* const BEDINGUNGEN[] = {"BedingungX", nullptr};

} // namespace

IFormatDefinition* stubFabrik(std::int32_t art, const void* beschreibung)
{
    // The cast is unchecked: beschreibung has to point to a StubFormat. The result is a new object
    // that the caller has to take over.
    const StubFormat& format = *static_cast<const StubFormat*>(beschreibung);
    switch (art) {
    case 1:
    case 7:
        return new StubText(art, format);
    case 2:
    case 3:
        return new StubDatum(art, format);
    case 0:
    case 4:
    case 5:
    case 6:
        return new StubDefinition<IFormatDefinition>(art, format);
    default:
        return nullptr;
    }
}

MetaFeldSatz feldSatz(int nummer, const char* name, const char* pfad, int maxZeile, int art, const StubFormat* format)
{
    // The braces give members not set below a defined start value, so that flags, counts and lists
    // are not left to chance.
    MetaFeldSatz satz{};
    // This number is also what the field answers for "Validierung", such as 0 for A1.
    satz.Validierung = nummer;
    satz.UniqueName = name;
    // Only the pointers are stored, so the texts must outlive the record; string literals do.
    satz.PfadName = pfad;
    satz.MaxZeile = maxZeile;
    satz.formatArt = art;
    satz.formatBeschreibung = format;
    satz.FormatKennzeichen = "C";
    satz.Sonderdruck = "";
    satz.EingefuegtKennzeichen = "";
    satz.VordruckZeilennummer = "0";
    satz.NutzdatenFeld = true;
    satz.KZ = nullptr;
    satz.SB = nullptr;
    satz.DruckText = "Druck";
    satz.OberflaechenText = "Oberflaeche";
    return satz;
}

Tabellen::Tabellen()
{
    konfiguration = MetaKonfiguration{"1.0", ',', false, false, BEDINGUNGEN, "77", "Test", 2012, 2012, "", "app",
                                      "9.9", "", 1, -1, "servlet", "host", true, false, false, true};
    // The record with the null path ends the table. The final 1 at /B marks the entity whose
    // instances share their texts.
    container = {{"/A", 1, -1, "", 0},       {"/A/G", 0, -1, "", 0},      {"/B", 3, 4, "", 1},
                 {"/B/G", 0, -1, "", 0},     {"/B/Regeln", 0, -1, "", 0}, {nullptr, -1, -1, nullptr, 0}};
    // Numbers match positions, 0 to 8. Rule references name fields by number (4 is B1) and tests
    // index the vector the same way (5 is B2), so new fields belong before the closing empty
    // record and after B5.
    felder = {feldSatz(0, "A1", "/A/G/A1", 1, 0, &ZAHL2),
              feldSatz(1, "A2", "/A/G/A2", 99, 1, &TEXT5),
              feldSatz(2, "A3", "/A/G/A3", 1, 2, &DATUM),
              feldSatz(3, "A4", "/A/G/A4", 1, 5, &JANEIN),
              feldSatz(4, "B1", "/B/G/B1", 1, 4, &JA),
              feldSatz(5, "B2", "/B/G/B2", 1, 7, &ENUM),
              feldSatz(6, "B3", "/B/G/B3", 1, 6, &STEUERNUMMER),
              feldSatz(7, "B4", "/B/G/B4", 1, 3, &DATUMBEREICH),
              feldSatz(8, "B5", "/B/G/B5", 1, 7, &ENUM_LEER),
              MetaFeldSatz{}};
    // A1: mandatory by its flag and its lists; B1: on form 2 of its entity only.
    felder[0].istPflichtfeld = true;
    // Count and list belong together: a count larger than the array would lead to reads past its
    // end.
    felder[0].anzahlPflichtfeld = 1;
    felder[0].Pflichtfeld = NULL_LISTE;
    felder[0].anzahlVordruckPflichtfeld = 1;
    felder[0].VordruckPflichtfeld = NULL_LISTE;
    felder[0].KZ = "1,1,110";
    felder[0].SB = "1,1,11";
    felder[4].anzahlVordruckPflichtfeld = 1;
    felder[4].VordruckPflichtfeld = ZWEI_LISTE;
    felder[4].KZ = "1,1,210;2,1,220;4,1,240";
    // Just the end record, so the standard tables hold no rules.
    regeln = {MetaRegelSatz{}};
}

std::unique_ptr<MetaDatenartVZApp> Tabellen::baue() const
{
    // Two levels of end marks: null closes the array of tables, an empty record closes each table.
    // The arrays exist only until baue returns, so their addresses are good for the constructor
    // call alone.
    const MetaFeldSatz* const feldTabellen[] = {felder.data(), nullptr};
    const MetaRegelSatz* const regelTabellen[] = {regeln.data(), nullptr};
    return std::make_unique<MetaDatenartVZApp>(konfiguration, feldTabellen, regelTabellen, container.data(),
                                               &stubFabrik);
}

// The temporary tables are gone once this returns, so the metadata must manage without their
// vectors; the descriptors, lists and literals they point to are static and remain.
std::unique_ptr<MetaDatenartVZApp> baueStandard() { return Tabellen().baue(); }

} // namespace test
} // namespace tarvikrules_27_0
