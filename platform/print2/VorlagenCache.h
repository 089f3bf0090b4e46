#pragma once
// The last few parsed templates of the process, keyed by their text: a host may make a new print
// service for every print, and a template text is parsed once.

#include "platform/print2/Vorlage.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zupoprint2 {

class VorlagenCache {
public:
    // How many parsed templates are kept, and how many bytes of template text in all; the one
    // used longest ago gives way. A text larger than MAX_BYTES is parsed but not kept.
    static constexpr std::size_t ANZAHL = 4;
    static constexpr std::size_t MAX_BYTES = 16u * 1024u * 1024u;

    static VorlagenCache& instance();

    // The parse of the text: the kept one, or a new parse (`neu` true then), which is kept. A
    // refused text raises VorlagenFehler and is not kept.
    std::shared_ptr<const Vorlage> holen(const std::string& text, bool& neu);
    // The bytes of template text kept.
    std::size_t getBytes() const { return bytes_; }

private:
    struct Eintrag {
        std::string text;
        std::shared_ptr<const Vorlage> vorlage;
    };
    std::vector<Eintrag> eintraege_; // the one used last first
    std::size_t bytes_ = 0;
};

} // namespace zupoprint2
