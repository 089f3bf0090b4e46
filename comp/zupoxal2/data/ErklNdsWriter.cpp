/*
 * Writes the one declaration of a processing operation as NDS XML and hands the text to that
 * operation. writeNds is the outer shell that turns any exception into a result code; schreibe
 * checks the data list and builds the document in a local string. The fields are first grouped
 * into a sorted map, one entry per Vordruck element to be written, with the form name and format
 * mark taken from the meta model. The element order then follows from the map order. The operation
 * receives the text only once the document is complete, so a failure while building leaves no
 * partial output behind.
 */
#include "comp/zupoxal2/data/ErklNdsWriter.h"

#include "comp/zupoxal2/data/DatenZugriff.h"
#include "comp/zupoxal2/data/ErklNamen.h"
#include "comp/zupoxal2/data/SchemaVersion.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALNutzdatenListe.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "platform/plugin2/Bearbeitungsvorgang.h"
#include "platform/plugin2/Fortschrittsmelder.h"
#include "platform/plugin2/HostFactory.h"
#include "platform/plugin2/PluginVertrag.h"
#include "rules/meta/IMetaContainer.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "util/DateTime.h"
#include "util/xml/XmlStreamWriter.h"

#include <boost/any.hpp>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace zupo::xal2 {

namespace ergebnis = zupo::plugin2::iface::ergebnis;

