#pragma once

#include <string>

namespace tarvikrules_27_0 {

class DarstellungsEinstellungen;
class IDaten;
class IDefdatenSteuernummer;
class IErgebnis;
class IIdentifier;
class ValidationLogger;

// The arguments of one format check of a value. Holds a copy of the value; everything else is
// borrowed from the caller and must outlive the context.
class FormatpruefungKontext {
public:
    FormatpruefungKontext(const std::string& wert, const IIdentifier& feld, IErgebnis& ergebnis, bool nurHinweise,
                          const DarstellungsEinstellungen& darstellung, const IDefdatenSteuernummer* defdaten,
                          ValidationLogger& logger, const IDaten& daten, bool quelldatenart)
        : wert_(wert),
          feld_(feld),
          ergebnis_(ergebnis),
          nurHinweise_(nurHinweise),
          darstellung_(darstellung),
          defdaten_(defdaten),
          logger_(logger),
          daten_(daten),
          quelldatenart_(quelldatenart)
    {
    }

    // A copy of the record with another value text (the predefined types check a prepared value).
    FormatpruefungKontext(const FormatpruefungKontext& vorlage, const std::string& wert)
        : FormatpruefungKontext(wert, vorlage.feld_, vorlage.ergebnis_, vorlage.nurHinweise_, vorlage.darstellung_,
                                vorlage.defdaten_, vorlage.logger_, vorlage.daten_, vorlage.quelldatenart_)
    {
    }

    FormatpruefungKontext(const FormatpruefungKontext&) = delete;
    FormatpruefungKontext& operator=(const FormatpruefungKontext&) = delete;

    const std::string& getWert() const { return wert_; }
    const IIdentifier& getFeld() const { return feld_; }
    IErgebnis& getErgebnis() const { return ergebnis_; }
    // The run wants hints only: format definitions report nothing.
    bool isNurHinweise() const { return nurHinweise_; }
    const DarstellungsEinstellungen& getDarstellungsEinstellungen() const { return darstellung_; }
    // May be null.
    const IDefdatenSteuernummer* getDefdatenSteuernummer() const { return defdaten_; }
    ValidationLogger& getLogger() const { return logger_; }
    const IDaten& getDaten() const { return daten_; }
    // The data kind is a source data kind of the value transfer.
    bool isQuelldatenart() const { return quelldatenart_; }

private:
    std::string wert_;
    const IIdentifier& feld_;
    IErgebnis& ergebnis_;
    bool nurHinweise_;
    const DarstellungsEinstellungen& darstellung_;
    const IDefdatenSteuernummer* defdaten_;
    ValidationLogger& logger_;
    const IDaten& daten_;
    bool quelldatenart_;
};

} // namespace tarvikrules_27_0
