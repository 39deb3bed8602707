// Origins the browser process serves itself: no request under them goes to the network. The
// client's request handler gives their resources (GetResourceHandler); what it does not serve
// is "not found". A page's own navigation there is shown in the main view under its own URL; its
// sub-resources (pictures, scripts, frames) are fetched through a private scheme of the layer,
// which the web-process extension puts in front of their URLs.
//
// WebKitGTK does not say which frame a navigation is for: a sub-frame navigated to a local
// origin shows in the main view; and going back or forward to a local page loads it again as a
// new history entry.
#pragma once

#include <string>
#include <vector>

#include "platform/cef/CefString.h"

// Any thread; an origin is "scheme://host/". Registered origins stay for the process.
void CefRegisterLocalOrigin(const CefString& origin);

namespace cef_local {

inline constexpr char kPrivateSchemePrefix[] = "veko-local-";

std::vector<std::string> Origins();
bool IsLocalUrl(const std::string& url);
// "http://tests/a.png" <-> "veko-local-http://tests/a.png".
std::string ToPrivateUrl(const std::string& url);
// The local URL a private one stands for; empty when it is none.
std::string FromPrivateUrl(const std::string& url);
// The private schemes, one per scheme of a registered origin.
std::vector<std::string> PrivateSchemes();

}  // namespace cef_local
