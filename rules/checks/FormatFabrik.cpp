/*
 * Turns a format kind and an untyped descriptor record into a newly allocated format definition.
 * The switch in erzeugeFormatDefinition picks the class and the record type as a pair, and baue
 * casts the pointer back and passes the record to the constructor. Nothing is kept between calls.
 */
#include "rules/checks/FormatFabrik.h"

#include "rules/checks/FormatBeschreibungen.h"
#include "rules/checks/FormatDefinitionDatum.h"
#include "rules/checks/FormatDefinitionJaNein.h"
#include "rules/checks/FormatDefinitionString.h"
#include "rules/checks/FormatDefinitionVordefiniert.h"
#include "rules/checks/FormatDefinitionZahl.h"

namespace tarvikrules_27_0 {

namespace {

template <class Definition, class Daten>
IFormatDefinition* baue(const void* beschreibung)
{
    // The cast is unchecked: the pointer must really address a Daten record, so kind and record
    // have to match at the caller.
    return new Definition(*static_cast<const Daten*>(beschreibung));
}

} // namespace

IFormatDefinition* erzeugeFormatDefinition(std::int32_t formatArt, const void* beschreibung)
{
    if (beschreibung == nullptr)
        return nullptr;
    switch (formatArt) {
    case FORMAT_ZAHL: return baue<FormatDefinitionZahl, FormatDatenZahl>(beschreibung);
    case FORMAT_STRING: return baue<FormatDefinitionString, FormatDatenString>(beschreibung);
    case FORMAT_DATUM: return baue<FormatDefinitionDatum, FormatDatenDatum>(beschreibung);
    case FORMAT_DATUM_BEREICH: return baue<FormatDefinitionDatumBereich, FormatDatenDatumBereich>(beschreibung);
    case FORMAT_JA: return baue<FormatDefinitionJa, FormatDatenJa>(beschreibung);
    case FORMAT_JA_NEIN: return baue<FormatDefinitionJaNein, FormatDatenJaNein>(beschreibung);
    case FORMAT_VORDEFINIERT: return baue<FormatDefinitionVordefiniert, FormatDatenVordefiniert>(beschreibung);
    // Both enumeration kinds become string formats, so FormatDefinitionString must accept their
    // records as well as the plain string record.
    case FORMAT_ENUMERATION: return baue<FormatDefinitionString, FormatDatenEnumeration>(beschreibung);
    case FORMAT_OFFENE_ENUMERATION: return baue<FormatDefinitionString, FormatDatenOffeneEnumeration>(beschreibung);
    default: return nullptr;
    }
}

} // namespace tarvikrules_27_0
