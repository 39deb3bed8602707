// The performance-test delegate: every script context of every frame gets the window functions
// "GetPerfTests", "RunPerfTest" and "PerfTestReturnValue" (read-only), whatever its page.
#pragma once

#include "shell/renderer/ClientAppRenderer.h"

namespace client::performance_test {

class RenderDelegate : public ClientAppRenderer::Delegate {
 public:
  RenderDelegate() = default;

  void OnContextCreated(CefRefPtr<ClientAppRenderer> app, CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                        CefRefPtr<CefV8Context> context) override;

 private:
  IMPLEMENT_REFCOUNTING(RenderDelegate);
};

void AddRenderDelegate(ClientAppRenderer::DelegateSet& delegates);

}  // namespace client::performance_test
