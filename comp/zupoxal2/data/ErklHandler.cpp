/*
 * Walks the XML of a form and fills daten_ with header data, Vorsatz data and field values.
 * startElement descends through a chain of check methods, from Nutzdatenblock down to Vorsatz or
 * the fields, and each level's ElementZustand tells whether its element is open. characters
 * collects the text, and the end tag hands it to a setter chosen by the open elements. Known names
 * are compared by address, so they have to come from bekannterName. Unknown elements and
 * attributes are logged and skipped, while structural errors throw a ReaderException and end the
 * reading.
 */
#include "comp/zupoxal2/data/ErklHandler.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "platform/plugin2/Fortschrittsmelder.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "util/xml/StrX.h"
#include "util/xml/XmlEncoding.h"

#include <boost/any.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/validators/schema/SchemaSymbols.hpp>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace zupo::xal2 {

namespace {

// The known names by their parser text, so that they need no conversion: grouped by first character.
const std::string* bekannterName(const XMLCh* text)
{
    // Pairs a name in the parser's UTF-16 form with the address of the one string object that
    // callers compare against.
    struct Eintrag {
        std::u16string text;
        const std::string* name;
    };
    // Built once, on the first call; a name added to ZUPO_ERKL_NAMEN is picked up here without
    // further change.
    static const auto tabelle = [] {
        const std::string* namen[] = {
#define ZUPO_ERKL_NAME_ADRESSE(n) &name::n,
            ZUPO_ERKL_NAMEN(ZUPO_ERKL_NAME_ADRESSE)
#undef ZUPO_ERKL_NAME_ADRESSE
        };
        std::array<std::vector<Eintrag>, 128> nachAnfang;
        for (const std::string* n : namen) // the names are ASCII
            nachAnfang[static_cast<unsigned char>((*n)[0])].push_back({std::u16string(n->begin(), n->end()), n});
        return nachAnfang;
    }();
    // Keeps the bucket index below 128. An empty text has code 0, whose bucket holds no name, and
    // so yields null.
    if (text == nullptr || text[0] >= 128)
        return nullptr;
    for (const Eintrag& eintrag : tabelle[text[0]]) {
        const std::u16string& kandidat = eintrag.text;
        // The bucket already fixes the first character, so the comparison starts at 1. A zero in
        // text differs from the candidate's character and stops the loop before it can run past
        // the end.
        std::size_t i = 1;
        while (i < kandidat.size() && text[i] == kandidat[i])
            ++i;
        // Both have to end here: for the text IDEhefrau the candidate ID matches two characters,
        // but text[2] is E, so the search goes on.
        if (i == kandidat.size() && text[i] == 0)
            return eintrag.name;
    }
    return nullptr;
}

const std::string UNBEKANNTES_ATTRIBUT = "Unbekanntes Attribut ";
const char* const DOCTYPE_ABGELEHNT = "Dokumenttyp-Deklarationen (DOCTYPE) sind nicht erlaubt";
const std::string IN_ELEMENT = " in Element ";

// Digits only, from 1 to INT_MAX.
bool leseIndex(const std::string& text, int& wert)
{
    // wert is written only on success. For example 007 gives 7, while 0, +1 and 2147483648 are
    // refused.
    if (text.empty())
        return false;
    std::int64_t zahl = 0;
    for (const char zeichen : text) {
        if (zeichen < '0' || zeichen > '9')
            return false;
        zahl = zahl * 10 + (zeichen - '0');
        // Tested after each digit, so the 64-bit sum cannot overflow however long the text is.
        if (zahl > INT_MAX)
            return false;
    }
    if (zahl == 0)
        return false;
    wert = static_cast<int>(zahl);
    return true;
}

// An optional sign and digits within the range of int, as a lexical conversion reads it.
bool leseGanzzahl(const std::string& text, int& wert)
{
    std::size_t pos = 0;
    bool negativ = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negativ = text[pos] == '-';
        ++pos;
    }
    // Refuses an empty text as well as a sign with nothing behind it.
    if (pos == text.size())
        return false;
    std::int64_t zahl = 0;
    for (; pos < text.size(); ++pos) {
        const char zeichen = text[pos];
        if (zeichen < '0' || zeichen > '9')
            return false;
        zahl = zahl * 10 + (zeichen - '0');
        // One above INT_MAX is let through because the sign is applied later: 2147483648 becomes
        // INT_MIN with a minus and is refused below without one.
        if (zahl > static_cast<std::int64_t>(INT_MAX) + 1)
            return false;
    }
    if (negativ)
        zahl = -zahl;
    if (zahl < INT_MIN || zahl > INT_MAX)
        return false;
    wert = static_cast<int>(zahl);
    return true;
}

} // namespace

