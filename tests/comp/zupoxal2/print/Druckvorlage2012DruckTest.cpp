// The embedded template printed by the print library over a real data block, with stand-ins of
// the fourteen print classes: every class it names is known, every reference resolves, and the
// laufdaten reach the PDF.

#include "comp/zupoxal2/data/PrintDaten.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALIdentifier.h"
#include "comp/zupoxal2/print/DruckvorlageInfo.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "platform/print2/zupoprint2.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/HostFakes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace p2 = zupoprint2;
namespace fs = std::filesystem;

// Overrides no hook, so the name the template asks for resolves to an object while every callback
// keeps the library's default.
class StillerBegleiter : public p2::IteratorAttendant {};

// Shows the raw value and the Kennzahl, as the real attendant does with the formatted ones.
class WertBegleiter : public p2::IteratorAttendant {
public:
    // Puts both values into the local scope, where the text of the field's template picks them up.
    // The checks for 177 and 10000 at the end of the test depend on these two assignments.
    void beginField(p2::FormatState* state, p2::FormatTemplateInstanceField*,
                    p2::BaseIntrusivePtr<p2::DataField> feld) override
    {
        p2::BaseIntrusivePtr<p2::FormatStateVariables> lokal;
        // Without a local scope the pointer is not filled, so the field is passed over instead of
        // being written through null.
        if (state->getVariables(lokal, p2::SCOPE_LOCAL)) {
            lokal->setStringVariable(p2::PRINT_OUTPUT_VAR_FIELD_VALUE, feld->getWert());
            lokal->setStringVariable(p2::PRINT_OUTPUT_VAR_FIELD_KZ, feld->getKennzahl());
        }
    }
};

// Answers false for whatever is asked, so an alternative guarded by it is passed over and the
// choice moves on to the next one, at the latest to the closing alternative of the conditional
// template.
class FesteBedingung : public p2::FormatConditionalAssignmentPredicate {
public:
    bool evaluate(p2::FormatState*, p2::FormatTemplateInstanceAbstract*) override { return false; }
};

class KleineFixierung : public p2::FormatFixationExternalClass {
public:
    void evaluate(p2::FormatState*, std::vector<std::string>, p2::SimplyTypedMap&, p2::SimplyTypedMap& exports) override
    {
        // Supplies the exports that the assertions look for. The template's global text "Finanzamt
        // ${export.meta.finanzamtname}" thus becomes "Finanzamt Musterstadt" in the PDF.
        exports.setStringVariable("export.meta.finanzamtname", "Musterstadt");
        exports.setStringVariable("steuernummer_oder_ordnungsbegriff_seite1", "Steuernummer 91/815/08151");
        exports.setStringVariable("steuernummer_oder_ordnungsbegriff_seite2ff", "Steuernummer 91/815/08151");
    }
    void finalize(p2::FormatState*) override {}
};

class LeeresElement : public p2::XMLHaruBasePlaceable {
public:
    // The base class gets the element name as the template writes it. Since render draws nothing,
    // the box leaves no text in the PDF.
    LeeresElement() : p2::XMLHaruBasePlaceable("HaruDruckUStBearbeitungshinweis") {}
    void render(p2::OutputChannelPDF*, p2::DruckContainer*, p2::OutputNode*) override {}
};

template <class T>
class Fabrik : public p2::ObjectAllocator {
public:
    p2::BaseObject* createInstance() override { return new T(); }
};

// True for a current field with a Kennzahl.
class KennzahlBedingung : public p2::FormatConditionalAssignmentPredicate {
public:
    bool evaluate(p2::FormatState* state, p2::FormatTemplateInstanceAbstract*) override
    {
        // The current field is reached through the data set service. A missing service, a service
        // of another type or no current field all give false, because the chain below stops at the
        // first null.
        auto dienst = p2::intrusive_dynamic_cast<p2::DataSetServiceZUPODataImpl>(
            state->getService(p2::DATASET_SERVICE_ZUPODATA));
        return dienst && dienst->getAktuellesFeld() && dienst->getAktuellesFeld()->hatKennzahl();
    }
};

// Must run before the print, because the library looks up the template's class names in this
// registry. The loop covers ten conditions with a constant false, and one of them is registered
// anew afterwards.
void registriereStellvertreter(p2::AllocatorRegistry& registry)
{
    registry.registerAllocator("AllocatorPropertyPublisherAttendant", new Fabrik<StillerBegleiter>());
    registry.registerAllocator("AllocatorUStGenericIteratorAttendant", new Fabrik<WertBegleiter>());
    registry.registerAllocator("AllocatorUStVorbereitung", new Fabrik<KleineFixierung>());
    registry.registerAllocator("AllocatorXMLHaruDruckUStBearbeitungshinweis", new Fabrik<LeeresElement>());
    for (const char* name :
         {"nichtFuerFABestimmt", "hatKennzahl_istErstesFeld", "hatKennzahl_istSachbereichswechsel",
          "hatKennzahl_keinSachbereichswechsel", "hatMZI_1", "hatMZI_1_istSachbereichswechsel", "hatUSB",
          "hatUSB_hatKennzahl", "hatUSB_hatMZI_1_istSachbereichswechsel", "mitSendAuthVersendet"}) {
        // "hatUSB" becomes "AllocatorBedingung_hatUSB". The temporary string lives until the call
        // returns, so the pointer from c_str() is valid during it.
        registry.registerAllocator((std::string("AllocatorBedingung_") + name).c_str(), new Fabrik<FesteBedingung>());
    }
    // Has to follow the loop, which has already entered this name with the constant false. In the
    // opposite order the false would win and no field would show its Kennzahl.
    registry.registerAllocator("AllocatorBedingung_hatKennzahl_keinSachbereichswechsel",
                               new Fabrik<KennzahlBedingung>());
}

