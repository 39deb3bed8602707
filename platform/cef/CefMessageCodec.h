// Process messages as WebKit user messages: parameters "(sav)" = (frame URL, arguments); the
// reply to a web-process message carries "(bav)" = (handled, reply arguments).
#pragma once

#include <glib.h>

#include "platform/cef/CefListValue.h"
#include "platform/cef/CefRefPtr.h"

class CefMessageCodec {
 public:
  // A floating "av".
  static GVariant* ToVariant(CefRefPtr<CefListValue> list);
  static void FromVariant(GVariant* array, CefRefPtr<CefListValue> list);
};