// Appends the text as ISO-8859-15 bytes without building a temporary string. A negative laenge
// means that the text is zero-terminated; otherwise laenge units are examined. Returns false with
// ziel unchanged as soon as a unit has no byte, so that the caller can convert the whole text
// another way. A null or empty text succeeds and adds nothing.
bool haengeIsoDirektAn(std::string& ziel, const XMLCh* text, std::int64_t laenge)
{
    if (text == nullptr || laenge == 0)
        return true;
    const std::size_t alt = ziel.size();
    const std::size_t anzahl = laenge < 0 ? SIZE_MAX : static_cast<std::size_t>(laenge);
    char puffer[64];
    std::size_t imPuffer = 0;
    bool nullGesehen = false; // the text ends at a zero code unit, the units behind it are still checked
    for (std::size_t i = 0; i < anzahl && (laenge >= 0 || text[i] != 0); ++i) {
        const XMLCh zeichen = text[i];
        const int byte = zupo::util::xml::iso885915Byte(zeichen);
        if (byte < 0) {
            // Full buffers may already be in ziel: if the 70th unit has no byte, the first 64 have
            // been appended and are taken back here.
            ziel.resize(alt);
            return false;
        }
        if (byte == 0) {
            nullGesehen = true;
        } else if (!nullGesehen) {
            puffer[imPuffer++] = static_cast<char>(byte);
            if (imPuffer == sizeof puffer) {
                ziel.append(puffer, imPuffer);
                imPuffer = 0;
            }
        }
    }
    // Up to 63 bytes are still waiting in the buffer.
    ziel.append(puffer, imPuffer);
    return true;
}

ErklHandler::ErklHandler(XALErklDaten& daten, std::uint32_t eingabeLaenge,
                         zupo::plugin2::iface::Fortschrittsmelder* fortschritt, xercesc::SAX2XMLReader& reader)
    : daten_(daten), eingabeLaenge_(eingabeLaenge), fortschritt_(fortschritt), reader_(reader)
{
    metaAntworten_.reserve(256); // the form has about 200 field numbers
}

std::string ErklHandler::position() const
{
    // Without a locator both numbers are 0, so messages can be built at any time.
    const unsigned long long zeile = locator_ != nullptr ? locator_->getLineNumber() : 0;
    const unsigned long long spalte = locator_ != nullptr ? locator_->getColumnNumber() : 0;
    return "Zeile " + std::to_string(zeile) + " (Spalte " + std::to_string(spalte) + "): ";
}

void ErklHandler::logWarnung(const std::string& text)
{
    // The position text is built only when warnings are really logged.
    if (isLogEnabled(LogLevel::Warn))
        getPluginLogger()->log(position() + text, LogLevel::Warn);
}

void ErklHandler::throwReaderException(int code, const std::string& text)
{
    // Recorded before the throw, so that the handler holds the code as well as the exception.
    letzterCode_ = code;
    throw ReaderException(code, position() + text);
}

std::string ErklHandler::transcode(const XMLCh* text, std::int64_t laenge)
{
    try {
        return zupo::util::xml::StrX(text, laenge, false).str();
    } catch (const std::runtime_error& fehler) {
        throwReaderException(ergebnis::XML_LESEFEHLER, fehler.what());
    }
    // Not reached, since throwReaderException never returns; it only gives the function a return
    // value on this path.
    return std::string();
}

void ErklHandler::transcodeAn(std::string& ziel, const XMLCh* text, std::int64_t laenge)
{
    // A failed direct attempt leaves ziel as it was, so the full conversion appends the text once
    // and not twice.
    if (!haengeIsoDirektAn(ziel, text, laenge))
        ziel += transcode(text, laenge);
}

