#pragma once

#include "rules/meta/IApplikationsBed.h"
#include "rules/run/UsbRegister.h"
#include "rules/values/IFeldReferenzKontext.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/IndexBereich.h"

#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {

class IDaten;
class IDatenIterator;
class ILogger;
class IMetaDataValidierung;
class IndexMaske;

// Field name -> identifiers; used for filters and the registry of USB index occurrences.
using IdentifierNachName = std::map<std::string, std::set<IdentifierImpl>>;

// Per field: the largest last index per index prefix (USB, all indices but the last).
struct FeldEintrag {
    explicit FeldEintrag(std::pmr::memory_resource* speicher) : maxLetzterIndex(speicher) {}

    std::pmr::map<IndexVektor, int> maxLetzterIndex;
    // Partial check: all USBs of the field are part of the check.
    bool alleUsb = false;
};

// The occurrence with the field's unique name in place of its path; indices and USB kept.
IdentifierImpl normalisiereIdentifier(const IIdentifier& feld, const IMetaDataValidierung* meta);
// The map holds the identifier exactly, or a member whose pattern (0 = any) matches it.
bool enthaelt(const IdentifierNachName& menge, const IdentifierImpl& identifier);
// True without filter, else enthaelt.
bool gehoertZuFilter(const IdentifierImpl& identifier, const IdentifierNachName* filter);

// The memory of one validation run: registered values, excluded and unknown occurrences, index maxima,
// instances, the caller's data and conditions and the USB register. Identifiers are numbered: the
// field's unique name and the USB's run number.
class CheckKontext : public IFeldReferenzKontext {
public:
    // The metadata is not owned and must outlive the context.
    explicit CheckKontext(const IMetaDataValidierung* meta);
    CheckKontext(const CheckKontext&) = delete;
    CheckKontext& operator=(const CheckKontext&) = delete;
    ~CheckKontext() override;

    // Filling by the run.
    void setDaten(IDaten* daten) { daten_ = daten; }
    IDaten* getDaten() const { return daten_; }
    void setApplikationsbedingungen(const ApplikationsBedingungen& bedingungen);
    // Null when no condition has the name.
    IApplikationsBed* getApplikationsbedingung(const std::string& name) const;
    void setTeilpruefungsFelder(const FeldMenge& felder) { teilpruefungsFelder_ = felder; }
    const FeldMenge& getTeilpruefungsFelder() const { return teilpruefungsFelder_; }

    // Occurrences with formal errors, as the data name them.
    void addFormalFehlerFeld(const IdentifierImpl& feld) { formalFehlerFelder_.insert(feld); }
    // Inserts a new heap copy of every such occurrence; the caller owns and deletes the copies.
    void getFormalFehlerFelder(FeldMenge& ziel) const;
    // Excludes every occurrence with a formal error from the rules under its numbered identifier.
    void schliesseFormalFehlerAus();
    // Keeps the first occurrence of each unknown path.
    void addUnbekanntesFeld(const IdentifierImpl& feld);
    const std::map<std::string, IdentifierImpl>& getUnbekannteFelder() const { return unbekannteFelder_; }

    // An identifier already present keeps its first pair.
    void setWert(const IdentifierImpl& nummeriert, std::string wert, std::string konvertiert);
    // The formal check's registration of a value that passed: a later occurrence of the same numbered
    // identifier replaces the earlier pair; a new identifier is also recorded by registerFeld.
    void registriereWert(const IdentifierImpl& nummeriert, std::string wert, std::string konvertiert);
    // Records the numbered occurrence in the index maxima, instances and prefix filter.
    void registerFeld(const IIdentifier& nummeriert);

    // Partial check.
    void setAlleUsbAngefordert() { alleUsbAngefordert_ = true; }
    bool istAlleUsbAngefordert() const { return alleUsbAngefordert_; }
    void addAngeforderteUsb(int usb) { angeforderteUsb_.insert(usb); }
    const std::set<int>& getAngeforderteUsb() const { return angeforderteUsb_; }
    void setAlleUsbImFeld(const std::string& feldName) { getFeldEintrag(feldName).alleUsb = true; }
    // True without index mask (a whole run); otherwise whether all USBs of the field are checked.
    bool istUsbBereichAuswertbar(const std::string& feldName, const IndexMaske& maske) const;
    void setIstUsbTeilmenge(bool wert) { usbTeilmenge_ = wert; }
    bool istUsbTeilmenge() const { return usbTeilmenge_; }
    std::set<IdentifierImpl>& getGeaenderteFelder() { return geaenderteFelder_; }
    const std::set<IdentifierImpl>& getGeaenderteFelder() const { return geaenderteFelder_; }
    void registriereUsbIndexFeld(const IIdentifier& feld);

