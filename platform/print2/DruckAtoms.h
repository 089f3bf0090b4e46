#pragma once
// Print atoms: the lines, texts, frames and rows that element classes add to a container and
// the library lays out on the pages. All lengths are millimetres; text sizes are points.

#include "platform/print2/BaseObject.h"

#include <string>
#include <vector>

namespace zupoprint2 {

// A length in millimetres, parsed from a text such as "10", "-2.5" or "0,3".
class DruckPosition {
public:
    DruckPosition() = default;
    explicit DruckPosition(double mm) : mm_(mm) {}
    // A text that is no number gives 0 and isValid() false.
    explicit DruckPosition(const std::string& text);
    double getWert() const { return mm_; }
    bool isValid() const { return valid_; }

private:
    double mm_ = 0.0;
    bool valid_ = true;
};

// A space kept before or after an element in the flow of a page.
class DruckPositionRel : public DruckPosition {
public:
    using DruckPosition::DruckPosition;
};

// On which pages an element may be placed.
class DruckPosInfoSeite {
public:
    enum Seite { BELIEBIG = 0, ERSTE = 1, FOLGESEITEN = 2 };
    explicit DruckPosInfoSeite(Seite seite = BELIEBIG) : seite_(seite) {}
    Seite getSeite() const { return seite_; }

private:
    Seite seite_;
};

class DruckPosInfo {
public:
    // FLIESSEND: placed in the flow of the page (y is added to the flow position);
    // RELATIV: relative to the origin of the container it is added to;
    // ABSOLUT: page coordinates from the top left corner.
    enum DruckModus { FLIESSEND = 0, RELATIV = 1, ABSOLUT = 2 };

    DruckPosInfo() = default;
    DruckPosInfo(const DruckPosInfoSeite& seite, DruckModus modus, const DruckPosition& x, const DruckPosition& y)
        : seite_(seite), modus_(modus), x_(x), y_(y)
    {
    }
    DruckPosInfo(DruckModus modus, double x, double y) : modus_(modus), x_(x), y_(y) {}

    const DruckPosInfoSeite& getSeite() const { return seite_; }
    DruckModus getModus() const { return modus_; }
    const DruckPosition& getX() const { return x_; }
    const DruckPosition& getY() const { return y_; }
    void setX(const DruckPosition& x) { x_ = x; }
    void setY(const DruckPosition& y) { y_ = y; }
    void setModus(DruckModus modus) { modus_ = modus; }

private:
    DruckPosInfoSeite seite_;
    DruckModus modus_ = FLIESSEND;
    DruckPosition x_;
    DruckPosition y_;
};

struct DruckAttribute {
    enum Ausrichtung { LINKS = 0, RECHTS = 1, ZENTRIERT = 2 };
    enum RahmenArt { KEIN_RAHMEN = 0, RAHMEN = 1 };
};

struct DruckFarbe {
    enum Farbe { SCHWARZ = 0, GRAU = 1, WEISS = 2 };
};

class DruckElement : public BaseObject {
public:
    explicit DruckElement(const DruckPosInfo& pos);
    ~DruckElement() override;
    std::string dump() const override;

    const DruckPosInfo& getPosInfo() const { return pos_; }
    void setPosInfo(const DruckPosInfo& pos) { pos_ = pos; }
    const DruckPosition& getBreite() const { return breite_; }
    void setBreite(const DruckPosition& breite) { breite_ = breite; }
    const DruckPosition& getHoehe() const { return hoehe_; }
    void setHoehe(const DruckPosition& hoehe) { hoehe_ = hoehe; }
    void setPlatzDavor(const DruckPositionRel& platz) { platzDavor_ = platz; }
    void setPlatzDanach(const DruckPositionRel& platz) { platzDanach_ = platz; }
    const DruckPositionRel& getPlatzDavor() const { return platzDavor_; }
    const DruckPositionRel& getPlatzDanach() const { return platzDanach_; }
    // The room the element needs below the flow position (its space before included): the flow
    // starts a new page before it unless that much is left; 0 for the element's own height.
    void setPlatzBedarf(const DruckPosition& platz) { platzBedarf_ = platz; }
    const DruckPosition& getPlatzBedarf() const { return platzBedarf_; }
    // Kept on one page with the element that flows next (a heading with its first row): the flow
    // holds it until that one comes and starts a new page before both unless they fit.
    void setMitNaechstem(bool mitNaechstem) { mitNaechstem_ = mitNaechstem; }
    bool isMitNaechstem() const { return mitNaechstem_; }

private:
    DruckPosInfo pos_;
    DruckPosition breite_;
    DruckPosition hoehe_;
    DruckPositionRel platzDavor_;
    DruckPositionRel platzDanach_;
    DruckPosition platzBedarf_;
    bool mitNaechstem_ = false;
};

// Receives print atoms. add is virtual so that a container can record what is drawn.
class DruckContainer {
public:
    struct Eintrag {
        DruckElement* element;
        bool besitzt;
    };

