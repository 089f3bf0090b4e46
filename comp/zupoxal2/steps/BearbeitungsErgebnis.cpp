/*
 * Turns the record of errors and hints into the result document and back. Reader, writer and
 * comparison walk the same table of member pointers, and reader and writer pair it with a parallel
 * table of element names, so position i means the same field throughout. Entries read from a
 * passed document land in a fresh record, to which later ones are appended. The limits and the
 * case's switches act on the written text alone; the record keeps its entries. Telenummer and
 * Ordnungsbegriff are written but not read back.
 */
#include "comp/zupoxal2/steps/BearbeitungsErgebnis.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/steps/VerarbeitungsKontext.h"
#include "platform/plugin2/Fallinformation.h"
#include "platform/plugin2/FehlertextService.h"
#include "platform/plugin2/HostEinstellungen.h"
#include "platform/plugin2/HostFactory.h"
#include "util/Conversion.h"
#include "util/xml/XPathQuery.h"
#include "util/xml/XmlQueryReader.h"
#include "util/xml/XmlStreamWriter.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace zupo::xal2 {

namespace iface = zupo::plugin2::iface;
using zupo::util::xml::XmlStreamWriter;
using zupo::util::xml::XPathQuery;
using zupo::util::xml::XPathQueryNode;
using zupo::util::xml::XPathQueryResult;

const char* const BEARBEITUNGSERGEBNIS_NAMESPACE = "http://xml.zupo.invalid/ZupoXML/1.0/ZupoBearbeiteVorgang";
const char* const EINSTELLUNG_MAX_FEHLER = "zupo.max_fehler";
const char* const EINSTELLUNG_MAX_HINWEISE = "zupo.max_hinweise";

namespace {

const char* const ENCODING = "ISO-8859-15";
constexpr int STANDARD_MAXIMUM = 20;

// Element names of the nine fields of an entry, in their order; the eighth differs by kind.
const char* const FELD_ELEMENTE[] = {"Nutzdatenticket",
                                     "Feldidentifikator",
                                     "Mehrfachzeilenindex",
                                     "LfdNrVordruck",
                                     "Untersachbereich",
                                     "PrivateKennnummer",
                                     "RegelName",
                                     nullptr,
                                     "Text"};
const char* const FEHLER_ID = "FachlicheFehlerId";
const char* const HINWEIS_ID = "FachlicheHinweisId";

// The null entry at index 7 stands for the id element, whose name the caller supplies; at the
// other positions idElement is ignored.
const char* feldElement(std::size_t position, const char* idElement)
{
    return FELD_ELEMENTE[position] != nullptr ? FELD_ELEMENTE[position] : idElement;
}

// The nine fields of an entry, in the order of the element names.
std::string BearbeitungsMeldung::*const FELDER[] = {&BearbeitungsMeldung::nutzdatenticket,
                                                    &BearbeitungsMeldung::feldidentifikator,
                                                    &BearbeitungsMeldung::mehrfachzeilenindex,
                                                    &BearbeitungsMeldung::lfdNrVordruck,
                                                    &BearbeitungsMeldung::untersachbereich,
                                                    &BearbeitungsMeldung::privateKennnummer,
                                                    &BearbeitungsMeldung::regelName,
                                                    &BearbeitungsMeldung::fachlicheId,
                                                    &BearbeitungsMeldung::text};

// Has to equal the length of FELD_ELEMENTE and of FELDER, since the loops index both up to this
// bound. A new field needs an entry at the same position in both tables and a higher count here.
constexpr std::size_t FELDANZAHL = 9;

// Child i of the query is field i of the tables; meldungAus depends on this order when it fetches
// values by position.
XPathQueryNode eintragsAbfrage(const char* pfad, const char* idElement)
{
    XPathQueryNode knoten(pfad, -1);
    for (std::size_t i = 0; i < FELDANZAHL; ++i)
        knoten.addChild(XPathQueryNode(feldElement(i, idElement), -1));
    return knoten;
}

BearbeitungsMeldung meldungAus(const XPathQueryResult& treffer)
{
    BearbeitungsMeldung meldung;
    for (std::size_t i = 0; i < FELDANZAHL; ++i)
        meldung.*FELDER[i] = treffer.getValue(i);
    return meldung;
}

// A maximum from the host's settings: unchanged when not found, 20 when negative.
void leseMaximum(const iface::HostEinstellungen& einstellungen, const char* schluessel, int& maximum)
{
    int wert = 0;
    // A return of 0 means the setting was found. A configured 0 is a valid limit and lets no entry
    // through, while -5 becomes 20.
    if (einstellungen.getInt(schluessel, wert) == 0)
        maximum = wert < 0 ? STANDARD_MAXIMUM : wert;
}

// An error writes its ticket always ("-" when empty); a hint only when it has one.
void schreibeEintrag(XmlStreamWriter& writer, const char* element, const char* idElement,
                     const BearbeitungsMeldung& meldung, bool ticketImmer)
{
    writer.writeStartElement(BEARBEITUNGSERGEBNIS_NAMESPACE, element);
    for (std::size_t i = 0; i < FELDANZAHL; ++i) {
        const std::string& wert = meldung.*FELDER[i];
        // Position 0 is the ticket. Since an empty ticket of an error goes out as "-", it is read
        // back as "-" and no longer as empty.
        if (i == 0 && ticketImmer)
            writer.writeTextElement(BEARBEITUNGSERGEBNIS_NAMESPACE, feldElement(i, idElement),
                                    wert.empty() ? std::string("-") : wert);
        else
            writer.writeOptionalTextElement(BEARBEITUNGSERGEBNIS_NAMESPACE, feldElement(i, idElement), wert);
    }
    writer.writeEndElement();
}

std::size_t begrenzt(std::size_t anzahl, int maximum)
{
    // The maximum must not be negative, because the cast would make it a huge number and lift the
    // limit; leseMaximum sees to that. With 25 entries and a maximum of 20, 20 are written.
    return std::min(anzahl, static_cast<std::size_t>(maximum));
}

} // namespace

