#pragma once

#include "rules/run/RuntimeController.h"

#include <exception>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// The controller of one rule run: the operators of RuntimeController plus the current rule, the
// reporting of findings with filled message placeholders, the application conditions and the index
// mask of a partial check.
//
// Message placeholders stand between two "$": an empty one gives "$"; "#LfdNr.AnlageNBez" the
// Anlage N label of the first index (1 or 2); "#Usb" the data's USB value of the run number; "#n" index
// n; "#+n" / "#-n" the last index moved by n (never below 0); anything else is a field spec, optionally
// followed by ".Wert", naming a field occurrence ("$" + its display text + "$") or its value (the zero
// text of its format when it has none). A placeholder that points outside the identifier's indices or
// the label table raises std::runtime_error.
class MainValidatorController : public RuntimeController {
public:
    MainValidatorController(IErgebnis* ergebnis, CheckKontext* kontext, ValidationLogger* logger,
                            const ValidierungsModus* modus, const IMetaDataValidierung* meta);
    ~MainValidatorController() override;

    // Makes the rule current: its path goes with every finding; regelart 0 reports errors, any other
    // value hints; usbAusRegister true makes findings carry the data's USB instead of the run number.
    void setAktuelleRegel(const std::string& regelPfad, const int& regelart, bool usbAusRegister);
    const std::string& getAktuelleRegel() const { return aktuelleRegel_; }

    // Reports a finding of category 1 on the field at the tuple (USB first).
    void reportFehler(const std::string& feldName, const std::vector<int>& tupel, const std::string& fehlerId,
                      const std::string& meldung);
    void reportFehlerMitKategorie(const std::string& feldName, const std::vector<int>& tupel,
                                  const std::string& fehlerId, int kategorie, const std::string& meldung);
    // Reports that the rule could not be evaluated; the exception's text is appended as it stands.
    void reportAuswertungsfehler(const IdentifierImpl& feld, const std::string& fehlerId, const std::exception& fehler);
    void insertMeldung(const IdentifierImpl& feld, const std::string& fehlerId, int kategorie,
                       const std::string& meldung);

    // 0 when the named condition is fulfilled for the field, 2 when not. A missing or failing condition
    // raises ValidatorException.
    int& checkApplikationsbedingung(int& ergebnis, const std::string& name, const IdentifierImpl& feld);

    void logRegelNichtAusgewertet(const std::string& grund) override;

    // Fills the index mask of a partial check from the context's changed fields.
    void bestimmeIndexMaske();

    [[noreturn]] void throwValidatorException(const std::string& meldung) const;

    std::string formatiereMeldung(const IdentifierImpl& feld, const std::string& meldung);
    std::string ersetzePlatzhalter(std::string platzhalter, const IdentifierImpl& feld);
    static std::string verschiebeIndex(const std::string& platzhalter, int letzterIndex);
    std::string getWertOderNullwert(const IdentifierImpl& ziel) const;
    std::string getUsbNummerText(const IdentifierImpl& feld) const;

private:
    // The rest of insertMeldung once the message is final.
    void fuegeEin(const IdentifierImpl& feld, const std::string& fehlerId, int kategorie, const std::string& text);
    // The identifier in the data's form; with usbAusRegister false it keeps the run's USB number.
    IdentifierImpl originalIdentifier(const IdentifierImpl& feld) const;

    std::string aktuelleRegel_;
    bool usbAusRegister_;
    int regelart_;
};

} // namespace tarvikrules_27_0
