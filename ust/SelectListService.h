#pragma once

#include "platform/plugin2/ISelectListService.h"
#include "ust/BasePluginService.h"

#include <map>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {
class IMetaDatenartVZApp;
class IMetaContainer;
class IMetaEntity;
class IXAValidator;
} // namespace tarvikrules_27_0

namespace zupo::xal2 {

// Writes the document "ZupoGetAuswahlListen" of the lists added so far onto the caller's text.
// Lists are kept ordered by Feldkennung (byte-wise); a Feldkennung added twice keeps its first
// list. The document is written by finish, and only when at least one list was added.
class AuswahllistenXmlWriter {
public:
    static const std::string NAMESPACE;

    explicit AuswahllistenXmlWriter(std::string& ausgabe);
    void addListe(const std::string& feldkennung, const std::vector<std::string>& werte);
    bool isLeer() const { return listen_.empty(); }
    // Writes the document; later calls write nothing.
    void finish();

private:
    std::string& ausgabe_;
    std::map<std::string, std::vector<std::string>> listen_;
    bool fertig_ = false;
};

// The select lists of the form's open enumerations ("NichtAbgeschlosseneEnumeration"), for one
// field or for all fields, built from the generated validator's meta model.
class SelectListService : public BasePluginService<zupo::plugin2::iface::ISelectListService> {
public:
    // Takes the meta model from the validator at once (building it when not yet built); the
    // service owns the context, not the validator or its meta model.
    SelectListService(tarvikrules_27_0::IXAValidator* validator, zupo::plugin2::iface::HostKontext* kontext);

    // 0 when the output text grew, KEINE_AUSWAHLLISTE when there was nothing to list, INTERNER_FEHLER
    // when a field of the form has no name in the meta model or the meta model failed (logged at
    // level 4).
    int getSelectList(const std::string& feldKennung, std::string& ausgabe) override;

private:
    int erstelleListen(const std::string& feldKennung, std::string& ausgabe);
    // The fields of a container, its own first, then those of its sub-containers, depth first.
    static void sammleMetaContainer(const tarvikrules_27_0::IMetaEntity& container,
                                    std::vector<const tarvikrules_27_0::IMetaEntity*>& felder);
    static bool istOffeneEnumeration(const tarvikrules_27_0::IMetaEntity& feld);

    tarvikrules_27_0::IMetaDatenartVZApp* meta_; // not owned
};

} // namespace zupo::xal2
