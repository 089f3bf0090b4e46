// Replays the seeds and the kept regressions of the fuzz targets that load the plug-in.

#include "fuzz/ReplayInputs.h"

namespace {

TEST(ReplayPlugin, ProcessSeedsAndRegressionsRunClean) { zupo::fuzz::replay::replay({"process", zupo::fuzz::process}); }

} // namespace
