#pragma once
// Element classes of the templates: configured from an XML element's attributes and asked to
// render themselves into a container.

#include "platform/print2/BaseObject.h"
#include "platform/print2/DruckAtoms.h"
#include "platform/print2/FormatState.h"
#include "platform/print2/Variables.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zupoprint2 {

// The PDF output of a print (page size, text measurement); opaque to element classes.
class OutputChannelPDF;

// The element being printed: the print state and the template instance it belongs to.
class OutputNode {
public:
    OutputNode(FormatState* state, FormatTemplateInstanceAbstract* instance);
    FormatState* getState() const { return state_; }
    FormatTemplateInstanceAbstract* getInstance() const { return instance_; }
    // `text` with every "${name}" replaced by the variable's value in the current local store
    // (reading outward, then global); an unknown name gives the empty text.
    std::string resolve(const std::string& text) const;

private:
    FormatState* state_;
    FormatTemplateInstanceAbstract* instance_;
};

// An object configured from one XML element.
class XMLConfigObject : public BaseObject {
public:
    // Types of addAttributeParameter: the target is a std::string* or an std::int32_t*.
    enum ParameterTyp { PARAMETER_TEXT = 1, PARAMETER_INT = 2, PARAMETER_POSITION = 3 /* DruckPosition* */ };

    XMLConfigObject();
    ~XMLConfigObject() override;

    // Binds an attribute to a member: when the element carries the attribute, the library
    // stores its value in `target` and sets `*gesetzt` to true. An integer or position that is
    // not a number leaves the member and its flag unchanged.
    virtual void addAttributeParameter(const std::string& name, int typ, void* target, bool* gesetzt);
    virtual void addTextBody(const std::string& text);
    virtual void addChild(BaseIntrusivePtr<XMLConfigObject> child);
    virtual void addReference(const std::string& reference);
    virtual std::string dumpConfigObject() const;
    virtual std::string dumpAttributeMap() const;
    virtual const std::vector<BaseIntrusivePtr<XMLConfigObject>>& getChildren() const;
    virtual const std::string& getId() const;
    virtual std::string getParameterAsString(const std::string& name, const std::string& vorgabe = std::string()) const;
    virtual std::int32_t getParameterAsInt(const std::string& name, std::int32_t vorgabe = 0) const;
    virtual bool getParameterAsBool(const std::string& name, bool vorgabe = false) const;
    virtual double getParameterAsDouble(const std::string& name, double vorgabe = 0.0) const;
    virtual const std::vector<std::string>& getReferences() const;
    virtual const std::string& getTagname() const;
    virtual std::int32_t getTagId() const;
    // Every attribute of the element, as text.
    virtual BaseIntrusivePtr<SimplyTypedMap> getParameters() const;
    virtual void setId(const std::string& id);
    virtual void setParameters(BaseIntrusivePtr<SimplyTypedMap> parameters);
    virtual void setTagId(std::int32_t id);
    virtual void setTagname(const std::string& name);
    virtual void setText(const std::string& text);
    virtual XMLConfigObject* getXMLConfigInstance() const;
    virtual void setXMLConfigInstance(XMLConfigObject* instance);

    // Called by the library for each attribute of the element: records it among the
    // parameters and fills a bound member.
    void setAttribute(const std::string& name, const std::string& value);
    const std::string& getText() const { return text_; }

private:
    struct Bindung {
        int typ;
        void* target;
        bool* gesetzt;
    };
    std::map<std::string, Bindung> bindungen_;
    BaseIntrusivePtr<SimplyTypedMap> parameter_;
    std::vector<BaseIntrusivePtr<XMLConfigObject>> kinder_;
    std::vector<std::string> referenzen_;
    std::string id_;
    std::string tagname_;
    std::int32_t tagId_ = 0;
    std::string text_;
    XMLConfigObject* instanz_ = nullptr;
};

class XMLHaruBaseXMLConfigObject : public XMLConfigObject, public XDBase {
public:
    explicit XMLHaruBaseXMLConfigObject(const std::string& elementname);
    ~XMLHaruBaseXMLConfigObject() override;
};

class XDBasePlaceable {
public:
    virtual ~XDBasePlaceable();
};

// An element placed on the page. Attributes of its own: "xpos", "ypos" (millimetres from the
// left and top page edge; without ypos the element flows), "breite", "hoehe", "platzDavor",
// "platzDanach" (millimetres), "platzBedarf" (millimetres the element needs below the flow
// position, the space before included: the flow starts a new page unless that much is left),
// "mitNaechstem" ("ja": kept on one page with the element that flows next).
class XMLHaruBasePlaceable : public XMLHaruBaseXMLConfigObject, public XDBasePlaceable {
public:
    explicit XMLHaruBasePlaceable(const std::string& elementname);
    ~XMLHaruBasePlaceable() override;

    // Builds the element's atoms and adds them to `container`.
    virtual void render(OutputChannelPDF* channel, DruckContainer* container, OutputNode* node) = 0;
    // The element's position: absolute with ypos, else flowing with its xpos. False when
    // neither xpos nor ypos is given (the record then holds position 0 flowing).
    virtual bool getPrintCoordinates(OutputChannelPDF* channel, OutputNode* node, DruckPosInfo& out);
    // The spaces before and after the element; false when neither is given.
    virtual bool getAbstaende(DruckPositionRel& davor, DruckPositionRel& danach) const;

    const DruckPosition& getXpos() const { return xpos_; }
    bool isXposGesetzt() const { return xposGesetzt_; }
    const DruckPosition& getYpos() const { return ypos_; }
    bool isYposGesetzt() const { return yposGesetzt_; }
    const DruckPosition& getBreiteAttribut() const { return breite_; }
    bool isBreiteGesetzt() const { return breiteGesetzt_; }
    const DruckPosition& getHoeheAttribut() const { return hoehe_; }
    bool isHoeheGesetzt() const { return hoeheGesetzt_; }
    const DruckPosition& getPlatzBedarf() const { return platzBedarf_; }
    bool isPlatzBedarfGesetzt() const { return platzBedarfGesetzt_; }
    // mitNaechstem "ja" ("true", "1" or "yes" too).
    bool isMitNaechstem() const;

protected:
    // Applies the element's spaces, its platzBedarf and mitNaechstem to an atom it built.
    void setzeAbstaende(DruckElement& element) const;

private:
    DruckPosition xpos_, ypos_, breite_, hoehe_, platzDavor_, platzDanach_, platzBedarf_;
    std::string mitNaechstem_;
    bool xposGesetzt_ = false, yposGesetzt_ = false, breiteGesetzt_ = false, hoeheGesetzt_ = false,
         platzDavorGesetzt_ = false, platzDanachGesetzt_ = false, platzBedarfGesetzt_ = false,
         mitNaechstemGesetzt_ = false;
};

} // namespace zupoprint2
