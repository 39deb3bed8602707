// A frame of a browser in the browser process. The main frame reaches its view; a sub-frame is
// known only from the messages it sent (its id, its URL at that time) and can be named, not driven.
#pragma once

#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefFrame.h"

class CefFrameImpl : public CefFrame {
 public:
  // The main frame, with the page's current URL.
  explicit CefFrameImpl(CefRefPtr<CefBrowserImpl> browser);
  // A frame as a web-process message named it.
  CefFrameImpl(CefRefPtr<CefBrowserImpl> browser, std::int64_t id, bool isMain, const std::string& url);

  bool IsValid() override { return !browser_->IsClosed(); }
  bool IsMain() override { return main_; }
  bool IsFocused() override { return main_; }
  CefString GetName() override { return CefString(); }
  std::int64_t GetIdentifier() override { return id_; }
  CefString GetURL() override { return main_ && !fixedUrl_ ? browser_->Url() : url_; }
  CefRefPtr<CefBrowser> GetBrowser() override { return browser_.get(); }
  // A sub-frame cannot be driven from here: logged and dropped.
  void LoadURL(const CefString& url) override;
  void LoadString(const CefString& html, const CefString& url) override;
  void ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int startLine) override;
  void LoadRequest(CefRefPtr<CefRequest> request) override;
  void GetSource(CefRefPtr<CefStringVisitor> visitor) override;
  void GetText(CefRefPtr<CefStringVisitor> visitor) override;

 private:
  bool Drivable(const char* what);
  // Runs the expression in the layer's own script world and hands its text to the visitor.
  void VisitScriptText(const char* expression, CefRefPtr<CefStringVisitor> visitor);

  CefRefPtr<CefBrowserImpl> browser_;
  std::int64_t id_;
  bool main_;
  bool fixedUrl_;
  std::string url_;
  IMPLEMENT_REFCOUNTING(CefFrameImpl);
};
