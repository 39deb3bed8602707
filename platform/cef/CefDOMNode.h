// A node of a page's document, as the web process reports it.
#pragma once

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"

class CefDOMNode : public virtual CefBaseRefCounted {
 public:
  // A text area, a writable text field or an element whose content the user may edit.
  virtual bool IsEditable() = 0;
};
