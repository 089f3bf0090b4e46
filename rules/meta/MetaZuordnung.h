#pragma once

#include "rules/meta/IMetaEntity.h"
#include "rules/meta/MetaEntity.h"
#include "rules/meta/MetaSchluessel.h"
#include "rules/values/IIdentifier.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvikrules_27_0 {

// One source-to-target assignment of the value transfer.
class IMetaZuordnung : public IMetaEntity {
public:
    ~IMetaZuordnung() override {}
};

// Value types of the keys: "Quelleinheit" Quelleinheit, "Zieleinheit" Zieleinheit,
// "BenutzerEntscheidet" bool, "GruppenIDFuerNaechsteFreie" long.
using Quelleinheit = std::vector<IIdentifier*>;
using Zielpaar = std::pair<std::vector<IIdentifier*>, std::string>;
using Zieleinheit = std::vector<Zielpaar>;

// Owning forms handed to the constructor.
using IdentifierListe = std::vector<std::unique_ptr<IIdentifier>>;
struct ZielpaarEigen {
    IdentifierListe ziele;
    std::string wert;
};
using ZieleinheitEigen = std::vector<ZielpaarEigen>;

// Copies of the identifiers, owned.
IdentifierListe kopiereIdentifier(const std::vector<IIdentifier*>& liste);

// An assignment: the source occurrences a value came from, per target the occurrences and the value
// text for them, whether the user decides and the repetition group. It owns every identifier; the
// key values list them as plain pointers that stay valid as long as the assignment lives.
class MetaZuordnung : public IMetaZuordnung, public MetaZuordnungSchluessel {
public:
    MetaZuordnung(IdentifierListe quellen, ZieleinheitEigen ziele, bool benutzerEntscheidet, long gruppe);
    MetaZuordnung(const MetaZuordnung&) = delete;
    MetaZuordnung& operator=(const MetaZuordnung&) = delete;
    ~MetaZuordnung() override;

    const std::set<std::string>& getSchluessel() const override;
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& schluessel) const override;

private:
    IdentifierListe quellen_;
    ZieleinheitEigen ziele_;
    MetaEntity entity_;
};

} // namespace tarvikrules_27_0
