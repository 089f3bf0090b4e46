#pragma once

#include "rules/values/IdentifierImpl.h"

#include <set>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// A field name with an index list in which -1 marks a placeholder position.
class FeldMuster {
public:
    FeldMuster(const std::string& name, const std::vector<int>& indizes, int usb);

    // "Name[i,j]" (USB 1) or "Name[usb][i,j]". A text without "[" throws
    // std::runtime_error; a piece that is no integer boost::bad_lexical_cast.
    static FeldMuster parse(const std::string& text);

    std::set<int> platzhalterPositionen() const;
    // A position outside the index list throws std::runtime_error.
    bool istPlatzhalter(std::size_t position) const;
    // Placeholders take werte[p] (those beyond werte stay -1); the USB is usb
    // when the pattern's USB is -1 and usb is not 0, otherwise -2.
    IdentifierImpl zuIdentifier(const std::vector<int>& werte, int usb) const;

    const std::string& getName() const { return name_; }
    const std::vector<int>& getIndizes() const { return indizes_; }
    int getUsb() const { return usb_; }

private:
    std::string name_;
    std::vector<int> indizes_;
    int usb_;
};

} // namespace tarvikrules_27_0
