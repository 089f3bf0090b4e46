/*
 * Checks numbers and money amounts given as text, reports the first rule they break, and converts
 * their decimal separator. The constructor turns the descriptor into prepared layouts, one for
 * each of the two separators, and the check picks the set that fits the separator of its context.
 * The order of the checks matters: later ones rely on the number shape proved by the first ones,
 * and the order decides which message the user sees. Limits are compared as decimal text, and
 * every finding but the one on too many digits takes its message number from the kind of finding
 * and the kind of number.
 */
#include "rules/checks/FormatDefinitionZahl.h"

#include "rules/meta/FormatpruefungKontext.h"
#include "rules/run/FormaleFehlerTexte.h"
#include "rules/run/IFormaleFehlerConstants.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/DarstellungsUtils.h"
#include "rules/values/IMetaDataValidierung.h"
#include "rules/values/MusterCache.h"
#include "rules/values/RationalNumber.h"
#include "rules/values/RegelStringUtils.h"

namespace tarvikrules_27_0 {

namespace {

using K = IFormaleFehlerConstants;
using Bruch = Zahlenlayout::Bruch;
constexpr std::size_t UNBEGRENZT = Zahlenlayout::UNBEGRENZT;
// The separators of the layouts by index: 0 ".", 1 ",".
constexpr char TRENNER[2] = {'.', ','};

// The shared layouts by separator: "[+][0-9]+(\.[0-9]+)?" and "[-]?[0-9]+(\.[0-9]+)?", with "," alike.
constexpr Zahlenlayout PLUS[2] = {{'+', true, UNBEGRENZT, '.', Bruch::Optional, 1, UNBEGRENZT},
                                  {'+', true, UNBEGRENZT, ',', Bruch::Optional, 1, UNBEGRENZT}};
// The second entry tells whether the sign must be there: true above for the plus, false here for
// the optional minus.
constexpr Zahlenlayout ZAHL[2] = {{'-', false, UNBEGRENZT, '.', Bruch::Optional, 1, UNBEGRENZT},
                                  {'-', false, UNBEGRENZT, ',', Bruch::Optional, 1, UNBEGRENZT}};

// A decimal text as an exact fraction reads it: every '-' makes it negative, the digits before the
// first ',' or '.' are the integer part, all later digits the fraction, other characters do not
// count. Leading zeros of the integer part and trailing zeros of the fraction are dropped.
struct Dezimal {
    // Never set for zero, so that zero has one form only.
    bool negativ = false;
    std::string ganz;
    std::string bruch;
};

// "-007,50" gives negative, integer part "7" and fraction "5"; "0,0" gives two empty parts.
Dezimal leseDezimal(const std::string& text)
{
    Dezimal d;
    bool imBruch = false;
    for (const unsigned char c : text) {
        if (c >= '0' && c <= '9') {
            if (imBruch)
                d.bruch.push_back(static_cast<char>(c));
            else if (!d.ganz.empty() || c != '0')
                d.ganz.push_back(static_cast<char>(c));
        } else if (c == ',' || c == '.') {
            // Either separator is accepted, whatever the settings say, so a limit written with "."
            // can be compared with a value written with ",".
            imBruch = true;
        } else if (c == '-') {
            d.negativ = true;
        }
    }
    // Without this "1,5" and "1,50" would compare as different numbers.
    while (!d.bruch.empty() && d.bruch.back() == '0')
        d.bruch.pop_back();
    // "-0" must equal "0"; with the sign kept it would count as smaller.
    if (d.ganz.empty() && d.bruch.empty())
        d.negativ = false;
    return d;
}

// The message numbers of a finding come in three columns, by the kind of number.
enum class Meldungsspalte {
    Zahl,       // a plain number
    Centbetrag, // a money amount with two decimal places
    Geldbetrag, // any other money amount
};

// < 0, 0, > 0 as a is smaller than, equal to or larger than b.
int vergleicheDezimal(const Dezimal& a, const Dezimal& b)
{
    if (a.negativ != b.negativ)
        return a.negativ ? -1 : 1;
    // Size is compared first without the sign. Fractions line up at their first digit, so plain
    // text order fits them even at different lengths: "5" is above "45" as 0.5 is above 0.45, and
    // "5" is below "51".
    int betrag = 0;
    // Leading zeros are gone, so more digits mean a larger number: "9" is below "10", although
    // text order says otherwise. At equal length text order is number order.
    if (a.ganz.size() != b.ganz.size())
        betrag = a.ganz.size() < b.ganz.size() ? -1 : 1;
    else if (const int c = a.ganz.compare(b.ganz); c != 0)
        betrag = c;
    else
        betrag = a.bruch.compare(b.bruch);
    // For two negative numbers the order turns round: 3 is above 2, but -3 is below -2.
    return a.negativ ? -betrag : betrag;
}

} // namespace

// An empty or unreadable limit switches its comparison off instead of failing the construction.
// Members initialise in the order of their declaration, so minWert_ and maxWert_ must stay
// declared before the two flags that read them.
FormatDefinitionZahl::FormatDefinitionZahl(const FormatDatenZahl& d)
    : vorzeichen_(d.vorzeichen),
      nullErlaubt_(d.nullErlaubt),
      fuehrendeNullen_(d.fuehrendeNullen),
      vorkommastellen_(d.vorkommastellen),
      nachkommastellen_(d.nachkommastellen),
      maxNachkommastellen_(d.maxNachkommastellen),
      minLaengePruefung_(d.minLaengePruefung),
      maxLaengePruefung_(d.maxLaengePruefung),
      minWert_(beschreibungsText(d.minWert)),
      maxWert_(beschreibungsText(d.maxWert)),
      istZahl_(!d.geldBetrag),
      minimumPruefen_(!minWert_.empty() && !RationalNumber(minWert_).isWertUngueltig()),
      maximumPruefen_(!maxWert_.empty() && !RationalNumber(maxWert_).isWertUngueltig())
{

    namespace S = FormatSchluessel;
    attribute_.setze(S::Feldtyp, std::string(istZahl_                  ? "Zahl"
                                             : d.nachkommastellen != 0 ? "GeldBetragMitCent"
                                                                       : "GeldBetragOhneCent"));
    attribute_.setze(S::MinLaenge, d.minLaenge);
    attribute_.setze(S::MaxLaenge, d.maxLaenge);
    if (vorkommastellen_ != -1)
        attribute_.setze(S::Vorkommastellen, vorkommastellen_);
    // The attributes show unset places as numbers: 2 places without a maximum give 2 and 2, unset
    // places with a maximum of 3 give 0 and 3.
    const std::int32_t nach = nachkommastellen_ == -1 ? 0 : nachkommastellen_;
    attribute_.setze(S::Nachkommastellen, nach);
    attribute_.setze(S::MaxNachkommastellen, maxNachkommastellen_ == -1 ? nach : maxNachkommastellen_);
    attribute_.setze(S::NullErlaubt, nullErlaubt_);
    attribute_.setze(S::FuehrendeNullen, fuehrendeNullen_);
    attribute_.setze(S::Vorzeichen, vorzeichen_);

    // Up to a maximum, the decimal places start at none.
    if (maxNachkommastellen_ > 0 && (nachkommastellen_ == 0 || nachkommastellen_ == -1))
        nachkommastellen_ = 0;

    const std::string n = std::to_string(nachkommastellen_);
    const std::string m = std::to_string(maxNachkommastellen_);
    const auto stellen = [](std::int32_t zahl) { return static_cast<std::size_t>(zahl); };
    // Filled only for a fixed number of places, 2 giving "00". Messages show it and getNullwert
    // appends it; in other cases it stays empty.
    if (nachkommastellen_ > 0 && maxNachkommastellen_ == -1)
        nullen_ = std::string(static_cast<std::size_t>(nachkommastellen_), '0');
    // The layouts are those of the expressions written beside them. The expressions are still compiled
    // once: a layout that no expression can state (fewer maximal than minimal decimal places) fails the
    // construction with the regex library's error.
    for (int k = 0; k < 2; ++k) {
        // Both separators are prepared here because the one in force is known only at the check.
        const std::string sep = DarstellungsUtils::dezimalTrennerMuster(k);
        const char t = TRENNER[k];
        // At most one of the three cases applies to a definition. With 2 and no maximum "1.50"
        // fits and "1.5" does not. If none applies, no layout for decimal places exists.
        if (nachkommastellen_ > 0 && maxNachkommastellen_ == -1) {
            MusterCache::getRegex("[-]?[0-9]+" + sep + "[0-9]{" + n + "}");
            exakt_[k].emplace('-', false, UNBEGRENZT, t, Bruch::Pflicht, stellen(nachkommastellen_),
                              stellen(nachkommastellen_));
        }
        // This layout alone would let "1." pass, but pruefe has by then rejected a separator
        // without digits after it.
        if (maxNachkommastellen_ > 0 && nachkommastellen_ == 0) {
            MusterCache::getRegex("[-]?[0-9]+(" + sep + "[0-9]{0," + m + "})?");
            bisMax_[k].emplace('-', false, UNBEGRENZT, t, Bruch::Optional, 0, stellen(maxNachkommastellen_));
        }
        if (nachkommastellen_ > 0 && maxNachkommastellen_ > 0) {
            MusterCache::getRegex("[-]?[0-9]+" + sep + "[0-9]{" + n + "," + m + "}");
            vonBis_[k].emplace('-', false, UNBEGRENZT, t, Bruch::Pflicht, stellen(nachkommastellen_),
                               stellen(maxNachkommastellen_));
        }
    }
    // This layout gets only the part before the separator, so it allows no fraction and one layout
    // serves both separators.
    if (vorkommastellen_ > 0) {
        MusterCache::getRegex("[-]?[0-9]{1," + std::to_string(vorkommastellen_) + "}");
        vorkomma_.emplace('-', false, stellen(vorkommastellen_), '.', Bruch::Keiner, 0, 0);
    }
}

// A layout that was not built fits nothing, so callers must look at the settings before they ask.
bool FormatDefinitionZahl::passt(const char* wert, std::size_t laenge, const Layout& layout)
{
    return layout && layout->passt(wert, laenge);
}

std::int32_t FormatDefinitionZahl::pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung&) const
{
    const std::string& wert = kontext.getWert();
    const char t = kontext.getDarstellungsEinstellungen().getDezimalTrenner();
    // The index into all tables of two; anything but "." takes the comma entries.
    const int k = t == '.' ? 0 : 1;

    // This must come before the general shape, which knows no plus: "+5" would otherwise be
    // reported for invalid characters.
    if (PLUS[k].passt(wert))
        return melde(kontext, K::zahlMitPlus, Pruefart::Plus, t);
    // From here on the value has at least one digit, a minus only in front and at most one
    // separator, with digits on both sides. The checks below rely on this. An empty value ends
    // here as well.
    if (!ZAHL[k].passt(wert))
        return melde(kontext, K::zahlHatUngueltigeZeichen, Pruefart::Zeichen, t);

    std::size_t stellen = 0;
    // Only digits are left besides minus and separator, so "-1234,50" counts 6. Leading zeros and
    // decimal places count too.
    for (const char c : wert)
        stellen += c != '-' && c != t ? 1 : 0;
    // The limit of 15 digits stands in only where no maximal length is set.
    if (stellen > 15 && maxLaengePruefung_ == -1) {
        // Not sent through melde, which would put the unset maximum -1 into the text.
        const std::string text = RegelStringUtils::ersetzeAlle(getFormatFehlertext(6, kontext), "<maxLength>", "15");
        return reportFormatFehler(K::stelligkeitZuLang, text, kontext);
    }

    // The value has the shape of a number here, so it is zero exactly when all its digits are.
    const bool istNull = wert.find_first_of("123456789") == std::string::npos;
    const bool hatMinus = wert.find('-') != std::string::npos;
    // A zero with a minus is refused even where both zero and signs are allowed. Where signs are
    // allowed but zero is not, "-0" goes on to the later zero check.
    if (istNull && nullErlaubt_ && vorzeichen_ && hatMinus)
        return melde(kontext, K::zahlNullEnthaeltVorzeichen, Pruefart::NullMitVorzeichen, t);
    if (!vorzeichen_ && hatMinus) {
        // For a money amount that may be neither zero nor signed, "-0,00" is reported as zero; a
        // plain number is reported for its sign.
        if (istNull && !nullErlaubt_ && !istZahl_)
            return melde(kontext, K::zahlIstNull, Pruefart::Null, t);
        return melde(kontext, K::zahlMitVorzeichen, Pruefart::Vorzeichen, t);
    }

    const std::string::size_type trennerPos = wert.find(t);
    const bool hatTrenner = trennerPos != std::string::npos;
    // Whole numbers only. With both settings at -1 neither this check nor the next applies, and
    // the separator is optional.
    if (nachkommastellen_ == 0 && maxNachkommastellen_ <= 0 && hatTrenner)
        return melde(kontext, K::zahlHatDezimalTrenner, Pruefart::HatTrenner, t);
    if (nachkommastellen_ > 0 && !hatTrenner)
        return melde(kontext, K::zahlOhneDezimalTrenner, Pruefart::OhneTrenner, t);

    // The conditions repeat those under which the constructor built each layout, so a change must
    // be made in both places.
    bool nachkommaFalsch = false;
    if (nachkommastellen_ > 0 && maxNachkommastellen_ == -1)
        nachkommaFalsch = !passt(wert.data(), wert.size(), exakt_[k]);
    else if (maxNachkommastellen_ > 0 && nachkommastellen_ == 0)
        nachkommaFalsch = !passt(wert.data(), wert.size(), bisMax_[k]);
    else if (maxNachkommastellen_ > 0 && nachkommastellen_ > 0)
        nachkommaFalsch = !passt(wert.data(), wert.size(), vonBis_[k]);
    if (nachkommaFalsch)
        return melde(kontext, K::zahlFalscheAnzahlNachkommastellen, Pruefart::Nachkommastellen, t);

    // -1 means no limit. The part passed on still holds the minus, which the layout allows without
    // counting it: with a limit of 3, "-123,45" is tested as "-123" and fits.
    if (vorkommastellen_ >= 0 && !passt(wert.data(), hatTrenner ? trennerPos : wert.size(), vorkomma_))
        return melde(kontext, K::zahlZuvieleVorkommastellen, Pruefart::Vorkommastellen, t);

    // Comes after the shape checks, so with two required places "0,0" is reported for its decimal
    // places, not as zero.
    if (istNull && !nullErlaubt_)
        return melde(kontext, K::zahlIstNull, Pruefart::Null, t);

    if (!fuehrendeNullen_) {
        const std::size_t p = !wert.empty() && (wert[0] == '+' || wert[0] == '-') ? 1 : 0;
        // A single zero is no leading zero, neither alone nor before the separator: "0" and "0,5"
        // pass, "05" and "-05" are reported. The position skips the sign.
        if (wert.size() > p + 1 && wert[p] == '0' && wert[p + 1] != t)
            return melde(kontext, K::zahlHatFuehrendeNullen, Pruefart::FuehrendeNullen, t);
    }

    // Unlike the digit count above, this length includes sign and separator: "-1,50" has 5.
    const auto laenge = static_cast<long long>(wert.size());
    if (minLaengePruefung_ != -1 && laenge < minLaengePruefung_)
        return melde(kontext, K::zahlZuKurz, Pruefart::ZuKurz, t);
    if (maxLaengePruefung_ != -1 && laenge > maxLaengePruefung_)
        return melde(kontext, K::zahlZuLang, Pruefart::ZuLang, t);

    // The exact value is compared only now that length and digits are bounded, and as decimal text,
    // so that no value overflows.
    if (minimumPruefen_ && vergleicheDezimal(leseDezimal(wert), leseDezimal(minWert_)) < 0)
        return melde(kontext, K::zahlZuKlein, Pruefart::ZuKlein, t);
    // Both limits belong to the allowed range: with a maximum of "100" the value "100,00" passes.
    if (maximumPruefen_ && vergleicheDezimal(leseDezimal(wert), leseDezimal(maxWert_)) > 0)
        return melde(kontext, K::zahlZuGross, Pruefart::ZuGross, t);
    return 0;
}

