#pragma once
// A parsed template: the element tree of the XML text and the indexes the interpreter uses.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zupoprint2 {

struct Knoten {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attribute;
    std::vector<std::unique_ptr<Knoten>> kinder;
    std::string text;
    // Field paths of all "feld" elements below (for laufdaten groups).
    std::vector<std::string> felder;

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
};

// Parses and indexes a template text; throws VorlagenFehler.
std::unique_ptr<Vorlage> parseVorlage(const std::string& text);

} // namespace zupoprint2
