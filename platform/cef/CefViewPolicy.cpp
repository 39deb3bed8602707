/*
 * Binds the WebKit signals of one view to the client's handlers and translates the answers back
 * for WebKit. Each signal handler gets the browser as its user data, holds a reference for the
 * length of the call, and returns TRUE when it has settled the matter or FALSE to leave WebKit its
 * default. Credentials and geolocation may be answered after the signal has returned, so those
 * requests travel in ref-counted callbacks that answer once and refuse when dropped. Failed loads
 * come in through ReportLoadError, which turns the GLib error into an engine code before the
 * client hears of it.
 */
#include "platform/cef/CefViewPolicy.h"

#include <gio/gio.h>

#include <algorithm>
#include <cctype>

#include "platform/cef/CefBrowserImpl.h"
#include "platform/cef/CefContext.h"
#include "platform/cef/CefEngineWorkScope.h"
#include "platform/cef/CefFrameImpl.h"
#include "platform/cef/CefLocalOrigins.h"
#include "platform/cef/CefLocalPageJob.h"
#include "platform/win32/synchapi.h"

namespace {

void Trace(const std::string& text) { OutputDebugStringA(("[cef] " + text + "\n").c_str()); }

// Null when the browser has no client or the client offers no request handler; callers must check
// before use.
CefRefPtr<CefRequestHandler> RequestHandlerOf(CefBrowserImpl* browser) {
  CefRefPtr<CefClient> client = browser->Client();
  return client ? client->GetRequestHandler() : nullptr;
}

// Lets the client answer now or after the signal has returned: it holds its own reference on the
// request until then. Only the first answer reaches WebKit.
class PermissionCallback : public CefRequestCallback, public CefGeolocationCallback {
 public:
  explicit PermissionCallback(WebKitPermissionRequest* request)
      : request_(WEBKIT_PERMISSION_REQUEST(g_object_ref(request))) {}
  ~PermissionCallback() override {
    // A callback dropped without an answer denies, so the page is not left waiting. This has to
    // come before the unref, which may free the request.
    if (!answered_) webkit_permission_request_deny(request_);
    g_object_unref(request_);
  }
  void Continue(bool allow) override {
    if (answered_) return;
    answered_ = true;
    if (allow) webkit_permission_request_allow(request_);
    else webkit_permission_request_deny(request_);
  }
  void Cancel() override { Continue(false); }

 private:
  WebKitPermissionRequest* request_;
  bool answered_ = false;
  IMPLEMENT_REFCOUNTING(PermissionCallback);
};

// A certificate error can only be refused here: WebKit has already stopped the load.
class RefuseOnlyCallback : public CefRequestCallback {
 public:
  void Continue(bool) override {}
  void Cancel() override {}
  IMPLEMENT_REFCOUNTING(RefuseOnlyCallback);
};

// Carries GIO's flags as they are, so the status can hold several errors at once: unknown CA (1)
// with expired (8) gives 9.
class CertificateInfo : public CefSSLInfo {
 public:
  explicit CertificateInfo(GTlsCertificateFlags flags) : flags_(flags) {}
  int GetCertStatus() override { return static_cast<int>(flags_); }

 private:
  GTlsCertificateFlags flags_;
  IMPLEMENT_REFCOUNTING(CertificateInfo);
};

// Credentials for one challenge, under the same rule as the permission callback: the first of
// Continue and Cancel counts, later calls do nothing, and the request stays referenced until the
// callback goes.
class AuthCallback : public CefAuthCallback {
 public:
  explicit AuthCallback(WebKitAuthenticationRequest* request)
      : request_(WEBKIT_AUTHENTICATION_REQUEST(g_object_ref(request))) {}
  ~AuthCallback() override {
    // WebKit holds the load until the challenge is answered, so an unanswered one is cancelled
    // here. Cancelling also ends the load, with a cancelled network error that ErrorCodeOf turns
    // into ERR_ABORTED.
    if (!answered_) webkit_authentication_request_cancel(request_);
    g_object_unref(request_);
  }
  void Continue(const CefString& username, const CefString& password) override {
    if (answered_) return;
    answered_ = true;
    WebKitCredential* credential = webkit_credential_new(username.c_str(), password.c_str(),
                                                         WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION);
    webkit_authentication_request_authenticate(request_, credential);
    // Authenticating does not take over the credential, so this side still has to free it.
    webkit_credential_free(credential);
  }
  void Cancel() override {
    if (answered_) return;
    answered_ = true;
    webkit_authentication_request_cancel(request_);
  }

