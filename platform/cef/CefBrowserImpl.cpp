/*
 * Builds a WebKit view for a browser, turns the view's signals into calls on the client's
 * handlers, and takes it all down again. Create makes the view, connects the signals and registers
 * the browser with the context. The signal handlers store page state under stateLock_ and release
 * the lock before calling the client, while the getters read that state from other threads. Work
 * on the view goes through RunOnUi. Close marks the browser closed and destroys the widget, but
 * the object lives on until its last reference goes.
 */
#include "platform/cef/CefBrowserImpl.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/cef/CefBrowserHostImpl.h"
#include "platform/cef/CefContext.h"
#include "platform/cef/CefEngineWorkScope.h"
#include "platform/cef/CefFrameImpl.h"
#include "platform/cef/CefMessageCodec.h"
#include "platform/cef/CefMessageReplyImpl.h"
#include "platform/cef/CefOffscreenView.h"
#include "platform/cef/CefViewInput.h"
#include "platform/cef/CefViewPolicy.h"
#include "platform/cef/CefWindowBackend.h"
#include "platform/win32/synchapi.h"
#include "platform/win32/winuser.h"

namespace {

// Messages of the layer's own web-process side.
constexpr char kFocusMessage[] = "Veko.FocusEditable";
constexpr char kConsoleMessage[] = "Veko.Console";

// Only the states tested for here change anything; a setting left at its default keeps WebKit's
// own value.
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
  if (browserSettings.web_security == STATE_DISABLED) webkit_settings_set_disable_web_security(settings, TRUE);
  if (!browserSettings.default_encoding.empty())
    webkit_settings_set_default_charset(settings, browserSettings.default_encoding.c_str());

  // 0 stands for no colour: the browser's own comes first, then the context's, and if both are 0
  // WebKit's background stays. GDK wants channels from 0 to 1, so 255 becomes 1.0 and 51 becomes
  // 0.2.
  cef_color_t color = browserSettings.background_color ? browserSettings.background_color : contextColor;
  if (color) {
    GdkRGBA rgba{CefColorGetR(color) / 255.0, CefColorGetG(color) / 255.0, CefColorGetB(color) / 255.0,
                 CefColorGetA(color) / 255.0};
    webkit_web_view_set_background_color(view, &rgba);
  }
}

}  // namespace

// Gives null without a running engine, off the UI thread, or when a windowed browser's parent has
// no container. These tests come before anything is made, so there is nothing to undo. A
// relatedView marks the browser as a popup.
CefRefPtr<CefBrowserImpl> CefBrowserImpl::Create(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                                 const std::string& url, const CefBrowserSettings& settings,
                                                 WebKitWebView* relatedView) {
  CefContext* context = CefContext::Get();
  if (!context || !CefCurrentlyOn(TID_UI)) return nullptr;
  CefWindowBackend* backend = CefWindowBackend::Get();
  const bool windowless = windowInfo.windowless_rendering_enabled;
  GtkWidget* container = windowless ? nullptr : backend->ContainerFor(windowInfo.parent_window);
  if (!windowless && !container) return nullptr;

  CefRefPtr<CefBrowserImpl> browser = new CefBrowserImpl();
  browser->client_ = client;
  browser->popup_ = relatedView != nullptr;
  browser->parent_ = windowInfo.parent_window;
  CefRect bounds(windowInfo.x, windowInfo.y, windowInfo.width, windowInfo.height);
  browser->view_ = relatedView ? WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", relatedView, nullptr))
                               : WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context",
                                                              context->WebContext(), nullptr));
  // A new widget's reference is floating; sinking it makes it this object's own until the
  // destructor. That keeps view_ a valid pointer even after Close has destroyed the widget.
  g_object_ref_sink(browser->view_);
  if (windowless) {
    browser->offscreen_ = std::make_unique<CefOffscreenView>(browser.get(), browser->view_, settings.windowless_frame_rate,
                                                             windowInfo.transparent_painting_enabled);
    container = browser->offscreen_->Container();
    // Only a starting size: ApplyBounds below calls the offscreen view's Resize.
    bounds = CefRect(0, 0, 1, 1);
    if (windowInfo.transparent_painting_enabled) {
      GdkRGBA clear{0, 0, 0, 0};
      webkit_web_view_set_background_color(browser->view_, &clear);
    }
  } else {
    browser->window_ = backend->CreateBrowserWindow(windowInfo.parent_window, bounds);
  }
  // Remembered so that ApplyBounds can tell when the window has moved to another parent.
  browser->container_ = container;
  // The display backend leaves the keys of a focused page view to GTK.
  g_object_set_data(G_OBJECT(browser->view_), "veko-own-key-input", GINT_TO_POINTER(1));
  ApplySettings(browser->view_, settings, context->Settings().background_color);

  // The signals carry a bare pointer that holds no reference. Close disconnects handlers by this
  // same pointer, so a handler connected with other data would not be found there.
  CefBrowserImpl* self = browser.get();
  g_signal_connect(browser->view_, "load-changed", G_CALLBACK(OnLoadChanged), self);
  g_signal_connect(browser->view_, "load-failed", G_CALLBACK(OnLoadFailed), self);
  g_signal_connect(browser->view_, "notify::title", G_CALLBACK(OnTitleChanged), self);
  g_signal_connect(browser->view_, "notify::uri", G_CALLBACK(OnUriChanged), self);
  g_signal_connect(browser->view_, "user-message-received", G_CALLBACK(OnUserMessage), self);
  CefViewPolicy::Connect(self);
  CefViewInput::Connect(self);

  // The page lies under the other child windows of its parent (video, buttons, overlays), as a
  // browser window of the Windows engine does.
  if (!windowless)
    g_signal_connect_after(browser->view_, "map", G_CALLBACK(+[](GtkWidget* widget, gpointer data) {
                             auto* self = static_cast<CefBrowserImpl*>(data);
                             CefWindowBackend::Get()->ViewShown(self->parent_, self->window_, widget);
                           }),
                           self);
  gtk_fixed_put(GTK_FIXED(container), GTK_WIDGET(browser->view_), bounds.x, bounds.y);
  gtk_widget_set_size_request(GTK_WIDGET(browser->view_), bounds.width, bounds.height);
  // The id has to be set before OnAfterCreated hands the browser to the client.
  browser->id_ = context->AddBrowser(self);
  browser->ApplyBounds();

  CefEngineWorkScope engineWork;
  if (client) {
    if (CefRefPtr<CefLifeSpanHandler> lifeSpan = client->GetLifeSpanHandler()) lifeSpan->OnAfterCreated(self);
  }
  // The client may have closed the browser in OnAfterCreated, hence the check. A popup is not
  // loaded here, because WebKit itself loads what the opener asked for.
  if (!relatedView && !url.empty() && !browser->IsClosed()) webkit_web_view_load_uri(browser->view_, url.c_str());
  return browser;
}

