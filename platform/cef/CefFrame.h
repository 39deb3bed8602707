// A frame of a browser. Only the main frame is reachable from the browser process here.
#pragma once

#include <cstdint>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefBrowser;
class CefRequest;

// Receives a text the engine produced (a page's source or text). UI thread.
class CefStringVisitor : public virtual CefBaseRefCounted {
 public:
  virtual void Visit(const CefString& string) = 0;
};

class CefFrame : public virtual CefBaseRefCounted {
 public:
  virtual bool IsValid() = 0;
  virtual bool IsMain() = 0;
  virtual bool IsFocused() = 0;
  virtual CefString GetName() = 0;
  virtual std::int64_t GetIdentifier() = 0;
  // Any thread: the page's URL as last committed.
  virtual CefString GetURL() = 0;
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  // Any thread; run on the main thread in the order called.
  virtual void LoadURL(const CefString& url) = 0;
  virtual void LoadString(const CefString& html, const CefString& url) = 0;
  virtual void ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int startLine) = 0;
  // A request with its method, headers and body (a frame that cannot be driven drops it).
  virtual void LoadRequest(CefRefPtr<CefRequest> request) { (void)request; }
  // The page's HTML and its text, handed to the visitor later (nothing for a frame that has none).
  virtual void GetSource(CefRefPtr<CefStringVisitor> visitor) { (void)visitor; }
  virtual void GetText(CefRefPtr<CefStringVisitor> visitor) { (void)visitor; }
};
