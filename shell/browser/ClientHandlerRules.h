// The decisions of the client handler, apart from the engine: which load errors show the error
// page, when a crashed page is reloaded, the storage quota, which keys and drags the page never
// sees, and the console log record with its size cap.
#pragma once

#include <cstdint>
#include <string>

#include "platform/cef/CefDragHandler.h"
#include "platform/cef/CefKeyboardHandler.h"

namespace client::handler_rules {

inline constexpr std::int64_t kMaxQuotaBytes = 20 * 1024 * 1024;
inline constexpr std::uint64_t kMaxConsoleLogBytes = 4ull * 1024 * 1024;

// The local error page's URL for the program folder (trailing separator included); empty when
// the folder is not absolute.
std::string ErrorPageUrl(const std::string& programFolder);
// Aborted loads (-3, a navigation turned download among them) and unknown schemes on a "spotify:"
// page show nothing; a failure of the error page itself shows nothing more.
bool ShowsErrorPage(int errorCode, const std::string& frameUrl, const std::string& failedUrl,
                    const std::string& errorPageUrl);
// After the web process ended: reload the start URL unless there is none, it is "chrome://crash",
// nothing had loaded, or the page that ended it is the start page (compared without case).
bool ReloadsStartUrlAfterCrash(const std::string& startUrl, const std::string& currentUrl);
bool GrantsQuota(std::int64_t newSize);
// Outside text fields Backspace never navigates back and Space never scrolls.
bool SwallowsKey(const CefKeyEvent& event);
// Links and URLs cannot be dragged into the page.
bool RefusesDrag(cef_drag_operations_mask_t mask);
std::string ConsoleRecord(const std::string& message, const std::string& source, int line);

}  // namespace client::handler_rules
