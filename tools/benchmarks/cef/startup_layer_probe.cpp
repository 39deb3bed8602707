// Opens argv[1] in a browser made through the layer; prints "loaded" at its first load end.
#include <cstdio>
#include <cstdlib>

#include "platform/cef/CefApp.h"
#include "platform/cef/CefBrowserHost.h"
#include "platform/cef/CefClient.h"

namespace {

// Opens one browser window and ends the whole process from the first load callback that arrives,
// with exit code 0 for a load end and 1 for an error. The message loop in main runs only to let
// that callback come.
class ProbeClient : public CefClient, public CefLoadHandler {
 public:
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  void OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int) override {
    std::printf("loaded\n");
    std::fflush(stdout);
    // _Exit does not flush stdio, so without the fflush above the line would be lost in a pipe's
    // buffer.
    std::_Exit(0);
  }
  void OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int code, const CefString&, const CefString&) override {
    std::printf("error %d\n", code);
    std::fflush(stdout);
    std::_Exit(1);
  }
  IMPLEMENT_REFCOUNTING(ProbeClient);
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  CefMainArgs args(argc, argv);
  if (CefExecuteProcess(args, nullptr, nullptr) >= 0) return 0;
  CefSettings settings;
  settings.no_sandbox = true;
  if (!CefInitialize(args, settings, nullptr, nullptr)) return 3;
  CefWindowInfo info;
  info.SetAsChild(nullptr, RECT{0, 0, 800, 600});
  CefBrowserHost::CreateBrowser(info, new ProbeClient(), argv[1], CefBrowserSettings(), nullptr);
  CefRunMessageLoop();
  return 0;
}