    DruckContainer();
    DruckContainer(const DruckContainer&) = delete;
    DruckContainer& operator=(const DruckContainer&) = delete;
    virtual ~DruckContainer();

    // Adds the element; with `besitzt` the container takes it over (reference count) and
    // releases it with itself.
    virtual void add(DruckElement* element, bool besitzt);
    const std::vector<Eintrag>& getElemente() const { return elemente_; }

private:
    std::vector<Eintrag> elemente_;
};

// A row: a container whose parts are placed relative to its own position; its height is the
// largest extent of its parts, at least the height given.
class DruckZeile : public DruckElement, public DruckContainer {
public:
    DruckZeile(const DruckPosInfo& pos, const DruckPosition& hoehe);
    ~DruckZeile() override;
    std::string dump() const override;
    void add(DruckElement* element, bool besitzt) override;
};

class DruckLinie : public DruckElement {
public:
    enum LinienArt { DURCHGEZOGEN = 0, GESTRICHELT = 1, GEPUNKTET = 2 };
    DruckLinie(const DruckPosInfo& pos, const DruckPosition& laenge, float staerke, LinienArt art);
    ~DruckLinie() override;
    std::string dump() const override;
    const DruckPosition& getLaenge() const { return laenge_; }
    float getStaerke() const { return staerke_; }
    LinienArt getArt() const { return art_; }
    virtual bool isWaagrecht() const = 0;

private:
    DruckPosition laenge_;
    float staerke_;
    LinienArt art_;
};

class DruckLinieWaagrecht : public DruckLinie {
public:
    using DruckLinie::DruckLinie;
    ~DruckLinieWaagrecht() override;
    bool isWaagrecht() const override { return true; }
};

class DruckLinieSenkrecht : public DruckLinie {
public:
    using DruckLinie::DruckLinie;
    ~DruckLinieSenkrecht() override;
    bool isWaagrecht() const override { return false; }
};

class DruckRechteck : public DruckElement {
public:
    DruckRechteck(const DruckPosInfo& pos, const DruckPosition& breite, const DruckPosition& hoehe, float staerke,
                  DruckLinie::LinienArt art = DruckLinie::DURCHGEZOGEN);
    ~DruckRechteck() override;
    std::string dump() const override;
    float getStaerke() const { return staerke_; }
    DruckLinie::LinienArt getArt() const { return art_; }

private:
    float staerke_;
    DruckLinie::LinienArt art_;
};

// A text. With a width (setBreite) above 0 it is wrapped at blanks into lines of that width (a text
// on one line is cut there); a text that needs more lines than it may have, or is cut, ends in "...".
class DruckText : public DruckElement {
public:
    enum SchriftArt { STANDARD = 0, NORMAL = 1, FETT = 2, KURSIV = 3, FETT_KURSIV = 4 };

    DruckText(const DruckPosInfo& pos, const std::string& text, double groesse, SchriftArt schrift, bool fett,
              bool kursiv, bool unterstrichen, DruckAttribute::Ausrichtung ausrichtung, bool einzeilig,
              DruckAttribute::RahmenArt rahmen, DruckLinie::LinienArt linienArt, const DruckPosition& rahmenAbstand,
              DruckFarbe::Farbe farbe, double drehung);
    // A plain left-aligned text.
    DruckText(const DruckPosInfo& pos, const std::string& text, double groesse);
    ~DruckText() override;
    std::string dump() const override;

    const std::string& getText() const { return text_; }
    double getGroesse() const { return groesse_; }
    SchriftArt getSchriftArt() const { return schrift_; }
    bool isFett() const { return fett_ || schrift_ == FETT || schrift_ == FETT_KURSIV; }
    bool isKursiv() const { return kursiv_ || schrift_ == KURSIV || schrift_ == FETT_KURSIV; }
    bool isUnterstrichen() const { return unterstrichen_; }
    DruckAttribute::Ausrichtung getAusrichtung() const { return ausrichtung_; }
    // No wrapping: the text stays on one line (line breaks in it print as blanks), cut at its width.
    bool isEinzeilig() const { return einzeilig_; }
    // The most lines the wrapped text may take; 0 for no limit.
    int getMaxZeilen() const { return maxZeilen_; }
    void setMaxZeilen(int maxZeilen) { maxZeilen_ = maxZeilen > 0 ? maxZeilen : 0; }
    DruckAttribute::RahmenArt getRahmen() const { return rahmen_; }
    DruckFarbe::Farbe getFarbe() const { return farbe_; }

private:
    std::string text_;
    double groesse_;
    SchriftArt schrift_;
    bool fett_;
    bool kursiv_;
    bool unterstrichen_;
    DruckAttribute::Ausrichtung ausrichtung_;
    bool einzeilig_;
    DruckAttribute::RahmenArt rahmen_;
    DruckLinie::LinienArt linienArt_;
    DruckPosition rahmenAbstand_;
    DruckFarbe::Farbe farbe_;
    double drehung_;
    int maxZeilen_ = 0;
};

} // namespace zupoprint2
