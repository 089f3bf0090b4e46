// Print atoms, element configuration and variable resolution in texts.

#include "platform/print2/Constants.h"
#include "platform/print2/DruckAtoms.h"
#include "platform/print2/XMLConfig.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace zupoprint2 {

namespace {

// A decimal number with "." or "," as separator and an optional sign; nothing else.
bool parseZahl(const std::string& text, double& out)
{
    // Works on a trimmed copy and writes out at the very end, so a caller's default survives a
    // text that cannot be read.
    std::string t;
    std::string::size_type a = text.find_first_not_of(" \t\r\n");
    std::string::size_type b = text.find_last_not_of(" \t\r\n");
    if (a == std::string::npos)
        return false;
    t = text.substr(a, b - a + 1);
    // strtod takes the point as separator in the C locale, so 1,5 is read as 1.5.
    for (char& c : t)
        if (c == ',')
            c = '.';
    bool ziffer = false;
    // Letters are refused here because strtod alone would also accept forms such as 1e3, 0x10, inf
    // or nan.
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9')
            ziffer = true;
        else if (!((c == '-' || c == '+') && i == 0) && c != '.')
            return false;
    }
    // At least one digit is needed, so a lone sign or point fails. The first and the last point
    // must be the same one: 1.000,5 has become 1.000.5 by now and is refused, while 5. and .5
    // pass.
    if (!ziffer || t.find('.') != t.rfind('.'))
        return false;
    char* ende = nullptr;
    errno = 0;
    double v = std::strtod(t.c_str(), &ende);
    // errno catches values outside the range of double; the end pointer catches a text that strtod
    // did not read to its end.
    if (errno != 0 || !ende || *ende != '\0')
        return false;
    out = v;
    return true;
}

// The comparison is exact: True, JA or a value with blanks around it counts as no.
bool istJa(const std::string& text)
{
    return text == "true" || text == "ja" || text == "1" || text == "yes";
}

bool parseInt(const std::string& text, std::int32_t& out)
{
    std::string::size_type a = text.find_first_not_of(" \t\r\n");
    std::string::size_type b = text.find_last_not_of(" \t\r\n");
    if (a == std::string::npos)
        return false;
    std::string t = text.substr(a, b - a + 1);
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // Refuses a lone sign and more than ten digits. Ten digits are enough for each 32-bit value
    // and cannot overflow the long long below; leading zeros count too, so 00000000012 fails.
    if (i == t.size() || t.size() - i > 10)
        return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        v = v * 10 + (t[i] - '0');
    }
    if (t[0] == '-')
        v = -v;
    // Tested after the sign is applied, because the range is not symmetric: -2147483648 passes,
    // 2147483648 does not.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

} // namespace

// ---- atoms ----

DruckPosition::DruckPosition(const std::string& text)
{
    // A text that is no number does not throw; it marks the position invalid, which setAttribute
    // asks for through isValid() before it takes the value.
    double v = 0.0;
    if (parseZahl(text, v))
        mm_ = v;
    else
        valid_ = false;
}

DruckElement::DruckElement(const DruckPosInfo& pos) : pos_(pos)
{
}
DruckElement::~DruckElement() = default;

std::string DruckElement::dump() const
{
    std::ostringstream s;
    s << "DruckElement x=" << pos_.getX().getWert() << " y=" << pos_.getY().getWert() << " modus=" << pos_.getModus()
      << " breite=" << breite_.getWert() << " hoehe=" << hoehe_.getWert();
    return s.str();
}

DruckContainer::DruckContainer() = default;

// Gives back one reference per owning entry, the counterpart of addRef in add().
DruckContainer::~DruckContainer()
{
    for (const Eintrag& e : elemente_)
        if (e.besitzt)
            e.element->release();
}

// With besitzt the container takes a reference of its own and the caller keeps his. Without it the
// bare pointer is stored, and the element must live as long as the container uses it. An element
// added twice as owned is counted twice and released twice.
void DruckContainer::add(DruckElement* element, bool besitzt)
{
    if (!element)
        return;
    if (besitzt)
        element->addRef();
    elemente_.push_back(Eintrag{element, besitzt});
}

DruckZeile::DruckZeile(const DruckPosInfo& pos, const DruckPosition& hoehe) : DruckElement(pos)
{
    // Set in the body because the constructor of DruckElement takes the position alone.
    setHoehe(hoehe);
}
DruckZeile::~DruckZeile() = default;

std::string DruckZeile::dump() const
{
    return "DruckZeile (" + std::to_string(getElemente().size()) + " Teile) " + DruckElement::dump();
}

void DruckZeile::add(DruckElement* element, bool besitzt)
{
    DruckContainer::add(element, besitzt);
}

