#include "shell/browser/PromptHandler.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "app/Log.h"
#include "platform/cef/CefBrowserSettings.h"
#include "shell/browser/MainContext.h"

namespace client::test_runner {

namespace {

constexpr char kPrefix[] = "Prompt.";
constexpr int kMaxFrameRate = 60;
// The engine's own default when the settings leave the rate at 0.
constexpr int kEngineDefaultFrameRate = 30;

std::mutex g_lock;
std::map<int, std::string>& Pending() {
  static std::map<int, std::string> pending;
  return pending;
}

// True when a prompt of this type was pending for the browser (it is no longer).
bool TakePending(int browserId, const std::string& type) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = Pending().find(browserId);
  if (it == Pending().end() || it->second != type) return false;
  Pending().erase(it);
  return true;
}

int DefaultFrameRate() {
  CefBrowserSettings settings;
  if (MainContext* context = MainContext::Get()) context->FillBrowserSettings(settings);
  return settings.windowless_frame_rate > 0 ? settings.windowless_frame_rate : kEngineDefaultFrameRate;
}

}  // namespace

void PromptHandler::ExpectAnswer(int browserId, const std::string& type) {
  std::lock_guard<std::mutex> guard(g_lock);
  Pending()[browserId] = type;
}

int PromptHandler::FrameRateFor(const std::string& value, int defaultRate) {
  const long rate = std::strtol(value.c_str(), nullptr, 10);
  if (rate < 1) return std::min(std::max(defaultRate, 1), kMaxFrameRate);
  return static_cast<int>(std::min<long>(rate, kMaxFrameRate));
}

bool PromptHandler::OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>, std::int64_t, const CefString& request,
                            bool, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) {
  const std::string text = request.ToString();
  if (text.compare(0, sizeof(kPrefix) - 1, kPrefix) != 0) return false;
  const std::string rest = text.substr(sizeof(kPrefix) - 1);
  const std::string::size_type colon = rest.find(':');
  if (colon == std::string::npos) return false;
  const std::string type = rest.substr(0, colon);
  const std::string value = rest.substr(colon + 1);
  if (!browser || !TakePending(browser->GetIdentifier(), type)) {
    WriteLog(L"A prompt answer nobody asked for was refused", 1);
    return false;
  }
  if (value != "null" && type == "FPS")
    browser->GetHost()->SetWindowlessFrameRate(FrameRateFor(value, DefaultFrameRate()));
  callback->Success("");
  return true;
}

}  // namespace client::test_runner
