#pragma once

#include "platform/plugin2/HostApi.h"

#include <string>

namespace zupoprint2 {
class PrintService;
}

namespace zupo::plugin2::iface {

class Bearbeitungsvorgang;
class FehlertextService;
class FinanzamtsdatenService;
class HostKontext;

// Reads, writes, processes and prints the declarations of jobs. Every operation but the two
// context getters returns a host result code (0 = success).
class ZUPO_HOST_API ITarvikDataProcessingService {
public:
    virtual ~ITarvikDataProcessingService() = default;
    virtual int importEds(Bearbeitungsvorgang& vorgang) = 0;
    virtual int importNds(Bearbeitungsvorgang& vorgang) = 0;
    virtual int exportNds(Bearbeitungsvorgang& vorgang) = 0;
    // The result document text is read and, on success, replaced.
    virtual int process(Bearbeitungsvorgang& vorgang, FinanzamtsdatenService& finanzamtsdaten,
                        FehlertextService& fehlertexte, std::string& ergebnisXml)
        = 0;
    virtual int print(Bearbeitungsvorgang& vorgang, FinanzamtsdatenService& finanzamtsdaten,
                      zupoprint2::PrintService& printService)
        = 0;
    virtual const HostKontext* getHostContextConst() const = 0;
    virtual HostKontext* getHostContext() = 0;
};

} // namespace zupo::plugin2::iface
