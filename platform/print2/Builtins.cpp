// The library's own classes (conditions, renderer component, element classes) and the
// factory registry that holds them.

#include "platform/print2/Components.h"
#include "platform/print2/Constants.h"
#include "platform/print2/OutputChannelPDF.h"
#include "platform/print2/XMLConfig.h"

#include <algorithm>
#include <cstdlib>

namespace zupoprint2 {

namespace {

// ---- conditions ----

BaseIntrusivePtr<FormatStateVariables> aktuelleVariablen(FormatState* state)
{
    BaseIntrusivePtr<FormatStateVariables> s;
    if (state && !state->getVariables(s, SCOPE_LOCAL))
        state->getVariables(s, SCOPE_GLOBAL);
    return s;
}

class Bedingung_istWahr : public FormatConditionalAssignmentPredicate {
public:
    bool evaluate(FormatState*, FormatTemplateInstanceAbstract*) override { return true; }
};

// varname, varstringwert, negiert: the variable's value (as text) equals varstringwert.
class Bedingung_variablenWert : public FormatConditionalAssignmentPredicate {
public:
    bool evaluate(FormatState* state, FormatTemplateInstanceAbstract*) override
    {
        std::string name, soll, negiert;
        getParameter("varname", name);
        getParameter("varstringwert", soll);
        getParameter("negiert", negiert);
        bool gleich = false;
        TypedValue v;
        auto s = aktuelleVariablen(state);
        if (s && s->getVariable(name, v))
            gleich = v.toString() == soll;
        bool neg = negiert == "true" || negiert == "ja" || negiert == "1";
        return neg ? !gleich : gleich;
    }
};

// varname: the variable exists.
class Bedingung_istGesetzt : public FormatConditionalAssignmentPredicate {
public:
    bool evaluate(FormatState* state, FormatTemplateInstanceAbstract*) override
    {
        std::string name;
        getParameter("varname", name);
        auto s = aktuelleVariablen(state);
        return s && s->hasVariable(name);
    }
};

// wert1, operation, wert2: both values (with "${name}" resolved) compared as numbers;
// operations "==", "!=", "<", "<=", ">", ">=" or "eq", "ne", "lt", "le", "gt", "ge". A value
// that is no number makes the condition false.
class Bedingung_arithmetisch : public FormatConditionalAssignmentPredicate {
public:
    bool evaluate(FormatState* state, FormatTemplateInstanceAbstract* instance) override
    {
        std::string w1, op, w2;
        getParameter("wert1", w1);
        getParameter("operation", op);
        getParameter("wert2", w2);
        OutputNode node(state, instance);
        DruckPosition a(node.resolve(w1)), b(node.resolve(w2));
        if (!a.isValid() || !b.isValid())
            return false;
        double x = a.getWert(), y = b.getWert();
        if (op == "==" || op == "eq")
            return x == y;
        if (op == "!=" || op == "ne")
            return x != y;
        if (op == "<" || op == "lt")
            return x < y;
        if (op == "<=" || op == "le")
            return x <= y;
        if (op == ">" || op == "gt")
            return x > y;
        if (op == ">=" || op == "ge")
            return x >= y;
        return false;
    }
};

// The renderer component of a konfiguration; its parameter benutzeKomponenten names the
// attendants. It does nothing itself.
class FormatTemplateRendererIndexed : public XMLConfigComponent {};

// ---- element classes ----

constexpr double STANDARD_GROESSE = 9.0;
constexpr double RECHTER_RAND = 197.0;

struct TextAttribute {
    std::string text;
    std::string groesse;
    std::string schrift;
    std::string ausrichtung;
    std::int32_t maxZeilen = 0;
    bool textGesetzt = false, groesseGesetzt = false, schriftGesetzt = false, ausrichtungGesetzt = false,
         maxZeilenGesetzt = false;

