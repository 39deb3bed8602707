// The browser side of the query router without an engine: the order handlers are asked in, what
// a query that nobody takes gets, persistent answers, cancels and answers after the end.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/cef/CefMessageRouter.h"
#include "tests/shell/FakeBrowser.h"

namespace {

// Stands in for the engine's reply to one message and keeps what the router sent. Like a real
// reply it can be used once: a second Send returns false and leaves the first answer in place.
class RecordingReply : public CefMessageReply {
 public:
  bool Send(bool handled, CefRefPtr<CefListValue> args) override {
    if (!pending) return false;
    pending = false;
    this->handled = handled;
    // Copied, so later changes to the router's list do not alter the record. A null list becomes
    // an empty one, so a test can read args after any Send.
    this->args = args ? args->Copy() : CefListValue::Create();
    return true;
  }
  bool IsPending() override { return pending; }
  // Keeps the router's callback so that a test can call it and play the engine dropping the reply.
  void SetDropObserver(std::function<void()> observer) override { dropped = std::move(observer); }
  bool pending = true;
  bool handled = false;
  CefRefPtr<CefListValue> args;
  std::function<void()> dropped;
  IMPLEMENT_REFCOUNTING(RecordingReply);
};

// A page browser that knows one frame and records the answers it sends to the page.
class PageBrowser : public FakeBrowser {
 public:
  // Number 9 is also the source frame of each message the tests build, so the router finds the
  // frame again when it has something to send.
  CefRefPtr<CefFrame> GetFrame(std::int64_t id) override { return id == 9 ? frame.get() : nullptr; }
  bool SendProcessMessage(CefProcessId, CefRefPtr<CefProcessMessage> message) override {
    // In a message to the page the answer text is argument 3, while in a direct reply it is
    // argument 2.
    sent.push_back(message->GetArgumentList()->GetString(3).ToString());
    return true;
  }
  CefRefPtr<FakeFrame> frame = new FakeFrame(this, 9, false, "http://school/page");
  std::vector<std::string> sent;
};

// Takes exactly one request text and declines the rest, but notes each request first, so the tests
// can see who was asked in vain.
struct Handler : CefMessageRouterBrowserSide::Handler {
  explicit Handler(std::string takes) : takes(std::move(takes)) {}
  bool OnQuery(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, std::int64_t id, const CefString& request, bool,
               CefRefPtr<CefMessageRouterBrowserSide::Callback> cb) override {
    asked.push_back(request.ToString());
    if (request.ToString() != takes) return false;
    // Stored without answering, so the query stays open until the test uses the callback or
    // cancels.
    callback = cb;
    lastId = id;
    return true;
  }
  void OnQueryCanceled(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, std::int64_t id) override { canceled.push_back(id); }
  std::string takes;
  std::vector<std::string> asked;
  std::vector<std::int64_t> canceled;
  CefRefPtr<CefMessageRouterBrowserSide::Callback> callback;
  std::int64_t lastId = 0;
};

class RouterSide : public testing::Test {
 protected:
  // Added in reverse on purpose: the flag true puts first_ ahead of second_, which was added
  // before it, so the order of asking is first_, then second_.
  void SetUp() override {
    router_->AddHandler(&second_, false);
    router_->AddHandler(&first_, true);
  }
  // Builds a query message as the page side would send it and hands it to the router. The
  // arguments are context id (3 here), request id, text and the persistent flag. The reply comes
  // back to the caller, who reads the router's answer from it.
  CefRefPtr<RecordingReply> Query(const std::string& request, bool persistent = false, int requestId = 1,
                                  const std::string& url = "http://school/page") {
    CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(cef_router::kQueryMessage);
    message->SetSourceFrame(9, false, url);
    CefRefPtr<CefListValue> args = message->GetArgumentList();
    args->SetInt(0, 3);
    args->SetInt(1, requestId);
    args->SetString(2, request);
    args->SetBool(3, persistent);
    CefRefPtr<RecordingReply> reply = new RecordingReply();
    message->AttachReply(reply.get());
    // True means the router took the message as its own, even when the query itself is refused or
    // dropped.
    EXPECT_TRUE(router_->OnProcessMessageReceived(browser_.get(), PID_RENDERER, message));
    return reply;
  }

