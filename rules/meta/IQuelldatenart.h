#pragma once

#include "rules/values/IdentifierImpl.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

class IMetaDatenartVZApp;
class IXAValidator;
class Zuordnungsregel;

// Field values of the value transfer by occurrence.
using ParameterWerte = std::map<IdentifierImpl, std::string>;

// What a source data kind finds for one transfer rule: the target index and, per target variant
// number, the repetition groups to transfer.
struct Gruppenermittlung {
    int zielIndex = 0;
    std::map<int, std::vector<int>> gruppen;
};

// A source data kind of the value transfer, offered by its generated code. It owns its transfer
// rules, its metadata and its validator.
class IQuelldatenart {
public:
    virtual ~IQuelldatenart() = default;

    virtual Gruppenermittlung ermittleGruppen(int regelNummer, const ParameterWerte& quellWerte,
                                              const ParameterWerte& zielWerte) const = 0;
    // Appends the transfer rules of the data kind.
    virtual void getZuordnungsregeln(std::vector<const Zuordnungsregel*>& regeln) const = 0;
    // The metadata of the source data kind; its "ZielDatenart" is the target metadata.
    virtual const IMetaDatenartVZApp* getQuellMetaDaten() const = 0;
    // The generated validator of the source data kind.
    virtual IXAValidator* getQuellValidator() const = 0;
};

// The description of a source data kind from which its metadata is built. Texts may be null (empty).
struct QuelldatenartBeschreibung {
    const char* Datenart;
    const char* LangName;
    std::int32_t VZ;        // 0 = none
    const char* AppVersion; // may be empty
    bool VZbasiert;
    const char* Version;
    const char* BranchUrsprung;
    char Dezimaltrenner;
    const char* const* ReferenzierteQuellfelder; // field names, null-terminated; may be null
};

} // namespace tarvikrules_27_0