 private:
  WebKitAuthenticationRequest* request_;
  bool answered_ = false;
  IMPLEMENT_REFCOUNTING(AuthCallback);
};

// Reduces a set of flags to one code, and the order of the tests decides which error wins. A
// certificate that is both expired and for another host gives ERR_CERT_COMMON_NAME_INVALID, not
// the date error. Flags without a line of their own, such as an insecure algorithm, end as
// ERR_CERT_INVALID. The client can still read the whole set from the CertificateInfo passed beside
// the code.
int CertErrorOf(GTlsCertificateFlags errors) {
  if (errors & G_TLS_CERTIFICATE_BAD_IDENTITY) return ERR_CERT_COMMON_NAME_INVALID;
  if (errors & (G_TLS_CERTIFICATE_NOT_ACTIVATED | G_TLS_CERTIFICATE_EXPIRED)) return ERR_CERT_DATE_INVALID;
  if (errors & G_TLS_CERTIFICATE_UNKNOWN_CA) return ERR_CERT_AUTHORITY_INVALID;
  if (errors & G_TLS_CERTIFICATE_REVOKED) return ERR_CERT_REVOKED;
  return ERR_CERT_INVALID;
}

// WebKitGTK does not say which frame a navigation is for, so the layer names none: a frame with id
// -1 that is not the main frame, with the target URL. What a navigation ends is ended where it
// is known: the main page's open answers when its load starts, a sub-frame's when its document
// goes in the web process.
CefRefPtr<CefFrame> TargetFrame(CefBrowserImpl* browser, WebKitNavigationAction* action) {
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  return new CefFrameImpl(browser, -1, false, uri ? uri : "");
}

// A middle click or Ctrl+click on a link asks for the link in a new background window.
bool SentToNewWindow(CefBrowserImpl* browser, WebKitNavigationAction* action) {
  const bool gesture = webkit_navigation_action_is_user_gesture(action);
  const bool middle = webkit_navigation_action_get_mouse_button(action) == 2;
  const bool control = (webkit_navigation_action_get_modifiers(action) & GDK_CONTROL_MASK) != 0;
  // Navigations that no user gesture caused stay in this view, whatever button or modifier they
  // report.
  if (!gesture || !(middle || control)) return false;
  CefRefPtr<CefRequestHandler> handler = RequestHandlerOf(browser);
  if (!handler) return false;
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = request ? webkit_uri_request_get_uri(request) : "";
  // True means the client has taken the link, and the caller then drops the navigation. False lets
  // the decision go on as if it had been a plain click.
  return handler->OnOpenURLFromTab(browser, TargetFrame(browser, action), uri ? uri : "", WOD_NEW_BACKGROUND_TAB, true);
}

// Settles a navigation in a fixed order: links sent to a new window, other new-window actions, the
// client's OnBeforeBrowse, then local pages. The first step that takes the navigation ignores
// WebKit's decision and returns TRUE, so the later ones never see it. New-window actions leave
// before OnBeforeBrowse and are put to the client in OnCreate instead.
gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> browser = static_cast<CefBrowserImpl*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // WebKit's own choice: show or download
  // The cast holds for both remaining types, since navigation and new-window decisions share this
  // class. A response decision does not, which is why it has to leave first.
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  // Asked before the new-window return below, so a Ctrl+click on a link that opens its own window
  // also comes here, and no "create" follows when the client takes it.
  if (SentToNewWindow(browser.get(), action)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return FALSE;  // goes on to "create"
  WebKitURIRequest* uriRequest = webkit_navigation_action_get_request(action);
  CefRefPtr<CefRequest> request = CefRequest::Create();
  const char* uri = uriRequest ? webkit_uri_request_get_uri(uriRequest) : nullptr;
  request->SetURL(uri ? uri : "");
  // WebKit gives no method for a request that is not HTTP; the request object then keeps the
  // method it was created with.
  if (const char* method = uriRequest ? webkit_uri_request_get_http_method(uriRequest) : nullptr) request->SetMethod(method);
  if (SoupMessageHeaders* headers = uriRequest ? webkit_uri_request_get_http_headers(uriRequest) : nullptr) {
    CefRequest::HeaderMap map;
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, headers);
    const char *name, *value;
    while (soup_message_headers_iter_next(&iter, &name, &value)) map.emplace(name, value);
    request->SetHeaderMap(map);
  }
  CefRefPtr<CefRequestHandler> handler = RequestHandlerOf(browser.get());
  if (handler && handler->OnBeforeBrowse(browser.get(), TargetFrame(browser.get(), action), request,
                                         webkit_navigation_action_is_redirect(action))) {
    // True from OnBeforeBrowse stops the navigation, and a local page is then not started either.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // A local origin never reaches the network: the page is served here, under its own URL.
  if (cef_local::IsLocalUrl(request->GetURL().ToString())) {
    // WebKit's own load is dropped first, so that only the job answers for this address. The job
    // gets the request built above, with its method and headers.
    webkit_policy_decision_ignore(decision);
    CefLocalPageJob::Start(browser, request);
    return TRUE;
  }
  // WebKit's default for a navigation is to go on with the load.
  return FALSE;
}

// The client is told of the error but cannot overrule it: the callback it gets does nothing.
// Returning TRUE keeps WebKit from emitting "load-failed" for the same load, which would be a
// second report.
gboolean OnTlsErrors(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags errors, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> browser = static_cast<CefBrowserImpl*>(data);
  // Marked before the client is called, and also when there is no handler to call.
  browser->SetLoadFailed();
  Trace(std::string("certificate refused for ") + (uri ? uri : ""));
  if (CefRefPtr<CefRequestHandler> handler = RequestHandlerOf(browser.get()))
    handler->OnCertificateError(browser.get(), CertErrorOf(errors), uri ? uri : "", new CertificateInfo(errors),
                                new RefuseOnlyCallback());
  return TRUE;
}

// The browser's state is reset before the client hears of the end, so a handler that reacts at
// once, for example with a reload, does not meet replies or focus state of the dead process.
// Reasons other than a crash, such as the memory limit, are reported as killed.
void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> browser = static_cast<CefBrowserImpl*>(data);
  browser->DropPendingReplies();
  browser->ResetFocusState();
  cef_termination_status_t status = reason == WEBKIT_WEB_PROCESS_CRASHED ? TS_PROCESS_CRASHED : TS_PROCESS_WAS_KILLED;
  if (CefRefPtr<CefRequestHandler> handler = RequestHandlerOf(browser.get()))
    handler->OnRenderProcessTerminated(browser.get(), status);
}