  CefRefPtr<CefMessageRouterBrowserSide> router_ = CefMessageRouterBrowserSide::Create(CefMessageRouterConfig());
  CefRefPtr<PageBrowser> browser_ = new PageBrowser();
  Handler first_{"a"}, second_{"b"};
};

TEST_F(RouterSide, HandlersAreAskedInOrderUntilOneTakesTheQuery) {
  // first_ takes only "a", so "b" goes past it to second_. Both lists hold it, and the reply waits
  // for the answer.
  CefRefPtr<RecordingReply> taken = Query("b");
  EXPECT_EQ(first_.asked, std::vector<std::string>{"b"});
  EXPECT_EQ(second_.asked, std::vector<std::string>{"b"});
  EXPECT_TRUE(taken->pending);
  second_.callback->Success("answer");
  EXPECT_TRUE(taken->handled);
  // Layout of a direct reply: argument 0 tells success, 1 holds the error code and 2 the text.
  EXPECT_TRUE(taken->args->GetBool(0));
  EXPECT_EQ(taken->args->GetString(2).ToString(), "answer");
  second_.callback->Success("late");  // dropped
  EXPECT_EQ(router_->GetPendingCount(-1), 0);

  CefRefPtr<RecordingReply> nobody = Query("c");
  EXPECT_FALSE(nobody->args->GetBool(0));
  // Nobody took "c", so the router answers by itself and the page does not wait forever.
  EXPECT_EQ(nobody->args->GetInt(1), cef_router::kErrorUnhandled);
}

TEST_F(RouterSide, APersistentQueryAnswersThroughThePageUntilItFails) {
  CefRefPtr<RecordingReply> reply = Query("a", true);
  first_.callback->Success("1");
  first_.callback->Success("2");
  // A reply can be sent only once, so the successes of a persistent query go out as messages of
  // their own. The reply stays pending and is used up by the failure that ends the query, which is
  // why the failure does not show in sent.
  EXPECT_EQ(browser_->sent, (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(reply->pending);
  first_.callback->Failure(7, "over");
  EXPECT_EQ(reply->args->GetInt(1), 7);
  first_.callback->Success("late");
  EXPECT_EQ(browser_->sent.size(), 2u);
}

TEST_F(RouterSide, CancelsFromThePageTheLayerAndTheBrowserEndTheQuery) {
  Query("a", false, 1);
  CefRefPtr<CefProcessMessage> cancel = CefProcessMessage::Create(cef_router::kCancelMessage);
  cancel->SetSourceFrame(9, false, "http://school/page");
  // A cancel names its query by the same pair the query carried: context 3, request 1. With other
  // numbers nothing would match and canceled would stay empty.
  cancel->GetArgumentList()->SetInt(0, 3);
  cancel->GetArgumentList()->SetInt(1, 1);
  EXPECT_TRUE(router_->OnProcessMessageReceived(browser_.get(), PID_RENDERER, cancel));
  EXPECT_EQ(first_.canceled.size(), 1u);

  CefRefPtr<RecordingReply> dropped = Query("a", false, 2);
  dropped->dropped();  // the layer dropped the answer: the page navigated
  EXPECT_EQ(first_.canceled.size(), 2u);

  // The two earlier queries are already gone, so the close adds exactly one cancel; a query left
  // behind would be counted twice.
  Query("a", false, 3);
  router_->OnBeforeClose(browser_.get());
  EXPECT_EQ(first_.canceled.size(), 3u);
  EXPECT_EQ(router_->GetPendingCount(-1), 0);
}

TEST_F(RouterSide, BadQueriesAreDroppedOrRefused) {
  // A query from about:blank is not handed to the handlers, although first_ would take "a".
  CefRefPtr<RecordingReply> blank = Query("a", false, 1, "about:blank");
  EXPECT_FALSE(blank->handled);
  // One byte over the limit, so the check is tested right at its edge.
  CefRefPtr<RecordingReply> big = Query(std::string(cef_router::kMaxRequestBytes + 1, 'x'));
  EXPECT_EQ(big->args->GetInt(1), cef_router::kErrorTooLarge);
  CefRefPtr<CefProcessMessage> malformed = CefProcessMessage::Create(cef_router::kQueryMessage);
  malformed->SetSourceFrame(9, false, "http://school/page");
  // A string where the context id should be a number, and nothing after it. The router still
  // reports the message as its own but asks no handler.
  malformed->GetArgumentList()->SetString(0, "not a context id");
  EXPECT_TRUE(router_->OnProcessMessageReceived(browser_.get(), PID_RENDERER, malformed));
  EXPECT_TRUE(first_.asked.empty());
  // A message with another name is not the router's, and false leaves it to the client to deal
  // with.
  EXPECT_FALSE(router_->OnProcessMessageReceived(browser_.get(), PID_RENDERER, CefProcessMessage::Create("Other")));
}

}  // namespace
