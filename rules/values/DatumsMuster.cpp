#include "rules/values/DatumsMuster.h"

#include "rules/values/DatumsParser.h"
#include "rules/values/DatumsUtils.h"

#include <map>
#include <utility>

namespace tarvikrules_27_0 {

namespace {

bool istZiffer(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

DatumsMuster::DatumsMuster(std::string format)
    : format_(std::move(format)),
      trenner_(DatumsUtils::trennerDesFormats(format_)),
      buchstaben_(DatumsParser::zerlegeFormat(format_)),
      gelesen_(true),
      gruppen_(0)
{
    // The expression replaces the separator, then "MM", "M", "dd", "d" and "yyyy", each from the left: a
    // run of k letters gives k / 2 two-digit groups and one optional-digit group when k is odd, a run of
    // k y gives k / 4 year groups and k % 4 literal letters.
    for (std::size_t i = 0; i < format_.size() && gelesen_;) {
        const char c = format_[i];
        std::size_t ende = i;
        while (ende < format_.size() && format_[ende] == c)
            ++ende;
        const std::size_t lauf = ende - i;
        if (c == 'd' || c == 'M') {
            const char obergrenze = c == 'd' ? '3' : '1';
            for (std::size_t k = 0; k < lauf / 2; ++k)
                teile_.push_back(Teil{Art::Ziffern, obergrenze, false, 2});
            if (lauf % 2 == 1)
                teile_.push_back(Teil{Art::Ziffern, obergrenze, true, 2});
        } else if (c == 'y') {
            for (std::size_t k = 0; k < lauf / 4; ++k)
                teile_.push_back(Teil{Art::Ziffern, '9', false, 4});
            for (std::size_t k = 0; k < lauf % 4; ++k)
                teile_.push_back(Teil{Art::Buchstabe, 'y', false, 0});
        } else if (!trenner_.empty() && c == trenner_[0]) {
            for (std::size_t k = 0; k < lauf; ++k)
                teile_.push_back(Teil{Art::Trenner, c, false, 0});
        } else {
            gelesen_ = false;
        }
        i = ende;
    }
    for (const Teil& teil : teile_)
        gruppen_ += teil.art != Art::Buchstabe ? 1 : 0;
    if (gruppen_ > MAX_TEILE)
        gelesen_ = false;
}

bool DatumsMuster::passt(const std::string& text, std::size_t position, std::size_t teil, Gruppe* gruppen,
                         std::size_t anzahl) const
{
    if (teil == teile_.size())
        return position == text.size();
    const Teil& t = teile_[teil];
    const std::size_t rest = text.size() - position;
    switch (t.art) {
    case Art::Buchstabe:
        return rest >= 1 && text[position] == t.zeichen && passt(text, position + 1, teil + 1, gruppen, anzahl);
    case Art::Trenner:
        if (rest < 1)
            return false;
        gruppen[anzahl] = Gruppe{position, 1};
        return passt(text, position + 1, teil + 1, gruppen, anzahl + 1);
    case Art::Ziffern: break;
    }
    if (t.stellen == 4) {
        for (std::size_t k = 0; k < 4; ++k)
            if (k >= rest || !istZiffer(text[position + k]))
                return false;
        gruppen[anzahl] = Gruppe{position, 4};
        return passt(text, position + 4, teil + 1, gruppen, anzahl + 1);
    }
    // Two digits, the first no larger than the bound; an optional first digit is tried before its absence.
    if (rest >= 2 && text[position] >= '0' && text[position] <= t.zeichen && istZiffer(text[position + 1])) {
        gruppen[anzahl] = Gruppe{position, 2};
        if (passt(text, position + 2, teil + 1, gruppen, anzahl + 1))
            return true;
    }
    if (!t.ersteOptional || rest < 1 || !istZiffer(text[position]))
        return false;
    gruppen[anzahl] = Gruppe{position, 1};
    return passt(text, position + 1, teil + 1, gruppen, anzahl + 1);
}

void DatumsMuster::zerlege(const std::string& text, std::vector<DatumsTeilWert>& teile) const
{
    if (buchstaben_.empty())
        return;
    if (!gelesen_) {
        DatumsParser::zerlegeMitAusdruck(text, format_, teile);
        return;
    }
    Gruppe gruppen[MAX_TEILE];
    if (!passt(text, 0, 0, gruppen, 0))
        return;
    // As the expression's groups are read: a group that is the separator is skipped, a separator group
    // holding another character than a digit fails the text, every other group is a number.
    std::int16_t zahlen[MAX_TEILE];
    std::size_t anzahl = 0;
    for (std::size_t i = 0; i < gruppen_; ++i) {
        const Gruppe& g = gruppen[i];
        if (!trenner_.empty() && g.laenge == 1 && text[g.anfang] == trenner_[0])
            continue;
        if (!istZiffer(text[g.anfang]))
            return;
        std::int16_t wert = 0;
        for (std::size_t k = 0; k < g.laenge; ++k)
            wert = static_cast<std::int16_t>(wert * 10 + (text[g.anfang + k] - '0'));
        zahlen[anzahl++] = wert;
    }
    if (anzahl != buchstaben_.size())
        return;
    for (std::size_t i = 0; i < anzahl; ++i)
        teile.push_back(DatumsTeilWert{buchstaben_[i], zahlen[i]});
}

const DatumsMuster& DatumsMuster::fuer(const std::string& format)
{
    // Node-based: references to the patterns stay valid when the set grows.
    static std::map<std::string, DatumsMuster> muster;
    auto it = muster.find(format);
    if (it == muster.end())
        it = muster.emplace(format, DatumsMuster(format)).first;
    return it->second;
}

} // namespace tarvikrules_27_0
