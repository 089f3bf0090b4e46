/*
 * Supplies formatters by format name and keeps them for reuse. getFormatter looks in the
 * process-wide cache first, creates a formatter on a miss and falls back to the string formatter
 * for unknown names, so its result is not null. The cache owns the objects through intrusive
 * pointers and callers get only a raw pointer.
 */
#include "comp/zupoxal2/print/formatter/Formatter.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/print/formatter/DatumFormatter.h"
#include "comp/zupoxal2/print/formatter/DefaultFormatter.h"
#include "comp/zupoxal2/print/formatter/ZahlFormatter.h"

#include <map>

namespace zupo::print2::businesslogic::formatter {

namespace {

using FormatterCache = std::map<std::string, zupoprint2::BaseIntrusivePtr<Formatter>>;

// A local static is built on first use, so the cache does not depend on the initialization order
// of other source files.
FormatterCache& cache()
{
    static FormatterCache formatter;
    return formatter;
}

// A new formatter of the table, or null for a name outside it.
Formatter* neuerFormatter(const std::string& name)
{
    if (name == "String" || name == "NichtAbgeschlosseneEnumeration")
        return new StringFormatter;
    if (name == "Zahl")
        return new ZahlFormatter;
    if (name == "Datum")
        return new DatumFormatter;
    if (name == "DatumBereich")
        return new DatumBereichFormatter;
    if (name == "GeldBetragMitCent")
        return new GeldMitCentFormatter;
    if (name == "GeldBetragOhneCent")
        return new GeldOhneCentFormatter;
    if (name == "Ja")
        return new JaFormatter;
    if (name == "JaNein")
        return new JaNeinFormatter;
    if (name == "Enumeration")
        return new EnumerationFormatter;
    // These names share one class, which tells them apart by the field's own predefined type, not
    // by the name looked up here. A new type therefore needs an entry here and, if it prints
    // specially, a branch in VordefiniertFormatter.
    static const char* const VORDEFINIERT[]
        = {"EMail",        "IDNr",           "IBAN",    "BIC",        "Steuernummer", "Bundesfinanzamtsnummer",
           "Länderkürzel", "Laenderkuerzel", "UStIdNr", "DATUM_MMJJ", "DATUM_TTMMJJ"};
    for (const char* vordefiniert : VORDEFINIERT)
        if (name == vordefiniert)
            return new VordefiniertFormatter;
    return nullptr;
}

} // namespace

Formatter* getFormatter(std::string& formatName)
{
    FormatterCache& formatter = cache();
    auto gefunden = formatter.find(formatName);
    if (gefunden != formatter.end())
        return gefunden->second.get();

    zupoprint2::BaseIntrusivePtr<Formatter> neu(neuerFormatter(formatName));
    if (!neu) {
        zupo::xal2::pluginLog(zupo::xal2::LogLevel::Error, "Unbekanntes Feldformat: ", formatName,
                              ". Es wird das Feldformat 'String' verwendet.");
        // The name is overwritten before the insertion below, so the entry goes under "String" and
        // the unknown name is logged again at its next lookup. An existing "String" entry is
        // replaced and loses the cache's reference, which is why callers must not keep the
        // pointer.
        formatName = "String";
        neu.reset(new StringFormatter);
    }
    // Taken before the move, which leaves neu empty.
    Formatter* ergebnis = neu.get();
    formatter[formatName] = std::move(neu);
    return ergebnis;
}

std::string nurZiffern(const std::string& text)
{
    std::string ziffern;
    ziffern.reserve(text.size());
    // The range test does not depend on the locale: "24.12.2021" gives "24122021".
    for (char c : text)
        if (c >= '0' && c <= '9')
            ziffern += c;
    return ziffern;
}

} // namespace zupo::print2::businesslogic::formatter
