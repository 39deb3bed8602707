// Script contexts of the web process. Only what the message router and the application objects
// use: identity and the frame and browser a context belongs to.
#pragma once

#include <cstdint>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefFrame.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefV8Context : public virtual CefBaseRefCounted {
 public:
  // Unique in the web process for the life of the process.
  virtual int GetIdentifier() = 0;
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  virtual CefRefPtr<CefFrame> GetFrame() = 0;
  // False once the frame has moved to another document or gone.
  virtual bool IsValid() = 0;
  virtual bool IsSame(CefRefPtr<CefV8Context> that) = 0;
};

class CefV8Exception : public virtual CefBaseRefCounted {
 public:
  virtual CefString GetMessage() = 0;
  virtual int GetLineNumber() = 0;
};

class CefV8StackTrace : public virtual CefBaseRefCounted {
 public:
  virtual int GetFrameCount() = 0;
};
