// A plug-in for the host tests: the real data-processing service over a validator that reports one
// hint and nothing else for every declaration (form 50/2012 has no hint rule of its own). It
// registers only that service, under a getter of its own.

#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "platform/plugin2/PluginHost.h"
#include "tests/support/StubValidator.h"
#include "ust/UStDataProcessingService.h"

namespace {

constexpr char GETTER[] = "zupo_test_nur_hinweise_dataprocessing";
constexpr int TYP_DATAPROCESSING = 2;

zupo::test::StubValidator& validator()
{
    static zupo_50_2012::XAValidator_zupo_50_2012 formular;
    static zupo::test::StubValidator stub;
    if (stub.meta == nullptr) {
        stub.meta = formular.getMeta();
        zupo::test::StubValidator::Fund hinweis;
        hinweis.hinweis = true;
        hinweis.regel = "/USt2A/AbgabeUR/UR_H1";
        hinweis.id = "H1";
        hinweis.feld = tarvikrules_27_0::IdentifierImpl("/USt2A/Nicht_zugeordnet/3002601", {1, 1}, -2);
        hinweis.text = "Nur ein Hinweis";
        stub.funde.push_back(hinweis);
    }
    return stub;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) bool zupo_plugin2_initialize(zupo::plugin2::iface::PluginHost* host)
{
    host->registerService(TYP_DATAPROCESSING, GETTER, "USt_2012", {});
    return true;
}

__attribute__((visibility("default"))) zupo::plugin2::iface::ITarvikDataProcessingService*
zupo_test_nur_hinweise_dataprocessing(zupo::plugin2::iface::HostKontext* kontext)
{
    return new zupo::ust::UStDataProcessingService(&validator(), zupo::xal2::packedDruckvorlage,
                                                   zupo::xal2::packedDruckvorlage_storedSize,
                                                   zupo::xal2::DRUCKVORLAGE_INFO, kontext);
}

} // extern "C"
