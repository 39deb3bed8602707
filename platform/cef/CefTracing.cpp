#include "platform/cef/CefTracing.h"

#include <cstdio>

#include "platform/cef/CefTask.h"
#include "platform/win32/synchapi.h"

bool CefBeginTracing(const CefString&, CefRefPtr<CefCompletionCallback> callback) {
  if (callback) CefPostTask(TID_UI, CefCreateClosureTask([callback] { callback->OnComplete(); }));
  return true;
}

bool CefEndTracing(const CefString& tracingFile, CefRefPtr<CefEndTracingCallback> callback) {
  const std::string path = tracingFile.ToString();
  bool written = true;
  if (!path.empty()) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    written = file != nullptr;
    if (file) std::fclose(file);
    if (!written) OutputDebugStringA(("[cef] the trace file could not be written: " + path + "\n").c_str());
  }
  if (callback && written) CefPostTask(TID_UI, CefCreateClosureTask([callback, path] { callback->OnEndTracingComplete(path); }));
  return written;
}
