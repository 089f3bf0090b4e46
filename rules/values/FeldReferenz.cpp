#include "rules/values/FeldReferenz.h"

#include "rules/values/IFeldReferenzKontext.h"
#include "rules/values/IndexMaske.h"
#include "rules/values/RegelStringUtils.h"

#include <stdexcept>

namespace tarvikrules_27_0 {

FeldReferenzIterator::FeldReferenzIterator(const std::string& name_, const IndexBereich& bereich)
    : name(name_), iterator(bereich.begin())
{
}

std::vector<std::string> FeldReferenz::zerlege(const std::string& feldAngabe)
{
    std::vector<std::string> teile;
    RegelStringUtils::teile(feldAngabe, '@', teile);
    return teile;
}

IndexBereich FeldReferenz::parseBereich(const std::string& feldAngabe, const std::vector<int>& bezugsIndizes,
                                        bool mitBezug)
{
    std::vector<std::string> angaben = zerlege(feldAngabe);
    angaben.erase(angaben.begin()); // the field name
    return mitBezug ? *IndexBereich::ausAngabenMitBezug(angaben, bezugsIndizes) : *IndexBereich::ausAngaben(angaben);
}

FeldReferenz::FeldReferenz(const std::string& feldAngabe) : FeldReferenz(feldAngabe, std::vector<int>())
{
}

FeldReferenz::FeldReferenz(const std::string& feldAngabe, const std::vector<int>& bezugsIndizes)
    : name(zerlege(feldAngabe).front()), bereich(parseBereich(feldAngabe, bezugsIndizes, !bezugsIndizes.empty()))
{
}

IdentifierImpl FeldReferenz::zuIdentifier() const
{
    return IdentifierImpl(name, bereich.getVon(), false);
}

bool FeldReferenz::istBereichAnPosition(std::size_t position) const
{
    return position < bereich.anzahlDimensionen() && bereich.getVon()[position] < bereich.getBis()[position];
}

bool FeldReferenz::begrenzeObergrenze(std::size_t position, int grenze)
{
    return bereich.begrenzeObergrenze(position, grenze);
}

bool FeldReferenz::begrenzeUsb(const IFeldReferenzKontext& kontext)
{
    return bereich.begrenzeObergrenze(0, kontext.getMaxIndex(0));
}

namespace {
std::size_t letztePosition(const IndexBereich& bereich, const std::string& name)
{
    if (bereich.anzahlDimensionen() == 0)
        throw std::runtime_error("Die Feldreferenz " + name + " hat keine Indexposition.");
    return bereich.anzahlDimensionen() - 1;
}
} // namespace

bool FeldReferenz::begrenzeLetztenIndex(const IFeldReferenzKontext& kontext)
{
    return bereich.begrenzeObergrenze(letztePosition(bereich, name), kontext.getMaxLfdNr());
}

bool FeldReferenz::begrenzeAufKontext(const IFeldReferenzKontext& kontext, const IndexMaske& maske,
                                      std::size_t ersterPosition)
{
    const std::size_t letzte = letztePosition(bereich, name);
    bool geaendert = false;
    if (maske.istLetzterIndexIteriert())
        geaendert = bereich.begrenzeObergrenze(letzte, kontext.getMaxLfdNr());
    for (std::size_t i = ersterPosition; i < letzte; ++i)
        if (maske.istIndexIteriert(i) && bereich.begrenzeObergrenze(i, kontext.getMaxIndex(static_cast<int>(i))))
            geaendert = true;
    return geaendert;
}

void FeldReferenz::fixiereIndex(std::size_t position, int wert)
{
    bereich.setVon(position, wert);
    bereich.setBis(position, wert);
}

void FeldReferenz::fixiereAufIndizes(const std::vector<int>& indizes)
{
    for (std::size_t i = 0; i < indizes.size(); ++i)
        fixiereIndex(i, indizes[i]);
}

bool FeldReferenz::setzeFilterBeiVielenKombinationen(const IFeldReferenzKontext& kontext)
{
    if (!bereich.istZuGross())
        return false;
    bereich.setzeFilterBeiVielenKombinationen(&kontext.getRegistrierteFelder());
    return true;
}

bool FeldReferenz::istNichtAuswertbar(const IFeldReferenzKontext& kontext) const
{
    const std::map<std::string, std::set<IdentifierImpl>>& register_ = kontext.getUsbIndexFelder();
    const auto eintrag = register_.find(name);
    if (eintrag == register_.end() || eintrag->second.empty())
        return true;
    // A range over a position at which a registered occurrence names a concrete
    // value (not the wildcard 0) cannot be evaluated as a whole.
    for (const IdentifierImpl& registriert : eintrag->second) {
        const std::vector<int>& indizes = registriert.getIndizes();
        for (std::size_t i = 0; i < bereich.anzahlDimensionen(); ++i) {
            if (!istBereichAnPosition(i))
                continue;
            const int wert = i == 0 ? registriert.getUsb() : (i - 1 < indizes.size() ? indizes[i - 1] : 0);
            if (wert != 0)
                return true;
        }
    }
    const IdentifierImpl identifier = zuIdentifier();
    return kontext.isAusgeschlossen(identifier) || !kontext.isUsbIndexGueltig(identifier);
}

bool istIdentifierAuswertbar(const IdentifierImpl& identifier, const IFeldReferenzKontext& kontext)
{
    return !kontext.isAusgeschlossen(identifier) && kontext.isUsbIndexGueltig(identifier);
}

FeldListenIterator::FeldListenIterator(const std::vector<std::string>& feldAngaben,
                                       const std::vector<int>& bezugsIndizes)
    : hauptBereich(feldAngaben.empty() ? throw std::out_of_range("Die Liste der Feldangaben ist leer.")
                                       : FeldReferenz::parseBereich(feldAngaben.front(), bezugsIndizes, true)),
      hauptIterator(hauptBereich.begin()),
      position(0),
      gueltig(true)
{
    for (std::size_t i = 1; i < feldAngaben.size(); ++i)
        referenzen.emplace_back(feldAngaben[i], bezugsIndizes);
    starte();
}

void FeldListenIterator::starte()
{
    hauptIterator = hauptBereich.begin();
    gueltig = true;
    weiter();
}

void FeldListenIterator::baueIteratoren(const std::vector<int>& kombination)
{
    aktuelleIteratoren.clear();
    for (FeldReferenz& referenz : referenzen) {
        for (std::size_t i = 0; i < kombination.size(); ++i)
            referenz.fixiereIndex(i, kombination[i]);
        aktuelleIteratoren.push_back(referenz.iterator());
    }
    position = 0;
}

bool FeldListenIterator::weiter()
{
    if (!hauptIterator.istGueltig()) {
        gueltig = false;
        aktuelleIteratoren.clear();
        position = 0;
        return false;
    }
    baueIteratoren(hauptIterator.naechste());
    return true;
}

IdentifierImpl FeldListenIterator::getIdentifier()
{
    while (gueltig) {
        if (position == aktuelleIteratoren.size()) {
            weiter();
            continue;
        }
        FeldReferenzIterator& iterator = aktuelleIteratoren[position];
        if (iterator.istGueltig())
            return IdentifierImpl(iterator.getName(), iterator.naechste(), false);
        ++position;
    }
    return IdentifierImpl();
}

void FeldListenIterator::begrenzeAufKontext(const IFeldReferenzKontext& kontext, const IndexMaske& maske)
{
    for (std::size_t i = 0; i < hauptBereich.anzahlDimensionen(); ++i)
        if (maske.istIndexIteriert(i))
            hauptBereich.begrenzeObergrenze(i, kontext.getMaxIndex(static_cast<int>(i)));
    hauptBereich.setzeFilterBeiVielenKombinationen(&kontext.getRegistrierteFelder());
    for (FeldReferenz& referenz : referenzen) {
        referenz.begrenzeAufKontext(kontext, maske, hauptBereich.anzahlDimensionen());
        referenz.setzeFilterBeiVielenKombinationen(kontext);
    }
    starte();
}

bool FeldListenIterator::enthaeltNichtAuswertbare(const IFeldReferenzKontext& kontext) const
{
    for (const FeldReferenz& referenz : referenzen)
        if (referenz.istNichtAuswertbar(kontext))
            return true;
    return false;
}

} // namespace tarvikrules_27_0