// Depends on the settings alone, not on the value, and uses the decimal places as the constructor
// adjusted them.
std::int32_t FormatDefinitionZahl::meldungsnummer(Pruefart art) const
{
    const bool v = vorzeichen_;
    const int n = nachkommastellen_;
    const int m = maxNachkommastellen_;
    // Only exactly 2 as the number of places makes a money amount a cent amount, whatever the
    // maximum says.
    const Meldungsspalte spalte = istZahl_ ? Meldungsspalte::Zahl
                                  : n == 2 ? Meldungsspalte::Centbetrag
                                           : Meldungsspalte::Geldbetrag;
    const auto nach = [spalte](int zahl, int cent, int geld) {
        return spalte == Meldungsspalte::Zahl ? zahl : spalte == Meldungsspalte::Centbetrag ? cent : geld;
    };
    switch (art) {
    case Pruefart::Zeichen:
    case Pruefart::OhneTrenner:
    case Pruefart::Nachkommastellen: {
        // For plain numbers: 0 places without a maximum give 1, any positive maximum gives 4, 2
        // places without a maximum give 3 with signs allowed and 2 without, and unset places
        // without a maximum give 5.
        const int zahl = n == 0 && m == -1 ? 1 : m > 0 ? 4 : n > 0 ? (v ? 3 : 2) : 5;
        return nach(zahl, v ? 35 : 34, v ? 23 : 22);
    }
    case Pruefart::ZuLang: return nach(19, 43, 31);
    case Pruefart::Vorzeichen: return nach(7, 36, 24);
    // Where signs are not allowed, a plus gets the same number as a minus.
    case Pruefart::Plus: return nach(v ? 8 : 7, v ? 37 : 36, v ? 25 : 24);
    // The kind of number plays no part here, only whether signs are allowed.
    case Pruefart::Null: return v ? 16 : 15;
    case Pruefart::FuehrendeNullen: return nach(17, 41, 29);
    case Pruefart::HatTrenner: return nach(9, 34, v ? 23 : 22);
    case Pruefart::Vorkommastellen:
        return nach(n == 0 && m <= 0 ? (v ? 14 : 13) : (v ? 12 : 11), v ? 40 : 39, v ? 28 : 27);
    case Pruefart::NullMitVorzeichen: return nach(10, 38, 26);
    case Pruefart::ZuKurz: return nach(18, 42, 30);
    case Pruefart::ZuKlein: return nach(20, 44, 32);
    case Pruefart::ZuGross: return nach(21, 45, 33);
    }
    // Reached only by a Pruefart without a case; leaving out a default lets a compiler warn of
    // one.
    return 0;
}

