/*
 * Builds an XML document of the values of open enumeration fields and appends it to the caller's
 * text. getSelectList is the exception barrier around erstelleListen, which looks up one field or
 * walks the container tree, hands matching fields to AuswahllistenXmlWriter and lets finish write
 * them. Success is read from the growth of the text, so finish must run before the lengths are
 * compared. Meta model values arrive as boost::any, where a wrong type raises and ends in
 * INTERNER_FEHLER.
 */
#include "ust/SelectListService.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "platform/plugin2/PluginVertrag.h"
#include "rules/meta/IMetaContainer.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/IXAValidator.h"
#include "util/xml/XmlStreamWriter.h"

#include <boost/any.hpp>

namespace zupo::xal2 {

namespace ergebnis = zupo::plugin2::iface::ergebnis;

namespace {

const std::string TYP_OFFENE_ENUMERATION = "NichtAbgeschlosseneEnumeration";

using tarvikrules_27_0::IMetaContainer;
using tarvikrules_27_0::IMetaEntity;
using tarvikrules_27_0::IMetaFeld;

// A text value of an entity; empty when unset. Another kind of value raises boost::bad_any_cast.
const std::string* textWert(const IMetaEntity& entity, const std::string& key)
{
    const boost::any& wert = entity.getWert(key);
    if (wert.empty())
        return nullptr;
    return &boost::any_cast<const std::string&>(wert);
}

} // namespace

const std::string AuswahllistenXmlWriter::NAMESPACE = "http://xml.zupo.invalid/ZupoXML/1.0/ZupoGetAuswahlListen";

AuswahllistenXmlWriter::AuswahllistenXmlWriter(std::string& ausgabe) : ausgabe_(ausgabe)
{
}

void AuswahllistenXmlWriter::addListe(const std::string& feldkennung, const std::vector<std::string>& werte)
{
    listen_.emplace(feldkennung, werte);
}

void AuswahllistenXmlWriter::finish()
{
    if (fertig_)
        return;
    // Set before writing, so an attempt that throws, or one without lists, also uses up the single
    // chance to write.
    fertig_ = true;
    if (listen_.empty())
        return;
    // Written into a text of its own first, so that a failure leaves the caller's text as it was.
    std::string dokument;
    zupo::util::xml::XmlStreamWriter writer(dokument, "ISO-8859-15", true);
    writer.setDefaultNamespace(NAMESPACE);
    writer.writeStartDocument();
    writer.writeStartElement(NAMESPACE, "ZupoGetAuswahlListen");
    for (const auto& liste : listen_) {
        writer.writeStartElement(NAMESPACE, "AuswahlListe");
        writer.writeTextElement(NAMESPACE, "Feldkennung", liste.first);
        for (const std::string& wert : liste.second)
            writer.writeTextElement(NAMESPACE, "ListenElement", wert);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    ausgabe_ += dokument;
}

// The validator is dereferenced in the initialiser list, so it must not be null, and the meta
// model must outlive the service.
SelectListService::SelectListService(tarvikrules_27_0::IXAValidator* validator,
                                     zupo::plugin2::iface::HostKontext* kontext)
    : BasePluginService<zupo::plugin2::iface::ISelectListService>(kontext), meta_(validator->getMeta())
{
}

bool SelectListService::istOffeneEnumeration(const IMetaEntity& feld)
{
    const std::string* typ = textWert(feld, "Feldtyp");
    return typ != nullptr && *typ == TYP_OFFENE_ENUMERATION;
}

void SelectListService::sammleMetaContainer(const IMetaEntity& container, std::vector<const IMetaEntity*>& felder)
{
    // Appends to felder without clearing it, so one vector collects the whole recursion: fields a
    // and b plus a sub-container with c give a, b, c. Unset lists count as empty. The order
    // decides which list survives when two fields share a name, as the writer keeps the first.
    const boost::any& eigene = container.getWert("FelderListe");
    if (!eigene.empty())
        for (const IMetaFeld* feld : boost::any_cast<const std::vector<const IMetaFeld*>&>(eigene))
            if (feld != nullptr)
                felder.push_back(feld);
    const boost::any& unter = container.getWert("ContainerListe");
    if (!unter.empty())
        for (const IMetaContainer* kind : boost::any_cast<const std::vector<const IMetaContainer*>&>(unter))
            if (kind != nullptr)
                sammleMetaContainer(*kind, felder);
}

int SelectListService::getSelectList(const std::string& feldKennung, std::string& ausgabe)
{
    try {
        // The guard lives in the outer try, so the inner handlers log while it still exists; a
        // failure of the guard or of the logging itself ends in the outer handler, which stays
        // silent.
        TraceGuard trace(LogLevel::Info, "zupo::xal2::SelectListService::getSelectList");
        try {
            return erstelleListen(feldKennung, ausgabe);
        } catch (const std::exception& e) {
            pluginLog(LogLevel::Error, "Fehler beim Erstellen der Auswahllisten: ", e.what());
        } catch (...) {
            pluginLog(LogLevel::Error, "Fehler beim Erstellen der Auswahllisten: unbekannte Ausnahme");
        }
    } catch (...) {
    }
    return ergebnis::INTERNER_FEHLER;
}

int SelectListService::erstelleListen(const std::string& feldKennung, std::string& ausgabe)
{
    // The caller's text may already hold something, so only growth counts: 120 characters before
    // and 120 after mean KEINE_AUSWAHLLISTE.
    const std::string::size_type laengeVorher = ausgabe.size();
    AuswahllistenXmlWriter writer(ausgabe);

    if (!feldKennung.empty()) {
        const boost::any antwort = meta_->getWertParams("MetaFeld", {boost::any(feldKennung)});
        // any_cast needs the exact stored type, so the answer must hold a const IMetaFeld*. An
        // empty answer and a null pointer both mean an unknown field.
        const IMetaFeld* feld = antwort.empty() ? nullptr : boost::any_cast<const IMetaFeld*>(antwort);
        if (feld == nullptr) {
            writer.finish();
            pluginLog(LogLevel::Debug, "Keine Informationen zu Feld ", feldKennung, " gefunden.");
            return ergebnis::KEINE_AUSWAHLLISTE;
        }
        // An open enumeration without values still gets a list, one with no ListenElement, and the
        // result is OK. A field of another type adds nothing and ends in KEINE_AUSWAHLLISTE.
        if (istOffeneEnumeration(*feld)) {
            const boost::any& werte = feld->getWert("EnumerationWerte");
            writer.addListe(feldKennung, werte.empty() ? std::vector<std::string>()
                                                       : boost::any_cast<const std::vector<std::string>&>(werte));
        }
    } else {
        const boost::any& eindeutigWert = meta_->getWert("Feldnamen_Eindeutig");
        // Only an explicit false switches the key to PfadName; with equal plain names the writer
        // would keep just the first list.
        const bool eindeutig = eindeutigWert.empty() || boost::any_cast<bool>(eindeutigWert);
        std::vector<const IMetaEntity*> felder;
        const boost::any& container = meta_->getWert("ContainerListe");
        if (!container.empty())
            for (const IMetaContainer* c : boost::any_cast<const std::vector<const IMetaContainer*>&>(container))
                if (c != nullptr)
                    sammleMetaContainer(*c, felder);
        for (const IMetaEntity* feld : felder) {
            const std::string* name = textWert(*feld, eindeutig ? "Name" : "PfadName");
            // The name is checked before the type, so a nameless field stops the run even if it is
            // no enumeration. Lists gathered up to then are still written, so the text can have
            // grown although the code is INTERNER_FEHLER.
            if (name == nullptr) {
                writer.finish();
                pluginLog(LogLevel::Error, "Keine Informationen zu Feld ", "Feldkennung", " gefunden.");
                return ergebnis::INTERNER_FEHLER;
            }
            if (istOffeneEnumeration(*feld)) {
                const boost::any& werte = feld->getWert("EnumerationWerte");
                writer.addListe(*name, werte.empty() ? std::vector<std::string>()
                                                     : boost::any_cast<const std::vector<std::string>&>(werte));
            }
        }
    }

    writer.finish();
    if (ausgabe.size() > laengeVorher)
        return ergebnis::OK;
    pluginLog(LogLevel::Info, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden.");
    return ergebnis::KEINE_AUSWAHLLISTE;
}

} // namespace zupo::xal2
