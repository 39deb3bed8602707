// What a browser reports to its owner: its handlers and the messages of its web process.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefContextMenuHandler.h"
#include "platform/cef/CefDisplayHandler.h"
#include "platform/cef/CefDownloadHandler.h"
#include "platform/cef/CefDragHandler.h"
#include "platform/cef/CefGeolocationHandler.h"
#include "platform/cef/CefKeyboardHandler.h"
#include "platform/cef/CefLifeSpanHandler.h"
#include "platform/cef/CefLoadHandler.h"
#include "platform/cef/CefProcessMessage.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefRenderHandler.h"
#include "platform/cef/CefRequestHandler.h"
#include "platform/cef/CefTypes.h"

class CefBrowser;

// Handlers the layer never asks for: the engine's own dialogs, find and focus behaviour apply.
class CefDialogHandler : public virtual CefBaseRefCounted {};
class CefFindHandler : public virtual CefBaseRefCounted {};
class CefFocusHandler : public virtual CefBaseRefCounted {};
class CefJSDialogHandler : public virtual CefBaseRefCounted {};

class CefClient : public virtual CefBaseRefCounted {
 public:
  virtual CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() { return nullptr; }
  virtual CefRefPtr<CefDialogHandler> GetDialogHandler() { return nullptr; }
  virtual CefRefPtr<CefDisplayHandler> GetDisplayHandler() { return nullptr; }
  virtual CefRefPtr<CefDownloadHandler> GetDownloadHandler() { return nullptr; }
  virtual CefRefPtr<CefDragHandler> GetDragHandler() { return nullptr; }
  virtual CefRefPtr<CefFindHandler> GetFindHandler() { return nullptr; }
  virtual CefRefPtr<CefFocusHandler> GetFocusHandler() { return nullptr; }
  virtual CefRefPtr<CefGeolocationHandler> GetGeolocationHandler() { return nullptr; }
  virtual CefRefPtr<CefJSDialogHandler> GetJSDialogHandler() { return nullptr; }
  virtual CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() { return nullptr; }
  virtual CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() { return nullptr; }
  virtual CefRefPtr<CefLoadHandler> GetLoadHandler() { return nullptr; }
  virtual CefRefPtr<CefRenderHandler> GetRenderHandler() { return nullptr; }
  virtual CefRefPtr<CefRequestHandler> GetRequestHandler() { return nullptr; }
  // UI thread. A message from the page's web process; its frame fields tell where it came from.
  // Arguments put in the message's reply list go back to the sender at once, unless the handler
  // took the reply to answer later (CefProcessMessage::TakeReply).
  virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId sourceProcess,
                                        CefRefPtr<CefProcessMessage> message) {
    (void)browser, (void)sourceProcess, (void)message;
    return false;
  }
};
