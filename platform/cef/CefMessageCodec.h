// Process messages as WebKit user messages. From a web process: parameters "(tbsav)" = (frame id,
// main frame, frame URL, arguments), all filled in by the extension from WebKitFrame; the reply
// carries "(bav)" = (handled, reply arguments). To a web process: "(av)" = (arguments).
#pragma once

#include <glib.h>

#include "platform/cef/CefListValue.h"
#include "platform/cef/CefRefPtr.h"

class CefMessageCodec {
 public:
  static constexpr const char* kFromPageType = "(tbsav)";
  static constexpr const char* kToPageType = "(av)";
  static constexpr const char* kReplyType = "(bav)";

  // A floating "av".
  static GVariant* ToVariant(CefRefPtr<CefListValue> list);
  static void FromVariant(GVariant* array, CefRefPtr<CefListValue> list);
};
