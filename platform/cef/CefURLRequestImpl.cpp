// CefURLRequest over libcurl: one worker thread per attempt runs curl_easy_perform; everything
// the client hears is posted to the thread that made the request.
#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/cef/CefLoadHandler.h"
#include "platform/cef/CefTask.h"
#include "platform/cef/CefURLRequest.h"
#include "platform/win32/synchapi.h"

namespace {

// Turns a curl result into the engine code that GetRequestError reports. Several curl codes share
// one answer: a host and a proxy that don't resolve both give ERR_NAME_NOT_RESOLVED. A code
// without a case, such as the CURLE_FAILED_INIT that Run posts, becomes ERR_FAILED.
int ErrorOf(CURLcode code) {
  switch (code) {
    case CURLE_OK: return CefLoadHandler::ERR_NONE;
    case CURLE_UNSUPPORTED_PROTOCOL: return CefLoadHandler::ERR_UNKNOWN_URL_SCHEME;
    case CURLE_URL_MALFORMAT: return CefLoadHandler::ERR_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST: return CefLoadHandler::ERR_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return CefLoadHandler::ERR_CONNECTION_REFUSED;
    case CURLE_OPERATION_TIMEDOUT: return CefLoadHandler::ERR_TIMED_OUT;
    case CURLE_TOO_MANY_REDIRECTS: return CefLoadHandler::ERR_TOO_MANY_REDIRECTS;
    case CURLE_GOT_NOTHING: return CefLoadHandler::ERR_EMPTY_RESPONSE;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return CefLoadHandler::ERR_CONNECTION_RESET;
    case CURLE_PARTIAL_FILE: return CefLoadHandler::ERR_CONNECTION_CLOSED;
    case CURLE_SSL_CONNECT_ERROR: return CefLoadHandler::ERR_SSL_PROTOCOL_ERROR;
    case CURLE_PEER_FAILED_VERIFICATION: return ERR_CERT_AUTHORITY_INVALID;
    // The results curl gives when OnProgress answers 1 or when OnHeader or OnBody answers 0, which
    // is how a cancelled attempt stops its transfer.
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_WRITE_ERROR: return CefLoadHandler::ERR_ABORTED;
    case CURLE_WEIRD_SERVER_REPLY: return CefLoadHandler::ERR_INVALID_RESPONSE;
    default: return CefLoadHandler::ERR_FAILED;
  }
}

class URLRequestImpl;

// The credentials a client gives for one 401/407 answer: the request is made again with them.
class RetryWithCredentials : public CefAuthCallback {
 public:
  explicit RetryWithCredentials(CefRefPtr<URLRequestImpl> request) : request_(request) {}
  ~RetryWithCredentials() override;
  void Continue(const CefString& username, const CefString& password) override;
  void Cancel() override;

 private:
  CefRefPtr<URLRequestImpl> request_;
  IMPLEMENT_REFCOUNTING(RetryWithCredentials);
};

// Client-visible state (status_, error_, response_, attempt_) is changed on the client's thread.
// The worker reaches it through closures given to Post, and shares an Attempt with that thread for
// the rest.
class URLRequestImpl : public CefURLRequest {
 public:
  URLRequestImpl(CefRefPtr<CefRequest> request, CefRefPtr<CefURLRequestClient> client)
      : request_(request), client_(client) {}

  void Start(const std::string& credentials);
  void FinishWithoutRetry();

  CefRefPtr<CefRequest> GetRequest() override { return request_; }
  CefRefPtr<CefURLRequestClient> GetClient() override { return client_; }
  Status GetRequestStatus() override { return status_; }
  int GetRequestError() override { return error_; }
  CefRefPtr<CefResponse> GetResponse() override { return response_; }
  void Cancel() override;

 private:
  // The state of one transfer, shared by the worker and the client's thread. lock guards the
  // parsed head and the held body; cancelled is atomic because the curl callbacks poll it without
  // the lock. A retry gets a fresh Attempt, so closures left from the old one can be told apart by
  // pointer.
  struct Attempt {
    std::atomic<bool> cancelled{false};
    std::mutex lock;
    int status = 0;
    std::string statusText;
    std::string mimeType;
    CefResponse::HeaderMap headers;
    bool headDelivered = false;
    std::string heldBody;  // of a 401/407 answer, until the client decides
    std::int64_t received = 0;
  };

