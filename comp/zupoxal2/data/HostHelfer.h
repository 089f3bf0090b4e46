#pragma once

// Small text functions of the plug-in frame.

#include <cstddef>
#include <set>
#include <string>

namespace zupo::xal2 {

// A name reduced to exactly n characters: company words removed, consonants first, then the
// vowels from the end, then "X".
std::string reduziereAufKonsonanten(const std::string& name, std::size_t n);

// A new TeleNummer of three random symbols that contains none of the given texts.
std::string erzeugeTeleNummer(const std::set<std::string>& belegt);

} // namespace zupo::xal2
