// One print: creating the template's classes and walking the laufdaten.

#include "platform/print2/Lauf.h"

#include "platform/plugin2/IPrintDaten.h"
#include "platform/print2/Constants.h"
#include "platform/print2/OutputChannelPDF.h"
#include "platform/print2/Seitenfluss.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace zupoprint2 {

using zupo::plugin2::iface::IPrintDatenIterator;

namespace {

// Splits at commas, trims white space around each piece and drops pieces that are then empty, so "
// a, ,b " gives "a" and "b". Callers may therefore rely on entries without padding when they
// compare them with names.
std::vector<std::string> liste(const std::string& text)
{
    std::vector<std::string> r;
    for (std::string teil : PrintUtil_splitStringX(text, ",")) {
        std::string::size_type a = teil.find_first_not_of(" \t\r\n");
        std::string::size_type b = teil.find_last_not_of(" \t\r\n");
        if (a != std::string::npos)
            r.push_back(teil.substr(a, b - a + 1));
    }
    return r;
}

// Reads only the direct children named "variable" and passes over other elements. Each call builds
// a map of its own, so components and fixations never share their parameters.
BaseIntrusivePtr<SimplyTypedMap> variablenVon(const Knoten& k)
{
    BaseIntrusivePtr<SimplyTypedMap> m(new SimplyTypedMap());
    for (const auto& v : k.kinder)
        if (v->name == "variable")
            m->setStringVariable(v->attributOder("varname"), v->attributOder("varstringwert"));
    return m;
}

} // namespace

// The service gets the bare address of `daten`, which must therefore stay alive while this object
// prints. The service is registered with the state only in drucken.
Lauf::Lauf(const Vorlage& v, const std::string& klient, IPrintDaten& daten, int druckmodus)
    : v_(v),
      klient_(klient),
      daten_(daten),
      druckmodus_(druckmodus),
      state_(new FormatState()),
      service_(new DataSetServiceZUPODataImpl(&daten))
{
}

Lauf::~Lauf()
{
    // No reference to the view may outlive the call, whoever still holds the service.
    service_->trenne();
    // The state is reference counted too, so it may outlive this object; without this it would go
    // on offering the detached service.
    state_->removeServices();
}

// Creates every object the print needs and checks the references, so that unknown classes, unknown
// templates and cycles throw before a page exists. Must run before drucken. Creating the templates
// may precede the cycle check because vorlageAnlegen descends only into nested elements and does
// not follow references.
void Lauf::vorbereiten()
{
    konfigurationLesen();
    if (v_.fixierungen)
        for (const auto& f : v_.fixierungen->kinder)
            if (f->name == "fixierungsklasse")
                fixierungAnlegen(*f);
    for (const auto& [id, k] : v_.formatvorlagen)
        vorlageAnlegen(*k);
    // vorlageDrucken has no guard of its own against templates that refer to each other; with a
    // cycle its loop might not end.
    kreisPruefen();
    // Called only for the exception on an unknown id; an output without a reference passes and
    // prints nothing later.
    for (const Knoten* a : v_.ausgaben)
        referenz(*a);
    if (v_.laufdaten)
        referenzenPruefen(*v_.laufdaten);
}

