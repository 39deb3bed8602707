#include "platform/cef/CefSchemeRequestJob.h"

#include "platform/cef/CefContext.h"
#include "platform/cef/CefEngineWorkScope.h"
#include "platform/cef/CefFrameImpl.h"
#include "platform/cef/CefLocalOrigins.h"
#include "platform/cef/CefSchemeHandlerFactory.h"
#include "platform/cef/CefStringResourceHandler.h"

// ---- The body as a GInputStream that WebKit reads asynchronously -----------------------------

struct VekoHandlerStream {
  GInputStream parent;
  CefSchemeRequestJob* job;
};
struct VekoHandlerStreamClass {
  GInputStreamClass parent_class;
};

G_DEFINE_TYPE(VekoHandlerStream, veko_handler_stream, G_TYPE_INPUT_STREAM)

namespace {

VekoHandlerStream* AsStream(gpointer object) { return reinterpret_cast<VekoHandlerStream*>(object); }

void StreamReadAsync(GInputStream* stream, void* buffer, gsize count, int, GCancellable* cancellable,
                     GAsyncReadyCallback callback, gpointer data) {
  GTask* task = g_task_new(stream, cancellable, callback, data);
  AsStream(stream)->job->Read(task, buffer, count);
}

gssize StreamReadFinish(GInputStream*, GAsyncResult* result, GError** error) {
  return g_task_propagate_int(G_TASK(result), error);
}

// WebKit reads asynchronously; a blocking read would stall the main loop.
gssize StreamRead(GInputStream*, void*, gsize, GCancellable*, GError** error) {
  g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK, "Read the body asynchronously");
  return -1;
}

gboolean StreamClose(GInputStream* stream, GCancellable*, GError**) {
  AsStream(stream)->job->StreamClosed();
  return TRUE;
}

void StreamFinalize(GObject* object) {
  VekoHandlerStream* stream = AsStream(object);
  stream->job->StreamClosed();
  stream->job->Release();
  G_OBJECT_CLASS(veko_handler_stream_parent_class)->finalize(object);
}

}  // namespace

static void veko_handler_stream_init(VekoHandlerStream*) {}

static void veko_handler_stream_class_init(VekoHandlerStreamClass* klass) {
  GInputStreamClass* input = G_INPUT_STREAM_CLASS(klass);
  input->read_fn = StreamRead;
  input->read_async = StreamReadAsync;
  input->read_finish = StreamReadFinish;
  input->close_fn = StreamClose;
  G_OBJECT_CLASS(klass)->finalize = StreamFinalize;
}

// ---- The job ---------------------------------------------------------------------------------

namespace {

// What a page sends as a request's body goes in memory; a body beyond this is cut.
constexpr gsize kMaxBodyBytes = 16 * 1024 * 1024;

CefRefPtr<CefPostData> PostDataOf(WebKitURISchemeRequest* request) {
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return nullptr;
  std::string bytes;
  char buffer[16 * 1024];
  for (;;) {
    gsize read = 0;
    if (!g_input_stream_read_all(stream, buffer, sizeof(buffer), &read, nullptr, nullptr) || read == 0) break;
    bytes.append(buffer, read);
    if (bytes.size() >= kMaxBodyBytes) {
      bytes.resize(kMaxBodyBytes);
      break;
    }
    if (read < sizeof(buffer)) break;
  }
  g_object_unref(stream);
  if (bytes.empty()) return nullptr;
  CefRefPtr<CefPostData> postData = CefPostData::Create();
  CefRefPtr<CefPostDataElement> element = CefPostDataElement::Create();
  element->SetToBytes(bytes.size(), bytes.data());
  postData->AddElement(element);
  return postData;
}

}  // namespace

void CefSchemeRequestJob::Start(WebKitURISchemeRequest* request) {
  CefEngineWorkScope engineWork;
  CefRefPtr<CefSchemeRequestJob> job = new CefSchemeRequestJob(request);
  CefContext* context = CefContext::Get();
  const gchar* uri = webkit_uri_scheme_request_get_uri(request);
  const gchar* scheme = webkit_uri_scheme_request_get_scheme(request);
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  std::string host = parsed && g_uri_get_host(parsed) ? g_uri_get_host(parsed) : "";
  if (parsed) g_uri_unref(parsed);

  CefRefPtr<CefBrowserImpl> browser =
      context ? context->BrowserForView(webkit_uri_scheme_request_get_web_view(request)) : nullptr;
  // A sub-resource of a local origin, on its way through the private scheme.
  const std::string localUrl = cef_local::FromPrivateUrl(uri);
  CefRefPtr<CefRequest> cefRequest = CefRequest::Create();
  cefRequest->SetURL(localUrl.empty() ? std::string(uri) : localUrl);
  cefRequest->SetPostData(PostDataOf(request));
  if (const gchar* method = webkit_uri_scheme_request_get_http_method(request)) cefRequest->SetMethod(method);
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    CefRequest::HeaderMap map;
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, headers);
    const char *name, *value;
    while (soup_message_headers_iter_next(&iter, &name, &value)) map.emplace(name, value);
    cefRequest->SetHeaderMap(map);
  }

  CefRefPtr<CefFrame> frame = browser ? browser->GetMainFrame() : nullptr;
  CefRefPtr<CefClient> client = browser ? browser->Client() : nullptr;
  if (CefRefPtr<CefRequestHandler> requests = client ? client->GetRequestHandler() : nullptr) {
    if (requests->OnBeforeResourceLoad(browser.get(), frame, cefRequest, nullptr) == RV_CANCEL) {
      job->Fail(WEBKIT_NETWORK_ERROR_CANCELLED, "Request cancelled");
      return;
    }
    job->handler_ = requests->GetResourceHandler(browser.get(), frame, cefRequest);
  }
  if (!job->handler_ && localUrl.empty()) {
    CefRefPtr<CefSchemeHandlerFactory> factory = context ? context->FactoryFor(scheme, host) : nullptr;
    if (factory) job->handler_ = factory->Create(browser.get(), frame, scheme, cefRequest);
  }
  if (!job->handler_ && !localUrl.empty()) job->handler_ = new CefStringResourceHandler("", "text/plain", 404);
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
  auto resume = [self] { self->Resume(); };
  CefPostTask(TID_UI, CefCreateClosureTask(resume));
}

