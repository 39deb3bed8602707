// A browser: one page view with its main frame and host.
#pragma once

#include <cstdint>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefFrame.h"
#include "platform/cef/CefProcessMessage.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefTypes.h"

class CefBrowser : public virtual CefBaseRefCounted {
 public:
  virtual CefRefPtr<CefBrowserHost> GetHost() = 0;
  virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
  virtual CefRefPtr<CefFrame> GetFocusedFrame() = 0;
  // A frame of the page by its identifier; the browser process knows the frames that have sent it
  // messages. Null for an unknown identifier.
  virtual CefRefPtr<CefFrame> GetFrame(std::int64_t identifier) = 0;
  virtual int GetIdentifier() = 0;
  virtual bool IsSame(CefRefPtr<CefBrowser> that) = 0;
  virtual bool IsLoading() = 0;
  virtual bool CanGoBack() = 0;
  virtual bool CanGoForward() = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  virtual void Reload() = 0;
  virtual void ReloadIgnoreCache() = 0;
  virtual void StopLoad() = 0;
  virtual bool IsPopup() = 0;
  virtual bool HasDocument() = 0;
  // Any thread. To PID_RENDERER: delivered to the web-process extension of the page.
  virtual bool SendProcessMessage(CefProcessId targetProcess, CefRefPtr<CefProcessMessage> message) = 0;
};