// Fills the global store, walks the laufdaten and then goes over the pages a second time for the
// outputs. The steps build on each other: fixations read the mode variables and the service,
// global variables yield to fixation exports, and the page total exists only after the walk.
std::string Lauf::drucken()
{
    pdf_ = std::make_unique<OutputChannelPDF>();
    if (!pdf_->getFehlendeSchrift().empty())
        throw VorlagenFehler{ZUPOPRINT2_ERR_FONT, "Schrift nicht lesbar: " + pdf_->getFehlendeSchrift()};
    BaseIntrusivePtr<FormatStateVariables> global = state_->getVariablesByScope(SCOPE_GLOBAL);
    global->setStringVariable(ZUPOPRINT2_VAR_BETRIEBSMODUS, klient_ == "server" ? "1" : "2");
    global->setIntVariable(ZUPOPRINT2_CONTEXT_PRINT_MODE, druckmodus_);
    state_->registerService(DATASET_SERVICE_ZUPODATA, service_);

    // Fixations run in template order. The exports of one reach the global store before the next
    // is evaluated, so a later fixation can build on an earlier one.
    for (auto& f : fixierungen_) {
        BaseIntrusivePtr<SimplyTypedMap> exports(new SimplyTypedMap());
        f.objekt->evaluate(state_.get(), f.exportvariablen, *f.parameter, *exports);
        f.objekt->finalize(state_.get());
        for (const auto& [name, wert] : exports->getEntries())
            global->setVariable(name, wert);
    }
    // These are defaults: a name already in the global store, for instance from a fixation, keeps
    // its value, and of two entries with the same name the first wins. Entries without a name are
    // skipped.
    if (v_.globalevariablen) {
        OutputNode node(state_.get(), nullptr);
        for (const auto& g : v_.globalevariablen->kinder) {
            if (g->name != "variable")
                continue;
            std::string name = g->attributOder("varname");
            if (!name.empty() && !global->hasVariable(name))
                global->setStringVariable(name, node.resolve(g->attributOder("varstringwert")));
        }
    }

    // The first page is opened before the walk, so a template without laufdaten still has a page,
    // and the first printout finds an empty one to start on.
    fluss_ = std::make_unique<Seitenfluss>(*pdf_, [this] { seitenAnfang(); });
    fluss_->neueSeite();
    if (v_.laufdaten)
        laufdatenDrucken(*v_.laufdaten);
    fluss_->abschliessen();
    // Has to wait until the flow is finished, since the number of pages is not known earlier.
    seitenAusgabenZeichnen();
    std::string pdf;
    if (!pdf_->dokument(pdf))
        throw VorlagenFehler{ZUPOPRINT2_ERR_PDF, "PDF-Fehler " + std::to_string(pdf_->getFehler())};
    return pdf;
}

// Finds the allocator by name, so class "XMLtext" needs one registered as "AllocatorXMLtext". A
// missing allocator and an object that is not a T both throw the unknown-class error, so callers
// need not test the result for empty.
template <class T>
BaseIntrusivePtr<T> Lauf::erzeugen(const std::string& klasse)
{
    ObjectAllocator* a = AllocatorRegistry::instance().findAllocator("Allocator" + klasse);
    if (!a)
        throw VorlagenFehler{ZUPOPRINT2_ERR_UNKNOWN_CLASS, "Unbekannte Klasse: " + klasse};
    BaseObject* roh = a->createInstance();
    // The holder takes the object before initInstance runs, so an exception there still releases
    // it. If initInstance answers with a different object, the holder switches to that one.
    BaseIntrusivePtr<BaseObject> halter(roh);
    BaseObject* init = a->initInstance(roh);
    if (init != roh)
        halter.reset(init);
    BaseIntrusivePtr<T> t = intrusive_dynamic_cast<T>(halter);
    if (!t)
        throw VorlagenFehler{ZUPOPRINT2_ERR_UNKNOWN_CLASS, "Klasse " + klasse + " ist von falscher Art"};
    return t;
}

// Takes the first konfiguration whose list of klienten contains this klient and creates its
// attendants. A template without any konfigurationen element prints without attendants, but one
// that has the element and no entry for this klient is an error.
void Lauf::konfigurationLesen()
{
    if (!v_.konfigurationen)
        return;
    const Knoten* konf = nullptr;
    for (const auto& k : v_.konfigurationen->kinder) {
        if (k->name != "konfiguration")
            continue;
        std::vector<std::string> klienten = liste(k->attributOder("klienten"));
        if (std::find(klienten.begin(), klienten.end(), klient_) != klienten.end()) {
            konf = k.get();
            break;
        }
    }
    if (!konf)
        throw VorlagenFehler{ZUPOPRINT2_ERR_CONFIGURATION, "Keine Konfiguration fuer Klient " + klient_};
    // Components are indexed by name, a later one replacing an earlier one of the same name. The
    // renderer is recognised by its variable "benutzeKomponenten", not by its name or class; if
    // several have it, the last counts.
    std::map<std::string, const Knoten*> komponenten;
    const Knoten* renderer = nullptr;
    for (const auto& k : konf->kinder) {
        if (k->name != "komponente")
            continue;
        komponenten[k->attributOder("name")] = k.get();
        for (const auto& var : k->kinder)
            if (var->name == "variable" && var->attributOder("varname") == "benutzeKomponenten")
                renderer = k.get();
    }
    if (!renderer)
        return;
    BaseIntrusivePtr<XMLConfigComponent> r = erzeugen<XMLConfigComponent>(renderer->attributOder("klassenname"));
    r->setName(renderer->attributOder("name"));
    r->setParameters(variablenVon(*renderer));
    std::string benutze;
    r->getParameters()->getStringVariable("benutzeKomponenten", benutze);
    // The order in this list, not that of the komponente elements, becomes the order of the
    // attendants. A name listed twice yields two separate attendants.
    for (const std::string& name : liste(benutze)) {
        auto it = komponenten.find(name);
        if (it == komponenten.end())
            throw VorlagenFehler{ZUPOPRINT2_ERR_CONFIGURATION, "Komponente nicht konfiguriert: " + name};
        BaseIntrusivePtr<IteratorAttendant> a = erzeugen<IteratorAttendant>(it->second->attributOder("klassenname"));
        a->setName(name);
        a->setParameters(variablenVon(*it->second));
        begleiter_.push_back(a);
    }
}

