/*
 * Hands out one process-wide cookie manager and keeps a mutex-guarded list of schemes; completion
 * callbacks are posted to the UI thread, not run inside the call.
 */
#include "platform/cef/CefCookieManager.h"

#include "platform/cef/CefContext.h"

namespace {

void Complete(CefRefPtr<CefCompletionCallback> callback) {
  if (callback) CefPostTask(TID_UI, CefCreateClosureTask([callback] { callback->OnComplete(); }));
}

}  // namespace

CefRefPtr<CefCookieManager> CefCookieManager::GetGlobalManager(CefRefPtr<CefCompletionCallback> callback) {
  static CefRefPtr<CefCookieManager> global = new CefCookieManager();
  if (!CefContext::Get()) return nullptr;
  Complete(callback);
  return global;
}

void CefCookieManager::SetSupportedSchemes(const std::vector<CefString>& schemes,
                                           CefRefPtr<CefCompletionCallback> callback) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    schemes_ = schemes;
  }
  // The lock's block has ended by now, so posting the callback never happens with the mutex held.
  Complete(callback);
}

std::vector<CefString> CefCookieManager::SupportedSchemes() const {
  std::lock_guard<std::mutex> guard(lock_);
  return schemes_;
}
