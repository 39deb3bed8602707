// Ordered list of simple values carried by process messages.
#pragma once

#include <mutex>
#include <variant>
#include <vector>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"

enum CefValueType { VTYPE_INVALID = 0, VTYPE_NULL, VTYPE_BOOL, VTYPE_INT, VTYPE_DOUBLE, VTYPE_STRING };

class CefListValue : public CefBaseRefCounted {
 public:
  static CefRefPtr<CefListValue> Create() { return new CefListValue(); }

  size_t GetSize() const;
  bool SetSize(size_t size);
  void Clear() { SetSize(0); }
  CefValueType GetType(size_t index) const;

  bool SetNull(size_t index);
  bool SetBool(size_t index, bool value);
  bool SetInt(size_t index, int value);
  bool SetDouble(size_t index, double value);
  bool SetString(size_t index, const CefString& value);

  // A missing index or another type gives the type's empty value.
  bool GetBool(size_t index) const;
  int GetInt(size_t index) const;
  double GetDouble(size_t index) const;
  CefString GetString(size_t index) const;

  CefRefPtr<CefListValue> Copy() const;

 private:
  using Value = std::variant<std::monostate, std::nullptr_t, bool, int, double, std::string>;
  CefListValue() = default;
  bool Set(size_t index, Value value);
  Value Get(size_t index) const;

  mutable std::mutex lock_;
  std::vector<Value> values_;

  IMPLEMENT_REFCOUNTING(CefListValue);
};
