#pragma once

#include <set>
#include <stdexcept>
#include <string>

namespace tarvikrules_27_0 {

class IMetaFeld;

// What to do with a value carried from a source field into a target field.
using Konvertierungsart = int;

// The settings of one conversion.
class KonvertierungsInformation {
public:
    KonvertierungsInformation(Konvertierungsart konvertierungsart, const std::string& konstante, bool negativAufNull)
        : konvertierungsart_(konvertierungsart), konstante_(konstante), negativAufNull_(negativAufNull)
    {
    }

    Konvertierungsart getKonvertierungsart() const { return konvertierungsart_; }
    // The value a constant assignment puts into the target.
    const std::string& getKonstante() const { return konstante_; }
    // A number result with a minus sign becomes zero.
    bool isNegativAufNull() const { return negativAufNull_; }

private:
    Konvertierungsart konvertierungsart_;
    std::string konstante_;
    bool negativAufNull_;
};

// A date part that the target pattern asks for and the source pattern lacks; carries no text.
class FehlenderDatumsteil : public std::runtime_error {
public:
    FehlenderDatumsteil() : std::runtime_error("") {}
};

// Turns the text of a source field into the text for a target field. One stateless singleton per
// source field type; every field attribute is read from the two fields handed in.
class WertTransformation {
public:
    static constexpr Konvertierungsart RUNDEN = 0;
    static constexpr Konvertierungsart AUFRUNDEN = 1;
    static constexpr Konvertierungsart ABRUNDEN = 2;
    static constexpr Konvertierungsart TRUNCATE = 3;
    static constexpr Konvertierungsart VORZEICHEN_WECHSEL = 4;
    static constexpr Konvertierungsart AUFRUNDEN_UND_VORZEICHEN_WECHSEL = 5;
    static constexpr Konvertierungsart ABRUNDEN_UND_VORZEICHEN_WECHSEL = 6;
    static constexpr Konvertierungsart RUNDEN_UND_VORZEICHEN_WECHSEL = 7;
    static constexpr Konvertierungsart WERTE_ZUORDNUNG = 8;
    static constexpr Konvertierungsart FOLGE_JAHR = 9;
    static constexpr Konvertierungsart KONSTANTE_ZUORDNUNG = 10;
    static constexpr Konvertierungsart NONE = 11;

    virtual ~WertTransformation() = default;

