// The declaration reader: arbitrary bytes as the job's input text, read in the EDS or the NDS
// form. The answer is one of the reader's codes, never an exception; a successful read hands the
// job one block and a DatenTeil range inside its text, and that block written as NDS reads back
// to the same fields.

#include "comp/zupoxal2/data/ErklNdsWriter.h"
#include "comp/zupoxal2/data/ErklaerungssteuerReader.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "fuzz/FuzzTarget.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "platform/plugin2/PluginVertrag.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "support/HostFakes.h"

#include <boost/any.hpp>

#include <algorithm>
#include <string>

using namespace zupo::xal2;
using zupo::fuzz::require;
namespace ergebnis = zupo::plugin2::iface::ergebnis;

namespace {

const tarvikrules_27_0::IMetaDatenartVZApp& formMeta()
{
    static zupo_50_2012::XAValidator_zupo_50_2012 validator;
    return *validator.getMeta();
}

bool isReadCode(int code)
{
    return code == ergebnis::XML_LESEFEHLER || code == ergebnis::FELD_EINGEFUEGT || code == ergebnis::ZU_VIELE_NUTZDATEN
           || code == ergebnis::ZU_VIELE_NUTZDATENBLOECKE;
}

const XALErklDaten& onlyBlock(const zupo::test::TestVorgang& job)
{
    const auto* list = dynamic_cast<const XALNutzdatenListe*>(job.nutzdaten.get());
    require(list != nullptr && list->getAnzahl() == 1, "a successful read without one block");
    const auto* block = dynamic_cast<const XALErklDaten*>(list->getDaten(0).get());
    require(block != nullptr, "the block is no declaration block");
    return *block;
}

} // namespace

ZUPO_FUZZ_TARGET(declarations)
{
    zupo::fuzz::Input input(data, size);
    const std::uint8_t choice = input.byte();
    const zupo::test::HostRuecksetzung host;
    const zupo::test::TestKontext context;
    zupo::test::TestVorgang job(input.rest());
    ErklaerungssteuerReader reader(&context);
    const bool nds = choice & 1;
    const int code = nds ? reader.readNds(job, formMeta()) : reader.readEds(job, formMeta());
    if (code != 0) {
        require(isReadCode(code), "read code " + std::to_string(code));
        require(job.nutzdaten == nullptr, "a failed read handed the job data");
        return 0;
    }
    const XALErklDaten& block = onlyBlock(job);
    const std::string& text = job.getEingabeXml();
    if (job.hatBereich) {
        require(job.bereich.start >= text.data() && job.bereich.start + job.bereich.laenge <= text.data() + text.size(),
                "DatenTeil range outside the text");
    }
    // The round trip holds for the fields the form knows (read under their path); the writer
    // identifies a field by its number alone, so an unknown number that merely ends in a known
    // one ("/3201902", "/UN/x/3201902") comes back as that field.
    const auto known = [](const XALIdentifier& field) {
        const std::string& name = field.getName();
        const std::string number = name.substr(name.rfind('/') + 1);
        const boost::any answer = formMeta().getWertParams("MetaFeld", {boost::any(number)});
        const auto* meta = answer.empty() ? nullptr : boost::any_cast<const tarvikrules_27_0::IMetaFeld*>(answer);
        const boost::any& path = meta == nullptr ? boost::any() : meta->getWert("PfadName");
        return !path.empty() && boost::any_cast<const std::string&>(path) == name;
    };
    if (!(choice & 2) || !std::all_of(block.getFelder().begin(), block.getFelder().end(), [&](const auto& entry) {
            return known(entry.first);
        })) {
        return 0;
    }
    // Written as NDS and read again, the fields stay as they were.
    const int written = ErklSteuerWriter().writeNds(&context, job, formMeta(), {{"Vorsatzdat", ""}});
    require(written == ergebnis::OK || written == ergebnis::NDS_SCHREIBFEHLER, "write code " + std::to_string(written));
    if (written != 0) {
        return 0;
    }
    zupo::test::TestVorgang again(job.ausgabe);
    ErklaerungssteuerReader rereader(&context);
    const int reread = rereader.readNds(again, formMeta());
    require(reread == 0, "the written NDS does not read back (" + std::to_string(reread)
                             + "): " + rereader.getFehlertext() + "\n" + job.ausgabe);
    // Every field of the forms comes back with its value. The Vorsatz is written from the block's
    // own Vorsatz data (in full, the creation time stamp normalised), and the form map leaves
    // the Vorsatz form out, so its fields are not compared.
    const auto vorsatz = [](const XALIdentifier& field) { return field.getName().rfind("/Vorsatzdat/", 0) == 0; };
    const auto& before = block.getFelder();
    const auto& after = onlyBlock(again).getFelder();
    for (const auto& [field, value] : before) {
        const auto found = after.find(field);
        require(vorsatz(field) || (found != after.end() && found->second == value),
                "field " + field.getName() + " changed on the way through NDS");
    }
    for (const auto& entry : after) {
        require(vorsatz(entry.first) || before.count(entry.first) == 1,
                "field " + entry.first.getName() + " appeared on the way through NDS");
    }
    return 0;
}
