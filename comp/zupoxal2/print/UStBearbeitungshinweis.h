#pragma once
// The processing-note box as print atoms: three frames (whole box, lower half, Vermerk field) and
// four texts (title, two lines, Vermerk), placed relative to the box.

#include "platform/print2/DruckAtoms.h"

#include <cstdint>
#include <string>

namespace zupo::ust {

class UStBearbeitungshinweis : public zupoprint2::DruckZeile {
public:
    UStBearbeitungshinweis(const zupoprint2::DruckPosInfo& pos, const std::string& titel, const std::string& zeile1,
                           const std::string& zeile2, const std::string& vermerk, std::int32_t breiteVermerk,
                           double breite, double xOffset, double yOffset, double textGroesse, double titelGroesse,
                           float linienStaerke);
    ~UStBearbeitungshinweis() override;

private:
    void rahmen(double x, double y, double breite, double hoehe);
    void text(double x, double y, double breite, const std::string& inhalt, double groesse);
    zupoprint2::DruckPosInfo position(double x, double y) const;

    std::string titel_, zeile1_, zeile2_, vermerk_;
    std::int32_t breiteVermerk_;
    double breite_, xOffset_, yOffset_, textGroesse_, titelGroesse_;
    float linienStaerke_;
};

} // namespace zupo::ust
