#include "shell/browser/RootWindowManager.h"

#include <atomic>
#include <ctime>

#include "platform/cef/CefCommandLine.h"
#include "shell/browser/MainContext.h"
#include "shell/browser/MainMessageLoop.h"
#include "shell/browser/TestRunner.h"

namespace client {

namespace {

bool OnMainThread() {
  MainMessageLoop* loop = MainMessageLoop::Get();
  return loop && loop->CurrentlyOnMainThread();
}

void PostToMainThread(std::function<void()> work) {
  if (MainMessageLoop* loop = MainMessageLoop::Get()) loop->PostCallback(std::move(work));
}

}  // namespace

bool RootWindow::Release() const {
  if (count_.fetch_sub(1, std::memory_order_acq_rel) != 1) return false;
  const RootWindow* self = this;
  if (OnMainThread() || !MainMessageLoop::Get()) {
    delete self;
  } else {
    PostToMainThread([self] { delete self; });
  }
  return true;
}

CefRefPtr<RootWindow> RootWindow::FromBrowser(int browserId) {
  MainContext* context = MainContext::Get();
  RootWindowManager* manager = context ? context->WindowManager() : nullptr;
  return manager ? manager->FindWindowForBrowser(browserId) : nullptr;
}

RootWindowManager::RootWindowManager(bool terminateWhenAllWindowsClosed)
    : terminateWhenAllWindowsClosed_(terminateWhenAllWindowsClosed) {
  CefRefPtr<CefCommandLine> commandLine = CefCommandLine::GetGlobalCommandLine();
  requestContextPerBrowser_ = commandLine && commandLine->HasSwitch("request-context-per-browser");
}

RootWindowManager::~RootWindowManager() = default;

CefRefPtr<RootWindow> RootWindowManager::OpenRootWindow(bool withControls, bool withOsr, const CefRect& bounds,
                                                        const std::string& url) {
  CefBrowserSettings settings;
  MainContext* context = MainContext::Get();
  if (context) context->FillBrowserSettings(settings);
  CefRefPtr<RootWindow> rootWindow = RootWindow::Create();
  rootWindow->Init(this, withControls, withOsr, bounds, settings,
                   url.empty() && context ? context->StartUrl() : url);
  OnRootWindowOpened(rootWindow);
  return rootWindow;
}

CefRefPtr<RootWindow> RootWindowManager::OpenRootWindowForPopup(bool withControls, bool withOsr,
                                                                const CefPopupFeatures& popupFeatures,
                                                                CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
                                                                CefBrowserSettings& settings) {
  if (MainContext* context = MainContext::Get()) context->FillBrowserSettings(settings);
  CefRefPtr<RootWindow> rootWindow = RootWindow::Create();
  rootWindow->InitForPopup(this, withControls, withOsr, popupFeatures, windowInfo, client, settings);
  OnRootWindowOpened(rootWindow);
  return rootWindow;
}

CefRefPtr<RootWindow> RootWindowManager::FindWindowForBrowser(int browserId) const {
  for (const CefRefPtr<RootWindow>& rootWindow : rootWindows_) {
    CefRefPtr<CefBrowser> browser = rootWindow->GetBrowser();
    if (browser && browser->GetIdentifier() == browserId) return rootWindow;
  }
  return nullptr;
}

void RootWindowManager::CloseEveryWindow(bool force) {
  if (!OnMainThread()) {
    PostToMainThread([this, force] { CloseEveryWindow(force); });
    return;
  }
  // Closing may report a window gone at once, which changes the set.
  const std::set<CefRefPtr<RootWindow>> windows = rootWindows_;
  for (const CefRefPtr<RootWindow>& rootWindow : windows) rootWindow->Close(force);
}

void RootWindowManager::OnRootWindowOpened(CefRefPtr<RootWindow> rootWindow) {
  if (!OnMainThread()) {
    PostToMainThread([this, rootWindow] { OnRootWindowOpened(rootWindow); });
    return;
  }
  rootWindows_.insert(rootWindow);
}

std::string RootWindowManager::PerBrowserCachePath(const std::string& base, long long seconds) {
  static std::atomic<unsigned> sequence{0};
  return base + std::to_string(seconds) + "_" + std::to_string(sequence.fetch_add(1) + 1);
}

CefRefPtr<CefRequestContext> RootWindowManager::RequestContextFor(RootWindow*) {
  if (!requestContextPerBrowser_) return nullptr;
  CefRequestContextSettings settings;
  CefRefPtr<CefCommandLine> commandLine = CefCommandLine::GetGlobalCommandLine();
  if (commandLine && commandLine->HasSwitch("cache-path"))
    settings.cache_path =
        PerBrowserCachePath(commandLine->GetSwitchValue("cache-path").ToString(), static_cast<long long>(std::time(nullptr)));
  return CefRequestContext::CreateContext(settings, nullptr);
}

void RootWindowManager::OnTestCommand(RootWindow* rootWindow, int testId) {
  test_runner::RunTestCommand(rootWindow ? rootWindow->GetBrowser() : nullptr, testId);
}

void RootWindowManager::OnExitCommand(RootWindow*) { CloseEveryWindow(false); }

void RootWindowManager::OnRootWindowGone(RootWindow* rootWindow) {
  for (auto it = rootWindows_.begin(); it != rootWindows_.end(); ++it) {
    if (it->get() == rootWindow) {
      rootWindows_.erase(it);
      break;
    }
  }
  if (terminateWhenAllWindowsClosed_ && rootWindows_.empty())
    if (MainMessageLoop* loop = MainMessageLoop::Get()) loop->Quit();
}

}  // namespace client
