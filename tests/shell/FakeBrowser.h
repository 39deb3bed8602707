// A browser without an engine for headless tests of the shell: its main frame records what is
// loaded and run in it.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefClient.h"
#include "platform/cef/CefMessageRouter.h"

// Keeps what the shell asks of a frame instead of doing it: nothing is loaded and no script runs.
// The recording methods take lock_, but the public vectors are read without it, so a test should
// look at them once no other thread can still call the frame.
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
  // Records the address and leaves url_ alone, so GetURL still gives the old one; a test that
  // wants the page to have moved calls SetURL.
  void LoadURL(const CefString& url) override {
    std::lock_guard<std::mutex> guard(lock_);
    loaded.push_back(url.ToString());
  }
  void LoadString(const CefString& html, const CefString& url) override {
    std::lock_guard<std::mutex> guard(lock_);
    strings.push_back({html.ToString(), url.ToString()});
  }
  // The visitor runs before the call returns, whereas a real engine answers later. source is read
  // without the lock, so set it beforehand.
  void GetSource(CefRefPtr<CefStringVisitor> visitor) override { visitor->Visit(source); }
  void GetText(CefRefPtr<CefStringVisitor> visitor) override { visitor->Visit(source); }
  void ExecuteJavaScript(const CefString& code, const CefString&, int) override {
    std::lock_guard<std::mutex> guard(lock_);
    scripts.push_back(code.ToString());
  }

  std::vector<std::string> loaded;
  std::vector<std::string> scripts;
  std::vector<std::pair<std::string, std::string>> strings;  // html, url
  std::string source;  // what GetSource and GetText hand over

 private:
  std::mutex lock_;
  // A plain pointer, because the browser holds this frame in main_: a counted one would close a
  // circle and neither would be deleted. GetBrowser therefore needs the browser to be still alive.
  CefBrowser* browser_;
  std::int64_t id_;
  bool main_;
  std::string url_;
  IMPLEMENT_REFCOUNTING(FakeFrame);
};

class FakeBrowser : public CefBrowser {
 public:
  // The counter is borrowed and must outlive the browser; null means the deletion isn't counted.
  // The frame stores the plain pointer, so its constructor takes no reference to the half-built
  // browser.
  explicit FakeBrowser(std::atomic<int>* deleted = nullptr, int id = 7)
      : deleted_(deleted), id_(id), main_(new FakeFrame(this, 1, true, "")) {}
  ~FakeBrowser() override {
    if (deleted_) ++*deleted_;
  }
  CefRefPtr<CefBrowserHost> GetHost() override { return host; }
  CefRefPtr<CefFrame> GetMainFrame() override { return main_.get(); }
  CefRefPtr<CefFrame> GetFocusedFrame() override { return main_.get(); }
  CefRefPtr<CefFrame> GetFrame(std::int64_t) override { return nullptr; }
  int GetIdentifier() override { return id_; }
  // Compares objects, not numbers: two fakes that both have the default id 7 are still different
  // browsers.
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

  // Gives the frame as its own type, so a test can reach the records that CefFrame doesn't show.
  // The reference is good as long as the browser lives.
  FakeFrame& Main() { return *main_; }
  // Null unless a test gives one.
  CefRefPtr<CefBrowserHost> host;

 private:
  std::atomic<int>* deleted_;
  int id_;
  CefRefPtr<FakeFrame> main_;
  IMPLEMENT_REFCOUNTING(FakeBrowser);
};

// A host that records what the shell asks of it; a file dialog waits in `dialogs` for the test to
// dismiss it.
class FakeBrowserHost : public CefBrowserHost {
 public:
  // One request for a file dialog. The callback reference held here keeps an answer possible after
  // RunFileDialog has returned.
  struct Dialog {
    cef_file_dialog_mode_t mode;
    std::string title;
    std::string defaultPath;
    std::vector<CefString> filters;
    int selectedFilter;
    CefRefPtr<CefRunFileDialogCallback> callback;
  };

  CefRefPtr<CefBrowser> GetBrowser() override { return nullptr; }
  CefRefPtr<CefClient> GetClient() override { return nullptr; }
  HWND GetWindowHandle() override { return window; }
  HWND GetOpenerWindowHandle() override { return nullptr; }
  void WasResized() override {}
  void WasHidden(bool) override {}
  void SetFocus(bool) override {}
  void CloseBrowser(bool) override {}
  double GetZoomLevel() override { return zoom; }
  void SetZoomLevel(double level) override { zoom = level; }
  void RunFileDialog(cef_file_dialog_mode_t mode, const CefString& title, const CefString& defaultFilePath,
                     const std::vector<CefString>& acceptFilters, int selectedAcceptFilter,
                     CefRefPtr<CefRunFileDialogCallback> callback) override {
    // Returns without running the callback, so to the shell the dialog stays open until the test
    // answers it. Several requests queue up in the order they came.
    dialogs.push_back({mode, title.ToString(), defaultFilePath.ToString(), acceptFilters, selectedAcceptFilter, callback});
  }
  void Print() override { ++prints; }
  bool IsWindowRenderingDisabled() override { return windowless; }
  int GetWindowlessFrameRate() override { return frameRate; }
  void SetWindowlessFrameRate(int rate) override { frameRate = rate; }

  HWND window = nullptr;
  double zoom = 0.0;
  int frameRate = 30;
  int prints = 0;
  bool windowless = false;
  std::vector<Dialog> dialogs;

 private:
  IMPLEMENT_REFCOUNTING(FakeBrowserHost);
};

// Records the answers of one query.
class RecordingQueryCallback : public CefMessageRouterBrowserSide::Callback {
 public:
  // The prefix tells the two outcomes apart in one list: Success with "5" gives ok:5, Failure with
  // 404 and "none" gives fail:404:none.
  void Success(const CefString& response) override {
    std::lock_guard<std::mutex> guard(lock_);
    answers.push_back("ok:" + response.ToString());
  }
  void Failure(int errorCode, const CefString& message) override {
    std::lock_guard<std::mutex> guard(lock_);
    answers.push_back("fail:" + std::to_string(errorCode) + ":" + message.ToString());
  }
  // Copies the list under the lock, so a test can poll it while answers come in on another thread.
  std::vector<std::string> Answers() {
    std::lock_guard<std::mutex> guard(lock_);
    return answers;
  }

 private:
  std::mutex lock_;
  std::vector<std::string> answers;
  IMPLEMENT_REFCOUNTING(RecordingQueryCallback);
};
