#pragma once

#include "rules/values/DarstellungsInformation.h"
#include "rules/values/DatumsText.h"
#include "rules/values/UngueltigeDarstellungsInformationException.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {

// The order of day, month and year in a presented date; empty when no order is given.
class DatumsReihenfolge {
public:
    DatumsReihenfolge() = default;
    explicit DatumsReihenfolge(std::vector<DatumsTeil> teile) : teile_(std::move(teile)) {}

    bool istLeer() const { return teile_.empty(); }
    const std::vector<DatumsTeil>& getTeile() const { return teile_; }

    // The pattern of a part: "yyyy" for the year, "M"/"MM" or "d"/"dd" by nullenOptional.
    static std::string musterFuerPosition(const DatumsTeil& teil, bool nullenOptional);

    // The first part is the day or the third is the month; false for an empty order.
    bool beginntMitTagOderEndetMitMonat() const;

private:
    std::vector<DatumsTeil> teile_;
};

// The date part of the presentation settings. The conversions without suffix go from the presented
// to the internal form, those ending in Zurueck from the internal to the presented form.
class DatumsDarstellung {
public:
    // Raises UngueltigeDarstellungsInformationException for inconsistent date settings.
    DatumsDarstellung(const DarstellungsInformation& info, int veranlagungsJahr);

    // 'J' year, 'M' month, 'T' day; any other letter raises std::runtime_error.
    static DatumsTeil teilFuerBuchstabe(char buchstabe);

    // Checks the settings again.
    void pruefe() const;

    std::string wandleDatumsformat(const std::string& format) const;
    std::string wandleDatum(const std::string& text, const std::string& format, bool teilbekannt, int jahr) const;
    std::string wandleDatumZurueck(const std::string& text, const std::string& format, bool teilbekannt,
                                   int jahr) const;
    std::string wandleDatumBereich(const std::string& text, const std::string& format,
                                   const std::string& internerTrenner, int jahreswechselArt) const;
    std::string wandleDatumBereichZurueck(const std::string& text, const std::string& format,
                                          const std::string& internerTrenner, int jahreswechselArt) const;

    std::string getDatumBereichTrenner(const std::string& standardTrenner) const;
    bool istDatumUmzustellen(const std::string& praesentationsFormat) const;

    std::size_t laengeDatum(const std::string& format) const;
    std::size_t laengeDatumsformat(const std::string& format) const;
    std::size_t laengeDatumBereichTrenner(const std::string& standardTrenner) const;
    std::size_t laengeDatumBereich(const std::string& format, const std::string& standardTrenner) const;
    std::size_t laengeDatumBereichsformat(const std::string& format, const std::string& standardTrenner) const;

    int getVeranlagungsJahr() const { return veranlagungsJahr_; }

private:
    // The text read as a date (completed with jahr when it has day and month only) and written in zielFormat.
    static std::string formatiereUm(DatumsText text, const std::string& zielFormat, int jahr);
    // The text read in quellFormat and written in zielFormat; with teilbekannt its unknown parts stay
    // unknown.
    static std::string wandleUm(const std::string& text, const std::string& quellFormat, const std::string& zielFormat,
                                bool teilbekannt, int jahr);

    std::string datumTrenner_;
    std::string datumBereichTrenner_;
    std::string nullenOptionalText_;
    DatumsReihenfolge reihenfolge_;
    bool datumNullenOptional_;
    int veranlagungsJahr_;
};

// The validated, typed presentation settings built from a DarstellungsInformation.
class DarstellungsEinstellungen {
public:
    // Raises UngueltigeDarstellungsInformationException for an inconsistent store.
    DarstellungsEinstellungen(char standardDezimalTrenner, const DarstellungsInformation& info, int veranlagungsJahr);

    char getDezimalTrenner() const { return dezimalTrenner_; }
    char getStandardDezimalTrenner() const { return standardDezimalTrenner_; }
    bool istDezimalTrennerGesetzt() const { return dezimalTrennerGesetzt_; }
    bool istDezimalTrennerKeinPunkt() const { return dezimalTrenner_ != '.'; }

    // The presentation texts of yes and no ("null" when not given); the field name is not looked at.
    const std::string& getWertWahr() const { return wertWahr_; }
    const std::string& getWertWahr(const std::string& feldname) const;
    const std::string& getWertFalsch() const { return wertFalsch_; }
    const std::string& getWertFalsch(const std::string& feldname) const;

    bool konvertiereSteuernummer() const { return konvertiereSteuernummer_; }
    bool konvertiereEnumerationen() const { return konvertiereEnumerationen_; }

    // The raw value for all fields, or "null".
    std::string getWert(const std::string& schluessel) const;

    // Conversions; each returns its input unchanged when the store holds no entry at all.
    std::string wandleDatum(const std::string& text, const std::string& format, bool teilbekannt) const;
    std::string wandleDatumZurueck(const std::string& text, const std::string& format, bool teilbekannt) const;
    std::string wandleDatumBereich(const std::string& text, const std::string& format,
                                   const std::string& internerTrenner, int jahreswechselArt) const;
    std::string wandleDatumBereichZurueck(const std::string& text, const std::string& format,
                                          const std::string& internerTrenner, int jahreswechselArt) const;
    std::string wandleDatumsformat(const std::string& format) const;

    std::string getDatumBereichTrenner(const std::string& standardTrenner) const;
    bool istDatumUmzustellen(const std::string& praesentationsFormat) const;

    std::size_t laengeDatum(const std::string& format) const;
    std::size_t laengeDatumsformat(const std::string& format) const;
    std::size_t laengeDatumBereich(const std::string& format, const std::string& standardTrenner) const;
    std::size_t laengeDatumBereichsformat(const std::string& format, const std::string& standardTrenner) const;

private:
    DarstellungsInformation info_;
    DatumsDarstellung datum_;
    bool konvertiereSteuernummer_;
    bool konvertiereEnumerationen_;
    bool dezimalTrennerGesetzt_;
    std::string wertWahr_;
    std::string wertFalsch_;
    char standardDezimalTrenner_;
    char dezimalTrenner_;
};

} // namespace tarvikrules_27_0