DruckLinie::DruckLinie(const DruckPosInfo& pos, const DruckPosition& laenge, float staerke, LinienArt art)
    : DruckElement(pos), laenge_(laenge), staerke_(staerke), art_(art)
{
}
DruckLinie::~DruckLinie() = default;
std::string DruckLinie::dump() const
{
    // isWaagrecht() picks the name, so one dump serves both directions. std::to_string prints six
    // decimals, unlike the stream in DruckElement::dump: a length of 12.5 appears as 12.500000.
    return std::string(isWaagrecht() ? "DruckLinieWaagrecht" : "DruckLinieSenkrecht")
           + " laenge=" + std::to_string(laenge_.getWert()) + " " + DruckElement::dump();
}
DruckLinieWaagrecht::~DruckLinieWaagrecht() = default;
DruckLinieSenkrecht::~DruckLinieSenkrecht() = default;

DruckRechteck::DruckRechteck(const DruckPosInfo& pos, const DruckPosition& breite, const DruckPosition& hoehe,
                             float staerke, DruckLinie::LinienArt art)
    : DruckElement(pos), staerke_(staerke), art_(art)
{
    setBreite(breite);
    setHoehe(hoehe);
}
DruckRechteck::~DruckRechteck() = default;
std::string DruckRechteck::dump() const
{
    return "DruckRechteck " + DruckElement::dump();
}

DruckText::DruckText(const DruckPosInfo& pos, const std::string& text, double groesse, SchriftArt schrift, bool fett,
                     bool kursiv, bool unterstrichen, DruckAttribute::Ausrichtung ausrichtung, bool einzeilig,
                     DruckAttribute::RahmenArt rahmen, DruckLinie::LinienArt linienArt,
                     const DruckPosition& rahmenAbstand, DruckFarbe::Farbe farbe, double drehung)
    : DruckElement(pos),
      text_(text),
      groesse_(groesse),
      schrift_(schrift),
      fett_(fett),
      kursiv_(kursiv),
      unterstrichen_(unterstrichen),
      ausrichtung_(ausrichtung),
      einzeilig_(einzeilig),
      rahmen_(rahmen),
      linienArt_(linienArt),
      rahmenAbstand_(rahmenAbstand),
      farbe_(farbe),
      drehung_(drehung)
{
}

// Delegates to the long constructor with plain defaults: left-aligned, upright, black, without
// frame or rotation. A parameter added there needs a default here.
DruckText::DruckText(const DruckPosInfo& pos, const std::string& text, double groesse)
    : DruckText(pos, text, groesse, NORMAL, false, false, false, DruckAttribute::LINKS, false,
                DruckAttribute::KEIN_RAHMEN, DruckLinie::DURCHGEZOGEN, DruckPosition(0.0), DruckFarbe::SCHWARZ, 0.0)
{
}

DruckText::~DruckText() = default;
std::string DruckText::dump() const
{
    return "DruckText \"" + text_ + "\" " + DruckElement::dump();
}

// ---- variables in texts ----

OutputNode::OutputNode(FormatState* state, FormatTemplateInstanceAbstract* instance)
    : state_(state), instance_(instance)
{
}

