#pragma once
// The template element "HaruDruckUStBearbeitungshinweis": the framed box for the tax office's
// processing note at the end of the printed declaration: from its xpos, 1 mm below the flow
// position, "breite" wide (176 mm unless given).

#include "platform/print2/XMLConfig.h"

#include <cstdint>
#include <string>

namespace zupo::ust {

class XMLHaruDruckUStBearbeitungshinweis : public zupoprint2::XMLHaruBasePlaceable {
public:
    XMLHaruDruckUStBearbeitungshinweis();
    ~XMLHaruDruckUStBearbeitungshinweis() override;

    // Adds a UStBearbeitungshinweis to the container; nothing without a title or a usable width
    // of the Vermerk field.
    void render(zupoprint2::OutputChannelPDF* channel, zupoprint2::DruckContainer* container,
                zupoprint2::OutputNode* node) override;

private:
    void addBoxParameter();

    std::string titel_;
    bool titelGesetzt_ = false;
    std::string textzeile1_;
    bool textzeile1Gesetzt_ = false;
    std::string textzeile2_;
    bool textzeile2Gesetzt_ = false;
    std::string vermerk_;
    bool vermerkGesetzt_ = false;
    std::int32_t breiteVermerk_ = 0;
    bool breiteVermerkGesetzt_ = false;
};

} // namespace zupo::ust
