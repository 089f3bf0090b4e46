// The print template readers: arbitrary bytes as a template that the host's settings hand to the
// print (the plug-in takes it only when it is a template of this form, else the embedded one), as
// the packed embedded template, and as a text for the print library's template parser, which
// gives a template rooted in "zupoprint" or refuses with its template code.

#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "comp/zupoxal2/print/PrintUtils.h"
#include "fuzz/FuzzTarget.h"
#include "platform/print2/Constants.h"
#include "platform/print2/PrintService.h"
#include "platform/print2/Vorlage.h"
#include "support/HostFakes.h"

#include <string>

using namespace zupo::xal2;
using zupo::fuzz::require;

namespace {

constexpr char SETTING_DRUCKVORLAGE[] = "zupo.druckvorlage";

bool seitenbeschreibung(const unsigned char* gepackt, unsigned laenge, std::string& vorlage)
{
    zupo::test::TestKontext kontext;
    return PrintUtils::getPageDescription(&kontext, gepackt, laenge, DRUCKVORLAGE_INFO, vorlage);
}

const std::string& eingebettet()
{
    static const std::string vorlage = [] {
        const zupo::test::HostRuecksetzung host;
        std::string text;
        require(seitenbeschreibung(packedDruckvorlage, packedDruckvorlage_storedSize, text),
                "the embedded template does not unpack");
        return text;
    }();
    return vorlage;
}

// The print library parses a template only inside its print service, whose construction starts the
// parser platform; one service for the process does that before the first input.
void starteDruckbibliothek()
{
    static const zupoprint2::PrintService dienst;
}

void parse(const std::string& text)
{
    try {
        const auto vorlage = zupoprint2::parseVorlage(text);
        require(vorlage != nullptr && vorlage->wurzel != nullptr && vorlage->wurzel->name == "zupoprint",
                "a parsed template without its root");
    } catch (const zupoprint2::VorlagenFehler& fehler) {
        require(fehler.code == zupoprint2::ZUPOPRINT2_ERR_TEMPLATE && !fehler.text.empty(),
                "template refused with code " + std::to_string(fehler.code));
    }
}

} // namespace

ZUPO_FUZZ_TARGET(print_template)
{
    starteDruckbibliothek();
    zupo::fuzz::Input input(data, size);
    const std::uint8_t choice = input.byte();
    std::string text = input.rest();
    const std::string& embedded = eingebettet();
    const zupo::test::HostRuecksetzung host;
    switch (choice % 3) {
    case 0: {
        // A setting without an XML declaration names a file: the target keeps to template texts.
        if (text.find("<?xml") == std::string::npos) {
            text.insert(0, "<?xml version=\"1.0\"?>");
        }
        zupo::test::einstellungen().texte[SETTING_DRUCKVORLAGE] = text;
        std::string vorlage;
        require(seitenbeschreibung(packedDruckvorlage, packedDruckvorlage_storedSize, vorlage),
                "no template delivered");
        require(vorlage == text || vorlage == embedded, "a template that is neither the setting nor the embedded");
        parse(vorlage);
        break;
    }
    case 1: {
        // The bytes as the packed template: the template's full size or nothing.
        std::string vorlage;
        const bool geliefert = seitenbeschreibung(reinterpret_cast<const unsigned char*>(text.data()),
                                                  static_cast<unsigned>(text.size()), vorlage);
        require(geliefert ? vorlage.size() == DRUCKVORLAGE_INFO.entpackteGroesse : vorlage.empty(),
                "an unpacked template of the wrong size");
        break;
    }
    default: parse(text);
    }
    return 0;
}
