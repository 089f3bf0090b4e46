#pragma once

// The replaced operator new and delete of a test program (every form: plain, array, aligned, nothrow),
// which counts allocations and fails the chosen ones as memory running out does: the throwing forms
// raise std::bad_alloc, the nothrow forms give null. The blocks come from malloc, so AddressSanitizer
// and LeakSanitizer see every one of them.
//
// Linked into a test program as a source of its own (FehlschlagendeAllokation.cpp), never into a
// library, so that it replaces the operators only where it is meant to.

#include <cstddef>
#include <cstdint>

namespace zupo::test::allokation {

// Asked for each counted allocation with its number (1 for the first) and size: true fails it.
using Regel = bool (*)(std::uint64_t nummer, std::size_t groesse);

// Counts the allocations from now on and fails the one with the given number (0: none); with
// auchDanach every later one fails as well.
void starte(std::uint64_t nummer = 0, bool auchDanach = false);
// Counts the allocations from now on and fails those the rule names.
void starte(Regel regel);
// Ends counting and failing; the number of allocations counted.
std::uint64_t stoppe();
// The number of allocations failed since the last start.
std::uint64_t getFehlschlaege();

// The blocks allocated and not yet freed since the program began.
std::int64_t getBelegt();

// A loaded library outside the project whose code asks for blocks directly (its file name contains the
// text): its blocks are also counted apart, and a failure is told apart when that library asked for it.
// For a library that keeps what it allocated when an allocation fails. False when no such library is
// loaded.
bool setzeFremdbibliothek(const char* namensteil);
// Of the blocks allocated and not yet freed, those the library asked for.
std::int64_t getBelegtFremd();
// Whether one of the allocations failed since the last start was asked for by the library.
bool istFehlschlagFremd();
// Whether the allocation with the number (1 for the first) of the last counted run was asked for by the
// library; false beyond the first million.
bool warFremd(std::uint64_t nummer);

} // namespace zupo::test::allokation
