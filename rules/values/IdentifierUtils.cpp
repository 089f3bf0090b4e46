/*
 * Parses identifier texts, copies identifier collections and gathers index values from field maps.
 * The text parsers go through parseStuecke, which builds the whole result before the caller's
 * container is touched, and setzeIndexInKopien works in the same way, so a bad piece or position
 * adds nothing. The map helpers write straight into their target, so what they added before an
 * exception stays there.
 */
#include "rules/values/IdentifierUtils.h"

#include "rules/values/PfadUtils.h"
#include "rules/values/RegelStringUtils.h"

#include <algorithm>
#include <stdexcept>

namespace tarvikrules_27_0 {
namespace IdentifierUtils {

bool istKleiner(const IIdentifier& links, const IIdentifier& rechts)
{
    // Names compare as text and indices as numbers: "10" sorts before "9", but [2] before [10].
    const int vergleich = links.getName().compare(rechts.getName());
    if (vergleich != 0)
        return vergleich < 0;
    if (links.getUsb() != rechts.getUsb())
        return links.getUsb() < rechts.getUsb();
    return links.getIndizes() < rechts.getIndizes();
}

std::unique_ptr<IdentifierImpl> parseIdentifier(const std::string& text)
{
    const std::string::size_type klammer = text.find('[');
    // A "[" at the very end is refused as well, because the length computed below would wrap
    // around.
    if (klammer == std::string::npos || klammer + 1 == text.size())
        throw std::runtime_error("Ungültiger Identifier-Text '" + text + "': erwartet wird Name[Index,...].");
    // In "3011101[1,1]" the bracket is at 7 and the size is 12, so 12 - 7 - 2 = 3 characters from
    // position 8 give "1,1".
    const std::string indexText = text.substr(klammer + 1, text.size() - klammer - 2);
    std::vector<int> indizes;
    parseIntListe(indexText, indizes);
    return std::unique_ptr<IdentifierImpl>(new IdentifierImpl(text.substr(0, klammer), indizes, -2));
}

namespace {
std::vector<std::unique_ptr<IdentifierImpl>> parseStuecke(const std::string& text)
{
    std::vector<std::unique_ptr<IdentifierImpl>> ergebnis;
    if (text.empty())
        return ergebnis;
    std::vector<std::string> stuecke;
    RegelStringUtils::teile(text, ';', stuecke);
    for (const std::string& stueck : stuecke)
        ergebnis.push_back(parseIdentifier(stueck));
    return ergebnis;
}
} // namespace

void parseIdentifierListe(const std::string& text, std::vector<IIdentifier*>& liste)
{
    std::vector<std::unique_ptr<IdentifierImpl>> neue = parseStuecke(text);
    // Space is reserved first so that no push_back can throw after release(), when nothing else
    // owns the identifier.
    liste.reserve(liste.size() + neue.size());
    for (std::unique_ptr<IdentifierImpl>& identifier : neue)
        liste.push_back(identifier.release());
}

void parseIdentifierListeInMenge(const std::string& text, std::set<IdentifierImpl>& menge)
{
    for (const std::unique_ptr<IdentifierImpl>& identifier : parseStuecke(text))
        menge.insert(*identifier);
}

void setzeIndexInKopien(const std::vector<IdentifierImpl*>& liste, int wert, std::size_t position,
                        std::vector<IIdentifier*>& kopien)
{
    std::vector<std::unique_ptr<IdentifierImpl>> neue;
    for (const IdentifierImpl* identifier : liste) {
        if (identifier == nullptr || position >= identifier->getIndizes().size())
            throw std::runtime_error("Die Indexposition " + std::to_string(position)
                                     + " existiert nicht in jedem Identifier der Liste.");
        std::unique_ptr<IdentifierImpl> kopie(identifier->clone());
        std::vector<int> indizes = kopie->getIndizes();
        // The position counts from 0 and leaves out the USB: wert 5 at position 1 turns [1,2] into
        // [1,5].
        indizes[position] = wert;
        kopie->setIndizes(indizes);
        neue.push_back(std::move(kopie));
    }
    // As in parseIdentifierListe, reserving comes before the first release().
    kopien.reserve(kopien.size() + neue.size());
    for (std::unique_ptr<IdentifierImpl>& kopie : neue)
        kopien.push_back(kopie.release());
}

int maxIndex(const IIdentifier& identifier)
{
    // Starting at 1 covers an identifier without indices and one with none above 1: [0,-2] gives
    // 1, [2,7] gives 7.
    int maximum = 1;
    for (int index : identifier.getIndizes())
        maximum = std::max(maximum, index);
    return maximum;
}

void kopiereAlsIdentifierImpl(const std::map<PIIdentifier, std::string>& quelle,
                              std::map<IdentifierImpl, std::string>& ziel)
{
    for (const auto& eintrag : quelle) {
        if (eintrag.first == nullptr)
            throw std::runtime_error("Die Parameterliste enthält einen leeren Identifier.");
        const IIdentifier& schluessel = *eintrag.first;
        // If several keys rebuild to equal identifiers, emplace keeps the value met first.
        ziel.emplace(IdentifierImpl(schluessel.getName(), schluessel.getIndizes(), schluessel.getUsb()),
                     eintrag.second);
    }
}

void sammleErsteIndizes(const std::map<IdentifierImpl, std::string>& werte, std::set<int>& indizes)
{
    for (const auto& eintrag : werte) {
        if (RegelStringUtils::istNullOderLeer(eintrag.second))
            continue;
        // Tested after the value, so a missing index is no error while the value is empty or
        // "null".
        if (eintrag.first.getIndizes().empty())
            throw std::runtime_error("Das Feld " + eintrag.first.getName() + " hat keinen Index.");
        indizes.insert(eintrag.first.getIndizes().front());
    }
}

void sammleMaxIndizes(const std::map<IdentifierImpl, std::string>& werte, std::set<int>& indizes)
{
    // Identifiers without indices are accepted here, unlike in sammleErsteIndizes; maxIndex gives
    // 1 for them.
    for (const auto& eintrag : werte)
        if (!RegelStringUtils::istNullOderLeer(eintrag.second))
            indizes.insert(maxIndex(eintrag.first));
}

} // namespace IdentifierUtils
} // namespace tarvikrules_27_0
