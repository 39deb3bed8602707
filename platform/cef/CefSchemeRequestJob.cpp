#include "platform/cef/CefSchemeRequestJob.h"

#include <gio/gio.h>

#include "platform/cef/CefContext.h"
#include "platform/cef/CefEngineWorkScope.h"
#include "platform/cef/CefFrameImpl.h"
#include "platform/cef/CefSchemeHandlerFactory.h"

void CefSchemeRequestJob::Start(WebKitURISchemeRequest* request) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefSchemeRequestJob> job = new CefSchemeRequestJob(request);
  CefContext* context = CefContext::Get();
  const gchar* uri = webkit_uri_scheme_request_get_uri(request);
  const gchar* scheme = webkit_uri_scheme_request_get_scheme(request);
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  std::string host = parsed && g_uri_get_host(parsed) ? g_uri_get_host(parsed) : "";
  if (parsed) g_uri_unref(parsed);

  CefRefPtr<CefSchemeHandlerFactory> factory = context ? context->FactoryFor(scheme, host) : nullptr;
  CefRefPtr<CefBrowserImpl> browser =
      context ? context->BrowserForView(webkit_uri_scheme_request_get_web_view(request)) : nullptr;
  CefRefPtr<CefRequest> cefRequest = CefRequest::Create();
  cefRequest->SetURL(uri);
  if (const gchar* method = webkit_uri_scheme_request_get_http_method(request)) cefRequest->SetMethod(method);
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    CefRequest::HeaderMap map;
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, headers);
    const char *name, *value;
    while (soup_message_headers_iter_next(&iter, &name, &value)) map.emplace(name, value);
    cefRequest->SetHeaderMap(map);
  }

  if (factory) {
    CefRefPtr<CefFrame> frame = browser ? new CefFrameImpl(browser) : nullptr;
    job->handler_ = factory->Create(browser.get(), frame, scheme, cefRequest);
  }
  if (!job->handler_) {
    job->Fail(WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST, "No handler for this address");
    return;
  }
  if (!job->handler_->ProcessRequest(cefRequest, job.get())) job->Fail(WEBKIT_NETWORK_ERROR_FAILED, "Request refused");
}

CefSchemeRequestJob::CefSchemeRequestJob(WebKitURISchemeRequest* request)
    : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))), response_(CefResponse::Create()) {}

CefSchemeRequestJob::~CefSchemeRequestJob() { g_object_unref(request_); }

void CefSchemeRequestJob::Continue() {
  CefRefPtr<CefSchemeRequestJob> self = this;
  CefPostTask(TID_UI, CefCreateClosureTask([self] { self->Resume(); }));
}

void CefSchemeRequestJob::Cancel() {
  CefRefPtr<CefSchemeRequestJob> self = this;
  CefPostTask(TID_UI, CefCreateClosureTask([self] {
    if (self->step_ != Step::Done) self->Fail(WEBKIT_NETWORK_ERROR_CANCELLED, "Cancelled");
  }));
}

void CefSchemeRequestJob::Resume() {
  if (step_ == Step::Done) return;
  if (step_ == Step::Processing) {
    std::int64_t length = -1;
    CefString redirect;
    handler_->GetResponseHeaders(response_, length, redirect);
    if (length > 0) body_.reserve(static_cast<size_t>(length));
    step_ = Step::Reading;
  }
  ReadBody();
}

void CefSchemeRequestJob::ReadBody() {
  char buffer[16 * 1024];
  for (;;) {
    int read = 0;
    if (!handler_->ReadResponse(buffer, sizeof(buffer), read, this)) break;
    if (read <= 0) return;  // the handler resumes us through Continue
    body_.append(buffer, static_cast<size_t>(read));
  }
  Finish();
}

void CefSchemeRequestJob::Finish() {
  step_ = Step::Done;
  GBytes* bytes = g_bytes_new(body_.data(), body_.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body_.size()));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(response_->GetStatus()),
                                        response_->GetStatusText().empty() ? nullptr : response_->GetStatusText().c_str());
  std::string mime = response_->GetMimeType().ToString();
  webkit_uri_scheme_response_set_content_type(response, mime.empty() ? "text/html" : mime.c_str());
  CefResponse::HeaderMap headers;
  response_->GetHeaderMap(headers);
  if (!headers.empty()) {
    SoupMessageHeaders* soup = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : headers) soup_message_headers_append(soup, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response, soup);  // takes ownership
  }
  webkit_uri_scheme_request_finish_with_response(request_, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
  handler_ = nullptr;
}

void CefSchemeRequestJob::Fail(int code, const char* message) {
  step_ = Step::Done;
  if (handler_) handler_->Cancel();
  handler_ = nullptr;
  GError* error = g_error_new_literal(WEBKIT_NETWORK_ERROR, code, message);
  webkit_uri_scheme_request_finish_error(request_, error);
  g_error_free(error);
}