bool BearbeitungsMeldung::operator==(const BearbeitungsMeldung& other) const
{
    // Compares through the table, so a member without an entry in FELDER would not count.
    for (std::size_t i = 0; i < FELDANZAHL; ++i)
        if (this->*FELDER[i] != other.*FELDER[i])
            return false;
    return true;
}

void BearbeitungsErgebnis::addFehlerMitText(const std::string& nutzdatenticket, int fehlernummer,
                                            const std::string& text)
{
    // The six fields not set here stay empty, and the writer leaves them out.
    BearbeitungsMeldung meldung;
    meldung.nutzdatenticket = nutzdatenticket;
    meldung.fachlicheId = zupo::util::toString(static_cast<std::int32_t>(fehlernummer));
    meldung.text = text;
    fehler_.push_back(std::move(meldung));
}

void BearbeitungsErgebnis::addFehlerNummer(const std::string& nutzdatenticket, int fehlernummer,
                                           const VerarbeitungsKontext& kontext)
{
    const FehlertextService* texte = kontext.getFehlertextService();
    // Without a service the error is still recorded with its number, so the finding is not lost.
    addFehlerMitText(nutzdatenticket, fehlernummer, texte != nullptr ? texte->getText(fehlernummer) : std::string());
}

BearbeitungsErgebnis readBearbeitungsErgebnis(const std::string& dokument)
{
    BearbeitungsErgebnis ergebnis;
    if (dokument.empty())
        return ergebnis;

    // Both queries go into one pass over the document; the positions returned by addQuery pick the
    // matching results out of it later.
    XPathQuery abfrage;
    const std::size_t fehlerPosition
        = abfrage.addQuery(eintragsAbfrage("/ZupoBearbeiteVorgang[1]/FehlerRegelpruefung", FEHLER_ID));
    const std::size_t hinweisPosition
        = abfrage.addQuery(eintragsAbfrage("/ZupoBearbeiteVorgang[1]/Hinweis", HINWEIS_ID));
    // The log line names the reader's cause when there is one.
    const auto unlesbar = [](const std::string& ursache) {
        // The cause goes to the log alone, while the exception carries a general text. The lambda
        // returns the exception and leaves the throw to the places that use it.
        pluginLog(LogLevel::Error,
                  "Fehler beim Einlesen des Ergebnis-XML-Dokuments" + (ursache.empty() ? ursache : ": " + ursache));
        return XmlError("Fehler beim Einlesen des XML-Dokuments");
    };
    const XPathQueryResult resultat = zupo::util::xml::queryXml(
        dokument.data(), dokument.size(), abfrage, std::string(), nullptr, ENCODING, MAX_ERGEBNIS_ELEMENTTIEFE);
    if (resultat.hasError())
        throw unlesbar(resultat.getErrorMessage());
    // Values are resolved as they are fetched, so a document that parsed can still fail here. The
    // partly filled record is local and is dropped with the exception.
    try {
        for (const XPathQueryResult& treffer : resultat.getSubResults(fehlerPosition))
            ergebnis.addFehler(meldungAus(treffer));
        for (const XPathQueryResult& treffer : resultat.getSubResults(hinweisPosition))
            ergebnis.addHinweis(meldungAus(treffer));
    } catch (const std::runtime_error&) {
        // A value that cannot be resolved, e.g. a character reference without an ISO-8859-15 form.
        throw unlesbar(std::string());
    }
    return ergebnis;
}

