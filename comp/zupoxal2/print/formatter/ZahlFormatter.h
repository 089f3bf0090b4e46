#pragma once
// Numbers and amounts: decimal comma, cents, thousands grouping, areas as "ha/a/m".

#include "comp/zupoxal2/print/formatter/Formatter.h"

namespace zupo::print2::businesslogic::formatter {

class ZahlFormatter : public Formatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahlText) const override;

    // Every "." replaced by ",".
    static std::string ersetzePunkt(const std::string& text);
    // An amount in cents written with a decimal comma before the last two digits ("12345" gives
    // "123,45", "7" gives "0,07", "" gives "0,00"); a sign stays in front, a text that already
    // holds a comma is returned unchanged.
    static std::string setzeCentKomma(const std::string& text);
    // Groups the integer digits by three with "." ("-1234" gives "-1.234"); decimals after the
    // first comma stay as they are.
    static std::string gruppiereTausender(const std::string& text);
    // An area in square metres as hectares/ares/square metres ("789" gives "0/07/89").
    static std::string formatiereFlaeche(const std::string& text);
};

class GeldMitCentFormatter : public ZahlFormatter {};

class GeldOhneCentFormatter : public ZahlFormatter {};

} // namespace zupo::print2::businesslogic::formatter
