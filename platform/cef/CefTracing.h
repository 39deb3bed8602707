// The engine's tracing. WebKitGTK records no trace for its embedder: beginning does nothing, and
// ending writes an empty trace file where asked.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefCompletionCallback : public virtual CefBaseRefCounted {
 public:
  virtual void OnComplete() = 0;
};

class CefEndTracingCallback : public virtual CefBaseRefCounted {
 public:
  // UI thread.
  virtual void OnEndTracingComplete(const CefString& tracingFile) = 0;
};

// True: tracing counts as started.
bool CefBeginTracing(const CefString& categories, CefRefPtr<CefCompletionCallback> callback);
// An empty path writes nothing; the callback comes later on the UI thread, with the path.
bool CefEndTracing(const CefString& tracingFile, CefRefPtr<CefEndTracingCallback> callback);
