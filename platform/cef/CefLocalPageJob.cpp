#include "platform/cef/CefLocalPageJob.h"

#include "platform/cef/CefEngineWorkScope.h"
#include "platform/cef/CefHtmlEscape.h"
#include "platform/cef/CefFrameImpl.h"
#include "platform/cef/CefTask.h"
#include "platform/win32/synchapi.h"

namespace {

// A page larger than this is not shown whole.
constexpr std::size_t kMaxPageBytes = 32 * 1024 * 1024;

}  // namespace

void CefLocalPageJob::Start(CefRefPtr<CefBrowserImpl> browser, CefRefPtr<CefRequest> request) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefLocalPageJob> job = new CefLocalPageJob(browser, request);
  CefRefPtr<CefClient> client = browser->Client();
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  if (CefRefPtr<CefRequestHandler> handler = client ? client->GetRequestHandler() : nullptr) {
    if (handler->OnBeforeResourceLoad(browser.get(), frame, request, nullptr) == RV_CANCEL) return;
    job->handler_ = handler->GetResourceHandler(browser.get(), frame, request);
  }
  if (!job->handler_) {
    job->Show(PageFor(request->GetURL().ToString(), "text/html",
                      "<html><head><title>Not Found</title></head><body>Not found: " +
                          CefEscapeHtml(request->GetURL().ToString()) + "</body></html>"));
    return;
  }
  if (!job->handler_->ProcessRequest(request, job.get())) {
    job->handler_ = nullptr;
    job->Show(PageFor(request->GetURL().ToString(), "text/html",
                      "<html><head><title>Refused</title></head><body>The request was refused.</body></html>"));
  }
}

void CefLocalPageJob::Continue() {
  CefRefPtr<CefLocalPageJob> self = this;
  CefPostTask(TID_UI, CefCreateClosureTask([self] { self->Resume(); }));
}

void CefLocalPageJob::Cancel() {
  CefRefPtr<CefLocalPageJob> self = this;
  CefPostTask(TID_UI, CefCreateClosureTask([self] {
    self->done_ = true;
    self->handler_ = nullptr;
  }));
}

void CefLocalPageJob::Resume() {
  CefEngineWorkScope engineWork;
  if (done_ || !handler_) return;
  if (!headRead_) {
    headRead_ = true;
    response_ = CefResponse::Create();
    std::int64_t length = -1;
    CefString redirect;
    handler_->GetResponseHeaders(response_, length, redirect);
  }
  char buffer[64 * 1024];
  for (;;) {
    int read = 0;
    if (!handler_->ReadResponse(buffer, sizeof(buffer), read, this)) {
      Finish();
      return;
    }
    if (read <= 0) return;  // the handler resumes us through Continue
    body_.append(buffer, static_cast<std::size_t>(read));
    if (body_.size() > kMaxPageBytes) {
      OutputDebugStringA("[cef] a local page larger than 32 MiB was cut\n");
      body_.resize(kMaxPageBytes);
      handler_->Cancel();
      Finish();
      return;
    }
  }
}

void CefLocalPageJob::Finish() {
  done_ = true;
  handler_ = nullptr;
  const std::string mime = response_ ? response_->GetMimeType().ToString() : std::string();
  Show(PageFor(request_->GetURL().ToString(), mime, body_));
}

void CefLocalPageJob::Show(const std::string& page) {
  const std::string url = request_->GetURL().ToString();
  browser_->RunOnUi([page, url](CefBrowserImpl& b) {
    webkit_web_view_load_alternate_html(b.View(), page.c_str(), url.c_str(), url.c_str());
  });
}

std::string CefLocalPageJob::PageFor(const std::string& url, const std::string& mimeType, const std::string& body) {
  if (mimeType.empty() || mimeType == "text/html" || mimeType == "application/xhtml+xml") return body;
  // The picture goes inline: a second request for the page's own URL would look like the page's.
  if (mimeType.rfind("image/", 0) == 0) {
    gchar* base64 = g_base64_encode(reinterpret_cast<const guchar*>(body.data()), body.size());
    std::string page = "<html><head><title>" + CefEscapeHtml(url) + "</title></head><body style=\"margin:0\"><img src=\"data:" +
                       CefEscapeHtml(mimeType) + ";base64," + base64 + "\"></body></html>";
    g_free(base64);
    return page;
  }
  return "<html><body><pre>" + CefEscapeHtml(body) + "</pre></body></html>";
}
