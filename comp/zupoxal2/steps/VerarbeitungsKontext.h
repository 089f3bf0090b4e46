#pragma once

// What every processing step of one processing call gets from the host: its context, its
// tax-office data and its error texts. The record owns none of them.

namespace zupo::plugin2::iface {
class HostKontext;
class FinanzamtsdatenService;
class FehlertextService;
} // namespace zupo::plugin2::iface

namespace zupo::xal2 {

using zupo::plugin2::iface::FehlertextService;
using zupo::plugin2::iface::FinanzamtsdatenService;
using zupo::plugin2::iface::HostKontext;

class VerarbeitungsKontext {
public:
    VerarbeitungsKontext(HostKontext* hostKontext, FinanzamtsdatenService* finanzamtsdatenService,
                         FehlertextService* fehlertextService)
        : hostKontext_(hostKontext),
          finanzamtsdatenService_(finanzamtsdatenService),
          fehlertextService_(fehlertextService)
    {
    }

    HostKontext* getHostKontext() const { return hostKontext_; }
    FinanzamtsdatenService* getFinanzamtsdatenService() const { return finanzamtsdatenService_; }
    FehlertextService* getFehlertextService() const { return fehlertextService_; }

private:
    HostKontext* hostKontext_;
    FinanzamtsdatenService* finanzamtsdatenService_;
    FehlertextService* fehlertextService_;
};

} // namespace zupo::xal2
