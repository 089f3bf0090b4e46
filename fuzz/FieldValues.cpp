// Field values: the format definitions of form 50/2012 (one per descriptor of its field records)
// and one definition from a descriptor built of the input check a value; a value that passes is
// converted to the internal form and back. Then the fourteen predefined types and the 28 VAT-id validators.

#include "fuzz/FuzzTarget.h"
#include "generated/zupo_50_2012/Tabellen_zupo_50_2012.h"
#include "rules/checks/FakeDefdatenSteuernummer.h"
#include "rules/checks/FeldtypVordefiniertFabrik.h"
#include "rules/checks/FormatBeschreibungen.h"
#include "rules/checks/FormatFabrik.h"
#include "rules/checks/UstIdNrValidatorCache.h"
#include "rules/meta/FormatpruefungKontext.h"
#include "rules/meta/IErgebnis.h"
#include "rules/meta/IFormatDefinition.h"
#include "rules/meta/ValidierungsModus.h"
#include "rules/values/DarstellungsEinstellungen.h"
#include "rules/values/DarstellungsInformation.h"
#include "rules/values/DatumsUtils.h"
#include "rules/values/IdentifierImpl.h"
#include "rules/values/LoggerImpl.h"
#include "rules/values/ValidationLogger.h"
#include "support/FakeMetaDataValidierung.h"
#include "support/FeldtextDaten.h"

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace tarvikrules_27_0;
using zupo::fuzz::require;

namespace {

// Counts what a check reported; the receiver owns the identifiers.
class CountingSink : public IErgebnis {
public:
    int errors = 0;
    int hints = 0;
    bool wellFormed = true;