// Only creates and stores the fixation; evaluation waits for drucken, because the global variables
// it may read are set there. The class parameters come from the "variable" children, the names to
// export from the attribute.
void Lauf::fixierungAnlegen(const Knoten& f)
{
    Fixierung fx;
    fx.objekt = erzeugen<FormatFixationExternalClass>(f.attributOder("klassenname"));
    fx.exportvariablen = liste(f.attributOder("exportvariablen"));
    fx.parameter = variablenVon(f);
    fixierungen_.push_back(std::move(fx));
}

// Adds the prefix unless the name already starts with it: "Leer" and "Bedingung_Leer" both give
// "Bedingung_Leer". The search from position 0 tests the start only, so the prefix in the middle
// of a name does not count.
std::string Lauf::bedingungsklasse(const std::string& auswerten)
{
    return auswerten.rfind("Bedingung_", 0) == 0 ? auswerten : "Bedingung_" + auswerten;
}

// A missing or empty attribute means "no reference" and gives null; an id that is not among the
// templates throws. Callers must keep the two cases apart: null is normal and simply prints
// nothing.
const Knoten* Lauf::referenz(const Knoten& k, const char* attribut)
{
    const std::string* ref = k.attribut(attribut);
    if (!ref || ref->empty())
        return nullptr;
    auto it = v_.formatvorlagen.find(*ref);
    if (it == v_.formatvorlagen.end())
        throw VorlagenFehler{ZUPOPRINT2_ERR_REFERENCE, "Unbekannte Vorlage: " + *ref};
    return it->second;
}

// The parts of an alternative in print order: first its own reference, then its inline vorlage. If
// the inline vorlage has a reference itself, the template referred to replaces its content. Either
// slot may be null. kreisPruefen and vorlageDrucken both use this, so the check follows the same
// links as the print.
std::array<const Knoten*, 2> Lauf::teile(const Knoten& alternative)
{
    std::array<const Knoten*, 2> r{referenz(alternative), nullptr};
    if (const Knoten* inl = alternative.kind("vorlage")) {
        const Knoten* z = referenz(*inl);
        r[1] = z ? z : inl;
    }
    return r;
}

void Lauf::kreisPruefen()
{
    // Depth first without recursion, since a chain of references may be as long as the template.
    struct Schritt {
        const Knoten* vorlage;
        std::vector<const Knoten*> folgende;
        std::size_t naechste;
    };
    // `offen` holds the templates on the current path, `fertig` those explored to the end. Meeting
    // an open one again is a cycle: with A to B to A, the second A cannot be inserted and throws.
    // Two paths to the same D are no cycle, since D is already finished when the second one
    // arrives.
    std::unordered_set<const Knoten*> fertig, offen;
    std::vector<Schritt> stapel;
    auto betreten = [&](const Knoten* k) {
        if (!offen.insert(k).second)
            throw VorlagenFehler{ZUPOPRINT2_ERR_REFERENCE, "Vorlagen verweisen im Kreis: " + k->attributOder("id")};
        Schritt s{k, {}, 0};
        // Only conditional templates lead to further templates; all others are leaves of this
        // search.
        if (k->name == "bedingtevorlage")
            for (const auto& alt : k->kinder)
                if (alt->name == "alternative")
                    for (const Knoten* t : teile(*alt))
                        if (t)
                            s.folgende.push_back(t);
        stapel.push_back(std::move(s));
    };
    for (const auto& [id, start] : v_.formatvorlagen) {
        if (fertig.count(start))
            continue;
        betreten(start);
        while (!stapel.empty()) {
            Schritt& s = stapel.back();
            if (s.naechste == s.folgende.size()) {
                offen.erase(s.vorlage);
                fertig.insert(s.vorlage);
                stapel.pop_back();
            } else if (const Knoten* n = s.folgende[s.naechste++]; !fertig.count(n)) {
                // betreten may grow the stack and move its entries, which leaves `s` dangling. The
                // position was therefore advanced before the call, and `s` is fetched anew in the
                // next round.
                betreten(n);
            }
        }
    }
}

