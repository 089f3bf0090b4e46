/*
 * Gives a test a ready-made printout that a fixation can evaluate at once, and reads back what the
 * fixation stored. The constructor resets the host fakes, fills block, case, office service and
 * parameters, and then puts a print view over them, which the registered data service hands to the
 * fixation. The view works on the same objects, so a test may still change block or case after
 * construction and before evaluate. Results land in the export map or in the global store, and
 * each has its own reader.
 */
#pragma once
// A print state as the print library hands it to a fixation: a declaration block behind a print
// view, the case information, a tax-office service, the global store and the template's
// fixation parameters.

#include "comp/zupoxal2/data/PrintDaten.h"
#include "comp/zupoxal2/data/XALDaten.h"
#include "comp/zupoxal2/data/XALIdentifier.h"
#include "generated/zupo_50_2012/XAValidator_zupo_50_2012.h"
#include "platform/print2/zupoprint2.h"
#include "tests/support/FakeFallinformation.h"
#include "tests/support/FakeFinanzamtsdatenService.h"
#include "tests/support/HostFakes.h"

#include <map>
#include <memory>
#include <string>

namespace zupo::test {

namespace p2 = zupoprint2;

// One validator is built on the first call and shared by the views, so its address stays valid for
// as long as tests run.
inline zupo_50_2012::XAValidator_zupo_50_2012& validator2012()
{
    static zupo_50_2012::XAValidator_zupo_50_2012 validator;
    return validator;
}

// The view, with further field numbers mapped to paths (for fields the form does not know).
class DruckDatenMitZusatz : public zupo::xal2::PrintDaten {
public:
    using zupo::xal2::PrintDaten::PrintDaten;
    std::map<std::string, std::string> zusatzPfade;

    // The additional paths are asked first, so an entry here also takes precedence over a path the
    // form itself has. Other numbers are left to the base class.
    bool getPfadName(const std::string& feldname, std::string& pfadname) const override
    {
        const auto it = zusatzPfade.find(feldname);
        if (it == zusatzPfade.end())
            return zupo::xal2::PrintDaten::getPfadName(feldname, pfadname);
        pfadname = it->second;
        return true;
    }
};

// The order of the members matters: the view gets the addresses of block, case and office service,
// and the state's service gets the address of the view. Destruction runs backwards, so the users
// go before the objects they point to.
struct FixierungsUmgebung {
    zupo::xal2::XALErklDaten block;
    FakeFallinformation fall;
    FakeFinanzamtsdatenService finanzamt;
    std::unique_ptr<DruckDatenMitZusatz> daten;
    p2::BaseIntrusivePtr<p2::FormatState> state{new p2::FormatState()};
    p2::BaseIntrusivePtr<p2::FormatStateVariables> global;
    p2::SimplyTypedMap parameter;
    p2::SimplyTypedMap exports;

    FixierungsUmgebung()
    {
        // Clears what an earlier environment left in the log. A second environment within one test
        // therefore discards the lines of the first.
        resetHost();
        block.setZeitraum("2012");
        block.setStNr("9198012345678");
        block.setOrdNrArt("S");
        block.setID("ABC");
        block.setUnterfallart("50");
        block.setVorgang("01");
        block.setTeleNummer("T123");
        block.setCopyright("(C) Muster");
        block.setEmpfaengerId("F");
        block.setEmpfaenger("9198");
        block.setRueckuebermittlungBescheid("nein");
        feld("/USt2A/Nicht_zugeordnet/3000901", "Muster GmbH");
        feld("/USt2A/Nicht_zugeordnet/3002501", "Berater");
        feld("/USt2A/Nicht_zugeordnet/3002505", "0891234");
        feld("/USt2A/Nicht_zugeordnet/3002901", "31.05.2013");
        fall.herstellerId = "74931";
        fall.dateinamenteil = "USt_";
        fall.testmerker = "";
        fall.versandart = "ELSTER";
        // The blanks at both ends make visible whether a fixation trims the converted number.
        finanzamt.konvertierteSteuernummern["9198012345678"] = " 198/012/345678 ";
        finanzamt.finanzaemter["9198"].texte = {"Musterstadt", "Abt. II"};
        for (const auto& [name, wert] : std::map<std::string, std::string>{
                 {"1030_lang", "L1030"},
                 {"1030_kurz", "K1030"},
                 {"1030_unterschriftlinie", "Datum, eigenhändige Unterschrift des Unternehmers"},
                 {"1031_lang", "L1031"},
                 {"1031_kurz", "K1031"},
                 {"feldid.stpfl1.vorname", "3000902"},
                 {"feldid.stpfl1.nachname", "3000901"},
                 {"prefix.steuernummer", "Steuernummer "},
                 {"prefix.ordnungsbegriff", "Ordnungsbegriff "},
                 {"prefix.programmversion", "gedruckt mit TARVIK:"},
                 {"schluesselbereich.prefixFuerSteuerIds", "ID: "},
                 {"mitwirkung.telefon.feldid", "3002505"},
                 {"mitwirkung.telefon.prefixWennNumerisch", "Telefon: "},
                 {"ordnungsbegriff.text.stb_erste_seite_druck", "siehe Seite 2 ff."},
                 {"mitwirkung.berater", "Berater-Satz"}})
            parameter.setStringVariable(name, wert);
        daten = std::make_unique<DruckDatenMitZusatz>(&block, 0, 1, &validator2012(), &fall, "aus.pdf", &finanzamt);
        state->registerService(p2::DATASET_SERVICE_ZUPODATA, new p2::DataSetServiceZUPODataImpl(daten.get()));
        // Fetches the store the state itself holds, so values set through global are the ones the
        // fixation reads.
        state->getVariables(global, p2::SCOPE_GLOBAL);
        global->setIntVariable(p2::ZUPOPRINT2_CONTEXT_PRINT_MODE, p2::PRINT_MODE_LIVE);
        global->setStringVariable(p2::ZUPOPRINT2_VAR_BETRIEBSMODUS, "2");
    }

    void feld(const std::string& pfad, const std::string& wert)
    {
        // A second call with the same path replaces the value, which lets a test override the
        // constructor's fields.
        block.setWert(zupo::xal2::XALIdentifier(pfad, {1, 1}), wert);
    }

    std::string export_(const std::string& name) const
    {
        std::string wert = "<fehlt>";
        exports.getStringVariable(name, wert);
        return wert;
    }
    std::string globaleVariable(const std::string& name) const
    {
        std::string wert = "<fehlt>";
        global->getStringVariable(name, wert);
        return wert;
    }
    // The exports as name=value lines.
    std::map<std::string, std::string> alleExports() const
    {
        // Typed values are turned into text, so a whole printout can be compared at once and an
        // unexpected additional export is noticed too.
        std::map<std::string, std::string> alle;
        for (const auto& [name, wert] : exports.getEntries())
            alle[name] = wert.toString();
        return alle;
    }
};

} // namespace zupo::test
