// Hand-written: the form's code around the generated tables and rules of this folder.
#pragma once

#include "generated/zupo_50_2012/Regelfakten_zupo_50_2012.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/run/MainValidatorController.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/ValidationLogger.h"
#include "rules/values/XALDate.h"
#include "rules/values/XALRationalNumber.h"
#include "rules/values/XALString.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace zupo_50_2012 {

// Condition results of the run's operators: 0 holds, 1 holds but may still change, 2 does not hold.
// No rule of the form tells 0 and 1 apart.
inline bool gilt(int ergebnis)
{
    return ergebnis != 2;
}

// The operators the rule set calls outside the rule bodies.
namespace operatoren {

inline int existiertInstanz(tarvikrules_27_0::RuntimeController& controller, const std::string& entitaet, int instanz,
                            int usb)
{
    int ergebnis = 2;
    return controller.existiertInstanz(ergebnis, entitaet, instanz, usb);
}

inline tarvikrules_27_0::Zeitstempel getAktuelleZeit(tarvikrules_27_0::RuntimeController& controller)
{
    return controller.getAktuelleZeit();
}

inline void logRegelAusgefuehrt(tarvikrules_27_0::RuntimeController& controller, const std::string& regel, int instanz,
                                const tarvikrules_27_0::Zeitstempel& start)
{
    controller.logRegelAusgefuehrt(regel, instanz, start);
}

} // namespace operatoren

// The two operands of a comparison, read left to right (a braced list keeps that order). Built by a
// constructor, not as an aggregate: g++ 12 destroys a member of an aggregate temporary outside its lifetime
// when the next operand raises inside a condition's "&&".
template <typename Wert>
struct Operanden {
    Operanden(const Wert& l, const Wert& r) : links(l), rechts(r) {}

    Wert links;
    Wert rechts;
};

// A rule condition's view of the controller at the index combination being evaluated. Every field
// spec and list is a text of specs such as "3002601@-2@1@1" joined by ","; every term answers whether
// it holds.
class Auswertung {
public:
    Auswertung(tarvikrules_27_0::MainValidatorController& controller, const std::vector<int>& indizes,
               const std::string& fehlerfeld)
        : controller_(controller), indizes_(indizes), fehlerfeld_(fehlerfeld)
    {
    }

    bool alleGefuellt(const std::string& liste)
    {
        int ergebnis = 2;
        return gilt(controller_.alleGefuellt(ergebnis, indizes_, liste));
    }
    bool keinerGefuellt(const std::string& liste)
    {
        int ergebnis = 2;
        return gilt(controller_.keinerGefuellt(ergebnis, indizes_, liste));
    }
    bool einerGefuellt(const std::string& liste)
    {
        int ergebnis = 2;
        return gilt(controller_.einerGefuellt(ergebnis, indizes_, liste));
    }
    bool mehrereGefuellt(const std::string& liste)
    {
        int ergebnis = 2;
        return gilt(controller_.mehrereGefuellt(ergebnis, indizes_, liste));
    }
    bool nichtAlleGefuellt(const std::string& liste)
    {
        int ergebnis = 2;
        return gilt(controller_.nichtAlleGefuellt(ergebnis, indizes_, liste));
    }
    bool ungleichGefuellt(const std::string& liste)
    {
        int ergebnis = 2;
        return gilt(controller_.ungleichGefuellt(ergebnis, indizes_, liste));
    }

    // Instance 1 of the entity, without Untersachbereich.
    bool existiertInstanz(const std::string& entitaet)
    {
        return gilt(operatoren::existiertInstanz(controller_, entitaet, 1, -2));
    }
    bool fehltInstanz(const std::string& entitaet)
    {
        int ergebnis = 2;
        return gilt(controller_.fehltInstanz(ergebnis, entitaet, 1, -2));
    }

