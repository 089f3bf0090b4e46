#pragma once

// Internal to the RuntimeController sources: the process-wide caches of what is parsed from the texts
// of the generated rules.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

namespace tarvikrules_27_0 {

// Values by text, filled once per distinct text. The rules pass the same constant text objects on every
// call: an entry is found again by the address of the text object it was last asked with, confirmed by
// comparing the text, without hashing it. At most MAX_ADRESSEN addresses are kept, so that callers
// passing ever new temporaries cannot make the cache grow without end.
template <typename Wert>
class TextCache {
public:
    static constexpr std::size_t MAX_ADRESSEN = 4096;

    // The value of the text; erzeuge (text) makes it on first use. When erzeuge throws, nothing is kept.
    template <typename Erzeuger>
    const Wert& hole(const std::string& text, Erzeuger&& erzeuge)
    {
        const auto bekannt = nachAdresse_.find(&text);
        if (bekannt != nachAdresse_.end() && bekannt->second->first == text)
            return bekannt->second->second;
        auto eintrag = nachText_.find(text);
        if (eintrag == nachText_.end())
            eintrag = nachText_.emplace(text, erzeuge(text)).first;
        if (bekannt != nachAdresse_.end())
            bekannt->second = &*eintrag;
        else if (nachAdresse_.size() < MAX_ADRESSEN)
            nachAdresse_.emplace(&text, &*eintrag);
        return eintrag->second;
    }

private:
    std::unordered_map<std::string, Wert> nachText_;
    std::unordered_map<const std::string*, const std::pair<const std::string, Wert>*> nachAdresse_;
};

} // namespace tarvikrules_27_0
