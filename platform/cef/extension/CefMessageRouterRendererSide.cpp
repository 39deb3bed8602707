// The web-process side of the query router. Page script sees only the two query functions; the
// messages they cause are built here, with the frame taken from WebKit.
#include <glib.h>

#include <cstdio>
#include <map>
#include <cstdio>
#include <string>

#include "platform/cef/CefMessageRouter.h"
#include "platform/cef/CefMessageCodec.h"
#include "platform/cef/extension/RenderBrowser.h"

namespace {

class RendererRouter;

// User data of one page function. The router is a plain pointer here, but each instance owns one
// reference on it, taken in OnContextCreated and given back in FreeFunctionData.
struct FunctionData {
  RendererRouter* router;
  CefRefPtr<RenderV8Context> context;
};

// Travels with a query until its reply is in, and keeps the router alive for that long.
struct ReplyData {
  CefRefPtr<RendererRouter> router;
  int requestId;
};

class RendererRouter : public CefMessageRouterRendererSide {
 public:
  explicit RendererRouter(const CefMessageRouterConfig& config) : config_(config) {}

  void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                        CefRefPtr<CefV8Context> context) override;
  void OnContextReleased(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                         CefRefPtr<CefV8Context> context) override;
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId sourceProcess,
                                CefRefPtr<CefProcessMessage> message) override;
  int GetPendingCount(CefRefPtr<CefV8Context> context) override;

  JSCValue* Query(FunctionData* data, JSCValue* argument);
  bool CancelQuery(FunctionData* data, int requestId);
  void OnReply(int requestId, WebKitUserMessage* reply);

 private:
  // A query waiting for its answer. The two callbacks are owned references in plain pointers:
  // copying a Pending adds none, so exactly one copy may be passed to Free.
  struct Pending {
    CefRefPtr<RenderV8Context> context;
    JSCValue* onSuccess = nullptr;
    JSCValue* onFailure = nullptr;
    bool persistent = false;
  };

  static void Free(Pending& pending);
  static void CallFunction(JSCValue* function, GType type, ...);
  void SendCancel(const Pending& pending, int requestId);

  CefMessageRouterConfig config_;
  // Keyed by request id, across all contexts of this router. An entry leaves on a reply, a cancel,
  // a failed send or the release of its context.
  std::map<int, Pending> pending_;
  int nextRequestId_ = 1;
  IMPLEMENT_REFCOUNTING(RendererRouter);
};

JSCValue* QueryFunction(JSCValue* argument, gpointer data) {
  auto* fn = static_cast<FunctionData*>(data);
  return fn->router->Query(fn, argument);
}

gboolean CancelFunction(JSCValue* argument, gpointer data) {
  auto* fn = static_cast<FunctionData*>(data);
  // Anything but a number tells the page false, as an unknown id does.
  if (!jsc_value_is_number(argument)) return FALSE;
  return fn->router->CancelQuery(fn, jsc_value_to_int32(argument));
}

void FreeFunctionData(gpointer data) {
  auto* fn = static_cast<FunctionData*>(data);
  fn->router->Release();
  delete fn;
}

void OnQueryReply(GObject* source, GAsyncResult* result, gpointer data) {
  auto* reply = static_cast<ReplyData*>(data);
  // A failed send gives a null message, which OnReply treats as a query nobody handled.
  WebKitUserMessage* message = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(source), result, nullptr);
  reply->router->OnReply(reply->requestId, message);
  if (message) g_object_unref(message);
  delete reply;
}

// Runs onFailure for a query that was too large, after Query has returned, so the page has its
// request id before the callback comes. It owns the pair and the function reference in it, and
// frees both.
gboolean CallLater(gpointer data) {
  auto* call = static_cast<std::pair<JSCValue*, std::string>*>(data);
  JSCValue* result = jsc_value_function_call(call->first, G_TYPE_INT, cef_router::kErrorTooLarge, G_TYPE_STRING,
                                             call->second.c_str(), G_TYPE_NONE);
  if (result) g_object_unref(result);
  // An exception thrown by the page's callback would otherwise stay set on the context.
  jsc_context_clear_exception(jsc_value_get_context(call->first));
  g_object_unref(call->first);
  delete call;
  return G_SOURCE_REMOVE;
}

