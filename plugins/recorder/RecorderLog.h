// The plug-in's own log: <program folder>log/recorder.log, one time-stamped line per event.
#pragma once

#include <string>

namespace recorder {

void Log(const std::string& line);
// FFmpeg's and ALSA's own messages go to this log, not to the client's terminal (errors only).
void QuietLibraries();

}  // namespace recorder