// Returns the shared name object for a known attribute, so that callers can compare addresses. Any
// other name is converted into puffer, and the reference then holds that name only until puffer is
// used again.
const std::string& ErklHandler::attributName(const xercesc::Attributes& attrs, XMLSize_t k, std::string& puffer)
{
    const XMLCh* text = attrs.getLocalName(k);
    if (const std::string* bekannt = bekannterName(text))
        return *bekannt;
    puffer = transcode(text);
    return puffer;
}

// Fills ziel with the name for messages and returns the identity for comparisons. Null means
// unknown and matches none of the name constants.
const std::string* ErklHandler::nameText(const XMLCh* text, std::string& ziel)
{
    const std::string* bekannt = bekannterName(text);
    if (bekannt != nullptr)
        ziel = *bekannt;
    else
        ziel = transcode(text);
    return bekannt;
}

std::string ErklHandler::attributWert(const xercesc::Attributes& attrs, XMLSize_t k)
{
    std::string wert;
    attributWert(attrs, k, wert);
    return wert;
}

// Replaces the content of ziel, so a member can take the value of one element after another
// without being cleared first.
void ErklHandler::attributWert(const xercesc::Attributes& attrs, XMLSize_t k, std::string& ziel)
{
    const XMLCh* text = attrs.getValue(k);
    ziel.clear();
    if (!haengeIsoDirektAn(ziel, text))
        ziel = transcode(text);
}

// Decides by namespace and not by prefix, so that callers can pass over attributes such as
// xsi:schemaLocation whatever prefix the document binds.
bool ErklHandler::istXsi(const xercesc::Attributes& attrs, XMLSize_t k)
{
    return xercesc::XMLString::equals(attrs.getURI(k), xercesc::SchemaSymbols::fgURI_XSI);
}

// Parser warnings neither stop the reading nor reach the log.
void ErklHandler::warning(const xercesc::SAXParseException&)
{
}

// Recoverable errors, which in Xerces include schema violations, end the reading just like fatal
// ones.
void ErklHandler::error(const xercesc::SAXParseException& exc)
{
    fatalError(exc);
}

// Takes the position from the exception, not from locator_ as throwReaderException does.
void ErklHandler::fatalError(const xercesc::SAXParseException& exc)
{
    letzterCode_ = ergebnis::XML_LESEFEHLER;
    throw ReaderException(ergebnis::XML_LESEFEHLER, "Zeile " + std::to_string(exc.getLineNumber()) + " (Spalte "
                                                        + std::to_string(exc.getColumnNumber())
                                                        + ") : " + zupo::util::xml::StrX(exc.getMessage(), true).str());
}

void ErklHandler::startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const)
{
    throwReaderException(ergebnis::XML_LESEFEHLER, DOCTYPE_ABGELEHNT);
}

// SAX2 reports the prefix mappings of a tag before its startElement, so this limit takes effect
// before the attributes are looked at.
void ErklHandler::startPrefixMapping(const XMLCh* const, const XMLCh* const)
{
    if (!startTag_.declareNamespace())
        throwReaderException(ergebnis::XML_LESEFEHLER, zupo::util::xml::StartTagLimits::tooManyNamespaceDeclarations());
}

void ErklHandler::endPrefixMapping(const XMLCh* const)
{
    startTag_.endNamespace();
}

// The parser may deliver one text in several pieces, hence the appending.
void ErklHandler::characters(const XMLCh* const chars, const XMLSize_t length)
{
    transcodeAn(textPuffer_, chars, static_cast<std::int64_t>(length));
}

// Returns 1 when the tag opens erwartet, 2 when another element starts while erwartet is open, and
// 0 when it lies outside. A maximum of 0 sets no limit. The count runs over the whole document:
// with a maximum of 1, a second element raises anzahl to 2 and throws, even if the first was
// closed long before.
int ErklHandler::checkElement(const std::string& erwartet, ElementZustand& zustand, int maximum, bool still)
{
    if (startKennung_ != &erwartet) {
        if (zustand.drin)
            return 2;
        if (!still)
            logWarnung("Unbekanntes Element : " + startName_ + " wird ignoriert");
        return 0;
    }
    // Nesting has to be refused because drin is a single flag: the inner end tag would clear it
    // while the outer element is still open.
    if (zustand.drin)
        throwReaderException(ergebnis::XML_LESEFEHLER, "Element " + startName_ + " darf nicht verschachtelt werden");
    zustand.drin = true;
    ++zustand.anzahl;
    if (maximum > 0 && zustand.anzahl > maximum)
        throwReaderException(ergebnis::XML_LESEFEHLER, "Zu Viele " + startName_ + " Elemente gefunden");
    return 1;
}