std::string eingebetteteVorlage()
{
    std::string text(zupo::xal2::packedDruckvorlage_unpackedSize, '\0');
    // In and out value: zlib reads the room in the buffer from it and writes back the number of
    // bytes produced. The stored size includes a trailer behind the compressed stream, and
    // uncompress stops at the end of the stream without reading it.
    uLongf laenge = text.size();
    uncompress(reinterpret_cast<Bytef*>(&text[0]), &laenge, zupo::xal2::packedDruckvorlage,
               zupo::xal2::packedDruckvorlage_storedSize);
    return text;
}

// Needs pdftotext and iconv on the machine, and without them the text is empty and the searches
// fail. The option -layout keeps what stands side by side in the PDF on one text line, which the
// check of Kennzahl and value relies on.
std::string pdfText(const std::string& datei)
{
    // The text in the system's encoding, so that it compares with the literals here.
    const std::string befehl = "pdftotext -layout -enc UTF-8 '" + datei + "' - | iconv -f UTF-8 -t ISO-8859-15";
    // The pipe is closed by pclose on every way out. For a failed popen the deleter is not called,
    // and the loop ends at once on the null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> ausgabe(popen(befehl.c_str(), "r"), pclose);
    std::string text;
    char puffer[4096];
    std::size_t n = 0;
    while (ausgabe && (n = fread(puffer, 1, sizeof puffer, ausgabe.get())) > 0) {
        text.append(puffer, n);
    }
    return text;
}

TEST(Druckvorlage2012DruckTest, EingebetteteVorlageErgibtEinPdf)
{
    zupo::test::resetHost();
    static zupo_50_2012::XAValidator_zupo_50_2012 validator;
    zupo::xal2::XALErklDaten block;
    using zupo::xal2::XALIdentifier;
    // The second index tells repetitions of one field apart: 3007401 gets two values below, and
    // finding "Zeile zwei" shows that the repetition is printed too. Values exist under /USt2A/
    // and /UR/ but none under /UN/, which the last check needs.
    block.setWert(XALIdentifier("/USt2A/Nicht_zugeordnet/3000901", {1, 1}), "Müller");
    block.setWert(XALIdentifier("/USt2A/Nicht_zugeordnet/3003303", {1, 1}), "10000");
    block.setWert(XALIdentifier("/USt2A/Nicht_zugeordnet/3007401", {1, 1}), "Zeile eins");
    block.setWert(XALIdentifier("/USt2A/Nicht_zugeordnet/3007401", {1, 2}), "Zeile zwei");
    block.setWert(XALIdentifier("/UR/Nicht_zugeordnet/3100901", {1, 1}), "250");

    // The process id keeps test processes that run side by side from writing the same file.
    const fs::path datei = fs::temp_directory_path() / ("vorlage2012_" + std::to_string(::getpid()) + ".pdf");
    zupo::test::FakeFallinformation fall;
    zupo::xal2::PrintDaten daten(&block, 0, 1, &validator, &fall, datei.string(), nullptr);
    p2::PrintService dienst;
    registriereStellvertreter(dienst.getAllocatorRegistry());

    const int code = dienst.print(nullptr, &daten, eingebetteteVorlage(), false, 0);
    // The stand-ins must not stay in the process-wide registry for other tests.
    dienst.getAllocatorRegistry().clear();
    // Asserted only after the registry has been cleared, since a failing ASSERT leaves the test at
    // once and would skip that step.
    ASSERT_EQ(0, code) << dienst.getLetzterFehler();
    ASSERT_TRUE(fs::exists(datei));
    const std::string text = pdfText(datei.string());
    // Removed before the text is examined, so a missing phrase does not leave the PDF behind.
    fs::remove(datei);
    for (const char* erwartet :
         {"Finanzamt Musterstadt", "Steuernummer 91/815/08151", "Steuerpflichtige Umsätze",
          "Innergemeinschaftliche Erwerbe", "3000901", "Müller", "Zeile zwei", "Ende des Ausdrucks"}) {
        EXPECT_NE(std::string::npos, text.find(erwartet)) << erwartet;
    }
    // A field with a Kennzahl shows it with its value on one line.
    EXPECT_NE(std::string::npos, text.find("3003303")) << text;
    // Cuts from the field number up to, but without, the next line break. A 177 or 10000 elsewhere
    // in the document therefore cannot satisfy the two checks below.
    const std::string zeile
        = text.substr(text.find("3003303"), text.find('\n', text.find("3003303")) - text.find("3003303"));
    EXPECT_NE(std::string::npos, zeile.find("177")) << zeile;
    EXPECT_NE(std::string::npos, zeile.find("10000")) << zeile;
    // Forms without a present field are not printed.
    EXPECT_EQ(std::string::npos, text.find("Anlage UN"));
}

} // namespace
