/*
 * Reads and replaces the day, month or year inside a date text, guided by its format. With a
 * separator, format and value are split alike and the part is addressed by its piece index;
 * without one, the letter's positions in the format are applied to the value. Filling in,
 * restoring and completing dates all go through the same read and write functions, so a mismatch
 * between value and format surfaces there as an exception. The check of a date against its kind
 * only reads.
 */
#include "rules/values/TeilbekanntesDatum.h"

#include "rules/values/DatumsUtils.h"
#include "rules/values/RegelStringUtils.h"

#include <stdexcept>

namespace tarvikrules_27_0 {
namespace TeilbekanntesDatum {

namespace {

std::runtime_error passtNicht(const DatumsText& datum)
{
    return std::runtime_error("Der Datumswert '" + datum.getWert() + "' passt nicht zum Format '" + datum.getFormat()
                              + "'.");
}

std::vector<std::string> stuecke(const std::string& text, char trenner)
{
    std::vector<std::string> ergebnis;
    RegelStringUtils::teile(text, trenner, ergebnis);
    return ergebnis;
}

} // namespace

std::size_t positionDesTeils(const std::string& format, char trenner, const DatumsTeil& teil)
{
    const std::vector<std::string> teile = stuecke(format, trenner);
    for (std::size_t i = 0; i < teile.size(); ++i) {
        // The first matching piece wins. The index found in the format is then used on the pieces
        // of the value, so both must list their parts in the same order.
        if (teil.kommtVorIn(teile[i])) {
            return i;
        }
    }
    throw std::runtime_error("Illegales TeilbekanntesDatum " + format + ", " + std::string(1, trenner));
}

std::string teilText(const DatumsText& datum, const DatumsTeil& teil)
{
    const std::string format = datum.getFormat();
    const std::string wert = datum.getWert();
    // Leaves early because positionDesTeils throws for a part that the format lacks.
    if (!teil.kommtVorIn(format)) {
        return std::string();
    }
    const std::string s = DatumsUtils::trennerDesFormats(format);
    if (s.empty()) {
        const auto von = format.find(teil.getKennung());
        const auto bis = format.rfind(teil.getKennung());
        // bis is the zero-based position of the letter's last occurrence, so the value must be at
        // least bis + 1 long. A letter at positions 2 to 3 takes two characters from position 2; a
        // longer value is accepted.
        if (bis >= wert.size()) {
            throw passtNicht(datum);
        }
        return wert.substr(von, bis - von + 1);
    }
    const std::vector<std::string> teile = stuecke(wert, s[0]);
    const std::size_t index = positionDesTeils(format, s[0], teil);
    if (index >= teile.size()) {
        throw passtNicht(datum);
    }
    return teile[index];
}

bool istTeilUnbekannt(const DatumsText& datum, const DatumsTeil& teil)
{
    return teilText(datum, teil) == teil.getUnbekanntText();
}

bool istJahrUnbekannt(const DatumsText& datum)
{
    return istTeilUnbekannt(datum, DatumsTeil::JAHR);
}

bool setzeTeil(DatumsText& datum, const DatumsTeil& teil, const std::string& neu)
{
    const std::string format = datum.getFormat();
    const std::string alt = datum.getWert();
    std::string wert = alt;
    const std::string s = DatumsUtils::trennerDesFormats(format);
    if (s.empty()) {
        const auto pos = format.find(teil.getKennung());
        // The width written is that of neu, not that of the field in the format. The caller must
        // pass a text as wide as the field, or neighbouring characters are overwritten or old ones
        // remain.
        if (pos == std::string::npos || pos + neu.size() > wert.size()) {
            throw passtNicht(datum);
        }
        wert.replace(pos, neu.size(), neu);
    } else {
        std::vector<std::string> teile = stuecke(wert, s[0]);
        const std::size_t index = positionDesTeils(format, s[0], teil);
        if (index >= teile.size()) {
            throw passtNicht(datum);
        }
        // Here the whole piece is exchanged, so neu may have another length than the old text.
        teile[index] = neu;
        wert = RegelStringUtils::verbinde(teile, s);
    }
    datum.setzeWert(wert);
    return wert != alt;
}

bool setzeTeilWennUnbekannt(DatumsText& datum, const DatumsTeil& teil, const std::string& neu)
{
    // The format is checked first because setzeTeil throws when the part is missing.
    if (!teil.kommtVorIn(datum.getFormat()) || !istTeilUnbekannt(datum, teil)) {
        return false;
    }
    return setzeTeil(datum, teil, neu);
}

// Replaced parts are appended in the order day, month, year. Handing the same list to
// setzeTeileUnbekannt later puts the markers back.
void ermittleUnbekannteTeile(DatumsText& datum, std::vector<DatumsTeil>& teile)
{
    if (setzeTeilWennUnbekannt(datum, DatumsTeil::TAG, "01")) {
        teile.push_back(DatumsTeil::TAG);
    }
    if (setzeTeilWennUnbekannt(datum, DatumsTeil::MONAT, "01")) {
        teile.push_back(DatumsTeil::MONAT);
    }
    // 2000 is a leap year, so a 29 February with unknown year still becomes a real date.
    if (setzeTeilWennUnbekannt(datum, DatumsTeil::JAHR, "2000")) {
        teile.push_back(DatumsTeil::JAHR);
    }
}

int setzeTeileUnbekannt(DatumsText& datum, const std::vector<DatumsTeil>& teile)
{
    for (const DatumsTeil& teil : teile) {
        // Overwrites whatever the part holds by now. A listed part that the format lacks makes
        // setzeTeil throw, with the earlier parts already changed.
        setzeTeil(datum, teil, teil.getUnbekanntText());
    }
    return static_cast<int>(teile.size());
}

void vervollstaendige(DatumsText& datum, const DatumBereichGrenze& grenze)
{
    // The month has to be filled before the day, since the last day depends on it. An unknown year
    // is left as it is.
    setzeTeilWennUnbekannt(datum, DatumsTeil::MONAT, grenze.getStandardMonat());
    if (istTeilUnbekannt(datum, DatumsTeil::TAG)) {
        // The day is set to "01" for both ends, so letzterTagDesMonats gets a text without an
        // unknown day.
        setzeTeil(datum, DatumsTeil::TAG, "01");
        if (grenze == DatumBereichGrenze::Ende) {
            setzeTeil(datum, DatumsTeil::TAG, DatumsUtils::letzterTagDesMonats(datum));
        }
    }
}

// The parts are compared as exact texts, so "0" and "00" lead to different numbers. A part missing
// from the format is empty and counts as known. The first matching test decides, so the order of
// the tests fixes which error is reported when several apply.
int pruefeArt(const DatumsText& datum, TeilBekanntArt art)
{
    const std::string tag = teilText(datum, DatumsTeil::TAG);
    const std::string monat = teilText(datum, DatumsTeil::MONAT);
    const std::string jahr = teilText(datum, DatumsTeil::JAHR);
    const bool j0 = jahr == "0000";
    const bool m00 = monat == "00";
    const bool m0 = monat == "0";
    const bool t00 = tag == "00";
    const bool t0 = tag == "0";
    switch (art) {
    case TEILBEKANNT_BEKANNT: return 0;
    case TEILBEKANNT_TAG_OPTIONAL:
        if (t0)
            return 60;
        if (m0)
            return 54;
        if (m00)
            return 53;
        if (j0)
            return 55;
        return 0;
    case TEILBEKANNT_MONAT_OPTIONAL:
        if (t0)
            return m00 ? 61 : 60;
        if (m0)
            return t00 ? 59 : 57;
        if (m00 && !t00)
            return 56;
        if (j0)
            return 55;
        return 0;
    case TEILBEKANNT_JAHR_OPTIONAL:
        if (j0) {
            // An unknown year requires month and day to be unknown too: year "0000", month "05",
            // day "00" gives 58, while "0000", "00", "00" passes all tests and gives 0.
            if ((!m00 && !m0) || (!t00 && !t0))
                return 58;
            if (t0)
                return 61;
        }
        if (t0)
            return (m00 || m0) ? 61 : 60;
        if (m0)
            return t00 ? (j0 ? 62 : 59) : 57;
        if (m00 && !t00)
            return 56;
        return 0;
    default: throw std::runtime_error("Unbekannte Art der Teilbekanntheit: '" + std::to_string(art));
    }
}

} // namespace TeilbekanntesDatum
} // namespace tarvikrules_27_0
