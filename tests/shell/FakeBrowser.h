// A browser without an engine for headless tests of the shell: its main frame records what is
// loaded and run in it.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cef/CefBrowser.h"

class FakeFrame : public CefFrame {
 public:
  FakeFrame(CefBrowser* browser, std::int64_t id, bool main, std::string url)
      : browser_(browser), id_(id), main_(main), url_(std::move(url)) {}

  bool IsValid() override { return true; }
  bool IsMain() override { return main_; }
  bool IsFocused() override { return main_; }
  CefString GetName() override { return CefString(); }
  std::int64_t GetIdentifier() override { return id_; }
  CefString GetURL() override {
    std::lock_guard<std::mutex> guard(lock_);
    return url_;
  }
  void SetURL(const std::string& url) {
    std::lock_guard<std::mutex> guard(lock_);
    url_ = url;
  }
  CefRefPtr<CefBrowser> GetBrowser() override { return browser_; }
  void LoadURL(const CefString& url) override {
    std::lock_guard<std::mutex> guard(lock_);
    loaded.push_back(url.ToString());
  }
  void LoadString(const CefString&, const CefString&) override {}
  void ExecuteJavaScript(const CefString& code, const CefString&, int) override {
    std::lock_guard<std::mutex> guard(lock_);
    scripts.push_back(code.ToString());
  }

  std::vector<std::string> loaded;
  std::vector<std::string> scripts;

 private:
  std::mutex lock_;
  CefBrowser* browser_;
  std::int64_t id_;
  bool main_;
  std::string url_;
  IMPLEMENT_REFCOUNTING(FakeFrame);
};

class FakeBrowser : public CefBrowser {
 public:
  explicit FakeBrowser(std::atomic<int>* deleted = nullptr, int id = 7)
      : deleted_(deleted), id_(id), main_(new FakeFrame(this, 1, true, "")) {}
  ~FakeBrowser() override {
    if (deleted_) ++*deleted_;
  }
  CefRefPtr<CefBrowserHost> GetHost() override { return nullptr; }
  CefRefPtr<CefFrame> GetMainFrame() override { return main_.get(); }
  CefRefPtr<CefFrame> GetFocusedFrame() override { return main_.get(); }
  CefRefPtr<CefFrame> GetFrame(std::int64_t) override { return nullptr; }
  int GetIdentifier() override { return id_; }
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
  bool HasDocument() override { return false; }
  bool SendProcessMessage(CefProcessId, CefRefPtr<CefProcessMessage>) override { return false; }

  FakeFrame& Main() { return *main_; }

 private:
  std::atomic<int>* deleted_;
  int id_;
  CefRefPtr<FakeFrame> main_;
  IMPLEMENT_REFCOUNTING(FakeBrowser);
};
