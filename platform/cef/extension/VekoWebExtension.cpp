// Web-process side of the browser layer, loaded by WebKit into every web process. It runs the
// application's render-process handler: pages, frames and their script contexts, the page's focus,
// its console and the messages of the browser process. Page script gets nothing from here but what
// the application installs (the query functions, the performance-test functions); every message to the browser is made here, with
// the frame named by WebKit.
#include <webkit2/webkit-web-extension.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/cef/CefLocalOrigins.h"
#include "platform/cef/CefMessageCodec.h"
#include "platform/cef/extension/RenderBrowser.h"
#include "platform/cef/extension/RendererApplication.h"

namespace {

// Keys of the data slots hung on WebKit objects: kBrowserKey on the page, kContextKey on the
// frame.
constexpr char kBrowserKey[] = "veko-browser";
constexpr char kContextKey[] = "veko-context";
// Sent back with its own parameters by OnBrowserMessage, even when no handler exists.
constexpr char kEchoMessage[] = "Veko.Echo";
constexpr char kFocusMessage[] = "Veko.FocusEditable";
constexpr char kConsoleMessage[] = "Veko.Console";

CefRefPtr<CefApp> g_app;
// Origins the browser process serves itself (CefLocalOrigins.h).
std::vector<std::string> g_localOrigins;
// Null when there is no application or it has no handler. The callbacks then skip its
// notifications, while focus and console messages and the rewriting of local addresses go on.
CefRefPtr<CefRenderProcessHandler> g_handler;
WebKitScriptWorld* g_focusWorld = nullptr;

// The focus watcher runs in a world of its own, so page script can neither see nor call it.
constexpr char kFocusWatcher[] = R"JS((function(report) {
  var textTypes = ['', 'text', 'search', 'url', 'tel', 'email', 'password', 'number', 'date',
                   'datetime-local', 'month', 'time', 'week'];
  function editable(e) {
    if (!e || e.nodeType !== 1) return false;
    if (e.isContentEditable) return true;
    var tag = e.tagName;
    if (tag === 'TEXTAREA') return !e.readOnly && !e.disabled;
    if (tag === 'INPUT') {
      var type = (e.getAttribute('type') || '').toLowerCase();
      return textTypes.indexOf(type) >= 0 && !e.readOnly && !e.disabled;
    }
    return false;
  }
  document.addEventListener('focusin', function(ev) { report(true, editable(ev.target)); }, true);
  document.addEventListener('focusout', function(ev) { if (!ev.relatedTarget) report(false, false); }, true);
}))JS";

// Null if OnPageCreated has stored nothing on the page. The slot holds a plain pointer; the
// reference behind it is the one taken in OnPageCreated.
CefRefPtr<RenderBrowser> BrowserOf(WebKitWebPage* page) {
  return static_cast<RenderBrowser*>(g_object_get_data(G_OBJECT(page), kBrowserKey));
}

// Belongs to the script function made in InstallFocusWatcher and is deleted with it. Its
// references can outlive the page, so OnFocusReport has to check that page and frame are still
// there.
struct FocusData {
  CefRefPtr<RenderBrowser> browser;
  CefRefPtr<RenderFrame> frame;
};

void OnFocusReport(gboolean hasNode, gboolean editable, gpointer data) {
  auto* focus = static_cast<FocusData*>(data);
  CefRefPtr<RenderBrowser> browser = focus->browser;
  WebKitFrame* frame = focus->frame->Frame();
  if (!browser->Page() || !frame) return;
  // A report without a node counts as not editable. The browser process hears only of changes:
  // going from one text field to the next keeps true and sends nothing, while leaving the last one
  // sends a single false.
  const bool isEditable = hasNode && editable;
  if (isEditable != browser->FocusEditable()) {
    browser->SetFocusEditable(isEditable);
    CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(kFocusMessage);
    message->GetArgumentList()->SetBool(0, isEditable);
    browser->SendFromFrame(frame, message, nullptr, nullptr);
  }
  // The handler, unlike the browser process, is also told when the editable state stays the same.
  if (g_handler)
    g_handler->OnFocusedNodeChanged(browser.get(), focus->frame.get(), hasNode ? new RenderDOMNode(isEditable) : nullptr);
}

