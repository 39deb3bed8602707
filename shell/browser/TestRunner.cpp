#include "shell/browser/TestRunner.h"

#include "platform/win32/synchapi.h"
#include "shell/browser/BindingTest.h"

namespace client::test_runner {

void AddRouterHandlers(std::set<CefMessageRouterBrowserSide::Handler*>& handlers) {
  binding_test::AddBindingHandler(handlers);
}

void ConfigureResourceManager(CefRefPtr<CefResourceManager>) {}

void NotifyPage(CefRefPtr<CefBrowser>, const std::string& message) {
  OutputDebugStringA(("[page notice] " + message + "\n").c_str());
}

}  // namespace client::test_runner