CefBrowserImpl::~CefBrowserImpl() {
  if (view_) g_object_unref(view_);
}

// A new object on each call, so hosts cannot be compared by pointer; the frame getters below work
// the same way.
CefRefPtr<CefBrowserHost> CefBrowserImpl::GetHost() { return new CefBrowserHostImpl(this); }

CefRefPtr<CefFrame> CefBrowserImpl::GetMainFrame() { return new CefFrameImpl(this); }

// A frame enters frames_ when a message arrives from it, so one that has sent none is not found.
CefRefPtr<CefFrame> CefBrowserImpl::GetFrame(std::int64_t identifier) {
  std::lock_guard<std::mutex> guard(stateLock_);
  auto it = frames_.find(identifier);
  if (it == frames_.end()) return nullptr;
  return new CefFrameImpl(this, identifier, it->second.first, it->second.second);
}

// The reference is taken under the lock, so the client stays alive for the caller even if Close
// drops it meanwhile.
CefRefPtr<CefClient> CefBrowserImpl::Client() {
  std::lock_guard<std::mutex> guard(stateLock_);
  return client_;
}

std::string CefBrowserImpl::Url() {
  std::lock_guard<std::mutex> guard(stateLock_);
  return url_;
}

std::int64_t CefBrowserImpl::MainFrameId() {
  std::lock_guard<std::mutex> guard(stateLock_);
  return mainFrameId_;
}

bool CefBrowserImpl::IsClosed() {
  std::lock_guard<std::mutex> guard(stateLock_);
  return closed_;
}

// Loading and history state are copies stored by OnLoadChanged, so other threads can ask without
// touching WebKit.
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

// False while the last address stored by OnUriChanged is empty.
bool CefBrowserImpl::HasDocument() { return !Url().empty(); }

// Does not wait for the navigation; CanGoBack and CanGoForward follow with the next load event.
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

// True means accepted, not delivered: the browser may still close before posted work runs.
bool CefBrowserImpl::SendProcessMessage(CefProcessId targetProcess, CefRefPtr<CefProcessMessage> message) {
  if (targetProcess != PID_RENDERER || !message || IsClosed()) return false;
  // Copied now, so that later changes by the caller do not reach a message still waiting for the
  // UI thread.
  CefRefPtr<CefListValue> args = message->GetArgumentList()->Copy();
  std::string name = message->GetName().ToString();
  RunOnUi([name, args](CefBrowserImpl& b) {
    // The tuple and the message are created with floating references that the receiving calls take
    // over, so nothing is released here.
    GVariant* params = g_variant_new("(@av)", CefMessageCodec::ToVariant(args));
    webkit_web_view_send_message_to_page(b.view_, webkit_user_message_new(name.c_str(), params), nullptr, nullptr,
                                         nullptr);
  });
  return true;
}

