// Replays the seeds and the kept regressions of every fuzz target, so that a fault the fuzzer
// once found stays mended without running the fuzzer.

#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path FUZZ_DIR = ZUPO_FUZZ_DIR;

std::vector<fs::path> inputsOf(const std::string& target) {
    std::vector<fs::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = FUZZ_DIR / kind / target;
        if (fs::is_directory(folder)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
                    inputs.push_back(entry.path());
                }
            }
        }
    }
    return inputs;
}

class ReplayTest : public ::testing::TestWithParam<zupo::fuzz::NamedTarget> {};

TEST_P(ReplayTest, SeedsAndRegressionsRunClean) {
    const std::vector<fs::path> inputs = inputsOf(GetParam().name);
    EXPECT_FALSE(inputs.empty()) << "no seeds for " << GetParam().name;
    for (const fs::path& file : inputs) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": " << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplayTest, ::testing::ValuesIn(zupo::fuzz::TARGETS),
                         [](const auto& info) { return std::string(info.param.name); });

// Every folder of seeds or regressions belongs to a target, so none is silently skipped.
TEST(ReplayFolders, BelongToTargets) {
    std::set<std::string> names;
    for (const zupo::fuzz::NamedTarget& target : zupo::fuzz::TARGETS) {
        names.insert(target.name);
    }
    for (const char* kind : {"corpus", "regressions"}) {
        if (!fs::is_directory(FUZZ_DIR / kind)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(FUZZ_DIR / kind)) {
            EXPECT_TRUE(names.count(entry.path().filename().string())) << entry.path();
        }
    }
}

}  // namespace
