/*
 * Evaluates the operators that rules apply to fields: whether fields are filled, what they contain
 * and which occurrences a field spec names. Everything rests on fuellStatus, which gives 0 for
 * filled, 1 for empty and 2 for not evaluable. The fill conditions parse their list, build a
 * reference for each spec and walk its occurrences until one decides the outcome. They answer 2
 * when the condition is not established, 0 when filled fields establish it and 1 when empty ones
 * do, or a mix in ungleichGefuellt. Parsed specs are kept in static caches, so cached objects must
 * not be altered by a single evaluation.
 */
#include "rules/run/RuntimeController.h"

#include "rules/meta/MetaUtils.h"
#include "rules/run/CheckKontext.h"
#include "rules/run/FeldDurchlauf.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/RegelStringUtils.h"
#include "rules/values/ValidationLogger.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <stdexcept>

namespace tarvikrules_27_0 {

namespace {

const char* const GRUND_USB_INDEX_FELDER
    = "Regel wird nicht ausgewertet, da nicht alle USB Index Felder korrekt angegeben sind.";

// True for an empty text as well, so a caller that needs at least one digit has to test for that
// itself. Signs and decimal separators are rejected.
bool nurZiffern(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const unsigned char b = static_cast<unsigned char>(c);
        return b >= '0' && b <= '9';
    });
}

// The position counts from 0 with the USB at 0, so in "A@1@e" the "e" stands at position 1.
[[noreturn]] void werfeFehlenderBezug(std::size_t position, const std::string& feldAngabe)
{
    throw std::runtime_error("Für die Indexangabe \"e\" an Position " + std::to_string(position) + " der Feldangabe '"
                             + feldAngabe + "' fehlt der Bezugsindex.");
}

} // namespace

using durchlauf::durchlaufe;

// The three caches are static and thus shared by all controllers. Their keys are the spec texts
// alone, so nothing that depends on the reference indices or the data of one run may be stored in
// them.
TextCache<std::vector<std::string>> RuntimeController::listen_;
// An empty optional is an entry too: it marks a spec that contains an "e" and has to be built anew
// for each call.
TextCache<boost::optional<FeldReferenz>> RuntimeController::referenzen_;
TextCache<RuntimeController::ZerlegteAngabe> RuntimeController::angaben_;

// The pointers are stored without a null check and used by the methods below, so the objects must
// stay valid while the controller is in use.
RuntimeController::RuntimeController(IErgebnis* ergebnis, CheckKontext* kontext, ValidationLogger* logger,
                                     const ValidierungsModus* modus, const IMetaDataValidierung* meta)
    : meta_(meta), ergebnis_(ergebnis), logger_(logger), modus_(modus), kontext_(kontext)
{
}

RuntimeController::~RuntimeController() = default;

IndexMaske RuntimeController::erzeugeIndexMaske() const
{
    // The floor of 2 gives a mask of at least three flags, even when no field was changed. The
    // extra flag added below is the one for the USB.
    std::size_t laengste = 2;
    for (const IdentifierImpl& feld : kontext_->getGeaenderteFelder())
        laengste = std::max(laengste, feld.getIndizes().size());
    return IndexMaske(std::vector<bool>(laengste + 1, true));
}

// --- Evaluability and filling ---

bool RuntimeController::istAuswertbar(const IdentifierImpl& feld) const
{
    // The validity of USB and indices matters just in a partial check; without an index mask an
    // occurrence is evaluable unless it is excluded.
    return !kontext_->isAusgeschlossen(feld) && (!hatIndexMaske() || kontext_->isUsbIndexGueltig(feld));
}

int RuntimeController::fuellStatus(const IdentifierImpl& feld) const
{
    // Tested before the value, so an excluded field counts neither as filled nor as empty,
    // whatever it contains.
    if (!istAuswertbar(feld))
        return 2;
    return kontext_->hatWert(feld) ? 0 : 1;
}

bool RuntimeController::checkUsbIndexFelder()
{
    if (!sindUsbIndexFelderFehlerhaft())
        return true;
    logRegelNichtAusgewertet(GRUND_USB_INDEX_FELDER);
    return false;
}

// --- Value accessors ---

