// Script values and contexts of the web process, over JavaScriptCore (JSC-GLib). Web-process
// main thread only. The values are made in the current context: the one whose script is calling
// a handler or accessor, or the one the layer hands the application (OnContextCreated,
// OnContextReleased); outside both every Create answers null.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cef/CefBaseRefCounted.h"
#include "platform/cef/CefBrowser.h"
#include "platform/cef/CefFrame.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefString.h"
#include "platform/cef/CefTime.h"

class CefV8Exception;
class CefV8Value;

using CefV8ValueList = std::vector<CefRefPtr<CefV8Value>>;

enum cef_v8_propertyattribute_t {
  V8_PROPERTY_ATTRIBUTE_NONE = 0,
  V8_PROPERTY_ATTRIBUTE_READONLY = 1 << 0,
  V8_PROPERTY_ATTRIBUTE_DONTENUM = 1 << 1,
  V8_PROPERTY_ATTRIBUTE_DONTDELETE = 1 << 2,
};

// JavaScriptCore has no per-origin access checks on properties: the control is taken and unused.
enum cef_v8_accesscontrol_t {
  V8_ACCESS_CONTROL_DEFAULT = 0,
  V8_ACCESS_CONTROL_ALL_CAN_READ = 1 << 0,
  V8_ACCESS_CONTROL_ALL_CAN_WRITE = 1 << 1,
  V8_ACCESS_CONTROL_PROHIBITS_OVERWRITING = 1 << 2,
};

class CefV8Context : public virtual CefBaseRefCounted {
 public:
  // Null outside a handler, an accessor and the layer's calls into the application.
  static CefRefPtr<CefV8Context> GetCurrentContext();
  static bool InContext() { return GetCurrentContext() != nullptr; }

  // Unique in the web process for the life of the process.
  virtual int GetIdentifier() = 0;
  // Null for a context without a page.
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  virtual CefRefPtr<CefFrame> GetFrame() = 0;
  // False once the frame has moved to another document or gone.
  virtual bool IsValid() = 0;
  virtual bool IsSame(CefRefPtr<CefV8Context> that) = 0;
  // The window object; null once invalid.
  virtual CefRefPtr<CefV8Value> GetGlobal() = 0;
  // JavaScriptCore has no stack of entered contexts: both do nothing and answer whether the
  // context is valid.
  virtual bool Enter() = 0;
  virtual bool Exit() = 0;
  // Runs code in the context's global scope. False with the exception set when the code threw.
  virtual bool Eval(const CefString& code, CefRefPtr<CefV8Value>& retval, CefRefPtr<CefV8Exception>& exception) = 0;
};

class CefV8Exception : public virtual CefBaseRefCounted {
 public:
  virtual CefString GetMessage() = 0;
  virtual int GetLineNumber() = 0;
};

class CefV8StackTrace : public virtual CefBaseRefCounted {
 public:
  virtual int GetFrameCount() = 0;
};

// The native side of a function made by CefV8Value::CreateFunction.
class CefV8Handler : public virtual CefBaseRefCounted {
 public:
  // True when the call was handled. A non-empty exception is thrown into the calling script as
  // an Error with that message; otherwise the script gets retval (undefined when null).
  // JSC-GLib gives native functions no "this": object is the global object of the context.
  virtual bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments,
                       CefRefPtr<CefV8Value>& retval, CefString& exception) = 0;
};

// The native side of the properties declared on an object made with an accessor.
class CefV8Accessor : public virtual CefBaseRefCounted {
 public:
  // True when handled; a null retval reads as undefined. A non-empty exception is thrown.
  virtual bool Get(const CefString& name, CefRefPtr<CefV8Value> object, CefRefPtr<CefV8Value>& retval,
                   CefString& exception) = 0;
  virtual bool Set(const CefString& name, CefRefPtr<CefV8Value> object, CefRefPtr<CefV8Value> value,
                   CefString& exception) = 0;
};

class CefV8Value : public virtual CefBaseRefCounted {
 public:
  using AccessControl = cef_v8_accesscontrol_t;
  using PropertyAttribute = cef_v8_propertyattribute_t;

  static CefRefPtr<CefV8Value> CreateUndefined();
  static CefRefPtr<CefV8Value> CreateNull();
  static CefRefPtr<CefV8Value> CreateBool(bool value);
  static CefRefPtr<CefV8Value> CreateInt(std::int32_t value);
  static CefRefPtr<CefV8Value> CreateUInt(std::uint32_t value);
  static CefRefPtr<CefV8Value> CreateDouble(double value);
  // A Date at that UTC time.
  static CefRefPtr<CefV8Value> CreateDate(const CefTime& date);
  static CefRefPtr<CefV8Value> CreateString(const CefString& value);
  // accessor may be null; with one, SetValue(key, settings, attribute) declares its properties.
  static CefRefPtr<CefV8Value> CreateObject(CefRefPtr<CefV8Accessor> accessor);
  static CefRefPtr<CefV8Value> CreateArray(int length);
  static CefRefPtr<CefV8Value> CreateFunction(const CefString& name, CefRefPtr<CefV8Handler> handler);

  virtual bool IsValid() = 0;
  virtual bool IsUndefined() = 0;
  virtual bool IsNull() = 0;
  virtual bool IsBool() = 0;
  // A number with an integral value in the int32 range.
  virtual bool IsInt() = 0;
  // A number with an integral value in the uint32 range.
  virtual bool IsUInt() = 0;
  // Any number.
  virtual bool IsDouble() = 0;
  virtual bool IsString() = 0;
  // Arrays and functions are objects too.
  virtual bool IsObject() = 0;
  virtual bool IsArray() = 0;
  virtual bool IsFunction() = 0;

  virtual bool GetBoolValue() = 0;
  virtual std::int32_t GetIntValue() = 0;
  virtual std::uint32_t GetUIntValue() = 0;
  virtual double GetDoubleValue() = 0;
  // Empty for a value that is not a string.
  virtual CefString GetStringValue() = 0;

  // Objects only. Null when the read threw (the exception does not reach the page).
  virtual CefRefPtr<CefV8Value> GetValue(const CefString& key) = 0;
  virtual CefRefPtr<CefV8Value> GetValue(int index) = 0;
  // False when this is no object or the write threw.
  virtual bool SetValue(const CefString& key, CefRefPtr<CefV8Value> value, PropertyAttribute attribute) = 0;
  virtual bool SetValue(int index, CefRefPtr<CefV8Value> value) = 0;
  // Declares key as a property served by the object's accessor; false for an object made
  // without one. A read-only property never reaches the accessor's Set.
  virtual bool SetValue(const CefString& key, AccessControl settings, PropertyAttribute attribute) = 0;
  virtual int GetArrayLength() = 0;

  // Calls the function with object as "this" (null: none). Null when it threw; the exception
  // does not reach the page.
  virtual CefRefPtr<CefV8Value> ExecuteFunction(CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) = 0;
  // The same with context current for handlers called meanwhile.
  virtual CefRefPtr<CefV8Value> ExecuteFunctionWithContext(CefRefPtr<CefV8Context> context,
                                                           CefRefPtr<CefV8Value> object,
                                                           const CefV8ValueList& arguments) = 0;
};
