#pragma once

// SAX handler of the NDS form: fields grouped by Vordruck, an Untersachbereich in a Kz child.

#include "comp/zupoxal2/data/ErklHandler.h"

namespace zupo::xal2 {

class ErklNdsHandler : public ErklHandler {
public:
    using ErklHandler::ErklHandler;

    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;

protected:
    bool istVorsatzText(const std::string* kennung) const override;
    bool checkFeldElement(const xercesc::Attributes& attrs) override;
    void handleVorsatzText(const std::string& text) override;
    void handleFeldAttribute(const std::string& element, const xercesc::Attributes& attrs) override;
    virtual void handleVordruckAttribute(const xercesc::Attributes& attrs);
    virtual void handleKennzahlAttribute(const xercesc::Attributes& attrs);

private:
    ElementZustand vordruck_, kz_;
};

} // namespace zupo::xal2