std::string RuntimeController::getWertText(const IdentifierImpl& feld) const
{
    // A field that is not evaluable reads as an empty text here. Code that has to tell this apart
    // from an empty field needs getString, which carries the state along.
    return istAuswertbar(feld) ? kontext_->getKonvertierterWert(feld) : std::string();
}

XALString RuntimeController::getString(const IdentifierImpl& feld) const
{
    if (!istAuswertbar(feld))
        return XALString::LEER_NICHT_RELEVANT;
    // No value means empty but still open to change, unlike the state above for a field that is
    // not evaluable.
    if (!kontext_->hatWert(feld))
        return XALString::LEER_AENDERBAR;
    const std::string& wert = kontext_->getKonvertierterWert(feld);
    // A field can have a value and still convert to an empty text; it is then treated like a field
    // without one.
    return wert.empty() ? XALString::LEER_AENDERBAR : XALString(wert, false, false);
}

XALRationalNumber RuntimeController::getZahl(const IdentifierImpl& feld) const
{
    return XALRationalNumber(getString(feld));
}

XALRationalNumber RuntimeController::laenge(const IdentifierImpl& feld) const
{
    const XALString text = getString(feld);
    // The two state flags are passed in a different order from XALString: not relevant comes first
    // here, changeable first there. Both are bool, so the compiler does not notice a swap.
    return XALRationalNumber(RationalNumber(static_cast<long long>(text.laenge())), text.isNichtPruefungsrelevant(),
                             text.kannSichAendern(), false);
}

// Takes the characters from von up to but not including bis, counted from 0: "12345" with 1 and 3
// gives "23". If the text is shorter than bis, the result is empty and not a shortened piece. The
// state flags of the whole text are kept.
XALString RuntimeController::teilString(const IdentifierImpl& feld, int von, int bis) const
{
    const XALString text = getString(feld);
    const std::string& wert = text.getWert();
    std::string teil;
    // The order of the tests matters: von >= 0 together with von <= bis ensures that bis is not
    // negative before it is cast to an unsigned type.
    if (!wert.empty() && von >= 0 && von <= bis && wert.size() >= static_cast<std::size_t>(bis))
        teil = wert.substr(static_cast<std::size_t>(von), static_cast<std::size_t>(bis - von));
    return XALString(teil, text.kannSichAendern(), text.isNichtPruefungsrelevant());
}

// Example: a part "12" gives 12, while "1A" gives 0. The result alone does not show whether the
// part was really zero.
XALRationalNumber RuntimeController::teilStringAlsZahl(const IdentifierImpl& feld, int von, int bis) const
{
    const XALString teil = teilString(feld, von, bis);
    // An empty part reads as 0, like any part with a character other than a digit.
    const RationalNumber zahl
        = !teil.getWert().empty() && nurZiffern(teil.getWert()) ? RationalNumber(teil.getWert()) : RationalNumber(0);
    return XALRationalNumber(zahl, teil.isNichtPruefungsrelevant(), teil.kannSichAendern(), false);
}

// Like the other rounding methods and betrag, works on getZahl, so the number is built from a text
// that already carries the field's state.
XALRationalNumber RuntimeController::abrunden(const IdentifierImpl& feld, int kommastellen) const
{
    return getZahl(feld).abrunden(kommastellen);
}

XALRationalNumber RuntimeController::aufrunden(const IdentifierImpl& feld, int kommastellen) const
{
    return getZahl(feld).aufrunden(kommastellen);
}

XALRationalNumber RuntimeController::runde(const IdentifierImpl& feld, int kommastellen) const
{
    return getZahl(feld).runde(kommastellen);
}

XALRationalNumber RuntimeController::betrag(const IdentifierImpl& feld) const
{
    return getZahl(feld).betrag();
}

XALRationalNumber RuntimeController::betrag(const XALRationalNumber& zahl) const
{
    return zahl.betrag();
}

// The interface object is copied into an IdentifierImpl, the type fuellStatus works on. An index
// is returned when the field has one and is filled; an empty or not evaluable field gives the
// constant zero.
XALRationalNumber RuntimeController::getErsterIndex(const IIdentifier& feld) const
{
    const IdentifierImpl kopie(feld.getName(), feld.getIndizes(), feld.getUsb());
    if (kopie.getIndizes().empty() || fuellStatus(kopie) != 0)
        return XALRationalNumber::NULL_NICHT_RELEVANT;
    return XALRationalNumber(kopie.getIndizes().front(), false, false, false);
}