// Fills every placeholder whatever the finding is, so the message templates can use any of them.
std::int32_t FormatDefinitionZahl::melde(const FormatpruefungKontext& kontext, const std::string& fehlerId,
                                         Pruefart art, char t) const
{
    using RegelStringUtils::ersetzeAlle;
    std::string text = getFormatFehlertext(meldungsnummer(art), kontext);
    text = ersetzeAlle(text, "<decimalSeparator>", std::string(1, t));
    // Names the separator that is not in force: with "." set, the text speaks of commas.
    text = ersetzeAlle(text, "<decimalSeparatorInvalid>", t == '.' ? "Kommata" : "Punkte");
    text = ersetzeAlle(text, "<zeros>", nullen_);
    text = ersetzeAlle(text, "<numberOfDecimalPlaces>", std::to_string(nachkommastellen_));
    text = ersetzeAlle(text, "<maxNumberOfDecimalPlaces>", std::to_string(maxNachkommastellen_));
    text = ersetzeAlle(text, "<numberOfDigitsBeforeDecimalPoint>", std::to_string(vorkommastellen_));
    // An unset limit would show as -1, but ZuKurz and ZuLang are reported only when their limit is
    // set.
    text = ersetzeAlle(text, "<minLength>", std::to_string(minLaengePruefung_));
    text = ersetzeAlle(text, "<maxLength>", std::to_string(maxLaengePruefung_));
    text = ersetzeAlle(text, "<minValue>", minWert_);
    text = ersetzeAlle(text, "<maxValue>", maxWert_);
    return reportFormatFehler(fehlerId, text, kontext);
}

