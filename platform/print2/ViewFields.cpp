// Fields built from the print data view.

#include "platform/plugin2/IPrintDaten.h"
#include "platform/print2/DataField.h"
#include "platform/print2/FormatState.h"

namespace zupoprint2 {

using zupo::plugin2::iface::IPrintDaten;
using zupo::plugin2::iface::IPrintDatenIterator;
using zupo::plugin2::iface::IPrintIdentifier;

// The value and the MZI state come from the caller, the name, indices and sub-area from `id`, and
// the remaining properties from lookups in `daten`.
BaseIntrusivePtr<DataItemDataField> DataItemDataField::fromPrintDaten(IPrintDaten& daten, const IPrintIdentifier& id,
                                                                      const std::string& wert, bool inMzi,
                                                                      std::int32_t mzi)
{
    FeldDaten d;
    d.id = id.getName();
    d.wert = wert;
    d.kennzahl = daten.getKennzahl(id);
    d.sachbereich = daten.getSachbereich(id);
    d.feldformat = daten.getFeldtyp(id);
    // Set only when the field type is a predefined one; for others the member keeps its default.
    if (DataField::istVordefinierterTyp(d.feldformat))
        d.vordefinierterTyp = d.feldformat;
    d.format = daten.getFormat(id);
    d.datumFormat = d.format;
    d.sonderdruck = daten.getSonderdruck(id);
    d.anzahlNachkommastellen = daten.getNachkommastellen(id);
    d.indizes.assign(id.getIndizes().begin(), id.getIndizes().end());
    d.untersachbereich = id.getUsb();
    d.hatMzi = inMzi;
    // Outside an MZI the number passed in is dropped: `inMzi` false with `mzi` 3 stores 0.
    d.mzi = inMzi ? mzi : 0;
    d.kennzahlIgnoriert = daten.isKennzahlIgnoriert(id);
    d.ersteSeiteFeld = daten.isErsteSeiteFeld(id);
    return BaseIntrusivePtr<DataItemDataField>(new DataItemDataField(std::move(d)));
}

BaseIntrusivePtr<DataField> DataSetServiceZUPODataImpl::findField(const std::string& idOderPfad) const
{
    if (!daten_ || idOderPfad.empty())
        return {};
    // A leading '/' marks a path, which is used as it stands; anything else is an id that
    // getPfadName must turn into a path. The empty text was refused above, so there is a first
    // character to test.
    std::string pfad = idOderPfad;
    if (pfad[0] != '/' && !daten_->getPfadName(idOderPfad, pfad))
        return {};
    std::shared_ptr<IPrintDatenIterator> it;
    // The iterator is read only after the search succeeded, returned one and left it on a field.
    if (!daten_->findFeld(pfad, it) || !it || !it->isValid())
        return {};
    return DataItemDataField::fromPrintDaten(*daten_, it->getIdentifier(), it->getWert(), false, 0);
}

} // namespace zupoprint2