// Checks both kinds of reference on all descendants, so that a bad id fails during preparation and
// not halfway through the pages. The attributes of the starting node itself are not looked at; the
// laufdaten root prints no reference of its own.
void Lauf::referenzenPruefen(const Knoten& k)
{
    for (const auto& kind : k.kinder) {
        referenz(*kind);
        referenz(*kind, "fortsetzungRef");
        referenzenPruefen(*kind);
    }
}

// Predicates and elements are stored under the address of their template node, which is how
// vorlageDrucken finds them again. The node tree must therefore stay in place from here to the end
// of the print.
void Lauf::vorlageAnlegen(const Knoten& k)
{
    if (k.name == "bedingtevorlage") {
        for (const auto& alt : k.kinder) {
            if (alt->name != "alternative")
                continue;
            referenz(*alt);
            for (const auto& teil : alt->kinder) {
                if (teil->name == "bedingung") {
                    auto b = erzeugen<FormatConditionalAssignmentPredicate>(
                        bedingungsklasse(teil->attributOder("auswerten")));
                    BaseIntrusivePtr<SimplyTypedMap> p(new SimplyTypedMap());
                    // All attributes of the condition except the one naming the class become its
                    // string parameters.
                    for (const auto& [n, w] : teil->attribute)
                        if (n != "auswerten")
                            p->setStringVariable(n, w);
                    b->setParameters(p);
                    bedingungen_[teil.get()] = b;
                } else if (teil->name == "vorlage") {
                    referenz(*teil);
                    // An inline vorlage has no entry of its own among the formatvorlagen, so its
                    // elements are created here.
                    vorlageAnlegen(*teil);
                }
            }
        }
        return;
    }
    for (const auto& e : k.kinder)
        elemente_[e.get()] = elementAnlegen(*e);
}

// A class registered for the tag wins; otherwise tag "linie" leads to "XMLlinie". Children are
// created by recursion and attached after the parent's tag name, attributes and text are set.
BaseIntrusivePtr<XMLHaruBasePlaceable> Lauf::elementAnlegen(const Knoten& e)
{
    auto it = v_.registrierklassen.find(e.name);
    std::string klasse = it != v_.registrierklassen.end() ? it->second : "XML" + e.name;
    BaseIntrusivePtr<XMLHaruBasePlaceable> obj = erzeugen<XMLHaruBasePlaceable>(klasse);
    obj->setTagname(e.name);
    for (const auto& [n, w] : e.attribute)
        obj->setAttribute(n, w);
    // Character content as XML text: runs of white space become one blank, none at the ends.
    std::string text;
    // A blank is only noted here and written before the next visible character. Noting it only
    // when text already exists drops leading white space, and never writing a pending one drops
    // trailing white space: "  a \n b " becomes "a b".
    bool blank = false;
    for (char ch : e.text) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            blank = !text.empty();
        } else {
            if (blank)
                text += ' ';
            blank = false;
            text += ch;
        }
    }
    if (!text.empty())
        obj->addTextBody(text);
    for (const auto& kind : e.kinder)
        obj->addChild(elementAnlegen(*kind));
    return obj;
}

// The callback the page flow gets in drucken. It records the local store and the field current at
// that moment, so that seitenAusgabenZeichnen can go over the page's outputs again under the same
// conditions. The entry refers to the store itself, which keeps it alive after its scope closes
// but also shows later changes to it.
void Lauf::seitenAnfang()
{
    seitenKontexte_.push_back(SeitenKontext{state_->getVariablesByScope(SCOPE_LOCAL), service_->getAktuellesFeld()});
    // Set before the outputs run, since they may print the page number.
    state_->getVariablesByScope(SCOPE_GLOBAL)->setIntVariable(ZUPOPRINT2_VAR_SEITENNUMMER, pdf_->getSeitenzahl());
    ausgabenDrucken();
}

