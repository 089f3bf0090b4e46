#pragma once

// Conversion of one text of the XML parser (UTF-16) into an ISO-8859-15 byte text.

#include <xercesc/util/XercesDefs.hpp>

#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

namespace zupo::util::xml {

class StrX {
public:
    // Converts up to the terminating zero code unit. Strict: a character that ISO-8859-15
    // cannot represent raises std::runtime_error naming the encoding.
    explicit StrX(const XMLCh* text) : StrX(text, -1, false) {}

    // Lenient: such a text is converted code unit by code unit, every unit above 127 as "?".
    // (Only a real bool selects this form, so a length is never taken for the flag.)
    template <typename Flag, std::enable_if_t<std::is_same_v<Flag, bool>, int> = 0>
    StrX(const XMLCh* text, Flag lenient) : StrX(text, -1, lenient)
    {
    }

    // Converts length code units; -1 means up to the terminating zero code unit.
    StrX(const XMLCh* text, std::int64_t length, bool lenient = false);

    const std::string& str() const& { return text_; }
    std::string str() && { return std::move(text_); } // a temporary hands its text over

private:
    std::string text_;
};

// The ISO-8859-15 byte of a UTF-16 code unit, -1 when ISO-8859-15 has no such character.
int iso885915Byte(XMLCh unit);

// For messages: every character that ISO-8859-15 has becomes its byte, every other one
// (and a broken surrogate) "?". Never raises, so a parser message can always be reported.
std::string readableText(const XMLCh* text);

inline std::ostream& operator<<(std::ostream& out, const StrX& text)
{
    return out << text.str();
}

} // namespace zupo::util::xml
