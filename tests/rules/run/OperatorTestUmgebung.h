#pragma once

// A small run for the tests of the controller's list, comparison and date operators: the shared
// metadata view over a few fields with stand-in formats (number, text, date, date range), a check
// context filled as the formal check would fill it, and a controller whose index mask the test can set.

#include "LaufTestHilfen.h"
#include "rules/meta/FormatDefinitionArten.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/run/CheckKontext.h"
#include "rules/run/RuntimeController.h"
#include "rules/values/DatumBereichGrenze.h"
#include "rules/values/LoggerImpl.h"
#include "rules/values/ValidationLogger.h"
#include "rules/values/XALDate.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {
namespace optest {

// Accepts every value and converts nothing; only its kind number matters to the operators.
class StandInFormat : public test::StandInFormatBasis<> {
public:
    using StandInFormatBasis::StandInFormatBasis;

    std::int32_t pruefe(const FormatpruefungKontext&, const IMetaDataValidierung&) const override { return 0; }
};

// A date after a pattern, optionally partly known.
class StandInDatum : public test::StandInFormatBasis<IFormatDefinitionDatum> {
public:
    StandInDatum(std::string muster, bool teilbekannt)
        : StandInFormatBasis(2), muster_(std::move(muster)), teilbekannt_(teilbekannt)
    {
    }

    std::int32_t pruefe(const FormatpruefungKontext&, const IMetaDataValidierung&) const override { return 0; }
    std::string getFormat() const override { return muster_; }
    bool istTeilbekannt() const override { return teilbekannt_; }

private:
    std::string muster_;
    bool teilbekannt_;
};

// A range of two dates of one pattern joined by a separator.
class StandInDatumBereich : public StandInDatum {
public:
    StandInDatumBereich(std::string muster, std::string trenner, int jahreswechselArt)
        : StandInDatum(std::move(muster), false), trenner_(std::move(trenner)), art_(jahreswechselArt)
    {
    }

    std::int32_t getTyp() const override { return 3; }
    bool istBereich() const override { return true; }
    std::string getTrenner() const override { return trenner_; }
    int getJahreswechselArt() const override { return art_; }

private:
    std::string trenner_;
    int art_;
};

// Fields by unique name: A, B, C numbers of /USt2A; T, U texts of /USt2A; D a date, DT a partly known
// date, R a date range "dd.MM-dd.MM" over the year change, all of /UN; S a number of /UR with USBs.
// Dates are completed with the end of 2012.
class OperatorMeta : public test::FakeMetaDataValidierung {
public:
    OperatorMeta()
    {
        vzFuerDatumsErgaenzung = boost::gregorian::date(2012, 12, 31);
        for (const char* name : {"A", "B", "C"})
            feld(name, std::string("/USt2A/Zahlen/") + name, -2, &zahl_);
        for (const char* name : {"T", "U"})
            feld(name, std::string("/USt2A/Texte/") + name, -2, &text_);
        feld("D", "/UN/Daten/D", -2, &datum_);
        feld("DT", "/UN/Daten/DT", -2, &teilbekannt_);
        feld("R", "/UN/Daten/R", -2, &bereich_);
        feld("S", "/UR/Objekt/S", 9, &zahl_);
    }

private:
    void feld(const std::string& name, const std::string& pfad, int maxUsb, IFormatDefinition* format)
    {
        FakeMetaDataValidierung::feld(name, pfad, {9, 99}, maxUsb, format, 99);
    }

    StandInFormat zahl_{FORMAT_ART_ZAHL};
    StandInFormat text_{1};
    StandInDatum datum_{"dd.MM.yyyy", false};
    StandInDatum teilbekannt_{"dd.MM.yyyy", true};
    StandInDatumBereich bereich_{"dd.MM", "-", 1};
};

// The controller of the tests: records why a rule was skipped and lets the test set a partial check.
class TestController : public RuntimeController {
public:
    using RuntimeController::RuntimeController;

    void logRegelNichtAusgewertet(const std::string& grund) override { gruende.push_back(grund); }
    void setzeIndexMaske(const IndexMaske& maske) { indexMaske_ = maske; }

