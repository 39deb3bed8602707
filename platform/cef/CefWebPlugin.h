// The browser's plug-ins. WebKitGTK 4.1 has none (no NPAPI, no PPAPI): a visit sees nothing.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefWebPluginInfo : public virtual CefBaseRefCounted {
 public:
  virtual CefString GetName() = 0;
  virtual CefString GetPath() = 0;
  virtual CefString GetVersion() = 0;
  virtual CefString GetDescription() = 0;
};

class CefWebPluginInfoVisitor : public virtual CefBaseRefCounted {
 public:
  // False stops the visit.
  virtual bool Visit(CefRefPtr<CefWebPluginInfo> info, int count, int total) = 0;
};

// The visitor is released once the visit is over (later, on the UI thread).
void CefVisitWebPluginInfo(CefRefPtr<CefWebPluginInfoVisitor> visitor);
