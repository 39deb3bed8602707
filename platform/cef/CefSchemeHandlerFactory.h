// Makes a resource handler per request of a registered scheme (and domain).
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefRequest.h"
#include "platform/cef/CefResourceHandler.h"
#include "platform/cef/CefString.h"

class CefBrowser;
class CefFrame;

class CefSchemeHandlerFactory : public virtual CefBaseRefCounted {
 public:
  // UI thread. Null leaves the request unanswered (it fails as not found).
  virtual CefRefPtr<CefResourceHandler> Create(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                               const CefString& schemeName, CefRefPtr<CefRequest> request) = 0;
};

// An empty domain serves every host of the scheme. A second registration of the same pair replaces
// the first; a null factory removes it. False for schemes WebKit keeps to itself (http, file, ...).
bool CefRegisterSchemeHandlerFactory(const CefString& schemeName, const CefString& domainName,
                                     CefRefPtr<CefSchemeHandlerFactory> factory);
bool CefClearSchemeHandlerFactories();
