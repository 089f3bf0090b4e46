// A hostile print template in the host's template setting, as text and as the name of a file:
// the print through the data-processing service gives a code, never a signal (the print
// library's template code, or the embedded template's print where the driver refuses the text).

#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "platform/print2/Constants.h"
#include "platform/print2/PrintService.h"
#include "tests/support/FakeDateisystem.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/FakeFinanzamtsdatenService.h"
#include "tests/support/HostFakes.h"
#include "ust/PluginEntry.h"
#include "ust/UStDataProcessingService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Opens the given number of elements inside the root and closes them again; 2 gives two nested
// pairs. One level takes 23 characters, so 60000 levels make about 1.38 million.
std::string verschachtelt(int ebenen)
{
    std::string t = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"
                    "<zupoprint template=\"ust\" xa-veranlagungszeitraum=\"2012\" xa-datenart=\"50\">";
    for (int i = 0; i < ebenen; ++i)
        t += "<laufdaten>";
    for (int i = 0; i < ebenen; ++i)
        t += "</laufdaten>";
    return t + "</zupoprint>";
}

TEST(UStDruckvorlageSetting, ATemplateNested60000LevelsDeepGivesACodeNeverASignal)
{
    const fs::path ordner = fs::temp_directory_path() / ("ust-vorlage-" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    const fs::path datei = ordner / "tief.xml";
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before the service opens it.
    std::ofstream(datei, std::ios::binary) << verschachtelt(60000);
    const fs::path beispiel = fs::path(__FILE__).parent_path() / "../../examples/ust2012-korrekt.xml";
    std::ostringstream eingabe;
    eingabe << std::ifstream(beispiel, std::ios::binary).rdbuf();
    // The first round passes the template itself as the setting, the second the path of a file
    // with the same content.
    for (const std::string& einstellung : {verschachtelt(60000), datei.string()}) {
        // Each round starts from a reset host, since the log lookup further down decides which
        // result is expected.
        zupo::test::resetHost();
        zupo::test::FakeDateisystem::installieren();
        zupo::test::einstellungen().pfade["basis.data_dir"] = ordner.string();
        zupo::test::einstellungen().texte["zupo.druckvorlage"] = einstellung;
        zupo::ust::UStDataProcessingService service(zupo::ust::getValidator(), zupo::xal2::packedDruckvorlage,
                                                    zupo::xal2::packedDruckvorlage_storedSize,
                                                    zupo::xal2::DRUCKVORLAGE_INFO, new zupo::test::TestKontext);
        zupo::test::TestVorgang vorgang(eingabe.str());
        zupo::test::FakeFallinformation fall;
        zupo::test::FakeFinanzamtsdatenService finanzamtsdaten;
        fall.ausgabedateiname = (ordner / "ust.pdf").string();
        fall.druckGewuenscht = true;
        vorgang.fallinformation = &fall;
        ASSERT_EQ(service.importEds(vorgang), 0);
        zupoprint2::PrintService druck;
        const int code = service.print(vorgang, finanzamtsdaten, druck);
        // Two outcomes are accepted. If the log shows that the driver turned the setting down, the
        // embedded template has to print with code 0. Otherwise the print library got the nested
        // text and has to answer with its template error.
        if (zupo::test::testLogger().hat("Die in den Einstellungen uebergebene Druckvorlage ist nicht zulaessig, "
                                         "die eingebettete Druckvorlage wird verwendet")) {
            // A driver that cannot read the text either prints with the embedded template.
            EXPECT_EQ(code, 0) << druck.getLetzterFehler();
        } else {
            // The message shows just the first 80 characters, because in the first round the
            // setting is more than a megabyte long.
            EXPECT_EQ(code, zupoprint2::ZUPOPRINT2_ERR_TEMPLATE) << einstellung.substr(0, 80);
            EXPECT_NE(druck.getLetzterFehler().find("256"), std::string::npos) << druck.getLetzterFehler();
            EXPECT_FALSE(fs::exists(ordner / "ust.pdf"));
        }
        // There is no fixture here, so the state shared by the process is put back inside the
        // loop, before the next round installs it again.
        zupoprint2::AllocatorRegistry::instance().clear();
        zupo::test::FakeDateisystem::entfernen();
    }
    // The host's settings still name the directory, so they are reset before it is deleted.
    zupo::test::resetHost();
    fs::remove_all(ordner);
}

} // namespace