// --- Identifiers from field specs ---

bool RuntimeController::istBezugsIndexAngabe(const std::string& angabe)
{
    return angabe == "e";
}

// An "e" takes the reference entry at its own position: "A@1@e" with reference {2, 7} gives USB 1
// and index 7, and the 2 is not used. Surplus reference entries are ignored.
IdentifierImpl RuntimeController::createIdentifier(const std::vector<int>& bezugsIndizes, const std::string& feldAngabe)
{
    const ZerlegteAngabe& zerlegt = angaben_.hole(feldAngabe, [](const std::string& text) {
        std::vector<std::string> teile;
        RegelStringUtils::teile(text, '@', teile);
        ZerlegteAngabe neu;
        neu.name = IdentifierName(teile.front());
        for (std::size_t i = 1; i < teile.size(); ++i) {
            const bool bezug = istBezugsIndexAngabe(teile[i]);
            // A piece that is no integer raises bad_lexical_cast here and is not cached.
            neu.werte.push_back(bezug ? 0 : boost::lexical_cast<int>(teile[i]));
            // Both vectors grow together, so entry i of bezug tells whether entry i of werte is a
            // real number or a 0 still to be replaced.
            neu.bezug.push_back(bezug);
        }
        return neu;
    });
    // A copy, because the cached entry serves later calls with other reference indices.
    std::vector<int> indizes(zerlegt.werte);
    for (std::size_t i = 0; i < indizes.size(); ++i) {
        if (!zerlegt.bezug[i])
            continue;
        // The check prevents a read past the end of the reference vector when the spec has more
        // positions than the reference.
        if (i >= bezugsIndizes.size())
            werfeFehlenderBezug(i, feldAngabe);
        indizes[i] = bezugsIndizes[i];
    }
    return IdentifierImpl::ausUsbUndIndizes(zerlegt.name, indizes);
}

const std::vector<std::string>& RuntimeController::zerlegeListe(const std::string& liste)
{
    return listen_.hole(liste, [](const std::string& text) {
        std::vector<std::string> teile;
        RegelStringUtils::teile(text, ',', teile);
        // Empty pieces are dropped, so "A,,B" gives two entries and an empty text gives an empty
        // list.
        teile.erase(std::remove(teile.begin(), teile.end(), std::string()), teile.end());
        return teile;
    });
}

// The returned reference points either into the cache or into ersatz, so the caller must keep
// ersatz alive while using it. A cached object is shared; callers that narrow a reference get
// their own through erzeugeReferenz.
const FeldReferenz& RuntimeController::referenzFuer(const std::string& feldAngabe,
                                                    const std::vector<int>& bezugsIndizes,
                                                    boost::optional<FeldReferenz>& ersatz)
{
    if (bezugsIndizes.empty()) {
        // Without reference indices an "e" cannot be resolved.
        std::vector<std::string> teile;
        RegelStringUtils::teile(feldAngabe, '@', teile);
        for (std::size_t i = 1; i < teile.size(); ++i)
            if (istBezugsIndexAngabe(teile[i]))
                werfeFehlenderBezug(i - 1, feldAngabe);
        // Not cached: this object was built without reference indices and lives in the caller's
        // ersatz.
        ersatz.emplace(feldAngabe, bezugsIndizes);
        return *ersatz;
    }
    // A spec without "e" is built with the indices of the first call and then serves calls with
    // different ones. That is possible because it has no position to take from them.
    const boost::optional<FeldReferenz>& gespeichert
        = referenzen_.hole(feldAngabe, [&bezugsIndizes](const std::string& text) {
              std::vector<std::string> teile;
              RegelStringUtils::teile(text, '@', teile);
              // Skips the first piece, which is the field name, so a field called "e" is not
              // mistaken for a reference index.
              const bool mitBezug = std::any_of(teile.begin() + 1, teile.end(), istBezugsIndexAngabe);
              boost::optional<FeldReferenz> referenz;
              if (!mitBezug)
                  referenz.emplace(text, bezugsIndizes);
              return referenz;
          });
    if (gespeichert)
        return *gespeichert;
    // The spec contains an "e", so the result depends on this call's indices and must not enter
    // the cache.
    ersatz.emplace(feldAngabe, bezugsIndizes);
    return *ersatz;
}