    // Queries of the operators and the reporting.
    bool hatWert(const IdentifierImpl& identifier) const { return werte_.count(identifier) > 0; }
    // The value as the data gave it; the empty text when absent.
    const std::string& getWert(const IIdentifier& identifier) const;
    // The value in the internal form; the empty text when absent.
    const std::string& getKonvertierterWert(const IdentifierImpl& identifier) const;
    bool isAusgeschlossen(const IdentifierImpl& identifier) const override;
    bool isUsbIndexGueltig(const IdentifierImpl& identifier) const override;
    const IdentifierNachName& getUsbIndexFelder() const override { return usbIndexFelder_; }
    // Position 0: largest USB; p >= 1: largest value of index p - 1 (1 when unknown).
    int getMaxIndex(int position) const override;
    // Largest value of index i counted from 0 (1 when unknown).
    int getMaxIndexAnPosition(int position) const;
    int getMaxLfdNr() const override { return maxLfdNr_; }
    // USB -> first indices of the entity; null when the entity has none.
    const std::map<int, std::set<int>>* getInstanzen(const std::string& entitaet) const;
    bool hatInstanzen(const std::string& entitaet) const;
    int getAnzahlInstanzen(const std::string& entitaet, int usb) const;
    int getAnzahlUsb() const;
    const PraefixFilter& getRegistrierteFelder() const override { return praefixFilter_; }
    // Created empty when missing.
    FeldEintrag& getFeldEintrag(const std::string& feldName)
    {
        return feldEintraege_.try_emplace(feldName, &speicher_).first->second;
    }
    // Null when missing.
    const FeldEintrag* findeFeldEintrag(const std::string& feldName) const;

    UsbRegister& getUsbRegister() { return usbRegister_; }
    const UsbRegister& getUsbRegister() const { return usbRegister_; }
    const IMetaDataValidierung* getMeta() const { return meta_; }

private:
    // The memory of the run's registry: its entries are made one after the other and all go with the
    // context, so they are taken from blocks and not given back one by one. Declared first, so that it
    // outlives the containers that use it.
    std::pmr::monotonic_buffer_resource speicher_;
    // Only looked up by name: unordered.
    std::pmr::unordered_map<std::string, FeldEintrag> feldEintraege_;
    bool alleUsbAngefordert_;
    const std::string leererWert_;
    std::pmr::map<IdentifierImpl, std::pair<std::string, std::string>> werte_;
    std::set<IdentifierImpl> ausgeschlossen_;
    std::set<IdentifierImpl> formalFehlerFelder_;
    std::map<std::string, IdentifierImpl> unbekannteFelder_;
    int maxLfdNr_;
    std::map<std::string, std::map<int, std::set<int>>> instanzen_;
    std::set<int> angeforderteUsb_;
    IDaten* daten_;
    ApplikationsBedingungen applikationsbedingungen_;
    FeldMenge teilpruefungsFelder_;
    const IMetaDataValidierung* meta_;
    std::set<IdentifierImpl> geaenderteFelder_;
    UsbRegister usbRegister_;
    int maxUsb_;
    bool hatUsbFelder_;
    bool usbTeilmenge_;
    IdentifierNachName usbIndexFelder_;
    std::vector<int> maxIndizes_;
    PraefixFilter praefixFilter_;
    // registerFeld: what it looked up for the field registered last, and its reused buffers.
    struct LetztesFeld {
        bool gueltig = false;
        std::string name;
        bool hatUsb = false;
        FeldEintrag* eintrag = nullptr;
        std::map<int, std::set<int>>* instanzen = nullptr;
    };
    LetztesFeld letztesFeld_;
    // The entity of the instances recorded last.
    std::pair<const std::string, std::map<int, std::set<int>>>* letzteEntitaet_ = nullptr;
    std::vector<int> usbUndIndizes_;
};

// Walks the data for the formal check, tracing each step when the logger has trace enabled.
class FeldWerteIteratorWrapper {
public:
    // The logger may be null and is not owned; the iterator is owned.
    FeldWerteIteratorWrapper(ILogger* logger, IDatenIterator* iterator);
    FeldWerteIteratorWrapper(const FeldWerteIteratorWrapper&) = delete;
    FeldWerteIteratorWrapper& operator=(const FeldWerteIteratorWrapper&) = delete;
    virtual ~FeldWerteIteratorWrapper();

    bool isValid() const;
    // A copy of the current occurrence; std::runtime_error on an exhausted iterator.
    IdentifierImpl getAktuellesFeld() const;
    // The value of the current occurrence; only while isValid.
    std::string getWert() const;
    void next();

private:
    bool traceAn() const;

    ILogger* logger_;
    std::unique_ptr<IDatenIterator> iterator_;
};

} // namespace tarvikrules_27_0
