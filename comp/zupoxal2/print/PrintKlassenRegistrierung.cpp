/*
 * Makes the print classes of this form known to the print library, which can then create them by
 * name. A fixed table pairs each name with a function that builds the matching factory. The
 * registration walks the table, builds the factories and hands them to the registry of the given
 * service; instances arise later, when a factory is asked for one. It therefore has to run before
 * a print whose template names these classes.
 */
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
#include "platform/print2/Components.h"
#include "platform/print2/PrintService.h"

namespace zupo::xal2 {

namespace {

// The factory of one print class: every call gives a new instance, which the print library owns.
template <class Druckklasse>
class Fabrik final : public zupoprint2::ObjectAllocator {
public:
    // The conversion to BaseObject and the call without arguments both need support from the
    // class: it must derive from BaseObject and have a default constructor, or its table entry
    // does not compile.
    zupoprint2::BaseObject* createInstance() override { return new Druckklasse(); }
};

// Gives every print class a creating function of the same signature, so that one table column can
// hold them all as plain function pointers.
template <class Druckklasse>
zupoprint2::ObjectAllocator* neueFabrik()
{
    // The pointer is handed out without an owner; the caller must pass it on at once, as the
    // registration does with the registry.
    return new Fabrik<Druckklasse>();
}

// An entry holds only a literal and a function address, so the table is ready without running any
// code at start-up and no factory exists until registration. For a new print class one line is
// enough: Bedingung_hatUSB, for example, is entered as "AllocatorBedingung_hatUSB".
struct Eintrag {
    const char* name; // "Allocator" and the class name the template uses
    zupoprint2::ObjectAllocator* (*neueFabrik)();
};

// Registered in this order.
const Eintrag DRUCKKLASSEN[] = {
    {"AllocatorPropertyPublisherAttendant", &neueFabrik<print2::PropertyPublisherAttendant>},
    {"AllocatorUStGenericIteratorAttendant", &neueFabrik<ust::UStGenericIteratorAttendant>},
    {"AllocatorUStVorbereitung", &neueFabrik<ust::UStVorbereitung>},
    {"AllocatorXMLHaruDruckUStBearbeitungshinweis", &neueFabrik<ust::XMLHaruDruckUStBearbeitungshinweis>},
    {"AllocatorBedingung_nichtFuerFABestimmt", &neueFabrik<print2::Bedingung_nichtFuerFABestimmt>},
    {"AllocatorBedingung_hatKennzahl_istErstesFeld", &neueFabrik<print2::Bedingung_hatKennzahl_istErstesFeld>},
    {"AllocatorBedingung_hatKennzahl_istSachbereichswechsel",
     &neueFabrik<print2::Bedingung_hatKennzahl_istSachbereichswechsel>},
    {"AllocatorBedingung_hatKennzahl_keinSachbereichswechsel",
     &neueFabrik<print2::Bedingung_hatKennzahl_keinSachbereichswechsel>},
    {"AllocatorBedingung_hatMZI_1", &neueFabrik<print2::Bedingung_hatMZI_1>},
    {"AllocatorBedingung_hatMZI_1_istSachbereichswechsel",
     &neueFabrik<print2::Bedingung_hatMZI_1_istSachbereichswechsel>},
    {"AllocatorBedingung_hatUSB", &neueFabrik<print2::Bedingung_hatUSB>},
    {"AllocatorBedingung_hatUSB_hatKennzahl", &neueFabrik<print2::Bedingung_hatUSB_hatKennzahl>},
    {"AllocatorBedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
     &neueFabrik<print2::Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>},
    {"AllocatorBedingung_mitSendAuthVersendet", &neueFabrik<print2::Bedingung_mitSendAuthVersendet>},
};

} // namespace

// The service must outlive the call only as far as its registry is concerned: nothing is
// remembered here. Each call builds a complete new set of factories, so two services never share
// one.
void registriereDruckklassen(zupoprint2::PrintService& printService)
{
    zupoprint2::AllocatorRegistry& registry = printService.getAllocatorRegistry();
    for (const Eintrag& eintrag : DRUCKKLASSEN)
        registry.registerAllocator(eintrag.name, eintrag.neueFabrik());
}

} // namespace zupo::xal2
