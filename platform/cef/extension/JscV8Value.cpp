/*
 * Moves values, calls and property access between script and the application's handlers and
 * accessors. The Create functions build in the current context and give null when there is none.
 * In the other direction the engine enters through CallHandler, GetAccessorProperty or
 * SetAccessorProperty, which all go through CallApplication so that the running script's context
 * is current. Property reads and writes and function calls on a value sit inside a
 * JscExceptionCheck, which turns a throw into null or false. Native data handed to the engine
 * comes back through DeleteLater and is destroyed from the main loop.
 */
#include "platform/cef/extension/JscV8Value.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/cef/extension/JscV8Context.h"

namespace {

// Serves both as the class name registered with the engine and as the key under which
// AccessorClassOf caches the class on the context.
constexpr char kAccessorClassName[] = "V8AccessorObject";
// Asked of an object to learn whether it was made with an accessor; no page property has it.
constexpr char kAccessorProbe[] = "\x01veko-accessor-probe";

// JavaScriptCore frees the data of a function or an object while it collects garbage, when no
// engine call may be made; what the data holds (handlers, accessors and the values they keep)
// goes after, from the main loop.
class Garbage {
 public:
  // Must be virtual: the list deletes through Garbage pointers, and the handlers and accessors are
  // released by the derived destructors.
  virtual ~Garbage() = default;
};

// Null means that no idle callback is pending; DeleteLater relies on this to schedule just one for
// a batch.
std::vector<std::unique_ptr<Garbage>>* g_garbage = nullptr;

gboolean DeleteGarbage(gpointer) {
  // The global is emptied before the destructors run, so data freed while they run starts a new
  // list with its own idle callback instead of growing the one being deleted.
  delete std::exchange(g_garbage, nullptr);
  return G_SOURCE_REMOVE;
}

template <class T>
void DeleteLater(gpointer data) {
  // The first item of a batch creates the list and schedules the callback. Three functions freed
  // in one collection thus share one list and one callback.
  if (!g_garbage) {
    g_garbage = new std::vector<std::unique_ptr<Garbage>>;
    g_idle_add(DeleteGarbage, nullptr);
  }
  // The pointer was handed out as a T, so it must be cast back to T before it converts to Garbage.
  g_garbage->emplace_back(static_cast<T*>(data));
}

struct FunctionData : Garbage {
  FunctionData(CefRefPtr<CefV8Handler> h, const CefString& n) : handler(h), name(n) {}
  CefRefPtr<CefV8Handler> handler;
  CefString name;
};

// The instance of an object made with an accessor.
struct AccessorObject : Garbage {
  explicit AccessorObject(CefRefPtr<CefV8Accessor> a) : accessor(a) {}
  CefRefPtr<CefV8Accessor> accessor;
};

// One declared property of such an object. The object is held weakly: it owns the property.
struct AccessorProperty : Garbage {
  // A strong reference would form a cycle, with the object keeping the property and the property
  // keeping the object, and neither would ever be freed.
  AccessorProperty(CefRefPtr<CefV8Accessor> a, const CefString& n, JSCValue* o)
      : accessor(a), name(n), object(jsc_weak_value_new(o)) {}
  ~AccessorProperty() override { g_object_unref(object); }
  CefRefPtr<CefV8Accessor> accessor;
  CefString name;
  JSCWeakValue* object;
};

CefRefPtr<JscV8Context> CurrentContext() {
  CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
  // Every context of the web process is one of this layer's.
  return static_cast<JscV8Context*>(context.get());
}

// Null both when no context is current and when the current one has been invalidated.
JSCContext* CurrentJs() {
  CefRefPtr<JscV8Context> context = CurrentContext();
  return context ? context->Js() : nullptr;
}

// Calls the application with the running script's context current. call(retval, exception)
// answers whether it handled the call; its exception text is thrown into the script.
template <class Call>
JSCValue* CallApplication(Call&& call) {
  // Null when no script is running, in which case the application is not called.
  JSCContext* js = jsc_context_get_current();
  if (!js) return nullptr;
  JscV8Context::Scope scope(JscV8Context::Of(js).get());
  CefRefPtr<CefV8Value> retval;
  CefString exception;
  const bool handled = call(retval, exception);
  // Exception text wins over the result: even if the call reported success and set retval, the
  // script sees only the throw.
  if (!exception.empty()) {
    jsc_context_throw(js, exception.c_str());
    return jsc_value_new_undefined(js);
  }
  // An unhandled call and a handled one without a retval both end as undefined in the script.
  JSCValue* result = handled ? JscV8Value::JsOf(retval) : nullptr;
  // The engine gets a reference of its own, because retval releases its reference when this
  // function returns.
  return result ? JSC_VALUE(g_object_ref(result)) : jsc_value_new_undefined(js);
}

JSCValue* CallHandler(GPtrArray* args, gpointer data) {
  auto* function = static_cast<FunctionData*>(data);
  CefRefPtr<CefV8Handler> handler = function->handler;  // the call may drop the function
  return CallApplication([&](CefRefPtr<CefV8Value>& retval, CefString& exception) {
    CefV8ValueList arguments;
    // The array only lends its elements, so Wrap takes a reference for each; a handler may then
    // keep an argument after the call.
    for (guint i = 0; args && i < args->len; ++i) arguments.push_back(JscV8Value::Wrap(JSC_VALUE(args->pdata[i])));
    CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
    // The handler receives the global object as its object, whatever "this" the script used for
    // the call.
    return handler->Execute(function->name, context ? context->GetGlobal() : nullptr, arguments, retval, exception);
  });
}

JSCValue* GetAccessorProperty(gpointer data) {
  auto* property = static_cast<AccessorProperty*>(data);
  CefRefPtr<CefV8Accessor> accessor = property->accessor;
  return CallApplication([&](CefRefPtr<CefV8Value>& retval, CefString& exception) {
    // The weak value yields a new reference, which Adopt takes over, or null if the object has
    // been collected, and then the accessor gets a null object.
    return accessor->Get(property->name, JscV8Value::Adopt(jsc_weak_value_get_value(property->object)), retval,
                         exception);
  });
}

// The boolean from Set does not reach the script, since a call without a retval gives undefined
// either way. An accessor reports a refused write by filling in the exception text.
void SetAccessorProperty(JSCValue* value, gpointer data) {
  auto* property = static_cast<AccessorProperty*>(data);
  CefRefPtr<CefV8Accessor> accessor = property->accessor;
  JSCValue* result = CallApplication([&](CefRefPtr<CefV8Value>&, CefString& exception) {
    return accessor->Set(property->name, JscV8Value::Adopt(jsc_weak_value_get_value(property->object)),
                         JscV8Value::Wrap(value), exception);
  });
  if (result) g_object_unref(result);
}

// Carries the instance from ProbeAccessorObject back to AccessorObjectOf; outside that one query
// it is null.
thread_local AccessorObject* g_probed = nullptr;

gboolean ProbeAccessorObject(JSCClass*, JSCContext*, gpointer instance, const char* name) {
  // Ordinary property queries on these objects arrive here too, so the name is compared before
  // anything is recorded.
  if (std::strcmp(name, kAccessorProbe) == 0) g_probed = static_cast<AccessorObject*>(instance);
  // FALSE says the class does not have the property, so the normal lookup goes on and the probe
  // stays invisible to the page.
  return FALSE;
}

// The third slot is has_property, the callback that AccessorObjectOf triggers.
const JSCClassVTable kAccessorObjectVTable = {nullptr, nullptr, ProbeAccessorObject, nullptr, nullptr,
                                              nullptr, nullptr, nullptr,             nullptr};

// JSC-GLib hands a class's instance only to the class's own callbacks.
AccessorObject* AccessorObjectOf(JSCValue* object) {
  g_probed = nullptr;
  // The answer is ignored; what counts is whether the callback ran and left an instance. A plain
  // object has no such callback, so the result stays null.
  jsc_value_object_has_property(object, kAccessorProbe);
  return std::exchange(g_probed, nullptr);
}

JSCClass* AccessorClassOf(JSCContext* js) {
  auto* type = static_cast<JSCClass*>(g_object_get_data(G_OBJECT(js), kAccessorClassName));
  if (!type) {
    // Registered once for each JSCContext and found again through the object data. DeleteLater
    // receives the AccessorObject when the engine frees the script object that carries it.
    type = jsc_context_register_class(js, kAccessorClassName, nullptr, const_cast<JSCClassVTable*>(&kAccessorObjectVTable),
                                      DeleteLater<AccessorObject>);
    g_object_set_data(G_OBJECT(js), kAccessorClassName, type);  // the context owns its classes
  }
  return type;
}

// The attributes forbid while the engine flags permit, so each bit is inverted. READONLY with
// DONTENUM leaves only CONFIGURABLE; NONE gives all three flags for data. Accessors pass data as
// false because writable has no meaning for them, and SetValue leaves out the setter instead.
JSCValuePropertyFlags FlagsOf(CefV8Value::PropertyAttribute attribute, bool data) {
  int flags = 0;
  if (!(attribute & V8_PROPERTY_ATTRIBUTE_DONTDELETE)) flags |= JSC_VALUE_PROPERTY_CONFIGURABLE;
  if (!(attribute & V8_PROPERTY_ATTRIBUTE_DONTENUM)) flags |= JSC_VALUE_PROPERTY_ENUMERABLE;
  if (data && !(attribute & V8_PROPERTY_ATTRIBUTE_READONLY)) flags |= JSC_VALUE_PROPERTY_WRITABLE;
  return static_cast<JSCValuePropertyFlags>(flags);
}

// make must return a new reference, since Adopt takes it over without adding one.
template <class Make>
CefRefPtr<CefV8Value> MakeInCurrent(Make&& make) {
  JSCContext* js = CurrentJs();
  return js ? JscV8Value::Adopt(make(js)) : nullptr;
}

}  // namespace

