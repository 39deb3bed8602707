#include "platform/cef/CefFrameImpl.h"

#include "platform/win32/synchapi.h"

CefFrameImpl::CefFrameImpl(CefRefPtr<CefBrowserImpl> browser)
    : browser_(browser), id_(browser->MainFrameId()), main_(true), fixedUrl_(false) {}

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
    webkit_web_view_load_html(b.View(), text.c_str(), base.empty() ? nullptr : base.c_str());
  });
}

// WebKit has no start line for a script; the line only matters for error messages.
void CefFrameImpl::ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int) {
  if (!Drivable("ExecuteJavaScript")) return;
  std::string script = code.ToString(), source = scriptUrl.ToString();
  browser_->RunOnUi([script, source](CefBrowserImpl& b) {
    webkit_web_view_evaluate_javascript(b.View(), script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        source.empty() ? nullptr : source.c_str(), nullptr, nullptr, nullptr);
  });
}