namespace {

using tarvikrules_27_0::IMetaContainer;
using tarvikrules_27_0::IMetaDatenartVZApp;
using tarvikrules_27_0::IMetaFeld;
using util::xml::XmlStreamWriter;

constexpr int ERFOLG = 0;
// A field with this Untersachbereich is written without a Kz child.
constexpr int KEIN_USB = -2;

const std::string KEY_CONTAINER_LISTE = "ContainerListe";
const std::string KEY_META_FELD = "MetaFeld";
const std::string KEY_NAME = "Name";
const std::string KEY_PFAD_NAME = "PfadName";
const std::string KEY_FORMAT_KENNZEICHEN = "FormatKennzeichen";

// One form occurrence of the output: the fields of one Untersachbereich, form and lfdNr.
struct VordruckSchluessel {
    int usb;
    std::string name;
    unsigned int position; // of the form in the meta model's container list
    int lfdNr;
};

// Untersachbereich, then form position, then lfdNr. The name only separates forms that share a
// position, which happens just for forms missing from the container list.
struct VordruckReihenfolge {
    // The Untersachbereich weighs most: all forms of KEIN_USB (-2) come before those of
    // Untersachbereich 1, even where their position or lfdNr is higher. Every member of the key
    // takes part, since keys that compare equal would merge into one Vordruck.
    bool operator()(const VordruckSchluessel& a, const VordruckSchluessel& b) const
    {
        return std::tie(a.usb, a.position, a.lfdNr, a.name) < std::tie(b.usb, b.position, b.lfdNr, b.name);
    }
};

// What the output needs of a field's meta data, read once per field number and call.
struct FeldInfo {
    std::string container;
    std::string formatKennzeichen;
};

// Owns nothing: eintrag points to an entry of the declaration's field map, info into the infos map
// of the caller. Both must outlive the grouping.
struct VordruckFeld {
    const XALFeldMap::value_type* eintrag;
    const FeldInfo* info;
};

using Vordrucke = std::map<VordruckSchluessel, std::vector<VordruckFeld>, VordruckReihenfolge>;
// Form name -> position in the container list.
using ContainerTabelle = std::map<std::string, unsigned int>;

// Null for an empty any; any content other than a std::string makes any_cast throw. The pointer
// refers into the any and is valid only as long as that is.
const std::string* textWert(const boost::any& wert)
{
    return wert.empty() ? nullptr : &boost::any_cast<const std::string&>(wert);
}

// Numbers the containers from 0 in list order. Within one Untersachbereich these numbers decide
// the order of the Vordruck elements.
ContainerTabelle baueContainerTabelle(const IMetaDatenartVZApp& meta)
{
    ContainerTabelle tabelle;
    const auto& liste = boost::any_cast<const std::vector<const IMetaContainer*>&>(meta.getWert(KEY_CONTAINER_LISTE));
    unsigned int position = 0;
    for (const IMetaContainer* container : liste) {
        const std::string* name = container != nullptr ? textWert(container->getWert(KEY_NAME)) : nullptr;
        tabelle[name != nullptr ? *name : std::string()] = position++;
    }
    return tabelle;
}

// Never returns without a meta field: one field unknown to the meta model ends the whole writing
// with an exception, which writeNds turns into NDS_SCHREIBFEHLER.
const IMetaFeld& findeMetaFeld(const IMetaDatenartVZApp& meta, const XALIdentifier& feld)
{
    const boost::any antwort = meta.getWertParams(KEY_META_FELD, {boost::any(getFeldkennung(feld))});
    // An empty answer is caught before the cast, which would otherwise throw bad_any_cast instead
    // of the message naming the field.
    const IMetaFeld* metaFeld = antwort.empty() ? nullptr : boost::any_cast<const IMetaFeld*>(antwort);
    if (metaFeld == nullptr)
        throw std::runtime_error("Metainformationen für Feld \"" + feld.getName() + "\" nicht gefunden");
    return *metaFeld;
}

// The first path element of the field's path name: "/USt2A/Nicht_zugeordnet/3000601" gives "USt2A".
std::string getContainerName(const IMetaFeld& metaFeld)
{
    // The first character is skipped as the leading slash. In "/USt2A/Nicht_zugeordnet/3000601"
    // the next slash is at 6, so five characters from position 1 are taken; without a second slash
    // the rest of the path is the name. Null, "" and "/" give an empty name.
    const std::string* pfad = textWert(metaFeld.getWert(KEY_PFAD_NAME));
    if (pfad == nullptr || pfad->size() < 2)
        return std::string();
    const std::string::size_type ende = pfad->find('/', 1);
    return pfad->substr(1, ende == std::string::npos ? std::string::npos : ende - 1);
}

// The one-character format mark; "C" when the field has none.
std::string getFormatKennzeichen(const IMetaFeld& metaFeld)
{
    const std::string* kennzeichen = textWert(metaFeld.getWert(KEY_FORMAT_KENNZEICHEN));
    if (kennzeichen == nullptr || kennzeichen->empty())
        return "C";
    return kennzeichen->substr(0, 1);
}

// The fields of the block by form occurrence. The infos are filled per meta field and stay in place
// for the VordruckFeld entries that point to them.
Vordrucke gruppiereFelderNachVordruck(const XALErklDaten& daten, const IMetaDatenartVZApp& meta,
                                      const VordruckNamen& vordruckNamen,
                                      std::unordered_map<const IMetaFeld*, FeldInfo>& infos)
{
    const ContainerTabelle container = baueContainerTabelle(meta);
    Vordrucke vordrucke;
    for (const auto& eintrag : daten.getFelder()) {
        const XALIdentifier& feld = eintrag.first;
        // The first index becomes the lfdNr of the Vordruck, the second the index attribute of the
        // Feld; both are read below and in writeFeld without a further check.
        if (feld.getIndizes().size() != 2)
            throw std::runtime_error("IIdentifier indices Größe != 2!");
        const IMetaFeld& metaFeld = findeMetaFeld(meta, feld);
        // Inserts only for a meta field not met before, so many rows of the same field share one
        // FeldInfo and its texts are read once.
        auto [info, neu] = infos.try_emplace(&metaFeld);
        if (neu)
            info->second = FeldInfo{getContainerName(metaFeld), getFormatKennzeichen(metaFeld)};
        const std::string& name = info->second.container;
        // An entry with an empty text drops the fields of that form; one with a text renames the
        // form in writeVordrucke; a form without an entry keeps its name.
        const auto umbenannt = vordruckNamen.find(name);
        if (umbenannt != vordruckNamen.end() && umbenannt->second.empty())
            continue;
        // A form missing from the container list goes behind all known forms.
        const auto gefunden = container.find(name);
        const unsigned int position
            = gefunden != container.end() ? gefunden->second : static_cast<unsigned int>(container.size());
        // The key holds the name before renaming, so two forms renamed to the same text remain
        // separate Vordruck elements. Fields of one form and lfdNr but different Untersachbereiche
        // also land in separate elements.
        VordruckSchluessel schluessel{feld.getUsb(), name, position, feld.getIndizes()[0]};
        // Within a Vordruck the fields keep the order in which the field map is walked.
        vordrucke[std::move(schluessel)].push_back(VordruckFeld{&eintrag, &info->second});
    }
    return vordrucke;
}

// The row index with at least two digits: "07", "12", "123".
std::string indexText(int index)
{
    std::string text = std::to_string(index);
    if (text.size() == 1)
        text.insert(0, 1, '0');
    return text;
}

// The Untersachbereich as written: the smallest int (read from "-2") is written as "-2" again.
std::string usbText(int usb)
{
    // KEIN_USB does not get here, as writeFeld writes no Kz for it. INT_MIN thus keeps an explicit
    // "-2" apart from a missing Untersachbereich.
    return usb == INT_MIN ? std::string("-2") : std::to_string(usb);
}

void writeFeld(XmlStreamWriter& writer, const std::string& ns, int usb, const VordruckFeld& feld)
{
    const XALIdentifier& identifier = feld.eintrag->first;
    // The empty form needs no writeEndElement, the other one is closed after its Kz child. The
    // attributes below go to whichever was opened, so they must be written before Kz.
    if (usb == KEIN_USB)
        writer.writeEmptyElement(ns, name::Feld);
    else
        writer.writeStartElement(ns, name::Feld);
    writer.writeAttribute(name::format, feld.info->formatKennzeichen);
    writer.writeAttribute(name::index, indexText(identifier.getIndizes()[1]));
    writer.writeAttribute(name::nr, getFeldkennung(identifier));
    writer.writeAttribute(name::wert, feld.eintrag->second);
    if (usb != KEIN_USB) {
        writer.writeEmptyElement(ns, name::Kz);
        writer.writeAttribute(name::usb, usbText(usb));
        // Closes Feld, not Kz, which was written as an empty element.
        writer.writeEndElement();
    }
}

void writeVordrucke(XmlStreamWriter& writer, const std::string& ns, const plugin2::iface::HostKontext* kontext,
                    const Vordrucke& vordrucke, const VordruckNamen& vordruckNamen)
{
    std::unique_ptr<plugin2::iface::Fortschrittsmelder> melder;
    // Progress is optional: there may be no factory, or it may return null, and melde then does
    // nothing. The reporter is owned here and freed on leaving, also by an exception.
    if (const auto fabrik = plugin2::iface::getFortschrittsmelderFactory())
        melder.reset(fabrik(kontext));
    const auto anzahl = static_cast<unsigned int>(vordrucke.size());
    const auto melde = [&melder, anzahl](unsigned int aktuell) {
        if (melder)
            melder->report(plugin2::iface::Fortschrittsmelder::NdsSchreiben, aktuell, anzahl);
    };

    unsigned int nummer = 0;
    for (const auto& [schluessel, felder] : vordrucke) {
        // Reports the number of forms finished before this one. Three forms give 0, 1 and 2 of 3,
        // and the call after the loop gives 3 of 3; without any form the only report is 0 of 0.
        melde(nummer++);
        writer.writeStartElement(ns, name::Vordruck);
        writer.writeAttribute(name::lfdNr, std::to_string(schluessel.lfdNr));
        const auto umbenannt = vordruckNamen.find(schluessel.name);
        // The replacement is never empty here, because gruppiereFelderNachVordruck has already
        // left out such forms.
        writer.writeAttribute(name::name, umbenannt != vordruckNamen.end() ? umbenannt->second : schluessel.name);
        for (const VordruckFeld& feld : felder)
            writeFeld(writer, ns, schluessel.usb, feld);
        writer.writeEndElement();
    }
    melde(anzahl);
}

void logFehler(const char* meldung)
{
    try {
        pluginLog(LogLevel::Error, "Fehler beim Schreiben der NDS-XML: ", meldung);
    } catch (...) {
        // A failing logger must not turn the result into an exception.
    }
}

} // namespace

