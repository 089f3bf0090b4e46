#pragma once

#include "rules/values/DatumBereichGrenze.h"
#include "rules/values/DatumsText.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// Which parts of a date may be unknown ("00" for day or month, "0000" for the year).
using TeilBekanntArt = int;
constexpr TeilBekanntArt TEILBEKANNT_BEKANNT = 0;
constexpr TeilBekanntArt TEILBEKANNT_TAG_OPTIONAL = 1;
constexpr TeilBekanntArt TEILBEKANNT_MONAT_OPTIONAL = 2;
constexpr TeilBekanntArt TEILBEKANNT_JAHR_OPTIONAL = 3;

// Operations on partly known date texts. The separator is that of the text's format. A value whose
// length or number of pieces does not fit its format raises std::runtime_error.
namespace TeilbekanntesDatum {

// Index of the first separator-delimited piece of the format that holds the part's letter.
std::size_t positionDesTeils(const std::string& format, char trenner, const DatumsTeil& teil);

// The part's text in the value; empty when the format lacks the part.
std::string teilText(const DatumsText& datum, const DatumsTeil& teil);

bool istTeilUnbekannt(const DatumsText& datum, const DatumsTeil& teil);
bool istJahrUnbekannt(const DatumsText& datum);

// Writes neu as the part's text; true when the value changed.
bool setzeTeil(DatumsText& datum, const DatumsTeil& teil, const std::string& neu);
bool setzeTeilWennUnbekannt(DatumsText& datum, const DatumsTeil& teil, const std::string& neu);

// Replaces unknown day, month and year by "01", "01" and "2000" and lists the replaced parts.
void ermittleUnbekannteTeile(DatumsText& datum, std::vector<DatumsTeil>& teile);

// Writes the unknown markers back into the listed parts; the number of parts.
int setzeTeileUnbekannt(DatumsText& datum, const std::vector<DatumsTeil>& teile);

// Completes unknown month and day towards the given end of a range.
void vervollstaendige(DatumsText& datum, const DatumBereichGrenze& grenze);

// The formal error number of a text that breaks its kind (53 to 62), 0 when it fits.
int pruefeArt(const DatumsText& datum, TeilBekanntArt art);

} // namespace TeilbekanntesDatum
} // namespace tarvikrules_27_0
