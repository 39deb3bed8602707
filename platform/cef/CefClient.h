// What a browser reports to its owner: its handlers and the messages of its web process.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefDisplayHandler.h"
#include "platform/cef/CefLifeSpanHandler.h"
#include "platform/cef/CefLoadHandler.h"
#include "platform/cef/CefProcessMessage.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefTypes.h"

class CefBrowser;

class CefClient : public virtual CefBaseRefCounted {
 public:
  virtual CefRefPtr<CefDisplayHandler> GetDisplayHandler() { return nullptr; }
  virtual CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() { return nullptr; }
  virtual CefRefPtr<CefLoadHandler> GetLoadHandler() { return nullptr; }
  // UI thread. A message from the page's web process; its frame URL tells where it came from.
  // Arguments put in the message's reply list go back to the sender.
  virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId sourceProcess,
                                        CefRefPtr<CefProcessMessage> message) {
    (void)browser, (void)sourceProcess, (void)message;
    return false;
  }
};
