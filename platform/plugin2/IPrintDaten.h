#pragma once

#include "platform/plugin2/HostApi.h"
#include "platform/plugin2/IPrintDatenIterator.h"
#include "platform/plugin2/IPrintIdentifier.h"

#include <memory>
#include <string>

namespace zupo::plugin2::iface {

class Fallinformation;
class FinanzamtsdatenService;
class INutzdatenblock;

// What the host print library sees of one data block while it prints: values, an iterator over
// the fields and field metadata. The plug-in builds one per print call and deletes it after the
// call; the print library keeps no reference to it. All operations are read-only.
class ZUPO_HOST_API IPrintDaten {
public:
    virtual ~IPrintDaten() = default;

    // Value of a field occurrence; "" when the identifier is not the plug-in's.
    virtual std::string getWert(const IPrintIdentifier& id) const = 0;
    // A new iterator over all fields of the block, in map order; the caller deletes it.
    virtual IPrintDatenIterator* createIterator() const = 0;
    virtual std::string getFeldtext(const IPrintIdentifier& id) const = 0;
    virtual std::string getKennzahl(const IPrintIdentifier& id) const = 0;
    virtual std::string getFeldtyp(const IPrintIdentifier& id) const = 0;
    virtual std::string getSachbereich(const IPrintIdentifier& id) const = 0;
    // Surface text of an enumeration value of the field.
    virtual std::string getOberflaechenwert(const std::string& feldname, const std::string& wert) const = 0;
    virtual std::string getSonderdruck(const IPrintIdentifier& id) const = 0;
    virtual std::string getFormat(const IPrintIdentifier& id) const = 0;
    virtual int getNachkommastellen(const IPrintIdentifier& id) const = 0;
    virtual bool isErsteSeiteFeld(const IPrintIdentifier& id) const = 0;
    virtual bool isKennzahlIgnoriert(const IPrintIdentifier& id) const = 0;
    virtual bool hatEindeutigeFeldnamen() const = 0;
    virtual Fallinformation* getFallinformation() const = 0;
    virtual FinanzamtsdatenService* getFinanzamtsdatenService() const = 0;
    virtual INutzdatenblock* getNutzdatenblock() const = 0;
    // First occurrence of the field (by path name): a new iterator from there to the end of the
    // block in the holder, true. Not found: false, the holder unchanged.
    virtual bool findFeld(const std::string& feldname, std::shared_ptr<IPrintDatenIterator>& iterator) const = 0;
    // Whether the first occurrence of the field (by path name) exists.
    virtual bool hatFeld(const std::string& feldname) const = 0;
    // Path name of a field given by its number; false and the out text unchanged when unknown.
    virtual bool getPfadName(const std::string& feldname, std::string& pfadname) const = 0;
    virtual int getNutzdatenblockIndex() const = 0;
    virtual int getAnzahlNutzdatenbloecke() const = 0;
    // The PDF file name of this block's print.
    virtual std::string getAusgabedateiname() const = 0;
    // For a name taken below a folder that the file may not leave (a relative name below the data
    // directory): true, the folder and the name relative to it in the texts. False, the texts
    // unchanged, for a name that stands as it is.
    virtual bool getAusgabeImOrdner(std::string& /*ordner*/, std::string& /*name*/) const { return false; }
};

} // namespace zupo::plugin2::iface
