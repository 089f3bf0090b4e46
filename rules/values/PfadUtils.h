#pragma once

#include "rules/values/IIdentifier.h"

#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// Paths are texts whose elements are each preceded by "/".

// Text between the leading "/" and the next one; empty when the path does not
// begin with "/".
std::string getErstesPfadElement(const std::string& pfad);
// getErstesPfadElement (pfad) == element, without building the text.
bool hatErstesPfadElement(const std::string& pfad, const std::string& element);
// Part after the last "/"; empty without "/".
std::string getLetztesPfadElement(const std::string& pfad);
// Part before the last "/"; empty without "/".
std::string getElternPfad(const std::string& pfad);

// Appends the USB, then all indices.
void getIndexVektor(const IIdentifier& identifier, std::vector<int>& vektor);
// Appends the USB, then all indices but the last.
void getIndexPraefix(const IIdentifier& identifier, std::vector<int>& vektor);

// Splits at "," and appends every piece read as int; a piece that is no
// integer (an empty one too) throws boost::bad_lexical_cast.
void parseIntListe(const std::string& text, std::vector<int>& vektor);

} // namespace tarvikrules_27_0
