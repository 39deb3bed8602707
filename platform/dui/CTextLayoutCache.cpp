/*
 * Builds pango layouts from a font, text, style and width, and keeps them in a per-thread map.
 * Layout makes a key from all of its inputs except the cairo context; a hit is only refreshed for
 * the context, and a miss goes through BuildLayout, which converts the toolkit's HTML to pango
 * markup when asked. The map owns one reference to each layout and gives them all up in Clear,
 * which runs when the map is full and when the cache is destroyed.
 */
#include "platform/dui/CTextLayoutCache.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/dui/CDuiString.h"
#include "platform/dui/CControlUI.h"
#include "platform/dui/UIDefine.h"

namespace {

// Quotes can stay as they are because the result is used only between tags, never inside an
// attribute.
std::string MarkupEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// The toolkit's small HTML subset turned into pango markup; unknown tags are dropped.
std::string HtmlToPango(const std::wstring& text) {
  std::string out;
  // The tags still open, innermost last. A closing tag counts only if it matches the innermost
  // one, which keeps the markup nested: "<b>a<u>b</b>" drops its "</b>" and ends as
  // "<b>a<u>b</u></b>".
  std::vector<std::string> open;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == L'<') {
      const size_t end = text.find(L'>', i);
      // A '<' with no '>' after it is plain text, together with everything that follows.
      if (end == std::wstring::npos) {
        out += MarkupEscape(CDuiString(text.substr(i)).ToUtf8());
        break;
      }
      std::wstring tag = text.substr(i + 1, end - i - 1);
      i = end + 1;
      const bool closing = !tag.empty() && tag[0] == L'/';
      if (closing) tag = tag.substr(1);
      // Only the first letter decides the kind, so the rest of the tag's name has no effect.
      const wchar_t kind = tag.empty() ? 0 : tag[0];
      std::string pango;
      if (kind == L'b') pango = "b";
      else if (kind == L'u') pango = "u";
      else if (kind == L'c') pango = "span";
      else if (kind == L'n') {
        // A line break encloses nothing, so it is never put on the stack.
        if (!closing) out += "\n";
        continue;
      } else continue;
      if (closing) {
        if (!open.empty() && open.back() == pango) {
          out += "</" + pango + ">";
          open.pop_back();
        }
        continue;
      }
      if (kind == L'c') {
        DWORD color = 0;
        const size_t hash = tag.find(L'#');
        // A colour tag without a readable colour is dropped before the push, so no span is left
        // open for it.
        if (hash == std::wstring::npos || !DuiParse::Color(tag.substr(hash).c_str(), color)) continue;
        char buf[64];
        // The mask removes the top byte, since the markup takes six digits here: 0xFFFF0000
        // becomes "#FF0000".
        std::snprintf(buf, sizeof buf, "<span foreground=\"#%06X\">", static_cast<unsigned>(color & 0xFFFFFF));
        out += buf;
      } else {
        out += "<" + pango + ">";
      }
      open.push_back(pango);
    } else {
      const size_t next = text.find(L'<', i);
      const std::wstring plain = text.substr(i, next == std::wstring::npos ? std::wstring::npos : next - i);
      out += MarkupEscape(CDuiString(plain).ToUtf8());
      i = next == std::wstring::npos ? text.size() : next;
    }
  }
  // Pango rejects markup with unclosed elements, so the remaining ones are closed from the
  // innermost outwards.
  while (!open.empty()) {
    out += "</" + open.back() + ">";
    open.pop_back();
  }
  return out;
}

// Sizes and widths from skins are bounded before they are scaled to pango units (int).
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 1000;
// Scaled by PANGO_SCALE (1024) this comes to 2^30, which still fits in an int.
constexpr int kMaxLayoutWidth = 1 << 20;

PangoFontDescription* MakeFontDescription(const TFontInfo* info) {
  PangoFontDescription* desc = pango_font_description_new();
  // Skins name Windows faces; fontconfig falls back (CJK included) for the ones not installed.
  const std::string family = info && !info->name.IsEmpty() ? info->name.ToUtf8() + ",WenQuanYi Micro Hei,sans-serif"
                                                            : "WenQuanYi Micro Hei,sans-serif";
  pango_font_description_set_family(desc, family.c_str());
  // The 12 used without font info must agree with the default in KeyOf.
  const int size = std::clamp(info ? info->size : 12, kMinFontSize, kMaxFontSize);
  // An absolute size is in device units, so the screen resolution does not scale it.
  pango_font_description_set_absolute_size(desc, static_cast<double>(size) * PANGO_SCALE);
  if (info && info->bold) pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
  if (info && info->italic) pango_font_description_set_style(desc, PANGO_STYLE_ITALIC);
  return desc;
}

