#pragma once
// A parsed template: the element tree of the XML text and the indexes the interpreter uses.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zupoprint2 {

// The deepest nesting of elements a template may have (the root counts as one level); a deeper
// template is refused, so that no walk of the tree can exhaust the stack.
constexpr std::size_t MAX_VERSCHACHTELUNG = 256;
// The most namespace declarations (xmlns attributes) and other attributes of one element; a template
// with more is refused, as the parser's cost for every later element grows with the longest tag.
constexpr std::size_t MAX_NAMENSRAUM_DEKLARATIONEN = 64;
constexpr std::size_t MAX_ATTRIBUTE = 256;

struct Knoten {
    Knoten() = default;
    Knoten(const Knoten&) = delete;
    Knoten& operator=(const Knoten&) = delete;
    // Takes the subtree apart without recursion.
    ~Knoten();

    std::string name;
    std::vector<std::pair<std::string, std::string>> attribute;
    std::vector<std::unique_ptr<Knoten>> kinder;
    std::string text;
    // The field paths of all "feld" elements below this one: the range [felderAnfang, felderEnde)
    // of Vorlage::feldpfade (for laufdaten groups).
    std::size_t felderAnfang = 0;
    std::size_t felderEnde = 0;

    const std::string* attribut(const std::string& n) const
    {
        for (const auto& a : attribute)
            if (a.first == n)
                return &a.second;
        return nullptr;
    }
    std::string attributOder(const std::string& n, const std::string& vorgabe = std::string()) const
    {
        const std::string* a = attribut(n);
        return a ? *a : vorgabe;
    }
    const Knoten* kind(const std::string& n) const
    {
        for (const auto& k : kinder)
            if (k->name == n)
                return k.get();
        return nullptr;
    }
};

// Raised for a template that cannot be used; carries the print's result code.
struct VorlagenFehler {
    int code;
    std::string text;
};

struct Vorlage {
    std::unique_ptr<Knoten> wurzel;
    std::map<std::string, std::string> registrierklassen; // element name -> class name
    std::map<std::string, const Knoten*> formatvorlagen;  // id -> vorlage / bedingtevorlage
    const Knoten* laufdaten = nullptr;
    const Knoten* fixierungen = nullptr;
    const Knoten* globalevariablen = nullptr;
    const Knoten* konfigurationen = nullptr;
    std::vector<const Knoten*> ausgaben;
    // The id of every "feld" element in document order (each once: the nodes above hold ranges).
    std::vector<const std::string*> feldpfade;

    // The field paths below a node, for a range-for.
    struct Bereich {
        const std::string* const* anfang;
        const std::string* const* ende;
        const std::string* const* begin() const { return anfang; }
        const std::string* const* end() const { return ende; }
    };
    Bereich felderUnter(const Knoten& k) const
    {
        return {feldpfade.data() + k.felderAnfang, feldpfade.data() + k.felderEnde};
    }
};

// Parses and indexes a template text; throws VorlagenFehler. Xerces must have been started.
std::unique_ptr<Vorlage> parseVorlage(const std::string& text);

} // namespace zupoprint2