    std::vector<std::string> gruende;
};

// A check context filled as the formal check fills it, and the controller over it.
struct Umgebung {
    OperatorMeta meta;
    LoggerImpl stumm;
    ValidationLogger logger{&stumm};
    ValidierungsModus modus;
    CheckKontext kontext{&meta};
    TestController controller{nullptr, &kontext, &logger, &modus, &meta};

    // Registers the value (already in the internal form) under the run's USB number; indices without
    // the USB.
    void setze(const std::string& name, const std::vector<int>& indizes, const std::string& wert, int usb = -2)
    {
        IdentifierImpl feld(name, indizes, usb);
        if (meta.getMaxUSB(name) != -2)
            kontext.getUsbRegister().registriereUsb(feld, wert);
        feld.setUsb(kontext.getUsbRegister().getUsbNummer(feld));
        kontext.setWert(feld, wert, wert);
        kontext.registerFeld(feld);
    }

    // Values of one field in the rows 1, 2, ...; an empty text leaves the row without a value.
    void zeilen(const std::string& name, const std::vector<std::string>& werte)
    {
        for (std::size_t i = 0; i < werte.size(); ++i)
            if (!werte[i].empty())
                setze(name, {1, static_cast<int>(i) + 1}, werte[i]);
    }

    // An occurrence with a formal error: no value, excluded from the rules.
    void schliesseAus(const std::string& name, const std::vector<int>& indizes)
    {
        kontext.addFormalFehlerFeld(IdentifierImpl(meta.getPfadName(name), indizes, -2));
        kontext.schliesseFormalFehlerAus();
    }

    // A partial check: the mask iterates every position; only the registered occurrences are evaluable.
    void teilpruefung(const std::vector<IdentifierImpl>& auswertbar)
    {
        for (const IdentifierImpl& feld : auswertbar)
            kontext.registriereUsbIndexFeld(feld);
        controller.setzeIndexMaske(IndexMaske(std::vector<bool>(3, true)));
    }
};

inline const std::vector<int> KEIN_BEZUG{-2, 1, 1};

inline XALDate tag(int jahr, int monat, int tag_, bool kannSichAendern = false, bool nichtRelevant = false)
{
    return XALDate(boost::gregorian::date(jahr, monat, tag_), kannSichAendern, nichtRelevant);
}

inline XALDate keinDatum(bool kannSichAendern = false, bool nichtRelevant = false)
{
    return XALDate(boost::gregorian::date(boost::gregorian::not_a_date_time), kannSichAendern, nichtRelevant);
}

// A number with flags from a decimal text.
inline XALRationalNumber wert(const std::string& dezimal, bool nichtRelevant = false, bool groesser = false,
                              bool kleiner = false)
{
    return XALRationalNumber(RationalNumber(dezimal), nichtRelevant, groesser, kleiner);
}

// A number with its flags in the stream form, such as "[zahl: 5/1;nichtPruefungsrelevant: 0;...]".
inline std::string text(const XALRationalNumber& zahl)
{
    std::ostringstream out;
    out << zahl;
    return out.str();
}

// The number of a decimal text with the flags given as "n" (not relevant), "g" (may grow), "k" (may
// shrink), in stream form.
inline std::string zahl(const std::string& wert, const std::string& flags = "")
{
    return text(XALRationalNumber(RationalNumber(wert), flags.find('n') != std::string::npos,
                                  flags.find('g') != std::string::npos, flags.find('k') != std::string::npos));
}

// "2012-08-15" or "kein", then " a" when kannSichAendern and " n" when nichtPruefungsrelevant.
inline std::string text(const XALDate& datum)
{
    std::string ergebnis = "kein";
    if (!datum.getDatum().is_special()) {
        char puffer[32];
        std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02d", static_cast<int>(datum.getDatum().year()),
                      static_cast<int>(datum.getDatum().month()), static_cast<int>(datum.getDatum().day()));
        ergebnis = puffer;
    }
    if (datum.kannSichAendern())
        ergebnis += " a";
    if (datum.isNichtPruefungsrelevant())
        ergebnis += " n";
    return ergebnis;
}

} // namespace optest
} // namespace tarvikrules_27_0
