#include "shell/renderer/PerformanceTest.h"

#include "shell/renderer/PerformanceTestHandler.h"

namespace client::performance_test {

void RenderDelegate::OnContextCreated(CefRefPtr<ClientAppRenderer>, CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                      CefRefPtr<CefV8Context> context) {
  CefRefPtr<CefV8Value> object = context->GetGlobal();
  if (!object) return;
  CefRefPtr<CefV8Handler> handler = new V8Handler();
  for (const char* name : {kGetPerfTests, kRunPerfTest, kPerfTestReturnValue})
    object->SetValue(name, CefV8Value::CreateFunction(name, handler), V8_PROPERTY_ATTRIBUTE_READONLY);
}

void AddRenderDelegate(ClientAppRenderer::DelegateSet& delegates) { delegates.insert(new RenderDelegate()); }

}  // namespace client::performance_test
