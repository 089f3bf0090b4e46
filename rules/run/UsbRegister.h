#pragma once

#include "rules/values/IdentifierImpl.h"

#include <map>
#include <set>
#include <string>

namespace tarvikrules_27_0 {

class IMetaDataValidierung;

// Renumbers the Untersachbereiche (USB) of one run densely 1, 2, 3 ... and translates the numbers back
// for findings. Without USB index fields every distinct USB value gets a number in the order first
// seen; with USB index fields every distinct value of an index field does, and a USB is identified by
// the form instance (entity and first index) it occurs in.
class UsbRegister {
public:
    // The metadata is not owned and must outlive the register.
    explicit UsbRegister(const IMetaDataValidierung* meta);

    // Records the USB of a newly registered normalised occurrence whose field lies in a container with
    // USBs. With index fields only occurrences of an index field count; a value that is no integer, or
    // a second value for the same form instance, marks the register faulty.
    void registriereUsb(const IdentifierImpl& feld, const std::string& konvertierterWert);

    // The run number of the occurrence's USB; 0, -2 and fields without USB pass unchanged. A USB not
    // seen before gets a fresh number (with index fields it also marks the register faulty).
    int getUsbNummer(const IIdentifier& feld);
    // The data's USB behind a run number; 0 and -2 pass unchanged; 1 when nothing is known.
    int getOriginalUsb(const std::string& schluessel, int nummer) const;
    // The identifier in the data's form: the field's path as name, the same indices, the data's USB.
    IdentifierImpl getOriginalIdentifier(const IIdentifier& nummeriert) const;
    // Inserts every identifier with its USB replaced by its run number.
    void nummeriere(const std::set<IdentifierImpl>& felder, std::set<IdentifierImpl>& ziel);

    bool istUsbIndexFeld(const std::string& feldName) const;
    // The decimal text of the value recorded for the number; "0" when there is none.
    std::string getWertText(int nummer) const;
    // The value recorded for the number, if any.
    const int* findeWert(int nummer) const;
    bool istFehlerhaft() const { return fehlerhaft_; }
    bool istIndexFeldModus() const { return indexFeldModus_; }
    // The number of distinct values numbered so far.
    int getAnzahlWerte() const { return static_cast<int>(nummerNachWert_.size()); }

    // The key of the occurrence's form instance: the entity of its path, with index fields followed by
    // "$" and the first index (a missing index counts as 1, and so does 0 when nullAlsEins is set).
    std::string schluessel(const IIdentifier& feld, bool nullAlsEins) const;

private:
    void ordneZu(const std::string& schluessel, int usb, int wert);
    bool istBelegt(const std::string& schluessel, int wert) const;
    int sucheNummer(const std::string& schluessel, int usb) const;
    int nummerZuUsb(const std::string& schluessel, int usb);

    std::map<std::string, std::map<int, int>> usbNachNummer_;
    std::map<std::string, std::map<int, int>> nummerNachUsb_;
    std::map<int, int> wertNachNummer_;
    std::map<int, int> nummerNachWert_;
    int anzahl_;
    bool indexFeldModus_;
    bool fehlerhaft_;
    const IMetaDataValidierung* meta_;
};

} // namespace tarvikrules_27_0
