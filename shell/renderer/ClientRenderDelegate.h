// The client's render delegate: the page side of the query router, and the editable-focus report
// ("ClientRenderer.FocusedNodeChanged") the browser process keeps per browser.
#pragma once

#include <map>

#include "platform/cef/CefMessageRouter.h"
#include "shell/renderer/ClientAppRenderer.h"

namespace client::renderer {

inline constexpr char kFocusedNodeChangedMessage[] = "ClientRenderer.FocusedNodeChanged";

class ClientRenderDelegate : public ClientAppRenderer::Delegate {
 public:
  ClientRenderDelegate() = default;

  void OnWebKitInitialized(CefRefPtr<ClientAppRenderer> app) override;
  void OnBrowserDestroyed(CefRefPtr<ClientAppRenderer> app, CefRefPtr<CefBrowser> browser) override;
  void OnContextCreated(CefRefPtr<ClientAppRenderer> app, CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                        CefRefPtr<CefV8Context> context) override;
  void OnContextReleased(CefRefPtr<ClientAppRenderer> app, CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                         CefRefPtr<CefV8Context> context) override;
  void OnFocusedNodeChanged(CefRefPtr<ClientAppRenderer> app, CefRefPtr<CefBrowser> browser,
                            CefRefPtr<CefFrame> frame, CefRefPtr<CefDOMNode> node) override;
  bool OnProcessMessageReceived(CefRefPtr<ClientAppRenderer> app, CefRefPtr<CefBrowser> browser,
                                CefProcessId sourceProcess, CefRefPtr<CefProcessMessage> message) override;

 private:
  // The last state told to the browser process, per page: pages of one process do not share it.
  std::map<int, bool> lastEditable_;
  CefRefPtr<CefMessageRouterRendererSide> messageRouter_;

  IMPLEMENT_REFCOUNTING(ClientRenderDelegate);
};

void AddClientRenderDelegate(ClientAppRenderer::DelegateSet& delegates);

}  // namespace client::renderer
