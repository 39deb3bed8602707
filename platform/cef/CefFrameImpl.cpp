#include "platform/cef/CefFrameImpl.h"

void CefFrameImpl::LoadURL(const CefString& url) {
  std::string target = url.ToString();
  browser_->RunOnUi([target](CefBrowserImpl& b) { webkit_web_view_load_uri(b.View(), target.c_str()); });
}

void CefFrameImpl::LoadString(const CefString& html, const CefString& url) {
  std::string text = html.ToString(), base = url.ToString();
  browser_->RunOnUi([text, base](CefBrowserImpl& b) {
    webkit_web_view_load_html(b.View(), text.c_str(), base.empty() ? nullptr : base.c_str());
  });
}

// WebKit has no start line for a script; the line only matters for error messages.
void CefFrameImpl::ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int) {
  std::string script = code.ToString(), source = scriptUrl.ToString();
  browser_->RunOnUi([script, source](CefBrowserImpl& b) {
    webkit_web_view_evaluate_javascript(b.View(), script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        source.empty() ? nullptr : source.c_str(), nullptr, nullptr, nullptr);
  });
}
