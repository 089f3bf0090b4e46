/*
 * Answers the print library's questions about one data block from two sources. Values, field texts
 * and iterators come from the block, once the print identifier has been cast to the plug-in's
 * IIdentifier. Kennzahl, type, format and display texts come from the validator's meta model,
 * which findeMetaFeld asks by field name. Block and validator may each be null; the methods that
 * need them then fall back to an empty, null or default result. The pointers are kept but not
 * owned, so their targets must outlive the object.
 */
#include "comp/zupoxal2/data/PrintDaten.h"

#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALDatenIterator.h"
#include "comp/zupoxal2/data/XALIdentifier.h"
#include "comp/zupoxal2/log/PluginLogger.h"
#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/IMetaFeld.h"
#include "rules/meta/IXAValidator.h"

#include <boost/any.hpp>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zupo::xal2 {

namespace {

using tarvikrules_27_0::IMetaFeld;
using Textliste = std::vector<std::string>;

// The runtime's view of a print identifier; null when it is not one of the plug-in's.
const IIdentifier* alsIdentifier(const IPrintIdentifier& id)
{
    // Casting the address rather than the reference makes a foreign identifier yield null instead
    // of throwing std::bad_cast.
    return dynamic_cast<const IIdentifier*>(&id);
}

// The first and last index of the identifier, the pair under which Kennzahl and Sachbereich are
// stored. False for an identifier without indices.
bool indexPaar(const IPrintIdentifier& id, unsigned& erster, unsigned& letzter)
{
    // Indices {1, 3, 2} give the pair 1 and 2; a single index serves as both. For an empty list
    // the outputs stay untouched.
    const std::vector<int>& indizes = id.getIndizes();
    if (indizes.empty()) {
        return false;
    }
    erster = static_cast<unsigned>(indizes.front());
    letzter = static_cast<unsigned>(indizes.back());
    return true;
}

} // namespace

// The output folder starts empty, so getAusgabeImOrdner reports none until setAusgabeImOrdner has
// stored a non-empty one.
PrintDaten::PrintDaten(const XALDaten* block, int blockIndex, int blockAnzahl,
                       tarvikrules_27_0::IXAValidator* validator,
                       zupo::plugin2::iface::Fallinformation* fallinformation, const std::string& ausgabedateiname,
                       zupo::plugin2::iface::FinanzamtsdatenService* finanzamtsdaten)
    : block_(block),
      blockIndex_(blockIndex),
      blockAnzahl_(blockAnzahl),
      validator_(validator),
      fallinformation_(fallinformation),
      finanzamtsdaten_(finanzamtsdaten),
      ausgabedateiname_(ausgabedateiname)
{
}

// An empty result can mean a foreign identifier, no block, no entry or a stored empty value. An
// identifier with fewer than two indices makes the block throw std::invalid_argument, which passes
// through to the caller.
std::string PrintDaten::getWert(const IPrintIdentifier& id) const
{
    const IIdentifier* feld = alsIdentifier(id);
    if (feld == nullptr || block_ == nullptr) {
        return std::string();
    }
    return block_->getWert(*feld);
}

// Each call with a block allocates a new iterator that the caller must delete. It points into the
// block's field map and must not outlive the block.
zupo::plugin2::iface::IPrintDatenIterator* PrintDaten::createIterator() const
{
    if (block_ == nullptr) {
        return nullptr;
    }
    return block_->createPrintIterator();
}

// The form of the text depends on the block's dynamic type. For the name /A/B/C with indices {1,
// 2} a plain XALDaten gives its prefix followed by /A[1]/B[*]/C[2], while XALErklDaten gives
// C/1.2, with @ and the Untersachbereich appended when there is one.
std::string PrintDaten::getFeldtext(const IPrintIdentifier& id) const
{
    const IIdentifier* feld = alsIdentifier(id);
    if (feld == nullptr || block_ == nullptr) {
        return std::string();
    }
    return block_->getFeldtext(*feld);
}

