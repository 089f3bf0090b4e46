/*
 * Finds a kept template by comparing whole texts and moves it to the front; a miss is parsed and
 * inserted there, after entries at the back have made room.
 */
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
    if (text.size() > MAX_BYTES)
        return v;
    // `bytes_` stays the sum of the kept texts' sizes. A dropped template lives on while a caller
    // still holds its pointer.
    while (!eintraege_.empty() && (eintraege_.size() == ANZAHL || bytes_ + text.size() > MAX_BYTES)) {
        bytes_ -= eintraege_.back().text.size();
        eintraege_.pop_back();
    }
    eintraege_.insert(eintraege_.begin(), Eintrag{text, v});
    bytes_ += text.size();
    return v;
}

} // namespace zupoprint2
