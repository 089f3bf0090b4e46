// The registration of the 14 print classes with the print library.

#include "comp/zupoxal2/print/PrintKlassenRegistrierung.h"

#include "comp/zupoxal2/print/PropertyPublisherAttendant.h"
#include "comp/zupoxal2/print/UStGenericIteratorAttendant.h"
#include "comp/zupoxal2/print/XMLHaruDruckUStBearbeitungshinweis.h"
#include "comp/zupoxal2/print/expressions/Bedingung_hatUSB.h"
#include "comp/zupoxal2/print/expressions/Bedingung_mitSendAuthVersendet.h"
#include "comp/zupoxal2/print/fixations/UStVorbereitung.h"
#include "platform/print2/zupoprint2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace p2 = zupoprint2;

TEST(PrintKlassenRegistrierungTest, RegistersFourteenFactoriesInOrder)
{
    p2::PrintService dienst;
    p2::AllocatorRegistry& registry = dienst.getAllocatorRegistry();
    // The registry is shared by the whole process. Names left by an earlier test would spoil the
    // exact comparison below, so it is emptied first.
    registry.clear();
    zupo::xal2::registriereDruckklassen(dienst);
    const std::vector<std::string> namen = {"AllocatorPropertyPublisherAttendant",
                                            "AllocatorUStGenericIteratorAttendant",
                                            "AllocatorUStVorbereitung",
                                            "AllocatorXMLHaruDruckUStBearbeitungshinweis",
                                            "AllocatorBedingung_nichtFuerFABestimmt",
                                            "AllocatorBedingung_hatKennzahl_istErstesFeld",
                                            "AllocatorBedingung_hatKennzahl_istSachbereichswechsel",
                                            "AllocatorBedingung_hatKennzahl_keinSachbereichswechsel",
                                            "AllocatorBedingung_hatMZI_1",
                                            "AllocatorBedingung_hatMZI_1_istSachbereichswechsel",
                                            "AllocatorBedingung_hatUSB",
                                            "AllocatorBedingung_hatUSB_hatKennzahl",
                                            "AllocatorBedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
                                            "AllocatorBedingung_mitSendAuthVersendet"};
    // Compares order and number together, so a factory that is missing, added or moved fails. The
    // indexes used further down count positions in this list.
    EXPECT_EQ(registry.getNames(), namen);

    // Every factory gives a new instance each time.
    for (const std::string& name : namen) {
        p2::ObjectAllocator* fabrik = registry.findAllocator(name);
        ASSERT_NE(fabrik, nullptr) << name;
        // Both instances are held at the same time. If the first were released before the second
        // was made, the same address could be used again and the comparison would prove nothing.
        // The intrusive pointers release them at the end of each pass.
        p2::BaseIntrusivePtr<p2::BaseObject> a(fabrik->createInstance());
        p2::BaseIntrusivePtr<p2::BaseObject> b(fabrik->createInstance());
        EXPECT_TRUE(a && b && a != b) << name;
    }
    // Returns the owning pointer by value. In the checks below this temporary lives until the end
    // of the full expression, so the object still exists while dynamic_cast looks at it.
    auto neu = [&](const char* name) {
        return p2::BaseIntrusivePtr<p2::BaseObject>(registry.findAllocator(name)->createInstance());
    };
    // The names alone do not show that the right class stands behind them, so six entries are also
    // checked for their type. Index 10 is hatUSB and 13 is mitSendAuthVersendet; a name inserted
    // earlier in the list shifts both.
    EXPECT_TRUE(dynamic_cast<zupo::print2::PropertyPublisherAttendant*>(neu(namen[0].c_str()).get()));
    EXPECT_TRUE(dynamic_cast<zupo::ust::UStGenericIteratorAttendant*>(neu(namen[1].c_str()).get()));
    EXPECT_TRUE(dynamic_cast<zupo::ust::UStVorbereitung*>(neu(namen[2].c_str()).get()));
    EXPECT_TRUE(dynamic_cast<zupo::ust::XMLHaruDruckUStBearbeitungshinweis*>(neu(namen[3].c_str()).get()));
    EXPECT_TRUE(dynamic_cast<zupo::print2::Bedingung_hatUSB*>(neu(namen[10].c_str()).get()));
    EXPECT_TRUE(dynamic_cast<zupo::print2::Bedingung_mitSendAuthVersendet*>(neu(namen[13].c_str()).get()));

    // A second print registers the same names again, in the same places.
    zupo::xal2::registriereDruckklassen(dienst);
    // Had the second round been appended instead, the list would now hold 28 names.
    EXPECT_EQ(registry.getNames(), namen);
    // Leaves no factories behind for other tests in the same process.
    registry.clear();
}

} // namespace
