// The main frame of a browser.
#pragma once

#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefFrame.h"

class CefFrameImpl : public CefFrame {
 public:
  explicit CefFrameImpl(CefRefPtr<CefBrowserImpl> browser) : browser_(browser) {}

  bool IsValid() override { return !browser_->IsClosed(); }
  bool IsMain() override { return true; }
  bool IsFocused() override { return true; }
  CefString GetName() override { return CefString(); }
  std::int64_t GetIdentifier() override { return browser_->GetIdentifier(); }
  CefString GetURL() override { return browser_->Url(); }
  CefRefPtr<CefBrowser> GetBrowser() override { return browser_.get(); }
  void LoadURL(const CefString& url) override;
  void LoadString(const CefString& html, const CefString& url) override;
  void ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int startLine) override;

 private:
  CefRefPtr<CefBrowserImpl> browser_;
  IMPLEMENT_REFCOUNTING(CefFrameImpl);
};
