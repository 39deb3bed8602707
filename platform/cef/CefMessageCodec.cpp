#include "platform/cef/CefMessageCodec.h"

GVariant* CefMessageCodec::ToVariant(CefRefPtr<CefListValue> list) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("av"));
  for (size_t i = 0; list && i < list->GetSize(); ++i) {
    GVariant* value = nullptr;
    switch (list->GetType(i)) {
      case VTYPE_BOOL: value = g_variant_new_boolean(list->GetBool(i)); break;
      case VTYPE_INT: value = g_variant_new_int32(list->GetInt(i)); break;
      case VTYPE_DOUBLE: value = g_variant_new_double(list->GetDouble(i)); break;
      case VTYPE_STRING: value = g_variant_new_string(list->GetString(i).c_str()); break;
      default: value = g_variant_new_maybe(G_VARIANT_TYPE_STRING, nullptr); break;
    }
    g_variant_builder_add(&builder, "v", value);
  }
  return g_variant_builder_end(&builder);
}

void CefMessageCodec::FromVariant(GVariant* array, CefRefPtr<CefListValue> list) {
  if (!array || !list || !g_variant_is_of_type(array, G_VARIANT_TYPE("av"))) return;
  gsize n = g_variant_n_children(array);
  for (gsize i = 0; i < n; ++i) {
    GVariant* boxed = g_variant_get_child_value(array, i);
    GVariant* value = g_variant_get_variant(boxed);
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)) list->SetBool(i, g_variant_get_boolean(value));
    else if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT32)) list->SetInt(i, g_variant_get_int32(value));
    else if (g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE)) list->SetDouble(i, g_variant_get_double(value));
    else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) list->SetString(i, g_variant_get_string(value, nullptr));
    else list->SetNull(i);
    g_variant_unref(value);
    g_variant_unref(boxed);
  }
}
