// Hand-written: the form's code around the generated tables and rules of this folder.
#pragma once

#include "rules/meta/IMetaDatenartVZApp.h"
#include "rules/meta/MetaDatenartVZApp.h"
#include "rules/values/FeldMuster.h"

#include <boost/any.hpp>

#include <set>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
class MetaDataValidierungIntern;
}

namespace zupo_50_2012 {

struct PflichtDefinitionSatz;

// The meta model of form 50/2012: the generated tables handed to the runtime's metadata, which it
// embeds and to which it forwards every query. One process-wide instance, built on first use.
class Meta_zupo_50_2012 : public tarvikrules_27_0::IMetaDatenartVZApp {
public:
    // The process-wide meta model, built on the first call (a failed construction is tried again by
    // the next call); it lives until the library's static objects are destroyed.
    static tarvikrules_27_0::IMetaDatenartVZApp* getInstance();

    // One of the 17 meta-information keys of the form, answered from the configuration without the
    // model; any other key (compared exactly) raises std::runtime_error.
    static boost::any getInfo(const std::string& schluessel);

    // The field patterns of a ';'-separated list such as "3011101[1,1];AbsOrt[1,1]"; empty pieces are
    // skipped.
    static std::vector<tarvikrules_27_0::FeldMuster> parsePflichtfeldListe(const std::string& liste);

    ~Meta_zupo_50_2012() override;
    Meta_zupo_50_2012(const Meta_zupo_50_2012&) = delete;
    Meta_zupo_50_2012& operator=(const Meta_zupo_50_2012&) = delete;

    const std::set<std::string>& getSchluessel() const override;
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& schluessel) const override;
    boost::any getWertParams(const std::string& schluessel, const std::vector<boost::any>& parameter) const override;

    // The embedded metadata and its read-only view of a validation run; both live as long as this.
    const tarvikrules_27_0::MetaDatenartVZApp& getMetaDatenartVZApp() const { return metaDaten_; }
    tarvikrules_27_0::MetaDataValidierungIntern* getMetaDataValidierungIntern() const
    {
        return metaDaten_.getMetaDataValidierungIntern();
    }

private:
    Meta_zupo_50_2012();

    // The definitions of the "VordruckPflichtfeld" list.
    tarvikrules_27_0::MetaDatenartVZApp::PflichtInfoListe buildVordruckPflichtfelder() const;
    // One container definition per entry of a generated list.
    tarvikrules_27_0::MetaDatenartVZApp::PflichtInfoListe bauePflichtInfos(const PflichtDefinitionSatz* saetze) const;

    tarvikrules_27_0::MetaDatenartVZApp metaDaten_;
};

} // namespace zupo_50_2012
