// The whole form check: XAValidator_zupo_50_2012::checkAll over a declaration whose values come
// from the input, starting from an empty or from a correct declaration. Whatever the values,
// the run ends normally and reports only entries with a rule, an id and a text.

#include "fuzz/FuzzTarget.h"
#include "generated/zupo_50_2012/Formular50Fixture.h"
#include "rules/values/DatumsUtils.h"

#include <string>

using namespace tarvikrules_27_0;
using zupo::fuzz::require;

ZUPO_FUZZ_TARGET(form_check)
{
    static const bool fixedToday = (DatumsUtils::setzeHeuteFuerTest(boost::gregorian::date(2013, 6, 30)), true);
    static_cast<void>(fixedToday);
    zupo::fuzz::Input input(data, size);
    const std::uint8_t choice = input.byte();
    formular50::Erklaerung declaration = choice & 1 ? formular50::korrekteErklaerung() : formular50::Erklaerung();
    // Records: field, row, then the value up to a line feed; an empty value removes the field.
    while (!input.empty()) {
        const MetaFeldSatz& record = zupo_50_2012::FELDSAETZE[input.byte() % zupo_50_2012::ANZAHL_FELDER];
        const int rows = record.MaxZeile > 0 ? record.MaxZeile : 1;
        const int row = 1 + input.byte() % (rows + 1); // one row past the last, too
        const std::string value = input.text('\n');
        if (value.empty()) {
            declaration.entferne(record.UniqueName);
        } else {
            declaration.setze(record.UniqueName, value, row);
        }
    }
    formular50::Lauf run(declaration);
    run.modus.pruefungsart = (choice >> 1) % 3;
    run.modus.regelart = (choice >> 3) % 3;
    run.modus.aktuellesDatumFuerTest = boost::gregorian::date(2013, 6, 30);
    run.logger.debugAn = choice & 0x20;
    run.pruefe();
    for (const ErgebnisFacadeEintrag& entry : run.ergebnis.getEintraege()) {
        require(!entry.id.empty() && !entry.regel.empty() && !entry.text.empty(),
                "entry without id, rule or text: " + entry.id + " " + entry.regel);
        require(entry.art == 0 || entry.art == 1, "entry kind");
    }
    if (!run.logger.fehlerTexte.empty()) {
        require(false, "the run logged an error: " + run.logger.fehlerTexte.front());
    }
    return 0;
}