void ErklHandler::startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                               const xercesc::Attributes& attrs)
{
    // The root has depth 1; endElementBasis counts down again.
    if (++tiefe_ > MAX_ELEMENTTIEFE)
        throwReaderException(ergebnis::XML_LESEFEHLER, "Elemente zu tief verschachtelt (mehr als "
                                                           + std::to_string(MAX_ELEMENTTIEFE) + " Ebenen)");
    if (!zupo::util::xml::StartTagLimits::acceptAttributes(attrs.getLength()))
        throwReaderException(ergebnis::XML_LESEFEHLER, zupo::util::xml::StartTagLimits::tooManyAttributes());
    // Asks the reader itself at the root, so a document type is refused even if startDTD was not
    // called for it.
    if (tiefe_ == 1 && zupo::util::xml::documentTypeRead(reader_))
        throwReaderException(ergebnis::XML_LESEFEHLER, DOCTYPE_ABGELEHNT);
    // The old offset is saved before it is overwritten, because the start of the block is taken
    // from the event of the preceding start tag.
    vorherigerStartOffset_ = startOffset_;
    startOffset_ = reader_.getSrcOffset() + quellversatz_;
    startKennung_ = nameText(localname, startName_);
    // Drops what stood before this tag, so that a child's value does not begin with whitespace
    // from its parent.
    textPuffer_.clear();

    // The limit of 2 lets a second block through to the test below, which reports it under its own
    // error code.
    const int r = checkElement(name::Nutzdatenblock, nutzdatenblock_, 2, true);
    if (r == 1) {
        if (nutzdatenblock_.anzahl == 2)
            throwReaderException(ergebnis::ZU_VIELE_NUTZDATENBLOECKE,
                                 "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht "
                                 "erlaubt.");
        checkAttribute(startName_, attrs);
        nutzdatenblockStart_ = vorherigerStartOffset_;
    } else if (r == 2) {
        // The header is asked first and claims each element while it is open, so Nutzdaten is
        // tried only outside it.
        if (!checkNutzdatenHeaderElement(attrs) && !checkNutzdatenElement(attrs))
            logWarnung("Unbekanntes Element " + startName_ + " in Nutzdatenblock wird ignoriert");
    }
}

// Returns false only when the header is neither opening nor open, which sends the caller on to
// Nutzdaten. Inside the header, unknown children are logged here and still count as handled.
bool ErklHandler::checkNutzdatenHeaderElement(const xercesc::Attributes& attrs)
{
    const int r = checkElement(name::NutzdatenHeader, nutzdatenHeader_, 1, true);
    if (r == 0)
        return false;
    if (r == 1) {
        handleNutzdatenheaderAttribute(attrs);
        return true;
    }
    if (startKennung_ == &name::NutzdatenTicket) {
        checkAttribute(startName_, attrs);
    } else if (startKennung_ == &name::Empfaenger) {
        handleEmpfaengerAttribute(startName_, attrs);
    } else if (startKennung_ == &name::SigUser) {
        // accepted, content not used
    } else {
        // Result 0 means neither at nor inside Hersteller, so the remaining direct children of the
        // header are tried below.
        const int r2 = checkElement(name::Hersteller, hersteller_, 1, true);
        if (r2 == 1) {
            checkAttribute(startName_, attrs);
        } else if (r2 == 2) {
            if (startKennung_ == &name::ProduktName || startKennung_ == &name::ProduktVersion)
                checkAttribute(startName_, attrs);
            else
                logWarnung("Unbekanntes Element " + startName_ + " in Hersteller wird ignoriert");
        } else if (startKennung_ == &name::DatenLieferant) {
            checkAttribute(startName_, attrs);
        } else if (startKennung_ == &name::RC) {
            logWarnung("Element RC soll nicht gesetzt werden - wird ignoriert");
        } else if (startKennung_ == &name::Zusatz) {
            logWarnung("Element Zusatz wird ignoriert");
        } else {
            logWarnung("Unbekanntes Element " + startName_ + " Nutzdatenheader wird ignoriert");
        }
    }
    return true;
}

