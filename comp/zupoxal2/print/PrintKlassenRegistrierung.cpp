#include "comp/zupoxal2/print/PrintKlassenRegistrierung.h"

#include "comp/zupoxal2/print/PropertyPublisherAttendant.h"
#include "comp/zupoxal2/print/UStGenericIteratorAttendant.h"
#include "comp/zupoxal2/print/XMLHaruDruckUStBearbeitungshinweis.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatKennzahl_istErstesFeld.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatKennzahl_istSachbereichswechsel.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatKennzahl_keinSachbereichswechsel.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatMZI_1.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatMZI_1_istSachbereichswechsel.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatUSB.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatUSB_hatKennzahl.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel.h"
#include "comp/zupoxal2/print/expressions/Bedingung_mitSendAuthVersendet.h"
#include "comp/zupoxal2/print/expressions/Bedingung_nichtFuerFABestimmt.h"
#include "comp/zupoxal2/print/fixations/UStVorbereitung.h"
#include "platform/print2/PrintService.h"

namespace zupo::print2 {

zupoprint2::BaseObject* AllocatorPropertyPublisherAttendant::createInstance()
{
    return new PropertyPublisherAttendant();
}
zupoprint2::BaseObject* AllocatorBedingung_nichtFuerFABestimmt::createInstance()
{
    return new Bedingung_nichtFuerFABestimmt();
}
zupoprint2::BaseObject* AllocatorBedingung_hatKennzahl_istErstesFeld::createInstance()
{
    return new Bedingung_hatKennzahl_istErstesFeld();
}
zupoprint2::BaseObject* AllocatorBedingung_hatKennzahl_istSachbereichswechsel::createInstance()
{
    return new Bedingung_hatKennzahl_istSachbereichswechsel();
}
zupoprint2::BaseObject* AllocatorBedingung_hatKennzahl_keinSachbereichswechsel::createInstance()
{
    return new Bedingung_hatKennzahl_keinSachbereichswechsel();
}
zupoprint2::BaseObject* AllocatorBedingung_hatMZI_1::createInstance()
{
    return new Bedingung_hatMZI_1();
}
zupoprint2::BaseObject* AllocatorBedingung_hatMZI_1_istSachbereichswechsel::createInstance()
{
    return new Bedingung_hatMZI_1_istSachbereichswechsel();
}
zupoprint2::BaseObject* AllocatorBedingung_hatUSB::createInstance()
{
    return new Bedingung_hatUSB();
}
zupoprint2::BaseObject* AllocatorBedingung_hatUSB_hatKennzahl::createInstance()
{
    return new Bedingung_hatUSB_hatKennzahl();
}
zupoprint2::BaseObject* AllocatorBedingung_hatUSB_hatMZI_1_istSachbereichswechsel::createInstance()
{
    return new Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel();
}
zupoprint2::BaseObject* AllocatorBedingung_mitSendAuthVersendet::createInstance()
{
    return new Bedingung_mitSendAuthVersendet();
}

} // namespace zupo::print2

namespace zupo::ust {

zupoprint2::BaseObject* AllocatorUStGenericIteratorAttendant::createInstance()
{
    return new UStGenericIteratorAttendant();
}
zupoprint2::BaseObject* AllocatorUStVorbereitung::createInstance()
{
    return new UStVorbereitung();
}
zupoprint2::BaseObject* AllocatorXMLHaruDruckUStBearbeitungshinweis::createInstance()
{
    return new XMLHaruDruckUStBearbeitungshinweis();
}

} // namespace zupo::ust

namespace zupo::xal2 {

void registriereDruckklassen(zupoprint2::PrintService& printService)
{
    using namespace zupo::print2;
    using namespace zupo::ust;
    zupoprint2::AllocatorRegistry& registry = printService.getAllocatorRegistry();
    registry.registerAllocator("AllocatorPropertyPublisherAttendant", new AllocatorPropertyPublisherAttendant());
    registry.registerAllocator("AllocatorUStGenericIteratorAttendant", new AllocatorUStGenericIteratorAttendant());
    registry.registerAllocator("AllocatorUStVorbereitung", new AllocatorUStVorbereitung());
    registry.registerAllocator("AllocatorXMLHaruDruckUStBearbeitungshinweis",
                               new AllocatorXMLHaruDruckUStBearbeitungshinweis());
    registry.registerAllocator("AllocatorBedingung_nichtFuerFABestimmt", new AllocatorBedingung_nichtFuerFABestimmt());
    registry.registerAllocator("AllocatorBedingung_hatKennzahl_istErstesFeld",
                               new AllocatorBedingung_hatKennzahl_istErstesFeld());
    registry.registerAllocator("AllocatorBedingung_hatKennzahl_istSachbereichswechsel",
                               new AllocatorBedingung_hatKennzahl_istSachbereichswechsel());
    registry.registerAllocator("AllocatorBedingung_hatKennzahl_keinSachbereichswechsel",
                               new AllocatorBedingung_hatKennzahl_keinSachbereichswechsel());
    registry.registerAllocator("AllocatorBedingung_hatMZI_1", new AllocatorBedingung_hatMZI_1());
    registry.registerAllocator("AllocatorBedingung_hatMZI_1_istSachbereichswechsel",
                               new AllocatorBedingung_hatMZI_1_istSachbereichswechsel());
    registry.registerAllocator("AllocatorBedingung_hatUSB", new AllocatorBedingung_hatUSB());
    registry.registerAllocator("AllocatorBedingung_hatUSB_hatKennzahl", new AllocatorBedingung_hatUSB_hatKennzahl());
    registry.registerAllocator("AllocatorBedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
                               new AllocatorBedingung_hatUSB_hatMZI_1_istSachbereichswechsel());
    registry.registerAllocator("AllocatorBedingung_mitSendAuthVersendet",
                               new AllocatorBedingung_mitSendAuthVersendet());
}

} // namespace zupo::xal2
