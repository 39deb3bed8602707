#include "shell/browser/ClientHandlerRules.h"

#include <algorithm>
#include <cctype>

#include "platform/cef/CefLoadHandler.h"
#include "platform/cef/CefPaths.h"

namespace client::handler_rules {

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }
}  // namespace

std::string ErrorPageUrl(const std::string& programFolder) {
  std::string folder = programFolder;
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return CefFilePathToUrl(folder + "web/error.html");
}

bool ShowsErrorPage(int errorCode, const std::string& frameUrl, const std::string& failedUrl,
                    const std::string& errorPageUrl) {
  if (errorCode == CefLoadHandler::ERR_ABORTED) return false;
  if (errorCode == CefLoadHandler::ERR_UNKNOWN_URL_SCHEME && StartsWith(frameUrl, "spotify:")) return false;
  if (errorPageUrl.empty() || failedUrl == errorPageUrl) return false;
  return true;
}

bool ReloadsStartUrlAfterCrash(const std::string& startUrl, const std::string& currentUrl) {
  if (startUrl.empty() || startUrl == "chrome://crash") return false;
  if (currentUrl.empty()) return false;
  return !StartsWith(Lower(currentUrl), Lower(startUrl));
}

bool GrantsQuota(std::int64_t newSize) { return newSize <= kMaxQuotaBytes; }

bool SwallowsKey(const CefKeyEvent& event) {
  if (event.focus_on_editable_field) return false;
  return event.windows_key_code == 8 || event.windows_key_code == 32;
}

bool RefusesDrag(cef_drag_operations_mask_t mask) { return (mask & DRAG_OPERATION_LINK) != 0; }

std::string ConsoleRecord(const std::string& message, const std::string& source, int line) {
  return "Message: " + message + "\r\n" + "Source: " + source + "\r\n" + "Line: " + std::to_string(line) + "\r\n" +
         std::string(23, '-') + "\r\n";
}

}  // namespace client::handler_rules