// True from GetAuthCredentials means that the client answers through the callback, now or later.
// False, or no handler, cancels at once. The signal returns TRUE either way, so WebKit shows no
// password dialog of its own.
gboolean OnAuthenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> browser = static_cast<CefBrowserImpl*>(data);
  CefRefPtr<AuthCallback> callback = new AuthCallback(request);
  CefRefPtr<CefRequestHandler> handler = RequestHandlerOf(browser.get());
  const char* host = webkit_authentication_request_get_host(request);
  const char* realm = webkit_authentication_request_get_realm(request);
  const bool proxy = webkit_authentication_request_is_for_proxy(request);
  // The main frame is named whichever frame met the challenge. A missing host or realm is passed
  // as an empty string.
  if (!handler || !handler->GetAuthCredentials(browser.get(), browser->GetMainFrame(), proxy, host ? host : "",
                                               static_cast<int>(webkit_authentication_request_get_port(request)),
                                               realm ? realm : "", "", callback.get()))
    callback->Cancel();
  return TRUE;
}

// Asks the client about a popup and hands WebKit the view to show it in; null means no popup. The
// popup starts with the opener's client and parent window, and OnBeforePopup may replace these
// before the browser is made.
GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> browser = static_cast<CefBrowserImpl*>(data);
  CefRefPtr<CefClient> client = browser->Client();
  CefRefPtr<CefLifeSpanHandler> lifeSpan = client ? client->GetLifeSpanHandler() : nullptr;
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  const char* frameName = webkit_navigation_action_get_frame_name(action);
  CefWindowInfo info;
  info.parent_window = browser->ParentHandle();
  CefRefPtr<CefClient> popupClient = client;
  CefBrowserSettings settings;
  bool noScriptAccess = false;
  const bool gesture = webkit_navigation_action_is_user_gesture(action);
  // Without a life-span handler popups are refused; with one, a true answer refuses. A popup
  // opened by a user gesture is described as a foreground tab, one opened by script alone as a
  // popup.
  if (!lifeSpan || lifeSpan->OnBeforePopup(browser.get(), browser->GetMainFrame(), uri ? uri : "",
                                           frameName ? frameName : "", gesture ? WOD_NEW_FOREGROUND_TAB : WOD_NEW_POPUP,
                                           gesture, CefPopupFeatures(), info, popupClient, settings, &noScriptAccess)) {
    Trace(std::string("popup refused: ") + (uri ? uri : ""));
    return nullptr;
  }
  // The opener's view is passed along because WebKit requires the view returned from "create" to
  // be related to the one that asked.
  CefRefPtr<CefBrowserImpl> popup = CefBrowserImpl::Create(info, popupClient, std::string(), settings, view);
  // No load is started here: WebKit itself loads the address into the returned view.
  return popup ? GTK_WIDGET(popup->View()) : nullptr;
}

