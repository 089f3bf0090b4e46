#include "rules/values/NamensTabelle.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>

namespace tarvikrules_27_0 {

namespace {

struct Tabelle {
    Tabelle()
    {
        fuegeHinzu(std::string());
        fuegeHinzu("DEFAULT");
        platziere();
    }

    // Adds an entry without a place. When an allocation fails, the entry may be half added: entferneAb takes
    // it out again.
    NamensTabelle::Eintrag* fuegeHinzu(const std::string& text)
    {
        // A deque keeps its elements in place, so the entries, their texts and the views on them stay valid.
        eintraege.push_back(NamensTabelle::Eintrag{text, 0, static_cast<std::uint32_t>(eintraege.size())});
        NamensTabelle::Eintrag* eintrag = &eintraege.back();
        nachText.emplace(std::string_view(eintrag->text), eintrag);
        nachAdresse.emplace(&eintrag->text, eintrag);
        return eintrag;
    }

    // Takes out the entries from the number on, also one that is half added; erasing allocates nothing.
    void entferneAb(std::size_t anzahl) noexcept
    {
        while (eintraege.size() > anzahl) {
            const NamensTabelle::Eintrag& eintrag = eintraege.back();
            nachText.erase(std::string_view(eintrag.text));
            nachAdresse.erase(&eintrag.text);
            eintraege.pop_back();
        }
    }

    // Renumbers the places of all entries. The one allocation comes before any place changes.
    void platziere()
    {
        std::vector<NamensTabelle::Eintrag*> sortiert;
        sortiert.reserve(eintraege.size());
        for (NamensTabelle::Eintrag& eintrag : eintraege)
            sortiert.push_back(&eintrag);
        std::sort(sortiert.begin(), sortiert.end(),
                  [](const NamensTabelle::Eintrag* a, const NamensTabelle::Eintrag* b) { return a->text < b->text; });
        for (std::size_t i = 0; i < sortiert.size(); ++i)
            sortiert[i]->rang = static_cast<std::uint32_t>(i);
    }

    std::deque<NamensTabelle::Eintrag> eintraege;
    std::unordered_map<std::string_view, const NamensTabelle::Eintrag*> nachText;
    std::unordered_map<const std::string*, const NamensTabelle::Eintrag*> nachAdresse;
};

Tabelle& tabelle()
{
    // Goes with the library, so that unloading the plug-in frees it. Names in static objects that
    // outlive it never read it when they go: an IdentifierName frees only an entry of its own.
    static Tabelle instanz;
    return instanz;
}

} // namespace

void NamensTabelle::registriere(const std::vector<std::string>& texte)
{
    Tabelle& t = tabelle();
    const std::size_t vorher = t.eintraege.size();
    try {
        for (const std::string& text : texte)
            if (t.nachText.count(std::string_view(text)) == 0)
                t.fuegeHinzu(text);
        if (t.eintraege.size() != vorher)
            t.platziere();
    } catch (...) {
        // A registration that fails leaves the table as it was: an entry without its place would share the
        // place of the empty name, and the next registration of the same texts would find nothing new.
        t.entferneAb(vorher);
        throw;
    }
}

const NamensTabelle::Eintrag* NamensTabelle::finde(const std::string& text)
{
    const Tabelle& t = tabelle();
    if (const Eintrag* eintrag = findeNachAdresse(text))
        return eintrag;
    const auto it = t.nachText.find(std::string_view(text));
    return it == t.nachText.end() ? nullptr : it->second;
}

const NamensTabelle::Eintrag* NamensTabelle::findeNachAdresse(const std::string& text)
{
    const Tabelle& t = tabelle();
    const auto it = t.nachAdresse.find(&text);
    return it == t.nachAdresse.end() ? nullptr : it->second;
}

std::size_t NamensTabelle::getAnzahl()
{
    return tabelle().eintraege.size();
}

} // namespace tarvikrules_27_0
