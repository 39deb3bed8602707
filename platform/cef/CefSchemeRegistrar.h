// Collects the custom schemes an application registers during start-up.
#pragma once

#include <string>
#include <vector>

#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

class CefSchemeRegistrar {
 public:
  struct Scheme {
    std::string name;
    bool isStandard = false;
    bool isLocal = false;
    bool isDisplayIsolated = false;
  };

  // False when the scheme is already registered (the first registration holds).
  bool AddCustomScheme(const CefString& schemeName, bool isStandard, bool isLocal, bool isDisplayIsolated);
  const std::vector<Scheme>& Schemes() const { return schemes_; }

 private:
  std::vector<Scheme> schemes_;
};
