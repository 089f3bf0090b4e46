// Hand-written: the form's code around the generated tables and rules of this folder.
#pragma once

#include "generated/zupo_50_2012/R_zupo_50_2012.h"

#include <cstddef>
#include <string>

namespace zupo_50_2012 {

// Rules in the order they run.
struct Regelfolge {
    const R_zupo_50_2012::Regelaufruf* regeln;
    std::size_t anzahl;
};

// The rule sequence of one entity of the full check.
struct Entitaetsfolge {
    std::string entitaet;
    Regelfolge folge;
};

// The rules of a partial check whose error field has the internal number feldnummer.
struct Feldregeln {
    int feldnummer;
    Regelfolge folge;
};

// The schedule of a full check: the global rules, then the entities in the order they run. Generated
// into Regelplan_zupo_50_2012.cpp.
extern const Regelfolge GLOBALE_REGELFOLGE;
extern const Entitaetsfolge ENTITAETSFOLGEN[];
extern const std::size_t ANZAHL_ENTITAETSFOLGEN;

// The dispatch of a partial check, ascending by field number; fields without rules have no entry.
extern const Feldregeln FELDREGELN[];
extern const std::size_t ANZAHL_FELDREGELN;

} // namespace zupo_50_2012
