#pragma once

#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/NamensTabelle.h"

#include <boost/optional.hpp>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaDatenartVZApp;
class IMetaFeld;

// The read-only metadata view of a validation run over the metadata of one data kind.
//
// The per-field questions are the hot path of every run. They are answered from one table built when
// the view is made (its names registered in the name table, whose texts the view hands out), from the metadata's keyed
// queries "Felder" (no parameter), "MetaFeld" and "MetaFeldEindeutig" and from the field values "UniqueName" and
// "PfadName" (std::string), "MaxIndices" (std::vector<long>) and "Validierung" (int); so the view must be made after
// the fields, their MaxIndices and the key "Felder" are complete, and it gives the same answers as those queries. A
// field value that is missing or of another type raises boost::bad_any_cast when it is asked for.
//
// The MaxUSB, MaxZeile and format-definition maps are read into that table as well; the metadata, the
// list of USB index field names and the completion date are pointed to and must stay in place for
// the view's lifetime. The view can therefore be neither copied nor moved.
class MetaDataValidierungIntern : public IMetaDataValidierung {
public:
    using MaxNachFeld = std::map<std::string, int>;
    using FormatDefinitionen = std::map<std::string, IFormatDefinition*>;

    // The metadata must not be null (std::invalid_argument); the other pointers may be null for none.
    MetaDataValidierungIntern(const IMetaDatenartVZApp* metadaten, char dezimaltrenner,
                              const std::vector<std::string>* usbIndexFelderNamen, int veranlagungsJahr,
                              const boost::gregorian::date* vzFuerDatumsErgaenzung, bool quelldatenart,
                              const MaxNachFeld* maxUsbNachFeld, const MaxNachFeld* maxZeileNachFeld,
                              const FormatDefinitionen* formatDefinitionen);
    MetaDataValidierungIntern(const MetaDataValidierungIntern&) = delete;
    MetaDataValidierungIntern& operator=(const MetaDataValidierungIntern&) = delete;
    ~MetaDataValidierungIntern() override;

    void setZeichensatz(const std::vector<bool>& flags) override;
    const std::vector<bool>& getZeichensatz() const override;
    const std::vector<std::string>& getUsbIndexFelderNamen() const override;
    const boost::gregorian::date& getVZFuerDatumsErgaenzung() const override;
    const std::string& getAnwendung() const override;
    const std::string& getDatenart() const override;
    bool istVZbasiert() const override;
    const std::string& getVZ() const override;
    const std::string& getAppVersion() const override;
    const std::string& getVersion() const override;
    char getDezimaltrenner() const override;
    // The year when the view is VZ-based, else 2000.
    int getVeranlagungsJahr() const override;
    // Unknown names raise std::invalid_argument "Feld <name> in Regelmenge nicht definiert".
    const std::string& getPfadName(const std::string& feldName) const override;
    const std::string& getUniqueName(const std::string& name) const override;
    bool istFeldDefiniert(const std::string& name) const override;
    const std::vector<long>& getMaxIndices(const std::string& feldName) const override;
    int getValidierung(const std::string& feldName) const override;
    bool istQuelldatenart() const override;
    int getMaxUSB(const std::string& feldName) const override;
    IFormatDefinition* getFormatDefinition(const std::string& feldName) const override;
    int getMaxZeile(const std::string& feldName) const override;

    // The field of the unique name, never null; an unknown name raises std::invalid_argument.
    const IMetaFeld* findeFeldEindeutig(const std::string& feldName) const;

private:
    // Everything the view answers for one name.
    struct FeldEintrag {
        const IMetaFeld* feld = nullptr;          // answer of "MetaFeld"
        const IMetaFeld* feldEindeutig = nullptr; // answer of "MetaFeldEindeutig"
        // Of feld and of feldEindeutig, as entries of the name table; null when not set.
        const NamensTabelle::Eintrag* uniqueName = nullptr;
        const NamensTabelle::Eintrag* pfadName = nullptr;
        boost::optional<std::vector<long>> maxIndices;
        boost::optional<int> validierung;
        IFormatDefinition* formatDefinition = nullptr;
        int maxUsb = -2;
        int maxZeile = 0;
    };

    void baueFeldtabelle(const MaxNachFeld* maxUsbNachFeld, const MaxNachFeld* maxZeileNachFeld,
                         const FormatDefinitionen* formatDefinitionen);
    const FeldEintrag* suche(const std::string& name) const;
    const FeldEintrag& sucheEindeutig(const std::string& feldName) const;
    const std::string& text(const std::string& schluessel) const;
    // The entry's text; boost::bad_any_cast for none, as for a value that is not set.
    static const std::string& text(const NamensTabelle::Eintrag* eintrag);

    const IMetaDatenartVZApp* metadaten_;
    char dezimaltrenner_;
    std::vector<bool> zeichensatz_;
    const std::vector<std::string>* usbIndexFelderNamen_;
    int veranlagungsJahr_;
    const boost::gregorian::date* vzFuerDatumsErgaenzung_;
    bool quelldatenart_;
    std::unordered_map<std::string, FeldEintrag> felder_;
    // The entries by the number of their name in the name table: a name handed in as the table's own
    // text is answered without hashing it.
    std::vector<const FeldEintrag*> nachNummer_;
};

} // namespace tarvikrules_27_0
