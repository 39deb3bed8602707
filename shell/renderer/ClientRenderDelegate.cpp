#include "shell/renderer/ClientRenderDelegate.h"

namespace client::renderer {

void ClientRenderDelegate::OnWebKitInitialized(CefRefPtr<ClientAppRenderer>) {
  messageRouter_ = CefMessageRouterRendererSide::Create(CefMessageRouterConfig());
}

void ClientRenderDelegate::OnBrowserDestroyed(CefRefPtr<ClientAppRenderer>, CefRefPtr<CefBrowser> browser) {
  lastEditable_.erase(browser->GetIdentifier());
}

void ClientRenderDelegate::OnContextCreated(CefRefPtr<ClientAppRenderer>, CefRefPtr<CefBrowser> browser,
                                            CefRefPtr<CefFrame> frame, CefRefPtr<CefV8Context> context) {
  if (messageRouter_) messageRouter_->OnContextCreated(browser, frame, context);
}

void ClientRenderDelegate::OnContextReleased(CefRefPtr<ClientAppRenderer>, CefRefPtr<CefBrowser> browser,
                                             CefRefPtr<CefFrame> frame, CefRefPtr<CefV8Context> context) {
  if (messageRouter_) messageRouter_->OnContextReleased(browser, frame, context);
}

void ClientRenderDelegate::OnFocusedNodeChanged(CefRefPtr<ClientAppRenderer>, CefRefPtr<CefBrowser> browser,
                                                CefRefPtr<CefFrame>, CefRefPtr<CefDOMNode> node) {
  const bool editable = node && node->IsEditable();
  bool& last = lastEditable_[browser->GetIdentifier()];
  if (editable == last) return;
  last = editable;
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(kFocusedNodeChangedMessage);
  message->GetArgumentList()->SetBool(0, editable);
  browser->SendProcessMessage(PID_BROWSER, message);
}

bool ClientRenderDelegate::OnProcessMessageReceived(CefRefPtr<ClientAppRenderer>, CefRefPtr<CefBrowser> browser,
                                                    CefProcessId sourceProcess, CefRefPtr<CefProcessMessage> message) {
  return messageRouter_ && messageRouter_->OnProcessMessageReceived(browser, sourceProcess, message);
}

void AddClientRenderDelegate(ClientAppRenderer::DelegateSet& delegates) { delegates.insert(new ClientRenderDelegate()); }

}  // namespace client::renderer