    // Asked for the rule's error field at the current combination.
    bool checkApplikationsbedingung(const std::string& name)
    {
        int ergebnis = 2;
        return gilt(controller_.checkApplikationsbedingung(
            ergebnis, name, tarvikrules_27_0::IdentifierImpl::ausUsbUndIndizes(fehlerfeld_, indizes_)));
    }

    tarvikrules_27_0::XALRationalNumber getZahl(const std::string& spec)
    {
        return controller_.getZahl(controller_.createIdentifier(indizes_, spec));
    }
    tarvikrules_27_0::XALString getString(const std::string& spec)
    {
        return controller_.getString(controller_.createIdentifier(indizes_, spec));
    }
    tarvikrules_27_0::XALString teilString(const std::string& spec, int von, int bis)
    {
        return controller_.teilString(controller_.createIdentifier(indizes_, spec), von, bis);
    }
    tarvikrules_27_0::XALRationalNumber teilStringAlsZahl(const std::string& spec, int von, int bis)
    {
        return controller_.teilStringAlsZahl(controller_.createIdentifier(indizes_, spec), von, bis);
    }
    tarvikrules_27_0::XALDate getDatumBereichAnfang(const std::string& spec)
    {
        return controller_.getDatumBereichAnfang(controller_.createIdentifier(indizes_, spec));
    }
    tarvikrules_27_0::XALDate getDatumBereichEnde(const std::string& spec)
    {
        return controller_.getDatumBereichEnde(controller_.createIdentifier(indizes_, spec));
    }
    tarvikrules_27_0::XALRationalNumber summe(const std::string& liste) { return controller_.summe(indizes_, liste); }
    // A number constant of the condition, all flags clear.
    static tarvikrules_27_0::XALRationalNumber zahl(const char* text)
    {
        return tarvikrules_27_0::XALRationalNumber(std::string(text));
    }

    bool vergleicheZahlen(int code, const Operanden<tarvikrules_27_0::XALRationalNumber>& werte)
    {
        return gilt(controller_.vergleicheZahlen(code, werte.links, werte.rechts));
    }
    bool vergleicheDaten(int code, const Operanden<tarvikrules_27_0::XALDate>& werte)
    {
        return gilt(controller_.vergleicheDaten(code, werte.links, werte.rechts));
    }
    bool vergleicheStrings(int code, const tarvikrules_27_0::XALString& links, const std::string& rechts)
    {
        return gilt(controller_.vergleicheStrings(code, links, rechts));
    }

private:
    tarvikrules_27_0::MainValidatorController& controller_;
    const std::vector<int>& indizes_;
    const std::string& fehlerfeld_;
};

// The body of every rule: makes the rule current, evaluates the condition at its single index
// combination (Untersachbereich -2, indices 1 and 1) and reports the rule's message when it holds. A
// std::runtime_error while evaluating or reporting becomes one evaluation-error entry on the error field;
// other exceptions leave the rule.
template <typename Bedingung>
void pruefeRegel(tarvikrules_27_0::RuntimeController& controller, const RegelFakt& regel, Bedingung bedingung)
{
    auto& hauptController = dynamic_cast<tarvikrules_27_0::MainValidatorController&>(controller);
    hauptController.setAktuelleRegel(regel.pfad, tarvikrules_27_0::REGELART_FEHLER, false);
    // The rule's index range from (-2, 1, 1) to (-2, 1, 1) has this one combination: walking it is
    // evaluating the condition there once.
    static const std::vector<int> kombination{-2, 1, 1};
    const std::string fehlerfeld = regel.fehlerfeld;
    try {
        Auswertung auswertung(hauptController, kombination, fehlerfeld);
        if (bedingung(auswertung)) {
            hauptController.reportFehler(fehlerfeld, kombination, regel.nummer, regel.meldung);
        }
    } catch (const std::runtime_error& fehler) {
        hauptController.reportAuswertungsfehler(
            tarvikrules_27_0::IdentifierImpl::ausUsbUndIndizes(fehlerfeld, kombination), regel.nummer, fehler);
    }
}

} // namespace zupo_50_2012