// Returns a reference the caller must release, or null. A missing property comes back as an
// undefined value and not as null, hence the function test.
JSCValue* FunctionProperty(JSCValue* object, const char* name) {
  JSCValue* value = jsc_value_object_get_property(object, name);
  if (value && jsc_value_is_function(value)) return value;
  if (value) g_object_unref(value);
  return nullptr;
}

void RendererRouter::OnContextCreated(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefV8Context> context) {
  auto* v8 = static_cast<RenderV8Context*>(context.get());
  JSCContext* js = v8->Js();
  if (!js) return;
  JSCValue* query = jsc_value_new_function(js, config_.js_query_function.c_str(), G_CALLBACK(QueryFunction),
                                          new FunctionData{this, v8}, FreeFunctionData, JSC_TYPE_VALUE, 1, JSC_TYPE_VALUE);
  // Pays for the reference held by the FunctionData just made; FreeFunctionData gives it back once
  // the script function is gone. The cancel function below has its own.
  AddRef();
  JSCValue* cancel = jsc_value_new_function(js, config_.js_cancel_function.c_str(), G_CALLBACK(CancelFunction),
                                           new FunctionData{this, v8}, FreeFunctionData, G_TYPE_BOOLEAN, 1, JSC_TYPE_VALUE);
  AddRef();
  jsc_context_set_value(js, config_.js_query_function.c_str(), query);
  jsc_context_set_value(js, config_.js_cancel_function.c_str(), cancel);
  // The context keeps its own references to the functions, so the ones from creation are dropped.
  g_object_unref(query);
  g_object_unref(cancel);
}

// Checks the argument, records the callbacks and sends the query to the browser side. The page
// gets the request id at once, and the answer comes later through OnReply or
// OnProcessMessageReceived.
JSCValue* RendererRouter::Query(FunctionData* data, JSCValue* argument) {
  JSCContext* js = jsc_value_get_context(argument);
  // A function the page kept can still be called after its context was released; it then does
  // nothing.
  if (!data->context->IsValid()) return jsc_value_new_undefined(js);
  JSCValue* request = jsc_value_is_object(argument) ? jsc_value_object_get_property(argument, "request") : nullptr;
  if (!request || !jsc_value_is_string(request)) {
    if (request) g_object_unref(request);
    const std::string error = config_.js_query_function.ToString() + " needs an object with a string request";
    jsc_context_throw_with_name(js, "TypeError", error.c_str());
    return jsc_value_new_undefined(js);
  }
  char* text = jsc_value_to_string(request);
  g_object_unref(request);
  std::string requestText = text ? text : "";
  g_free(text);

  Pending pending;
  pending.context = data->context;
  pending.onSuccess = FunctionProperty(argument, "onSuccess");
  pending.onFailure = FunctionProperty(argument, "onFailure");
  JSCValue* persistent = jsc_value_object_get_property(argument, "persistent");
  // Follows script truthiness, so persistent: 1 counts as true and a missing property as false.
  pending.persistent = persistent && jsc_value_to_boolean(persistent);
  if (persistent) g_object_unref(persistent);

  const int requestId = nextRequestId_++;
  // The limit is in UTF-8 bytes, not characters: "é" counts as two.
  if (requestText.size() > cef_router::kMaxRequestBytes) {
    if (pending.onFailure) g_idle_add(CallLater, new std::pair<JSCValue*, std::string>(pending.onFailure, "Request too large"));
    // The reference now belongs to CallLater. Clearing the pointer keeps Free from releasing it as
    // well.
    pending.onFailure = nullptr;
    Free(pending);
    return jsc_value_new_number(js, requestId);
  }

  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(cef_router::kQueryMessage);
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  args->SetInt(0, data->context->GetIdentifier());
  args->SetInt(1, requestId);
  args->SetString(2, requestText);
  args->SetBool(3, pending.persistent);
  WebKitFrame* frame = data->context->Frame()->Frame();
  // Stored before the message goes out, so that the reply finds its entry. The map's copy now owns
  // the callbacks, and the local one must not be freed.
  pending_[requestId] = pending;
  if (!data->context->Browser()->SendFromFrame(frame, message, OnQueryReply, new ReplyData{this, requestId})) {
    // A query that was not sent leaves no entry behind. The page still gets its id, but neither
    // callback runs.
    Free(pending_[requestId]);
    pending_.erase(requestId);
  }
  return jsc_value_new_number(js, requestId);
}

