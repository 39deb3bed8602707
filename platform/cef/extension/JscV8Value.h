// A script value over a JSCValue. Web-process main thread only.
#pragma once

#include <jsc/jsc.h>

#include "platform/cef/CefV8.h"

// Owns one reference to one JSCValue and asks the engine anew for each answer, so changes made by
// script to an object show through at once. The two factories differ only in whose reference they
// use: Adopt for results the engine gives away, Wrap for values it lends.
class JscV8Value : public CefV8Value {
 public:
  // Takes the caller's reference; null gives null.
  static CefRefPtr<CefV8Value> Adopt(JSCValue* value);
  // Takes a reference of its own.
  static CefRefPtr<CefV8Value> Wrap(JSCValue* value);
  // The JSCValue under a value of this layer, borrowed; null for null.
  static JSCValue* JsOf(const CefRefPtr<CefV8Value>& value);

  // Needs no null test, as both factories turn a null JSCValue into a null result instead of an
  // object.
  ~JscV8Value() override { g_object_unref(value_); }

  bool IsValid() override { return true; }
  bool IsUndefined() override { return jsc_value_is_undefined(value_); }
  bool IsNull() override { return jsc_value_is_null(value_); }
  bool IsBool() override { return jsc_value_is_boolean(value_); }
  bool IsInt() override;
  bool IsUInt() override;
  // True for whole numbers too: 5 answers IsInt, IsUInt and IsDouble alike, so test the narrower
  // types first.
  bool IsDouble() override { return jsc_value_is_number(value_); }
  bool IsString() override { return jsc_value_is_string(value_); }
  // Arrays and functions are objects as well and answer true here.
  bool IsObject() override { return jsc_value_is_object(value_); }
  bool IsArray() override { return jsc_value_is_array(value_); }
  bool IsFunction() override { return jsc_value_is_function(value_); }

  // Converts by script truthiness, without a type check: 0 and the empty string give false.
  bool GetBoolValue() override { return jsc_value_to_boolean(value_); }
  // Converts instead of failing: 3.9 gives 3, and 4294967295 wraps to -1.
  std::int32_t GetIntValue() override { return jsc_value_to_int32(value_); }
  // ToInt32's bits are ToUint32's.
  std::uint32_t GetUIntValue() override { return static_cast<std::uint32_t>(jsc_value_to_int32(value_)); }
  // Values that have no numeric form, such as undefined, give NaN.
  double GetDoubleValue() override { return jsc_value_to_double(value_); }
  CefString GetStringValue() override;

  CefRefPtr<CefV8Value> GetValue(const CefString& key) override;
  CefRefPtr<CefV8Value> GetValue(int index) override;
  bool SetValue(const CefString& key, CefRefPtr<CefV8Value> value, PropertyAttribute attribute) override;
  bool SetValue(int index, CefRefPtr<CefV8Value> value) override;
  bool SetValue(const CefString& key, AccessControl settings, PropertyAttribute attribute) override;
  int GetArrayLength() override;

  CefRefPtr<CefV8Value> ExecuteFunction(CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) override;
  CefRefPtr<CefV8Value> ExecuteFunctionWithContext(CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Value> object,
                                                   const CefV8ValueList& arguments) override;

 private:
  // Takes over the reference without adding one, which is why only the factories should call it.
  explicit JscV8Value(JSCValue* value) : value_(value) {}
  bool IsIntegralWithin(double lowest, double highest);

  JSCValue* const value_;
  IMPLEMENT_REFCOUNTING(JscV8Value);
};