void CefSchemeRequestJob::Cancel() {
  CefRefPtr<CefSchemeRequestJob> self = this;
  CefPostTask(TID_UI, CefCreateClosureTask([self] {
    if (self->step_ == Step::Processing) {
      self->Fail(WEBKIT_NETWORK_ERROR_CANCELLED, "Cancelled");
    } else if (self->step_ == Step::Streaming) {
      self->handler_ = nullptr;
      GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CANCELLED, "Cancelled");
      self->EndStream(error);
    }
  }));
}

void CefSchemeRequestJob::Resume() {
  CefEngineWorkScope engineWork;
  if (step_ == Step::Processing) SendHead();
  else if (step_ == Step::Streaming) ReadPending();
}

void CefSchemeRequestJob::SendHead() {
  std::int64_t length = -1;
  CefString redirect;
  handler_->GetResponseHeaders(response_, length, redirect);
  step_ = Step::Streaming;
  auto* stream = static_cast<VekoHandlerStream*>(g_object_new(veko_handler_stream_get_type(), nullptr));
  stream->job = this;
  AddRef();  // the stream's reference, dropped when WebKit lets the stream go
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(G_INPUT_STREAM(stream), length);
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
}

void CefSchemeRequestJob::Read(GTask* task, void* buffer, gsize count) {
  if (pendingRead_) {
    g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_PENDING, "A read is pending");
    g_object_unref(task);
    return;
  }
  pendingRead_ = task;
  pendingBuffer_ = buffer;
  pendingCount_ = count;
  // WebKit drops a request it no longer wants by cancelling the read it waits on.
  if (GCancellable* cancellable = g_task_get_cancellable(task))
    cancelHandler_ = g_cancellable_connect(cancellable, G_CALLBACK(OnReadCancelled), this, nullptr);
  ReadPending();
}

void CefSchemeRequestJob::OnReadCancelled(GCancellable*, gpointer data) {
  CefRefPtr<CefSchemeRequestJob> self = static_cast<CefSchemeRequestJob*>(data);
  CefPostTask(TID_UI, CefCreateClosureTask([self] { self->ReadPending(); }));
}

void CefSchemeRequestJob::CompleteRead(gssize result, GError* error) {
  GTask* task = pendingRead_;
  pendingRead_ = nullptr;
  if (cancelHandler_) {
    g_cancellable_disconnect(g_task_get_cancellable(task), cancelHandler_);
    cancelHandler_ = 0;
  }
  if (error) g_task_return_error(task, error);
  else g_task_return_int(task, result);
  g_object_unref(task);
}

void CefSchemeRequestJob::ReadPending() {
  if (!pendingRead_) return;
  if (GCancellable* cancellable = g_task_get_cancellable(pendingRead_); cancellable && g_cancellable_is_cancelled(cancellable)) {
    CompleteRead(-1, g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CANCELLED, "Cancelled"));
    Abort();
    return;
  }
  if (bodyEnded_ || !handler_) {
    EndStream(nullptr);
    return;
  }
  int read = 0;
  const int wanted = static_cast<int>(std::min<gsize>(pendingCount_, 64 * 1024));
  if (!handler_->ReadResponse(pendingBuffer_, wanted, read, this)) {
    bodyEnded_ = true;
    handler_ = nullptr;
    EndStream(nullptr);
    return;
  }
  if (read <= 0) return;  // the handler resumes us through Continue
  CompleteRead(read, nullptr);
}

void CefSchemeRequestJob::EndStream(GError* error) {
  step_ = Step::Done;
  if (!pendingRead_) {
    if (error) g_error_free(error);
    return;
  }
  CompleteRead(0, error);
}

void CefSchemeRequestJob::StreamClosed() {
  if (step_ == Step::Streaming && !bodyEnded_) Abort();
}

void CefSchemeRequestJob::Abort() {
  step_ = Step::Done;
  if (CefRefPtr<CefResourceHandler> handler = handler_) {
    handler_ = nullptr;
    handler->Cancel();
  }
}

void CefSchemeRequestJob::Fail(int code, const char* message) {
  step_ = Step::Done;
  if (handler_) handler_->Cancel();
  handler_ = nullptr;
  GError* error = g_error_new_literal(WEBKIT_NETWORK_ERROR, code, message);
  webkit_uri_scheme_request_finish_error(request_, error);
  g_error_free(error);
}
