#include "rules/checks/Zahlenlayout.h"

namespace tarvikrules_27_0 {

namespace {

// The digits from the position on.
std::size_t ziffern(const char* text, std::size_t laenge, std::size_t position)
{
    std::size_t ende = position;
    while (ende < laenge && text[ende] >= '0' && text[ende] <= '9')
        ++ende;
    return ende - position;
}

} // namespace

bool Zahlenlayout::passt(const char* text, std::size_t laenge) const
{
    // The separator is no digit: the digits before it end where it stands, so there is one way to match.
    std::size_t position = 0;
    if (laenge > 0 && text[0] == vorzeichen_)
        position = 1;
    else if (vorzeichenPflicht_)
        return false;
    const std::size_t ganz = ziffern(text, laenge, position);
    if (ganz == 0 || (maxGanz_ != UNBEGRENZT && ganz > maxGanz_))
        return false;
    position += ganz;
    if (position == laenge)
        return bruch_ != Bruch::Pflicht;
    if (bruch_ == Bruch::Keiner || text[position] != trenner_)
        return false;
    const std::size_t bruch = ziffern(text, laenge, position + 1);
    return position + 1 + bruch == laenge && bruch >= minBruch_ && (maxBruch_ == UNBEGRENZT || bruch <= maxBruch_);
}

} // namespace tarvikrules_27_0