// Runs the outputs again for each page, now with the total number of pages in the global store.
// For the time of the loop each page's recorded store and field take the place of the current
// ones, which are put back at the end.
void Lauf::seitenAusgabenZeichnen()
{
    BaseIntrusivePtr<FormatStateVariables> global = state_->getVariablesByScope(SCOPE_GLOBAL);
    // Entry n - 1 belongs to page n, so page 3 reads entry 2; the smaller count keeps the index
    // within the recorded contexts.
    const int seiten = std::min(pdf_->getSeitenzahl(), static_cast<int>(seitenKontexte_.size()));
    global->setIntVariable(ZUPOPRINT2_VAR_SEITENANZAHL, pdf_->getSeitenzahl());
    const BaseIntrusivePtr<FormatStateVariables> lokal = state_->getVariablesByScope(SCOPE_LOCAL);
    const BaseIntrusivePtr<DataField> feld = service_->getAktuellesFeld();
    for (int seite = 1; seite <= seiten; ++seite) {
        const SeitenKontext& k = seitenKontexte_[static_cast<std::size_t>(seite - 1)];
        state_->setVariables(SCOPE_LOCAL, k.lokal);
        service_->setAktuellesFeld(k.feld);
        global->setIntVariable(ZUPOPRINT2_VAR_SEITENNUMMER, seite);
        fluss_->seiteNachtragen(seite, [this] { ausgabenDrucken(); });
    }
    state_->setVariables(SCOPE_LOCAL, lokal);
    service_->setAktuellesFeld(feld);
}

// Outputs belong to the page and not to a group or field, so conditions and elements are called
// here without an instance.
void Lauf::ausgabenDrucken()
{
    for (const Knoten* a : v_.ausgaben)
        if (const Knoten* z = referenz(*a))
            vorlageDrucken(*z, nullptr);
}

// Renders plain templates directly and replaces a conditional one by the parts of its first
// alternative whose condition holds. If none holds, nothing is printed. `inst` is passed through
// unchanged to conditions and elements and may be null.
void Lauf::vorlageDrucken(const Knoten& k, FormatTemplateInstanceAbstract* inst)
{
    // The templates still to print, the next one last; without recursion, like the cycle check.
    std::vector<const Knoten*> offen{&k};
    OutputNode node(state_.get(), inst);
    while (!offen.empty()) {
        const Knoten* v = offen.back();
        offen.pop_back();
        if (v->name != "bedingtevorlage") {
            for (const auto& e : v->kinder) {
                auto it = elemente_.find(e.get());
                if (it != elemente_.end())
                    it->second->render(pdf_.get(), fluss_.get(), &node);
            }
            continue;
        }
        for (const auto& alt : v->kinder) {
            if (alt->name != "alternative")
                continue;
            const Knoten* bed = alt->kind("bedingung");
            // An alternative without a condition is never chosen, so it cannot serve as an
            // "otherwise" branch.
            auto b = bed ? bedingungen_.find(bed) : bedingungen_.end();
            if (b == bedingungen_.end() || !b->second->evaluate(state_.get(), inst))
                continue;
            std::array<const Knoten*, 2> t = teile(*alt);
            // The list is worked off from its end, so the parts go in backwards: the alternative's
            // own reference is pushed last and printed first.
            for (auto it = t.rbegin(); it != t.rend(); ++it)
                if (*it)
                    offen.push_back(*it);
            break;
        }
    }
}

void Lauf::referenzDrucken(const Knoten& k, FormatTemplateInstanceAbstract* inst)
{
    if (const Knoten* z = referenz(k))
        vorlageDrucken(*z, inst);
}

// Creates the description on first use and returns the same object for the same node afterwards,
// so all instances of one template element share it. The map entry owns it; callers get a plain
// pointer.
FormatTemplateAbstract* Lauf::templ(const Knoten& k)
{
    auto& t = templates_[&k];
    if (!t)
        t.reset(new FormatTemplateAbstract(k.name, k.attributOder("name")));
    return t.get();
}

