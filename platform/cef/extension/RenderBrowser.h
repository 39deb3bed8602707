// The web-process side of the engine objects: a page (WebKitWebPage) as a browser, its frames
// (WebKitFrame) and their page-script contexts. Web-process main thread only.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include <cstdint>
#include <string>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefDOMNode.h"
#include "platform/cef/CefFrame.h"
#include "platform/cef/CefV8.h"
#include "platform/cef/extension/JscV8Context.h"

class RenderBrowser : public CefBrowser {
 public:
  explicit RenderBrowser(WebKitWebPage* page) : page_(page) {}

  WebKitWebPage* Page() const { return page_; }
  // The page has gone; the object answers as closed from now on.
  void Detach() { page_ = nullptr; }

  // Sends a message to the browser process from the frame; the envelope names the frame as WebKit
  // does. callback may be null when no answer is wanted.
  bool SendFromFrame(WebKitFrame* frame, CefRefPtr<CefProcessMessage> message, GAsyncReadyCallback callback,
                     gpointer data);
  // The page's editable-focus state, one per page.
  bool FocusEditable() const { return focusEditable_; }
  void SetFocusEditable(bool editable) { focusEditable_ = editable; }

  CefRefPtr<CefBrowserHost> GetHost() override { return nullptr; }
  CefRefPtr<CefFrame> GetMainFrame() override;
  CefRefPtr<CefFrame> GetFocusedFrame() override { return GetMainFrame(); }
  CefRefPtr<CefFrame> GetFrame(std::int64_t) override { return nullptr; }
  int GetIdentifier() override { return page_ ? static_cast<int>(webkit_web_page_get_id(page_)) : 0; }
  bool IsSame(CefRefPtr<CefBrowser> that) override { return that.get() == this; }
  bool IsLoading() override { return false; }
  bool CanGoBack() override { return false; }
  bool CanGoForward() override { return false; }
  void GoBack() override {}
  void GoForward() override {}
  void Reload() override {}
  void ReloadIgnoreCache() override {}
  void StopLoad() override {}
  bool IsPopup() override { return false; }
  bool HasDocument() override { return page_ != nullptr; }
  // To PID_BROWSER, from the main frame, no answer.
  bool SendProcessMessage(CefProcessId targetProcess, CefRefPtr<CefProcessMessage> message) override;

 private:
  WebKitWebPage* page_;
  bool focusEditable_ = false;
  IMPLEMENT_REFCOUNTING(RenderBrowser);
};

// A frame, weakly held: once WebKit drops it the object is invalid.
class RenderFrame : public CefFrame {
 public:
  RenderFrame(CefRefPtr<RenderBrowser> browser, WebKitFrame* frame);
  ~RenderFrame() override;

  // Null once WebKit has dropped the frame.
  WebKitFrame* Frame();

  bool IsValid() override { return Frame() != nullptr; }
  bool IsMain() override { return main_; }
  bool IsFocused() override { return false; }
  CefString GetName() override { return CefString(); }
  std::int64_t GetIdentifier() override { return id_; }
  CefString GetURL() override;
  CefRefPtr<CefBrowser> GetBrowser() override { return browser_.get(); }
  void LoadURL(const CefString& url) override;
  void LoadString(const CefString& html, const CefString& url) override;
  void ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int startLine) override;

 private:
  CefRefPtr<RenderBrowser> browser_;
  GWeakRef frame_;
  std::int64_t id_;
  bool main_;
  IMPLEMENT_REFCOUNTING(RenderFrame);
};

// The page-script (default world) context of one document of a frame.
class RenderV8Context : public JscV8Context {
 public:
  RenderV8Context(CefRefPtr<RenderBrowser> browser, CefRefPtr<RenderFrame> frame, JSCContext* context)
      : JscV8Context(context), browser_(browser), frame_(frame) {}

  CefRefPtr<RenderBrowser> Browser() const { return browser_; }
  CefRefPtr<RenderFrame> Frame() const { return frame_; }

  CefRefPtr<CefBrowser> GetBrowser() override { return browser_.get(); }
  CefRefPtr<CefFrame> GetFrame() override { return frame_.get(); }
  bool IsValid() override { return JscV8Context::IsValid() && frame_->IsValid(); }

 private:
  CefRefPtr<RenderBrowser> browser_;
  CefRefPtr<RenderFrame> frame_;
};

class RenderDOMNode : public CefDOMNode {
 public:
  explicit RenderDOMNode(bool editable) : editable_(editable) {}
  bool IsEditable() override { return editable_; }

 private:
  const bool editable_;
  IMPLEMENT_REFCOUNTING(RenderDOMNode);
};

// Every string put into script text goes through this: a JSON string literal, quotes included.
std::string ScriptStringLiteral(const std::string& text);
