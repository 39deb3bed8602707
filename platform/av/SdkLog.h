// The SDK's own log: one line per refusal or failure in <program folder>log/qavsdk.log (the SDK
// stands apart from the client and keeps its own file, as an outside SDK would).
#pragma once

#include <string>

namespace av::detail {

class SdkLog {
 public:
  // printf-style; one line, time-stamped.
  static void Write(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace av::detail
