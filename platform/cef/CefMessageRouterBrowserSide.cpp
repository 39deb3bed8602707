#include <algorithm>
#include <cstdio>

#include "platform/cef/CefMessageRouter.h"
#include "platform/cef/CefTask.h"
#include "platform/win32/synchapi.h"

namespace {

void Trace(const std::string& text) { OutputDebugStringA(("[router] " + text + "\n").c_str()); }

class BrowserRouter : public CefMessageRouterBrowserSide {
 public:
  bool AddHandler(Handler* handler, bool first) override;
  bool RemoveHandler(Handler* handler) override;
  int GetPendingCount(int browserId) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override { CancelWhere(browser->GetIdentifier(), 0, true); }
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser) override {
    CancelWhere(browser->GetIdentifier(), 0, true);
  }
  void OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame) override {
    const bool whole = !frame || frame->IsMain();
    CancelWhere(browser->GetIdentifier(), frame ? frame->GetIdentifier() : 0, whole);
  }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId sourceProcess,
                                CefRefPtr<CefProcessMessage> message) override;

  // UI thread: the layer dropped the query's answer (its page navigated, its web process ended).
  void OnReplyDropped(std::int64_t queryId) {
    auto it = queries_.find(queryId);
    if (it == queries_.end()) return;
    std::vector<std::pair<std::int64_t, Query>> ended;
    ended.emplace_back(it->first, std::move(it->second));
    queries_.erase(it);
    ended.back().second.reply = nullptr;
    Cancel(std::move(ended));
  }

  // UI thread: one answer from a query's callback.
  void Answer(std::int64_t queryId, bool success, const std::string& response, int errorCode,
              const std::string& errorMessage);

 private:
  struct Query {
    CefRefPtr<CefBrowser> browser;
    CefRefPtr<CefFrame> frame;
    int contextId = 0;
    int requestId = 0;
    bool persistent = false;
    CefRefPtr<CefMessageReply> reply;
    Handler* handler = nullptr;
  };

  void OnQueryMessage(CefRefPtr<CefBrowser> browser, CefRefPtr<CefProcessMessage> message);
  void OnCancelMessage(CefRefPtr<CefBrowser> browser, CefRefPtr<CefProcessMessage> message);
  // Ends the queries of a browser (all of them, or those of one frame), telling their handlers.
  void CancelWhere(int browserId, std::int64_t frameId, bool wholeBrowser);
  void Cancel(std::vector<std::pair<std::int64_t, Query>> ended);
  static void SendFinal(const CefRefPtr<CefMessageReply>& reply, bool success, int code, const std::string& text);

  std::vector<Handler*> handlers_;
  std::map<std::int64_t, Query> queries_;
  std::int64_t nextQueryId_ = 1;

  IMPLEMENT_REFCOUNTING(BrowserRouter);
};

class QueryCallback : public CefMessageRouterBrowserSide::Callback {
 public:
  QueryCallback(CefRefPtr<BrowserRouter> router, std::int64_t queryId) : router_(router), queryId_(queryId) {}

  void Success(const CefString& response) override { Post(true, response.ToString(), 0, std::string()); }
  void Failure(int errorCode, const CefString& errorMessage) override {
    Post(false, std::string(), errorCode, errorMessage.ToString());
  }

 private:
  void Post(bool success, std::string response, int code, std::string message) {
    CefRefPtr<BrowserRouter> router = router_;
    std::int64_t id = queryId_;
    auto answer = [router, id, success, response, code, message] { router->Answer(id, success, response, code, message); };
    if (CefCurrentlyOn(TID_UI)) answer();
    else CefPostTask(TID_UI, CefCreateClosureTask(answer));
  }

  CefRefPtr<BrowserRouter> router_;
  const std::int64_t queryId_;
  IMPLEMENT_REFCOUNTING(QueryCallback);
};

bool BrowserRouter::AddHandler(Handler* handler, bool first) {
  if (!handler || std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end()) return false;
  if (first) handlers_.insert(handlers_.begin(), handler);
  else handlers_.push_back(handler);
  return true;
}

bool BrowserRouter::RemoveHandler(Handler* handler) {
  auto it = std::find(handlers_.begin(), handlers_.end(), handler);
  if (it == handlers_.end()) return false;
  handlers_.erase(it);
  std::vector<std::pair<std::int64_t, Query>> ended;
  for (auto q = queries_.begin(); q != queries_.end();) {
    if (q->second.handler == handler) {
      ended.emplace_back(q->first, std::move(q->second));
      q = queries_.erase(q);
    } else {
      ++q;
    }
  }
  // The handler is going: it hears nothing more, the pages only lose their queries.
  for (auto& [id, query] : ended) {
    query.handler = nullptr;
    SendFinal(query.reply, false, cef_router::kErrorUnhandled, "The query's handler was removed");
  }
  return true;
}

int BrowserRouter::GetPendingCount(int browserId) {
  return static_cast<int>(std::count_if(queries_.begin(), queries_.end(), [browserId](const auto& entry) {
    return browserId < 0 || entry.second.browser->GetIdentifier() == browserId;
  }));
}

bool BrowserRouter::OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId sourceProcess,
                                             CefRefPtr<CefProcessMessage> message) {
  if (sourceProcess != PID_RENDERER || !browser || !message) return false;
  const std::string name = message->GetName().ToString();
  if (name == cef_router::kQueryMessage) {
    OnQueryMessage(browser, message);
    return true;
  }
  if (name == cef_router::kCancelMessage) {
    OnCancelMessage(browser, message);
    return true;
  }
  return false;
}