    // The transformation of the value for the kind, without the kind check.
    virtual std::string transformiere(const std::string& wert, const KonvertierungsInformation& info,
                                      const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const = 0;
    virtual const std::set<Konvertierungsart>& getErlaubteKonvertierungsarten() const = 0;

    // A constant assignment gives the constant; otherwise the kind is checked against the source
    // field and the value transformed. Null fields raise std::runtime_error.
    std::string transformiereWert(const std::string& wert, const KonvertierungsInformation& info,
                                  const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const;
    // Refuses a kind that this transformation does not accept.
    void pruefeKonvertierungsart(Konvertierungsart art, const std::string& feldName) const;

    // The singleton for a source field type (exact name); another name raises std::runtime_error.
    static const WertTransformation& getInstanz(const std::string& feldtyp);
    // Empty text is NONE; names are compared case-insensitively (ASCII only, independent of the
    // process locale).
    static Konvertierungsart parseKonvertierungsart(const std::string& text);
    static std::string konvertierungsartText(Konvertierungsart art);

protected:
    WertTransformation() = default;
};

// "String", "NichtAbgeschlosseneEnumeration": TRUNCATE cuts to the target's "MaxLaenge".
class WertTransformationString : public WertTransformation {
public:
    static const WertTransformationString& instanz();
    std::string transformiere(const std::string& wert, const KonvertierungsInformation& info,
                              const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const override;
    const std::set<Konvertierungsart>& getErlaubteKonvertierungsarten() const override { return erlaubt_; }

private:
    WertTransformationString();
    std::set<Konvertierungsart> erlaubt_;
};

// "Zahl", "GeldBetragOhneCent", "GeldBetragMitCent": rounding, sign change and the target's format.
class WertTransformationZahl : public WertTransformation {
public:
    static const WertTransformationZahl& instanz();
    std::string transformiere(const std::string& wert, const KonvertierungsInformation& info,
                              const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const override;
    const std::set<Konvertierungsart>& getErlaubteKonvertierungsarten() const override { return erlaubt_; }

    // The field's "Feldtyp" is a number type.
    static bool istZahlfeld(const IMetaFeld& feld);
    // Appends zeros up to n decimals (a '.' first when the text has no '.' or ','); never cuts.
    static std::string fuelleNachkommastellen(const std::string& text, int n);

private:
    WertTransformationZahl();
    std::set<Konvertierungsart> erlaubt_;
};

// "Datum": the date rebuilt in the target's pattern (letters T, M, J), optionally a year later.
class WertTransformationDatum : public WertTransformation {
public:
    static const WertTransformationDatum& instanz();
    std::string transformiere(const std::string& wert, const KonvertierungsInformation& info,
                              const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const override;
    const std::set<Konvertierungsart>& getErlaubteKonvertierungsarten() const override { return erlaubt_; }

    static std::string konvertiereDatum(const std::string& wert, const KonvertierungsInformation& info,
                                        const std::string& quellFormat, const std::string& zielFormat);
    // The two characters (four for 'J') of the value at the first position of the letter in the
    // source pattern; FehlenderDatumsteil when the pattern lacks it.
    static std::string ermittleTeil(const std::string& wert, const std::string& quellFormat, char buchstabe);

protected:
    WertTransformationDatum();

private:
    std::set<Konvertierungsart> erlaubt_;
};

// "DatumBereich": both halves of the range converted like dates.
class WertTransformationDatumBereich : public WertTransformationDatum {
public:
    static const WertTransformationDatumBereich& instanz();
    std::string transformiere(const std::string& wert, const KonvertierungsInformation& info,
                              const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const override;
    const std::set<Konvertierungsart>& getErlaubteKonvertierungsarten() const override { return erlaubt_; }

private:
    WertTransformationDatumBereich();
    std::set<Konvertierungsart> erlaubt_;
};

// "Ja": the source's yes text becomes the target's.
class WertTransformationJa : public WertTransformation {
public:
    static const WertTransformationJa& instanz();
    std::string transformiere(const std::string& wert, const KonvertierungsInformation& info,
                              const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const override;
    const std::set<Konvertierungsart>& getErlaubteKonvertierungsarten() const override { return erlaubt_; }

private:
    WertTransformationJa();
    std::set<Konvertierungsart> erlaubt_;
};

// "JaNein": yes and no texts mapped to the target's.
class WertTransformationJaNein : public WertTransformation {
public:
    static const WertTransformationJaNein& instanz();
    std::string transformiere(const std::string& wert, const KonvertierungsInformation& info,
                              const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const override;
    const std::set<Konvertierungsart>& getErlaubteKonvertierungsarten() const override { return erlaubt_; }

private:
    WertTransformationJaNein();
    std::set<Konvertierungsart> erlaubt_;
};

// "Enumeration": WERTE_ZUORDNUNG maps through the source field's value table for the target.
class WertTransformationEnumeration : public WertTransformation {
public:
    static const WertTransformationEnumeration& instanz();
    std::string transformiere(const std::string& wert, const KonvertierungsInformation& info,
                              const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const override;
    const std::set<Konvertierungsart>& getErlaubteKonvertierungsarten() const override { return erlaubt_; }

    static std::string ordneWertZu(const std::string& wert, const IMetaFeld& quellFeld, const IMetaFeld& zielFeld);

private:
    WertTransformationEnumeration();
    std::set<Konvertierungsart> erlaubt_;
};

// The predefined types: the value unchanged.
class WertTransformationVordefiniert : public WertTransformation {
public:
    static const WertTransformationVordefiniert& instanz();
    std::string transformiere(const std::string& wert, const KonvertierungsInformation& info,
                              const IMetaFeld* quellFeld, const IMetaFeld* zielFeld) const override;
    const std::set<Konvertierungsart>& getErlaubteKonvertierungsarten() const override { return erlaubt_; }

private:
    WertTransformationVordefiniert();
    std::set<Konvertierungsart> erlaubt_;
};

} // namespace tarvikrules_27_0
