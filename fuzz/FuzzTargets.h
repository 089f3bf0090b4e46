#pragma once

// Every fuzz target, by the name of its folders under fuzz/corpus and fuzz/regressions.

#include <cstddef>
#include <cstdint>

namespace zupo::fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

int number_texts(const std::uint8_t* data, std::size_t size);
int date_texts(const std::uint8_t* data, std::size_t size);
int field_values(const std::uint8_t* data, std::size_t size);
int xml_query(const std::uint8_t* data, std::size_t size);
int xml_writer(const std::uint8_t* data, std::size_t size);
int form_check(const std::uint8_t* data, std::size_t size);
int declarations(const std::uint8_t* data, std::size_t size);
int result_document(const std::uint8_t* data, std::size_t size);
int print_template(const std::uint8_t* data, std::size_t size);
// Loads the plug-in (fuzz/plugin/), so it is replayed by a test program of its own, which exports
// the host's factories to the plug-in.
int process(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
    const char* name;
    Target run;
};

inline constexpr NamedTarget TARGETS[] = {
    {"number_texts", number_texts}, {"date_texts", date_texts},           {"field_values", field_values},
    {"xml_query", xml_query},       {"xml_writer", xml_writer},           {"form_check", form_check},
    {"declarations", declarations}, {"result_document", result_document}, {"print_template", print_template},
};
inline constexpr const char* PLUGIN_TARGET_NAMES[] = {"process"};

} // namespace zupo::fuzz