// On the UI thread the work is done before this returns; from elsewhere it is posted. The captured
// self keeps the browser alive until then. IsClosed is asked when the work runs, so work for a
// browser closed in between is silently dropped. Closures must capture values, not references to
// the caller's locals.
void CefBrowserImpl::RunOnUi(std::function<void(CefBrowserImpl&)> work) {
  CefRefPtr<CefBrowserImpl> self = this;
  auto run = [self, work] {
    if (!self->IsClosed()) work(*self);
  };
  if (CefCurrentlyOn(TID_UI)) run();
  else CefPostTask(TID_UI, CefCreateClosureTask(run));
}

// A negative visibleOverride keeps the window's own visibility, 0 hides the view and a positive
// value shows it.
void CefBrowserImpl::ApplyBounds(int visibleOverride) {
  if (IsClosed()) return;
  if (offscreen_) {
    offscreen_->Resize();
    gtk_widget_set_visible(GTK_WIDGET(view_), TRUE);
    return;
  }
  CefRect bounds;
  bool visible = true;
  if (!CefWindowBackend::Get()->BrowserWindowBounds(window_, bounds, visible)) return;
  if (visibleOverride >= 0) visible = visibleOverride != 0;
  GtkWidget* widget = GTK_WIDGET(view_);
  // A window given another parent (a popup moved from its hidden parent into its frame): the view
  // moves into the new parent's container.
  if (GtkWidget* container = CefWindowBackend::Get()->ContainerFor(GetParent(window_));
      container && container != container_) {
    // A widget can have only one parent, so it must leave the old container before the new one
    // takes it; the extra reference holds it in between.
    g_object_ref(widget);
    gtk_container_remove(GTK_CONTAINER(container_), widget);
    gtk_fixed_put(GTK_FIXED(container), widget, bounds.x, bounds.y);
    g_object_unref(widget);
    // gtk_fixed_move below needs the container that now holds the view.
    container_ = container;
  }
  gtk_fixed_move(GTK_FIXED(container_), widget, bounds.x, bounds.y);
  gtk_widget_set_size_request(widget, bounds.width, bounds.height);
  gtk_widget_set_visible(widget, visible);
}

// The list is emptied before the first Drop, so a nested call or a newly added reply cannot
// disturb the loop.
void CefBrowserImpl::DropPendingReplies() {
  std::vector<CefRefPtr<CefMessageReplyImpl>> pending;
  pending.swap(pendingReplies_);
  for (auto& reply : pending) reply->Drop();
}

// The order matters: DoClose still sees an open browser, while OnBeforeClose sees a closed one
// whose view still exists. With destroyWindow false, window_ is left standing.
void CefBrowserImpl::Close(bool destroyWindow) {
  // Steps below may release the last outside reference; this one keeps the members valid to the
  // end.
  CefRefPtr<CefBrowserImpl> keepAlive = this;
  CefEngineWorkScope engineWork;
  {
    // The lock covers only the test. The mutex is not recursive, so a handler calling IsClosed or
    // Client while it was held would deadlock.
    std::lock_guard<std::mutex> guard(stateLock_);
    if (closed_) return;
  }
  CefRefPtr<CefLifeSpanHandler> lifeSpan = client_ ? client_->GetLifeSpanHandler() : nullptr;
  if (lifeSpan) lifeSpan->DoClose(this);
  {
    std::lock_guard<std::mutex> guard(stateLock_);
    // From here on RunOnUi drops its work and another Close returns early.
    closed_ = true;
  }
  DropPendingReplies();
  if (lifeSpan) lifeSpan->OnBeforeClose(this);
  // Comes before stopping and destroying the view, since signals emitted by those steps would
  // otherwise reach the client after OnBeforeClose.
  g_signal_handlers_disconnect_by_data(view_, this);
  webkit_web_view_stop_loading(view_);
  gtk_widget_destroy(GTK_WIDGET(view_));
  offscreen_.reset();
  if (destroyWindow && window_) CefWindowBackend::Get()->DestroyBrowserWindow(window_);
  if (CefContext* context = CefContext::Get()) context->RemoveBrowser(id_);
  // Declared outside the locked block, so the client's reference is released after the unlock and
  // its destructor may call back here. Letting go also ends any cycle with a client that holds the
  // browser.
  CefRefPtr<CefClient> client;
  {
    std::lock_guard<std::mutex> guard(stateLock_);
    client.swap(client_);
  }
}

