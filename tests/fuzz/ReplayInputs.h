#pragma once

// The seeds and kept regressions of a fuzz target, run through it: a fault the fuzzer once found
// stays mended without running the fuzzer.

#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zupo::fuzz::replay {

inline const std::filesystem::path FUZZ_DIR = ZUPO_FUZZ_DIR;

inline std::vector<std::filesystem::path> inputsOf(const std::string& target)
{
    std::vector<std::filesystem::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const std::filesystem::path folder = FUZZ_DIR / kind / target;
        if (std::filesystem::is_directory(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
                    inputs.push_back(entry.path());
                }
            }
        }
    }
    return inputs;
}

inline std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs every input of the target; a finding or an escaped exception fails the test with the file.
inline void replay(const NamedTarget& target)
{
    const std::vector<std::filesystem::path> inputs = inputsOf(target.name);
    EXPECT_FALSE(inputs.empty()) << "no seeds for " << target.name;
    for (const std::filesystem::path& file : inputs) {
        const std::string bytes = bytesOf(file);
        try {
            target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": " << e.what();
        }
    }
}

} // namespace zupo::fuzz::replay