    void binden(XMLConfigObject& o)
    {
        o.addAttributeParameter("text", XMLConfigObject::PARAMETER_TEXT, &text, &textGesetzt);
        o.addAttributeParameter("groesse", XMLConfigObject::PARAMETER_TEXT, &groesse, &groesseGesetzt);
        o.addAttributeParameter("schrift", XMLConfigObject::PARAMETER_TEXT, &schrift, &schriftGesetzt);
        o.addAttributeParameter("ausrichtung", XMLConfigObject::PARAMETER_TEXT, &ausrichtung, &ausrichtungGesetzt);
        o.addAttributeParameter("maxZeilen", XMLConfigObject::PARAMETER_INT, &maxZeilen, &maxZeilenGesetzt);
    }
};

// A text: attribute "text" or the element's character content, with "${name}" resolved;
// "groesse" (points, default 9), "schrift" ("fett"), "ausrichtung" ("links", "rechts",
// "mitte"), "breite" (wrapping width; default up to the right margin), "maxZeilen" (the most
// lines it takes; what does not fit is cut with "...").
class XMLHaruDruckText : public XMLHaruBasePlaceable {
public:
    explicit XMLHaruDruckText(const std::string& name = "HaruDruckText", bool einzeilig = false)
        : XMLHaruBasePlaceable(name), einzeilig_(einzeilig)
    {
        attr_.binden(*this);
    }

    void render(OutputChannelPDF* channel, DruckContainer* container, OutputNode* node) override
    {
        renderMit(channel, container, node, nullptr, nullptr);
    }

