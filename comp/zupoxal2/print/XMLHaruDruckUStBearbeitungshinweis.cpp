/*
 * Turns a template element into a UStBearbeitungshinweis box in the print container. The
 * constructor registers the element's attributes together with the members that receive their
 * values and "set" flags. render() later reads those members, checks the title and the widths, and
 * adds one box at the flow position. Input that fails a check is logged as an error and leaves the
 * container unchanged.
 */
#include "comp/zupoxal2/print/XMLHaruDruckUStBearbeitungshinweis.h"

#include "comp/zupoxal2/log/PluginLogger.h"
#include "comp/zupoxal2/print/UStBearbeitungshinweis.h"

namespace zupo::ust {

namespace {

const std::string ATTRIBUT_TITEL = "titel";
const std::string ATTRIBUT_TEXTZEILE1 = "textzeile1";
const std::string ATTRIBUT_TEXTZEILE2 = "textzeile2";
const std::string ATTRIBUT_VERMERK = "vermerk";
const std::string ATTRIBUT_BREITEVERMERK = "breitevermerk";

// The box's width unless the element gives its breite.
constexpr double BOX_BREITE = 176;
// The box begins at its xpos, 1 below the flow position.
constexpr double BOX_OFFSET_X = 0;
// Passed to the box as its own offset, while the flow position in render() stays at 0.0; a gap set
// in both places would add up.
constexpr double BOX_OFFSET_Y = 1;
constexpr double TEXT_GROESSE = 6;
constexpr double TITEL_GROESSE = 8;
constexpr float LINIEN_STAERKE = 0.3f;
// The Vermerk field needs room for its text inset of 2 on each side and must fit into the box.
constexpr std::int32_t BREITE_VERMERK_MIN = 4;

} // namespace

XMLHaruDruckUStBearbeitungshinweis::XMLHaruDruckUStBearbeitungshinweis()
    : zupoprint2::XMLHaruBasePlaceable("HaruDruckUStBearbeitungshinweis")
{
    addBoxParameter();
}

XMLHaruDruckUStBearbeitungshinweis::~XMLHaruDruckUStBearbeitungshinweis() = default;

// Each call passes the addresses of a member and of its flag, so the type constant has to match
// the member: PARAMETER_INT for the std::int32_t, PARAMETER_TEXT for the strings.
void XMLHaruDruckUStBearbeitungshinweis::addBoxParameter()
{
    addAttributeParameter(ATTRIBUT_TITEL, PARAMETER_TEXT, &titel_, &titelGesetzt_);
    addAttributeParameter(ATTRIBUT_TEXTZEILE1, PARAMETER_TEXT, &textzeile1_, &textzeile1Gesetzt_);
    addAttributeParameter(ATTRIBUT_TEXTZEILE2, PARAMETER_TEXT, &textzeile2_, &textzeile2Gesetzt_);
    addAttributeParameter(ATTRIBUT_VERMERK, PARAMETER_TEXT, &vermerk_, &vermerkGesetzt_);
    addAttributeParameter(ATTRIBUT_BREITEVERMERK, PARAMETER_INT, &breiteVermerk_, &breiteVermerkGesetzt_);
}

void XMLHaruDruckUStBearbeitungshinweis::render(zupoprint2::OutputChannelPDF* channel,
                                                zupoprint2::DruckContainer* container, zupoprint2::OutputNode* node)
{
    using zupo::xal2::LogLevel::Error;
    zupo::xal2::TraceGuard trace(zupo::xal2::LogLevel::Trace, "zupo::ust::XMLHaruDruckUStBearbeitungshinweis::render");
    zupoprint2::DruckPosInfo koordinaten;
    getPrintCoordinates(channel, node, koordinaten);

    if (!titelGesetzt_) {
        zupo::xal2::pluginLog(Error, "Angaben zum Titel fuer die USt-Bearbeitungsbox fehlt - Ausgabe wird ignoriert!");
        return;
    }
    if (!breiteVermerkGesetzt_) {
        zupo::xal2::pluginLog(Error, "Breite fuer die Box des Datenverfassungsmerks des Bearbeitungshinweises ist "
                                     "nicht gesetzt. Ausgabe wird ignoriert");
        return;
    }
    // A given breite below 4 could not hold even the smallest Vermerk field, so it is replaced by
    // the default: 3 gives 176, while 4 is kept.
    const double breite = isBreiteGesetzt() && getBreiteAttribut().getWert() >= BREITE_VERMERK_MIN
                              ? getBreiteAttribut().getWert()
                              : BOX_BREITE;
    // The cast drops the fraction, so the limit never exceeds the real width: a breite of 100.7
    // allows a Vermerk field of at most 100.
    const auto breiteVermerkMax = static_cast<std::int32_t>(breite);
    // Both limits are allowed. At 4 the Vermerk text has a width of 0; at the maximum the field
    // takes up the box's whole lower half, apart from a dropped fraction.
    if (breiteVermerk_ < BREITE_VERMERK_MIN || breiteVermerk_ > breiteVermerkMax) {
        zupo::xal2::pluginLog(Error, "Breite fuer die Box des Datenverfassungsmerks des Bearbeitungshinweises ",
                              breiteVermerk_, " liegt nicht zwischen ", BREITE_VERMERK_MIN, " und ", breiteVermerkMax,
                              ". Ausgabe wird ignoriert");
        return;
    }
    // Comes after the checks, so faulty attributes are logged even when there is no container to
    // print into.
    if (!container)
        return;

    const zupoprint2::DruckPosInfo position(zupoprint2::DruckPosInfoSeite(), zupoprint2::DruckPosInfo::FLIESSEND,
                                            getXpos(), zupoprint2::DruckPosition(0.0));
    // The two text lines are optional and become empty strings when not set; the box keeps its
    // height and frames either way.
    auto* box
        = new UStBearbeitungshinweis(position, titel_, textzeile1Gesetzt_ ? textzeile1_ : std::string(),
                                     textzeile2Gesetzt_ ? textzeile2_ : std::string(), vermerk_, breiteVermerk_, breite,
                                     BOX_OFFSET_X, BOX_OFFSET_Y, TEXT_GROESSE, TITEL_GROESSE, LINIEN_STAERKE);
    // Held until the container has taken it over, so that nothing leaks if adding fails.
    zupoprint2::BaseIntrusivePtr<UStBearbeitungshinweis> halter(box);
    container->add(box, true);
}

} // namespace zupo::ust
