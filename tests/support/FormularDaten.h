#pragma once

// Declarations of the form fixture as the plug-in holds them: a declaration block with the values
// of an Erklaerung and a header and Vorsatz that the plug-in's own checks accept, and a tax-office
// service whose tables accept the fixture's tax number.

#include "comp/zupoxal2/data/XALDaten.h"
#include "tests/generated/zupo_50_2012/Formular50Fixture.h"
#include "tests/support/FakeFinanzamtsdatenService.h"

#include <memory>

namespace zupo::test {

// Every value of the declaration, under the same identifiers, in a new declaration block.
inline std::shared_ptr<zupo::xal2::XALErklDaten> erklDatenAus(const formular50::Erklaerung& erklaerung)
{
    auto block = std::make_shared<zupo::xal2::XALErklDaten>();
    const tarvikrules_27_0::DatenImpl werte = erklaerung.daten();
    const std::unique_ptr<tarvikrules_27_0::IDatenIterator> it(werte.createIterator());
    for (; it->isValid(); it->next())
        block->setWert(it->getIdentifier(), it->getWert());
    block->setNutzdatenTicket("1");
    block->setHeaderVersion("11");
    block->setEmpfaengerId("F");
    block->setEmpfaenger("9198");
    block->setProduktName("P");
    block->setProduktVersion("1.0");
    block->setDatenLieferant("D");
    block->setCopyright("C");
    block->setVersionsnummerDatensatz("2");
    block->setRueckuebermittlungBescheid("nein");
    return block;
}

// Accepts the fixture's tax number 9198011310010: office 9198 known, state 91 without format or
// negative patterns, a check-digit procedure whose weighted sum is 0.
inline void akzeptiereSteuernummer(FakeFinanzamtsdatenService& service)
{
    service.bekannteFinanzamtsnummern.insert(9198);
    service.pruefziffernverfahren[91] = {"11er-Verfahren-NRW", std::vector<std::int32_t>(12, 0), {}};
    service.landEmpfaenger[91] = "9198";
}

} // namespace zupo::test