    // In a table row the column gives position and width when the element has none of its own.
    void renderMit(OutputChannelPDF* channel, DruckContainer* container, OutputNode* node, const DruckPosition* x,
                   const DruckPosition* breite)
    {
        if (!container)
            return;
        DruckPosInfo pos;
        getPrintCoordinates(channel, node, pos);
        if (x && !isXposGesetzt())
            pos.setX(*x);
        std::string roh = attr_.textGesetzt ? attr_.text : getText();
        std::string text = node ? node->resolve(roh) : roh;
        double groesse = STANDARD_GROESSE;
        if (attr_.groesseGesetzt) {
            DruckPosition g(attr_.groesse);
            if (g.isValid() && g.getWert() > 0)
                groesse = g.getWert();
        }
        DruckText::SchriftArt schrift = attr_.schrift == "fett" ? DruckText::FETT : DruckText::NORMAL;
        DruckAttribute::Ausrichtung a = attr_.ausrichtung == "rechts"  ? DruckAttribute::RECHTS
                                        : attr_.ausrichtung == "mitte" ? DruckAttribute::ZENTRIERT
                                                                       : DruckAttribute::LINKS;
        auto* t = new DruckText(pos, text, groesse, schrift, false, false, false, a, einzeilig_,
                                DruckAttribute::KEIN_RAHMEN, DruckLinie::DURCHGEZOGEN, DruckPosition(0.0),
                                DruckFarbe::SCHWARZ, 0.0);
        double b = isBreiteGesetzt() ? getBreiteAttribut().getWert()
                                     : (breite ? breite->getWert() : RECHTER_RAND - pos.getX().getWert());
        t->setBreite(DruckPosition(b));
        if (attr_.maxZeilenGesetzt)
            t->setMaxZeilen(attr_.maxZeilen);
        setzeAbstaende(*t);
        container->add(t, true);
    }

private:
    TextAttribute attr_;
    bool einzeilig_;
};

// A text on one line, never wrapped: cut with "..." at its width.
class XMLHaruDruckTextFrei : public XMLHaruDruckText {
public:
    XMLHaruDruckTextFrei() : XMLHaruDruckText("HaruDruckTextFrei", true) {}
};

// A column of a table row; like a text.
class XMLHaruDruckSpalte : public XMLHaruDruckText {
public:
    XMLHaruDruckSpalte() : XMLHaruDruckText("HaruDruckSpalte") {}
};

// Defines the next column of a table row by its xpos and breite; draws nothing.
class XMLHaruDruckSpalteDef : public XMLHaruBasePlaceable {
public:
    XMLHaruDruckSpalteDef() : XMLHaruBasePlaceable("HaruDruckSpalteDef") {}
    void render(OutputChannelPDF*, DruckContainer*, OutputNode*) override {}
};

void renderKinder(const XMLConfigObject& o, OutputChannelPDF* channel, DruckContainer* c, OutputNode* node)
{
    for (const auto& k : o.getChildren())
        if (auto* p = dynamic_cast<XMLHaruBasePlaceable*>(k.get()))
            p->render(channel, c, node);
}

// A row: its child elements side by side, positioned relative to the row; "hoehe" is the
// minimum height.
class XMLHaruDruckZeile : public XMLHaruBasePlaceable {
public:
    explicit XMLHaruDruckZeile(const std::string& name = "HaruDruckZeile") : XMLHaruBasePlaceable(name) {}
    void render(OutputChannelPDF* channel, DruckContainer* container, OutputNode* node) override
    {
        if (!container)
            return;
        DruckPosInfo pos;
        getPrintCoordinates(channel, node, pos);
        auto* zeile = new DruckZeile(pos, isHoeheGesetzt() ? getHoeheAttribut() : DruckPosition(0.0));
        BaseIntrusivePtr<DruckZeile> halter(zeile);
        renderTeile(channel, zeile, node);
        setzeAbstaende(*zeile);
        container->add(zeile, true);
    }

protected:
    virtual void renderTeile(OutputChannelPDF* channel, DruckZeile* zeile, OutputNode* node)
    {
        renderKinder(*this, channel, zeile, node);
    }
};

// A table row: HaruDruckSpalteDef children define columns in order, HaruDruckSpalte children
// take the next column's position and width unless they have their own.
class XMLHaruTabellenZeile : public XMLHaruDruckZeile {
public:
    XMLHaruTabellenZeile() : XMLHaruDruckZeile("HaruTabellenZeile") {}

protected:
    void renderTeile(OutputChannelPDF* channel, DruckZeile* zeile, OutputNode* node) override
    {
        std::vector<const XMLHaruDruckSpalteDef*> spalten;
        for (const auto& k : getChildren())
            if (auto* d = dynamic_cast<const XMLHaruDruckSpalteDef*>(k.get()))
                spalten.push_back(d);
        std::size_t n = 0;
        for (const auto& k : getChildren()) {
            if (auto* s = dynamic_cast<XMLHaruDruckSpalte*>(k.get())) {
                const XMLHaruDruckSpalteDef* d = n < spalten.size() ? spalten[n] : nullptr;
                ++n;
                s->renderMit(channel, zeile, node, d ? &d->getXpos() : nullptr, d ? &d->getBreiteAttribut() : nullptr);
            } else if (auto* p = dynamic_cast<XMLHaruBasePlaceable*>(k.get())) {
                p->render(channel, zeile, node);
            }
        }
    }
};

// A group of elements printed one below the other in the flow.
// Its own spaces go before its first and after its last element that flows, its platzBedarf to
// the first; with mitNaechstem every element of it is kept with the next.
class XMLHaruLaufdatenbereich : public XMLHaruBasePlaceable {
public:
    XMLHaruLaufdatenbereich() : XMLHaruBasePlaceable("HaruLaufdatenbereich") {}
    void render(OutputChannelPDF* channel, DruckContainer* container, OutputNode* node) override
    {
        if (!container)
            return;
        DruckPositionRel davor, danach;
        if (!getAbstaende(davor, danach) && !isPlatzBedarfGesetzt() && !isMitNaechstem()) {
            renderKinder(*this, channel, container, node);
            return;
        }
        DruckContainer teile;
        renderKinder(*this, channel, &teile, node);
        DruckElement* erstes = nullptr;
        DruckElement* letztes = nullptr;
        for (const auto& t : teile.getElemente()) {
            if (t.element->getPosInfo().getModus() == DruckPosInfo::ABSOLUT)
                continue;
            if (!erstes)
                erstes = t.element;
            letztes = t.element;
            if (isMitNaechstem())
                t.element->setMitNaechstem(true);
        }
        if (erstes) {
            erstes->setPlatzDavor(DruckPositionRel(erstes->getPlatzDavor().getWert() + davor.getWert()));
            letztes->setPlatzDanach(DruckPositionRel(letztes->getPlatzDanach().getWert() + danach.getWert()));
            if (isPlatzBedarfGesetzt())
                erstes->setPlatzBedarf(
                    DruckPosition(std::max(erstes->getPlatzBedarf().getWert(), getPlatzBedarf().getWert())));
        }
        for (const auto& t : teile.getElemente())
            container->add(t.element, t.besitzt);
    }
};

float staerkeVon(const XMLConfigObject& o)
{
    double s = o.getParameterAsDouble("staerke", 0.3);
    return static_cast<float>(s > 0 ? s : 0.3);
}

// A frame of "breite" x "hoehe"; "staerke" the line thickness (default 0.3).
class XMLHaruDruckRechteck : public XMLHaruBasePlaceable {
public:
    XMLHaruDruckRechteck() : XMLHaruBasePlaceable("HaruDruckRechteck") {}
    void render(OutputChannelPDF* channel, DruckContainer* container, OutputNode* node) override
    {
        if (!container)
            return;
        DruckPosInfo pos;
        getPrintCoordinates(channel, node, pos);
        auto* r = new DruckRechteck(pos, getBreiteAttribut(), getHoeheAttribut(), staerkeVon(*this));
        setzeAbstaende(*r);
        container->add(r, true);
    }
};

// A line: horizontal of length "breite", or with richtung="senkrecht" vertical of length "hoehe".
class XMLHaruDruckLinie : public XMLHaruBasePlaceable {
public:
    explicit XMLHaruDruckLinie(const std::string& name = "HaruDruckLinie") : XMLHaruBasePlaceable(name) {}
    void render(OutputChannelPDF* channel, DruckContainer* container, OutputNode* node) override
    {
        if (!container)
            return;
        DruckPosInfo pos;
        getPrintCoordinates(channel, node, pos);
        DruckLinie* l = nullptr;
        if (getParameterAsString("richtung") == "senkrecht")
            l = new DruckLinieSenkrecht(pos, getHoeheAttribut(), staerkeVon(*this), DruckLinie::DURCHGEZOGEN);
        else
            l = new DruckLinieWaagrecht(pos, laenge(pos), staerkeVon(*this), DruckLinie::DURCHGEZOGEN);
        setzeAbstaende(*l);
        container->add(l, true);
    }

protected:
    virtual DruckPosition laenge(const DruckPosInfo&) const { return getBreiteAttribut(); }
};

// A separator across the page: from xpos (default 13) to the right margin unless "breite" is given.
class XMLHaruDruckTrennlinie : public XMLHaruDruckLinie {
public:
    XMLHaruDruckTrennlinie() : XMLHaruDruckLinie("HaruDruckTrennlinie") {}
    void render(OutputChannelPDF* channel, DruckContainer* container, OutputNode* node) override
    {
        if (!container)
            return;
        DruckPosInfo pos;
        getPrintCoordinates(channel, node, pos);
        if (!isXposGesetzt())
            pos.setX(DruckPosition(13.0));
        DruckPosition laenge
            = isBreiteGesetzt() ? getBreiteAttribut() : DruckPosition(RECHTER_RAND - pos.getX().getWert());
        auto* l = new DruckLinieWaagrecht(pos, laenge, staerkeVon(*this), DruckLinie::DURCHGEZOGEN);
        l->setPlatzDavor(DruckPositionRel(1.0));
        l->setPlatzDanach(DruckPositionRel(1.0));
        setzeAbstaende(*l);
        container->add(l, true);
    }
};

// Document properties: "titel" and "autor" of the PDF, "randOben" and "randUnten" (millimetres
// from the top edge) the limits of the page flow from the next page on; draws nothing.
class XMLHaruErstelleDokument : public XMLHaruBasePlaceable {
public:
    XMLHaruErstelleDokument() : XMLHaruBasePlaceable("HaruErstelleDokument") {}
    void render(OutputChannelPDF* channel, DruckContainer*, OutputNode* node) override
    {
        if (!channel)
            return;
        std::string titel = getParameterAsString("titel"), autor = getParameterAsString("autor");
        channel->setInfo(node ? node->resolve(titel) : titel, node ? node->resolve(autor) : autor);
        double oben = getParameterAsDouble("randOben", -1.0), unten = getParameterAsDouble("randUnten", -1.0);
        if (oben >= 0.0 || unten >= 0.0)
            channel->setRaender(oben >= 0.0 ? oben : channel->getRandOben(),
                                unten >= 0.0 ? unten : channel->getRandUnten());
    }
};

template <class T>
class EigenerAllocator : public ObjectAllocator {
public:
    BaseObject* createInstance() override { return new T(); }
};

} // namespace

AllocatorRegistry& AllocatorRegistry::instance()
{
    // Never destroyed: factories of a plug-in that the host has unloaded by then must not be
    // called at process exit. They stay reachable until the process ends.
    static AllocatorRegistry* registry = new AllocatorRegistry();
    return *registry;
}

AllocatorRegistry::AllocatorRegistry()
{
    auto eigen = [this](const char* name, ObjectAllocator* a) { builtin_.emplace_back(name, a); };
    eigen("AllocatorBedingung_istWahr", new EigenerAllocator<Bedingung_istWahr>());
    eigen("AllocatorBedingung_variablenWert", new EigenerAllocator<Bedingung_variablenWert>());
    eigen("AllocatorBedingung_istGesetzt", new EigenerAllocator<Bedingung_istGesetzt>());
    eigen("AllocatorBedingung_arithmetisch", new EigenerAllocator<Bedingung_arithmetisch>());
    eigen("AllocatorFormatTemplateRendererIndexed", new EigenerAllocator<FormatTemplateRendererIndexed>());
    eigen("AllocatorXMLHaruDruckText", new EigenerAllocator<XMLHaruDruckText>());
    eigen("AllocatorXMLHaruDruckTextFrei", new EigenerAllocator<XMLHaruDruckTextFrei>());
    eigen("AllocatorXMLHaruDruckZeile", new EigenerAllocator<XMLHaruDruckZeile>());
    eigen("AllocatorXMLHaruLaufdatenbereich", new EigenerAllocator<XMLHaruLaufdatenbereich>());
    eigen("AllocatorXMLHaruDruckRechteck", new EigenerAllocator<XMLHaruDruckRechteck>());
    eigen("AllocatorXMLHaruDruckLinie", new EigenerAllocator<XMLHaruDruckLinie>());
    eigen("AllocatorXMLHaruDruckTrennlinie", new EigenerAllocator<XMLHaruDruckTrennlinie>());
    eigen("AllocatorXMLHaruErstelleDokument", new EigenerAllocator<XMLHaruErstelleDokument>());
    eigen("AllocatorXMLHaruTabellenZeile", new EigenerAllocator<XMLHaruTabellenZeile>());
    eigen("AllocatorXMLHaruDruckSpalte", new EigenerAllocator<XMLHaruDruckSpalte>());
    eigen("AllocatorXMLHaruDruckSpalteDef", new EigenerAllocator<XMLHaruDruckSpalteDef>());
}

AllocatorRegistry::~AllocatorRegistry() = default;

void AllocatorRegistry::registerAllocator(const char* name, ObjectAllocator* allocator)
{
    std::unique_ptr<ObjectAllocator> neu(allocator);
    if (!name || !*name || !neu)
        return;
    for (auto& [n, a] : registered_) {
        if (n == name) {
            a = std::move(neu);
            return;
        }
    }
    registered_.emplace_back(name, std::move(neu));
}

ObjectAllocator* AllocatorRegistry::findAllocator(const std::string& name) const
{
    for (const auto& [n, a] : registered_)
        if (n == name)
            return a.get();
    for (const auto& [n, a] : builtin_)
        if (n == name)
            return a.get();
    return nullptr;
}

std::vector<std::string> AllocatorRegistry::getNames() const
{
    std::vector<std::string> r;
    for (const auto& e : registered_)
        r.push_back(e.first);
    return r;
}

std::vector<std::string> AllocatorRegistry::getBuiltinNames() const
{
    std::vector<std::string> r;
    for (const auto& e : builtin_)
        r.push_back(e.first);
    return r;
}

void AllocatorRegistry::clear()
{
    registered_.clear();
}

} // namespace zupoprint2
