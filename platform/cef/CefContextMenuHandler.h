// Context-menu callbacks, on the UI thread.
#pragma once

#include <string>
#include <vector>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

// Declares the interfaces through which a client can inspect and change a page's context menu
// before it is shown. A parameter object gives the position, the link and whether the spot is
// editable, a model holds the items, and a handler receives both. The model and parameters are
// purely abstract, while the handler's methods have bodies that do nothing, so a client overrides
// just those it needs.
class CefBrowser;
class CefFrame;

// The items of the menu the engine is about to show; an empty model shows no menu.
class CefMenuModel : public virtual CefBaseRefCounted {
 public:
  virtual bool Clear() = 0;
  virtual int GetCount() = 0;
  virtual CefString GetLabelAt(int index) = 0;
  virtual bool RemoveAt(int index) = 0;
};

class CefContextMenuParams : public virtual CefBaseRefCounted {
 public:
  virtual int GetXCoord() = 0;
  virtual int GetYCoord() = 0;
  virtual CefString GetLinkUrl() = 0;
  virtual bool IsEditable() = 0;
};

class CefContextMenuHandler : public virtual CefBaseRefCounted {
 public:
  virtual void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model) {
    (void)browser, (void)frame, (void)params, (void)model;
  }
  virtual bool OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                    CefRefPtr<CefContextMenuParams> params, int commandId, int eventFlags) {
    (void)browser, (void)frame, (void)params, (void)commandId, (void)eventFlags;
    // By CEF's convention false means the client did not handle the command, which leaves it to
    // the default handling.
    return false;
  }
  virtual void OnContextMenuDismissed(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame) {
    (void)browser, (void)frame;
  }
};
