// The page bridge: the router handler of the client's "veko://" commands. It answers trusted
// pages only (see PageTrust): the frame that asks and the page's main frame must both be one of
// the school's pages or one of the program's own.
#pragma once

#include <set>
#include <string>

#include "platform/cef/CefMessageRouter.h"

namespace client::binding_test {

class Handler : public CefMessageRouterBrowserSide::Handler {
 public:
  bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, std::int64_t queryId,
               const CefString& request, bool persistent,
               CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) override;
  void OnQueryCanceled(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, std::int64_t) override {}

  // The "veko://init" answer for the lesson record as it stands; marks the page initialised.
  static std::string PageInitAnswer();
  // "window.setMac(<MAC as a string literal>);"
  static std::string SetMacScript(const std::string& mac);
  // Whether the URL may use the bridge, for the configured base URLs and program folder.
  static bool IsTrustedUrl(const std::string& url);
};

void AddBindingHandler(std::set<CefMessageRouterBrowserSide::Handler*>& handlers);

}  // namespace client::binding_test
