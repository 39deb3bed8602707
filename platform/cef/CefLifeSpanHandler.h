// Browser creation, popup and closing callbacks, on the UI thread.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefBrowserSettings.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefRequestHandler.h"
#include "platform/cef/CefString.h"
#include "platform/cef/CefWindowInfo.h"

class CefBrowser;
class CefClient;
class CefFrame;

struct CefPopupFeatures {
  int x = 0;
  bool xSet = false;
  int y = 0;
  bool ySet = false;
  int width = 0;
  bool widthSet = false;
  int height = 0;
  bool heightSet = false;
  bool menuBarVisible = true;
  bool statusBarVisible = true;
  bool toolBarVisible = true;
  bool scrollbarsVisible = true;
};

class CefLifeSpanHandler : public virtual CefBaseRefCounted {
 public:
  // The page opens a window. Fill windowInfo (its parent), client and settings for the popup and
  // return false to let it open; true refuses it.
  virtual bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& targetUrl,
                             const CefString& targetFrameName, cef_window_open_disposition_t targetDisposition,
                             bool userGesture, const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo,
                             CefRefPtr<CefClient>& client, CefBrowserSettings& settings, bool* noJavascriptAccess) {
    (void)browser, (void)frame, (void)targetUrl, (void)targetFrameName, (void)targetDisposition, (void)userGesture,
        (void)popupFeatures, (void)windowInfo, (void)client, (void)settings, (void)noJavascriptAccess;
    return true;
  }
  virtual void OnAfterCreated(CefRefPtr<CefBrowser> browser) { (void)browser; }
  virtual bool RunModal(CefRefPtr<CefBrowser> browser) { (void)browser; return false; }
  // The browser is closing (its window goes, or the page called window.close()); false lets it
  // close, true keeps a page-initiated close from happening.
  virtual bool DoClose(CefRefPtr<CefBrowser> browser) { (void)browser; return false; }
  virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) { (void)browser; }
};
