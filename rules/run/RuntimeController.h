#pragma once

#include "rules/values/FeldReferenz.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/IndexMaske.h"
#include "rules/values/XALRationalNumber.h"
#include "rules/values/XALString.h"

#include <boost/optional.hpp>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvikrules_27_0 {

class CheckKontext;
class IErgebnis;
class IIdentifier;
class IMetaDataValidierung;
class ValidationLogger;
class ValidierungsModus;

// The controller that every generated rule receives: it reads field values as rule values and evaluates
// three-valued conditions (0 holds, 1 holds but may still change, 2 does not hold) over field specs such
// as "3002601@-2@1@1" (name, then USB and indices, each after an "@"). A condition writes its result into
// the caller's int and returns a reference to it. Missing, empty, excluded and out-of-set occurrences are
// answered by values, never by errors.
//
// Reference indices (bezugsIndizes) are the index combination the rule is evaluating, USB first; an
// index specification "e" takes the reference index at its position. Field-spec lists are texts joined
// by ","; every list operator also takes the vector of spec texts.
//
// Nothing handed to the constructor is owned. One controller serves one run on one thread.
class RuntimeController {
public:
    RuntimeController(IErgebnis* ergebnis, CheckKontext* kontext, ValidationLogger* logger,
                      const ValidierungsModus* modus, const IMetaDataValidierung* meta);
    RuntimeController(const RuntimeController&) = delete;
    RuntimeController& operator=(const RuntimeController&) = delete;
    virtual ~RuntimeController();

    // Logs that the current rule is not evaluated and why.
    virtual void logRegelNichtAusgewertet(const std::string& grund) = 0;

    // --- Index mask of a partial check (empty in a whole run) ---

    // All flags set; one longer than the larger of 2 and the longest index vector among the changed fields.
    IndexMaske erzeugeIndexMaske() const;
    bool hatIndexMaske() const { return !indexMaske.istLeer(); }
    bool istIndexIteriert(std::size_t position) const { return indexMaske.istIndexIteriert(position); }
    bool istLetzterIndexIteriert() const { return indexMaske.istLetzterIndexIteriert(); }
    const IndexMaske& getIndexMaske() const { return indexMaske; }
    std::size_t getIndexMaskenLaenge() const { return indexMaske.getFlags().size(); }

    // --- Value accessors ---

    // The converted value; "" when the occurrence is not evaluable or has none.
    std::string getWertText(const IdentifierImpl& feld) const;
    // LEER_NICHT_RELEVANT when not evaluable, LEER_AENDERBAR when without (or with an empty) value.
    XALString getString(const IdentifierImpl& feld) const;
    XALRationalNumber getZahl(const IdentifierImpl& feld) const;
    XALRationalNumber laenge(const IdentifierImpl& feld) const;
    // Characters [von, bis) of the value; "" when the value is shorter than bis or the range is negative or
    // inverted. The flags of the value are kept.
    XALString teilString(const IdentifierImpl& feld, int von, int bis) const;
    // The part read as a number when it holds the digits 0 to 9 only (empty reads as 0), else 0.
    XALRationalNumber teilStringAlsZahl(const IdentifierImpl& feld, int von, int bis) const;
    XALRationalNumber abrunden(const IdentifierImpl& feld, int kommastellen) const;
    XALRationalNumber aufrunden(const IdentifierImpl& feld, int kommastellen) const;
    XALRationalNumber runde(const IdentifierImpl& feld, int kommastellen) const;
    XALRationalNumber betrag(const IdentifierImpl& feld) const;
    XALRationalNumber betrag(const XALRationalNumber& zahl) const;
    // The first index when the occurrence is filled, else NULL_NICHT_RELEVANT.
    XALRationalNumber getErsterIndex(const IIdentifier& feld) const;

    // The identifier of a field spec. "e" takes the reference index at that position (an "e" beyond the
    // reference indices raises std::runtime_error); any other piece must be a decimal integer
    // (boost::bad_lexical_cast otherwise).
    IdentifierImpl createIdentifier(const std::vector<int>& bezugsIndizes, const std::string& feldAngabe);
    static bool istBezugsIndexAngabe(const std::string& angabe);

    // Not excluded and, in a partial check, matching the occurrences handed to it.
    bool istAuswertbar(const IdentifierImpl& feld) const;
    // 2 not evaluable, 0 filled, 1 evaluable and empty.
    int fuellStatus(const IdentifierImpl& feld) const;
    // False (after logging why) when the USB index fields were not given correctly.
    bool checkUsbIndexFelder();

    // --- Fill conditions ---

    int& alleGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& alleGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
    int& keinerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& keinerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                        const std::vector<std::string>& angaben);
    int& einerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& einerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
    int& mehrereGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& mehrereGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                         const std::vector<std::string>& angaben);
    int& nichtAlleGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& nichtAlleGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                           const std::vector<std::string>& angaben);
    int& ungleichGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& ungleichGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                          const std::vector<std::string>& angaben);
    int& nichtGenauEinerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& nichtGenauEinerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                 const std::vector<std::string>& angaben);

    // --- Per-reference helpers ---

    // Some occurrence is filled, after limiting to the data and attaching the filter.
    bool istEinerGefuellt(FeldReferenz& referenz) const;
    // Some occurrence is filled or not evaluable, after limiting to the context.
    bool istNichtLeer(FeldReferenz& referenz) const;
    // Lowers the upper bounds to the data (mitMaske false: every position; true: the positions the mask
    // iterates); true when a bound was lowered.
    bool begrenzeAufDaten(FeldReferenz& referenz, bool mitMaske) const;

    // --- Plain accessors ---

    CheckKontext& getKontext() const { return *kontext; }
    int getMaxLfdNr() const;
    // The largest value of index i (counted from 0, without the USB).
    int getMaxIndex(int i) const;
    // The largest USB seen in the data.
    int getMaxUsb() const;
    bool sindUsbIndexFelderFehlerhaft() const;
    bool istZahlFeld(const FeldReferenz& referenz) const;
    // True in a whole run; in a partial check whether all USBs of the field belong to the check.
    bool istUsbBereichAuswertbar(const std::string& feldName) const;

protected:
    // The field references of a list text or a spec vector, parsed once per text and reused; empty specs
    // are left out.
    const std::vector<std::string>& zerlegeListe(const std::string& liste);
    FeldReferenz erzeugeReferenz(const std::string& feldAngabe, const std::vector<int>& bezugsIndizes);

    const IMetaDataValidierung* meta;
    IErgebnis* ergebnis;
    ValidationLogger* logger;
    const ValidierungsModus* modus;
    CheckKontext* kontext;
    IndexMaske indexMaske;

private:
    // A field spec split once: its name and per position either a fixed number or the reference index.
    struct ZerlegteAngabe {
        std::string name;
        std::vector<int> werte;
        std::vector<bool> bezug;
    };

    std::unordered_map<std::string, std::vector<std::string>> listen;
    // Specs with an "e" are kept as none: their range depends on the reference indices.
    std::unordered_map<std::string, boost::optional<FeldReferenz>> referenzen;
    std::unordered_map<std::string, ZerlegteAngabe> angaben;
};

} // namespace tarvikrules_27_0
