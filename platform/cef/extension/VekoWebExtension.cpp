// Web-process side of the browser layer, loaded by WebKit into every web process.
// Pages get vekoSendMessage(name, args, callback): the message goes to the browser process with
// the frame's URL, and the browser's answer comes back to callback(handled, replyArgs).
// Messages the browser sends to the page arrive as a "vekomessage" event on window.
#include <webkit2/webkit-web-extension.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr char kMainContextKey[] = "veko-main-context";

struct PendingReply {
  JSCValue* callback = nullptr;
};

GVariant* ToVariant(JSCValue* value) {
  if (jsc_value_is_boolean(value)) return g_variant_new_boolean(jsc_value_to_boolean(value));
  if (jsc_value_is_number(value)) {
    double d = jsc_value_to_double(value);
    if (std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX) return g_variant_new_int32(static_cast<int32_t>(d));
    return g_variant_new_double(d);
  }
  if (jsc_value_is_string(value)) {
    char* text = jsc_value_to_string(value);
    GVariant* v = g_variant_new_string(text);
    g_free(text);
    return v;
  }
  return g_variant_new_maybe(G_VARIANT_TYPE_STRING, nullptr);
}

GVariant* ArgumentsOf(JSCValue* args) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("av"));
  if (jsc_value_is_array(args)) {
    JSCValue* lengthValue = jsc_value_object_get_property(args, "length");
    int length = jsc_value_to_int32(lengthValue);
    g_object_unref(lengthValue);
    for (int i = 0; i < length; ++i) {
      JSCValue* item = jsc_value_object_get_property_at_index(args, static_cast<guint>(i));
      g_variant_builder_add(&builder, "v", ToVariant(item));
      g_object_unref(item);
    }
  }
  return g_variant_builder_end(&builder);
}

JSCValue* ToJs(JSCContext* context, GVariant* array) {
  JSCValue* out = jsc_value_new_array(context, G_TYPE_NONE);
  gsize n = array ? g_variant_n_children(array) : 0;
  for (gsize i = 0; i < n; ++i) {
    GVariant* boxed = g_variant_get_child_value(array, i);
    GVariant* v = g_variant_get_variant(boxed);
    JSCValue* item;
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_BOOLEAN)) item = jsc_value_new_boolean(context, g_variant_get_boolean(v));
    else if (g_variant_is_of_type(v, G_VARIANT_TYPE_INT32)) item = jsc_value_new_number(context, g_variant_get_int32(v));
    else if (g_variant_is_of_type(v, G_VARIANT_TYPE_DOUBLE)) item = jsc_value_new_number(context, g_variant_get_double(v));
    else if (g_variant_is_of_type(v, G_VARIANT_TYPE_STRING)) item = jsc_value_new_string(context, g_variant_get_string(v, nullptr));
    else item = jsc_value_new_null(context);
    jsc_value_object_set_property_at_index(out, static_cast<guint>(i), item);
    g_object_unref(item);
    g_variant_unref(v);
    g_variant_unref(boxed);
  }
  return out;
}

void OnReply(GObject* source, GAsyncResult* result, gpointer data) {
  auto* pending = static_cast<PendingReply*>(data);
  GError* error = nullptr;
  WebKitUserMessage* reply = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(source), result, &error);
  if (reply && pending->callback && jsc_value_is_function(pending->callback)) {
    GVariant* params = webkit_user_message_get_parameters(reply);
    gboolean handled = FALSE;
    GVariant* args = nullptr;
    if (params && g_variant_is_of_type(params, G_VARIANT_TYPE("(bav)"))) g_variant_get(params, "(b@av)", &handled, &args);
    JSCContext* context = jsc_value_get_context(pending->callback);
    JSCValue* jsArgs = ToJs(context, args);
    JSCValue* ret = jsc_value_function_call(pending->callback, G_TYPE_BOOLEAN, handled, JSC_TYPE_VALUE, jsArgs, G_TYPE_NONE);
    if (ret) g_object_unref(ret);
    g_object_unref(jsArgs);
    if (args) g_variant_unref(args);
  }
  if (reply) g_object_unref(reply);
  if (error) g_error_free(error);
  if (pending->callback) g_object_unref(pending->callback);
  delete pending;
}

// The page object is owned by WebKit and outlives the scripts of its frames.
void SendMessage(JSCValue* name, JSCValue* args, JSCValue* callback, gpointer page) {
  JSCContext* context = jsc_value_get_context(name);
  JSCValue* href = jsc_context_evaluate(context, "location.href", -1);
  char* frameUrl = jsc_value_to_string(href);
  g_object_unref(href);
  char* messageName = jsc_value_to_string(name);
  GVariant* params = g_variant_new("(s@av)", frameUrl, ArgumentsOf(args));
  auto* pending = new PendingReply();
  if (jsc_value_is_function(callback)) pending->callback = JSC_VALUE(g_object_ref(callback));
  webkit_web_page_send_message_to_view(WEBKIT_WEB_PAGE(page), webkit_user_message_new(messageName, params), nullptr,
                                       OnReply, pending);
  g_free(messageName);
  g_free(frameUrl);
}

void OnWindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
  JSCValue* function = jsc_value_new_function(context, "vekoSendMessage", G_CALLBACK(SendMessage), page, nullptr,
                                              G_TYPE_NONE, 3, JSC_TYPE_VALUE, JSC_TYPE_VALUE, JSC_TYPE_VALUE);
  jsc_context_set_value(context, "vekoSendMessage", function);
  g_object_unref(function);
  // The page keeps its main frame's script context for the messages the browser sends it.
  if (webkit_frame_is_main_frame(frame)) g_object_set_data_full(G_OBJECT(page), kMainContextKey, context, g_object_unref);
  else g_object_unref(context);
}

gboolean OnBrowserMessage(WebKitWebPage* page, WebKitUserMessage* message, gpointer) {
  GVariant* params = webkit_user_message_get_parameters(message);
  if (!params || !g_variant_is_of_type(params, G_VARIANT_TYPE("(sav)"))) return FALSE;
  auto* context = static_cast<JSCContext*>(g_object_get_data(G_OBJECT(page), kMainContextKey));
  if (!context) return FALSE;
  GVariant* args = g_variant_get_child_value(params, 1);
  JSCValue* detail = jsc_value_new_object(context, nullptr, nullptr);
  JSCValue* name = jsc_value_new_string(context, webkit_user_message_get_name(message));
  JSCValue* jsArgs = ToJs(context, args);
  jsc_value_object_set_property(detail, "name", name);
  jsc_value_object_set_property(detail, "args", jsArgs);
  JSCValue* dispatch = jsc_context_evaluate(
      context, "(function(d){window.dispatchEvent(new CustomEvent('vekomessage',{detail:d}));})", -1);
  JSCValue* ret = jsc_value_function_call(dispatch, JSC_TYPE_VALUE, detail, G_TYPE_NONE);
  if (ret) g_object_unref(ret);
  g_object_unref(dispatch);
  g_object_unref(jsArgs);
  g_object_unref(name);
  g_object_unref(detail);
  g_variant_unref(args);
  return TRUE;
}

void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  g_signal_connect(page, "user-message-received", G_CALLBACK(OnBrowserMessage), nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                                       const GVariant* userData) {
  (void)userData;
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated), nullptr);
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(OnWindowObjectCleared),
                   nullptr);
}
