#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvikrules_27_0 {

// The names that the metadata of a data kind registers (unique field names and field paths), each stored
// once with its place in byte order. An identifier holds such a name as a pointer to its entry: it copies
// the name without allocating and orders two such names by their places, which is the byte order of their
// texts. The table only grows, by the names of each metadata built; it lives until the library is
// unloaded and is filled without synchronisation, like the other caches of the runtime.
class NamensTabelle {
public:
    struct Eintrag {
        std::string text;
        // The place among all entries in the byte order of the texts; renumbered when entries join.
        std::uint32_t rang;
        // The number of the entry in the order of registration; it never changes.
        std::uint32_t nummer;
    };

    // Adds the texts that are not entries yet and places all entries anew; when an allocation fails, the
    // table stays as it was and std::bad_alloc passes.
    static void registriere(const std::vector<std::string>& texte);
    // The entry of the text, null when the text is none. A text that is an entry's own text is found by
    // its address alone.
    static const Eintrag* finde(const std::string& text);
    // The entry whose own text this is, null for any other text object.
    static const Eintrag* findeNachAdresse(const std::string& text);
    // The entries of the empty text and of the delivery index "DEFAULT", present from the start.
    static const Eintrag& leer()
    {
        static const Eintrag& eintrag = *finde(std::string());
        return eintrag;
    }
    static const Eintrag& standardLieferung()
    {
        static const Eintrag& eintrag = *finde("DEFAULT");
        return eintrag;
    }
    static std::size_t getAnzahl();
};

} // namespace tarvikrules_27_0
