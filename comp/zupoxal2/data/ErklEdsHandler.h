#pragma once

// SAX handler of the EDS form: fields addressed by field number, optionally grouped in Usb.

#include "comp/zupoxal2/data/ErklHandler.h"

namespace zupo::xal2 {

class ErklEdsHandler : public ErklHandler {
public:
    using ErklHandler::ErklHandler;

    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;

protected:
    bool checkFeldElement(const xercesc::Attributes& attrs) override;
    void handleVorsatzText(const std::string& text) override;
    void handleFeldAttribute(const std::string& element, const xercesc::Attributes& attrs) override;
};

} // namespace zupo::xal2