void InstallFocusWatcher(CefRefPtr<RenderBrowser> browser, CefRefPtr<RenderFrame> frame, WebKitFrame* webFrame) {
  // Context, functions and results come back as owned references and are released below; the
  // document's listeners keep the report function alive after that.
  JSCContext* context = webkit_frame_get_js_context_for_script_world(webFrame, g_focusWorld);
  JSCValue* report = jsc_value_new_function(context, nullptr, G_CALLBACK(OnFocusReport), new FocusData{browser, frame},
                                           [](gpointer data) { delete static_cast<FocusData*>(data); }, G_TYPE_NONE, 2,
                                           G_TYPE_BOOLEAN, G_TYPE_BOOLEAN);
  // The script text evaluates to a function and installs nothing by itself; the call below hands
  // it report, which its two listeners then use.
  JSCValue* watcher = jsc_context_evaluate(context, kFocusWatcher, -1);
  if (watcher && jsc_value_is_function(watcher)) {
    JSCValue* result = jsc_value_function_call(watcher, JSC_TYPE_VALUE, report, G_TYPE_NONE);
    if (result) g_object_unref(result);
  }
  if (watcher) g_object_unref(watcher);
  // A script error here costs the focus reports of this document but is not left pending in the
  // context.
  jsc_context_clear_exception(context);
  g_object_unref(report);
  g_object_unref(context);
}

// A frame's previous document (or the frame itself) is gone.
void ReleaseContext(gpointer data) {
  auto* context = static_cast<RenderV8Context*>(data);
  if (g_handler) {
    // The handler is called while the context is still valid. Invalidate follows, because the
    // application may hold references that outlive the one released here.
    JscV8Context::Scope scope(context);
    g_handler->OnContextReleased(context->Browser().get(), context->Frame().get(), context);
  }
  context->Invalidate();
  context->Release();  // the reference the frame held
}

// Runs for each new document of a frame and gives the frame a new RenderFrame and RenderV8Context,
// so neither object is carried over from the previous document.
void OnWindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* webFrame, gpointer) {
  if (world != webkit_script_world_get_default()) return;
  CefRefPtr<RenderBrowser> browser = BrowserOf(page);
  if (!browser) return;
  // Setting the data releases the context of the frame's previous document first.
  g_object_set_data(G_OBJECT(webFrame), kContextKey, nullptr);
  CefRefPtr<RenderFrame> frame = new RenderFrame(browser, webFrame);
  JSCContext* js = webkit_frame_get_js_context_for_script_world(webFrame, world);
  CefRefPtr<RenderV8Context> context = new RenderV8Context(browser, frame, js);
  g_object_unref(js);
  // The data slot takes a raw pointer, so it needs a counted reference of its own, which
  // ReleaseContext gives back.
  context->AddRef();
  g_object_set_data_full(G_OBJECT(webFrame), kContextKey, context.get(), ReleaseContext);
  InstallFocusWatcher(browser, frame, webFrame);
  if (g_handler) {
    JscV8Context::Scope scope(context.get());
    g_handler->OnContextCreated(browser.get(), frame.get(), context.get());
  }
}

gboolean OnBrowserMessage(WebKitWebPage* page, WebKitUserMessage* message, gpointer) {
  const char* name = webkit_user_message_get_name(message);
  GVariant* params = webkit_user_message_get_parameters(message);
  // Answered before the parameter check, so an echo may carry parameters of another type or none.
  if (g_strcmp0(name, kEchoMessage) == 0) {
    webkit_user_message_send_reply(message, webkit_user_message_new(name, params ? g_variant_ref(params) : nullptr));
    return TRUE;
  }
  // The type check must come before child 0 is taken, which is valid only on a container that has
  // one. Returning FALSE tells WebKit that the message was not handled.
  if (!params || !g_variant_is_of_type(params, G_VARIANT_TYPE(CefMessageCodec::kToPageType))) {
    g_message("extension: malformed message %s dropped", name);
    return FALSE;
  }
  CefRefPtr<RenderBrowser> browser = BrowserOf(page);
  if (!browser || !g_handler) return FALSE;
  CefRefPtr<CefProcessMessage> process = CefProcessMessage::Create(name);
  GVariant* args = g_variant_get_child_value(params, 0);
  CefMessageCodec::FromVariant(args, process->GetArgumentList());
  g_variant_unref(args);
  return g_handler->OnProcessMessageReceived(browser.get(), PID_BROWSER, process);
}

