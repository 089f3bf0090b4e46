#pragma once
// The registration of the print classes that the template names with the print library before a print.

namespace zupoprint2 {
class PrintService;
}

namespace zupo::xal2 {

// Registers a new factory of each of the 14 print classes with the service's registry, which keeps them.
void registriereDruckklassen(zupoprint2::PrintService& printService);

} // namespace zupo::xal2
