#pragma once

#include "rules/meta/IMetaEntity.h"

#include <set>
#include <string>
#include <unordered_map>

namespace tarvikrules_27_0 {

// Reusable key/value store of the meta classes; each meta class embeds one and fills it while it is
// built. The key set is not owned and must outlive the store.
class MetaEntity : public IMetaEntity {
public:
    explicit MetaEntity(const std::set<std::string>* schluessel);

    const std::set<std::string>& getSchluessel() const override;
    // Always "MetaEntity"; the owning classes answer their own names.
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& schluessel) const override;

    // Stores a copy of the value, replacing an older one; an empty value may be stored.
    void setWert(const std::string& schluessel, const boost::any& wert);
    // Throws SchluesselNichtDefiniertException when the key is not in the key set.
    void pruefeSchluessel(const std::string& schluessel) const;

    // Inserts every text of a table that ends with a null pointer.
    static void registriereSchluessel(std::set<std::string>& menge, const char* const* tabelle);

private:
    const std::set<std::string>* schluessel_;
    // Only looked up by key: unordered.
    std::unordered_map<std::string, boost::any> werte_;
};

} // namespace tarvikrules_27_0
