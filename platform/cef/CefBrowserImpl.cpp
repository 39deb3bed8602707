#include "platform/cef/CefBrowserImpl.h"

#include <gtk/gtk.h>

#include "platform/cef/CefBrowserHostImpl.h"
#include "platform/cef/CefContext.h"
#include "platform/cef/CefEngineWorkScope.h"
#include "platform/cef/CefFrameImpl.h"
#include "platform/cef/CefMessageCodec.h"
#include "platform/cef/CefWindowBackend.h"

namespace {

int ErrorCodeOf(const GError* error) {
  if (!error) return CefLoadHandler::ERR_FAILED;
  if (error->domain == WEBKIT_NETWORK_ERROR) {
    switch (error->code) {
      case WEBKIT_NETWORK_ERROR_CANCELLED: return CefLoadHandler::ERR_ABORTED;
      case WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST: return CefLoadHandler::ERR_FILE_NOT_FOUND;
      case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL: return CefLoadHandler::ERR_UNKNOWN_URL_SCHEME;
      default: return CefLoadHandler::ERR_FAILED;
    }
  }
  if (error->domain == WEBKIT_POLICY_ERROR) return CefLoadHandler::ERR_ABORTED;
  return CefLoadHandler::ERR_FAILED;
}

void ApplySettings(WebKitWebView* view, const CefBrowserSettings& browserSettings, cef_color_t contextColor) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  // Software drawing unless asked for: Xvfb and VMs have no GPU, and the pages need none.
  bool gpu = CefCommandLine::GetGlobalCommandLine()->HasSwitch("enable-gpu");
  webkit_settings_set_hardware_acceleration_policy(
      settings, gpu ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  if (browserSettings.javascript == STATE_DISABLED) webkit_settings_set_enable_javascript(settings, FALSE);
  if (browserSettings.local_storage == STATE_DISABLED) webkit_settings_set_enable_html5_local_storage(settings, FALSE);
  if (browserSettings.webgl == STATE_DISABLED) webkit_settings_set_enable_webgl(settings, FALSE);
  if (browserSettings.javascript_access_clipboard == STATE_ENABLED)
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
  if (browserSettings.file_access_from_file_urls == STATE_ENABLED)
    webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
  if (browserSettings.universal_access_from_file_urls == STATE_ENABLED)
    webkit_settings_set_allow_universal_access_from_file_urls(settings, TRUE);
  if (!browserSettings.default_encoding.empty())
    webkit_settings_set_default_charset(settings, browserSettings.default_encoding.c_str());

  cef_color_t color = browserSettings.background_color ? browserSettings.background_color : contextColor;
  if (color) {
    GdkRGBA rgba{CefColorGetR(color) / 255.0, CefColorGetG(color) / 255.0, CefColorGetB(color) / 255.0,
                 CefColorGetA(color) / 255.0};
    webkit_web_view_set_background_color(view, &rgba);
  }
}

}  // namespace

CefRefPtr<CefBrowserImpl> CefBrowserImpl::Create(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                                 const std::string& url, const CefBrowserSettings& settings) {
  CefContext* context = CefContext::Get();
  if (!context || !CefCurrentlyOn(TID_UI)) return nullptr;
  CefWindowBackend* backend = CefWindowBackend::Get();
  GtkWidget* container = backend->ContainerFor(windowInfo.parent_window);
  if (!container) return nullptr;

  CefRefPtr<CefBrowserImpl> browser = new CefBrowserImpl();
  browser->client_ = client;
  browser->parent_ = windowInfo.parent_window;
  browser->container_ = container;
  CefRect bounds(windowInfo.x, windowInfo.y, windowInfo.width, windowInfo.height);
  browser->window_ = backend->CreateBrowserWindow(windowInfo.parent_window, bounds);
  browser->view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context->WebContext(), nullptr));
  g_object_ref_sink(browser->view_);
  ApplySettings(browser->view_, settings, context->Settings().background_color);

  CefBrowserImpl* self = browser.get();
  g_signal_connect(browser->view_, "load-changed", G_CALLBACK(OnLoadChanged), self);
  g_signal_connect(browser->view_, "load-failed", G_CALLBACK(OnLoadFailed), self);
  g_signal_connect(browser->view_, "notify::title", G_CALLBACK(OnTitleChanged), self);
  g_signal_connect(browser->view_, "notify::uri", G_CALLBACK(OnUriChanged), self);
  g_signal_connect(browser->view_, "user-message-received", G_CALLBACK(OnUserMessage), self);

  gtk_fixed_put(GTK_FIXED(container), GTK_WIDGET(browser->view_), bounds.x, bounds.y);
  gtk_widget_set_size_request(GTK_WIDGET(browser->view_), bounds.width, bounds.height);
  gtk_widget_show(GTK_WIDGET(browser->view_));

  browser->id_ = context->AddBrowser(self);
  CefEngineWorkScope engineWork;
  if (client) {
    if (CefRefPtr<CefLifeSpanHandler> lifeSpan = client->GetLifeSpanHandler()) lifeSpan->OnAfterCreated(self);
  }
  if (!url.empty() && !browser->IsClosed()) webkit_web_view_load_uri(browser->view_, url.c_str());
  return browser;
}