  static size_t OnHeader(char* data, size_t size, size_t n, void* self);
  static size_t OnBody(char* data, size_t size, size_t n, void* self);
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  void Run(std::shared_ptr<Attempt> attempt, const std::string& credentials);
  void Post(std::function<void(URLRequestImpl&)> work);
  void Complete(std::shared_ptr<Attempt> attempt, CURLcode code);
  void DeliverHead(Attempt& attempt);

  CefRefPtr<CefRequest> request_;
  CefRefPtr<CefURLRequestClient> client_;
  // Made by DeliverHead, and replaced when a retry's own head is delivered.
  CefRefPtr<CefResponse> response_;
  Status status_ = UR_IO_PENDING;
  int error_ = 0;
  // Set before the client is asked for credentials, so one request asks at most once: a second 401
  // or 407 completes as it stands.
  bool retried_ = false;
  // The attempt whose closures still count. It stays set while the client decides on credentials,
  // and is null once the request has ended.
  std::shared_ptr<Attempt> attempt_;
  // The body of the 401 or 407 answer, kept here for FinishWithoutRetry to deliver if no
  // credentials come.
  std::string pendingHeldBody_;
  IMPLEMENT_REFCOUNTING(URLRequestImpl);

  // What the curl callbacks receive as their user pointer. self is a plain pointer: the thread's
  // closure in Start holds the reference that keeps it valid while Run works.
  struct WorkerContext {
    URLRequestImpl* self;
    std::shared_ptr<Attempt> attempt;
  };
};

RetryWithCredentials::~RetryWithCredentials() {
  if (request_) request_->FinishWithoutRetry();
}

void RetryWithCredentials::Continue(const CefString& username, const CefString& password) {
  if (!request_) return;
  // The local reference keeps the request alive once request_ is cleared. Clearing comes first so
  // that the destructor finds nothing to finish while the retry runs.
  CefRefPtr<URLRequestImpl> request = request_;
  request_ = nullptr;
  request->Start(username.ToString() + ":" + password.ToString());
}

void RetryWithCredentials::Cancel() {
  if (!request_) return;
  CefRefPtr<URLRequestImpl> request = request_;
  request_ = nullptr;
  request->FinishWithoutRetry();
}

// The closure carries its own reference, so the request survives until the work has run even if
// the client has dropped it.
void URLRequestImpl::Post(std::function<void(URLRequestImpl&)> work) {
  CefRefPtr<URLRequestImpl> self = this;
  CefPostTask(TID_UI, CefCreateClosureTask([self, work] { work(*self); }));
}

// Begins a new attempt, used for the first try and again for a retry. Assigning attempt_ makes
// closures of an earlier attempt stale, since they compare their pointer with it. The thread is
// detached and never joined, so its lambda holds both the request and the attempt.
void URLRequestImpl::Start(const std::string& credentials) {
  auto attempt = std::make_shared<Attempt>();
  attempt_ = attempt;
  CefRefPtr<URLRequestImpl> self = this;
  std::thread([self, attempt, credentials] { self->Run(attempt, credentials); }).detach();
}

// Acts on a pending request and is ignored after completion. The outcome is final at once, though
// the worker may run on until its next curl callback sees the flag. Clearing attempt_ makes
// closures already posted do nothing, so the completion posted here is the one the client hears.
void URLRequestImpl::Cancel() {
  if (status_ != UR_IO_PENDING) return;
  if (attempt_) attempt_->cancelled = true;
  attempt_ = nullptr;
  status_ = UR_CANCELED;
  error_ = CefLoadHandler::ERR_ABORTED;
  CefRefPtr<URLRequestImpl> self = this;
  // Completion is always heard later, never inside the call that cancels.
  Post([self](URLRequestImpl& r) {
    if (r.client_) r.client_->OnRequestComplete(self.get());
  });
}

// Called by curl with one header line at a time. Returning less than it was given makes curl abort
// the transfer.
size_t URLRequestImpl::OnHeader(char* data, size_t size, size_t n, void* context) {
  auto* worker = static_cast<WorkerContext*>(context);
  if (worker->attempt->cancelled) return 0;
  const std::string line(data, size * n);
  std::lock_guard<std::mutex> guard(worker->attempt->lock);
  Attempt& attempt = *worker->attempt;
  if (line.rfind("HTTP/", 0) == 0) {
    // A new head (after a redirect or a 100 Continue) replaces the old one.
    attempt.headers.clear();
    const auto space = line.find(' ');
    // For "HTTP/1.1 404 Not Found" the first space is at 8, so the number is read from 9 as 404;
    // the next space, at 12, leaves "Not Found" as the text. Without a second space the text is
    // empty.
    attempt.status = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
    const auto textStart = line.find(' ', space + 1);
    attempt.statusText = textStart == std::string::npos ? std::string() : line.substr(textStart + 1);
    while (!attempt.statusText.empty() && (attempt.statusText.back() == '\r' || attempt.statusText.back() == '\n'))
      attempt.statusText.pop_back();
  } else if (const auto colon = line.find(':'); colon != std::string::npos) {
    std::string value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
    attempt.headers.emplace(line.substr(0, colon), value);
  }
  return size * n;
}

// Runs on the worker thread. The body of a 401 or 407 is held back, because the client must not
// receive it if the request is about to be made again; other pieces are posted as they arrive.
size_t URLRequestImpl::OnBody(char* data, size_t size, size_t n, void* context) {
  auto* worker = static_cast<WorkerContext*>(context);
  std::shared_ptr<Attempt> attempt = worker->attempt;
  if (attempt->cancelled) return 0;
  const size_t length = size * n;
  int status;
  {
    std::lock_guard<std::mutex> guard(attempt->lock);
    status = attempt->status;
    attempt->received += static_cast<std::int64_t>(length);
    if (status == 401 || status == 407) {
      attempt->heldBody.append(data, length);
      return length;
    }
  }
  // Copied because curl's buffer is valid only during this call, while the closure runs later on
  // another thread.
  std::string piece(data, length);
  worker->self->Post([attempt, piece](URLRequestImpl& r) {
    // Checked again on delivery: the request may have been cancelled or have ended after the piece
    // was posted.
    if (attempt->cancelled || r.attempt_ != attempt) return;
    r.DeliverHead(*attempt);
    if (r.client_ && !(r.request_->GetFlags() & UR_FLAG_NO_DOWNLOAD_DATA))
      r.client_->OnDownloadData(&r, piece.data(), piece.size());
  });
  return length;
}

// Lets a cancel end a transfer that is receiving nothing, when neither OnHeader nor OnBody would
// be called. A nonzero answer aborts it.
int URLRequestImpl::OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<WorkerContext*>(context)->attempt->cancelled ? 1 : 0;
}