// Replaces each ${name} by the value of that variable. With nr = 3 and n unknown, "Seite ${nr} von
// ${n}" becomes "Seite 3 von ": an unknown name leaves nothing behind. Inserted values are not
// searched again, so a ${x} inside a value is put out as it stands.
std::string OutputNode::resolve(const std::string& text) const
{
    if (text.find("${") == std::string::npos)
        return text;
    BaseIntrusivePtr<FormatStateVariables> store;
    // The global variables are fetched when there is no local store; the choice is made once for
    // the whole text, not per name.
    if (state_ && !state_->getVariables(store, SCOPE_LOCAL))
        state_->getVariables(store, SCOPE_GLOBAL);
    std::string out;
    out.reserve(text.size());
    std::string::size_type pos = 0;
    while (pos < text.size()) {
        std::string::size_type a = text.find("${", pos);
        if (a == std::string::npos)
            break;
        std::string::size_type b = text.find('}', a + 2);
        // A ${ without a closing brace ends the search, and the append after the loop copies it as
        // written.
        if (b == std::string::npos)
            break;
        out.append(text, pos, a - pos);
        TypedValue v;
        // The name lies between the two marks: with a = 6 and b = 10 it is the two characters from
        // index 8.
        if (store && store->getVariable(text.substr(a + 2, b - a - 2), v))
            out += v.toString();
        pos = b + 1;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

// ---- element configuration ----

XMLConfigObject::XMLConfigObject() : parameter_(new SimplyTypedMap())
{
}
XMLConfigObject::~XMLConfigObject() = default;

// Ties an attribute name to a field that setAttribute fills. The pointers are stored raw, so
// target and gesetzt must live as long as the object, and typ must match the real type of target
// because the cast back from void* is not checked. A second binding of a name replaces the first.
void XMLConfigObject::addAttributeParameter(const std::string& name, int typ, void* target, bool* gesetzt)
{
    bindungen_[name] = Bindung{typ, target, gesetzt};
}

void XMLConfigObject::setAttribute(const std::string& name, const std::string& value)
{
    // The text is kept even when the conversion below fails or no field is bound, so the
    // getParameterAs methods still find it. With breite="abc" the text is stored, while breite_
    // and its flag stay as they were.
    parameter_->setStringVariable(name, value);
    auto it = bindungen_.find(name);
    if (it == bindungen_.end() || !it->second.target)
        return;
    const Bindung& b = it->second;
    bool ok = false;
    switch (b.typ) {
    case PARAMETER_TEXT:
        *static_cast<std::string*>(b.target) = value;
        ok = true;
        break;
    case PARAMETER_INT: {
        std::int32_t v = 0;
        if (parseInt(value, v)) {
            *static_cast<std::int32_t*>(b.target) = v;
            ok = true;
        }
        break;
    }
    case PARAMETER_POSITION: {
        DruckPosition p(value);
        if (p.isValid()) {
            *static_cast<DruckPosition*>(b.target) = p;
            ok = true;
        }
        break;
    }
    default: break;
    }
    // The flag is raised here and not lowered: a bad value after a good one leaves the earlier
    // field value and the flag in place.
    if (ok && b.gesetzt)
        *b.gesetzt = true;
}

void XMLConfigObject::addTextBody(const std::string& text)
{
    // Appends, so text that arrives in several pieces adds up; setText replaces it.
    text_ += text;
}
void XMLConfigObject::addChild(BaseIntrusivePtr<XMLConfigObject> child)
{
    // Dropping null here keeps the list free of null entries, so users of getChildren need no
    // test.
    if (child)
        kinder_.push_back(std::move(child));
}
void XMLConfigObject::addReference(const std::string& reference)
{
    referenzen_.push_back(reference);
}
std::string XMLConfigObject::dumpConfigObject() const
{
    return "<" + tagname_ + "> " + std::to_string(kinder_.size()) + " Kinder\n" + dumpAttributeMap();
}
std::string XMLConfigObject::dumpAttributeMap() const
{
    return parameter_ ? parameter_->dump() : std::string();
}
const std::vector<BaseIntrusivePtr<XMLConfigObject>>& XMLConfigObject::getChildren() const
{
    return kinder_;
}
const std::string& XMLConfigObject::getId() const
{
    return id_;
}

std::string XMLConfigObject::getParameterAsString(const std::string& name, const std::string& vorgabe) const
{
    std::string v = vorgabe;
    // v keeps the default if getStringVariable does not fill it.
    if (parameter_)
        parameter_->getStringVariable(name, v);
    return v;
}
std::int32_t XMLConfigObject::getParameterAsInt(const std::string& name, std::int32_t vorgabe) const
{
    std::string t;
    std::int32_t v = vorgabe;
    // A value that is present but unreadable, such as 12a, gives the default just like a missing
    // one.
    if (parameter_ && parameter_->getStringVariable(name, t) && parseInt(t, v))
        return v;
    return vorgabe;
}
bool XMLConfigObject::getParameterAsBool(const std::string& name, bool vorgabe) const
{
    std::string t;
    if (!parameter_ || !parameter_->getStringVariable(name, t))
        return vorgabe;
    // Differs from the number getters: a present but unknown word gives false even when the
    // default is true.
    return istJa(t);
}
double XMLConfigObject::getParameterAsDouble(const std::string& name, double vorgabe) const
{
    std::string t;
    double v = vorgabe;
    // Accepts comma or point, as parseZahl does.
    if (parameter_ && parameter_->getStringVariable(name, t) && parseZahl(t, v))
        return v;
    return vorgabe;
}
const std::vector<std::string>& XMLConfigObject::getReferences() const
{
    return referenzen_;
}
const std::string& XMLConfigObject::getTagname() const
{
    return tagname_;
}
std::int32_t XMLConfigObject::getTagId() const
{
    return tagId_;
}
BaseIntrusivePtr<SimplyTypedMap> XMLConfigObject::getParameters() const
{
    // Hands out the shared map, not a copy, so changes by the receiver show in this object.
    return parameter_;
}
void XMLConfigObject::setId(const std::string& id)
{
    id_ = id;
}
void XMLConfigObject::setParameters(BaseIntrusivePtr<SimplyTypedMap> p)
{
    // Null is replaced by an empty map because setAttribute uses parameter_ without a test. Fields
    // bound with addAttributeParameter are not filled from the new map.
    parameter_ = p ? std::move(p) : BaseIntrusivePtr<SimplyTypedMap>(new SimplyTypedMap());
}
void XMLConfigObject::setTagId(std::int32_t id)
{
    tagId_ = id;
}
void XMLConfigObject::setTagname(const std::string& name)
{
    tagname_ = name;
}
void XMLConfigObject::setText(const std::string& text)
{
    text_ = text;
}
XMLConfigObject* XMLConfigObject::getXMLConfigInstance() const
{
    return instanz_;
}
void XMLConfigObject::setXMLConfigInstance(XMLConfigObject* instance)
{
    instanz_ = instance;
}

XMLHaruBaseXMLConfigObject::XMLHaruBaseXMLConfigObject(const std::string& elementname) : XDBase(elementname)
{
    setTagname(elementname);
}
XMLHaruBaseXMLConfigObject::~XMLHaruBaseXMLConfigObject() = default;

XDBasePlaceable::~XDBasePlaceable() = default;

XMLHaruBasePlaceable::XMLHaruBasePlaceable(const std::string& elementname) : XMLHaruBaseXMLConfigObject(elementname)
{
    // Each field has a flag of its own, so that an attribute given as 0 can be told from one that
    // is absent. Attributes without a binding remain available as text in the parameter map.
    addAttributeParameter("xpos", PARAMETER_POSITION, &xpos_, &xposGesetzt_);
    addAttributeParameter("ypos", PARAMETER_POSITION, &ypos_, &yposGesetzt_);
    addAttributeParameter("breite", PARAMETER_POSITION, &breite_, &breiteGesetzt_);
    addAttributeParameter("hoehe", PARAMETER_POSITION, &hoehe_, &hoeheGesetzt_);
    addAttributeParameter("platzDavor", PARAMETER_POSITION, &platzDavor_, &platzDavorGesetzt_);
    addAttributeParameter("platzDanach", PARAMETER_POSITION, &platzDanach_, &platzDanachGesetzt_);
    addAttributeParameter("platzBedarf", PARAMETER_POSITION, &platzBedarf_, &platzBedarfGesetzt_);
    // Bound as text because there is no binding type for yes or no here; isMitNaechstem interprets
    // it.
    addAttributeParameter("mitNaechstem", PARAMETER_TEXT, &mitNaechstem_, &mitNaechstemGesetzt_);
}
XMLHaruBasePlaceable::~XMLHaruBasePlaceable() = default;

bool XMLHaruBasePlaceable::getPrintCoordinates(OutputChannelPDF*, OutputNode*, DruckPosInfo& out)
{
    // ypos alone decides the mode: with it the element is placed absolutely, without it it flows
    // and y is 0. With just xpos="20" the result is FLIESSEND with x = 20, and true is returned.
    // out is written even when the result is false.
    out = DruckPosInfo(DruckPosInfoSeite(), yposGesetzt_ ? DruckPosInfo::ABSOLUT : DruckPosInfo::FLIESSEND, xpos_,
                       yposGesetzt_ ? ypos_ : DruckPosition(0.0));
    return xposGesetzt_ || yposGesetzt_;
}

bool XMLHaruBasePlaceable::getAbstaende(DruckPositionRel& davor, DruckPositionRel& danach) const
{
    // An output whose attribute is absent is not written, so the caller sets both beforehand; true
    // means that at least one was filled.
    if (platzDavorGesetzt_)
        davor = DruckPositionRel(platzDavor_.getWert());
    if (platzDanachGesetzt_)
        danach = DruckPositionRel(platzDanach_.getWert());
    return platzDavorGesetzt_ || platzDanachGesetzt_;
}

// Passes on the attributes that were given; for the others the element keeps its own values.
void XMLHaruBasePlaceable::setzeAbstaende(DruckElement& element) const
{
    if (platzDavorGesetzt_)
        element.setPlatzDavor(DruckPositionRel(platzDavor_.getWert()));
    if (platzDanachGesetzt_)
        element.setPlatzDanach(DruckPositionRel(platzDanach_.getWert()));
    if (platzBedarfGesetzt_)
        element.setPlatzBedarf(platzBedarf_);
    // Switches on but not off: mitNaechstem="nein" leaves the element as it was.
    if (isMitNaechstem())
        element.setMitNaechstem(true);
}

bool XMLHaruBasePlaceable::isMitNaechstem() const
{
    return mitNaechstemGesetzt_ && istJa(mitNaechstem_);
}

} // namespace zupoprint2
