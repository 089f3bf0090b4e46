// Replays the seeds and the kept regressions of every fuzz target that links the plug-in's code.

#include "fuzz/ReplayInputs.h"

#include <set>

namespace fs = std::filesystem;
using namespace zupo::fuzz;

namespace {

class ReplayTest : public ::testing::TestWithParam<NamedTarget> {};

TEST_P(ReplayTest, SeedsAndRegressionsRunClean) { replay::replay(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Targets, ReplayTest, ::testing::ValuesIn(TARGETS),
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
