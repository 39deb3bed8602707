// Web-process callbacks of the application; the web-process extension calls them on the web
// process's main thread.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefDOMNode.h"
#include "platform/cef/CefFrame.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/CefLoadHandler.h"
#include "platform/cef/CefProcessMessage.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefRequest.h"
#include "platform/cef/CefV8.h"

class CefRenderProcessHandler : public virtual CefBaseRefCounted {
 public:
  enum NavigationType { NAVIGATION_LINK_CLICKED = 0, NAVIGATION_FORM_SUBMITTED, NAVIGATION_BACK_FORWARD,
                        NAVIGATION_RELOAD, NAVIGATION_FORM_RESUBMITTED, NAVIGATION_OTHER };

  // Once, when the extension starts; the list holds the browser process's extra strings.
  virtual void OnRenderThreadCreated(CefRefPtr<CefListValue> extraInfo) { (void)extraInfo; }
  // Once, after OnRenderThreadCreated and before any page exists.
  virtual void OnWebKitInitialized() {}
  virtual void OnBrowserCreated(CefRefPtr<CefBrowser> browser) { (void)browser; }
  virtual void OnBrowserDestroyed(CefRefPtr<CefBrowser> browser) { (void)browser; }
  // Never asked here: WebKit's web process reports no loads to the extension in this form.
  virtual CefRefPtr<CefLoadHandler> GetLoadHandler() { return nullptr; }
  // Never asked here: navigations are decided in the browser process (CefRequestHandler).
  virtual bool OnBeforeNavigation(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                  CefRefPtr<CefRequest> request, NavigationType navigationType, bool isRedirect) {
    (void)browser, (void)frame, (void)request, (void)navigationType, (void)isRedirect;
    return false;
  }
  // A frame's page script context exists (before the page's own scripts run) or has gone.
  virtual void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                CefRefPtr<CefV8Context> context) {
    (void)browser, (void)frame, (void)context;
  }
  virtual void OnContextReleased(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                 CefRefPtr<CefV8Context> context) {
    (void)browser, (void)frame, (void)context;
  }
  // Never called here: JavaScriptCore gives the extension no uncaught-exception hook.
  virtual void OnUncaughtException(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Exception> exception,
                                   CefRefPtr<CefV8StackTrace> stackTrace) {
    (void)browser, (void)frame, (void)context, (void)exception, (void)stackTrace;
  }
  // The page's keyboard focus moved; node is null when no element holds it.
  virtual void OnFocusedNodeChanged(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                    CefRefPtr<CefDOMNode> node) {
    (void)browser, (void)frame, (void)node;
  }
  virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId sourceProcess,
                                        CefRefPtr<CefProcessMessage> message) {
    (void)browser, (void)sourceProcess, (void)message;
    return false;
  }
};