PangoLayout* BuildLayout(cairo_t* cr, const TFontInfo* info, const wchar_t* text, UINT style, int width, bool html) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = MakeFontDescription(info);
  pango_layout_set_font_description(layout, desc);
  // The layout has taken its own copy of the description.
  pango_font_description_free(desc);
  std::wstring source = text ? text : L"";
  if (style & DT_SINGLELINE) {
    // Pango starts a new paragraph at a line break, so a single-line text gets spaces instead.
    std::replace(source.begin(), source.end(), L'\n', L' ');
    std::replace(source.begin(), source.end(), L'\r', L' ');
  }
  if (html) {
    pango_layout_set_markup(layout, HtmlToPango(source).c_str(), -1);
  } else {
    const std::string utf8 = CDuiString(source).ToUtf8();
    pango_layout_set_text(layout, utf8.c_str(), -1);
  }
  if (info && info->underline) {
    PangoAttrList* attrs = pango_layout_get_attributes(layout);
    // Markup may already have put attributes on the layout. The underline goes into a copy of that
    // list, so that setting the list keeps the colours and weights.
    PangoAttrList* own = attrs ? pango_attr_list_copy(attrs) : pango_attr_list_new();
    pango_attr_list_insert(own, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, own);
    pango_attr_list_unref(own);
  }
  // Without wrapping or an ellipsis, or with a width of zero or less, the layout stays unbounded
  // and takes the text's natural width.
  if (width > 0 && (style & (DT_WORDBREAK | DT_END_ELLIPSIS))) {
    pango_layout_set_width(layout, std::min(width, kMaxLayoutWidth) * PANGO_SCALE);
    if (style & DT_END_ELLIPSIS) pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    if (style & DT_WORDBREAK) pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (style & DT_SINGLELINE) pango_layout_set_height(layout, 0);  // one line, ellipsized
  }
  return layout;
}


// Everything the layout depends on, text last.
std::wstring KeyOf(const TFontInfo* f, const wchar_t* text, UINT style, int width, bool html) {
  // The text comes last so that nothing inside it can pass for another field. For a bold font of
  // size 14 with style 0, width 200 and no HTML, the middle part reads "14,0,200b---". Any new
  // input to BuildLayout must be added here too, or texts that differ in it would share a layout.
  std::wstring key = f ? f->name.str() : std::wstring();
  key += L'\x1';
  key += std::to_wstring(f ? f->size : 12) + L',' + std::to_wstring(style) + L',' + std::to_wstring(width);
  key += (f && f->bold) ? L'b' : L'-';
  key += (f && f->italic) ? L'i' : L'-';
  key += (f && f->underline) ? L'u' : L'-';
  key += html ? L'h' : L'-';
  key += L'\x1';
  key += text ? text : L"";
  return key;
}

}  // namespace

CTextLayoutCache& CTextLayoutCache::ForThisThread() {
  // No layout is shared between threads, so the map needs no lock; a thread's layouts are released
  // when it ends.
  static thread_local CTextLayoutCache cache;
  return cache;
}

CTextLayoutCache::~CTextLayoutCache() { Clear(); }

void CTextLayoutCache::Clear() {
  for (auto& [key, layout] : m_layouts) g_object_unref(layout);
  m_layouts.clear();
}

PangoLayout* CTextLayoutCache::Layout(cairo_t* cr, const TFontInfo* font, const wchar_t* text, UINT style, int width,
                                      bool html) {
  std::wstring key = KeyOf(font, text, style, width, html);
  auto it = m_layouts.find(key);
  if (it != m_layouts.end()) {
    // The stored layout may have been made for another context, whose transformation and font
    // options can differ from this one's.
    pango_cairo_update_layout(cr, it->second);
    return it->second;
  }
  // Emptied before the new layout is built, so the one about to be returned is not among those
  // released.
  if (m_layouts.size() >= kMaxLayouts) Clear();
  PangoLayout* layout = BuildLayout(cr, font, text, style, width, html);
  m_layouts.emplace(std::move(key), layout);
  return layout;
}