// State is stored before the handlers run, so one that asks IsLoading or CanGoBack gets the new
// value.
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
    // The old page's frames are gone with it.
    if (event == WEBKIT_LOAD_COMMITTED) {
      // first is the main-frame flag: those entries stay and subframes go. erase returns the next
      // iterator, so the loop header has no increment.
      for (auto it = self->frames_.begin(); it != self->frames_.end();)
        it = it->second.first ? std::next(it) : self->frames_.erase(it);
    }
  }
  if (event == WEBKIT_LOAD_STARTED) {
    // Whatever the old page still waits for, it will not hear.
    self->DropPendingReplies();
    self->loadFailed_ = false;
    if (load) {
      load->OnLoadingStateChange(self.get(), true, back, forward);
      load->OnLoadStart(self.get(), self->GetMainFrame());
    }
  } else if (event == WEBKIT_LOAD_FINISHED && load) {
    // WebKit sends FINISHED after a failure too. OnLoadEnd is then left out, but the state change
    // below still tells the client that loading is over. Without a response the status stays 0.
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
  // Read at the FINISHED event that follows and reset at the next STARTED.
  self->loadFailed_ = true;
  CefViewPolicy::ReportLoadError(self.get(), uri ? uri : "", error);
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
    // Stored before OnAddressChange, so Url() already gives the new address inside the handler.
    std::lock_guard<std::mutex> guard(self->stateLock_);
    self->url_ = url;
  }
  if (CefRefPtr<CefDisplayHandler> display = self->client_ ? self->client_->GetDisplayHandler() : nullptr)
    display->OnAddressChange(self.get(), self->GetMainFrame(), url);
}

// True keeps the message from the client's OnProcessMessageReceived. That holds for console
// messages even when no display handler is there to take them.
bool CefBrowserImpl::OnLayerMessage(const std::string& name, CefRefPtr<CefProcessMessage> message) {
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  if (name == kFocusMessage) {
    focusEditable_ = args->GetBool(0);
    return true;
  }
  if (name == kConsoleMessage) {
    if (CefRefPtr<CefDisplayHandler> display = client_ ? client_->GetDisplayHandler() : nullptr)
      display->OnConsoleMessage(this, args->GetString(0), args->GetString(1), args->GetInt(2));
    return true;
  }
  return false;
}

gboolean CefBrowserImpl::OnUserMessage(WebKitWebView*, WebKitUserMessage* user, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> self = static_cast<CefBrowserImpl*>(data);
  GVariant* params = webkit_user_message_get_parameters(user);
  // g_variant_get needs a value that fits its format string, so the type is checked before
  // unpacking.
  if (!params || !g_variant_is_of_type(params, G_VARIANT_TYPE(CefMessageCodec::kFromPageType))) {
    OutputDebugStringA("[cef] malformed web-process message dropped\n");
    return FALSE;
  }
  const std::string name = webkit_user_message_get_name(user);
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(name);
  guint64 frameId = 0;
  gboolean isMain = FALSE;
  const gchar* frameUrl = nullptr;
  GVariant* args = nullptr;
  // The "&s" string is borrowed from params and must not be freed; "@av" gives a new reference,
  // released below once the arguments are converted.
  g_variant_get(params, "(tb&s@av)", &frameId, &isMain, &frameUrl, &args);
  const auto id = static_cast<std::int64_t>(frameId);
  message->SetSourceFrame(id, isMain, frameUrl);
  CefMessageCodec::FromVariant(args, message->GetArgumentList());
  g_variant_unref(args);
  {
    // Recorded before delivery, so the client can already call GetFrame with this id in its
    // handler.
    std::lock_guard<std::mutex> guard(self->stateLock_);
    if (isMain) self->mainFrameId_ = id;
    self->frames_[id] = {isMain != FALSE, frameUrl};
  }

  CefRefPtr<CefMessageReplyImpl> reply = new CefMessageReplyImpl(user);
  message->AttachReply(reply.get());
  bool handled = self->OnLayerMessage(name, message);
  if (!handled && self->client_) handled = self->client_->OnProcessMessageReceived(self.get(), PID_RENDERER, message);
  // Nobody took the reply, so it goes out now with the handled flag and the message's reply
  // arguments. One that was taken and already answered needs neither branch.
  if (!message->ReplyTaken()) {
    message->TakeReply();
    reply->Send(handled, message->GetReplyArgumentList());
  } else if (reply->IsPending()) {
    // Answered later by whoever took it, or dropped when the page navigates or the browser goes.
    auto& pending = self->pendingReplies_;
    // Answered replies are cleared out at each addition, so the list does not keep growing while a
    // page stays open.
    pending.erase(std::remove_if(pending.begin(), pending.end(), [](const auto& r) { return !r->IsPending(); }),
                  pending.end());
    pending.push_back(reply);
  }
  return TRUE;
}
