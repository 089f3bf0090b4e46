// Hand-written: the form's code around the generated tables and rules of this folder.
#include "generated/zupo_50_2012/Meta_zupo_50_2012.h"

#include "generated/zupo_50_2012/Tabellen_zupo_50_2012.h"
#include "rules/meta/MetaDataValidierungIntern.h"
#include "rules/meta/MetaLokalePflichtInfo.h"

#include <stdexcept>

namespace tarvikrules_27_0 {
// The factory of the format definitions (formal checks library); it builds the definition of each
// field from its record's format kind and descriptor.
IFormatDefinition* erzeugeFormatDefinition(std::int32_t art, const void* beschreibung);
} // namespace tarvikrules_27_0

namespace zupo_50_2012 {

using tarvikrules_27_0::FeldMuster;
using tarvikrules_27_0::MetaDatenartVZApp;
using tarvikrules_27_0::MetaLokalePflichtInfo;

// The initialiser list comes first for a reason: bauePflichtInfos hands metaDaten_ to every
// definition it creates, so the lists can be built in the body, once that member exists.
Meta_zupo_50_2012::Meta_zupo_50_2012()
    : metaDaten_(KONFIGURATION, FELDTABELLEN, REGELTABELLEN, CONTAINERSAETZE,
                 &tarvikrules_27_0::erzeugeFormatDefinition)
{
    metaDaten_.setXMLWriter(nullptr);
    metaDaten_.setXMLReader(nullptr);
    // All four arguments have the same type, so the compiler would not notice two of them being
    // swapped. The order is additive fields, additive sets, form fields, form sets.
    metaDaten_.setPflichtInfos(bauePflichtInfos(ADDITIV_PFLICHTFELD), bauePflichtInfos(ADDITIV_PFLICHTMENGE),
                               buildVordruckPflichtfelder(), bauePflichtInfos(VORDRUCK_PFLICHTMENGE));

    // One flag per byte value, all starting as not allowed; a character becomes allowed when at
    // least one range covers it, and overlapping ranges do no harm.
    std::vector<bool> zeichensatz(256, false);
    for (const ZeichenBereichSatz& bereich : ERLAUBTE_ZEICHEN) {
        // Both ends of a range belong to it: 48 to 57 sets ten flags. The counter is wider than a
        // byte, so a range ending at 255 stops when the counter reaches 256. The subscript is
        // unchecked, so no bound in the table may exceed 255.
        for (unsigned int zeichen = bereich.von; zeichen <= bereich.bis; ++zeichen) {
            zeichensatz[zeichen] = true;
        }
    }
    metaDaten_.getMetaDataValidierung().setZeichensatz(zeichensatz);
}

Meta_zupo_50_2012::~Meta_zupo_50_2012() = default;

tarvikrules_27_0::IMetaDatenartVZApp* Meta_zupo_50_2012::getInstance()
{
    // The caller gets the address of a static object and must not delete it.
    // XAValidator_zupo_50_2012::initialize casts the result back down to this class, so the object
    // returned here has to stay of this type.
    static Meta_zupo_50_2012 instanz;
    return &instanz;
}

// The type held by the result depends on the key, and a boost::any_cast must name it exactly.
// Texts are converted to std::string so that no character pointer ends up in the result; VZbasiert
// becomes a bool, VZ a decimal text, and the remaining flags and Dezimaltrenner keep the type they
// have in the configuration.
boost::any Meta_zupo_50_2012::getInfo(const std::string& schluessel)
{
    const tarvikrules_27_0::MetaKonfiguration& k = KONFIGURATION;
    if (schluessel == "Datenart")
        return std::string(k.Datenart);
    if (schluessel == "LangName")
        return std::string(k.LangName);
    // A configured text of length zero is answered with an empty boost::any instead of an empty
    // string, so callers must test for emptiness before casting.
    if (schluessel == "AppVersion")
        return *k.AppVersion ? boost::any(std::string(k.AppVersion)) : boost::any();
    if (schluessel == "Version")
        return std::string(k.Version);
    if (schluessel == "Anwendung")
        return std::string(k.Anwendung);
    if (schluessel == "BranchUrsprung")
        return std::string(k.BranchUrsprung);
    if (schluessel == "XAVersion")
        return std::string(k.XAVersion);
    if (schluessel == "Dezimaltrenner")
        return k.Dezimaltrenner;
    if (schluessel == "VZbasiert")
        return k.VZbasiert != 0;
    if (schluessel == "MaxAnzahlUSB")
        return boost::any(); // the form has no limit of Untersachbereiche
    if (schluessel == "XAServletname")
        return std::string(k.XAServletname);
    if (schluessel == "XAHostname")
        return std::string(k.XAHostname);
    if (schluessel == "Feldnamen_Eindeutig")
        return k.Feldnamen_Eindeutig;
    if (schluessel == "MitOberflaeche")
        return k.MitOberflaeche;
    if (schluessel == "Teilgenerierung")
        return k.Teilgenerierung;
    if (schluessel == "Jahressteuer")
        return k.Jahressteuer;
    if (schluessel == "VZ")
        return std::to_string(k.VZ); // a stream would keep a failed allocation to itself
    throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
}

// Patterns keep the order of the list, and repeated ones are kept. For "A;;B" the pieces start at
// 0, 2 and 3: "A" is parsed, the piece at 2 has no length and is skipped, "B" runs to the end, and
// the next start, 5, exceeds the size of 4 and ends the loop.
std::vector<FeldMuster> Meta_zupo_50_2012::parsePflichtfeldListe(const std::string& liste)
{
    std::vector<FeldMuster> muster;
    std::string::size_type anfang = 0;
    while (anfang <= liste.size()) {
        std::string::size_type ende = liste.find(';', anfang);
        // The last piece has no separator behind it. Leaving ende at npos would make ende + 1 wrap
        // to 0 and start the list over without end.
        if (ende == std::string::npos)
            ende = liste.size();
        if (ende > anfang)
            muster.push_back(FeldMuster::parse(liste.substr(anfang, ende - anfang)));
        anfang = ende + 1;
    }
    return muster;
}

MetaDatenartVZApp::PflichtInfoListe Meta_zupo_50_2012::buildVordruckPflichtfelder() const
{
    return bauePflichtInfos(VORDRUCK_PFLICHTFELD);
}

// The lists are built for each construction rather than kept as statics: every definition refers to
// the metadata it was made for, and a retried construction must not see one of a failed attempt.
MetaDatenartVZApp::PflichtInfoListe Meta_zupo_50_2012::bauePflichtInfos(const PflichtDefinitionSatz* saetze) const
{
    MetaDatenartVZApp::PflichtInfoListe infos;
    // The table carries no length: an entry with a null container ends it, so each generated list
    // needs that closing entry.
    for (; saetze->container != nullptr; ++saetze) {
        infos.push_back(MetaLokalePflichtInfo::erzeugeFuerContainer(metaDaten_, parsePflichtfeldListe(saetze->muster),
                                                                    saetze->container, saetze->bereich));
    }
    return infos;
}

const std::set<std::string>& Meta_zupo_50_2012::getSchluessel() const
{
    return metaDaten_.getSchluessel();
}

const std::string& Meta_zupo_50_2012::getName() const
{
    return metaDaten_.getName();
}

const boost::any& Meta_zupo_50_2012::getWert(const std::string& schluessel) const
{
    return metaDaten_.getWert(schluessel);
}

boost::any Meta_zupo_50_2012::getWertParams(const std::string& schluessel,
                                            const std::vector<boost::any>& parameter) const
{
    return metaDaten_.getWertParams(schluessel, parameter);
}

} // namespace zupo_50_2012