    void addHinweis(const std::string&, const std::string&, IIdentifier* a, IIdentifier* b, const std::string&,
                    std::int32_t) override
    {
        std::unique_ptr<IIdentifier> own(a), own2(b);
        ++hints;
    }
    void addFehler(const std::string& rule, const std::string& id, IIdentifier* a, IIdentifier* b,
                   const std::string& text, std::int32_t category) override
    {
        std::unique_ptr<IIdentifier> own(a), own2(b);
        ++errors;
        wellFormed = wellFormed && rule == "formalePruefung" && category == KATEGORIE_WERT_FEHLER && !id.empty()
                     && !text.empty();
    }
    std::int32_t getAnzahl(std::int32_t) override { return errors; }
};

// Host tax-number data for two federal states; remembers when a question had no answer, which is
// the host's fault and may end a check with an exception.
class HostData : public testhilfen::FakeDefdatenSteuernummer {
public:
    HostData()
    {
        formate[91] = testhilfen::FakeFormatierung("", 3, "/", 3, "/", 4, "");
        verfahren[91] = testhilfen::FakeVerfahren("11er-Verfahren", {0, 0, 0, 0, 0, 5, 4, 3, 2, 7, 6, 5});
        formate[11] = testhilfen::FakeFormatierung("0", 2, " ", 3, " ", 4, "");
        verfahren[11] = testhilfen::FakeVerfahren("modifiziertes 11er-Verfahren", {0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2});
        finanzaemter = {9181, 1127};
        laenderkuerzel = {"DE", "AT", "FR"};
    }
    const IFormatierung& getFormatierung(std::int32_t land) const override
    {
        unanswered = formate.count(land) == 0;
        return FakeDefdatenSteuernummer::getFormatierung(land);
    }
    const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(std::int32_t land, std::int32_t amt,
                                                                     std::int32_t teil) const override
    {
        unanswered = verfahren.count(land) == 0;
        return FakeDefdatenSteuernummer::getPruefziffernverfahren(land, amt, teil);
    }
    mutable bool unanswered = false;
};

HostData& hostData()
{
    static HostData data;
    data.protokoll.clear();
    data.unanswered = false;
    return data;
}

// The format definitions of every distinct descriptor of the form.
const std::vector<std::unique_ptr<IFormatDefinition>>& formDefinitions()
{
    static const std::vector<std::unique_ptr<IFormatDefinition>> definitions = [] {
        std::vector<std::unique_ptr<IFormatDefinition>> made;
        std::set<std::pair<std::int32_t, const void*>> seen;
        for (std::size_t i = 0; i < zupo_50_2012::ANZAHL_FELDER; ++i) {
            const MetaFeldSatz& record = zupo_50_2012::FELDSAETZE[i];
            if (seen.insert({record.formatArt, record.formatBeschreibung}).second) {
                made.emplace_back(erzeugeFormatDefinition(record.formatArt, record.formatBeschreibung));
                require(made.back() != nullptr, "no format definition for a field of the form");
            }
        }
        return made;
    }();
    return definitions;
}

DarstellungsInformation presentation(std::uint8_t choice)
{
    DarstellungsInformation info;
    if (choice & 1) {
        info.setze("DezimalTrenner", ".");
    }
    if (choice & 2) {
        info.setze("WertWahr", "J");
        info.setze("WertFalsch", "N");
    }
    if (choice & 4) {
        info.setze("DatumTrenner", "/");
        info.setze("DatumBereichTrenner", "~");
        info.setze("DatumReihenfolge", choice & 8 ? "JMT" : "TMJ");
        info.setze("DatumNullenOptional", choice & 16 ? "j" : "n");
    }
    if (choice & 32) {
        info.setze("KonvertiereEnumerationen", "true");
        info.setze("KonvertiereSteuernummer", "true");
    }
    return info;
}

// Checks one value; a value that passes is converted towards the presentation and back.
void checkValue(const IFormatDefinition& definition, const std::string& value, std::uint8_t choice)
{
    test::FakeMetaDataValidierung meta;
    const DarstellungsInformation info = presentation(choice);
    const DarstellungsEinstellungen settings(',', info, meta.veranlagungsJahr);
    LoggerImpl silent;
    ValidationLogger logger(&silent);
    CountingSink sink;
    const test::FeldtextDaten data("Feld Eins");
    const IdentifierImpl field("Betrag", 1, 1, -2);
    HostData& host = hostData();
    const bool hintsOnly = choice & 64;
    const FormatpruefungKontext context(value, field, sink, hintsOnly, settings, &host, logger, data, choice & 128);
    std::int32_t result = 0;
    try {
        result = definition.pruefe(context, meta);
    } catch (const std::runtime_error&) {
        require(host.unanswered, "check of '" + value + "' raised without a host fault");
        return;
    }
    require(result >= 0 && result <= 2, "check result " + std::to_string(result));
    require(sink.wellFormed && sink.hints == 0, "malformed entry for '" + value + "'");
    require(result == 0 ? sink.errors == 0 : sink.errors == (hintsOnly ? 0 : 1),
            "result " + std::to_string(result) + " with " + std::to_string(sink.errors) + " entries");
    if (result != 0) {
        return;
    }
    // A checked value is in the presentation form: the formal check takes it to the internal form,
    // from which the field metadata can take it back.
    try {
        const std::string internal = definition.konvertiere(value, settings, false, &host);
        static_cast<void>(definition.konvertiere(internal, settings, true, &host));
    } catch (const std::runtime_error& e) {
        require(host.unanswered, "conversion of the valid '" + value + "' raised: " + e.what());
    }
}

// The one date pattern of the descriptors with a year other than yyyy.
const char* const TWO_LETTER_YEAR = "d.M.yy";

// A descriptor of every kind from input bytes; texts of patterns from a fixed set, since every
// compiled pattern is kept for the life of the process.
class OwnDescriptor {
public:
    explicit OwnDescriptor(zupo::fuzz::Input& input)
    {
        // No group repeated without bound: the regular-expression engine recurses once per
        // repetition of a group, which a long value turns into a stack overflow. The form's own
        // patterns have no such group.
        static const char* const PATTERNS[] = {"", "X", "\\d+", "[A-Z]{2}[0-9]*", "(a|b)c?[a-z]*", "[^<>&]*"};
        static const char* const DATES[] = {"dd.MM.yyyy", "dd.MM.", "dd.MM", "MM.yyyy", "yyyyMMdd", TWO_LETTER_YEAR};
        static const char* const TYPES[] = {"IBAN", "BIC", "Steuernummer", "IDNr", "EMail", "UStIdNr", "DATUM_MMJJ"};
        kind_ = input.byte() % 7;
        const auto small = [&] { return static_cast<std::int32_t>(input.byte() % 40) - 2; };
        // The places before and after the separator as the generated descriptors have them (a
        // maximum of decimals never below their number), so the patterns stay few and valid.
        static const std::int32_t BEFORE[] = {-1, 3, 12};
        static const std::int32_t AFTER[][2] = {{0, 0}, {0, -1}, {2, 2}, {2, -1}, {-1, 4}, {0, 3}, {1, 5}};
        const std::int32_t before = BEFORE[input.byte() % 3];
        const auto* after = AFTER[input.byte() % 7];
        number_ = {bool(input.byte() & 1),
                   bool(input.byte() & 1),
                   bool(input.byte() & 1),
                   before,
                   after[0],
                   after[1],
                   small(),
                   small(),
                   small(),
                   small(),
                   bool(input.byte() & 1),
                   (input.byte() & 1) ? "-1000" : "",
                   (input.byte() & 1) ? "99999,99" : ""};
        text_ = {small(), small(), small(), small(), PATTERNS[input.byte() % 6], "Falsch", bool(input.byte() & 1)};
        date_ = {DATES[input.byte() % 6], bool(input.byte() & 1), input.byte() % 4};
        range_ = {DATES[input.byte() % 6], bool(input.byte() & 1), (input.byte() & 1) ? "-" : "", input.byte() % 3};
        yes_ = {"X"};
        yesNo_ = {"1", "2"};
        predefined_ = {small(), small(), TYPES[input.byte() % 7]};
    }

