// The test runner: what the browser side registers once and leaves running beside the program's
// own pages. The query handlers of the router, the test origin "http://tests/" (its URL filter,
// the request dump, the built-in files, a local "not found" for the rest: nothing under it goes to
// the network), the "client" scheme's handler, the names of the engine's error codes, the page
// notices and the prompts of the test commands.
#pragma once

#include <set>
#include <string>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefMessageRouter.h"
#include "platform/cef/CefRequest.h"
#include "platform/cef/CefResourceManager.h"

namespace client::test_runner {

inline constexpr char kTestOrigin[] = "http://tests/";

// The test commands (the root window's Tests menu).
enum TestCommand {
  kTestGetSource = 32700,
  kTestGetText = 32701,
  kTestOtherTests = 32702,
  kTestPluginInfo = 32703,
  kTestWindowNew = 32704,
  kTestWindowPopup = 32705,
  kTestPrint = 32706,
  kTestRequest = 32707,
  kTestTracingBegin = 32708,
  kTestTracingEnd = 32709,
  kTestZoomIn = 32710,
  kTestZoomOut = 32711,
  kTestZoomReset = 32712,
  kTestOsrFps = 32713,
  kTestOsrDsf = 32714,
  kTestPrintToPdf = 32715,
  kTestFirst = kTestGetSource,
  kTestLast = kTestPrintToPdf,
};

// UI thread, once per client handler: the prompt handler, the dialog test, the page bridge, the
// URL request test and the window test (the client handler owns and deletes them).
void AddRouterHandlers(std::set<CefMessageRouterBrowserSide::Handler*>& handlers);
// Once per browser process, after the engine has started.
void RegisterTestSchemes();
// The URL filter and the providers of the test origin. Any thread.
void ConfigureResourceManager(CefRefPtr<CefResourceManager> resourceManager);

// A test-origin URL without an extension gets ".html" (before its query or fragment); any other
// URL is returned unchanged.
std::string TestUrlFilter(const std::string& url);
// The request as HTML-safe text: URL, method, headers and post data. Bodies are cut at 1 MiB.
std::string FormatRequestDump(CefRefPtr<CefRequest> request);
// The frame shows the test page of that name: the test origin followed by the name, with or
// without ".html", before any query or fragment. Nothing else (no longer name, no other origin).
bool IsTestPage(const std::string& frameUrl, const std::string& pageName);
// "ERR_..." for the engine's load error codes, "UNKNOWN" for any other value.
std::string ErrorCodeName(int code);
// The handlers' notices to the page: shown nowhere, only written to the debugger output.
void NotifyPage(CefRefPtr<CefBrowser> browser, const std::string& message);
// Every occurrence of from (not empty), left to right; inserted text is not scanned again.
std::string ReplaceAllText(std::string text, const std::string& from, const std::string& to);
// UI thread. Asks the user for a value in the page (window.prompt); the answer comes back as the
// query "Prompt.<type>:<value>", which the prompt handler takes while this prompt is pending.
void ShowPrompt(CefRefPtr<CefBrowser> browser, const std::string& type, const std::string& label,
                const std::string& defaultValue);
// Main thread. One test command on the browser; other ids and a null browser do nothing.
void RunTestCommand(CefRefPtr<CefBrowser> browser, int commandId);
// The script ShowPrompt runs.
std::string PromptScript(const std::string& type, const std::string& label, const std::string& defaultValue);

}  // namespace client::test_runner