CefBrowserImpl::~CefBrowserImpl() {
  if (view_) g_object_unref(view_);
}

CefRefPtr<CefBrowserHost> CefBrowserImpl::GetHost() { return new CefBrowserHostImpl(this); }

CefRefPtr<CefFrame> CefBrowserImpl::GetMainFrame() { return new CefFrameImpl(this); }

CefRefPtr<CefClient> CefBrowserImpl::Client() {
  std::lock_guard<std::mutex> guard(stateLock_);
  return client_;
}

std::string CefBrowserImpl::Url() {
  std::lock_guard<std::mutex> guard(stateLock_);
  return url_;
}

bool CefBrowserImpl::IsClosed() {
  std::lock_guard<std::mutex> guard(stateLock_);
  return closed_;
}

bool CefBrowserImpl::IsLoading() {
  std::lock_guard<std::mutex> guard(stateLock_);
  return loading_;
}

bool CefBrowserImpl::CanGoBack() {
  std::lock_guard<std::mutex> guard(stateLock_);
  return canGoBack_;
}

bool CefBrowserImpl::CanGoForward() {
  std::lock_guard<std::mutex> guard(stateLock_);
  return canGoForward_;
}

bool CefBrowserImpl::HasDocument() { return !Url().empty(); }

void CefBrowserImpl::GoBack() {
  RunOnUi([](CefBrowserImpl& b) { webkit_web_view_go_back(b.view_); });
}

void CefBrowserImpl::GoForward() {
  RunOnUi([](CefBrowserImpl& b) { webkit_web_view_go_forward(b.view_); });
}

void CefBrowserImpl::Reload() {
  RunOnUi([](CefBrowserImpl& b) { webkit_web_view_reload(b.view_); });
}

void CefBrowserImpl::ReloadIgnoreCache() {
  RunOnUi([](CefBrowserImpl& b) { webkit_web_view_reload_bypass_cache(b.view_); });
}

void CefBrowserImpl::StopLoad() {
  RunOnUi([](CefBrowserImpl& b) { webkit_web_view_stop_loading(b.view_); });
}

bool CefBrowserImpl::SendProcessMessage(CefProcessId targetProcess, CefRefPtr<CefProcessMessage> message) {
  if (targetProcess != PID_RENDERER || !message || IsClosed()) return false;
  RunOnUi([message](CefBrowserImpl& b) {
    GVariant* params = g_variant_new("(s@av)", b.Url().c_str(), CefMessageCodec::ToVariant(message->GetArgumentList()));
    WebKitUserMessage* user = webkit_user_message_new(message->GetName().c_str(), params);
    webkit_web_view_send_message_to_page(b.view_, user, nullptr, nullptr, nullptr);
  });
  return true;
}

void CefBrowserImpl::RunOnUi(std::function<void(CefBrowserImpl&)> work) {
  CefRefPtr<CefBrowserImpl> self = this;
  auto run = [self, work] {
    if (!self->IsClosed()) work(*self);
  };
  if (CefCurrentlyOn(TID_UI)) run();
  else CefPostTask(TID_UI, CefCreateClosureTask(run));
}

void CefBrowserImpl::ApplyBounds() {
  CefRect bounds;
  bool visible = true;
  if (!CefWindowBackend::Get()->BrowserWindowBounds(window_, bounds, visible)) return;
  GtkWidget* widget = GTK_WIDGET(view_);
  gtk_fixed_move(GTK_FIXED(container_), widget, bounds.x, bounds.y);
  gtk_widget_set_size_request(widget, bounds.width, bounds.height);
  gtk_widget_set_visible(widget, visible);
}