bool ErklHandler::checkNutzdatenElement(const xercesc::Attributes& attrs)
{
    // As with the block, the limit of 2 leaves the second element to the test below and its own
    // error code.
    const int r = checkElement(name::Nutzdaten, nutzdaten_, 2, true);
    if (r == 0)
        return false;
    if (r == 1) {
        if (nutzdaten_.anzahl == 2)
            throwReaderException(ergebnis::ZU_VIELE_NUTZDATEN, "Zu Viele " + startName_ + " Elemente gefunden");
        checkAttribute(startName_, attrs);
        return true;
    }
    if (!checkJahressteuerElement(attrs))
        logWarnung("Unbekanntes Element " + startName_ + " in Nutzdaten wird ignoriert");
    return true;
}

bool ErklHandler::checkJahressteuerElement(const xercesc::Attributes& attrs)
{
    const int r = checkElement(name::Jahressteuererklaerung, jahressteuererklaerung_, 1, false);
    if (r == 0)
        return false;
    if (r == 1) {
        handleJahressteuererklaerungAttribute(attrs);
        return true;
    }
    // While Vorsatz is open it claims each element, so checkFeldElement sees only what lies
    // outside it.
    if (!checkVorsatzElement(attrs) && !checkFeldElement(attrs))
        logWarnung("Unbekanntes Element " + startName_ + " in Jahressteuer wird ignoriert");
    return true;
}

// For elements that are expected to carry no attributes: whatever is found, apart from
// schema-instance attributes, is logged and not stored.
void ErklHandler::checkAttribute(const std::string& element, const xercesc::Attributes& attrs)
{
    std::string puffer;
    for (XMLSize_t k = 0, n = attrs.getLength(); k < n; ++k)
        if (!istXsi(attrs, k))
            logWarnung(UNBEKANNTES_ATTRIBUT + attributName(attrs, k, puffer) + " in " + element + " wird ignoriert");
}

void ErklHandler::handleEmpfaengerAttribute(const std::string& element, const xercesc::Attributes& attrs)
{
    std::string puffer;
    for (XMLSize_t k = 0, n = attrs.getLength(); k < n; ++k) {
        const std::string& attribut = attributName(attrs, k, puffer);
        if (&attribut == &name::id)
            daten_.setEmpfaengerId(attributWert(attrs, k));
        else if (!istXsi(attrs, k))
            logWarnung(UNBEKANNTES_ATTRIBUT + attribut + IN_ELEMENT + element);
    }
}

void ErklHandler::handleNutzdatenheaderAttribute(const xercesc::Attributes& attrs)
{
    std::string puffer;
    for (XMLSize_t k = 0, n = attrs.getLength(); k < n; ++k) {
        const std::string& attribut = attributName(attrs, k, puffer);
        if (&attribut == &name::version)
            daten_.setHeaderVersion(attributWert(attrs, k));
        else if (!istXsi(attrs, k))
            logWarnung(UNBEKANNTES_ATTRIBUT + attribut + IN_ELEMENT + "Nutzdatenheader");
    }
}

void ErklHandler::handleJahressteuererklaerungAttribute(const xercesc::Attributes& attrs)
{
    std::string puffer;
    for (XMLSize_t k = 0, n = attrs.getLength(); k < n; ++k) {
        const std::string& attribut = attributName(attrs, k, puffer);
        if (&attribut == &name::version)
            daten_.setVersionsnummerDatensatz(attributWert(attrs, k));
        else if (!istXsi(attrs, k))
            logWarnung(UNBEKANNTES_ATTRIBUT + attribut + IN_ELEMENT + "Jahressteuererklaerung");
    }
}

// None of these attributes is required here; a setter is called only for one that is present, with
// its text unchecked.
void ErklHandler::handleVorsatzAttribute(const xercesc::Attributes& attrs)
{
    std::string puffer;
    for (XMLSize_t k = 0, n = attrs.getLength(); k < n; ++k) {
        const std::string& attribut = attributName(attrs, k, puffer);
        if (&attribut == &name::unterfallart)
            daten_.setUnterfallart(attributWert(attrs, k));
        else if (&attribut == &name::ordNrArt)
            daten_.setOrdNrArt(attributWert(attrs, k));
        else if (&attribut == &name::vorgang)
            daten_.setVorgang(attributWert(attrs, k));
        else if (!istXsi(attrs, k))
            logWarnung(UNBEKANNTES_ATTRIBUT + attribut + IN_ELEMENT + "Vorsatz");
    }
}

