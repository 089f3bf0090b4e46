#pragma once

// One fuzz target per reader of outside input. Each target is a plain function over the input
// bytes, so the same code runs under the coverage-guided fuzzer (built with ZUPO_LIBFUZZER, which
// adds the fuzzer's entry point) and in the ordinary test suite, which replays the seeds and the
// kept regressions through it.
//
// A target signals a fault by letting an exception leave it: a broken promise of the code under
// test raises Finding; an exception the code under test must not raise simply passes through.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zupo::fuzz {

class Finding : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

inline void require(bool condition, const std::string& what)
{
    if (!condition) {
        throw Finding(what);
    }
}

// Reads an input front to back: control bytes first, then texts.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return position_ >= size_; }
    std::uint8_t byte() { return empty() ? 0 : data_[position_++]; }
    // The bytes up to the next separator (which is consumed), or the rest.
    std::string text(char separator = '\0')
    {
        std::string result;
        while (!empty()) {
            const char c = static_cast<char>(data_[position_++]);
            if (c == separator) {
                break;
            }
            result += c;
        }
        return result;
    }
    std::string rest()
    {
        std::string result(reinterpret_cast<const char*>(data_) + position_, size_ - position_);
        position_ = size_;
        return result;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

} // namespace zupo::fuzz

#ifdef ZUPO_LIBFUZZER
#define ZUPO_FUZZ_ENTRY(name)                                                                                          \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)                                  \
    {                                                                                                                  \
        return zupo::fuzz::name(data, size);                                                                           \
    }
#else
#define ZUPO_FUZZ_ENTRY(name)
#endif

// Defines the target function zupo::fuzz::name (declared in FuzzTargets.h).
#define ZUPO_FUZZ_TARGET(name)                                                                                         \
    namespace zupo::fuzz {                                                                                             \
    int name(const std::uint8_t* data, std::size_t size);                                                              \
    }                                                                                                                  \
    ZUPO_FUZZ_ENTRY(name)                                                                                              \
    int zupo::fuzz::name(const std::uint8_t* data, std::size_t size)