bool RendererRouter::CancelQuery(FunctionData* data, int requestId) {
  auto it = pending_.find(requestId);
  // Ids are shared by all contexts of the router, so a page may cancel only a query made in its
  // own context.
  if (it == pending_.end() || it->second.context.get() != data->context.get()) return false;
  Pending pending = it->second;
  // Once the entry is gone, a reply already on its way finds nothing and calls no callback.
  pending_.erase(it);
  SendCancel(pending, requestId);
  Free(pending);
  return true;
}

void RendererRouter::SendCancel(const Pending& pending, int requestId) {
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(cef_router::kCancelMessage);
  message->GetArgumentList()->SetInt(0, pending.context->GetIdentifier());
  message->GetArgumentList()->SetInt(1, requestId);
  // A frame that is gone cannot be named any more; the browser side cancels its queries itself.
  if (WebKitFrame* frame = pending.context->Frame()->Frame())
    pending.context->Browser()->SendFromFrame(frame, message, nullptr, nullptr);
}

// Handles the one reply to the query message. It ends the query, a persistent one too.
void RendererRouter::OnReply(int requestId, WebKitUserMessage* reply) {
  auto it = pending_.find(requestId);
  if (it == pending_.end()) return;  // cancelled by the page or its context went
  Pending pending = it->second;
  // Removed before any page code runs, because a callback may start or cancel queries and so
  // change the map.
  pending_.erase(it);
  GVariant* params = reply ? webkit_user_message_get_parameters(reply) : nullptr;
  gboolean handled = FALSE;
  GVariant* array = nullptr;
  // The type is checked first because g_variant_get demands a matching format. "@av" hands out a
  // new reference to the array, released below.
  if (params && g_variant_is_of_type(params, G_VARIANT_TYPE(CefMessageCodec::kReplyType)))
    g_variant_get(params, "(b@av)", &handled, &array);
  CefRefPtr<CefListValue> args = CefListValue::Create();
  if (array) {
    CefMessageCodec::FromVariant(array, args);
    g_variant_unref(array);
  }
  // Not handled: dropped by the browser (navigation, web process or browser gone, a bad query).
  if (handled && pending.context->IsValid() && args->GetSize() == 3) {
    // The arguments are success, error code and text. [true, 0, "ok"] calls onSuccess("ok");
    // [false, 5, "busy"] calls onFailure(5, "busy").
    if (args->GetBool(0)) {
      if (pending.onSuccess) CallFunction(pending.onSuccess, G_TYPE_STRING, args->GetString(2).c_str(), G_TYPE_NONE);
    } else if (pending.onFailure) {
      CallFunction(pending.onFailure, G_TYPE_INT, args->GetInt(1), G_TYPE_STRING, args->GetString(2).c_str(), G_TYPE_NONE);
    }
  }
  Free(pending);
}

