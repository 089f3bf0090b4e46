#pragma once

// Texts for a person in the character set of the terminal. The system's texts are ISO-8859-15
// bytes; under a locale whose codeset is UTF-8 they are written in UTF-8. Names and values that
// came from outside (the command line, the C library) are no texts of the system and stay as given.

#include <string>

namespace zupo::host {

class Terminaltext {
public:
    // ISO-8859-15 as it is.
    Terminaltext() = default;
    explicit Terminaltext(bool utf8) : utf8_(utf8) {}

    // The character set of the locale the environment names (setlocale(LC_CTYPE, "") and
    // nl_langinfo(CODESET)); the locale of the process is left as it was.
    static Terminaltext ausUmgebung();

    bool isUtf8() const { return utf8_; }
    // A text of the system in the terminal's character set.
    std::string operator()(const std::string& latin9) const;

private:
    bool utf8_ = false;
};

// ISO-8859-15 bytes as UTF-8.
std::string latin9NachUtf8(const std::string& text);

} // namespace zupo::host
