#include "comp/zupoxal2/data/ErklaerungssteuerReader.h"

#include "comp/zupoxal2/data/ErklEdsHandler.h"
#include "comp/zupoxal2/data/ErklNdsHandler.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fortschrittsmelder.h"
#include "platform/plugin2/HostFactory.h"
#include "util/StringUtils.h"
#include "util/xml/XmlEncoding.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <atomic>
#include <memory>
#include <new>

namespace zupo::xal2 {

using namespace xercesc;
namespace iface = zupo::plugin2::iface;

namespace {

const char NAME_READ_ERKL[] = "zupo::xal2::ErklaerungssteuerReader::readErklXmlDaten";
const XMLCh SYSTEM_ID[] = u"EDS (in memory)";
const XMLCh ISO_8859_15[] = u"ISO-8859-15";

void konfiguriere(SAX2XMLReader& reader)
{
    reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    reader.setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
    reader.setFeature(XMLUni::fgXercesSchema, false);
    reader.setFeature(XMLUni::fgXercesLoadSchema, false);
    // Nothing outside the given text is ever opened.
    reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
}

std::unique_ptr<SAX2XMLReader> neuerReader()
{
    std::unique_ptr<SAX2XMLReader> reader(
        XMLReaderFactory::createXMLReader(XMLPlatformUtils::fgMemoryManager, nullptr));
    konfiguriere(*reader);
    return reader;
}

// The configured SAX reader of the process, kept from one reading to the next: making and
// configuring one costs about as much as parsing a small declaration. The parser platform it
// belongs to is never ended (see getDefaultTranscoder), so the reader may live until the end.
struct BehaltenerReader {
    std::unique_ptr<SAX2XMLReader> reader; // only the reading that holds verliehen touches it
    std::atomic<bool> verliehen{false};
};

BehaltenerReader& behaltenerReader()
{
    static BehaltenerReader behalten;
    return behalten;
}

// The reader for one parse: the kept one, or one of its own when the kept one is in use (by a
// reading further up the stack or in another thread). Afterwards the handlers are removed again;
// a kept reader whose parse did not succeed is given up, as a failure may leave a parser in any
// state.
class ReaderFuerEinenLauf {
public:
    ReaderFuerEinenLauf()
    {
        BehaltenerReader& behalten = behaltenerReader();
        if (behalten.verliehen.exchange(true)) {
            eigener_ = neuerReader();
            reader_ = eigener_.get();
            return;
        }
        try {
            if (!behalten.reader)
                behalten.reader = neuerReader();
        } catch (...) {
            behalten.verliehen = false;
            throw;
        }
        reader_ = behalten.reader.get();
    }
    ~ReaderFuerEinenLauf()
    {
        reader_->setContentHandler(nullptr);
        reader_->setErrorHandler(nullptr);
        reader_->setLexicalHandler(nullptr);
        if (eigener_)
            return;
        BehaltenerReader& behalten = behaltenerReader();
        if (!gelungen_)
            behalten.reader.reset();
        behalten.verliehen = false;
    }
    ReaderFuerEinenLauf(const ReaderFuerEinenLauf&) = delete;
    ReaderFuerEinenLauf& operator=(const ReaderFuerEinenLauf&) = delete;

