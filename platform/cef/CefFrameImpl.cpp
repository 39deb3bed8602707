/*
 * Carries out frame calls on a browser's WebKit view. Each driving call first passes the
 * main-frame check, then captures its arguments by value and hands a lambda to RunOnUi, which
 * supplies the browser. Reading the source and reading the text share one path: a script
 * evaluation whose result returns through OnScriptText to the visitor.
 */
#include "platform/cef/CefFrameImpl.h"

#include <memory>

#include "platform/cef/CefEngineWorkScope.h"
#include "platform/cef/CefLocalOrigins.h"
#include "platform/cef/CefLocalPageJob.h"
#include "platform/cef/CefRequest.h"
#include "platform/win32/synchapi.h"

// The browser must not be null, as its main frame id is read at once. With fixedUrl_ false, GetURL
// follows the browser's current URL.
CefFrameImpl::CefFrameImpl(CefRefPtr<CefBrowserImpl> browser)
    : browser_(browser), id_(browser->MainFrameId()), main_(true), fixedUrl_(false) {}

// The URL given here stays fixed, even for a main frame, so GetURL keeps answering with the
// address the message came from.
CefFrameImpl::CefFrameImpl(CefRefPtr<CefBrowserImpl> browser, std::int64_t id, bool isMain, const std::string& url)
    : browser_(browser), id_(id), main_(isMain), fixedUrl_(true), url_(url) {}

bool CefFrameImpl::Drivable(const char* what) {
  if (main_) return true;
  OutputDebugStringA((std::string("[cef] ") + what + " on a sub-frame dropped\n").c_str());
  return false;
}

void CefFrameImpl::LoadURL(const CefString& url) {
  if (!Drivable("LoadURL")) return;
  std::string target = url.ToString();
  browser_->RunOnUi([target](CefBrowserImpl& b) { webkit_web_view_load_uri(b.View(), target.c_str()); });
}

void CefFrameImpl::LoadString(const CefString& html, const CefString& url) {
  if (!Drivable("LoadString")) return;
  std::string text = html.ToString(), base = url.ToString();
  browser_->RunOnUi([text, base](CefBrowserImpl& b) {
    // With a null base WebKit uses about:blank as the document's base address.
    webkit_web_view_load_html(b.View(), text.c_str(), base.empty() ? nullptr : base.c_str());
  });
}

// WebKit has no start line for a script; the line only matters for error messages.
void CefFrameImpl::ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int) {
  if (!Drivable("ExecuteJavaScript")) return;
  std::string script = code.ToString(), source = scriptUrl.ToString();
  browser_->RunOnUi([script, source](CefBrowserImpl& b) {
    // The null world name runs the script in the page's own world, and the null callback discards
    // its result and any error.
    webkit_web_view_evaluate_javascript(b.View(), script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        source.empty() ? nullptr : source.c_str(), nullptr, nullptr, nullptr);
  });
}

// A request with a body cannot be given to WebKit's navigation, so a local one is served here
// with its body; another one goes out with its method and headers, and its body is dropped.
void CefFrameImpl::LoadRequest(CefRefPtr<CefRequest> request) {
  if (!request || !Drivable("LoadRequest")) return;
  browser_->RunOnUi([request](CefBrowserImpl& b) {
    const std::string url = request->GetURL().ToString();
    if (cef_local::IsLocalUrl(url)) {
      CefLocalPageJob::Start(&b, request);
      return;
    }
    if (request->GetPostData()) OutputDebugStringA("[cef] LoadRequest: the body of a network request is not sent\n");
    WebKitURIRequest* uriRequest = webkit_uri_request_new(url.c_str());
    // WebKit returns null here when the request is not an HTTP one. Replacing instead of appending
    // leaves one value per name, the last one given.
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(uriRequest)) {
      CefRequest::HeaderMap map;
      request->GetHeaderMap(map);
      for (const auto& [name, value] : map) soup_message_headers_replace(headers, name.c_str(), value.c_str());
    }
    webkit_web_view_load_request(b.View(), uriRequest);
    // The request was created with a reference owned here, which has to be dropped after the load
    // is started.
    g_object_unref(uriRequest);
  });
}

namespace {

constexpr char kTextWorld[] = "veko-text";

struct TextVisit {
  CefRefPtr<CefStringVisitor> visitor;
};

// Takes ownership of the TextVisit allocated in VisitScriptText, so it is freed however the
// evaluation ends. A failed script or a result that is not a string still reaches the visitor, as
// an empty text.
void OnScriptText(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<TextVisit> visit(static_cast<TextVisit*>(data));
  std::string text;
  if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr)) {
    if (jsc_value_is_string(value)) {
      gchar* s = jsc_value_to_string(value);
      text = s ? s : "";
      g_free(s);
    }
    g_object_unref(value);
  }
  // Marks the client's Visit as engine work, so CefEngineWorkScope::Active() is true inside it.
  CefEngineWorkScope engineWork;
  visit->visitor->Visit(text);
}

}  // namespace

// A world of its own: page script cannot change what the source or the text reads.
void CefFrameImpl::VisitScriptText(const char* expression, CefRefPtr<CefStringVisitor> visitor) {
  if (!visitor || !Drivable("GetSource")) return;
  std::string script = expression;
  browser_->RunOnUi([script, visitor](CefBrowserImpl& b) {
    webkit_web_view_evaluate_javascript(b.View(), script.c_str(), static_cast<gssize>(script.size()), kTextWorld,
                                        nullptr, nullptr, OnScriptText, new TextVisit{visitor});
  });
}

void CefFrameImpl::GetSource(CefRefPtr<CefStringVisitor> visitor) {
  // The conditional yields an empty string for a document without a root element, where reading
  // outerHTML would throw.
  VisitScriptText("document.documentElement ? document.documentElement.outerHTML : ''", visitor);
}

void CefFrameImpl::GetText(CefRefPtr<CefStringVisitor> visitor) {
  VisitScriptText("document.body ? document.body.innerText : ''", visitor);
}