// Lets no std::exception or other exception out of the writing; each is logged and becomes
// NDS_SCHREIBFEHLER. The codes for an unsuitable data list come from schreibe and pass through
// unchanged.
int ErklSteuerWriter::writeNds(const plugin2::iface::HostKontext* kontext, plugin2::iface::Bearbeitungsvorgang& vorgang,
                               const IMetaDatenartVZApp& meta, const VordruckNamen& vordruckNamen) const
{
    try {
        return schreibe(kontext, vorgang, meta, vordruckNamen);
    } catch (const std::exception& fehler) {
        logFehler(fehler.what());
    } catch (...) {
        logFehler("unbekannter Fehler");
    }
    return ergebnis::NDS_SCHREIBFEHLER;
}

int ErklSteuerWriter::schreibe(const plugin2::iface::HostKontext* kontext, plugin2::iface::Bearbeitungsvorgang& vorgang,
                               const IMetaDatenartVZApp& meta, const VordruckNamen& vordruckNamen) const
{
    const XALNutzdatenListe* liste = getNutzdatenListe(&vorgang, "Nutzdatenliste entspricht nicht dem richtigen Typ");
    if (liste == nullptr)
        return ergebnis::DRUCK_ODER_NUTZDATENLISTE;
    if (liste->getAnzahl() != 1) {
        pluginLog(LogLevel::Error, "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste");
        return ergebnis::DRUCK_ODER_NUTZDATENLISTE;
    }
    // Entry 0 exists, as the count was just checked to be 1. The cast gives null both for another
    // data type and for a null entry, so one test covers the two.
    const auto* daten = dynamic_cast<const XALErklDaten*>(liste->getDaten(0).get());
    if (daten == nullptr) {
        pluginLog(LogLevel::Error, "Nutzdatenliste entspricht nicht dem richtigen Typ");
        return ergebnis::DRUCK_ODER_NUTZDATENLISTE;
    }

    std::string text;
    XmlStreamWriter writer(text, "ISO-8859-15", true);
    const std::string ns = getTarvikNamespace(kontext);
    writer.setDefaultNamespace(ns);
    writer.setDefaultNamespaceWritten(true);

    writer.writeStartElement(ns, name::Nutzdatenblock);
    writeNutzdatenHeader(writer, ns, *daten);
    writer.writeStartElement(name::Nutzdaten);
    writeJahressteuererklaerung(writer, ns, kontext, *daten, meta, vordruckNamen);
    // Nutzdatenblock and Nutzdaten are still open at this point and have no writeEndElement of
    // their own; ending the document closes them.
    writer.writeEndDocument();
    // Must stay the last step: an exception from any writing step above then leaves the
    // operation's output untouched.
    vorgang.setAusgabeXml(text);
    return ERFOLG;
}