const IMetaFeld* PrintDaten::findeMetaFeld(const std::string& feldname) const
{
    const IMetaFeld* feld = nullptr;
    if (validator_ != nullptr) {
        const boost::any antwort = validator_->getMeta()->getWertParams("MetaFeld", {boost::any(feldname)});
        // The answer must hold exactly a const IMetaFeld*, possibly null; any other content, an
        // empty any included, throws boost::bad_any_cast.
        feld = boost::any_cast<const IMetaFeld*>(antwort);
    }
    // A missing validator ends up here as well, so it logs the same warning as an unknown field.
    if (feld == nullptr) {
        pluginLog(LogLevel::Warn, "Meta-Informationen zum Feld ", feldname, " nicht gefunden");
    }
    return feld;
}

// The metadata is found by name alone; the index pair then picks the Kennzahl within it. The
// lookup runs first, so an unknown field logs its warning even when it has no indices.
std::string PrintDaten::getKennzahl(const IPrintIdentifier& id) const
{
    const IMetaFeld* feld = findeMetaFeld(id.getName());
    unsigned erster = 0;
    unsigned letzter = 0;
    if (feld == nullptr || !indexPaar(id, erster, letzter)) {
        return std::string();
    }
    return feld->getKZ(erster, letzter);
}

std::string PrintDaten::getSachbereich(const IPrintIdentifier& id) const
{
    const IMetaFeld* feld = findeMetaFeld(id.getName());
    unsigned erster = 0;
    unsigned letzter = 0;
    if (feld == nullptr || !indexPaar(id, erster, letzter)) {
        return std::string();
    }
    return feld->getSB(erster, letzter);
}

std::string PrintDaten::getFeldtyp(const IPrintIdentifier& id) const
{
    const IMetaFeld* feld = findeMetaFeld(id.getName());
    // The entry must hold a std::string, since any_cast throws boost::bad_any_cast for another
    // type or an empty value. The fallback covers missing metadata only.
    return feld != nullptr ? boost::any_cast<std::string>(feld->getWert("Feldtyp")) : std::string();
}

std::string PrintDaten::getSonderdruck(const IPrintIdentifier& id) const
{
    const IMetaFeld* feld = findeMetaFeld(id.getName());
    return feld != nullptr ? boost::any_cast<std::string>(feld->getWert("Sonderdruck")) : std::string();
}

std::string PrintDaten::getFormat(const IPrintIdentifier& id) const
{
    const IMetaFeld* feld = findeMetaFeld(id.getName());
    if (feld == nullptr) {
        return std::string();
    }
    const boost::any& wert = feld->getWert("Format");
    // Format may be unset for a known field; testing for an empty any first keeps any_cast from
    // throwing.
    return wert.empty() ? std::string() : boost::any_cast<std::string>(wert);
}

// The two fallbacks differ: 0 when the field has no metadata, -1 when the metadata holds no
// Nachkommastellen. This keeps an unset entry distinct from a stored 0.
int PrintDaten::getNachkommastellen(const IPrintIdentifier& id) const
{
    const IMetaFeld* feld = findeMetaFeld(id.getName());
    if (feld == nullptr) {
        return 0;
    }
    const boost::any& wert = feld->getWert("Nachkommastellen");
    return wert.empty() ? -1 : boost::any_cast<int>(wert);
}

bool PrintDaten::isErsteSeiteFeld(const IPrintIdentifier& id) const
{
    const IMetaFeld* feld = findeMetaFeld(id.getName());
    return feld != nullptr && boost::any_cast<bool>(feld->getWert("ErsteSeiteFeld"));
}

bool PrintDaten::isKennzahlIgnoriert(const IPrintIdentifier&) const
{
    return false;
}

