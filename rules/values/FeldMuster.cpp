/*
 * Turns the text form of a field pattern into a name, an index list and a USB, and later fills the
 * -1 positions of that list with concrete values to form an identifier. Filling works on a copy of
 * the list, so one parsed pattern can serve many value lists.
 */
#include "rules/values/FeldMuster.h"

#include "rules/values/PfadUtils.h"
#include "rules/values/RegelStringUtils.h"

#include <boost/lexical_cast.hpp>

#include <stdexcept>

namespace tarvikrules_27_0 {

FeldMuster::FeldMuster(const std::string& name, const std::vector<int>& indizes, int usb)
    : name_(name), indizes_(indizes), usb_(usb)
{
}

namespace {
// A bracketed piece without its closing character.
std::string ohneLetztesZeichen(const std::string& stueck, const std::string& text)
{
    if (stueck.empty())
        throw std::runtime_error("Ungültiges Feldmuster '" + text + "': leere Angabe in eckigen Klammern.");
    return stueck.substr(0, stueck.size() - 1);
}
} // namespace

FeldMuster FeldMuster::parse(const std::string& text)
{
    std::vector<std::string> stuecke;
    RegelStringUtils::teile(text, '[', stuecke);
    if (stuecke.size() < 2)
        throw std::runtime_error("Ungültiges Feldmuster '" + text + "': es fehlt die Indexangabe in '['.");
    std::vector<int> indizes;
    parseIntListe(ohneLetztesZeichen(stuecke.back(), text), indizes);
    // Two pieces mean there is no USB bracket, so the USB is 1. "F[2][1,-1]" has three, "F", "2]"
    // and "1,-1]", which give USB 2 and the indices 1 and -1.
    const int usb = stuecke.size() == 2 ? 1 : boost::lexical_cast<int>(ohneLetztesZeichen(stuecke[1], text));
    return FeldMuster(stuecke.front(), indizes, usb);
}

std::set<int> FeldMuster::platzhalterPositionen() const
{
    std::set<int> positionen;
    for (std::size_t i = 0; i < indizes_.size(); ++i)
        if (indizes_[i] == -1)
            positionen.insert(static_cast<int>(i));
    return positionen;
}

bool FeldMuster::istPlatzhalter(std::size_t position) const
{
    if (position >= indizes_.size())
        throw std::runtime_error("Die Position " + std::to_string(position) + " liegt außerhalb des Feldmusters "
                                 + name_ + ".");
    return indizes_[position] == -1;
}

IdentifierImpl FeldMuster::zuIdentifier(const std::vector<int>& werte, int usb) const
{
    std::vector<int> ergebnis(indizes_);
    // Values are matched by position, not by counting placeholders: indices 3, -1 with values 7, 5
    // give 3, 5, and the 7 goes unused.
    for (std::size_t i = 0; i < ergebnis.size() && i < werte.size(); ++i)
        if (ergebnis[i] == -1)
            ergebnis[i] = werte[i];
    return IdentifierImpl(name_, ergebnis, usb_ == -1 && usb != 0 ? usb : -2);
}

} // namespace tarvikrules_27_0
