#pragma once
// The factories of the print classes the template names, and their registration with the print
// library before a print.

#include "platform/print2/Components.h"

namespace zupoprint2 {
class PrintService;
}

namespace zupo::print2 {

class AllocatorPropertyPublisherAttendant : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorBedingung_nichtFuerFABestimmt : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorBedingung_hatKennzahl_istErstesFeld : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorBedingung_hatKennzahl_istSachbereichswechsel : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorBedingung_hatKennzahl_keinSachbereichswechsel : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorBedingung_hatMZI_1 : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorBedingung_hatMZI_1_istSachbereichswechsel : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorBedingung_hatUSB : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorBedingung_hatUSB_hatKennzahl : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorBedingung_hatUSB_hatMZI_1_istSachbereichswechsel : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorBedingung_mitSendAuthVersendet : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};

} // namespace zupo::print2

namespace zupo::ust {

class AllocatorUStGenericIteratorAttendant : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorUStVorbereitung : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};
class AllocatorXMLHaruDruckUStBearbeitungshinweis : public zupoprint2::ObjectAllocator {
public:
    zupoprint2::BaseObject* createInstance() override;
};

} // namespace zupo::ust

namespace zupo::xal2 {

// Registers a new factory of each of the 14 print classes with the service's registry, which keeps them.
void registriereDruckklassen(zupoprint2::PrintService& printService);

} // namespace zupo::xal2
