// Replays the seeds and the kept regressions of every fuzz target that links the plug-in's code.

#include "fuzz/ReplayInputs.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace fs = std::filesystem;
using namespace zupo::fuzz;

namespace {

class ReplayTest : public ::testing::TestWithParam<NamedTarget> {};

TEST_P(ReplayTest, SeedsAndRegressionsRunClean) { replay::replay(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Targets, ReplayTest, ::testing::ValuesIn(TARGETS),
                         [](const auto& info) { return std::string(info.param.name); });

// Each input alone in a process of its own, as the fuzzer runs one input to reproduce or minimise
// it: the target starts what it needs and relies on nothing that an earlier input left behind.
class ReplayAloneTest : public ::testing::TestWithParam<NamedTarget> {};

TEST_P(ReplayAloneTest, EachInputInAFreshProcess)
{
    // The child runs the test program afresh instead of forking this process with what it started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const fs::path& file : replay::inputsOf(GetParam().name)) {
        const std::string bytes = replay::bytesOf(file);
        EXPECT_EXIT(
            {
                try {
                    GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "%s\n", e.what());
                    std::exit(1);
                }
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplayAloneTest, ::testing::ValuesIn(TARGETS),
                         [](const auto& info) { return std::string(info.param.name); });

// Every folder of seeds or regressions belongs to a target, so none is silently skipped.
TEST(ReplayFolders, BelongToTargets)
{
    std::set<std::string> names(std::begin(PLUGIN_TARGET_NAMES), std::end(PLUGIN_TARGET_NAMES));
    for (const NamedTarget& target : TARGETS) {
        names.insert(target.name);
    }
    for (const char* kind : {"corpus", "regressions"}) {
        if (!fs::is_directory(replay::FUZZ_DIR / kind)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(replay::FUZZ_DIR / kind)) {
            EXPECT_TRUE(names.count(entry.path().filename().string())) << entry.path();
        }
    }
}

} // namespace