// Second half of OnClose. The reference taken there is given back only after CloseNow, so the
// browser outlives its own closing. G_SOURCE_REMOVE makes this run once.
gboolean ClosePopupLater(gpointer data) {
  auto* browser = static_cast<CefBrowserImpl*>(data);
  browser->CloseNow();
  browser->Release();
  return G_SOURCE_REMOVE;
}

// window.close() of the page: the client may keep the browser open.
void OnClose(WebKitWebView*, gpointer data) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefBrowserImpl> browser = static_cast<CefBrowserImpl*>(data);
  CefRefPtr<CefClient> client = browser->Client();
  CefRefPtr<CefLifeSpanHandler> lifeSpan = client ? client->GetLifeSpanHandler() : nullptr;
  if (lifeSpan && lifeSpan->DoClose(browser.get())) return;
  // The view is still emitting "close" here, so the browser is closed from the idle loop and not
  // under WebKit's feet. The extra reference keeps it alive until that callback has run.
  browser->AddRef();
  g_idle_add(ClosePopupLater, browser.get());
}

gboolean OnPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer data) {
  CefEngineWorkScope engineWork;
  if (!WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request)) return FALSE;  // WebKit denies what nobody grants
  CefRefPtr<CefBrowserImpl> browser = static_cast<CefBrowserImpl*>(data);
  CefRefPtr<PermissionCallback> callback = new PermissionCallback(request);
  CefRefPtr<CefClient> client = browser->Client();
  CefRefPtr<CefGeolocationHandler> handler = client ? client->GetGeolocationHandler() : nullptr;
  // One counter for all browsers, so an id is not used twice in the process. It needs no lock on
  // the UI thread, and moves on only when there is a handler to ask.
  static int nextRequestId = 1;
  // True means that the client answers through the callback, at once or later. Without a handler,
  // or on false, the request is denied here.
  if (!handler || !handler->OnRequestGeolocationPermission(browser.get(), browser->Url(), nextRequestId++,
                                                           callback.get()))
    callback->Continue(false);
  return TRUE;
}

}  // namespace

