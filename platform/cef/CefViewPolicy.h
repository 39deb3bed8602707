// What a page may do, asked of the client's handlers: navigations (and links sent to a new
// window), load and certificate errors, web-process ends, credentials, popups, window.close() and
// geolocation. UI thread.
#pragma once

#include <string>

#include <webkit2/webkit2.h>

class CefBrowserImpl;

class CefViewPolicy {
 public:
  static void Connect(CefBrowserImpl* browser);
  // A failed load in the engine's error codes (a navigation turned download counts as aborted).
  static void ReportLoadError(CefBrowserImpl* browser, const std::string& url, const GError* error);
  static int ErrorCodeOf(const GError* error);
  // True for a scheme no page can show (the request handler is asked whether to hand it on).
  static bool IsExternalScheme(const std::string& url);
};