void BrowserRouter::OnQueryMessage(CefRefPtr<CefBrowser> browser, CefRefPtr<CefProcessMessage> message) {
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  CefRefPtr<CefMessageReply> reply = message->TakeReply();
  if (args->GetSize() != 4 || args->GetType(0) != VTYPE_INT || args->GetType(1) != VTYPE_INT ||
      args->GetType(2) != VTYPE_STRING || args->GetType(3) != VTYPE_BOOL) {
    Trace("malformed query dropped");
    if (reply) reply->Send(false, nullptr);
    return;
  }
  const std::string url = message->GetFrameUrl().ToString();
  if (url.empty() || url == "about:blank") {
    Trace("query from a frame without a page dropped");
    if (reply) reply->Send(false, nullptr);
    return;
  }
  const CefString request = args->GetString(2);
  if (request.length() > cef_router::kMaxRequestBytes) {
    SendFinal(reply, false, cef_router::kErrorTooLarge, "Request too large");
    return;
  }
  CefRefPtr<CefFrame> frame = browser->GetFrame(message->GetFrameId());
  if (!frame) {
    Trace("query from an unknown frame dropped");
    if (reply) reply->Send(false, nullptr);
    return;
  }
  const std::int64_t queryId = nextQueryId_++;
  Query& query = queries_[queryId];
  query.browser = browser;
  query.frame = frame;
  query.contextId = args->GetInt(0);
  query.requestId = args->GetInt(1);
  query.persistent = args->GetBool(3);
  query.reply = reply;
  const bool persistent = query.persistent;
  if (reply) {
    CefRefPtr<BrowserRouter> self = this;
    reply->SetDropObserver([self, queryId] { self->OnReplyDropped(queryId); });
  }

  CefRefPtr<QueryCallback> callback = new QueryCallback(this, queryId);
  const std::vector<Handler*> handlers = handlers_;
  for (Handler* handler : handlers) {
    auto it = queries_.find(queryId);
    if (it == queries_.end()) return;  // answered and ended inside an earlier handler
    it->second.handler = handler;
    if (handler->OnQuery(browser, frame, queryId, request, persistent, callback.get())) return;
    if ((it = queries_.find(queryId)) != queries_.end()) it->second.handler = nullptr;
  }
  auto it = queries_.find(queryId);
  if (it == queries_.end()) return;
  CefRefPtr<CefMessageReply> unhandled = it->second.reply;
  queries_.erase(it);
  SendFinal(unhandled, false, cef_router::kErrorUnhandled, "Unhandled query");
}

void BrowserRouter::OnCancelMessage(CefRefPtr<CefBrowser> browser, CefRefPtr<CefProcessMessage> message) {
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  if (args->GetSize() != 2 || args->GetType(0) != VTYPE_INT || args->GetType(1) != VTYPE_INT) {
    Trace("malformed cancel dropped");
    return;
  }
  const int contextId = args->GetInt(0), requestId = args->GetInt(1);
  std::vector<std::pair<std::int64_t, Query>> ended;
  for (auto q = queries_.begin(); q != queries_.end(); ++q) {
    const Query& query = q->second;
    if (query.browser->GetIdentifier() == browser->GetIdentifier() && query.contextId == contextId &&
        query.requestId == requestId && query.frame->GetIdentifier() == message->GetFrameId()) {
      ended.emplace_back(q->first, std::move(q->second));
      queries_.erase(q);
      break;
    }
  }
  if (ended.empty()) Trace("cancel of an unknown query dropped");
  Cancel(std::move(ended));
}

void BrowserRouter::CancelWhere(int browserId, std::int64_t frameId, bool wholeBrowser) {
  std::vector<std::pair<std::int64_t, Query>> ended;
  for (auto q = queries_.begin(); q != queries_.end();) {
    const Query& query = q->second;
    if (query.browser->GetIdentifier() == browserId && (wholeBrowser || query.frame->GetIdentifier() == frameId)) {
      ended.emplace_back(q->first, std::move(q->second));
      q = queries_.erase(q);
    } else {
      ++q;
    }
  }
  Cancel(std::move(ended));
}

void BrowserRouter::Cancel(std::vector<std::pair<std::int64_t, Query>> ended) {
  for (auto& [id, query] : ended) {
    if (query.reply) query.reply->Send(false, nullptr);
    if (query.handler) query.handler->OnQueryCanceled(query.browser, query.frame, id);
  }
}

void BrowserRouter::Answer(std::int64_t queryId, bool success, const std::string& response, int errorCode,
                           const std::string& errorMessage) {
  auto it = queries_.find(queryId);
  if (it == queries_.end()) {
    Trace("answer to an ended query dropped");
    return;
  }
  Query& query = it->second;
  if (success && query.persistent) {
    CefRefPtr<CefProcessMessage> answer = CefProcessMessage::Create(cef_router::kAnswerMessage);
    CefRefPtr<CefListValue> args = answer->GetArgumentList();
    args->SetString(0, std::to_string(query.frame->GetIdentifier()));
    args->SetInt(1, query.contextId);
    args->SetInt(2, query.requestId);
    args->SetString(3, response);
    query.browser->SendProcessMessage(PID_RENDERER, answer);
    return;
  }
  CefRefPtr<CefMessageReply> reply = query.reply;
  queries_.erase(it);
  SendFinal(reply, success, errorCode, success ? response : errorMessage);
}

void BrowserRouter::SendFinal(const CefRefPtr<CefMessageReply>& reply, bool success, int code,
                              const std::string& text) {
  if (!reply) return;
  CefRefPtr<CefListValue> args = CefListValue::Create();
  args->SetBool(0, success);
  args->SetInt(1, code);
  args->SetString(2, text);
  reply->Send(true, args);
}

}  // namespace

CefRefPtr<CefMessageRouterBrowserSide> CefMessageRouterBrowserSide::Create(const CefMessageRouterConfig&) {
  return new BrowserRouter();
}
