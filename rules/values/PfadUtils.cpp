/*
 * Takes slash-separated paths apart by searching for "/", and flattens an identifier's numbers or
 * a comma-separated text into an int vector. The functions keep no state, and those that fill a
 * vector append to what it already holds.
 */
#include "rules/values/PfadUtils.h"

#include "rules/values/RegelStringUtils.h"

#include <boost/lexical_cast.hpp>

namespace tarvikrules_27_0 {

std::string getErstesPfadElement(const std::string& pfad)
{
    if (pfad.empty() || pfad[0] != '/')
        return std::string();
    const std::string::size_type ende = pfad.find('/', 1);
    // For "/ab/c" the second slash is at 3, so two characters from position 1 give "ab".
    return ende == std::string::npos ? pfad.substr(1) : pfad.substr(1, ende - 1);
}

bool hatErstesPfadElement(const std::string& pfad, const std::string& element)
{
    if (pfad.empty() || pfad[0] != '/')
        return element.empty();
    const std::string::size_type ende = pfad.find('/', 1);
    // The 1 taken off is the leading slash, and the check above guarantees it is there.
    const std::string::size_type laenge = (ende == std::string::npos ? pfad.size() : ende) - 1;
    return laenge == element.size() && pfad.compare(1, laenge, element) == 0;
}

std::string getLetztesPfadElement(const std::string& pfad)
{
    const std::string::size_type letzter = pfad.rfind('/');
    return letzter == std::string::npos ? std::string() : pfad.substr(letzter + 1);
}

std::string getElternPfad(const std::string& pfad)
{
    const std::string::size_type letzter = pfad.rfind('/');
    return letzter == std::string::npos ? std::string() : pfad.substr(0, letzter);
}

void getIndexVektor(const IIdentifier& identifier, std::vector<int>& vektor)
{
    const std::vector<int>& indizes = identifier.getIndizes();
    vektor.push_back(identifier.getUsb());
    vektor.insert(vektor.end(), indizes.begin(), indizes.end());
}

void getIndexPraefix(const IIdentifier& identifier, std::vector<int>& vektor)
{
    const std::vector<int>& indizes = identifier.getIndizes();
    vektor.push_back(identifier.getUsb());
    // Without this check an empty index list would form end() - 1, which is undefined.
    if (!indizes.empty())
        vektor.insert(vektor.end(), indizes.begin(), indizes.end() - 1);
}

void parseIntListe(const std::string& text, std::vector<int>& vektor)
{
    std::vector<std::string> teile;
    RegelStringUtils::teile(text, ',', teile);
    // Pieces read before one that throws stay appended to vektor.
    for (const std::string& teil : teile)
        vektor.push_back(boost::lexical_cast<int>(teil));
}

} // namespace tarvikrules_27_0
