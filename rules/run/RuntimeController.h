#pragma once

#include "rules/run/TextCache.h"
#include "rules/values/FeldReferenz.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/IndexMaske.h"
#include "rules/values/XALDate.h"
#include "rules/values/XALRationalNumber.h"
#include "rules/values/XALString.h"

#include <boost/optional.hpp>

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {

class CheckKontext;
class DatumBereichGrenze;
class IErgebnis;
class IIdentifier;
class IMetaDataValidierung;
class ValidationLogger;
class ValidierungsModus;
class Zeitstempel;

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
// Nothing handed to the constructor is owned. One controller serves one run (threads: see
// XAValidator_zupo_50_2012).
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
    bool hatIndexMaske() const { return !indexMaske_.istLeer(); }
    bool istIndexIteriert(std::size_t position) const { return indexMaske_.istIndexIteriert(position); }
    bool istLetzterIndexIteriert() const { return indexMaske_.istLetzterIndexIteriert(); }
    const IndexMaske& getIndexMaske() const { return indexMaske_; }
    std::size_t getIndexMaskenLaenge() const { return indexMaske_.getFlags().size(); }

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
    int& keinerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
    int& einerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& einerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
    int& mehrereGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& mehrereGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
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

    CheckKontext& getKontext() const { return *kontext_; }
    int getMaxLfdNr() const;
    // The largest value of index i (counted from 0, without the USB).
    int getMaxIndex(int i) const;
    // The largest USB seen in the data.
    int getMaxUsb() const;
    bool sindUsbIndexFelderFehlerhaft() const;
    bool istZahlFeld(const FeldReferenz& referenz) const;
    // True in a whole run; in a partial check whether all USBs of the field belong to the check.
    bool istUsbBereichAuswertbar(const std::string& feldName) const;

    // Aggregations, comparisons, dates, instances, rows and timing.
    // Defined in RuntimeControllerAggregation.cpp, RuntimeControllerVergleich.cpp and
    // RuntimeControllerDatum.cpp.

    // Folding steps of the aggregations; stateless, made on the caller's stack.
    struct BedingungsOperatorHelper {
        class Combiner {
        public:
            // The new accumulator; erster is true for the first value folded.
            virtual XALRationalNumber combine(const XALRationalNumber& akkumulator, const XALRationalNumber& wert,
                                              bool erster) const = 0;
            // Whether the aggregate may still grow, or shrink, while values are missing.
            virtual bool kannGroesserWerden() const = 0;
            virtual bool kannKleinerWerden() const = 0;

        protected:
            ~Combiner() = default;
        };
        class SummeCombiner final : public Combiner {
        public:
            XALRationalNumber combine(const XALRationalNumber& akkumulator, const XALRationalNumber& wert,
                                      bool) const override
            {
                return akkumulator + wert;
            }
            bool kannGroesserWerden() const override { return true; }
            bool kannKleinerWerden() const override { return true; }
        };
        class MaxWertCombiner final : public Combiner {
        public:
            XALRationalNumber combine(const XALRationalNumber& akkumulator, const XALRationalNumber& wert,
                                      bool erster) const override
            {
                return erster ? wert : XALRationalNumber::max(akkumulator, wert);
            }
            bool kannGroesserWerden() const override { return true; }
            bool kannKleinerWerden() const override { return false; }
        };
        class MinWertCombiner final : public Combiner {
        public:
            XALRationalNumber combine(const XALRationalNumber& akkumulator, const XALRationalNumber& wert,
                                      bool erster) const override
            {
                return erster ? wert : XALRationalNumber::min(akkumulator, wert);
            }
            bool kannGroesserWerden() const override { return false; }
            bool kannKleinerWerden() const override { return true; }
        };
    };

    // --- Aggregations and counts (a non-evaluable occurrence gives NULL_NICHT_RELEVANT) ---

    // Folds the values of the listed occurrences; empty fields or cut ranges set the combiner's change
    // flags (both when nothing was folded).
    XALRationalNumber kombiniere(const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben,
                                 const BedingungsOperatorHelper::Combiner& combiner);
    // Folds the numbers in their order; an empty set gives 0.
    static XALRationalNumber kombiniereMenge(const std::vector<XALRationalNumber>& menge,
                                             const BedingungsOperatorHelper::Combiner& combiner);
    XALRationalNumber summe(const std::vector<int>& bezugsIndizes, const std::string& liste);
    XALRationalNumber summe(const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
    XALRationalNumber maxWert(const std::vector<int>& bezugsIndizes, const std::string& liste);
    XALRationalNumber maxWert(const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
    XALRationalNumber minWert(const std::vector<int>& bezugsIndizes, const std::string& liste);
    XALRationalNumber minWert(const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
    static XALRationalNumber maxWert(const std::vector<XALRationalNumber>& menge);
    static XALRationalNumber minWert(const std::vector<XALRationalNumber>& menge);
    // Sum of the products of the first and the last listed field, walked in step until either ends;
    // one spec gives the sum of squares.
    XALRationalNumber summeProdukte(const std::vector<int>& bezugsIndizes, const std::string& liste);
    XALRationalNumber summeProdukte(const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
    // Filled occurrences; may grow while fewer than the possible ones are filled.
    XALRationalNumber anzahlGefuellt(const std::vector<int>& bezugsIndizes, const std::string& liste);
    XALRationalNumber anzahlGefuellt(const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
    // Groups joined by ";", specs of a group by ","; each index combination of a group counts once.
    XALRationalNumber anzahlGefuellteZeilen(const std::vector<int>& bezugsIndizes, const std::string& gruppen);
    // Filled occurrences whose value text equals the text, or whose number equals the number.
    XALRationalNumber anzahlGleich(const std::string& text, const std::vector<int>& bezugsIndizes,
                                   const std::string& liste);
    XALRationalNumber anzahlGleich(const std::string& text, const std::vector<int>& bezugsIndizes,
                                   const std::vector<std::string>& angaben);
    XALRationalNumber anzahlGleich(const XALRationalNumber& zahl, const std::vector<int>& bezugsIndizes,
                                   const std::string& liste);
    XALRationalNumber anzahlGleich(const XALRationalNumber& zahl, const std::vector<int>& bezugsIndizes,
                                   const std::vector<std::string>& angaben);
    XALRationalNumber anzahlInstanzen(const std::string& entitaet, int usb) const;
    XALRationalNumber anzahlUsb() const;
    // The highest last index of a filled occurrence; may grow while later rows exist.
    XALRationalNumber letzteGefuellteZeile(const std::vector<int>& bezugsIndizes, const std::string& liste);
    XALRationalNumber letzteGefuellteZeile(const std::vector<int>& bezugsIndizes,
                                           const std::vector<std::string>& angaben);

    // --- Comparisons (codes 0 >, 1 !=, 2 <, 3 ==, 4 >=, 5 <=, 8 to 11 tolerances); unknown codes throw ---

    int vergleicheZahlen(const int& code, const XALRationalNumber& a, const XALRationalNumber& b) const;
    // 0 or 2, never 1; no date compares false.
    int vergleicheDaten(const int& code, const XALDate& a, const XALDate& b) const;
    // 0 or 2, never 1; an empty text compares false; only == and != are allowed.
    int vergleicheStrings(const int& code, const XALString& a, const std::string& b) const;
    int vergleicheStrings(const int& code, const std::string& a, const std::string& b) const;
    int vergleicheStrings(const int& code, const std::string& a, const XALString& b) const;
    int vergleicheStrings(const int& code, const XALString& a, const XALString& b) const;
    // 0 when a non-empty text does not match the whole pattern, else 2; the code is not used.
    int passtNichtZuMuster(const int& code, const XALString& a, const std::string& muster) const;

    // --- Membership of one field's value ---

    int& zahlInMenge(int& ergebnis, const IdentifierImpl& feld, const std::vector<XALRationalNumber>& menge) const;
    int& zahlInMenge(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& feldAngabe,
                     const std::vector<XALRationalNumber>& menge);
    int& zahlNichtInMenge(int& ergebnis, const IdentifierImpl& feld, const std::vector<XALRationalNumber>& menge) const;
    int& zahlNichtInMenge(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& feldAngabe,
                          const std::vector<XALRationalNumber>& menge);
    int& textInMenge(int& ergebnis, const IdentifierImpl& feld, const std::vector<XALString>& menge) const;
    int& textInMenge(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& feldAngabe,
                     const std::vector<XALString>& menge);
    int& textNichtInMenge(int& ergebnis, const IdentifierImpl& feld, const std::vector<XALString>& menge) const;
    int& textNichtInMenge(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& feldAngabe,
                          const std::vector<XALString>& menge);

    // --- Value sets over field lists ---

    // Two lists: list A, and list B as the first entry of listeB. One list: list B against the texts.
    int& keinWertEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& listeA,
                           const std::vector<std::string>& listeB);
    int& keinWertEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                           const std::vector<std::string>& angabenA, const std::vector<std::string>& listeB);
    int& keinWertEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& listeB,
                           const std::set<std::string>& werte);
    int& keinWertEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                           const std::vector<std::string>& angabenB, const std::set<std::string>& werte);
    int& nichtAlleWerteEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& listeA,
                                 const std::vector<std::string>& listeB);
    int& nichtAlleWerteEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                 const std::vector<std::string>& angabenA, const std::vector<std::string>& listeB);
    int& nichtAlleWerteEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& listeB,
                                 const std::set<std::string>& werte);
    int& nichtAlleWerteEnthalten(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                 const std::vector<std::string>& angabenB, const std::set<std::string>& werte);
    // 0 when two filled occurrences hold the same value (numbers by their exact value).
    int& wertMehrfach(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& wertMehrfach(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
    // 0 when the second filled value differs from the first four characters of the first.
    int& praefixUngleich(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& praefixUngleich(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);

    // --- Dates (no date is boost's not_a_date_time; unreadable dates are no date, never an error) ---

    XALDate getDatum(const IdentifierImpl& feld) const;
    XALDate getDatum(const std::vector<int>& bezugsIndizes, const std::string& feldAngabe);
    XALDate getDatumBereichAnfang(const IdentifierImpl& feld) const;
    XALDate getDatumBereichEnde(const IdentifierImpl& feld) const;
    // A partly known date of the field completed towards the start (anfang) or the end of a range.
    XALDate getDatumMitFormat(const IdentifierImpl& feld, bool anfang, const std::string& muster) const;
    XALDate datumAusText(const std::string& text, const std::string& muster) const;
    // The integer parts; any 0 gives no date, and so does an impossible day.
    XALDate datumAusZahlen(const XALRationalNumber& tag, const XALRationalNumber& monat,
                           const XALRationalNumber& jahr) const;
    // The year is jahrhundert * 100 + jahrImJahrhundert.
    XALDate datumAusZahlen(const XALRationalNumber& tag, const XALRationalNumber& monat,
                           const XALRationalNumber& jahrhundert, const XALRationalNumber& jahrImJahrhundert) const;
    XALDate heute() const;
    XALDate vzDatum() const;
    XALRationalNumber differenzJahre(const XALDate& a, const XALDate& b) const;
    XALRationalNumber differenzMonate(const XALDate& a, const XALDate& b) const;
    XALRationalNumber differenzTage(const XALDate& a, const XALDate& b) const;
    XALRationalNumber jahr(const XALDate& datum) const;
    XALRationalNumber monat(const XALDate& datum) const;
    XALRationalNumber tag(const XALDate& datum) const;
    XALRationalNumber quartal(const XALDate& datum) const;
    // 0 when two filled date ranges of the listed range fields overlap; a filled range that gives no
    // date raises std::runtime_error.
    int& datumBereicheUeberschneidenSich(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                         const std::string& liste);
    int& datumBereicheUeberschneidenSich(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                         const std::vector<std::string>& angaben);

    // --- Entity instances (0 is a wildcard for instance and USB) ---

    int& existiertInstanz(int& ergebnis, const std::string& entitaet, int instanz, int usb) const;
    int& fehltInstanz(int& ergebnis, const std::string& entitaet, int instanz, int usb) const;
    int& instanzNummerierungLueckenhaft(int& ergebnis, const std::string& entitaet, int instanz, int usb) const;
    int& usbNummerierungLueckenhaft(int& ergebnis, const std::string& entitaet, int instanz, int usb) const;

    // --- Rows ---

    // 1 when the second indices of the filled occurrences are exactly 1 to n.
    int& indexLueckenlos(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& indexLueckenlos(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben);
    // 1 when the current row (reference index 2) has a filled field and the row before has none.
    int& zeilenNichtAufsteigend(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste);
    int& zeilenNichtAufsteigend(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                const std::vector<std::string>& angaben);
    using Zeilenmenge = std::set<std::vector<int>>;
    // 0 when the current row equals another row, 1 when it equals one apart from cells empty in both,
    // else 2. The first call (bit 0 of status clear) compares all rows once, fills the two sets and sets
    // the bit; later calls with the same status only look up.
    int& zeileDoppelt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste, int startPosition,
                      Zeilenmenge& gleicheZeilen, Zeilenmenge& moeglichGleicheZeilen, int& status);
    int& zeileDoppelt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben,
                      int startPosition, Zeilenmenge& gleicheZeilen, Zeilenmenge& moeglichGleicheZeilen, int& status);

    // --- Timing hooks around every rule ---

    Zeitstempel getAktuelleZeit() const;
    void logRegelAusgefuehrt(const std::string& regel, int instanz, const Zeitstempel& start) const;

protected:
    // The field references of a list text or a spec vector, parsed once per text and reused; empty specs
    // are left out.
    const std::vector<std::string>& zerlegeListe(const std::string& liste);
    FeldReferenz erzeugeReferenz(const std::string& feldAngabe, const std::vector<int>& bezugsIndizes);
    // As erzeugeReferenz without the copy: the kept reference of a spec without "e", otherwise the one
    // built into ersatz. For callers that only read it.
    const FeldReferenz& referenzFuer(const std::string& feldAngabe, const std::vector<int>& bezugsIndizes,
                                     boost::optional<FeldReferenz>& ersatz);

    const IMetaDataValidierung* meta_;
    IErgebnis* ergebnis_;
    ValidationLogger* logger_;
    const ValidierungsModus* modus_;
    CheckKontext* kontext_;
    IndexMaske indexMaske_;

private:
    // Internal steps of the operators above.

    // Collects the value texts of the list; false when the list cannot be judged. unvollstaendig tells
    // whether a field was empty or a range was cut.
    bool sammleWerte(const std::vector<int>& bezugsIndizes, const std::vector<std::string>& angaben,
                     std::set<std::string>& werte, bool& unvollstaendig);
    // The value texts of the filled occurrences at the lower bounds of the specs, in list order.
    std::vector<std::string> sammleWerteListe(const std::vector<int>& bezugsIndizes,
                                              const std::vector<std::string>& angaben);

    XALDate getDatumBereichTeil(const IdentifierImpl& feld, const DatumBereichGrenze& grenze) const;
    XALDate parseDatumBereichTeil(const std::string& wert, const std::string& feldName,
                                  const DatumBereichGrenze& grenze) const;

    // Every listed occurrence at the indices is evaluable and empty.
    bool vorherigeZeileLeer(const std::vector<int>& indizes, const std::vector<std::string>& angaben);

    // Rows of zeileDoppelt: one cell per listed field, texts and numbers apart, each filled or empty.
    struct Zeile {
        std::vector<std::pair<bool, std::string>> texte;
        std::vector<std::pair<bool, XALRationalNumber>> zahlen;
        bool istLeer() const { return texte.empty() && zahlen.empty(); }
    };
    // The rows: positions from startPosition to the one before the last run from 1 to their maximum
    // (1 for position 0), the last from 1 to the largest row; limited to registered occurrences.
    IndexBereich bereichAbPosition(const std::vector<int>& bezugsIndizes, int startPosition) const;
    void findeGleicheZeilen(const IndexBereich& bereich, const std::vector<std::string>& angaben,
                            Zeilenmenge& gleicheZeilen, Zeilenmenge& moeglichGleicheZeilen);
    // Empty when an occurrence is not evaluable or no cell is filled.
    Zeile leseZeile(const std::vector<int>& indizes, const std::vector<std::string>& angaben);
    // 0 equal, 1 equal apart from pairs of empty cells, 2 different or either row empty.
    static int vergleicheZeilen(const Zeile& a, const Zeile& b);

    // A field spec split once: its name and per position either a fixed number or the reference index.
    struct ZerlegteAngabe {
        IdentifierName name;
        std::vector<int> werte;
        std::vector<bool> bezug;
    };

    // Shared by all runs and filled without a lock (threads: see XAValidator_zupo_50_2012): what is kept
    // depends on the text alone, and the texts are the generated rules' own, so parsing happens once per
    // process rather than once per run.
    static TextCache<std::vector<std::string>> listen_;
    // Specs with an "e" are kept as none: their range depends on the reference indices.
    static TextCache<boost::optional<FeldReferenz>> referenzen_;
    static TextCache<ZerlegteAngabe> angaben_;
};

} // namespace tarvikrules_27_0