void ErklHandler::handleRueckuebermittlungAttribute(const xercesc::Attributes& attrs)
{
    // No skipping of schema-instance attributes here.
    std::string puffer;
    for (XMLSize_t k = 0, n = attrs.getLength(); k < n; ++k) {
        const std::string& attribut = attributName(attrs, k, puffer);
        if (&attribut == &name::bescheid)
            daten_.setRueckuebermittlungBescheid(attributWert(attrs, k));
        else
            logWarnung(UNBEKANNTES_ATTRIBUT + attribut + IN_ELEMENT + "Rueckuebermittlung");
    }
}

void ErklHandler::handleUsbAttribute(const xercesc::Attributes& attrs)
{
    std::string puffer;
    for (XMLSize_t k = 0, n = attrs.getLength(); k < n; ++k) {
        const std::string& attribut = attributName(attrs, k, puffer);
        // Kept in a member and not in daten_, because storeFeld needs it for each field of the
        // group and tests only there whether it is a number.
        if (&attribut == &name::nr)
            attributWert(attrs, k, usbNr_);
        else if (!istXsi(attrs, k))
            logWarnung(UNBEKANNTES_ATTRIBUT + attribut + IN_ELEMENT + "Usb");
    }
}

// Text of other header elements, such as SigUser or RC, is dropped here without a message.
void ErklHandler::handleNutzdatenHeaderText(const std::string& text)
{
    if (endKennung_ == &name::NutzdatenTicket)
        daten_.setNutzdatenTicket(text);
    else if (endKennung_ == &name::Empfaenger)
        daten_.setEmpfaenger(text);
    else if (endKennung_ == &name::DatenLieferant)
        daten_.setDatenLieferant(text);
}

void ErklHandler::handleHerstellerText(const std::string& text)
{
    if (endKennung_ == &name::ProduktName)
        daten_.setProduktName(text);
    else if (endKennung_ == &name::ProduktVersion)
        daten_.setProduktVersion(text);
}

// endKennung_ selects the setter, so endElementBasis has to have run. The names are the same as in
// istVorsatzText; a new one belongs in both places, or its start tag is logged as unknown although
// the text is stored.
void ErklHandler::handleVorsatzText(const std::string& text)
{
    const std::string* const n = endKennung_;
    if (n == &name::StNr)
        daten_.setStNr(text);
    else if (n == &name::ID)
        daten_.setID(text);
    else if (n == &name::IDEhefrau)
        daten_.setIDEhefrau(text);
    else if (n == &name::Zeitraum)
        daten_.setZeitraum(text);
    else if (n == &name::Erstelldatum)
        daten_.setErstelldatum(text);
    else if (n == &name::Erstellzeit)
        daten_.setErstellzeit(text);
    else if (n == &name::AbsName)
        daten_.setAbsName(text);
    else if (n == &name::AbsStr)
        daten_.setAbsStr(text);
    else if (n == &name::AbsPlz)
        daten_.setAbsPlz(text);
    else if (n == &name::AbsOrt)
        daten_.setAbsOrt(text);
    else if (n == &name::Copyright)
        daten_.setCopyright(text);
}

void ErklHandler::handleRueckuebermittlungText(const std::string& text)
{
    if (endKennung_ == &name::SchluesselRueckuebermittlung)
        daten_.setSchluesselRueckuebermittlung(text);
    else if (endKennung_ == &name::AdresseRueckuebermittlung)
        daten_.setAdresseRueckuebermittlung(text);
    else if (endKennung_ == &name::ArtRueckuebermittlung)
        daten_.setArtRueckuebermittlung(text);
}

