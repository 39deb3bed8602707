// The query router between page script and the browser process: page script calls
// window.cefQuery({request, persistent, onSuccess, onFailure}) and gets a query id back, or
// window.cefQueryCancel(id); the browser side hands each query to its handlers in order.
//
// A query is bound to the frame and script context it came from: its answers go only to that
// context's callbacks, and a query whose context goes (navigation, frame removed, web process
// ended, browser closed) is cancelled on both sides. Answers after that are dropped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefFrame.h"
#include "platform/cef/CefProcessMessage.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"
#include "platform/cef/CefTypes.h"
#include "platform/cef/CefV8.h"

struct CefMessageRouterConfig {
  CefString js_query_function = "cefQuery";
  CefString js_cancel_function = "cefQueryCancel";
};

// Names of the router's messages between the two sides.
namespace cef_router {
inline constexpr char kQueryMessage[] = "VekoRouter.Query";    // [context id, request id, request, persistent]
inline constexpr char kCancelMessage[] = "VekoRouter.Cancel";  // [context id, request id]
inline constexpr char kAnswerMessage[] = "VekoRouter.Answer";  // [frame id text, context id, request id, response]
// Requests above this size are refused in the page with onFailure.
inline constexpr std::size_t kMaxRequestBytes = 1024 * 1024;
inline constexpr int kErrorUnhandled = -1;
inline constexpr int kErrorTooLarge = -2;
}  // namespace cef_router

class CefMessageRouterBrowserSide : public virtual CefBaseRefCounted {
 public:
  class Callback : public virtual CefBaseRefCounted {
   public:
    // Any thread. A persistent query may succeed many times; any other answer ends the query.
    // Answers to a query that has ended or been cancelled are dropped.
    virtual void Success(const CefString& response) = 0;
    virtual void Failure(int errorCode, const CefString& errorMessage) = 0;
  };

  class Handler {
   public:
    virtual ~Handler() = default;
    // UI thread. True to take the query (and answer it through the callback, now or later).
    virtual bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, std::int64_t queryId,
                         const CefString& request, bool persistent, CefRefPtr<Callback> callback) = 0;
    // UI thread. A taken query was cancelled; its callback no longer answers.
    virtual void OnQueryCanceled(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, std::int64_t queryId) {
      (void)browser, (void)frame, (void)queryId;
    }
  };

  static CefRefPtr<CefMessageRouterBrowserSide> Create(const CefMessageRouterConfig& config);

  // UI thread. A handler is not owned; first = true puts it before the others.
  virtual bool AddHandler(Handler* handler, bool first) = 0;
  virtual bool RemoveHandler(Handler* handler) = 0;
  // Queries still open, of one browser or of all (-1).
  virtual int GetPendingCount(int browserId) = 0;

  // Called by the client's handlers of the same names.
  virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) = 0;
  virtual void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser) = 0;
  virtual void OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame) = 0;
  virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId sourceProcess,
                                        CefRefPtr<CefProcessMessage> message) = 0;
};

// The web-process side; lives in the web-process extension.
class CefMessageRouterRendererSide : public virtual CefBaseRefCounted {
 public:
  static CefRefPtr<CefMessageRouterRendererSide> Create(const CefMessageRouterConfig& config);

  // Installs the two query functions on the context's window object.
  virtual void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                CefRefPtr<CefV8Context> context) = 0;
  // Drops the context's open queries and tells the browser side.
  virtual void OnContextReleased(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                 CefRefPtr<CefV8Context> context) = 0;
  virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId sourceProcess,
                                        CefRefPtr<CefProcessMessage> message) = 0;
  // Open queries of the context (for tests).
  virtual int GetPendingCount(CefRefPtr<CefV8Context> context) = 0;
};
