// Test hooks only (VEKO_TEST_HOOKS): what the end-to-end tests may ask of the running toolkit.
// A control named in any window: its screen rectangle, text, visibility and whether it is
// enabled. Runs on the main thread (the toolkit's controls are the main thread's).
#pragma once

#include <string>

namespace dui::testhooks {

class ControlQuery {
 public:
  // request: "name", or "WINDOW_CLASS/name" for one window class. The answer is a JSON array, one
  // object per match in window order: {"window","name","x","y","w","h","text","visible","enabled"}.
  static std::string Answer(const std::string& request);
};

}  // namespace dui::testhooks