// Builds an identifier from the collected attributes and stores the value under it. A bad lfdNr, a
// bad index or a duplicate identifier ends the reading, whereas an unknown field number or an
// unusable Usb number does not.
void ErklHandler::storeFeld()
{
    // checkElement has already counted this field, so progress is reported at fields 1, 129, 257
    // and so on.
    if (fortschritt_ != nullptr && (feld_.anzahl - 1) % 128 == 0)
        fortschritt_->report(zupo::plugin2::iface::Fortschrittsmelder::Lesen, static_cast<std::uint32_t>(startOffset_),
                             eingabeLaenge_);

    int ersterIndex = 0;
    int zweiterIndex = 0;
    if (!leseIndex(lfdNr_, ersterIndex))
        throwReaderException(ergebnis::XML_LESEFEHLER, "lfdNr in Feld " + nr_ + " nicht numerisch");
    if (!leseIndex(index_, zweiterIndex))
        throwReaderException(ergebnis::XML_LESEFEHLER, "Index in Feld " + nr_ + " nicht numerisch");

    int usb = KEIN_USB;
    bool usbUnbrauchbar = false;
    if (!usbNr_.empty()) {
        // INT_MIN is refused as input because it is needed below to represent a delivered -2;
        // otherwise two different numbers would give the same identifier.
        if (!leseGanzzahl(usbNr_, usb) || usb == INT_MIN) {
            usb = KEIN_USB;
            usbUnbrauchbar = true;
        } else if (usb == KEIN_USB) {
            usb = INT_MIN; // so that a delivered -2 is not taken for none
        }
    }

    // The meta model's answer for this number, asked once per number and reading.
    const auto [gefunden, neu] = metaAntworten_.try_emplace(nr_);
    if (neu) {
        static const std::string META_FELD = "MetaFeld";
        static const std::string PFAD_NAME = "PfadName";
        MetaAntwort& antwort = gefunden->second;
        const tarvikrules_27_0::IMetaFeld* metaFeld = nullptr;
        if (meta_ != nullptr) {
            std::vector<boost::any> parameter(1, boost::any(nr_));
            // The cast needs exactly this pointer type; boost throws bad_any_cast for another one.
            metaFeld = boost::any_cast<const tarvikrules_27_0::IMetaFeld*>(meta_->getWertParams(META_FELD, parameter));
        }
        if (metaFeld != nullptr) {
            antwort.bekannt = true;
            const boost::any& wert = metaFeld->getWert(PFAD_NAME);
            // Keeps a pointer into the value held by the any and no copy, so that value has to
            // outlive the entries of metaAntworten_.
            if (!wert.empty())
                antwort.pfad = &boost::any_cast<const std::string&>(wert);
        }
    }
    const std::string* pfad = gefunden->second.pfad;
    if (!gefunden->second.bekannt)
        logWarnung("Feld " + nr_ + " unbekannt");
    else if (pfad == nullptr)
        logWarnung("Feldwert-Typ vom Feld " + nr_ + " unbekannt");

    // The order matters for the identifier: lfdNr 2 with index 1 gives the pair 2, 1 and not 1, 2.
    indizes_[0] = ersterIndex;
    indizes_[1] = zweiterIndex;
    // Without a path the bare field number takes its place, so unknown fields are kept as well.
    XALIdentifier feld(pfad != nullptr ? *pfad : nr_, indizes_, usb);
    if (usbUnbrauchbar) {
        // No value and no private Kennnummer for a field whose Untersachbereich is unusable.
        daten_.addFeldMitUngueltigemUsb(feld, usbNr_);
        return;
    }
    if (!alias_.empty()) {
        // A copy is handed over because feld is needed again for the Kennnummer. The value goes
        // first, so that a duplicate throws before its alias is recorded.
        if (!daten_.addWert(XALIdentifier(feld), wert_))
            throwReaderException(ergebnis::XML_LESEFEHLER,
                                 "Feld " + nr_ + (usbNr_.empty() ? std::string() : "Usb " + usbNr_) + " lfdNr " + lfdNr_
                                     + " Index " + index_ + " doppelt vorhanden");
        daten_.addPrivateKennnummer(feld, alias_);
        return;
    }
    // This is the last use of feld, so it can be moved; the message is built from the members and
    // does not touch it.
    if (!daten_.addWert(std::move(feld), wert_))
        throwReaderException(ergebnis::XML_LESEFEHLER,
                             "Feld " + nr_ + (usbNr_.empty() ? std::string() : "Usb " + usbNr_) + " lfdNr " + lfdNr_
                                 + " Index " + index_ + " doppelt vorhanden");
}