void ErklSteuerWriter::writeNutzdatenHeader(XmlStreamWriter& writer, const std::string& ns,
                                            const XALErklDaten& daten) const
{
    writer.writeStartElement(ns, name::NutzdatenHeader);
    writer.writeAttribute(name::version, daten.getHeaderVersion());
    writer.writeTextElement(ns, name::NutzdatenTicket, daten.getNutzdatenTicket());
    writer.writeStartElement(ns, name::Empfaenger);
    // Empfaenger carries an attribute as well as text, hence the separate calls; the attribute has
    // to come before the characters.
    writer.writeAttribute(name::id, daten.getEmpfaengerId());
    writer.writeCharacters(daten.getEmpfaenger());
    writer.writeEndElement();
    writer.writeStartElement(ns, name::Hersteller);
    writer.writeTextElement(ns, name::ProduktName, daten.getProduktName());
    writer.writeTextElement(ns, name::ProduktVersion, daten.getProduktVersion());
    writer.writeEndElement();
    writer.writeTextElement(ns, name::DatenLieferant, daten.getDatenLieferant());
    writer.writeEndElement();
}

void ErklSteuerWriter::writeJahressteuererklaerung(XmlStreamWriter& writer, const std::string& ns,
                                                   const plugin2::iface::HostKontext* kontext,
                                                   const XALErklDaten& daten, const IMetaDatenartVZApp& meta,
                                                   const VordruckNamen& vordruckNamen) const
{
    writer.writeStartElement(ns, name::Jahressteuererklaerung);
    writer.writeAttribute(name::version, "1");
    writeVorsatz(writer, ns, daten);
    // Declared here because the entries of vordrucke point into it; it has to live until
    // writeVordrucke is done.
    std::unordered_map<const IMetaFeld*, FeldInfo> infos;
    const Vordrucke vordrucke = gruppiereFelderNachVordruck(daten, meta, vordruckNamen, infos);
    writeVordrucke(writer, ns, kontext, vordrucke, vordruckNamen);
    writer.writeEndElement();
}