    // Null for a date pattern whose year is not written yyyy, which the definition refuses.
    std::unique_ptr<IFormatDefinition> make() const
    {
        const void* descriptors[] = {&number_, &text_, &date_, &range_, &yes_, &yesNo_, &predefined_};
        try {
            return std::unique_ptr<IFormatDefinition>(erzeugeFormatDefinition(kind_, descriptors[kind_]));
        } catch (const std::invalid_argument&) {
            const char* pattern = kind_ == FORMAT_DATUM           ? date_.muster
                                  : kind_ == FORMAT_DATUM_BEREICH ? range_.muster
                                                                  : "";
            require(std::string(pattern) == TWO_LETTER_YEAR, "a definition refused without a two-letter year");
            return nullptr;
        }
    }

private:
    std::int32_t kind_;
    FormatDatenZahl number_;
    FormatDatenString text_;
    FormatDatenDatum date_;
    FormatDatenDatumBereich range_;
    FormatDatenJa yes_;
    FormatDatenJaNein yesNo_;
    FormatDatenVordefiniert predefined_;
};

const char* const PREDEFINED[] = {"BIC",
                                  "Bundesfinanzamtsnummer",
                                  "Bundessteuernummer",
                                  "DATUM_MMJJ",
                                  "DATUM_TTMMJJ",
                                  "deutscheUStIdNr",
                                  "EMail",
                                  "IBAN",
                                  "IDNr",
                                  "Laenderkuerzel",
                                  "Registrierungsnummer",
                                  "Steuernummer",
                                  "UStIdNr",
                                  "Verfahrenskennung"};

const char* const STATES[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "EL", "ES", "FI", "FR", "GB", "HR",
                              "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};

} // namespace

ZUPO_FUZZ_TARGET(field_values)
{
    static const bool fixedToday = (DatumsUtils::setzeHeuteFuerTest(boost::gregorian::date(2013, 6, 30)), true);
    static_cast<void>(fixedToday);
    zupo::fuzz::Input input(data, size);
    const std::uint8_t choice = input.byte();
    const std::uint8_t which = input.byte();
    const OwnDescriptor own(input);
    const std::string value = input.rest();

    const auto& definitions = formDefinitions();
    checkValue(*definitions[which % definitions.size()], value, choice);
    if (std::unique_ptr<IFormatDefinition> definition = own.make()) {
        checkValue(*definition, value, choice);
    }

    IFeldtypVordefiniert& verifier = FeldtypVordefiniertFabrik::getInstanz().erzeugeVerifier(PREDEFINED[which % 14]);
    HostData& host = hostData();
    try {
        const std::int32_t error = verifier.pruefe(value, &host);
        require(error >= 0, "negative error id");
        static_cast<void>(verifier.konvertiereNachIntern(value, &host));
        static_cast<void>(verifier.konvertiereNachDarstellung(value, &host));
    } catch (const std::runtime_error& e) {
        require(host.unanswered, std::string(PREDEFINED[which % 14]) + " raised without a host fault: " + e.what());
    }

    for (const char* state : STATES) {
        IUstIdNrValidator* validator = UstIdNrValidatorCache::getInstanz().getUstIdNrValidator(state);
        require(validator != nullptr && validator->getLaenderkennzeichen() == state, "validator of a state");
        static_cast<void>(validator->istGueltig(value));
    }
    return 0;
}
