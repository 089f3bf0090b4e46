#pragma once
// Where the print library writes its diagnostics. Levels: 0 trace, 1 debug, 2 info, 3 warn,
// 4 error. Without a sink, lines of level 3 and up go to standard error.

#include <functional>
#include <string>

namespace zupoprint2 {

using PrintLogSink = std::function<void(int level, const std::string& text)>;

// Installs a sink (an empty function restores the default); returns the one installed before.
PrintLogSink setPrintLogSink(PrintLogSink sink);
void printLog(int level, const std::string& text);

} // namespace zupoprint2
