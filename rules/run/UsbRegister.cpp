/*
 * Gives the USBs of a run consecutive numbers and translates them back. registriereUsb fills the
 * tables first; getUsbNummer then looks numbers up and creates those still missing, so it also
 * changes state. One pair of maps links values and numbers across the run, the other links USBs
 * and numbers per form instance key. Both directions of a pair must be written together, or the
 * way back would not fit the way there.
 */
#include "rules/run/UsbRegister.h"

#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/PfadUtils.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>

namespace tarvikrules_27_0 {

namespace {

// The value of the map at the key, or sonst.
template <typename Map>
int finde(const Map& map, int schluessel, int sonst)
{
    // Callers pass -1 as the fallback to mean "no number yet", which cannot clash because numbers
    // start at 1.
    const auto it = map.find(schluessel);
    return it == map.end() ? sonst : it->second;
}

} // namespace

UsbRegister::UsbRegister(const IMetaDataValidierung* meta)
    : anzahl_(0), indexFeldModus_(!meta->getUsbIndexFelderNamen().empty()), fehlerhaft_(false), meta_(meta)
{
}

std::string UsbRegister::schluessel(const IIdentifier& feld, bool nullAlsEins) const
{
    std::string ergebnis = getErstesPfadElement(meta_->getPfadName(feld.getName()));
    if (!indexFeldModus_)
        return ergebnis;
    const std::vector<int>& indizes = feld.getIndizes();
    int instanz = indizes.empty() ? 1 : indizes.front();
    if (instanz == 0 && nullAlsEins)
        instanz = 1;
    return ergebnis + "$" + std::to_string(instanz);
}

void UsbRegister::registriereUsb(const IdentifierImpl& feld, const std::string& konvertierterWert)
{
    if (!indexFeldModus_) {
        // Without index fields the USB is its own value, so equal USBs share one number under all
        // keys.
        ordneZu(schluessel(feld, false), feld.getUsb(), feld.getUsb());
        return;
    }
    if (!istUsbIndexFeld(feld.getName()))
        return;
    int wert = 0;
    try {
        wert = boost::lexical_cast<int>(konvertierterWert);
    } catch (const boost::bad_lexical_cast&) {
        // A USB index field must hold a number; anything else makes the USB assignment unusable.
        fehlerhaft_ = true;
        // Nothing is recorded for this USB, so a later getUsbNummer gives it a fresh number
        // without a value.
        return;
    }
    const std::string key = schluessel(feld, false);
    // The same value twice under one key is a conflict, and the first assignment is kept. The same
    // value under another key is fine and shares the number.
    if (istBelegt(key, wert))
        fehlerhaft_ = true;
    else
        ordneZu(key, feld.getUsb(), wert);
}

void UsbRegister::ordneZu(const std::string& key, int usb, int wert)
{
    // Values 7, 3 and again 7 under another key get the numbers 1, 2 and 1.
    int nummer = finde(nummerNachWert_, wert, -1);
    if (nummer == -1) {
        nummer = ++anzahl_;
        nummerNachWert_[wert] = nummer;
        wertNachNummer_[nummer] = wert;
    }
    usbNachNummer_[key][nummer] = usb;
    nummerNachUsb_[key][usb] = nummer;
}

bool UsbRegister::istBelegt(const std::string& key, int wert) const
{
    const int nummer = finde(nummerNachWert_, wert, -1);
    if (nummer == -1)
        return false;
    const auto it = usbNachNummer_.find(key);
    return it != usbNachNummer_.end() && it->second.count(nummer) > 0;
}

int UsbRegister::getUsbNummer(const IIdentifier& feld)
{
    const int usb = feld.getUsb();
    // These cases return before any lookup, so they neither use up a number nor mark the register
    // faulty.
    if (usb == 0 || usb == -2 || meta_->getMaxUSB(feld.getName()) == -2)
        return usb;
    return nummerZuUsb(schluessel(feld, true), usb);
}

int UsbRegister::sucheNummer(const std::string& key, int usb) const
{
    // Without index fields the key plays no part, as the USB itself is the value looked up.
    if (!indexFeldModus_)
        return finde(nummerNachWert_, usb, -1);
    const auto it = nummerNachUsb_.find(key);
    return it == nummerNachUsb_.end() ? -1 : finde(it->second, usb, -1);
}

int UsbRegister::nummerZuUsb(const std::string& key, int usb)
{
    int nummer = sucheNummer(key, usb);
    if (nummer != -1)
        return nummer;
    // A USB without index-field value (or, without index fields, one not seen in the formal check).
    if (indexFeldModus_)
        fehlerhaft_ = true;
    // With index fields no value is stored for this number, so findeWert gives null for it and
    // getAnzahlWerte does not count it.
    nummer = ++anzahl_;
    if (!indexFeldModus_) {
        wertNachNummer_[nummer] = usb;
        nummerNachWert_[usb] = nummer;
    }
    usbNachNummer_[key][nummer] = usb;
    nummerNachUsb_[key][usb] = nummer;
    return nummer;
}

int UsbRegister::getOriginalUsb(const std::string& key, int nummer) const
{
    if (nummer == 0 || nummer == -2)
        return nummer;
    if (!indexFeldModus_)
        return finde(wertNachNummer_, nummer, 1);
    const auto it = usbNachNummer_.find(key);
    return it == usbNachNummer_.end() ? 1 : finde(it->second, nummer, 1);
}

IdentifierImpl UsbRegister::getOriginalIdentifier(const IIdentifier& nummeriert) const
{
    return IdentifierImpl(meta_->getPfadName(nummeriert.getName()), nummeriert.getIndizes(),
                          getOriginalUsb(schluessel(nummeriert, false), nummeriert.getUsb()));
}

void UsbRegister::nummeriere(const std::set<IdentifierImpl>& felder, std::set<IdentifierImpl>& ziel)
{
    // Unknown USBs get their numbers in the sort order of the input set. Each element is copied
    // because set elements are const.
    for (const IdentifierImpl& feld : felder) {
        IdentifierImpl kopie(feld);
        kopie.setUsb(getUsbNummer(feld));
        ziel.insert(kopie);
    }
}

bool UsbRegister::istUsbIndexFeld(const std::string& feldName) const
{
    const std::vector<std::string>& namen = meta_->getUsbIndexFelderNamen();
    return std::find(namen.begin(), namen.end(), feldName) != namen.end();
}

std::string UsbRegister::getWertText(int nummer) const
{
    const int* wert = findeWert(nummer);
    return wert == nullptr ? std::string("0") : std::to_string(*wert);
}

const int* UsbRegister::findeWert(int nummer) const
{
    const auto it = wertNachNummer_.find(nummer);
    return it == wertNachNummer_.end() ? nullptr : &it->second;
}

} // namespace tarvikrules_27_0