// Publishes the parsed head as response_, once per attempt. The first body piece triggers it, or
// Complete when an answer had no body, so the client can read GetResponse from its first data
// call.
void URLRequestImpl::DeliverHead(Attempt& attempt) {
  std::lock_guard<std::mutex> guard(attempt.lock);
  if (attempt.headDelivered) return;
  attempt.headDelivered = true;
  response_ = CefResponse::Create();
  response_->SetStatus(attempt.status);
  response_->SetStatusText(attempt.statusText);
  response_->SetHeaderMap(attempt.headers);
  for (const auto& [name, value] : attempt.headers) {
    std::string lower = name.ToString();
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "text/html; charset=utf-8" gives "text/html"; without a semicolon the whole value is taken.
    if (lower == "content-type") response_->SetMimeType(value.ToString().substr(0, value.ToString().find(';')));
  }
}

// The worker thread's whole job: sets up one curl handle, blocks until the transfer ends, then
// posts Complete. It reads request_ on this thread, so the request should not be changed once
// started.
void URLRequestImpl::Run(std::shared_ptr<Attempt> attempt, const std::string& credentials) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    Post([attempt](URLRequestImpl& r) { r.Complete(attempt, CURLE_FAILED_INIT); });
    return;
  }
  // context, url, body and headers must live until curl_easy_perform returns: curl is given
  // pointers to context, the header list and the body bytes, and does not copy them.
  WorkerContext context{this, attempt};
  const std::string url = request_->GetURL().ToString();
  const std::string method = request_->GetMethod().ToString();
  std::string body;
  if (CefRefPtr<CefPostData> postData = request_->GetPostData()) {
    CefPostData::ElementVector elements;
    postData->GetElements(elements);
    for (const auto& element : elements)
      if (element->GetType() == CefPostDataElement::PDE_TYPE_BYTES) body += element->Bytes();
  }
  curl_slist* headers = nullptr;
  CefRequest::HeaderMap map;
  request_->GetHeaderMap(map);
  for (const auto& [name, value] : map) headers = curl_slist_append(headers, (name.ToString() + ": " + value.ToString()).c_str());

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Keeps curl from using signals for timeouts, which are not usable with transfers on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // With UR_FLAG_STOP_ON_REDIRECT the 3xx answer itself is delivered and counts as a success.
  // Otherwise up to 20 redirects are followed, and one more fails with ERR_TOO_MANY_REDIRECTS.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, (request_->GetFlags() & UR_FLAG_STOP_ON_REDIRECT) ? 0L : 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
  // Seconds, for connecting alone; the transfer that follows has no time limit.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &context);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &context);
  // curl calls the progress function only when this is 0, and cancelling a stalled transfer
  // depends on it.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &context);
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (!credentials.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERPWD, credentials.c_str());
    // Lets curl choose among the schemes the server offers. It may first send the request without
    // credentials to learn them, so OnHeader can see two heads in one attempt; the second replaces
    // the first.
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
  }
  if (!body.empty() || method == "POST") {
    // The explicit size lets the body contain zero bytes, which would otherwise end it early. A
    // POST without a body still comes here, so that it goes out as a POST of length 0.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  }
  // Changes just the verb: a PUT with a body is sent through the POST fields above under its own
  // name.
  if (method != "GET" && method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  // Without this curl would wait for a body that a HEAD answer never carries.
  if (method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);

  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // Posted after the transfer has returned, so it follows the body pieces this attempt posted.
  Post([attempt, code](URLRequestImpl& r) { r.Complete(attempt, code); });
}

// Decides how an attempt ends: ask for credentials, succeed or fail. A cancelled or replaced
// attempt is ignored, since Cancel has already posted its own completion.
void URLRequestImpl::Complete(std::shared_ptr<Attempt> attempt, CURLcode code) {
  if (attempt->cancelled || attempt_ != attempt) return;
  if (code == CURLE_OK) DeliverHead(*attempt);
  const int status = response_ ? response_->GetStatus() : 0;
  if (code == CURLE_OK && (status == 401 || status == 407) && !retried_ && client_) {
    retried_ = true;
    {
      std::lock_guard<std::mutex> guard(attempt->lock);
      pendingHeldBody_ = attempt->heldBody;
    }
    std::string host, scheme = "basic", realm;
    const std::string url = request_->GetURL().ToString();
    const auto hostStart = url.find("://");
    if (hostStart != std::string::npos) host = url.substr(hostStart + 3, url.find_first_of(":/?#", hostStart + 3) - hostStart - 3);
    CefResponse::HeaderMap headers;
    response_->GetHeaderMap(headers);
    for (const auto& [name, value] : headers) {
      const std::string v = value.ToString();
      // In `Basic realm="files"` the match is at 6, the text starts at 13 and the closing quote is
      // at 18, which gives the 5 characters "files".
      if (const auto at = v.find("realm=\""); at != std::string::npos) realm = v.substr(at + 7, v.find('"', at + 7) - at - 7);
    }
    // On true the request stays pending until the callback is answered or dropped. On false a
    // callback the client did not keep is already destroyed here and has finished the request, so
    // the call below then returns at its status check.
    if (client_->GetAuthCredentials(status == 407, host, 0, realm, scheme, new RetryWithCredentials(this))) return;
    FinishWithoutRetry();
    return;
  }
  attempt_ = nullptr;
  // Success means that the transfer worked: a 404 or 500 is also UR_SUCCESS, and the client reads
  // the HTTP status from the response.
  if (code == CURLE_OK) {
    status_ = UR_SUCCESS;
    error_ = 0;
  } else {
    status_ = UR_FAILED;
    error_ = ErrorOf(code);
  }
  if (client_) client_->OnRequestComplete(this);
}

// The 401/407 answer stands: its body is delivered and the request completes.
void URLRequestImpl::FinishWithoutRetry() {
  // Can be reached from the callback's Cancel, its destructor and Complete for the same answer;
  // this check lets the client hear one completion.
  if (status_ != UR_IO_PENDING) return;
  attempt_ = nullptr;
  status_ = UR_SUCCESS;
  error_ = 0;
  std::string body;
  body.swap(pendingHeldBody_);
  if (client_ && !body.empty()) client_->OnDownloadData(this, body.data(), body.size());
  if (client_) client_->OnRequestComplete(this);
}

}  // namespace

CefRefPtr<CefURLRequest> CefURLRequest::Create(CefRefPtr<CefRequest> request, CefRefPtr<CefURLRequestClient> client,
                                               void*) {
  if (!request) return nullptr;
  static std::once_flag curlOnce;
  // curl's global setup must be done once before any handle is made, and requests may be created
  // repeatedly.
  std::call_once(curlOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // Held by a reference before Start, so a worker that finishes quickly cannot release the last
  // one while this function still uses the object.
  CefRefPtr<URLRequestImpl> impl = new URLRequestImpl(request, client);
  impl->Start(std::string());
  return impl.get();
}