// Every call must be matched by state_->closeLocalScope(). The text variables are written with the
// qualified SimplyTypedMap::setVariable, which goes straight to the base class version and past
// any override in FormatStateVariables.
void Lauf::kontextOeffnen(const Knoten& k)
{
    BaseIntrusivePtr<FormatStateVariables> s = state_->openLocalScope();
    for (const auto& t : k.kinder)
        if (t->name == "textvariable")
            s->SimplyTypedMap::setVariable(t->attributOder("varname"),
                                           TypedValue::text(t->attributOder("varstringwert")));
}

// Used for the begin calls, while rueckwaerts serves the end calls. Attendants A and B thus nest:
// A begins, B begins, B ends, A ends.
template <class F>
void Lauf::vorwaerts(F f)
{
    for (auto& a : begleiter_)
        f(*a);
}

template <class F>
void Lauf::rueckwaerts(F f)
{
    for (auto it = begleiter_.rbegin(); it != begleiter_.rend(); ++it)
        f(**it);
}

// Each part of the context restricts only when set: lfd -1 and usb -3 accept everything, and the
// row counts only inside an mzi. For usb, -2 is not such a wildcard but a value compared like
// others.
bool Lauf::passt(const Vorkommen& o, const Kontext& c) const
{
    if (c.lfd != -1 && o.lfd != c.lfd)
        return false;
    if (c.inMzi && o.zeile != c.zeile)
        return false;
    if (c.usb != -3 && o.usb != c.usb)
        return false;
    return true;
}

// Visits the matching occurrences of the fields under `k`, field by field. `f` returns true to
// stop the search, and the result tells whether it did.
template <class F>
bool Lauf::jedesPassende(const Knoten& k, const Kontext& c, F f) const
{
    for (const std::string* feld : v_.felderUnter(k)) {
        auto it = daten_by_pfad_.find(*feld);
        if (it == daten_by_pfad_.end())
            continue;
        for (const Vorkommen* o : it->second)
            if (passt(*o, c) && f(*o))
                return true;
    }
    return false;
}

bool Lauf::vorhanden(const Knoten& k, const Kontext& c) const
{
    return jedesPassende(k, c, [](const Vorkommen&) { return true; });
}

// The distinct keys in ascending order, whatever the order of the data: rows 2, 1, 2 give 1 and 2.
// The callback returns false so that no occurrence is left out.
template <class Schluessel>
std::set<int> Lauf::werte(const Knoten& k, const Kontext& c, Schluessel s) const
{
    std::set<int> r;
    jedesPassende(k, c, [&](const Vorkommen& o) {
        r.insert(s(o));
        return false;
    });
    return r;
}

// First indexes the print data, then walks the template; vorhanden, werte and kindDrucken depend
// on these indexes.
void Lauf::laufdatenDrucken(const Knoten& laufdaten)
{
    std::unique_ptr<IPrintDatenIterator> it(daten_.createIterator());
    for (; it && it->isValid(); it->next()) {
        // The address of the identifier is kept beyond next(), so the iterator must hand out
        // identifiers that stay in place.
        const IPrintIdentifier& id = it->getIdentifier();
        const std::vector<int>& ind = id.getIndizes();
        // The first index is the lfd, the last one the row. No index gives 0 and 0, {4} gives 4
        // and 4, {2, 5} and {2, 7, 5} both give 2 and 5.
        vorkommen_.push_back(Vorkommen{&id, it->getWert(), ind.empty() ? 0 : ind.front(),
                                       ind.size() > 1 ? ind.back() : (ind.empty() ? 0 : ind.front()), id.getUsb()});
    }
    // Pointers to the occurrences are taken only now that vorkommen_ is complete; adding entries
    // later could move them.
    for (const Vorkommen& o : vorkommen_) {
        auto& liste = daten_by_pfad_[o.id->getName()];
        liste.push_back(&o);
    }
    // The key refers to the path string inside daten_by_pfad_, whose entries must therefore stay.
    // kindDrucken looks up with the id attribute's string, a different object, so keys have to
    // compare by text.
    for (const auto& [pfad, liste] : daten_by_pfad_)
        for (const Vorkommen* o : liste)
            nachZeile_[Zeilenschluessel{&pfad, o->lfd, o->zeile}].push_back(o);

    BaseIntrusivePtr<FormatTemplateInstanceGroupAbstract> gruppe(
        new FormatTemplateInstanceGroupAbstract(templ(laufdaten)));
    kontextOeffnen(laufdaten);
    vorwaerts([&](IteratorAttendant& a) { a.beginIteration(state_.get(), gruppe.get()); });
    // Counts printouts across all vordruck elements, independent of the lfd: lfd 3 and 7 of the
    // first vordruck are printouts 1 and 2.
    std::uint32_t nummer = 0;
    for (const auto& k : laufdaten.kinder) {
        if (k->name != "vordruck") {
            kindDrucken(*k, Kontext());
            continue;
        }
        Kontext alle;
        // One printout per lfd found in the data; a vordruck whose fields have no data is not
        // printed at all.
        for (int lfd : werte(*k, alle, [](const Vorkommen& o) { return o.lfd; })) {
            ++nummer;
            // Each printout starts on a fresh page, but an empty current page is used as it is,
            // which avoids a blank sheet in front.
            if (!fluss_->seiteLeer())
                fluss_->neueSeite();
            Kontext c;
            c.lfd = lfd;
            gruppeRahmen(
                *k, c, [&](IteratorAttendant& a, auto* g) { a.beginPrintout(state_.get(), g, nummer); },
                [&](IteratorAttendant& a, auto* g) { a.endPrintout(state_.get(), g, nummer); });
            fluss_->abschliessen();
        }
    }
    rueckwaerts([&](IteratorAttendant& a) { a.endIteration(state_.get(), gruppe.get()); });
    state_->closeLocalScope();
}

