/*
 * Builds a framed note box from lines and texts, all added to the print line in the constructor;
 * nothing is added later. Coordinates inside the box count from its upper left corner, and
 * position() turns each pair into a relative print position with the box offsets added. Both
 * rahmen() and text() place their atoms through it, so changing an offset moves the whole box
 * together.
 */
#include "comp/zupoxal2/print/UStBearbeitungshinweis.h"

namespace zupo::ust {

namespace {

constexpr double BOX_HOEHE = 40;
// Must stay half of BOX_HOEHE: the lower frames start at this height and are also this high, so 20
// + 20 ends on the bottom edge at 40.
constexpr double HALBE_HOEHE = 20;
constexpr double TEXT_EINZUG = 2;

} // namespace

// The initialiser list has to fill the offsets and the line thickness before the body runs,
// because the helpers called there read them from the members.
UStBearbeitungshinweis::UStBearbeitungshinweis(const zupoprint2::DruckPosInfo& pos, const std::string& titel,
                                               const std::string& zeile1, const std::string& zeile2,
                                               const std::string& vermerk, std::int32_t breiteVermerk, double breite,
                                               double xOffset, double yOffset, double textGroesse, double titelGroesse,
                                               float linienStaerke)
    : zupoprint2::DruckZeile(pos, zupoprint2::DruckPosition(0.0)),
      titel_(titel),
      zeile1_(zeile1),
      zeile2_(zeile2),
      vermerk_(vermerk),
      breiteVermerk_(breiteVermerk),
      breite_(breite),
      xOffset_(xOffset),
      yOffset_(yOffset),
      textGroesse_(textGroesse),
      titelGroesse_(titelGroesse),
      linienStaerke_(linienStaerke)
{
    setPlatzDavor(zupoprint2::DruckPositionRel(std::string("10")));
    setPlatzDanach(zupoprint2::DruckPositionRel(std::string("2")));

    const double w = breite_;
    const double b = breiteVermerk_;
    rahmen(0, 0, w, BOX_HOEHE);
    rahmen(0, HALBE_HOEHE, w, HALBE_HOEHE);
    // Flush with the right edge: for a width of 176 and a Vermerk width of 50 it runs from x 126
    // to 176.
    rahmen(w - b, HALBE_HOEHE, b, HALBE_HOEHE);
    text(TEXT_EINZUG, 1, w - 2 * TEXT_EINZUG, titel_, titelGroesse_);
    text(TEXT_EINZUG, 8, w - 2 * TEXT_EINZUG, zeile1_, textGroesse_);
    text(TEXT_EINZUG, 14, w - 2 * TEXT_EINZUG, zeile2_, textGroesse_);
    // With the same numbers the text starts at 128 and is 46 wide. A Vermerk width below 4 would
    // make this width negative, so callers have to keep to that minimum.
    text(w - b + TEXT_EINZUG, HALBE_HOEHE + 1, b - 2 * TEXT_EINZUG, vermerk_, textGroesse_);
}

UStBearbeitungshinweis::~UStBearbeitungshinweis() = default;

// With offsets 0 and 1, the box point (2, 8) becomes (2, 9).
zupoprint2::DruckPosInfo UStBearbeitungshinweis::position(double x, double y) const
{
    return zupoprint2::DruckPosInfo(zupoprint2::DruckPosInfoSeite(), zupoprint2::DruckPosInfo::RELATIV,
                                    zupoprint2::DruckPosition(x + xOffset_), zupoprint2::DruckPosition(y + yOffset_));
}

void UStBearbeitungshinweis::rahmen(double x, double y, double breite, double hoehe)
{
    using zupoprint2::DruckLinie;
    using zupoprint2::DruckPosition;
    add(new zupoprint2::DruckLinieWaagrecht(position(x, y), DruckPosition(breite), linienStaerke_,
                                            DruckLinie::DURCHGEZOGEN),
        true);
    add(new zupoprint2::DruckLinieWaagrecht(position(x, y + hoehe), DruckPosition(breite), linienStaerke_,
                                            DruckLinie::DURCHGEZOGEN),
        true);
    add(new zupoprint2::DruckLinieSenkrecht(position(x, y), DruckPosition(hoehe), linienStaerke_,
                                            DruckLinie::DURCHGEZOGEN),
        true);
    add(new zupoprint2::DruckLinieSenkrecht(position(x + breite, y), DruckPosition(hoehe), linienStaerke_,
                                            DruckLinie::DURCHGEZOGEN),
        true);
}

void UStBearbeitungshinweis::text(double x, double y, double breite, const std::string& inhalt, double groesse)
{
    auto* t
        = new zupoprint2::DruckText(position(x, y), inhalt, groesse, zupoprint2::DruckText::NORMAL, false, false, false,
                                    zupoprint2::DruckAttribute::LINKS, false, zupoprint2::DruckAttribute::KEIN_RAHMEN,
                                    zupoprint2::DruckLinie::DURCHGEZOGEN, zupoprint2::DruckPosition(std::string("0")),
                                    zupoprint2::DruckFarbe::SCHWARZ, 0.0);
    t->setBreite(zupoprint2::DruckPosition(breite));
    add(t, true);
}

} // namespace zupo::ust
