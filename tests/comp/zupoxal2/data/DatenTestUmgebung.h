#pragma once

// Shared pieces of the data tests: the real meta model of form 50/2012, a fixture that resets the host
// doubles before each test, and envelopes for declaration texts.

#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>

#include <string>

namespace zupo::test {

inline const tarvikrules_27_0::IMetaDatenartVZApp& formularMeta()
{
    static zupo_50_2012::XAValidator_zupo_50_2012 validator;
    return *validator.getMeta();
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { resetHost(); }
};

// An EDS declaration in its envelope around the given Jahressteuererklaerung content.
inline std::string edsDokument(const std::string& inhalt, const std::string& header = "<NutzdatenTicket>1</NutzdatenTicket>")
{
    return "<Tarvik><TransferHeader/><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\">" + header +
           "</NutzdatenHeader><Nutzdaten><Jahressteuererklaerung version=\"2\">" + inhalt +
           "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil></Tarvik>";
}

// The position prefix of reading messages, as the failure text carries it.
inline bool endetMitMeldung(const std::string& fehlertext, const std::string& meldung)
{
    const std::string anfang = "XML Reader: Zeile ";
    return fehlertext.compare(0, anfang.size(), anfang) == 0 && fehlertext.find("): ") != std::string::npos &&
           fehlertext.size() >= meldung.size() &&
           fehlertext.compare(fehlertext.size() - meldung.size(), meldung.size(), meldung) == 0 &&
           fehlertext.find("): " + meldung) != std::string::npos;
}

} // namespace zupo::test

#include "comp/zupoxal2/data/ErklaerungssteuerReader.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"

namespace zupo::test {

struct LeseErgebnis {
    int code;
    std::string fehlertext;
};

// Reads the job's text with a reader of its own, as the service does.
inline LeseErgebnis lies(TestVorgang& vorgang, bool nds = false)
{
    const TestKontext kontext;
    zupo::xal2::ErklaerungssteuerReader reader(&kontext);
    const int code = nds ? reader.readNds(vorgang, formularMeta()) : reader.readEds(vorgang, formularMeta());
    return {code, reader.getFehlertext()};
}

// The one block of the job's list; fails the test when there is none.
inline const zupo::xal2::XALErklDaten& einzigerBlock(TestVorgang& vorgang)
{
    const auto* liste = dynamic_cast<const zupo::xal2::XALNutzdatenListe*>(vorgang.nutzdaten.get());
    if (liste == nullptr || liste->getAnzahl() != 1)
        throw std::logic_error("job holds no list with one block");
    const auto* block = dynamic_cast<const zupo::xal2::XALErklDaten*>(liste->getDaten(0).get());
    if (block == nullptr)
        throw std::logic_error("block is no XALErklDaten");
    return *block;
}

} // namespace zupo::test