    SAX2XMLReader& operator*() const { return *reader_; }
    SAX2XMLReader* operator->() const { return reader_; }
    void gelungen() { gelungen_ = true; }

private:
    std::unique_ptr<SAX2XMLReader> eigener_;
    SAX2XMLReader* reader_ = nullptr;
    bool gelungen_ = false;
};

} // namespace

bool nenntEigeneKodierung(const std::string& text)
{
    if (zupo::util::hasUnicodeSignature(text))
        return true;
    if (text.compare(0, 5, "<?xml") != 0 || text.size() < 6
        || (text[5] != ' ' && text[5] != '\t' && text[5] != '\r' && text[5] != '\n'))
        return false;
    const std::string::size_type ende = text.find("?>");
    return text.substr(0, ende).find("encoding") != std::string::npos;
}

ErklaerungssteuerReader::ErklaerungssteuerReader(const iface::HostKontext* kontext) : kontext_(kontext)
{
    try {
        // The process-wide start of the parser platform comes first, so that this reader's
        // start and end are nested inside it and never end the platform.
        zupo::util::xml::getDefaultTranscoder();
        XMLPlatformUtils::Initialize(zupo::util::xml::PLATFORM_LOCALE);
        plattformGestartet_ = true;
    } catch (...) {
        plattformGestartet_ = false;
    }
}

ErklaerungssteuerReader::~ErklaerungssteuerReader()
{
    if (plattformGestartet_)
        XMLPlatformUtils::Terminate();
}

void ErklaerungssteuerReader::fehler(const std::string& text)
{
    fehlertext_ = text;
    pluginLog(LogLevel::Error, text);
}

int ErklaerungssteuerReader::readEds(iface::Bearbeitungsvorgang& vorgang,
                                     const tarvikrules_27_0::IMetaDatenartVZApp& meta)
{
    return lies(vorgang, meta, EDS, "zupo::xal2::ErklaerungssteuerReader::readEds");
}

int ErklaerungssteuerReader::readNds(iface::Bearbeitungsvorgang& vorgang,
                                     const tarvikrules_27_0::IMetaDatenartVZApp& meta)
{
    return lies(vorgang, meta, NDS, "zupo::xal2::ErklaerungssteuerReader::readNds");
}

int ErklaerungssteuerReader::lies(iface::Bearbeitungsvorgang& vorgang, const tarvikrules_27_0::IMetaDatenartVZApp& meta,
                                  int form, const char* traceName)
{
    try {
        const TraceGuard trace(LogLevel::Info, traceName);
        auto daten = std::make_shared<XALErklDaten>();
        const int code = readErklXmlDaten(*daten, form, vorgang.getEingabeXml(), meta);
        if (code != 0)
            return code;
        auto liste = std::make_unique<XALNutzdatenListe>();
        liste->add(daten);
        vorgang.setNutzdaten(liste.release());

        const std::string& text = vorgang.getEingabeXml();
        const std::uint32_t start = static_cast<std::uint32_t>(nutzdatenblockStart_);
        const std::uint32_t ende = static_cast<std::uint32_t>(datenTeilEnde_);
        iface::DatenTeilBereich bereich;
        // An end before the start gives an empty range at the start, never a wrapped length.
        bereich.start = text.data() + std::min<std::size_t>(start, text.size());
        bereich.laenge
            = ende > start ? std::min<std::size_t>(ende - start, text.size() - (bereich.start - text.data())) : 0;
        vorgang.setDatenTeilBereich(bereich);
        return 0;
    } catch (...) {
        return ausnahmeCode();
    }
}

int ErklaerungssteuerReader::readErklXmlDaten(XALErklDaten& daten, int form, const std::string& text,
                                              const tarvikrules_27_0::IMetaDatenartVZApp& meta)
{
    try {
        const TraceGuard trace(LogLevel::Info, NAME_READ_ERKL);
        if (!plattformGestartet_) {
            fehler("XML Reader: Die XML-Plattform konnte nicht gestartet werden");
            return ergebnis::XML_LESEFEHLER;
        }
        const auto laenge = static_cast<std::uint32_t>(text.size());

        // Destroyed in reverse order: input source, handler, SAX reader, reporter.
        std::unique_ptr<iface::Fortschrittsmelder> melder;
        if (const auto fabrik = iface::getFortschrittsmelderFactory())
            melder.reset(fabrik(kontext_));
        if (melder)
            melder->report(iface::Fortschrittsmelder::Lesen, 0, laenge);

        ReaderFuerEinenLauf reader;
        std::unique_ptr<ErklHandler> handler;
        if (form == EDS)
            handler = std::make_unique<ErklEdsHandler>(daten, laenge, melder.get(), *reader);
        else
            handler = std::make_unique<ErklNdsHandler>(daten, laenge, melder.get(), *reader);
        handler->setMeta(&meta);
        handler->setQuellversatz(zupo::util::xml::byteOrderMarkLength(text.data(), text.size()));

        reader->setContentHandler(handler.get());
        reader->setErrorHandler(handler.get());
        // Only to refuse a document type declaration as soon as it begins.
        reader->setLexicalHandler(handler.get());

        // Parsed in place: the job's text outlives the parse.
        MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(), SYSTEM_ID, false);
        quelle.setCopyBufToStream(false);
        const bool eigeneKodierung = nenntEigeneKodierung(text);
        if (!eigeneKodierung)
            quelle.setEncoding(ISO_8859_15);
        reader->parse(quelle);
        reader.gelungen();
        // The parser takes some sequences that are no UTF-8 and then misplaces the DatenTeil range.
        const zupo::util::xml::InvalidUtf8 ungueltig = zupo::util::xml::findInvalidUtf8(
            text.data(), text.size(), eigeneKodierung ? std::string() : std::string(zupo::util::xml::PROCESS_ENCODING));
        if (ungueltig.found) {
            fehler("XML Reader: Zeile " + std::to_string(ungueltig.line) + " Spalte " + std::to_string(ungueltig.column)
                   + ": invalid multi-byte sequence");
            return ergebnis::XML_LESEFEHLER;
        }

        nutzdatenblockStart_ = handler->getNutzdatenblockStart();
        datenTeilEnde_ = handler->getDatenTeilEnde();
        if (melder)
            melder->report(iface::Fortschrittsmelder::Lesen, laenge, laenge);
        return 0;
    } catch (...) {
        return ausnahmeCode();
    }
}

int ErklaerungssteuerReader::ausnahmeCode() noexcept
{
    try {
        try {
            throw;
        } catch (const ReaderException& e) {
            fehler("XML Reader: " + e.getText());
            return e.getCode();
        } catch (const OutOfMemoryException&) {
            pluginLog(LogLevel::Error, NAME_READ_ERKL, ": Nicht genuegend Arbeitsspeicher ");
        } catch (const std::bad_alloc&) {
            pluginLog(LogLevel::Error, NAME_READ_ERKL, ": Nicht genuegend Arbeitsspeicher ");
        } catch (const std::exception& e) {
            fehler(std::string("XML Reader: ") + e.what());
        } catch (...) {
            fehler(std::string("Exception in ") + NAME_READ_ERKL);
        }
    } catch (...) {
        // Reporting failed as well (no memory for the text): the code still stands.
    }
    return ergebnis::XML_LESEFEHLER;
}

} // namespace zupo::xal2
