#pragma once

#include "rules/meta/IApplikationsBed.h"
#include "rules/run/UsbRegister.h"
#include "rules/values/IFeldReferenzKontext.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/IndexBereich.h"

#include <map>
#include <memory>
#include <set>
#include <string>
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
    std::map<std::vector<int>, int> maxLetzterIndex;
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
    void setTeilpruefungsFelder(const FeldMenge& felder) { teilpruefungsFelder = felder; }
    const FeldMenge& getTeilpruefungsFelder() const { return teilpruefungsFelder; }

    // Occurrences with formal errors, as the data name them.
    void addFormalFehlerFeld(const IdentifierImpl& feld) { formalFehlerFelder.insert(feld); }
    // Inserts a new heap copy of every such occurrence; the caller owns and deletes the copies.
    void getFormalFehlerFelder(FeldMenge& ziel) const;
    // Excludes every occurrence with a formal error from the rules under its numbered identifier.
    void schliesseFormalFehlerAus();
    // Keeps the first occurrence of each unknown path.
    void addUnbekanntesFeld(const IdentifierImpl& feld);
    const std::map<std::string, IdentifierImpl>& getUnbekannteFelder() const { return unbekannteFelder; }

    // An identifier already present keeps its first pair.
    void setWert(const IdentifierImpl& nummeriert, std::string wert, std::string konvertiert);
    // Records the numbered occurrence in the index maxima, instances and prefix filter.
    void registerFeld(const IIdentifier& nummeriert);

    // Partial check.
    void setAlleUsbAngefordert() { alleUsbAngefordert = true; }
    bool istAlleUsbAngefordert() const { return alleUsbAngefordert; }
    void addAngeforderteUsb(int usb) { angeforderteUsb.insert(usb); }
    const std::set<int>& getAngeforderteUsb() const { return angeforderteUsb; }
    void setAlleUsbImFeld(const std::string& feldName) { getFeldEintrag(feldName).alleUsb = true; }
    // True without index mask (a whole run); otherwise whether all USBs of the field are checked.
    bool istUsbBereichAuswertbar(const std::string& feldName, const IndexMaske& maske) const;
    void setIstUsbTeilmenge(bool wert) { usbTeilmenge = wert; }
    bool istUsbTeilmenge() const { return usbTeilmenge; }
    std::set<IdentifierImpl>& getGeaenderteFelder() { return geaenderteFelder; }
    const std::set<IdentifierImpl>& getGeaenderteFelder() const { return geaenderteFelder; }
    void registriereUsbIndexFeld(const IIdentifier& feld);

    // Queries of the operators and the reporting.
    bool hatWert(const IdentifierImpl& identifier) const { return werte.count(identifier) > 0; }
    // The value as the data gave it; the empty text when absent.
    const std::string& getWert(const IIdentifier& identifier) const;
    // The value in the internal form; the empty text when absent.
    const std::string& getKonvertierterWert(const IdentifierImpl& identifier) const;
    bool isAusgeschlossen(const IdentifierImpl& identifier) const override;
    bool isUsbIndexGueltig(const IdentifierImpl& identifier) const override;
    const IdentifierNachName& getUsbIndexFelder() const override { return usbIndexFelder; }
    // Position 0: largest USB; p >= 1: largest value of index p - 1 (1 when unknown).
    int getMaxIndex(int position) const override;
    // Largest value of index i counted from 0 (1 when unknown).
    int getMaxIndexAnPosition(int position) const;
    int getMaxLfdNr() const override { return maxLfdNr; }
    // USB -> first indices of the entity; null when the entity has none.
    const std::map<int, std::set<int>>* getInstanzen(const std::string& entitaet) const;
    bool hatInstanzen(const std::string& entitaet) const;
    int getAnzahlInstanzen(const std::string& entitaet, int usb) const;
    int getAnzahlUsb() const;
    const PraefixFilter& getRegistrierteFelder() const override { return praefixFilter; }
    // Created empty when missing.
    FeldEintrag& getFeldEintrag(const std::string& feldName) { return feldEintraege[feldName]; }
    // Null when missing.
    const FeldEintrag* findeFeldEintrag(const std::string& feldName) const;

    UsbRegister& getUsbRegister() { return usbRegister; }
    const UsbRegister& getUsbRegister() const { return usbRegister; }
    const IMetaDataValidierung* getMeta() const { return meta; }

private:
    std::map<std::string, FeldEintrag> feldEintraege;
    bool alleUsbAngefordert;
    const std::string leererWert;
    std::map<IdentifierImpl, std::pair<std::string, std::string>> werte;
    std::set<IdentifierImpl> ausgeschlossen;
    std::set<IdentifierImpl> formalFehlerFelder;
    std::map<std::string, IdentifierImpl> unbekannteFelder;
    int maxLfdNr;
    std::map<std::string, std::map<int, std::set<int>>> instanzen;
    std::set<int> angeforderteUsb;
    IDaten* daten_;
    ApplikationsBedingungen applikationsbedingungen;
    FeldMenge teilpruefungsFelder;
    const IMetaDataValidierung* meta;
    std::set<IdentifierImpl> geaenderteFelder;
    UsbRegister usbRegister;
    int maxUsb;
    bool hatUsbFelder;
    bool usbTeilmenge;
    IdentifierNachName usbIndexFelder;
    std::vector<int> maxIndizes;
    PraefixFilter praefixFilter;
    // registerFeld: what it looked up for the field registered last, and its reused buffers.
    struct LetztesFeld {
        bool gueltig = false;
        std::string name;
        bool hatUsb = false;
        FeldEintrag* eintrag = nullptr;
        std::map<int, std::set<int>>* instanzen = nullptr;
    };
    LetztesFeld letztesFeld;
    std::vector<int> usbUndIndizes;
    std::vector<int> praefixPuffer;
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
    void next();

private:
    bool traceAn() const;

    ILogger* logger;
    std::unique_ptr<IDatenIterator> iterator;
};

} // namespace tarvikrules_27_0
