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
    // How many parsed templates are kept; the one used longest ago gives way.
    static constexpr std::size_t ANZAHL = 4;

    static VorlagenCache& instance();

    // The parse of the text: the kept one, or a new parse (`neu` true then), which is kept. A
    // refused text raises VorlagenFehler and is not kept.
    std::shared_ptr<const Vorlage> holen(const std::string& text, bool& neu);

private:
    struct Eintrag {
        std::string text;
        std::shared_ptr<const Vorlage> vorlage;
    };
    std::vector<Eintrag> eintraege_; // the one used last first
};

} // namespace zupoprint2