void CefBrowserImpl::Close(bool destroyWindow) {
  CefRefPtr<CefBrowserImpl> keepAlive = this;
  CefEngineWorkScope engineWork;
  {
    std::lock_guard<std::mutex> guard(stateLock_);
    if (closed_) return;
  }
  CefRefPtr<CefLifeSpanHandler> lifeSpan = client_ ? client_->GetLifeSpanHandler() : nullptr;
  if (lifeSpan) lifeSpan->DoClose(this);
  {
    std::lock_guard<std::mutex> guard(stateLock_);
    closed_ = true;
  }
  if (lifeSpan) lifeSpan->OnBeforeClose(this);
  g_signal_handlers_disconnect_by_data(view_, this);
  webkit_web_view_stop_loading(view_);
  gtk_widget_destroy(GTK_WIDGET(view_));
  if (destroyWindow) CefWindowBackend::Get()->DestroyBrowserWindow(window_);
  if (CefContext* context = CefContext::Get()) context->RemoveBrowser(id_);
  CefRefPtr<CefClient> client;
  {
    std::lock_guard<std::mutex> guard(stateLock_);
    client.swap(client_);
  }
}

void CefBrowserImpl::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> self = static_cast<CefBrowserImpl*>(data);
  CefRefPtr<CefLoadHandler> load = self->client_ ? self->client_->GetLoadHandler() : nullptr;
  bool back = webkit_web_view_can_go_back(view), forward = webkit_web_view_can_go_forward(view);
  {
    std::lock_guard<std::mutex> guard(self->stateLock_);
    self->canGoBack_ = back;
    self->canGoForward_ = forward;
    if (event == WEBKIT_LOAD_STARTED) self->loading_ = true;
    if (event == WEBKIT_LOAD_FINISHED) self->loading_ = false;
  }
  if (event == WEBKIT_LOAD_STARTED) {
    self->loadFailed_ = false;
    if (load) {
      load->OnLoadingStateChange(self.get(), true, back, forward);
      load->OnLoadStart(self.get(), self->GetMainFrame());
    }
  } else if (event == WEBKIT_LOAD_FINISHED && load) {
    if (!self->loadFailed_) {
      int status = 0;
      if (WebKitWebResource* resource = webkit_web_view_get_main_resource(view)) {
        if (WebKitURIResponse* response = webkit_web_resource_get_response(resource))
          status = static_cast<int>(webkit_uri_response_get_status_code(response));
      }
      load->OnLoadEnd(self.get(), self->GetMainFrame(), status);
    }
    load->OnLoadingStateChange(self.get(), false, back, forward);
  }
}

gboolean CefBrowserImpl::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> self = static_cast<CefBrowserImpl*>(data);
  self->loadFailed_ = true;
  if (CefRefPtr<CefLoadHandler> load = self->client_ ? self->client_->GetLoadHandler() : nullptr) {
    load->OnLoadError(self.get(), self->GetMainFrame(), ErrorCodeOf(error), error ? error->message : "",
                      uri ? uri : "");
  }
  // What a failed load shows is the client's choice (it may load its own error page).
  return TRUE;
}

void CefBrowserImpl::OnTitleChanged(GObject* view, GParamSpec*, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> self = static_cast<CefBrowserImpl*>(data);
  const gchar* title = webkit_web_view_get_title(WEBKIT_WEB_VIEW(view));
  if (CefRefPtr<CefDisplayHandler> display = self->client_ ? self->client_->GetDisplayHandler() : nullptr)
    display->OnTitleChange(self.get(), title ? title : "");
}

void CefBrowserImpl::OnUriChanged(GObject* view, GParamSpec*, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> self = static_cast<CefBrowserImpl*>(data);
  const gchar* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view));
  std::string url = uri ? uri : "";
  {
    std::lock_guard<std::mutex> guard(self->stateLock_);
    self->url_ = url;
  }
  if (CefRefPtr<CefDisplayHandler> display = self->client_ ? self->client_->GetDisplayHandler() : nullptr)
    display->OnAddressChange(self.get(), self->GetMainFrame(), url);
}

gboolean CefBrowserImpl::OnUserMessage(WebKitWebView*, WebKitUserMessage* user, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> self = static_cast<CefBrowserImpl*>(data);
  GVariant* params = webkit_user_message_get_parameters(user);
  if (!params || !g_variant_is_of_type(params, G_VARIANT_TYPE("(sav)"))) return FALSE;
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(webkit_user_message_get_name(user));
  const gchar* frameUrl = nullptr;
  GVariant* args = nullptr;
  g_variant_get(params, "(&s@av)", &frameUrl, &args);
  message->SetFrameUrl(frameUrl);
  CefMessageCodec::FromVariant(args, message->GetArgumentList());
  g_variant_unref(args);

  bool handled = false;
  if (self->client_) handled = self->client_->OnProcessMessageReceived(self.get(), PID_RENDERER, message);
  GVariant* reply = g_variant_new("(b@av)", handled, CefMessageCodec::ToVariant(message->GetReplyArgumentList()));
  webkit_user_message_send_reply(user, webkit_user_message_new(message->GetName().c_str(), reply));
  return TRUE;
}
