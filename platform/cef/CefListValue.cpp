#include "platform/cef/CefListValue.h"

size_t CefListValue::GetSize() const {
  std::lock_guard<std::mutex> guard(lock_);
  return values_.size();
}

bool CefListValue::SetSize(size_t size) {
  std::lock_guard<std::mutex> guard(lock_);
  values_.resize(size);
  return true;
}

CefValueType CefListValue::GetType(size_t index) const {
  Value v = Get(index);
  switch (v.index()) {
    case 1: return VTYPE_NULL;
    case 2: return VTYPE_BOOL;
    case 3: return VTYPE_INT;
    case 4: return VTYPE_DOUBLE;
    case 5: return VTYPE_STRING;
    default: return VTYPE_INVALID;
  }
}

// Setting past the end grows the list, as the engine's list does.
bool CefListValue::Set(size_t index, Value value) {
  std::lock_guard<std::mutex> guard(lock_);
  if (index >= values_.size()) values_.resize(index + 1, nullptr);
  values_[index] = std::move(value);
  return true;
}

CefListValue::Value CefListValue::Get(size_t index) const {
  std::lock_guard<std::mutex> guard(lock_);
  return index < values_.size() ? values_[index] : Value();
}

bool CefListValue::SetNull(size_t index) { return Set(index, nullptr); }
bool CefListValue::SetBool(size_t index, bool value) { return Set(index, value); }
bool CefListValue::SetInt(size_t index, int value) { return Set(index, value); }
bool CefListValue::SetDouble(size_t index, double value) { return Set(index, value); }
bool CefListValue::SetString(size_t index, const CefString& value) { return Set(index, value.ToString()); }

bool CefListValue::GetBool(size_t index) const {
  Value v = Get(index);
  return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

int CefListValue::GetInt(size_t index) const {
  Value v = Get(index);
  return std::holds_alternative<int>(v) ? std::get<int>(v) : 0;
}

double CefListValue::GetDouble(size_t index) const {
  Value v = Get(index);
  if (std::holds_alternative<double>(v)) return std::get<double>(v);
  return std::holds_alternative<int>(v) ? std::get<int>(v) : 0.0;
}

CefString CefListValue::GetString(size_t index) const {
  Value v = Get(index);
  return std::holds_alternative<std::string>(v) ? CefString(std::get<std::string>(v)) : CefString();
}

CefRefPtr<CefListValue> CefListValue::Copy() const {
  CefRefPtr<CefListValue> copy = Create();
  std::lock_guard<std::mutex> guard(lock_);
  copy->values_ = values_;
  return copy;
}
