// Date, instance, row and timing operators of RuntimeController.

#include "rules/meta/FormatDefinitionArten.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/run/CheckKontext.h"
#include "rules/run/FeldDurchlauf.h"
#include "rules/run/RuntimeController.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/DatumBereich.h"
#include "rules/values/DatumBereichGrenze.h"
#include "rules/values/DatumsParser.h"
#include "rules/values/DatumsText.h"
#include "rules/values/DatumsUtils.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/TeilbekanntesDatum.h"
#include "rules/values/ValidationLogger.h"
#include "rules/values/XALDate.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <new>

namespace tarvikrules_27_0 {

using durchlauf::durchlaufe;
using durchlauf::durchlaufeKombinationen;
using durchlauf::vorkommen;

namespace {

// One set of unit numbers serves two calls: differenz takes them as the unit to count in,
// datumsTeil as the part to pick. EINHEIT_TAG thus means a number of days in the first and the day
// of the date in the second.
constexpr int EINHEIT_JAHR = 1;
constexpr int EINHEIT_MONAT = 2;
constexpr int EINHEIT_TAG = 5;

// The special boost value for a missing date. It must not be taken apart into year, month and day.
const boost::gregorian::date KEIN_DATUM{boost::gregorian::not_a_date_time};

// The flags keep the reason: a caller can tell a date that is missing because its field may still
// change or is not relevant from one that is simply absent, where both are false.
XALDate keinDatum(bool kannSichAendern, bool nichtPruefungsrelevant)
{
    return XALDate(KEIN_DATUM, kannSichAendern, nichtPruefungsrelevant);
}

// For final results, hence both flags false. The day itself may still be KEIN_DATUM.
XALDate datum(const boost::gregorian::date& tag)
{
    return XALDate(tag, false, false);
}

// The date format of the field (a date or a date range), or null.
const IFormatDefinitionDatum* datumsFormat(const CheckKontext& kontext, const std::string& feldName)
{
    // The cast gives null both for a field without a format and for one whose format is not a
    // date, so callers need a single test for the two cases.
    return dynamic_cast<const IFormatDefinitionDatum*>(kontext.getMeta()->getFormatDefinition(feldName));
}

// datumMitFlags: kannSichAendern when any number may change, nichtPruefungsrelevant when any is not
// relevant.
XALDate datumMitFlags(const boost::gregorian::date& tag, const std::vector<const XALRationalNumber*>& zahlen)
{
    // The flags are joined by "or": if only the month may change, the whole date may. The pointers
    // are read during the call and not kept.
    bool aenderbar = false;
    bool nichtRelevant = false;
    for (const XALRationalNumber* zahl : zahlen) {
        aenderbar = aenderbar || zahl->kannSichAendern();
        nichtRelevant = nichtRelevant || zahl->isNichtPruefungsrelevant();
    }
    return XALDate(tag, aenderbar, nichtRelevant);
}

// The integer part; a value beyond the int range cannot be a date part and gives 0.
int ganzzahl(const XALRationalNumber& zahl)
{
    // The range is tested on the 64-bit value before the cast. Without that, 4294967297 would
    // typically wrap to 1 and pass as a day or month; as 0 it makes kalendertag give no date.
    const std::int64_t wert = zahl.toLong();
    if (wert < std::numeric_limits<int>::min() || wert > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(wert);
}

boost::gregorian::date kalendertag(int tag, int monat, std::int64_t jahr)
{
    // A 0 marks a missing part. The year arrives as 64 bits because a year built from a century
    // can leave the int range: 30000000 * 100 is above 2147483647. The range test must come before
    // the cast below.
    if (tag == 0 || monat == 0 || jahr == 0 || jahr < std::numeric_limits<int>::min()
        || jahr > std::numeric_limits<int>::max())
        return KEIN_DATUM;
    return DatumsUtils::erzeugeDatum(tag, monat, static_cast<int>(jahr));
}

// Returns 1 for a gap and 2 for none. It relies on numbers that start at 1 and on the set holding
// each once: then the largest equals the size exactly when none is missing. {1, 2, 4} has largest
// 4 and size 3, a gap; {1, 2, 3} has none.
int lueckeNachAnzahl(const std::set<int>& zahlen)
{
    // An empty set has no largest element to read, and nothing numbered means no gap.
    if (zahlen.empty())
        return 2;
    return *zahlen.rbegin() != static_cast<int>(zahlen.size()) ? 1 : 2;
}

} // namespace

// --- Dates ---

XALDate RuntimeController::getDatum(const IdentifierImpl& feld) const
{
    const XALString text = getString(feld);
    // A text that may change or is not relevant is not parsed, even if it holds a value; its flags
    // travel on with the missing date.
    if (text.kannSichAendern() || text.isNichtPruefungsrelevant())
        return keinDatum(text.kannSichAendern(), text.isNichtPruefungsrelevant());
    const IFormatDefinitionDatum* format = datumsFormat(*kontext_, feld.getName());
    if (format == nullptr)
        return keinDatum(false, false);
    DatumsText datumsText(text.getWert(), format->getFormat());
    try {
        // A partly known date is completed to the start of its possible span. This changes
        // datumsText in place and must therefore precede the parsing.
        if (format->istTeilbekannt())
            TeilbekanntesDatum::vervollstaendige(datumsText, DatumBereichGrenze::Anfang);
        return datum(DatumsUtils::parseDatum(datumsText, meta_->getVeranlagungsJahr()));
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so this handler has to stay ahead of the
        // general one, which would otherwise turn it into a missing date.
        throw; // no memory is no invalid date
    } catch (const std::exception&) {
        // A value that does not fit its pattern is no date.
        return keinDatum(false, false);
    }
}

XALDate RuntimeController::getDatum(const std::vector<int>& bezugsIndizes, const std::string& feldAngabe)
{
    return getDatum(createIdentifier(bezugsIndizes, feldAngabe));
}

XALDate RuntimeController::getDatumBereichAnfang(const IdentifierImpl& feld) const
{
    return getDatumBereichTeil(feld, DatumBereichGrenze::Anfang);
}

XALDate RuntimeController::getDatumBereichEnde(const IdentifierImpl& feld) const
{
    return getDatumBereichTeil(feld, DatumBereichGrenze::Ende);
}

XALDate RuntimeController::getDatumBereichTeil(const IdentifierImpl& feld, const DatumBereichGrenze& grenze) const
{
    const XALString text = getString(feld);
    // Only an empty text ends here and passes its flags on. A text with content goes to the
    // parser.
    if (text.getWert().empty())
        return keinDatum(text.kannSichAendern(), text.isNichtPruefungsrelevant());
    return parseDatumBereichTeil(text.getWert(), feld.getName(), grenze);
}

XALDate RuntimeController::parseDatumBereichTeil(const std::string& wert, const std::string& feldName,
                                                 const DatumBereichGrenze& grenze) const
{
    // Fields without any format leave before the display settings are built.
    if (kontext_->getMeta()->getFormatDefinition(feldName) == nullptr)
        return keinDatum(false, false);
    const int vz = meta_->getVeranlagungsJahr();
    const DarstellungsEinstellungen einstellungen(meta_->getDezimaltrenner(), modus_->darstellungsInformation, vz);
    const IFormatDefinitionDatum* format = datumsFormat(*kontext_, feldName);
    // A format for single dates has no separator to split at, so only range formats go on.
    if (format == nullptr || !format->istBereich())
        return keinDatum(false, false);
    const std::string muster = format->getFormat();
    try {
        std::vector<DatumsText> teile;
        DatumsUtils::zerlegeDatumBereich(wert, format->getTrenner(), muster, einstellungen.istDatumUmzustellen(muster),
                                         vz, format->getJahreswechselArt(), teile);
        // at() throws if the split gave too few parts, and the handler below turns that into a
        // missing date; operator[] would read past the end. The index of grenze selects start or
        // end.
        DatumsText teil = teile.at(static_cast<std::size_t>(grenze.getIndex()));
        return datum(DatumsUtils::parseMitBezugsjahr(teil, vz, grenze));
    } catch (const std::bad_alloc&) {
        throw; // no memory is no invalid date
    } catch (const std::exception&) {
        // A range text that cannot be split is no date.
        return keinDatum(false, false);
    }
}

XALDate RuntimeController::getDatumMitFormat(const IdentifierImpl& feld, bool anfang, const std::string& muster) const
{
    const XALString text = getString(feld);
    if (text.kannSichAendern() || text.isNichtPruefungsrelevant())
        return keinDatum(text.kannSichAendern(), text.isNichtPruefungsrelevant());
    DatumsText datumsText(text.getWert(), muster);
    try {
        // Must be asked before the completion, which fills in unknown parts. An unknown year gives
        // a missing date marked as not relevant, unlike a broken text, which gives one without
        // flags.
        if (TeilbekanntesDatum::istJahrUnbekannt(datumsText))
            return keinDatum(false, true);
        TeilbekanntesDatum::vervollstaendige(datumsText, getDatumBereichGrenze(anfang));
        // Parses by the pattern alone, without the assessment year that getDatum passes along.
        return datum(DatumsParser::parse(datumsText));
    } catch (const std::bad_alloc&) {
        throw; // no memory is no invalid date
    } catch (const std::exception&) {
        // A text that breaks the pattern, or an impossible day, is no date.
        return keinDatum(false, false);
    }
}

XALDate RuntimeController::datumAusText(const std::string& text, const std::string& muster) const
{
    // An empty text is no date. For any other text nothing is caught here, so an exception from
    // parseDatum reaches the caller, unlike in getDatum.
    if (text.empty())
        return keinDatum(false, false);
    DatumsText datumsText(text, muster);
    return datum(DatumsUtils::parseDatum(datumsText, meta_->getVeranlagungsJahr()));
}

XALDate RuntimeController::datumAusZahlen(const XALRationalNumber& tagZahl, const XALRationalNumber& monatZahl,
                                          const XALRationalNumber& jahrZahl) const
{
    const boost::gregorian::date tag = kalendertag(ganzzahl(tagZahl), ganzzahl(monatZahl), ganzzahl(jahrZahl));
    // The flags are set even when the parts give no date, so a missing day that may still change
    // yields a missing date that may change.
    return datumMitFlags(tag, {&tagZahl, &monatZahl, &jahrZahl});
}

XALDate RuntimeController::datumAusZahlen(const XALRationalNumber& tagZahl, const XALRationalNumber& monatZahl,
                                          const XALRationalNumber& jahrhundert,
                                          const XALRationalNumber& jahrImJahrhundert) const
{
    // Century 19 and year 85 become 19 * 100 + 85 = 1985. The multiplication is done in 64 bits,
    // so a huge century cannot overflow before kalendertag tests the range.
    const int hundert = ganzzahl(jahrhundert);
    const int imHundert = ganzzahl(jahrImJahrhundert);
    // A 0 in any part, the year of the century included, is no date.
    const std::int64_t jahrZahl = hundert == 0 || imHundert == 0 ? 0 : std::int64_t{hundert} * 100 + imHundert;
    const boost::gregorian::date tag = kalendertag(ganzzahl(tagZahl), ganzzahl(monatZahl), jahrZahl);
    return datumMitFlags(tag, {&tagZahl, &monatZahl, &jahrhundert, &jahrImJahrhundert});
}

XALDate RuntimeController::heute() const
{
    // The day comes from the run's mode and not from the system clock, so repeated checks with the
    // same mode see the same today.
    return datum(modus_->aktuellesDatumFuerTest);
}

XALDate RuntimeController::vzDatum() const
{
    return datum(meta_->getVZFuerDatumsErgaenzung());
}

XALRationalNumber RuntimeController::differenzJahre(const XALDate& a, const XALDate& b) const
{
    return XALRationalNumber::differenz(a, b, EINHEIT_JAHR);
}

XALRationalNumber RuntimeController::differenzMonate(const XALDate& a, const XALDate& b) const
{
    return XALRationalNumber::differenz(a, b, EINHEIT_MONAT);
}

XALRationalNumber RuntimeController::differenzTage(const XALDate& a, const XALDate& b) const
{
    return XALRationalNumber::differenz(a, b, EINHEIT_TAG);
}

XALRationalNumber RuntimeController::jahr(const XALDate& wert) const
{
    return XALRationalNumber::datumsTeil(wert, EINHEIT_JAHR);
}

XALRationalNumber RuntimeController::monat(const XALDate& wert) const
{
    return XALRationalNumber::datumsTeil(wert, EINHEIT_MONAT);
}

XALRationalNumber RuntimeController::tag(const XALDate& wert) const
{
    return XALRationalNumber::datumsTeil(wert, EINHEIT_TAG);
}

XALRationalNumber RuntimeController::quartal(const XALDate& wert) const
{
    const XALRationalNumber m = monat(wert);
    const std::int64_t ganz = m.toLong();
    // Month 3 gives (3 - 1) / 3 + 1 = 1, month 4 gives 2 and month 11 gives 4. Month 0 needs its
    // own case, because integer division would make (0 - 1) / 3 + 1 into quarter 1.
    const int q = ganz == 0 ? 0 : static_cast<int>((ganz - 1) / 3 + 1);
    // The quarter rises and falls with the month, so the month's flags carry over unchanged.
    return XALRationalNumber(q, m.isNichtPruefungsrelevant(), m.kannGroesserWerden(), m.kannKleinerWerden());
}

int& RuntimeController::datumBereicheUeberschneidenSich(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                                        const std::string& liste)
{
    return datumBereicheUeberschneidenSich(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::datumBereicheUeberschneidenSich(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                                        const std::vector<std::string>& angabenListe)
{
    // The operators with an ergebnis parameter write their result there and return the same
    // reference. Here 2 means no overlap found and 0 an overlap.
    ergebnis = 2;
    // Declared outside the loop over the specs, so that ranges of different specs are compared
    // with each other too.
    std::vector<DatumBereich> bereiche;
    for (const std::string& angabe : angabenListe) {
        FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        begrenzeAufDaten(referenz, false);
        const bool ueberschneidung = durchlaufe(referenz, [&](const IdentifierImpl& feld) {
            if (fuellStatus(feld) != 0)
                return false;
            // A filled range that gives no date raises the range's error.
            const DatumBereich bereich(getDatumBereichAnfang(feld).getDatum(), getDatumBereichEnde(feld).getDatum(),
                                       *logger_);
            // The new range is tested against the earlier ones before it joins them. So it never
            // meets itself, and every pair is tested once until the first overlap stops the walk.
            if (bereich.ueberschneidetEinen(bereiche))
                return true;
            bereiche.push_back(bereich);
            return false;
        });
        if (ueberschneidung)
            return ergebnis = 0;
    }
    return ergebnis;
}

// --- Entity instances ---

int& RuntimeController::existiertInstanz(int& ergebnis, const std::string& entitaet, int instanz, int usb) const
{
    ergebnis = 2;
    const std::map<int, std::set<int>>* usbs = kontext_->getInstanzen(entitaet);
    // Beyond this point at least one USB is recorded, which the case with both numbers 0 relies
    // on.
    if (usbs == nullptr || usbs->empty())
        return ergebnis;
    bool vorhanden = false;
    // A 0 stands for any. With instances {1, 2} under USB 1 and {1} under USB 3, instance 2 with
    // USB 0 is found, while instance 2 with USB 3 is not.
    if (instanz == 0 && usb == 0) {
        vorhanden = true;
    } else if (instanz == 0) {
        vorhanden = usbs->count(usb) > 0;
    } else if (usb == 0) {
        // The map is keyed by USB, so an instance number alone has to be looked for in every set.
        vorhanden = std::any_of(usbs->begin(), usbs->end(), [instanz](const std::pair<const int, std::set<int>>& e) {
            return e.second.count(instanz) > 0;
        });
    } else {
        const auto eintrag = usbs->find(usb);
        vorhanden = eintrag != usbs->end() && eintrag->second.count(instanz) > 0;
    }
    if (vorhanden)
        ergebnis = 0;
    return ergebnis;
}

int& RuntimeController::fehltInstanz(int& ergebnis, const std::string& entitaet, int instanz, int usb) const
{
    // Under an index mask, an instance that is not found is not reported as missing.
    if (hatIndexMaske())
        return ergebnis = 2;
    int existiert = 2;
    // A missing instance gives 1 and never 0, since it may still be added; anzahlInstanzen marks
    // its count as able to grow in the same way. The inner result needs a variable of its own
    // because its codes mean the opposite.
    ergebnis = existiertInstanz(existiert, entitaet, instanz, usb) == 2 ? 1 : 2;
    return ergebnis;
}

int& RuntimeController::instanzNummerierungLueckenhaft(int& ergebnis, const std::string& entitaet, int, int usb) const
{
    ergebnis = 2;
    if (hatIndexMaske())
        return ergebnis;
    const std::map<int, std::set<int>>* usbs = kontext_->getInstanzen(entitaet);
    if (usbs == nullptr)
        return ergebnis;
    // The USB must match exactly. Unlike in existiertInstanz, 0 is no placeholder for any USB
    // here, and an unknown USB has no gap.
    const auto eintrag = usbs->find(usb);
    if (eintrag == usbs->end())
        return ergebnis;
    return ergebnis = lueckeNachAnzahl(eintrag->second);
}

int& RuntimeController::usbNummerierungLueckenhaft(int& ergebnis, const std::string& entitaet, int, int) const
{
    ergebnis = 2;
    if (hatIndexMaske())
        return ergebnis;
    const std::map<int, std::set<int>>* usbs = kontext_->getInstanzen(entitaet);
    if (usbs == nullptr)
        return ergebnis;
    // The USB values as delivered (or the index field's values) behind the run numbers; numbers
    // without a recorded value are skipped.
    std::set<int> werte;
    // Equal values behind different run numbers fall together in the set. Run numbers 1 and 2 with
    // the values 1 and 3 give {1, 3}: largest 3, size 2, so a gap is reported.
    for (const auto& eintrag : *usbs) {
        if (const int* wert = kontext_->getUsbRegister().findeWert(eintrag.first))
            werte.insert(*wert);
    }
    return ergebnis = lueckeNachAnzahl(werte);
}

// --- Rows ---

int& RuntimeController::indexLueckenlos(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return indexLueckenlos(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::indexLueckenlos(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                        const std::vector<std::string>& angabenListe)
{
    ergebnis = 2;
    // Collected over all specs, so a row counts as present if any of the listed fields is filled
    // in it.
    std::set<int> zweiteIndizes;
    for (const std::string& angabe : angabenListe) {
        const FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        const bool nichtAuswertbar = durchlaufeKombinationen(referenz, [&](const std::vector<int>& kombination) {
            const IdentifierImpl feld = vorkommen(referenz, kombination);
            if (!istAuswertbar(feld))
                return true;
            // Position 2 of the combination (USB first) is the second index.
            if (kontext_->hatWert(feld) && kombination.size() > 2)
                zweiteIndizes.insert(kombination[2]);
            return false;
        });
        // A field that cannot be evaluated leaves the result at 2, even if the rows seen so far
        // had no gap.
        if (nichtAuswertbar)
            return ergebnis;
    }
    // The same test as in lueckeNachAnzahl with the opposite outcome: {1, 2, 3} gives 1, {1, 3}
    // stays at 2. No filled row also stays at 2.
    if (!zweiteIndizes.empty() && *zweiteIndizes.rbegin() == static_cast<int>(zweiteIndizes.size()))
        ergebnis = 1;
    return ergebnis;
}

int& RuntimeController::zeilenNichtAufsteigend(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                               const std::string& liste)
{
    return zeilenNichtAufsteigend(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::zeilenNichtAufsteigend(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                               const std::vector<std::string>& angabenListe)
{
    if (logger_->isDebugEnabled())
        logger_->debug("zeilenNichtAufsteigend");
    ergebnis = 2;
    // The row is reference index 2; without a row before it there is nothing to compare.
    if (bezugsIndizes.size() < 3 || bezugsIndizes[2] <= 1)
        return ergebnis;
    // A separate variable, so that einerGefuellt does not write into ergebnis.
    int gefuellt = 2;
    if (einerGefuellt(gefuellt, bezugsIndizes, angabenListe) == 2)
        return ergebnis;
    // The size test above makes the three reads valid, and a row above 1 keeps the previous one at
    // 1 or more: {1, 1, 4} becomes {1, 1, 3}.
    const std::vector<int> vorher{bezugsIndizes[0], bezugsIndizes[1], bezugsIndizes[2] - 1};
    // The finding is 1 and not 0, because the empty row before this one may still be filled.
    if (vorherigeZeileLeer(vorher, angabenListe))
        ergebnis = 1;
    return ergebnis;
}

bool RuntimeController::vorherigeZeileLeer(const std::vector<int>& indizes,
                                           const std::vector<std::string>& angabenListe)
{
    // One field whose fill status is not 1 is enough for the row not to count as empty. An empty
    // list gives true.
    for (const std::string& angabe : angabenListe)
        if (fuellStatus(erzeugeReferenz(angabe, indizes).zuIdentifier()) != 1)
            return false;
    return true;
}

int& RuntimeController::zeileDoppelt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste,
                                     int startPosition, Zeilenmenge& gleicheZeilen, Zeilenmenge& moeglichGleicheZeilen,
                                     int& status)
{
    return zeileDoppelt(ergebnis, bezugsIndizes, zerlegeListe(liste), startPosition, gleicheZeilen,
                        moeglichGleicheZeilen, status);
}

int& RuntimeController::zeileDoppelt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                     const std::vector<std::string>& angabenListe, int startPosition,
                                     Zeilenmenge& gleicheZeilen, Zeilenmenge& moeglichGleicheZeilen, int& status)
{
    // Bit 0 of status records that the two sets are filled. The comparison of all rows runs on the
    // first call only, later calls just look up their row. The caller must therefore keep the sets
    // and status together, and start afresh for another list or start position.
    if ((status & 1) == 0) {
        findeGleicheZeilen(bereichAbPosition(bezugsIndizes, startPosition), angabenListe, gleicheZeilen,
                           moeglichGleicheZeilen);
        status |= 1;
    }
    // A row can be in both sets, equal to one row and possibly equal to another. The certain match
    // is asked first and wins.
    if (gleicheZeilen.count(bezugsIndizes) > 0)
        ergebnis = 0;
    else if (moeglichGleicheZeilen.count(bezugsIndizes) > 0)
        ergebnis = 1;
    else
        ergebnis = 2;
    return ergebnis;
}

// Positions before startPosition keep the reference index, those from it on run from 1 to their
// maximum. For {1, 2, 5} and start 2 the range is {1, 2, 1} to {1, 2, getMaxLfdNr()}; with start 1
// the middle position opens as well.
IndexBereich RuntimeController::bereichAbPosition(const std::vector<int>& bezugsIndizes, int startPosition) const
{
    std::vector<int> von(bezugsIndizes);
    std::vector<int> bis(bezugsIndizes);
    // On an empty vector size() - 1 would wrap to a huge number.
    if (!von.empty()) {
        const std::size_t letzte = von.size() - 1;
        for (std::size_t p = static_cast<std::size_t>(std::max(startPosition, 0)); p < letzte; ++p) {
            von[p] = 1;
            bis[p] = p == 0 ? 1 : kontext_->getMaxIndex(static_cast<int>(p));
        }
        // The last position is always opened, even if startPosition lies beyond it, for otherwise
        // there would be no rows to compare.
        von[letzte] = 1;
        bis[letzte] = kontext_->getMaxLfdNr();
    }
    return IndexBereich(von, bis, &kontext_->getRegistrierteFelder());
}

void RuntimeController::findeGleicheZeilen(const IndexBereich& bereich, const std::vector<std::string>& angabenListe,
                                           Zeilenmenge& gleicheZeilen, Zeilenmenge& moeglichGleicheZeilen)
{
    // Each row is compared with all rows read before it, so the effort grows with the square of
    // the number of filled rows.
    std::vector<std::pair<std::vector<int>, Zeile>> gelesen;
    for (IndexBereichIterator it = bereich.begin(); it.istGueltig();) {
        const std::vector<int> indizes = it.naechste();
        Zeile zeile = leseZeile(indizes, angabenListe);
        if (zeile.istLeer())
            continue;
        for (const auto& frueher : gelesen) {
            const int vergleich = vergleicheZeilen(zeile, frueher.second);
            Zeilenmenge* ziel = vergleich == 0 ? &gleicheZeilen : vergleich == 1 ? &moeglichGleicheZeilen : nullptr;
            if (ziel != nullptr) {
                // Both partners are entered, so the operator reports each of them. Of three equal
                // rows the second brings in the first, and the third meets both.
                ziel->insert(indizes);
                ziel->insert(frueher.first);
            }
        }
        // Comes after the comparison, so a row never matches itself, and last, because the move
        // empties zeile.
        gelesen.emplace_back(indizes, std::move(zeile));
    }
}

RuntimeController::Zeile RuntimeController::leseZeile(const std::vector<int>& indizes,
                                                      const std::vector<std::string>& angabenListe)
{
    Zeile zeile;
    bool irgendeinerGefuellt = false;
    for (const std::string& angabe : angabenListe) {
        const FeldReferenz referenz = erzeugeReferenz(angabe, indizes);
        const IdentifierImpl feld = referenz.zuIdentifier();
        // One field that cannot be evaluated makes the whole row empty, which takes it out of the
        // comparison.
        if (!istAuswertbar(feld))
            return Zeile();
        const bool gefuellt = kontext_->hatWert(feld);
        irgendeinerGefuellt = irgendeinerGefuellt || gefuellt;
        // Numbers and texts are kept apart so that numbers compare by value. Unfilled fields get
        // an entry too, which keeps the same position in two rows on the same spec.
        if (istZahlFeld(referenz))
            zeile.zahlen.emplace_back(gefuellt, gefuellt ? getZahl(feld) : XALRationalNumber(0, false, false, false));
        else
            zeile.texte.emplace_back(gefuellt, gefuellt ? getWertText(feld) : std::string());
    }
    return irgendeinerGefuellt ? zeile : Zeile();
}

namespace {

// Counts pairs empty in both; false at a pair that differs or is filled on one side only.
template <typename Zelle>
bool vergleicheZellen(const std::vector<std::pair<bool, Zelle>>& a, const std::vector<std::pair<bool, Zelle>>& b,
                      std::size_t& leerePaare)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Two empty cells are no difference but no proof of equality either, so they are only
        // counted. The counter runs on over both calls in vergleicheZeilen.
        if (!a[i].first && !b[i].first)
            ++leerePaare;
        else if (a[i].first != b[i].first || !(a[i].second == b[i].second))
            return false;
    }
    return true;
}

} // namespace

int RuntimeController::vergleicheZeilen(const Zeile& a, const Zeile& b)
{
    if (a.istLeer() || b.istLeer())
        return 2;
    std::size_t leerePaare = 0;
    if (!vergleicheZellen(a.texte, b.texte, leerePaare) || !vergleicheZellen(a.zahlen, b.zahlen, leerePaare))
        return 2;
    const std::size_t paare = a.texte.size() + a.zahlen.size();
    // Rows without a common filled field are not equal. This also covers rows without any cells.
    if (leerePaare == paare)
        return 2;
    // 0 means equal, 1 possibly equal, 2 different. (A, empty, 5) against the same row gives 1, as
    // the empty cells may be filled differently later. (A, B, 5) twice gives 0, and (A, empty, 5)
    // against (A, B, 5) already ended with 2 above.
    return leerePaare > 0 ? 1 : 0;
}

// --- Timing hooks ---

Zeitstempel RuntimeController::getAktuelleZeit() const
{
    // Taken from the logger, which also receives the start time in logRegelAusgefuehrt, so both
    // ends of a measurement rest with the same object.
    return logger_->getZeitstempel();
}

void RuntimeController::logRegelAusgefuehrt(const std::string& regel, int instanz, const Zeitstempel& start) const
{
    logger_->logRegelAusgefuehrt(regel, instanz, start);
}

} // namespace tarvikrules_27_0
