#include "shell/renderer/ClientAppRenderer.h"

#include "shell/renderer/ClientRenderDelegate.h"
#include "shell/renderer/PerformanceTest.h"

namespace client {

void ClientAppRenderer::CollectDelegates(DelegateSet& delegates) {
  renderer::AddClientRenderDelegate(delegates);
  performance_test::AddRenderDelegate(delegates);
}

void ClientAppRenderer::OnRenderThreadCreated(CefRefPtr<CefListValue> extraInfo) {
  if (delegates_.empty()) CollectDelegates(delegates_);
  for (const auto& d : delegates_) d->OnRenderThreadCreated(this, extraInfo);
}

void ClientAppRenderer::OnWebKitInitialized() {
  for (const auto& d : delegates_) d->OnWebKitInitialized(this);
}

void ClientAppRenderer::OnBrowserCreated(CefRefPtr<CefBrowser> browser) {
  for (const auto& d : delegates_) d->OnBrowserCreated(this, browser);
}

void ClientAppRenderer::OnBrowserDestroyed(CefRefPtr<CefBrowser> browser) {
  for (const auto& d : delegates_) d->OnBrowserDestroyed(this, browser);
}

CefRefPtr<CefLoadHandler> ClientAppRenderer::GetLoadHandler() {
  for (const auto& d : delegates_) {
    if (CefRefPtr<CefLoadHandler> handler = d->GetLoadHandler(this)) return handler;
  }
  return nullptr;
}

bool ClientAppRenderer::OnBeforeNavigation(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                           CefRefPtr<CefRequest> request, NavigationType navigationType,
                                           bool isRedirect) {
  for (const auto& d : delegates_) {
    if (d->OnBeforeNavigation(this, browser, frame, request, navigationType, isRedirect)) return true;
  }
  return false;
}

void ClientAppRenderer::OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                         CefRefPtr<CefV8Context> context) {
  for (const auto& d : delegates_) d->OnContextCreated(this, browser, frame, context);
}

void ClientAppRenderer::OnContextReleased(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                          CefRefPtr<CefV8Context> context) {
  for (const auto& d : delegates_) d->OnContextReleased(this, browser, frame, context);
}

void ClientAppRenderer::OnUncaughtException(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                            CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Exception> exception,
                                            CefRefPtr<CefV8StackTrace> stackTrace) {
  for (const auto& d : delegates_) d->OnUncaughtException(this, browser, frame, context, exception, stackTrace);
}

void ClientAppRenderer::OnFocusedNodeChanged(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                             CefRefPtr<CefDOMNode> node) {
  for (const auto& d : delegates_) d->OnFocusedNodeChanged(this, browser, frame, node);
}

bool ClientAppRenderer::OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId sourceProcess,
                                                 CefRefPtr<CefProcessMessage> message) {
  for (const auto& d : delegates_) {
    if (d->OnProcessMessageReceived(this, browser, sourceProcess, message)) return true;
  }
  return false;
}

}  // namespace client