CefRefPtr<CefV8Value> JscV8Value::Adopt(JSCValue* value) { return value ? new JscV8Value(value) : nullptr; }

CefRefPtr<CefV8Value> JscV8Value::Wrap(JSCValue* value) {
  return value ? new JscV8Value(JSC_VALUE(g_object_ref(value))) : nullptr;
}

JSCValue* JscV8Value::JsOf(const CefRefPtr<CefV8Value>& value) {
  // The cast is unchecked, so a value must come from this layer. The pointer is good only while
  // the value object lives.
  return value ? static_cast<JscV8Value*>(value.get())->value_ : nullptr;
}

bool JscV8Value::IsIntegralWithin(double lowest, double highest) {
  if (!jsc_value_is_number(value_)) return false;
  const double number = jsc_value_to_double(value_);
  // NaN fails both comparisons and so is never integral. 3.0 passes and 3.5 fails the trunc test.
  // 4294967295 is within the range of IsUInt but beyond that of IsInt.
  return number >= lowest && number <= highest && std::trunc(number) == number;
}

bool JscV8Value::IsInt() {
  return IsIntegralWithin(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

bool JscV8Value::IsUInt() { return IsIntegralWithin(0, std::numeric_limits<std::uint32_t>::max()); }

CefString JscV8Value::GetStringValue() {
  // Other types give an empty string and are not converted, so an object's toString never runs
  // here.
  if (!jsc_value_is_string(value_)) return CefString();
  char* text = jsc_value_to_string(value_);
  CefString result(text);
  g_free(text);
  return result;
}

// A missing property gives a value that is undefined. Null means that this is not an object or
// that the read threw, for example in a page getter.
CefRefPtr<CefV8Value> JscV8Value::GetValue(const CefString& key) {
  if (!jsc_value_is_object(value_)) return nullptr;
  JscExceptionCheck check(jsc_value_get_context(value_));
  JSCValue* result = jsc_value_object_get_property(value_, key.c_str());
  if (check.Threw()) g_clear_object(&result);
  return Adopt(result);
}

CefRefPtr<CefV8Value> JscV8Value::GetValue(int index) {
  // Negative indexes are refused before the cast, which would turn -1 into 4294967295.
  if (!jsc_value_is_object(value_) || index < 0) return nullptr;
  JscExceptionCheck check(jsc_value_get_context(value_));
  JSCValue* result = jsc_value_object_get_property_at_index(value_, static_cast<guint>(index));
  if (check.Threw()) g_clear_object(&result);
  return Adopt(result);
}

bool JscV8Value::SetValue(const CefString& key, CefRefPtr<CefV8Value> value, PropertyAttribute attribute) {
  // A null value is refused; to store undefined or null, pass a value made by CreateUndefined or
  // CreateNull.
  if (!jsc_value_is_object(value_) || !value) return false;
  JscExceptionCheck check(jsc_value_get_context(value_));
  // A plain write reaches a declared accessor's Set; a write with attributes defines the property.
  if (attribute == V8_PROPERTY_ATTRIBUTE_NONE)
    jsc_value_object_set_property(value_, key.c_str(), JsOf(value));
  else
    jsc_value_object_define_property_data(value_, key.c_str(), FlagsOf(attribute, true), JsOf(value));
  return !check.Threw();
}

bool JscV8Value::SetValue(int index, CefRefPtr<CefV8Value> value) {
  if (!jsc_value_is_object(value_) || !value || index < 0) return false;
  JscExceptionCheck check(jsc_value_get_context(value_));
  jsc_value_object_set_property_at_index(value_, static_cast<guint>(index), JsOf(value));
  return !check.Threw();
}

// Declares a property whose reads and writes go to the accessor given to CreateObject. Objects
// made without one answer false, and so do non-objects.
bool JscV8Value::SetValue(const CefString& key, AccessControl, PropertyAttribute attribute) {
  if (!jsc_value_is_object(value_)) return false;
  AccessorObject* object = AccessorObjectOf(value_);
  if (!object) return false;
  JscExceptionCheck check(jsc_value_get_context(value_));
  // A read-only property is declared without a setter, so script writes never reach the accessor's
  // Set.
  const bool readOnly = attribute & V8_PROPERTY_ATTRIBUTE_READONLY;
  jsc_value_object_define_property_accessor(value_, key.c_str(), FlagsOf(attribute, false), JSC_TYPE_VALUE,
                                            G_CALLBACK(GetAccessorProperty),
                                            readOnly ? nullptr : G_CALLBACK(SetAccessorProperty),
                                            new AccessorProperty(object->accessor, key, value_),
                                            DeleteLater<AccessorProperty>);
  return !check.Threw();
}

int JscV8Value::GetArrayLength() {
  if (!jsc_value_is_array(value_)) return 0;
  // Goes through the general property read, so a failed read counts as length 0.
  CefRefPtr<CefV8Value> length = GetValue("length");
  return length ? length->GetIntValue() : 0;
}

CefRefPtr<CefV8Value> JscV8Value::ExecuteFunction(CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) {
  if (!jsc_value_is_function(value_)) return nullptr;
  JSCContext* js = jsc_value_get_context(value_);
  // The array releases each element when it is freed, so every entry needs its own reference:
  // arguments are referenced, and a null argument becomes a new undefined.
  GPtrArray* args = g_ptr_array_new_with_free_func(g_object_unref);
  for (const CefRefPtr<CefV8Value>& argument : arguments)
    g_ptr_array_add(args, argument ? g_object_ref(JsOf(argument)) : jsc_value_new_undefined(js));
  JscExceptionCheck check(js);
  JSCValue* result = nullptr;
  if (!object) {
    result = jsc_value_function_callv(value_, args->len, reinterpret_cast<JSCValue**>(args->pdata));
  } else if (JSCValue* apply = JscV8Context::Of(js)->ReflectApply()) {
    // JSC-GLib calls functions without a "this"; Reflect.apply gives one.
    JSCValue* list = jsc_value_new_array_from_garray(js, args);
    // Equivalent to Reflect.apply(function, object, list), so the callee sees object as "this" and
    // the list entries as its separate arguments.
    result = jsc_value_function_call(apply, JSC_TYPE_VALUE, value_, JSC_TYPE_VALUE, JsOf(object), JSC_TYPE_VALUE, list,
                                     G_TYPE_NONE);
    g_object_unref(list);
  }
  g_ptr_array_unref(args);
  // A throw in the callee is cleared and reported as null, while a function that returns nothing
  // gives an undefined value.
  if (check.Threw()) g_clear_object(&result);
  return Adopt(result);
}

CefRefPtr<CefV8Value> JscV8Value::ExecuteFunctionWithContext(CefRefPtr<CefV8Context> context,
                                                             CefRefPtr<CefV8Value> object,
                                                             const CefV8ValueList& arguments) {
  if (!context || !context->IsValid()) return nullptr;
  // Changes only what GetCurrentContext answers during the call; the function still runs in the
  // context its own value belongs to.
  JscV8Context::Scope scope(context);
  return ExecuteFunction(object, arguments);
}

CefRefPtr<CefV8Value> CefV8Value::CreateUndefined() {
  return MakeInCurrent([](JSCContext* js) { return jsc_value_new_undefined(js); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateNull() {
  return MakeInCurrent([](JSCContext* js) { return jsc_value_new_null(js); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateBool(bool value) {
  return MakeInCurrent([value](JSCContext* js) { return jsc_value_new_boolean(js, value); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateInt(std::int32_t value) {
  return MakeInCurrent([value](JSCContext* js) { return jsc_value_new_number(js, value); });
}

// Script has a single number type, and a double holds every 32-bit integer exactly, so 4294967295
// survives the trip.
CefRefPtr<CefV8Value> CefV8Value::CreateUInt(std::uint32_t value) {
  return MakeInCurrent([value](JSCContext* js) { return jsc_value_new_number(js, value); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateDouble(double value) {
  return MakeInCurrent([value](JSCContext* js) { return jsc_value_new_number(js, value); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateString(const CefString& value) {
  return MakeInCurrent([&value](JSCContext* js) { return jsc_value_new_string(js, value.c_str()); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateDate(const CefTime& date) {
  CefRefPtr<JscV8Context> context = CurrentContext();
  JSCValue* constructor = context ? context->DateConstructor() : nullptr;
  if (!constructor) return nullptr;
  JscExceptionCheck check(context->Js());
  // The time is in seconds and script dates count milliseconds, so 1.5 becomes 1500.
  JSCValue* result = jsc_value_constructor_call(constructor, G_TYPE_DOUBLE, date.GetDoubleT() * 1000.0, G_TYPE_NONE);
  if (check.Threw()) g_clear_object(&result);
  return JscV8Value::Adopt(result);
}

CefRefPtr<CefV8Value> CefV8Value::CreateObject(CefRefPtr<CefV8Accessor> accessor) {
  return MakeInCurrent([&accessor](JSCContext* js) {
    if (!accessor) return jsc_value_new_object(js, nullptr, nullptr);
    // The script object owns the new AccessorObject from here on, and the class's free function
    // gives it back.
    return jsc_value_new_object(js, new AccessorObject(accessor), AccessorClassOf(js));
  });
}

CefRefPtr<CefV8Value> CefV8Value::CreateArray(int length) {
  return MakeInCurrent([length](JSCContext* js) {
    JSCValue* array = jsc_value_new_array(js, G_TYPE_NONE);
    // Setting length creates no elements: 3 gives an array of length 3 whose entries read as
    // undefined. Zero or a negative length gives an empty array.
    if (length > 0) {
      JSCValue* count = jsc_value_new_number(js, length);
      jsc_value_object_set_property(array, "length", count);
      g_object_unref(count);
    }
    return array;
  });
}

CefRefPtr<CefV8Value> CefV8Value::CreateFunction(const CefString& name, CefRefPtr<CefV8Handler> handler) {
  if (!handler) return nullptr;
  return MakeInCurrent([&](JSCContext* js) {
    // The variadic form passes the script's arguments as one GPtrArray, as CallHandler expects,
    // whatever their number. The FunctionData keeps the handler alive until the function is
    // collected.
    return jsc_value_new_function_variadic(js, name.c_str(), G_CALLBACK(CallHandler), new FunctionData(handler, name),
                                           DeleteLater<FunctionData>, JSC_TYPE_VALUE);
  });
}