// Translates a value by its position in two parallel lists. With values {1, 2} and texts {yes,
// no}, wert 2 is found at position 1 and gives no. When no translation is possible, wert itself
// comes back.
std::string PrintDaten::getOberflaechenwert(const std::string& feldname, const std::string& wert) const
{
    const IMetaFeld* feld = findeMetaFeld(feldname);
    if (feld == nullptr) {
        return wert;
    }
    const boost::any& werte = feld->getWert("EnumerationWerte");
    const boost::any& oberflaechenwerte = feld->getWert("EnumerationOberflaechenwerte");
    if (werte.empty() || oberflaechenwerte.empty()) {
        pluginLog(LogLevel::Error, "Oberflaechenwerte konnte nicht bestimmt werden, Feldname: ", feldname);
        return wert;
    }
    // Casting to const references reads the lists in place instead of copying them.
    const auto& liste = boost::any_cast<const Textliste&>(werte);
    const auto& texte = boost::any_cast<const Textliste&>(oberflaechenwerte);
    // Equal lengths ensure that a position found in liste also exists in texts.
    if (liste.size() != texte.size()) {
        pluginLog(LogLevel::Warn, "Oberflaechenwerte sind inkonsistent für Feld ", feldname);
        return wert;
    }
    const auto treffer = std::find(liste.begin(), liste.end(), wert);
    if (treffer == liste.end()) {
        return wert;
    }
    return texte[static_cast<std::size_t>(treffer - liste.begin())];
}

// Without a validator the names count as not unique: ersteFundstelle then derives the number of
// indices from the path, and getPfadName gives up.
bool PrintDaten::hatEindeutigeFeldnamen() const
{
    return validator_ != nullptr && boost::any_cast<bool>(validator_->getMeta()->getWert("Feldnamen_Eindeutig"));
}

zupo::plugin2::iface::INutzdatenblock* PrintDaten::getNutzdatenblock() const
{
    // The view is read-only; the host interface hands the block out without const.
    return const_cast<XALDaten*>(block_);
}

namespace {

// The identifier of the first occurrence of a field: all indices 1, no Untersachbereich.
XALIdentifier ersteFundstelle(const std::string& feldname, bool eindeutig)
{
    // A unique name gets two indices, a path one per slash, so /A/B/C gets {1, 1, 1}. A path needs
    // at least two slashes, because the XALIdentifier constructor throws std::invalid_argument for
    // fewer than two indices.
    const std::size_t anzahl
        = eindeutig ? 2u : static_cast<std::size_t>(std::count(feldname.begin(), feldname.end(), '/'));
    return XALIdentifier(feldname, std::vector<int>(anzahl, 1));
}

} // namespace

bool PrintDaten::findFeld(const std::string& feldname, std::shared_ptr<IPrintDatenIterator>& iterator) const
{
    const XALIdentifier id = ersteFundstelle(feldname, hatEindeutigeFeldnamen());
    if (block_ == nullptr) {
        return false;
    }
    const XALFeldMap& felder = block_->getFelder();
    // The match is exact, so a field that occurs only with other indices or with an
    // Untersachbereich is not found.
    const auto fund = felder.find(id);
    if (fund == felder.end()) {
        return false;
    }
    // The range runs from the hit to the end of the whole map, so next() moves on to fields of
    // other names. On failure the caller's iterator is left as it was.
    iterator = std::make_shared<XALDatenIterator>(fund, felder.end());
    return true;
}

bool PrintDaten::hatFeld(const std::string& feldname) const
{
    const XALIdentifier id = ersteFundstelle(feldname, hatEindeutigeFeldnamen());
    return block_ != nullptr && block_->getFelder().count(id) != 0;
}

bool PrintDaten::getAusgabeImOrdner(std::string& ordner, std::string& name) const
{
    // An empty folder stands for none set; ordner and name then keep the caller's contents.
    if (ausgabeordner_.empty()) {
        return false;
    }
    ordner = ausgabeordner_;
    name = nameImOrdner_;
    return true;
}

void PrintDaten::setAusgabeImOrdner(const std::string& ordner, const std::string& name)
{
    ausgabeordner_ = ordner;
    nameImOrdner_ = name;
}

bool PrintDaten::getPfadName(const std::string& feldname, std::string& pfadname) const
{
    if (!hatEindeutigeFeldnamen()) {
        return false;
    }
    try {
        // The validator is non-null here, because hatEindeutigeFeldnamen returns false without
        // one. lookupPfadName turns wrongly typed metadata into std::runtime_error too, so that
        // case also ends in false, with pfadname unchanged.
        pfadname = lookupPfadName(feldname, *validator_->getMeta());
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace zupo::xal2
