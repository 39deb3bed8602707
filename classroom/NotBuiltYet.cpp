/*
 * A process-wide set of names lets each handler log once.
 */
#include "classroom/NotBuiltYet.h"

#include <mutex>
#include <set>
#include <string>

#include "app/Log.h"

void LogNotBuiltYet(const wchar_t* handlerName) {
  static std::mutex lock;
  static std::set<std::wstring> logged;
  {
    std::lock_guard<std::mutex> guard(lock);
    // The lock covers the set only, not the log write.
    if (!logged.insert(handlerName).second) return;
  }
  const std::wstring line = std::wstring(handlerName) + L" (not built yet)";
  WriteLog(line.c_str(), 1);
}
