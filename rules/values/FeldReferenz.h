#pragma once

#include "rules/values/IdentifierImpl.h"
#include "rules/values/IndexBereich.h"

#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IFeldReferenzKontext;
class IndexMaske;

// Iteration over the occurrences of one field reference.
class FeldReferenzIterator {
public:
    FeldReferenzIterator(const IdentifierName& name, const IndexBereich& bereich);

    const std::string& getName() const { return name_.text(); }
    const IdentifierName& getIdentifierName() const { return name_; }
    bool istGueltig() const { return iterator_.istGueltig(); }
    // The next combination, USB first.
    std::vector<int> naechste() { return iterator_.naechste(); }

private:
    IdentifierName name_;
    IndexBereichIterator iterator_;
};

// A field reference such as "3002601@-2@1@1-3": the name and an index range, one
// index text per position (USB first).
class FeldReferenz {
public:
    explicit FeldReferenz(const std::string& feldAngabe);
    // "e" takes the reference index at the same position (USB first).
    FeldReferenz(const std::string& feldAngabe, const std::vector<int>& bezugsIndizes);

    const std::string& getName() const { return name_.text(); }
    const IdentifierName& getIdentifierName() const { return name_; }
    const std::vector<int>& getVon() const { return bereich_.getVon(); }
    const IndexBereich& getBereich() const { return bereich_; }
    std::size_t anzahlDimensionen() const { return bereich_.anzahlDimensionen(); }
    std::int64_t anzahlKombinationen() const { return bereich_.anzahlKombinationen(); }

    // Name and lower bounds, USB from position 0.
    IdentifierImpl zuIdentifier() const;
    bool istBereichAnPosition(std::size_t position) const;
    bool istUsbBereich() const { return istBereichAnPosition(0); }
    FeldReferenzIterator iterator() const { return FeldReferenzIterator(name_, bereich_); }

    bool begrenzeObergrenze(std::size_t position, int grenze);
    bool begrenzeUsb(const IFeldReferenzKontext& kontext);
    bool begrenzeLetztenIndex(const IFeldReferenzKontext& kontext);
    // Lowers the last position (when the mask iterates it) and the positions
    // from ersterPosition up to the one before the last that the mask iterates;
    // true when a bound changed.
    bool begrenzeAufKontext(const IFeldReferenzKontext& kontext, const IndexMaske& maske, std::size_t ersterPosition);
    void fixiereIndex(std::size_t position, int wert);
    void fixiereAufIndizes(const std::vector<int>& indizes);
    // Attaches the context's prefix filter when the range is too large; true when it did.
    bool setzeFilterBeiVielenKombinationen(const IFeldReferenzKontext& kontext);
    bool istNichtAuswertbar(const IFeldReferenzKontext& kontext) const;

private:
    // Splits the text at "@": the field name, then one index text per position.
    static std::vector<std::string> zerlege(const std::string& feldAngabe);
    static IndexBereich parseBereich(const std::string& feldAngabe, const std::vector<int>& bezugsIndizes,
                                     bool mitBezug);

    friend class FeldListenIterator;

    IdentifierName name_;
    IndexBereich bereich_;
};

// Not excluded and in the USB index registry.
bool istIdentifierAuswertbar(const IdentifierImpl& identifier, const IFeldReferenzKontext& kontext);

// Walks several field references in step: per combination of the leading range
// (from the first field text) the occurrences of every further reference with
// their leading positions fixed to that combination.
class FeldListenIterator {
public:
    // An empty list throws std::out_of_range.
    FeldListenIterator(const std::vector<std::string>& feldAngaben, const std::vector<int>& bezugsIndizes);

    std::int64_t anzahlKombinationen() const { return hauptBereich_.anzahlKombinationen(); }
    // The next occurrence; the default identifier (empty name) when exhausted.
    IdentifierImpl getIdentifier();
    // Skips the rest of the current leading combination; false when there is none.
    bool weiter();
    // Limits the ranges to what the data can hold and restarts the iteration.
    void begrenzeAufKontext(const IFeldReferenzKontext& kontext, const IndexMaske& maske);
    bool enthaeltNichtAuswertbare(const IFeldReferenzKontext& kontext) const;

private:
    void starte();
    void baueIteratoren(const std::vector<int>& kombination);

    IndexBereich hauptBereich_;
    IndexBereichIterator hauptIterator_;
    std::vector<FeldReferenz> referenzen_;
    std::vector<FeldReferenzIterator> aktuelleIteratoren_;
    unsigned int position_;
    bool gueltig_;
};

} // namespace tarvikrules_27_0
