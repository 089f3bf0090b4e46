/*
 * Completes partly given dates by changing a value and its format in step, so that the parser can
 * read them afterwards. The separator is derived afresh from the current format in each
 * completion. The year goes to the back, month and day to the front.
 */
#include "rules/values/DatumsText.h"

#include "rules/values/DatumsUtils.h"
#include "rules/values/RegelStringUtils.h"

#include <utility>

namespace tarvikrules_27_0 {

using RegelStringUtils::endetMit;

const DatumsTeil DatumsTeil::JAHR('y', "0000");
const DatumsTeil DatumsTeil::MONAT('M', "00");
const DatumsTeil DatumsTeil::TAG('d', "00");

DatumsTeil::DatumsTeil(char kennung, std::string unbekanntText)
    : kennung_(kennung), unbekanntText_(std::move(unbekanntText))
{
}

bool DatumsTeil::kommtVorIn(const std::string& text) const
{
    return text.find(kennung_) != std::string::npos;
}

DatumsText::DatumsText(std::string wert, std::string format) : wert_(std::move(wert)), format_(std::move(format))
{
}

void DatumsText::ergaenzeJahr(int jahr)
{
    if (format_.find('y') != std::string::npos) {
        return;
    }
    const std::string s = DatumsUtils::trennerDesFormats(format_);
    // Only the format is asked about the separator, so the value must already agree with it;
    // angleichenTrenner sees to that. "01.05." with "dd.MM." becomes "01.05.2024".
    if (!endetMit(format_, s)) {
        format_ += s;
        wert_ += s;
    }
    format_ += "yyyy";
    wert_ += std::to_string(jahr);
}

void DatumsText::ergaenzeMonatUndTag(const DatumBereichGrenze& grenze)
{
    const std::string s = DatumsUtils::trennerDesFormats(format_);
    if (format_.find('M') == std::string::npos) {
        format_ = "MM" + s + format_;
        wert_ = grenze.getStandardMonat() + s + wert_;
    }
    // Runs after the month is in place, since the last day depends on it. The format is extended
    // first so that the probe text fits it: "02.2024" is tried as "01.02.2024" and becomes
    // "29.02.2024" for the end.
    if (format_.find('d') == std::string::npos) {
        format_ = "dd" + s + format_;
        const std::string tag = grenze == DatumBereichGrenze::Anfang
                                    ? std::string("01")
                                    : DatumsUtils::letzterTagDesMonats(DatumsText("01" + s + wert_, format_));
        wert_ = tag + s + wert_;
    }
}

void DatumsText::angleichenTrenner()
{
    const std::string s = DatumsUtils::trennerDesFormats(format_);
    if (endetMit(wert_, s) && !endetMit(format_, s)) {
        format_ += s;
    } else if (endetMit(format_, s) && !endetMit(wert_, s)) {
        wert_ += s;
    }
}

} // namespace tarvikrules_27_0
