// Base of the application objects of every process of the client.
#pragma once

#include <vector>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefCommandLine.h"

namespace client {

class ClientApp : public CefApp {
 public:
  enum ProcessType {
    BrowserProcess = 0,
    RendererProcess = 1,
    ZygoteProcess = 2,  // never produced here: there is no zygote on this platform
    OtherProcess = 3,
  };

  ClientApp() = default;

  static ProcessType ClassifyProcess(CefRefPtr<CefCommandLine> commandLine);

  void OnRegisterCustomSchemes(CefRawPtr<CefSchemeRegistrar> registrar) override;

 protected:
  // Schemes whose pages may keep cookies; nothing adds to it.
  std::vector<CefString> cookieableSchemes_;
};

}  // namespace client
