// The user's input on a page, offered to the client's handlers first: keys, the context menu,
// drags, full-screen requests, and the view's keyboard focus (sent to the browser's window as
// WM_SETFOCUS / WM_KILLFOCUS). UI thread.
#pragma once

class CefBrowserImpl;

class CefViewInput {
 public:
  static void Connect(CefBrowserImpl* browser);
};
