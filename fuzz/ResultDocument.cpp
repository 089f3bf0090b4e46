// The result-document reader: arbitrary bytes as the text the host hands to a processing call.
// Reading gives a record or raises XmlError, nothing else; a record that was read, written back
// as a complete result document, reads again to the same errors and hints.

#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"
#include "fuzz/FuzzTarget.h"
#include "support/FakeFallinformation.h"
#include "support/HostFakes.h"

#include <string>
#include <vector>

using namespace zupo::xal2;
using zupo::fuzz::require;

namespace {

// An error is written with "-" for an empty ticket; a hint without one.
BearbeitungsMeldung alsGeschrieben(BearbeitungsMeldung meldung, bool fehler)
{
    if (fehler && meldung.nutzdatenticket.empty()) {
        meldung.nutzdatenticket = "-";
    }
    return meldung;
}

void requireGleich(const std::vector<BearbeitungsMeldung>& vorher, const std::vector<BearbeitungsMeldung>& nachher,
                   bool fehler, const std::string& dokument)
{
    require(vorher.size() == nachher.size(),
            std::string(fehler ? "errors" : "hints") + " lost or added on the way through the document:\n" + dokument);
    for (std::size_t i = 0; i < vorher.size(); ++i) {
        require(alsGeschrieben(vorher[i], fehler) == nachher[i],
                std::string(fehler ? "error " : "hint ") + std::to_string(i) + " changed:\n" + dokument);
    }
}

} // namespace

ZUPO_FUZZ_TARGET(result_document)
{
    const zupo::test::HostRuecksetzung host;
    const std::string text(reinterpret_cast<const char*>(data), size);
    BearbeitungsErgebnis ergebnis;
    try {
        ergebnis = readBearbeitungsErgebnis(text);
    } catch (const XmlError&) {
        return 0;
    }
    // Every entry is written: the limits lie above what an input of the fuzzer can hold.
    zupo::test::einstellungen().zahlen[EINSTELLUNG_MAX_FEHLER] = 1 << 20;
    zupo::test::einstellungen().zahlen[EINSTELLUNG_MAX_HINWEISE] = 1 << 20;
    const zupo::test::TestKontext kontext;
    const zupo::test::FakeFallinformation fall;
    const std::string dokument = writeBearbeitungsErgebnis(&kontext, fall, ergebnis);
    BearbeitungsErgebnis wieder;
    try {
        wieder = readBearbeitungsErgebnis(dokument);
    } catch (const XmlError& e) {
        throw zupo::fuzz::Finding(std::string("a written result document does not read: ") + e.what() + "\n"
                                  + dokument);
    }
    requireGleich(ergebnis.getFehler(), wieder.getFehler(), true, dokument);
    requireGleich(ergebnis.getHinweise(), wieder.getHinweise(), false, dokument);
    return 0;
}
