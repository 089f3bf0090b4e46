#pragma once

#include <boost/any.hpp>

#include <map>
#include <string>

namespace tarvikrules_27_0 {

class IXAValidator;

// Property name -> text, as published with every service of the plug-in.
using RuntimeInfo = std::map<std::string, std::string>;

// The form version that the validator serves plus the version of the rules runtime:
// "Label-Information", "Branch-Information", "Datenart", "Veranlagungszeitraum" (year-based data kinds)
// or "Version" (the others), and always "XAL Runtime-Version". Properties without a non-empty text are
// left out. Exceptions of IXAValidator::getInfo pass unchanged; a null validator raises
// std::invalid_argument.
RuntimeInfo getRuntimeInfo(const IXAValidator* validator);

// Inserts (name -> text) when the value holds a non-empty std::string; does nothing otherwise.
void uebernimmInfoText(const boost::any& wert, const std::string& name, RuntimeInfo& info);

} // namespace tarvikrules_27_0
