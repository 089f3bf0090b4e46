#pragma once

// Data for tests that only name their fields: every field has the same text, and the questions for it
// are counted; there are no values.

#include "rules/values/IDaten.h"

#include <string>
#include <utility>

namespace tarvikrules_27_0 {
namespace test {

class FeldtextDaten : public IDaten {
public:
    explicit FeldtextDaten(std::string text) : feldtext(std::move(text)) {}

    std::string getWert(const IIdentifier&) const override { return std::string(); }
    std::string getFeldtext(const IIdentifier&) const override
    {
        ++feldtextAnfragen;
        return feldtext;
    }
    IDatenIterator* createIterator() const override { return nullptr; }

    std::string feldtext;
    mutable int feldtextAnfragen = 0;
};

} // namespace test
} // namespace tarvikrules_27_0