// Sends text, source and line as arguments 0, 1 and 2. The signal names a page but no frame, hence
// SendProcessMessage and not SendFromFrame. Missing strings become empty ones.
void OnConsoleMessageSent(WebKitWebPage* page, WebKitConsoleMessage* console, gpointer) {
  CefRefPtr<RenderBrowser> browser = BrowserOf(page);
  if (!browser) return;
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(kConsoleMessage);
  const char* text = webkit_console_message_get_text(console);
  const char* source = webkit_console_message_get_source_id(console);
  message->GetArgumentList()->SetString(0, text ? text : "");
  message->GetArgumentList()->SetString(1, source ? source : "");
  message->GetArgumentList()->SetInt(2, static_cast<int>(webkit_console_message_get_line(console)));
  browser->SendProcessMessage(PID_BROWSER, message);
}

// The address must not be null; OnSendRequest checks that first. With an empty list nothing is
// local and no request is rewritten.
bool IsLocalUrl(const char* url) {
  for (const std::string& origin : g_localOrigins)
    if (g_str_has_prefix(url, origin.c_str())) return true;
  return false;
}

// A sub-resource of a local origin (a picture, a script, a frame's document) goes to the browser
// process through the private scheme, never to the network. The page's own document is not
// touched: the browser process shows it from memory under its own URL.
gboolean OnSendRequest(WebKitWebPage* page, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
  const char* uri = webkit_uri_request_get_uri(request);
  // FALSE lets the request go on, TRUE would cancel it. The rewritten request therefore ends in
  // FALSE as well.
  if (!uri || !IsLocalUrl(uri)) return FALSE;
  if (g_strcmp0(uri, webkit_web_page_get_uri(page)) == 0) return FALSE;
  const std::string rewritten = std::string(cef_local::kPrivateSchemePrefix) + uri;
  webkit_uri_request_set_uri(request, rewritten.c_str());
  return FALSE;
}

// Weak-reference callback: the page is already being disposed, so its pointer is left unused. The
// handler is told before Detach; Release comes last because it may delete the browser.
void OnPageGone(gpointer data, GObject*) {
  auto* browser = static_cast<RenderBrowser*>(data);
  if (g_handler) g_handler->OnBrowserDestroyed(browser);
  browser->Detach();
  browser->Release();
}

void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  CefRefPtr<RenderBrowser> browser = new RenderBrowser(page);
  browser->AddRef();  // released when the page goes
  // Stored before the signals are connected, since their callbacks find the browser through this
  // slot.
  g_object_set_data(G_OBJECT(page), kBrowserKey, browser.get());
  g_object_weak_ref(G_OBJECT(page), OnPageGone, browser.get());
  g_signal_connect(page, "user-message-received", G_CALLBACK(OnBrowserMessage), nullptr);
  g_signal_connect(page, "send-request", G_CALLBACK(OnSendRequest), nullptr);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  g_signal_connect(page, "console-message-sent", G_CALLBACK(OnConsoleMessageSent), nullptr);
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (g_handler) g_handler->OnBrowserCreated(browser.get());
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                               const GVariant* userData) {
  g_app = CefCreateRendererApplication();
  g_handler = g_app ? g_app->GetRenderProcessHandler() : nullptr;
  g_focusWorld = webkit_script_world_new_with_name("veko-focus");
  GVariant* data = const_cast<GVariant*>(userData);
  GVariant* extra = nullptr;
  // Expects two string lists: extra values for OnRenderThreadCreated, then the local origins. With
  // data of another type both stay empty and loading continues.
  if (data && g_variant_is_of_type(data, G_VARIANT_TYPE("(asas)"))) {
    extra = g_variant_get_child_value(data, 0);
    GVariant* origins = g_variant_get_child_value(data, 1);
    for (gsize i = 0; i < g_variant_n_children(origins); ++i) {
      GVariant* item = g_variant_get_child_value(origins, i);
      g_localOrigins.emplace_back(g_variant_get_string(item, nullptr));
      g_variant_unref(item);
    }
    g_variant_unref(origins);
  }
  // Both notifications precede the connection of page-created, so the handler gets them before its
  // first OnBrowserCreated.
  if (g_handler) {
    CefRefPtr<CefListValue> extraInfo = CefListValue::Create();
    for (gsize i = 0; extra && i < g_variant_n_children(extra); ++i) {
      GVariant* item = g_variant_get_child_value(extra, i);
      extraInfo->SetString(i, g_variant_get_string(item, nullptr));
      g_variant_unref(item);
    }
    g_handler->OnRenderThreadCreated(extraInfo);
    g_handler->OnWebKitInitialized();
  }
  if (extra) g_variant_unref(extra);
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated), nullptr);
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(OnWindowObjectCleared),
                   nullptr);
}