// Takes the answers to persistent queries, which may be many. False leaves a message of another
// name to others; a malformed or unmatched answer is dropped but still counts as taken.
bool RendererRouter::OnProcessMessageReceived(CefRefPtr<CefBrowser>, CefProcessId, CefRefPtr<CefProcessMessage> message) {
  if (message->GetName().ToString() != cef_router::kAnswerMessage) return false;
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  // The layout is frame id as text, context id, request id, answer text. It is checked before any
  // value is read.
  if (args->GetSize() != 4 || args->GetType(0) != VTYPE_STRING || args->GetType(1) != VTYPE_INT ||
      args->GetType(2) != VTYPE_INT || args->GetType(3) != VTYPE_STRING) {
    g_message("router: malformed answer dropped");
    return true;
  }
  auto it = pending_.find(args->GetInt(2));
  // The request id alone is not enough: the query must be persistent, and both context and frame
  // must be the ones it came from.
  if (it == pending_.end() || !it->second.persistent || it->second.context->GetIdentifier() != args->GetInt(1) ||
      std::to_string(it->second.context->Frame()->GetIdentifier()) != args->GetString(0).ToString()) {
    g_message("router: answer to an unknown query dropped");
    return true;
  }
  // The entry stays, so more answers can follow. The iterator is not used after the call, as the
  // callback may cancel this very query.
  if (it->second.context->IsValid() && it->second.onSuccess)
    CallFunction(it->second.onSuccess, G_TYPE_STRING, args->GetString(3).c_str(), G_TYPE_NONE);
  return true;
}

// Cancels each query of the context, and calls no page callback. Entries are matched by object, so
// this must be the same context object that OnContextCreated was given.
void RendererRouter::OnContextReleased(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefV8Context> context) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second.context.get() == context.get()) {
      SendCancel(it->second, it->first);
      Free(it->second);
      // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}

int RendererRouter::GetPendingCount(CefRefPtr<CefV8Context> context) {
  int count = 0;
  // Each match adds 1. A null context counts nothing, as entries carry a context.
  for (const auto& [id, pending] : pending_) count += pending.context.get() == context.get();
  return count;
}

void RendererRouter::Free(Pending& pending) {
  if (pending.onSuccess) g_object_unref(pending.onSuccess);
  if (pending.onFailure) g_object_unref(pending.onFailure);
  // Clearing both pointers makes a second Free of the same entry do nothing.
  pending.onSuccess = pending.onFailure = nullptr;
}

// The page's callback runs with its own arguments; an exception it throws stays in the page.
void RendererRouter::CallFunction(JSCValue* function, GType type, ...) {
  JSCContext* context = jsc_value_get_context(function);
  va_list args;
  va_start(args, type);
  GPtrArray* values = g_ptr_array_new_with_free_func(g_object_unref);
  // Arguments come as pairs of type and value, closed by G_TYPE_NONE: G_TYPE_INT, 5,
  // G_TYPE_STRING, "busy", G_TYPE_NONE calls the function with (5, "busy"). A type other than
  // string is read as an int, so callers must pass nothing else.
  for (GType t = type; t != G_TYPE_NONE; t = va_arg(args, GType)) {
    if (t == G_TYPE_STRING) g_ptr_array_add(values, jsc_value_new_string(context, va_arg(args, const char*)));
    else g_ptr_array_add(values, jsc_value_new_number(context, va_arg(args, int)));
  }
  va_end(args);
  JSCValue* result = jsc_value_function_callv(function, values->len, reinterpret_cast<JSCValue**>(values->pdata));
  if (result) g_object_unref(result);
  jsc_context_clear_exception(context);
  // The array owns the argument values and releases them with itself, so this must wait until the
  // call is over.
  g_ptr_array_unref(values);
}

}  // namespace

// Each call makes a separate router with its own request ids and pending queries.
CefRefPtr<CefMessageRouterRendererSide> CefMessageRouterRendererSide::Create(const CefMessageRouterConfig& config) {
  return new RendererRouter(config);
}