// Bookkeeping that has to precede any handling of an end tag: it undoes the depth count of
// startElement and sets endKennung_ and endName_.
void ErklHandler::endElementBasis(const XMLCh* localname)
{
    --tiefe_;
    // Saved before endOffset_ moves on, because the end of DatenTeil is taken from the end tag
    // before it.
    vorherigerEndOffset_ = endOffset_;
    endOffset_ = reader_.getSrcOffset() + quellversatz_;
    endKennung_ = nameText(localname, endName_);
}

// Chooses the handler by the open elements, with the inner one before the outer. Text elsewhere,
// for example in the form but outside Vorsatz, is dropped.
void ErklHandler::verteileText(const std::string& text)
{
    if (nutzdatenHeader_.drin) {
        if (hersteller_.drin)
            handleHerstellerText(text);
        else
            handleNutzdatenHeaderText(text);
    } else if (nutzdaten_.drin && jahressteuererklaerung_.drin && vorsatz_.drin) {
        if (rueckuebermittlung_.drin)
            handleRueckuebermittlungText(text);
        else
            handleVorsatzText(text);
    }
}

// Does the bookkeeping only; distributing the text and clearing the drin flags is left to an
// override such as the one in ErklEdsHandler.
void ErklHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const)
{
    endElementBasis(localname);
}

bool ErklHandler::istVorsatzText(const std::string* n) const
{
    return n == &name::StNr || n == &name::ID || n == &name::IDEhefrau || n == &name::Zeitraum
           || n == &name::Erstelldatum || n == &name::Erstellzeit || n == &name::AbsName || n == &name::AbsStr
           || n == &name::AbsPlz || n == &name::AbsOrt || n == &name::Copyright;
}

// Returns false only outside Vorsatz. Once it is open, even unknown elements are logged here and
// count as handled, so they are not tried as fields.
bool ErklHandler::checkVorsatzElement(const xercesc::Attributes& attrs)
{
    const int r = checkElement(name::Vorsatz, vorsatz_, 1, true);
    if (r == 0)
        return false;
    if (r == 1) {
        handleVorsatzAttribute(attrs);
        return true;
    }
    if (istVorsatzText(startKennung_)) {
        checkAttribute(startName_, attrs);
        return true;
    }
    const int r2 = checkElement(name::Rueckuebermittlung, rueckuebermittlung_, 1, true);
    if (r2 == 1) {
        handleRueckuebermittlungAttribute(attrs);
    } else if (r2 == 2) {
        if (startKennung_ == &name::ArtRueckuebermittlung || startKennung_ == &name::SchluesselRueckuebermittlung
            || startKennung_ == &name::AdresseRueckuebermittlung)
            checkAttribute(startName_, attrs);
        else
            logWarnung("Unbekanntes Element " + startName_ + " in Rückübermittlung wird ignoriert");
    } else {
        logWarnung("Unbekanntes Element " + startName_ + " in Vorsatz wird ignoriert");
    }
    return true;
}

// Closes the elements that do not depend on how fields are written; false leaves the end tag to
// the caller. Only drin is cleared and anzahl stays, so a second Nutzdatenblock is still
// recognised as the second.
bool ErklHandler::schliesseGemeinsamesElement(const std::string* n, const std::string& text)
{
    if (n == &name::DatenTeil) {
        // endOffset_ already belongs to the end tag of DatenTeil itself, so the position recorded
        // at the end tag before it is used.
        datenTeilEnde_ = vorherigerEndOffset_;
        verteileText(text);
    } else if (n == &name::Nutzdatenblock) {
        nutzdatenblock_.drin = false;
    } else if (n == &name::Nutzdaten) {
        nutzdaten_.drin = false;
    } else if (n == &name::NutzdatenHeader) {
        nutzdatenHeader_.drin = false;
    } else if (n == &name::Hersteller) {
        hersteller_.drin = false;
    } else if (n == &name::Jahressteuererklaerung) {
        jahressteuererklaerung_.drin = false;
    } else if (n == &name::Vorsatz) {
        vorsatz_.drin = false;
    } else if (n == &name::Rueckuebermittlung) {
        rueckuebermittlung_.drin = false;
    } else {
        return false;
    }
    return true;
}

} // namespace zupo::xal2