// The elements come out in the order of these calls. TeleNummer is the element that ErklNdsHandler
// accepts in the Vorsatz in addition to the shared ones.
void ErklSteuerWriter::writeVorsatz(XmlStreamWriter& writer, const std::string& ns, const XALErklDaten& daten) const
{
    writer.writeStartElement(ns, name::Vorsatz);
    writer.writeAttribute(name::ordNrArt, daten.getOrdNrArt());
    writer.writeAttribute(name::unterfallart, daten.getUnterfallart());
    writer.writeAttribute(name::vorgang, daten.getVorgang());
    writer.writeOptionalTextElement(ns, name::StNr, daten.getStNr());
    writer.writeOptionalTextElement(ns, name::ID, daten.getID());
    writer.writeOptionalTextElement(ns, name::IDEhefrau, daten.getIDEhefrau());
    writer.writeTextElement(ns, name::Zeitraum, daten.getZeitraum());
    writeErstellzeitpunkt(writer, ns, daten);
    writer.writeTextElement(ns, name::AbsName, daten.getAbsName());
    writer.writeTextElement(ns, name::AbsStr, daten.getAbsStr());
    writer.writeTextElement(ns, name::AbsPlz, daten.getAbsPlz());
    writer.writeTextElement(ns, name::AbsOrt, daten.getAbsOrt());
    writer.writeTextElement(ns, name::Copyright, daten.getCopyright());
    writer.writeTextElement(ns, name::TeleNummer, daten.getTeleNummer());
    writer.writeEndElement();
}

void ErklSteuerWriter::writeErstellzeitpunkt(XmlStreamWriter& writer, const std::string& ns,
                                             const XALErklDaten& daten) const
{
    // Keeps its default value when there is no Erstelldatum. Erstellzeit is then ignored, and both
    // elements are written from that default.
    util::ZupoDate zeitpunkt;
    const std::string datum = daten.getErstelldatum();
    if (!datum.empty()) {
        // Year, month, day, hour, minute, second; time parts that are missing count 0.
        std::string text = datum + daten.getErstellzeit();
        constexpr std::string::size_type VOLLE_LAENGE = 14;
        // Zeros go on the right: an eight-digit date with the time "0930" has 12 characters and
        // gets two more, making the time 093000. A longer text goes to the parser as it is.
        if (text.size() < VOLLE_LAENGE)
            text.append(VOLLE_LAENGE - text.size(), '0');
        if (!util::parseDateTime(text, zeitpunkt))
            throw std::runtime_error("Erstellzeit ist falsch und kann im ErklSteuerWriter nicht geparst werden");
    }
    // Both elements are put together from the parsed value, not from the stored texts, so a
    // shortened time comes out with its seconds.
    writer.writeTextElement(ns, name::Erstelldatum,
                            zeitpunkt.getYearText() + zeitpunkt.getMonthText() + zeitpunkt.getDayText());
    writer.writeTextElement(ns, name::Erstellzeit,
                            zeitpunkt.getHourText() + zeitpunkt.getMinuteText() + zeitpunkt.getSecondText());
}

} // namespace zupo::xal2
