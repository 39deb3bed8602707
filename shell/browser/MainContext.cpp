#include "shell/browser/MainContext.h"

namespace client {

namespace {
MainContext* g_mainContext = nullptr;
}

MainContext* MainContext::Get() { return g_mainContext; }

MainContext::MainContext() { g_mainContext = this; }

MainContext::~MainContext() {
  if (g_mainContext == this) g_mainContext = nullptr;
}

}  // namespace client