FeldReferenz RuntimeController::erzeugeReferenz(const std::string& feldAngabe, const std::vector<int>& bezugsIndizes)
{
    boost::optional<FeldReferenz> ersatz;
    const FeldReferenz& referenz = referenzFuer(feldAngabe, bezugsIndizes, ersatz);
    // An object built for this call is moved out; a cached one is copied below, so the caller may
    // narrow its reference without affecting other calls.
    if (ersatz)
        return std::move(*ersatz);
    return referenz;
}

// --- Per-reference helpers ---

bool RuntimeController::begrenzeAufDaten(FeldReferenz& referenz, bool mitMaske) const
{
    // Without the mask an empty IndexMaske is passed, so the narrowing then does not take the
    // partial check's mask into account.
    return referenz.begrenzeAufKontext(*kontext_, mitMaske ? indexMaske_ : IndexMaske(), 0);
}

bool RuntimeController::istEinerGefuellt(FeldReferenz& referenz) const
{
    begrenzeAufDaten(referenz, false);
    // Set after the narrowing and before the walk, since the walk is what the filter is meant for.
    referenz.setzeFilterBeiVielenKombinationen(*kontext_);
    return durchlaufe(referenz, [this](const IdentifierImpl& feld) { return fuellStatus(feld) == 0; });
}

// Status 2 counts as not empty here: an occurrence that cannot be evaluated prevents the statement
// that nothing is filled.
bool RuntimeController::istNichtLeer(FeldReferenz& referenz) const
{
    begrenzeAufDaten(referenz, true);
    return durchlaufe(referenz, [this](const IdentifierImpl& feld) { return fuellStatus(feld) != 1; });
}

// --- Fill conditions ---

int& RuntimeController::alleGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return alleGefuellt(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::alleGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                     const std::vector<std::string>& angabenListe)
{
    // Starting value for an empty list: with no field to contradict it, the condition holds.
    ergebnis = 0;
    for (const std::string& angabe : angabenListe) {
        if (angabe.empty())
            continue;
        boost::optional<FeldReferenz> ersatz;
        // An empty and a not evaluable occurrence both end the walk, so one of either kind gives
        // 2. The reference is not narrowed, so it can be used straight from the cache.
        if (durchlaufe(referenzFuer(angabe, bezugsIndizes, ersatz),
                       [this](const IdentifierImpl& feld) { return fuellStatus(feld) != 0; })) {
            ergebnis = 2;
            break;
        }
    }
    return ergebnis;
}

int& RuntimeController::keinerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return keinerGefuellt(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::keinerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                       const std::vector<std::string>& angabenListe)
{
    // The answer 1 remains when every occurrence examined is empty, and also for an empty list.
    ergebnis = 1;
    for (const std::string& angabe : angabenListe) {
        if (angabe.empty())
            continue;
        // Needs its own object, because istNichtLeer narrows the reference to the data.
        FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        if (istNichtLeer(referenz)) {
            ergebnis = 2;
            break;
        }
    }
    return ergebnis;
}

int& RuntimeController::einerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return einerGefuellt(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::einerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                      const std::vector<std::string>& angabenListe)
{
    // An empty list stays at 2, unlike in alleGefuellt and keinerGefuellt, since no filled field
    // was found.
    ergebnis = 2;
    for (const std::string& angabe : angabenListe) {
        if (angabe.empty())
            continue;
        FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        if (istEinerGefuellt(referenz)) {
            ergebnis = 0;
            break;
        }
    }
    return ergebnis;
}

int& RuntimeController::mehrereGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return mehrereGefuellt(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::mehrereGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                        const std::vector<std::string>& angabenListe)
{
    ergebnis = 2;
    // Counts across all specs of the list, so one filled occurrence each of "A" and "B" is enough
    // for the answer 0.
    int gefuellt = 0;
    for (const std::string& angabe : angabenListe) {
        if (angabe.empty())
            continue;
        FeldReferenz referenz = erzeugeReferenz(angabe, bezugsIndizes);
        begrenzeAufDaten(referenz, false);
        if (durchlaufe(referenz, [this, &gefuellt](const IdentifierImpl& feld) {
                // Stops at the second filled occurrence; the count is not incremented for empty or
                // not evaluable ones.
                return fuellStatus(feld) == 0 && ++gefuellt > 1;
            })) {
            ergebnis = 0;
            break;
        }
    }
    return ergebnis;
}

