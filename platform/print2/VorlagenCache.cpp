#include "platform/print2/VorlagenCache.h"

#include <algorithm>

namespace zupoprint2 {

VorlagenCache& VorlagenCache::instance()
{
    static VorlagenCache cache;
    return cache;
}

std::shared_ptr<const Vorlage> VorlagenCache::holen(const std::string& text, bool& neu)
{
    auto it = std::find_if(eintraege_.begin(), eintraege_.end(), [&](const Eintrag& e) { return e.text == text; });
    neu = it == eintraege_.end();
    if (!neu) {
        std::rotate(eintraege_.begin(), it, it + 1);
        return eintraege_.front().vorlage;
    }
    std::shared_ptr<const Vorlage> v(parseVorlage(text));
    if (eintraege_.size() == ANZAHL)
        eintraege_.pop_back();
    eintraege_.insert(eintraege_.begin(), Eintrag{text, v});
    return v;
}

} // namespace zupoprint2
