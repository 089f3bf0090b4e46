#pragma once

// Stand-in format definitions for the tests of the validation run: a common base that has no
// attributes and no zero text, and a format that reacts to marker values. The metadata view and the
// logger of these tests are the shared ones.

#include "rules/meta/FormatpruefungKontext.h"
#include "rules/meta/IFormatDefinition.h"
#include "rules/run/FormaleFehlerTexte.h"
#include "rules/values/RegelStringUtils.h"
#include "support/AufzeichnenderLogger.h"
#include "support/FakeMetaDataValidierung.h"

#include <boost/any.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
namespace test {

// A format of the given kind number without attributes and with an empty zero text; Basis is
// IFormatDefinition or one of its kinds.
template <class Basis = IFormatDefinition>
class StandInFormatBasis : public Basis {
public:
    explicit StandInFormatBasis(std::int32_t typ) : typ_(typ) {}

    const boost::any& getWert(const std::string&) const override
    {
        static const boost::any leer;
        return leer;
    }
    std::string getNullwert(const IMetaDataValidierung&, const DarstellungsInformation&) const override
    {
        return "";
    }
    std::int32_t getTyp() const override { return typ_; }

private:
    std::int32_t typ_;
};

// A text format that accepts every value except the markers "FALSCH" (a formal error with the text of
// number 1) and "TESTID" (a test identification number); the internal form has "." in place of ",".
// Records every value it checks.
class TestFormat : public StandInFormatBasis<> {
public:
    TestFormat() : StandInFormatBasis(1) {}

    std::int32_t pruefe(const FormatpruefungKontext& kontext, const IMetaDataValidierung&) const override
    {
        gepruefteWerte.push_back(kontext.getWert());
        if (kontext.getWert() == "FALSCH")
            return reportFormatFehler(IFormaleFehlerConstants::zahlHatUngueltigeZeichen,
                                      getFormatFehlertext(1, kontext), kontext);
        if (kontext.getWert() == "TESTID")
            return reportFormatFehler(IFormaleFehlerConstants::testIDNummer,
                                      "Feld '$<fieldName>$': Test-Identifikationsnummer.", kontext);
        return 0;
    }
    std::string konvertiere(const std::string& wert, const DarstellungsEinstellungen&, bool,
                            const IDefdatenSteuernummer*) const override
    {
        return RegelStringUtils::ersetzeAlle(wert, ",", ".");
    }

    mutable std::vector<std::string> gepruefteWerte;
};

} // namespace test
} // namespace tarvikrules_27_0
