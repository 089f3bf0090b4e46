#pragma once

#include "rules/run/IFeldtypVordefiniertFehlerIds.h"
#include "rules/run/IFormaleFehlerConstants.h"

#include <cstdint>
#include <string>

namespace tarvikrules_27_0 {

class FormatpruefungKontext;
class IErgebnis;
class IIdentifier;

// The message templates of formal errors. Every template names its field as "$<fieldName>$".
class DefaultFehlerLookup : public IFeldtypVordefiniertFehlerIds, public IFormaleFehlerConstants {
public:
    ~DefaultFehlerLookup() override;

    // The template of a predefined field type's error; fehlerId 0 gives the empty text. A key or a
    // key/id pair without template raises std::runtime_error.
    virtual std::string getFehlertext(const std::string& errorKey, std::int32_t fehlerId) const;
    // The template of a formal error number 1 to 65; 0 gives the empty text; any other number raises
    // std::runtime_error.
    virtual std::string getFormalFehlertext(std::int32_t nummer) const;
};

// The wording for source data kinds of the value transfer; falls back to the default wording.
class NopaFehlerLookup : public DefaultFehlerLookup {
public:
    ~NopaFehlerLookup() override;

    std::string getFehlertext(const std::string& errorKey, std::int32_t fehlerId) const override;
    std::string getFormalFehlertext(std::int32_t nummer) const override;
};

extern const DefaultFehlerLookup defaultFehlerLookup;
extern const NopaFehlerLookup nopaFehlerLookup;

// The template of a formal error number, in the wording of the context's data kind.
std::string getFormatFehlertext(std::int32_t nummer, const FormatpruefungKontext& kontext);
// The template of a predefined field type's error, in the wording of the context's data kind.
std::string getVordefiniertFehlertext(const std::string& errorKey, std::int32_t fehlerId,
                                      const FormatpruefungKontext& kontext);

// The display text of the context's field, as the context's data name it.
std::string getFeldtextFuerKontext(const FormatpruefungKontext& kontext);
// Every "<fieldName>" replaced by the display text.
std::string replaceFieldName(const std::string& vorlage, const FormatpruefungKontext& kontext);
// Every "$Feld.Wert$" replaced by the value, then every "$Feld$" by "$" + display text + "$".
std::string replaceFeldPlatzhalter(const std::string& vorlage, const FormatpruefungKontext& kontext);

// Reports a formal error of the context's field with the filled template; answers 2 for
// "testIDNummer", else 1. Nothing is reported when the context asks for hints only.
std::int32_t reportFormatFehler(const std::string& fehlerId, const std::string& vorlage,
                                const FormatpruefungKontext& kontext);
// Adds the error under "formalePruefung" with two copies of the field and category 1, unless
// nurHinweise; answers 2 for "testIDNummer", else 1.
std::int32_t addFormalFehlerEintrag(IErgebnis& ergebnis, const std::string& fehlerId, const IIdentifier& feld,
                                    const std::string& text, bool nurHinweise);

} // namespace tarvikrules_27_0