std::string FormatDefinitionZahl::getNullwert(const IMetaDataValidierung& meta,
                                              const DarstellungsInformation& info) const
{
    // Built also when no separator is needed, so that invalid settings always raise.
    const DarstellungsEinstellungen einstellungen(meta.getDezimaltrenner(), info, meta.getVeranlagungsJahr());
    // Only a fixed number of places adds zeros: 2 places with "," give "0,00", while a mere
    // maximum gives "0".
    if (nullen_.empty())
        return "0";
    return "0" + std::string(1, einstellungen.getDezimalTrenner()) + nullen_;
}

std::string FormatDefinitionZahl::konvertiere(const std::string& wert, const DarstellungsEinstellungen& darstellung,
                                              bool nachDarstellung, const IDefdatenSteuernummer*) const
{
    // Without a configured separator both forms are the same.
    if (wert.empty() || !darstellung.istDezimalTrennerGesetzt())
        return wert;
    const char standard = darstellung.getStandardDezimalTrenner();
    const char gesetzt = darstellung.getDezimalTrenner();
    // Swaps characters without checking the number: with "." as standard and "," configured, "1.5"
    // becomes "1,5" and the other direction restores it.
    return nachDarstellung ? RegelStringUtils::ersetzeZeichen(wert, standard, gesetzt)
                           : RegelStringUtils::ersetzeZeichen(wert, gesetzt, standard);
}

} // namespace tarvikrules_27_0
