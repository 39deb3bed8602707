#include "shell/browser/MainMessageLoop.h"

namespace client {

namespace {
MainMessageLoop* g_mainMessageLoop = nullptr;
}

MainMessageLoop* MainMessageLoop::Get() { return g_mainMessageLoop; }

MainMessageLoop::MainMessageLoop() { g_mainMessageLoop = this; }

MainMessageLoop::~MainMessageLoop() {
  if (g_mainMessageLoop == this) g_mainMessageLoop = nullptr;
}

}  // namespace client