int& RuntimeController::nichtAlleGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                          const std::string& liste)
{
    return nichtAlleGefuellt(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::nichtAlleGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                          const std::vector<std::string>& angabenListe)
{
    ergebnis = 2;
    for (const std::string& angabe : angabenListe) {
        if (angabe.empty())
            continue;
        boost::optional<FeldReferenz> ersatz;
        // Looks for status 1 alone. This is not the reverse of alleGefuellt: with statuses 0 and 2
        // both methods answer 2, because an occurrence that cannot be evaluated proves neither.
        if (durchlaufe(referenzFuer(angabe, bezugsIndizes, ersatz),
                       [this](const IdentifierImpl& feld) { return fuellStatus(feld) == 1; })) {
            ergebnis = 1;
            break;
        }
    }
    return ergebnis;
}

int& RuntimeController::ungleichGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes, const std::string& liste)
{
    return ungleichGefuellt(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::ungleichGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                         const std::vector<std::string>& angabenListe)
{
    ergebnis = 2;
    // -1 means that no evaluable occurrence has been seen yet. The variable lives outside the
    // loop, so occurrences are compared across specs as well.
    int ersterStatus = -1;
    for (const std::string& angabe : angabenListe) {
        if (angabe.empty())
            continue;
        boost::optional<FeldReferenz> ersatz;
        if (durchlaufe(referenzFuer(angabe, bezugsIndizes, ersatz), [this, &ersterStatus](const IdentifierImpl& feld) {
                const int status = fuellStatus(feld);
                // Occurrences that cannot be evaluated are passed over and do not set the status
                // for comparison. The statuses 2, 0, 0, 1 give the answer 1 at the last one, while
                // 2, 0, 0 stays at 2.
                if (status == 2)
                    return false;
                if (ersterStatus < 0)
                    ersterStatus = status;
                return status != ersterStatus;
            })) {
            ergebnis = 1;
            break;
        }
    }
    return ergebnis;
}

int& RuntimeController::nichtGenauEinerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                                const std::string& liste)
{
    return nichtGenauEinerGefuellt(ergebnis, bezugsIndizes, zerlegeListe(liste));
}

int& RuntimeController::nichtGenauEinerGefuellt(int& ergebnis, const std::vector<int>& bezugsIndizes,
                                                const std::vector<std::string>& angabenListe)
{
    int teil = 0;
    // Answers 1 when nothing is filled and 0 when at least two are. Otherwise it is 2, which
    // covers exactly one filled occurrence and also none filled with at least one not evaluable.
    // The variable teil merely receives the intermediate answers.
    if (keinerGefuellt(teil, bezugsIndizes, angabenListe) != 2)
        ergebnis = 1;
    else
        ergebnis = mehrereGefuellt(teil, bezugsIndizes, angabenListe) == 0 ? 0 : 2;
    return ergebnis;
}

// --- Plain accessors ---

int RuntimeController::getMaxLfdNr() const
{
    return kontext_->getMaxLfdNr();
}

int RuntimeController::getMaxIndex(int i) const
{
    return kontext_->getMaxIndexAnPosition(i);
}

int RuntimeController::getMaxUsb() const
{
    // Position 0 of the context's maxima is the USB, matching the order in the reference tuples.
    return kontext_->getMaxIndex(0);
}

bool RuntimeController::sindUsbIndexFelderFehlerhaft() const
{
    return kontext_->getUsbRegister().istFehlerhaft();
}

bool RuntimeController::istZahlFeld(const FeldReferenz& referenz) const
{
    return RuntimeUtils::istZahlFeld(referenz.getName(), meta_);
}

bool RuntimeController::istUsbBereichAuswertbar(const std::string& feldName) const
{
    // The mask from the partial check is passed along, so this answer depends on
    // bestimmeIndexMaske having run when one is in progress.
    return kontext_->istUsbBereichAuswertbar(feldName, indexMaske_);
}

} // namespace tarvikrules_27_0
