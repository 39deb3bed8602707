/*
 * Lets the web process act on a page and its frames: messages go out to the browser process, and
 * navigation or content changes are carried out by running script in the frame. SendFromFrame is
 * the single way out for messages, and RunScript the single way into a frame's script. RenderFrame
 * looks its frame up through a weak reference at each use, so calls on a dropped frame do nothing
 * or give an empty result.
 */
#include "platform/cef/extension/RenderBrowser.h"

#include "platform/cef/CefMessageCodec.h"

namespace {

// The page's main frame: WebKit marks the call deprecated in favour of frame-less APIs that this
// layer cannot use yet (the frame names messages).
WebKitFrame* MainFrameOf(WebKitWebPage* page) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return webkit_web_page_get_main_frame(page);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

void IgnoreReply(GObject* source, GAsyncResult* result, gpointer) {
  // Finishing the send hands over the reply, which must be released even though nobody reads it;
  // errors are dropped.
  WebKitUserMessage* reply = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(source), result, nullptr);
  if (reply) g_object_unref(reply);
}

void RunScript(WebKitFrame* frame, const std::string& code, const std::string& source) {
  JSCContext* context = webkit_frame_get_js_context(frame);
  JSCValue* result = jsc_context_evaluate_with_source_uri(context, code.c_str(), static_cast<gssize>(code.size()),
                                                          source.empty() ? nullptr : source.c_str(), 1);
  if (result) g_object_unref(result);
  // A throw from the script would otherwise stay pending on the context and be taken for the
  // failure of a later call.
  jsc_context_clear_exception(context);
  g_object_unref(context);
}

}  // namespace

std::string ScriptStringLiteral(const std::string& text) {
  std::string out = "\"";
  static const char hex[] = "0123456789abcdef";
  // Unsigned, so that UTF-8 bytes such as 0xE2 do not turn negative and fall into the control
  // character branch.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '<': out += "\\u003c"; break;  // never "</script>" in page text
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  // U+2028 and U+2029 end a line in older script parsers.
  for (std::string::size_type p; (p = out.find("\xE2\x80\xA8")) != std::string::npos;) out.replace(p, 3, "\\u2028");
  // Three bytes become six ASCII characters, which cannot match again, so the search from the
  // start comes to an end.
  for (std::string::size_type p; (p = out.find("\xE2\x80\xA9")) != std::string::npos;) out.replace(p, 3, "\\u2029");
  return out + "\"";
}

bool RenderBrowser::SendFromFrame(WebKitFrame* frame, CefRefPtr<CefProcessMessage> message,
                                  GAsyncReadyCallback callback, gpointer data) {
  if (!page_ || !frame || !message) return false;
  const char* uri = webkit_frame_get_uri(frame);
  // The envelope holds the frame id, the main-frame flag, the URI and the arguments, in that
  // order, and the receiver must unpack the same type. A missing URI is sent as empty because the
  // s format takes no null.
  GVariant* params = g_variant_new("(tbs@av)", static_cast<guint64>(webkit_frame_get_id(frame)),
                                   webkit_frame_is_main_frame(frame), uri ? uri : "",
                                   CefMessageCodec::ToVariant(message->GetArgumentList()));
  webkit_web_page_send_message_to_view(page_, webkit_user_message_new(message->GetName().c_str(), params), nullptr,
                                       callback ? callback : IgnoreReply, callback ? data : nullptr);
  return true;
}

bool RenderBrowser::SendProcessMessage(CefProcessId targetProcess, CefRefPtr<CefProcessMessage> message) {
  if (targetProcess != PID_BROWSER || !page_) return false;
  return SendFromFrame(MainFrameOf(page_), message, nullptr, nullptr);
}

CefRefPtr<CefFrame> RenderBrowser::GetMainFrame() {
  if (!page_) return nullptr;
  // Each call makes a new object, so compare frames by identifier and not by pointer.
  return new RenderFrame(this, MainFrameOf(page_));
}

RenderFrame::RenderFrame(CefRefPtr<RenderBrowser> browser, WebKitFrame* frame)
    : browser_(browser), id_(static_cast<std::int64_t>(webkit_frame_get_id(frame))),
      main_(webkit_frame_is_main_frame(frame)) {
  // GObject remembers the address of frame_, so the destructor must clear it before this memory
  // goes.
  g_weak_ref_init(&frame_, frame);
}

RenderFrame::~RenderFrame() { g_weak_ref_clear(&frame_); }

WebKitFrame* RenderFrame::Frame() {
  auto* frame = static_cast<WebKitFrame*>(g_weak_ref_get(&frame_));
  // The result is borrowed: use it at once and do not store it.
  if (frame) g_object_unref(frame);  // WebKit keeps it while its document lives; we only look
  return frame;
}

CefString RenderFrame::GetURL() {
  WebKitFrame* frame = Frame();
  const char* uri = frame ? webkit_frame_get_uri(frame) : nullptr;
  return uri ? uri : "";
}

void RenderFrame::LoadURL(const CefString& url) {
  // The literal keeps quotes in the URL from ending the script string: a"b arrives as "a\"b".
  if (WebKitFrame* frame = Frame()) RunScript(frame, "location.href = " + ScriptStringLiteral(url.ToString()) + ";", "");
}

// Replaces the content of the existing document by script; the URL argument is ignored.
void RenderFrame::LoadString(const CefString& html, const CefString&) {
  if (WebKitFrame* frame = Frame())
    RunScript(frame, "document.open(); document.write(" + ScriptStringLiteral(html.ToString()) + "); document.close();", "");
}

void RenderFrame::ExecuteJavaScript(const CefString& code, const CefString& scriptUrl, int) {
  if (WebKitFrame* frame = Frame()) RunScript(frame, code.ToString(), scriptUrl.ToString());
}