std::string writeBearbeitungsErgebnis(const iface::HostKontext* hostKontext, const iface::Fallinformation& fallinfo,
                                      const BearbeitungsErgebnis& ergebnis)
{
    // These defaults hold when there is no factory, no settings object or no such setting.
    int maxFehler = STANDARD_MAXIMUM;
    int maxHinweise = STANDARD_MAXIMUM;
    if (const iface::EinstellungenFactory factory = iface::getEinstellungenFactory()) {
        // The object the factory returns belongs to this function; unique_ptr releases it once
        // both limits are read.
        const std::unique_ptr<iface::HostEinstellungen> einstellungen(factory(hostKontext));
        if (einstellungen) {
            leseMaximum(*einstellungen, EINSTELLUNG_MAX_FEHLER, maxFehler);
            leseMaximum(*einstellungen, EINSTELLUNG_MAX_HINWEISE, maxHinweise);
        }
    }

    std::string text;
    XmlStreamWriter writer(text, ENCODING, true);
    writer.setDefaultNamespace(BEARBEITUNGSERGEBNIS_NAMESPACE);
    writer.writeStartDocument();
    writer.writeStartElement(BEARBEITUNGSERGEBNIS_NAMESPACE, "ZupoBearbeiteVorgang");

    if (fallinfo.isFehlerGewuenscht()) {
        const auto& fehler = ergebnis.getFehler();
        const std::size_t anzahl = begrenzt(fehler.size(), maxFehler);
        for (std::size_t i = 0; i < anzahl; ++i)
            schreibeEintrag(writer, "FehlerRegelpruefung", FEHLER_ID, fehler[i], true);
    }
    // Counts the hints really written and is needed after the block for the decision on Erfolg. It
    // stays 0 when the case wants no hints or the limit is 0, so three unwanted hints without an
    // error still give Erfolg. A single error with the error switch off gives neither an entry nor
    // Erfolg.
    std::size_t hinweiseGeschrieben = 0;
    if (fallinfo.isHinweiseGewuenscht()) {
        const auto& hinweise = ergebnis.getHinweise();
        hinweiseGeschrieben = begrenzt(hinweise.size(), maxHinweise);
        for (std::size_t i = 0; i < hinweiseGeschrieben; ++i)
            schreibeEintrag(writer, "Hinweis", HINWEIS_ID, hinweise[i], false);
    }
    // Success only when nothing at all was found: errors that were not written still count.
    if (ergebnis.getFehler().empty() && hinweiseGeschrieben == 0) {
        // Either switch is enough to release the identifiers. With neither set they are blanked
        // here, and Erfolg is written without children even if the steps produced them.
        const bool kennungen = fallinfo.isKennungenGewuenscht() || fallinfo.isKennungenAngefordert();
        const std::string telenummer = kennungen ? ergebnis.getTelenummer() : std::string();
        const std::string ordnungsbegriff = kennungen ? ergebnis.getOrdnungsbegriff() : std::string();
        if (telenummer.empty() && ordnungsbegriff.empty()) {
            writer.writeEmptyElement(BEARBEITUNGSERGEBNIS_NAMESPACE, "Erfolg");
        } else {
            writer.writeStartElement(BEARBEITUNGSERGEBNIS_NAMESPACE, "Erfolg");
            writer.writeOptionalTextElement(BEARBEITUNGSERGEBNIS_NAMESPACE, "Telenummer", telenummer);
            writer.writeOptionalTextElement(BEARBEITUNGSERGEBNIS_NAMESPACE, "Ordnungsbegriff", ordnungsbegriff);
            writer.writeEndElement();
        }
    }
    writer.writeEndDocument();
    return text;
}

} // namespace zupo::xal2