// The local scope is open before the begin calls and closed after the end calls, so what
// attendants store there is visible to the heading and the children and gone afterwards.
template <typename Beginn, typename Ende>
void Lauf::gruppeRahmen(const Knoten& k, const Kontext& c, Beginn beginn, Ende ende)
{
    BaseIntrusivePtr<FormatTemplateInstanceGroupAbstract> g(new FormatTemplateInstanceGroupAbstract(templ(k)));
    kontextOeffnen(k);
    vorwaerts([&](IteratorAttendant& a) { beginn(a, g.get()); });
    // A group continued on a new page after its heading repeats the heading there.
    const Knoten* fortsetzung = referenz(k, "fortsetzungRef");
    // The callback holds a plain pointer to the instance, so it must be withdrawn by
    // fortsetzungSchliessen before `g` goes out of scope.
    if (fortsetzung)
        fluss_->fortsetzungOeffnen([this, fortsetzung, i = g.get()] { vorlageDrucken(*fortsetzung, i); });
    referenzDrucken(k, g.get());
    gruppeDrucken(k, c);
    if (fortsetzung)
        fluss_->fortsetzungSchliessen();
    rueckwaerts([&](IteratorAttendant& a) { ende(a, g.get()); });
    state_->closeLocalScope();
}

void Lauf::gruppeDrucken(const Knoten& k, const Kontext& c)
{
    for (const auto& kind : k.kinder)
        kindDrucken(*kind, c);
}

