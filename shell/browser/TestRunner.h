// The test runner's registration points that the client handler uses: the query handlers of the
// router, the resource manager's providers and the page notices. The test pages themselves come
// with their own work; the page bridge is registered here already.
#pragma once

#include <set>
#include <string>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefMessageRouter.h"
#include "platform/cef/CefResourceManager.h"

namespace client::test_runner {

// Adds the router's query handlers (the client handler owns and deletes them).
void AddRouterHandlers(std::set<CefMessageRouterBrowserSide::Handler*>& handlers);
// Installs the URL filter and providers of the test pages (none yet).
void ConfigureResourceManager(CefRefPtr<CefResourceManager> resourceManager);
// The handlers' notices to the page: shown nowhere, only written to the debugger output.
void NotifyPage(CefRefPtr<CefBrowser> browser, const std::string& message);

}  // namespace client::test_runner
