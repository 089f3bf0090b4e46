#pragma once
// The fields the print library hands to conditions, attendants and fixations.

#include "platform/print2/BaseObject.h"
#include "platform/print2/DataItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zupo::plugin2::iface {
class IPrintDaten;
class IPrintIdentifier;
} // namespace zupo::plugin2::iface

namespace zupoprint2 {

// Everything a field answers. hatSachbereich / hatKennzahl are true when the text is not empty.
struct FeldDaten {
    std::string id; // field path, such as "/USt2A/Nicht_zugeordnet/3000601"
    std::string wert;
    std::string kennzahl;
    std::string sachbereich;
    std::string feldformat;        // the field type ("Zahl", "Datum", "Steuernummer", ...)
    std::string vordefinierterTyp; // the field type when it is a predefined one, else empty
    std::string format;
    std::string datumFormat;
    std::string sonderdruck;
    std::int32_t anzahlNachkommastellen = -1;
    std::vector<std::int32_t> indizes;  // [0] running form number, last: row
    std::int32_t untersachbereich = -2; // -2: none
    bool hatMzi = false;                // the field is printed inside an mzi
    std::int32_t mzi = 0;               // its row there
    bool kennzahlIgnoriert = false;
    bool ersteSeiteFeld = false;
};

class DataField : public BaseObject {
public:
    explicit DataField(FeldDaten daten);
    ~DataField() override;
    std::string dump() const override;

    const std::string& getId() const { return d_.id; }
    const std::string& getWert() const { return d_.wert; }
    const std::string& getKennzahl() const { return d_.kennzahl; }
    bool hatKennzahl() const { return !d_.kennzahl.empty(); }
    const std::string& getSachbereich() const { return d_.sachbereich; }
    bool hatSachbereich() const { return !d_.sachbereich.empty(); }
    bool hatMzi() const { return d_.hatMzi; }
    std::int32_t getMzi() const { return d_.mzi; }
    const std::string& getFeldformat() const { return d_.feldformat; }
    const std::string& getVordefinierterTyp() const { return d_.vordefinierterTyp; }
    const std::string& getFormat() const { return d_.format; }
    const std::string& getDatumFormat() const { return d_.datumFormat; }
    std::int32_t getAnzahlNachkommastellen() const { return d_.anzahlNachkommastellen; }
    const std::string& getSonderdruck() const { return d_.sonderdruck; }
    const std::vector<std::int32_t>& getIndizes() const { return d_.indizes; }
    const FeldDaten& getDaten() const { return d_; }

    // The 11 predefined field types ("EMail", "IDNr", ..., "DATUM_TTMMJJ"); true when the name is one.
    static bool istVordefinierterTyp(const std::string& feldtyp);

protected:
    FeldDaten d_;
};

// A field described by a data item.
class DataItemDataField : public DataField {
public:
    // `item` may be empty (a field without data item).
    DataItemDataField(FeldDaten daten, BaseIntrusivePtr<AbstractDataItem> item);
    // A field with a DataItemSetZUPOData2 item built from the data.
    explicit DataItemDataField(FeldDaten daten);
    ~DataItemDataField() override;

    bool hatUntersachbereich() const { return d_.untersachbereich != -2; }
    std::int32_t getUntersachbereich() const { return d_.untersachbereich; }
    const BaseIntrusivePtr<AbstractDataItem>& getDataItem() const { return item_; }

    // The field of one occurrence of the print data: value and metadata from the view. `inMzi`
    // and `mzi` give the row when the field is printed inside an mzi.
    static BaseIntrusivePtr<DataItemDataField> fromPrintDaten(zupo::plugin2::iface::IPrintDaten& daten,
                                                              const zupo::plugin2::iface::IPrintIdentifier& id,
                                                              const std::string& wert, bool inMzi, std::int32_t mzi);

private:
    BaseIntrusivePtr<AbstractDataItem> item_;
};

} // namespace zupoprint2