// The domain is tested before the code because each GLib domain numbers its errors for itself, and
// the same number means different things in two of them. A null error or a foreign domain gives
// the general ERR_FAILED.
int CefViewPolicy::ErrorCodeOf(const GError* error) {
  if (!error) return CefLoadHandler::ERR_FAILED;
  if (error->domain == WEBKIT_NETWORK_ERROR) {
    switch (error->code) {
      case WEBKIT_NETWORK_ERROR_CANCELLED: return CefLoadHandler::ERR_ABORTED;
      case WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST: return CefLoadHandler::ERR_FILE_NOT_FOUND;
      case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL: return CefLoadHandler::ERR_UNKNOWN_URL_SCHEME;
      default: return CefLoadHandler::ERR_FAILED;
    }
  }
  if (error->domain == WEBKIT_POLICY_ERROR) {
    // A URL WebKit cannot show is a scheme no page knows; everything else the policy stopped
    // (a navigation turned download among them) was aborted, not failed.
    if (error->code == WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI) return CefLoadHandler::ERR_UNKNOWN_URL_SCHEME;
    return CefLoadHandler::ERR_ABORTED;
  }
  if (error->domain == WEBKIT_DOWNLOAD_ERROR) return CefLoadHandler::ERR_ABORTED;
  return CefLoadHandler::ERR_FAILED;
}

bool CefViewPolicy::IsExternalScheme(const std::string& url) {
  static const char* known[] = {"http", "https", "file", "data", "blob", "about", "javascript", "ws", "wss"};
  std::string::size_type colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme = url.substr(0, colon);
  // The unsigned char matters: tolower is undefined for negative values, which bytes above 127
  // would be as plain char.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (std::any_of(std::begin(known), std::end(known), [&](const char* k) { return scheme == k; })) return false;
  // With no context there are no registered schemes, so one missing from the list counts as
  // external.
  return !CefContext::Get() || !CefContext::Get()->HasScheme(scheme);
}

// A URL of an external scheme is first offered to the client for the system to open. OnLoadError
// follows in either case with the same code, so the client must expect an error even for a link it
// has just handed on.
void CefViewPolicy::ReportLoadError(CefBrowserImpl* browser, const std::string& url, const GError* error) {
  const int code = ErrorCodeOf(error);
  CefRefPtr<CefClient> client = browser->Client();
  if (code == CefLoadHandler::ERR_UNKNOWN_URL_SCHEME && IsExternalScheme(url)) {
    // Stays false without a request handler, so nothing is launched unless the client says so.
    bool allowOsExecution = false;
    if (CefRefPtr<CefRequestHandler> handler = client ? client->GetRequestHandler() : nullptr)
      handler->OnProtocolExecution(browser, url, allowOsExecution);
    if (allowOsExecution) {
      Trace("handing " + url + " to the system");
      g_app_info_launch_default_for_uri(url.c_str(), nullptr, nullptr);
    }
  }
  if (CefRefPtr<CefLoadHandler> load = client ? client->GetLoadHandler() : nullptr)
    load->OnLoadError(browser, browser->GetMainFrame(), code, error ? error->message : "", url);
}

// The view must exist already, and this is to be called once per view, since a second call would
// connect each handler twice. The browser goes in as a plain pointer with no reference, so it must
// outlive these connections.
void CefViewPolicy::Connect(CefBrowserImpl* browser) {
  WebKitWebView* view = browser->View();
  g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), browser);
  g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(OnTlsErrors), browser);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), browser);
  g_signal_connect(view, "authenticate", G_CALLBACK(OnAuthenticate), browser);
  g_signal_connect(view, "create", G_CALLBACK(OnCreate), browser);
  g_signal_connect(view, "close", G_CALLBACK(OnClose), browser);
  g_signal_connect(view, "permission-request", G_CALLBACK(OnPermissionRequest), browser);
}
