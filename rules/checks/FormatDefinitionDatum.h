#pragma once

#include "rules/checks/FormatAttribute.h"
#include "rules/checks/FormatBeschreibungen.h"
#include "rules/meta/FormatDefinitionArten.h"
#include "rules/values/DatumsMuster.h"

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

// The format of a date after a pattern of the letters d, M and y ("dd.MM.yyyy", "dd.MM."), with
// optionally unknown parts ("00", "0000") and an optional lower limit of the year 1900. A year is written
// "yyyy": a pattern with any other run of y ("d.M.yy") raises std::invalid_argument.
class FormatDefinitionDatum : public FormatDefinitionBasis<IFormatDefinitionDatum> {
public:
    explicit FormatDefinitionDatum(const FormatDatenDatum& daten);

    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung& meta) const override;
    std::int32_t getTyp() const override { return 2; }
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung, bool nachDarstellung,
                            const IDefdatenSteuernummer* defdaten) const override;

    // The pattern unchanged; for a range the pattern of each of its two dates.
    std::string getFormat() const override { return muster_; }
    // The placeholder of the required format in the message templates.
    virtual std::string getFormatPlatzhalter() const { return "<dateFormat>"; }
    bool istTeilbekannt() const override { return teilBekanntArt_ != 0; }

    // The pattern as messages show it: "dd.MM.yyyy" and "d.M.yyyy" give "TT.MM.JJJJ".
    static std::string bildeMeldungsformat(const std::string& muster);

protected:
    FormatDefinitionDatum(std::string muster, bool jahrAb1900, std::int32_t teilBekanntArt);

    // Reports the template of the number with the required format in place of the placeholder.
    std::int32_t meldeFehler(const FormatpruefungKontext& kontext, const std::string& meldeformat, std::int32_t nummer,
                             const std::string& fehlerId) const;
    // The read pattern of a format: one of the two kept with the definition, else the shared one.
    const DatumsMuster& lesemuster(const std::string& format) const;

    std::string muster_;
    bool jahrAb1900_;
    std::int32_t teilBekanntArt_;
    // The pattern read once: as it stands, and completed by the year as values without year are.
    DatumsMuster lesemuster_;
    DatumsMuster lesemusterMitJahr_;
};

// The format of a date range: two dates of one pattern joined by a separator ("01.04-30.06"); a
// range may cross the turn of the year.
class FormatDefinitionDatumBereich : public FormatDefinitionDatum {
public:
    explicit FormatDefinitionDatumBereich(const FormatDatenDatumBereich& daten);

    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung& meta) const override;
    std::int32_t getTyp() const override { return 3; }
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung, bool nachDarstellung,
                            const IDefdatenSteuernummer* defdaten) const override;

    std::string getFormatPlatzhalter() const override { return "<timeIntervalFormat>"; }
    bool istBereich() const override { return true; }
    // The descriptor's separator, not the configured one.
    std::string getTrenner() const override { return trenner_; }
    // 0 none; 1 the end moves into the next year, 2 the start into the previous year, when the end
    // falls before the start.
    int getJahreswechselArt() const override { return jahreswechselArt_; }

private:
    std::string trenner_;
    std::int32_t jahreswechselArt_;
};

} // namespace tarvikrules_27_0