// Chooses by element name; unknown names print nothing. Block, mzi, untersachbereich and feld
// appear only if matching data exist, while statischerinhalt and vorlagentrigger are printed
// without looking at the data.
void Lauf::kindDrucken(const Knoten& k, const Kontext& c)
{
    const std::string& n = k.name;
    if (n == "block") {
        if (!vorhanden(k, c))
            return;
        gruppeRahmen(
            k, c, [&](IteratorAttendant& a, auto* g) { a.beginBlock(state_.get(), g); },
            [&](IteratorAttendant& a, auto* g) { a.endBlock(state_.get(), g); });
    } else if (n == "mzi") {
        // One pass per row present in the data, in ascending order. The copied context narrows
        // everything below to that row and keeps the lfd and usb limits from outside.
        for (int zeile : werte(k, c, [](const Vorkommen& o) { return o.zeile; })) {
            Kontext z = c;
            z.inMzi = true;
            z.zeile = zeile;
            gruppeRahmen(
                k, z, [&](IteratorAttendant& a, auto* g) { a.beginMultiBlock(state_.get(), g, zeile); },
                [&](IteratorAttendant& a, auto* g) { a.endMultiBlock(state_.get(), g, zeile); });
        }
    } else if (n == "untersachbereich") {
        for (int usb : werte(k, c, [](const Vorkommen& o) { return o.usb; })) {
            // Occurrences with this value open no sub-area of their own.
            if (usb == -2)
                continue;
            Kontext u = c;
            u.usb = usb;
            gruppeRahmen(
                k, u, [&](IteratorAttendant& a, auto* g) { a.beginSubArea(state_.get(), g, usb); },
                [&](IteratorAttendant& a, auto* g) { a.endSubArea(state_.get(), g, usb); });
        }
    } else if (n == "feld") {
        const std::string* id = k.attribut("id");
        if (!id)
            return;
        // The index needs both lfd and row; with either one open, the scan below is used. passt is
        // still asked because the usb is not part of the key.
        if (c.inMzi && c.lfd != -1) {
            // Rows of an mzi: look the row up instead of scanning every occurrence per row.
            auto it = nachZeile_.find(Zeilenschluessel{id, c.lfd, c.zeile});
            if (it == nachZeile_.end())
                return;
            for (const Vorkommen* o : it->second)
                if (passt(*o, c))
                    feldDrucken(k, *o, c);
            return;
        }
        auto it = daten_by_pfad_.find(*id);
        if (it == daten_by_pfad_.end())
            return;
        for (const Vorkommen* o : it->second)
            if (passt(*o, c))
                feldDrucken(k, *o, c);
    } else if (n == "statischerinhalt") {
        teilDrucken<FormatTemplateInstanceAbstract>(
            k, [&](IteratorAttendant& a, auto* i) { a.beginStaticField(state_.get(), i); },
            [&](IteratorAttendant& a, auto* i) { a.endStaticField(state_.get(), i); });
    } else if (n == "vorlagentrigger") {
        teilDrucken<FormatTemplateInstanceGroupAbstract>(
            k, [&](IteratorAttendant& a, auto* g) { a.beginTrigger(state_.get(), g); },
            [&](IteratorAttendant& a, auto* g) { a.endTrigger(state_.get(), g); });
    }
}

// The short form of gruppeRahmen for elements that have only a reference to print: no children and
// no heading to repeat on a new page.
template <class Instanz, typename Beginn, typename Ende>
void Lauf::teilDrucken(const Knoten& k, Beginn beginn, Ende ende)
{
    BaseIntrusivePtr<Instanz> i(new Instanz(templ(k)));
    kontextOeffnen(k);
    vorwaerts([&](IteratorAttendant& a) { beginn(a, i.get()); });
    referenzDrucken(k, i.get());
    rueckwaerts([&](IteratorAttendant& a) { ende(a, i.get()); });
    state_->closeLocalScope();
}

// Prints one occurrence. The field is made current before beginField and cleared after endField,
// so attendants, conditions and a page start in between can reach it through the service.
void Lauf::feldDrucken(const Knoten& k, const Vorkommen& o, const Kontext& c)
{
    BaseIntrusivePtr<DataField> feld(DataItemDataField::fromPrintDaten(daten_, *o.id, o.wert, c.inMzi, o.zeile));
    BaseIntrusivePtr<FormatTemplateInstanceField> i(new FormatTemplateInstanceField(templ(k)));
    kontextOeffnen(k);
    if (const std::string* z = k.attribut("zeilennummer"))
        state_->getVariablesByScope(SCOPE_LOCAL)->SimplyTypedMap::setVariable("zeilennummer", TypedValue::text(*z));
    service_->setAktuellesFeld(feld);
    vorwaerts([&](IteratorAttendant& a) { a.beginField(state_.get(), i.get(), feld); });
    std::string platz;
    // Read after beginField, so an attendant can still set the space for this field. Values that
    // are invalid, zero or negative are ignored.
    if (state_->getVariablesByScope(SCOPE_LOCAL)->getStringVariable(ZUPOPRINT2_VAR_PLATZ_DAVOR, platz)) {
        DruckPosition p(platz);
        if (p.isValid() && p.getWert() > 0)
            fluss_->setExtraPlatz(p.getWert());
    }
    referenzDrucken(k, i.get());
    // Reset so that the space does not carry over to the next field.
    fluss_->setExtraPlatz(0.0);
    rueckwaerts([&](IteratorAttendant& a) { a.endField(state_.get(), i.get(), feld); });
    service_->setAktuellesFeld(BaseIntrusivePtr<DataField>());
    state_->closeLocalScope();
}

} // namespace zupoprint2
