#pragma once

// Common ground of the check and enrichment tests: a declaration block, the host doubles of one
// processing call and the form's real meta model.

#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "comp/zupoxal2/steps/VerarbeitungsKontext.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "support/FakeFallinformation.h"
#include "support/FakeFehlertextService.h"
#include "support/FakeFinanzamtsdatenService.h"
#include "support/HostFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zupo::test {

inline const tarvikrules_27_0::IMetaDatenartVZApp& formularMeta()
{
    static zupo_50_2012::XAValidator_zupo_50_2012 validator;
    return *validator.getMeta();
}

class PruefschrittTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetHost();
        daten.setNutzdatenTicket("T1");
    }

    // FachlicheId of every error in order.
    std::vector<std::string> fehlerIds() const
    {
        std::vector<std::string> ids;
        for (const auto& meldung : ergebnis.getFehler())
            ids.push_back(meldung.fachlicheId);
        return ids;
    }

    // Error-level log lines.
    std::vector<std::string> fehlerLog() const { return testLogger().texte(zupo::plugin2::iface::LogLevel::Error); }

    FakeFallinformation fall;
    FakeFinanzamtsdatenService finanzamt;
    FakeFehlertextService fehlertexte;
    TestKontext hostKontext;
    zupo::xal2::VerarbeitungsKontext kontext{&hostKontext, &finanzamt, &fehlertexte};
    zupo::xal2::BearbeitungsErgebnis ergebnis;
    zupo::xal2::XALErklDaten daten;
};

} // namespace zupo::test
