/*
 * Lays out a rich text model paragraph by paragraph with Pango, and answers position questions and
 * paints from the result. Update has to run after a change of text, width or look: it keeps the
 * unchanged leading paragraphs, finds others in a cache by content and has Build make the rest.
 * The placed list holds one entry per paragraph with its top, first character and first line, and
 * the other methods search it. Text positions are characters while Pango counts UTF-8 bytes;
 * byteOffsets translates between them. Rectangles are in content coordinates, to which Paint adds
 * origin and scroll offset.
 */
#include "platform/dui/CRichEditLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cwctype>

#include "platform/win32/CairoDC.h"
#include "platform/win32/RectApi.h"
#include "platform/win32/Utf8.h"

namespace {

// An inch has 1440 twips, and 1440 / 96 = 15.
constexpr int kTwipsPerPixel = 15;  // 96 pixels per inch

// Rounds to the nearest pixel on both sides of zero: 22 twips give 1, 23 give 2 and -23 give -2.
int TwipsToPixels(LONG twips) { return static_cast<int>((twips + (twips >= 0 ? 7 : -7)) / kTwipsPerPixel); }

// COLORREF keeps red in its lowest byte and has no alpha, so the channels are reordered and made
// opaque: 0x000000FF becomes 0xFFFF0000.
DWORD ArgbOf(COLORREF c) {
  return 0xFF000000u | (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
}

// Multiplying by 257 spreads 0..255 exactly over Pango's 0..65535.
guint16 Channel16(DWORD argb, int shift) { return static_cast<guint16>(((argb >> shift) & 0xFF) * 257); }

void SetArgb(cairo_t* cr, DWORD argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        ((argb >> 24) & 0xFF) / 255.0);
}

std::string FamilyOf(const std::wstring& face) {
  // Skins and chat lines name Windows faces; fontconfig falls back (CJK included) for missing ones.
  std::string family = face.empty() ? std::string() : Utf8::FromWide(face) + ",";
  return family + "WenQuanYi Micro Hei,sans-serif";
}

PangoFontDescription* FontOf(const RichCharFormat& f) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, FamilyOf(f.face).c_str());
  // An absolute size is in device units, so the pixel height applies as it is: 180 twips make 12
  // pixels. The lower bound of 1 covers a zero or negative height.
  pango_font_description_set_absolute_size(desc, std::max(1, TwipsToPixels(f.height)) * PANGO_SCALE);
  if (f.effects & CFE_BOLD) pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
  if (f.effects & CFE_ITALIC) pango_font_description_set_style(desc, PANGO_STYLE_ITALIC);
  return desc;
}

// Limits the attribute to the bytes [from, to) and gives it to the list, which owns it from then
// on.
void Insert(PangoAttrList* list, PangoAttribute* attr, int from, int to) {
  attr->start_index = static_cast<guint>(from);
  attr->end_index = static_cast<guint>(to);
  pango_attr_list_insert(list, attr);
}

// Accepts printable ASCII without space, angle brackets and double quote, so a URL ends where, for
// example, Chinese text follows directly.
bool IsUrlChar(wchar_t ch) { return ch > 0x20 && ch < 0x7F && ch != L'<' && ch != L'>' && ch != L'"'; }

// Only the text is lowered, so the prefix itself must be given in lower case.
bool StartsWithNoCase(const std::wstring& text, size_t at, const wchar_t* prefix) {
  for (size_t i = 0; prefix[i]; ++i)
    if (at + i >= text.size() || static_cast<wchar_t>(std::towlower(text[at + i])) != prefix[i]) return false;
  return true;
}

// [start, end) character ranges of the URLs in text.
std::vector<std::pair<int, int>> FindUrls(const std::wstring& text) {
  std::vector<std::pair<int, int>> found;
  static const wchar_t* const kStarts[] = {L"http://", L"https://", L"ftp://", L"www."};
  for (size_t i = 0; i < text.size();) {
    bool hit = false;
    if (i == 0 || !IsUrlChar(text[i - 1])) {
      for (const wchar_t* start : kStarts) {
        if (!StartsWithNoCase(text, i, start)) continue;
        size_t end = i;
        while (end < text.size() && IsUrlChar(text[end])) ++end;
        if (end > i + std::wcslen(start)) {
          found.emplace_back(static_cast<int>(i), static_cast<int>(end));
          i = end;
          hit = true;
        }
        break;
      }
    }
    if (!hit) ++i;
  }
  return found;
}

// Turns a line's natural height into its spaced height. With a natural height of 16, rule 1 gives
// 24 and rule 2 gives 32; rule 3 is a minimum, rule 4 an exact height. Rule 5 counts in twentieths
// of a line, so a spacing of 30 gives 16 * 30 / 20 = 24.
int LineHeight(const RichParaFormat& p, int natural) {
  const int spacing = TwipsToPixels(p.lineSpacing);
  switch (p.lineSpacingRule) {
    case 1: return natural * 3 / 2;
    case 2: return natural * 2;
    case 3: return std::max(natural, spacing);
    case 4: return spacing > 0 ? spacing : natural;
    case 5: return p.lineSpacing > 0 ? static_cast<int>(natural * p.lineSpacing / 20) : natural;
    default: return natural;
  }
}

}  // namespace

// The paragraph owns its layout. Cache and placed list share paragraphs, so this runs when the
// last of them lets go.
CRichEditLayout::Paragraph::~Paragraph() {
  if (layout) g_object_unref(layout);
}

CRichEditLayout::CRichEditLayout() {
  m_context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(m_context, 96);
}

CRichEditLayout::~CRichEditLayout() {
  m_placed.clear();
  m_cache.clear();
  if (m_context) g_object_unref(m_context);
}

// Makes the layout of one paragraph, independent of where it stands in the document, which is what
// lets equal paragraphs share it. The steps are text and formats, byte offsets, attributes, then
// wrapping and line positions.
std::shared_ptr<CRichEditLayout::Paragraph> CRichEditLayout::Build(const CRichEditModel& model,
                                                                   const CRichEditModel::Span& span, int width,
                                                                   std::vector<SIZE> sizes,
                                                                   const RichEditLook& look) {
  auto p = std::make_shared<Paragraph>();
  p->text = model.GetText(span.start, span.end);
  p->formats.reserve(p->text.size());
  for (int i = span.start; i < span.end; ++i) p->formats.push_back(static_cast<std::uint32_t>(model.FormatAt(i)));
  // The end mark's format, or at the end of the text the one for insertion, becomes the base font.
  // It gives an empty paragraph its height.
  p->endFormat = static_cast<std::uint32_t>(span.end < model.Length() ? model.FormatAt(span.end)
                                                                       : model.FormatForInsertion(span.end));
  p->para = model.ParaFormat(model.ParagraphIndexOf(span.start));
  p->objectSizes = std::move(sizes);

  std::string utf8;
  p->byteOffsets.reserve(p->text.size() + 1);
  // Records the byte at which each character starts. A text of one, two and three byte characters
  // yields 0, 1, 3 and, with the entry added after the loop, 6.
  for (wchar_t ch : p->text) {
    p->byteOffsets.push_back(static_cast<int>(utf8.size()));
    Utf8::AppendUtf8(std::wstring_view(&ch, 1), utf8);
  }
  // The extra last entry makes the position behind the last character valid too.
  p->byteOffsets.push_back(static_cast<int>(utf8.size()));

  p->layout = pango_layout_new(m_context);
  pango_layout_set_text(p->layout, utf8.c_str(), static_cast<int>(utf8.size()));
  PangoFontDescription* base = FontOf(model.FormatOfIndex(static_cast<int>(p->endFormat)));
  pango_layout_set_font_description(p->layout, base);
  // The layout keeps its own copy of the description.
  pango_font_description_free(base);

  PangoAttrList* attrs = pango_attr_list_new();
  std::vector<std::pair<int, int>> urls;
  if (look.autoUrl) urls = FindUrls(p->text);
  const int n = static_cast<int>(p->text.size());
  size_t object = 0;
  // Walks runs of equal format index, so attributes are added per run and not per character.
  for (int i = 0; i < n;) {
    int j = i + 1;
    while (j < n && p->formats[static_cast<size_t>(j)] == p->formats[static_cast<size_t>(i)]) ++j;
    const RichCharFormat& f = model.FormatOfIndex(static_cast<int>(p->formats[static_cast<size_t>(i)]));
    const int from = p->byteOffsets[static_cast<size_t>(i)], to = p->byteOffsets[static_cast<size_t>(j)];
    Insert(attrs, pango_attr_font_desc_new(FontOf(f)), from, to);
    const DWORD color = (f.effects & CFE_AUTOCOLOR) ? look.textColor : ArgbOf(f.color);
    Insert(attrs, pango_attr_foreground_new(Channel16(color, 16), Channel16(color, 8), Channel16(color, 0)), from, to);
    if (f.effects & (CFE_UNDERLINE | CFE_LINK)) Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), from, to);
    if (f.effects & CFE_STRIKEOUT) Insert(attrs, pango_attr_strikethrough_new(TRUE), from, to);
    i = j;
  }
  // Added after the run attributes: at an equal start Pango lets the later one win, so the link
  // colour replaces the text colour.
  for (auto [from, to] : urls) {
    const int a = p->byteOffsets[static_cast<size_t>(from)], b = p->byteOffsets[static_cast<size_t>(to)];
    const DWORD c = look.linkColor;
    Insert(attrs, pango_attr_foreground_new(Channel16(c, 16), Channel16(c, 8), Channel16(c, 0)), a, b);
    Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), a, b);
  }
  for (int i = 0; i < n; ++i) {
    if (p->text[static_cast<size_t>(i)] != CRichEditModel::kObjectChar || object >= p->objectSizes.size()) continue;
    // Sizes are used up in text order, one per object character, so the caller must collect them
    // in that same order.
    const SIZE s = p->objectSizes[object++];
    // The box stands on the baseline, since negative y points up in Pango. cx and cy are taken as
    // pixels.
    PangoRectangle box{0, -static_cast<int>(s.cy) * PANGO_SCALE, static_cast<int>(s.cx) * PANGO_SCALE,
                       static_cast<int>(s.cy) * PANGO_SCALE};
    Insert(attrs, pango_attr_shape_new(&box, &box), p->byteOffsets[static_cast<size_t>(i)],
           p->byteOffsets[static_cast<size_t>(i) + 1]);
  }
  pango_layout_set_attributes(p->layout, attrs);
  pango_attr_list_unref(attrs);

  p->indent = std::max(0, TwipsToPixels(p->para.startIndent));
  const int right = std::max(0, TwipsToPixels(p->para.rightIndent));
  if (look.wrap && width > 0) {
    // The width is kept at 1 or more because Pango reads a negative one as no wrapping. A width of
    // 100 with indents of 20 and 90 would give -10.
    pango_layout_set_width(p->layout, std::max(1, width - p->indent - right) * PANGO_SCALE);
    pango_layout_set_wrap(p->layout, PANGO_WRAP_WORD_CHAR);
  }
  switch (p->para.alignment) {
    case PFA_CENTER: pango_layout_set_alignment(p->layout, PANGO_ALIGN_CENTER); break;
    case PFA_RIGHT: pango_layout_set_alignment(p->layout, PANGO_ALIGN_RIGHT); break;
    default: break;
  }

  int y = std::max(0, TwipsToPixels(p->para.spaceBefore));
  PangoLayoutIter* iter = pango_layout_get_iter(p->layout);
  // Even an empty layout has one line, so lines is never empty; the code that uses lines.back() or
  // clamps to the last line relies on it.
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    // Top is rounded down and bottom up, so the pixel height covers the whole logical line.
    const int naturalTop = PANGO_PIXELS_FLOOR(logical.y);
    const int natural = std::max(1, PANGO_PIXELS_CEIL(logical.y + logical.height) - naturalTop);
    const int baselineInLine = PANGO_PIXELS(pango_layout_iter_get_baseline(iter)) - naturalTop;
    const int height = LineHeight(p->para, natural);
    // Extra room of the line spacing goes above the text, so the text sits on the line's bottom.
    const int extra = std::max(0, height - natural);
    // With y = 10, natural height 16, spaced height 24 and the baseline 13 below the natural top,
    // the baseline lands at 10 + 8 + 13 = 31.
    p->lines.push_back(Line{y, height, y + extra + baselineInLine, PANGO_PIXELS(logical.x)});
    y += height;
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  p->height = y + std::max(0, TwipsToPixels(p->para.spaceAfter));
  return p;
}

// Brings the placed list in line with the model, at little cost when only a part has changed. It
// returns early if neither the model's revision nor the compared settings differ.
void CRichEditLayout::Update(const CRichEditModel& model, int width, const RichEditLook& look) {
  // Without wrapping the width has no influence, so it is fixed at 0 and a resize causes no new
  // layout.
  if (!look.wrap) width = 0;
  const bool sameLook = width == m_width && look.textColor == m_lookKey && look.autoUrl == m_lookAuto &&
                        look.wrap == m_lookWrap;
  if (model.Revision() == m_revision && sameLook) return;
  // Paragraphs ending before the first change keep their layouts and places.
  const int changedFrom = model.TakeChangedFrom();
  // The cache key covers content but neither width nor look, so layouts made under other settings
  // must not be found again.
  if (!sameLook) m_cache.clear();
  m_revision = model.Revision();
  m_width = width;
  m_lookKey = look.textColor;
  m_lookAuto = look.autoUrl;
  m_lookWrap = look.wrap;
  m_look = look;

  const std::vector<CRichEditModel::Span>& spans = model.Paragraphs();
  std::vector<Placed> placed;
  placed.reserve(spans.size());
  size_t reused = 0;
  if (sameLook) {
    // end is the position of the end mark, and the strict comparison requires that mark to lie
    // before the change as well. The last placed paragraph is left out here and goes through the
    // cache lookup.
    while (reused < m_placed.size() && reused < spans.size() && reused + 1 < m_placed.size() &&
           spans[reused].end < changedFrom && m_placed[reused].start == spans[reused].start)
      placed.push_back(m_placed[reused++]);
  }
  std::vector<std::uint64_t> keys(m_placedKeys.begin(), m_placedKeys.begin() + static_cast<std::ptrdiff_t>(reused));

  const std::wstring& text = model.Text();
  const std::vector<std::uint32_t>& formats = model.CharFormats();
  int y = reused ? placed.back().top + placed.back().paragraph->height : 0;
  int lines = reused ? placed.back().firstLine + static_cast<int>(placed.back().paragraph->lines.size()) : 0;
  for (size_t index = reused; index < spans.size(); ++index) {
    const CRichEditModel::Span& span = spans[index];
    std::vector<SIZE> sizes;
    std::uint64_t key = 1469598103934665603ull;
    // The unsigned multiplication may wrap. A collision does no harm, because the key merely
    // selects candidates that are then compared in full.
    auto mix = [&key](std::uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    for (int i = span.start; i < span.end; ++i) {
      const wchar_t ch = text[static_cast<size_t>(i)];
      // The character fills the upper 32 bits and its format index the lower ones, so a change of
      // either alters the key.
      mix(static_cast<std::uint64_t>(ch) << 32 | formats[static_cast<size_t>(i)]);
      if (ch == CRichEditModel::kObjectChar) {
        SIZEL extent;
        const RichObject* o = model.ObjectAt(i);
        if (o && o->object) o->object->GetExtent(DVASPECT_CONTENT, &extent);
        sizes.push_back(SIZE{extent.cx, extent.cy});
        // An object that changes its size needs a new layout, although its character stays the
        // same.
        mix(static_cast<std::uint64_t>(extent.cx) << 32 | static_cast<std::uint32_t>(extent.cy));
      }
    }
    // This has to be the same choice Build makes for endFormat, or a cached paragraph would not
    // match its own text.
    const int endFormat = span.end < model.Length() ? model.FormatAt(span.end) : model.FormatForInsertion(span.end);
    mix(static_cast<std::uint64_t>(endFormat));
    const RichParaFormat& para = model.ParaFormat(static_cast<int>(index));

    std::shared_ptr<Paragraph> found;
    auto range = m_cache.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
      const Paragraph& c = *it->second;
      // The order matters: the lengths are compared first, so the comparison of the formats stays
      // within the range of this span.
      if (c.endFormat != static_cast<std::uint32_t>(endFormat) || !(c.para == para) || c.objectSizes.size() != sizes.size() ||
          c.text.size() != static_cast<size_t>(span.end - span.start) ||
          text.compare(static_cast<size_t>(span.start), c.text.size(), c.text) != 0 ||
          !std::equal(c.formats.begin(), c.formats.end(), formats.begin() + span.start))
        continue;
      bool same = true;
      for (size_t k = 0; same && k < sizes.size(); ++k)
        same = c.objectSizes[k].cx == sizes[k].cx && c.objectSizes[k].cy == sizes[k].cy;
      if (same) {
        found = it->second;  // layouts never change: a paragraph may share one
        break;
      }
    }
    if (!found) {
      found = Build(model, span, width, std::move(sizes), look);
      m_cache.emplace(key, found);
    }
    keys.push_back(key);
    placed.push_back(Placed{found, y, span.start, lines});
    y += found->height;
    lines += static_cast<int>(found->lines.size());
  }
  // The old list is replaced only now, since the kept entries and keys were read from it.
  m_placed.swap(placed);
  m_placedKeys.swap(keys);
  // Layouts no paragraph uses any more go, now and then, so the cache stays near the text's size.
  if (m_cache.size() > 2 * m_placed.size() + 64) {
    // With 100 paragraphs this happens above 264 entries. The keys run parallel to the placed
    // list, so the cache is refilled without hashing again.
    m_cache.clear();
    for (size_t i = 0; i < m_placed.size(); ++i) m_cache.emplace(m_placedKeys[i], m_placed[i].paragraph);
  }
  m_height = y;
  m_lineCount = lines;
}

// Finds the paragraph at a content height: the one before the first whose top lies below y. For
// tops 0, 20 and 40, y = 25 gives the second. Heights above or below the text give the first or
// last paragraph, an empty list nullptr.
const CRichEditLayout::Placed* CRichEditLayout::PlacedAt(int y) const {
  if (m_placed.empty()) return nullptr;
  auto it = std::upper_bound(m_placed.begin(), m_placed.end(), y, [](int v, const Placed& p) { return v < p.top; });
  if (it == m_placed.begin()) return &m_placed.front();
  return &*(it - 1);
}

// Relies on the placed list having the model's paragraph order, which holds after Update; an index
// outside the list gives nullptr.
const CRichEditLayout::Placed* CRichEditLayout::PlacedOf(const CRichEditModel& model, int position) const {
  const int index = model.ParagraphIndexOf(position);
  if (index < 0 || index >= static_cast<int>(m_placed.size())) return nullptr;
  return &m_placed[static_cast<size_t>(index)];
}

int CRichEditLayout::LineOfByte(const Paragraph& p, int byte) const {
  int line = 0, x = 0;
  pango_layout_index_to_line_x(p.layout, byte, FALSE, &line, &x);
  return std::clamp(line, 0, static_cast<int>(p.lines.size()) - 1);
}

// Maps a content point to the nearest text position: paragraph by height, line by its top,
// character by Pango. Points above or below the text fall on its first or last line.
int CRichEditLayout::PositionAt(POINT point) const {
  const Placed* placed = PlacedAt(point.y);
  if (!placed) return 0;
  const Paragraph& p = *placed->paragraph;
  const int y = point.y - placed->top;
  size_t line = 0;
  while (line + 1 < p.lines.size() && y >= p.lines[line + 1].top) ++line;
  PangoLayoutLine* pl = pango_layout_get_line_readonly(p.layout, static_cast<int>(line));
  if (!pl) return placed->start;
  int index = 0, trailing = 0;
  // Pango wants x from the line's own left edge, so both the indent and the alignment offset are
  // subtracted.
  pango_layout_line_x_to_index(pl, (point.x - p.indent - p.lines[line].x) * PANGO_SCALE, &index, &trailing);
  auto it = std::lower_bound(p.byteOffsets.begin(), p.byteOffsets.end(), index);
  int offset = static_cast<int>(it - p.byteOffsets.begin());
  // A hit on the far half of a character means the position after it. In a text with offsets 0, 1,
  // 4 and 5, byte 1 with trailing set gives character 1 + 1 = 2.
  offset += trailing > 0 ? 1 : 0;
  offset = std::clamp(offset, 0, static_cast<int>(p.text.size()));
  return placed->start + offset;
}

// Gives a bar one pixel wide and as high as the whole line, spacing included. If the position has
// no placed paragraph, a default height of 16 is used.
RECT CRichEditLayout::CaretRect(const CRichEditModel& model, int position) const {
  const Placed* placed = PlacedOf(model, position);
  if (!placed) return RECT{0, 0, 1, 16};
  const Paragraph& p = *placed->paragraph;
  const int offset = std::clamp(position - placed->start, 0, static_cast<int>(p.text.size()));
  const int byte = p.byteOffsets[static_cast<size_t>(offset)];
  PangoRectangle strong;
  pango_layout_get_cursor_pos(p.layout, byte, &strong, nullptr);
  const Line& line = p.lines[static_cast<size_t>(LineOfByte(p, byte))];
  // The cursor position is relative to the layout and already contains the alignment offset, so
  // only the indent is added.
  const int x = p.indent + PANGO_PIXELS(strong.x);
  const int top = placed->top + line.top;
  return RECT{x, top, x + 1, top + line.height};
}

// Counts lines over the whole document: the paragraph's first line plus the line within it.
int CRichEditLayout::LineOf(const CRichEditModel& model, int position) const {
  const Placed* placed = PlacedOf(model, position);
  if (!placed) return 0;
  const Paragraph& p = *placed->paragraph;
  const int offset = std::clamp(position - placed->start, 0, static_cast<int>(p.text.size()));
  return placed->firstLine + LineOfByte(p, p.byteOffsets[static_cast<size_t>(offset)]);
}

// Puts the object's bottom on the baseline, matching the box Build reserved: baseline 50 and
// height 20 give a top of 30. A position without an object gives an empty rectangle.
RECT CRichEditLayout::ObjectRect(const CRichEditModel& model, int position) const {
  const RichObject* object = model.ObjectAt(position);
  const Placed* placed = PlacedOf(model, position);
  if (!object || !placed) return RECT{};
  const Paragraph& p = *placed->paragraph;
  const int offset = position - placed->start;
  if (offset < 0 || offset >= static_cast<int>(p.text.size())) return RECT{};
  const int byte = p.byteOffsets[static_cast<size_t>(offset)];
  PangoRectangle pos;
  pango_layout_index_to_pos(p.layout, byte, &pos);
  const Line& line = p.lines[static_cast<size_t>(LineOfByte(p, byte))];
  SIZEL extent;
  object->object->GetExtent(DVASPECT_CONTENT, &extent);
  const int left = p.indent + PANGO_PIXELS(pos.x);
  const int bottom = placed->top + line.baseline;
  return RECT{left, bottom - static_cast<LONG>(extent.cy), left + static_cast<LONG>(extent.cx), bottom};
}

// Draws the visible paragraphs, each with selection first, then text, then objects, and the caret
// last over everything. scrollY is the content height scrolled out at the top.
void CRichEditLayout::Paint(cairo_t* cr, const CRichEditModel& model, POINT origin, int scrollY, const RECT& clip,
                            bool focused, bool showCaret) {
  if (m_placed.empty()) return;
  const int selMin = model.SelMin(), selMax = model.SelMax();
  // Converts the clip's top to content height: 100 with origin 20 and scroll 300 is 380.
  const Placed* first = PlacedAt(clip.top - origin.y + scrollY);
  cairo_save(cr);
  for (const Placed* placed = first; placed < m_placed.data() + m_placed.size(); ++placed) {
    const int top = origin.y - scrollY + placed->top;
    // Tops only grow down the list, so nothing after this paragraph can be visible.
    if (top >= clip.bottom) break;
    const Paragraph& p = *placed->paragraph;
    if (top + p.height <= clip.top) continue;
    const int x = origin.x + p.indent;
    const int start = placed->start, end = start + static_cast<int>(p.text.size());

    // Selection behind the text; a selected end mark shows as a small block.
    if (selMax > selMin && selMax > start && selMin <= end) {
      // The selection is cut to this paragraph, as it may start before it or end after it.
      const int a = std::clamp(selMin - start, 0, static_cast<int>(p.text.size()));
      const int b = std::clamp(selMax - start, 0, static_cast<int>(p.text.size()));
      SetArgb(cr, focused ? m_look.selectionColor : m_look.inactiveSelectionColor);
      for (size_t li = 0; li < p.lines.size(); ++li) {
        PangoLayoutLine* pl = pango_layout_get_line_readonly(p.layout, static_cast<int>(li));
        int* ranges = nullptr;
        int count = 0;
        // The ranges are pairs of start and end in layout units, relative to the layout and not
        // the line, so the line's x is not added below. Text of mixed direction can yield several
        // pairs; the array is ours to free.
        pango_layout_line_get_x_ranges(pl, p.byteOffsets[static_cast<size_t>(a)], p.byteOffsets[static_cast<size_t>(b)],
                                       &ranges, &count);
        for (int r = 0; r < count; ++r)
          cairo_rectangle(cr, x + PANGO_PIXELS(ranges[2 * r]), top + p.lines[li].top,
                          PANGO_PIXELS(ranges[2 * r + 1] - ranges[2 * r]), p.lines[li].height);
        g_free(ranges);
      }
      if (selMax > end && end < model.Length()) {
        const RECT caret = CaretRect(model, end);
        // caret.left already includes the indent, hence origin.x here and not x.
        cairo_rectangle(cr, origin.x + caret.left, top + p.lines.back().top, 4, p.lines.back().height);
      }
      // The rectangles form one path and are filled together, so a translucent colour isn't laid
      // twice where they overlap.
      cairo_fill(cr);
    }

    for (size_t li = 0; li < p.lines.size(); ++li) {
      const int lineTop = top + p.lines[li].top;
      if (lineTop >= clip.bottom || lineTop + p.lines[li].height <= clip.top) continue;
      PangoLayoutLine* pl = pango_layout_get_line_readonly(p.layout, static_cast<int>(li));
      // Pango draws a single line from the left end of its baseline, so the alignment offset has
      // to be added by hand.
      cairo_move_to(cr, x + p.lines[li].x, top + p.lines[li].baseline);
      pango_cairo_show_layout_line(cr, pl);
    }

    for (int i = 0; i < static_cast<int>(p.text.size()); ++i) {
      if (p.text[static_cast<size_t>(i)] != CRichEditModel::kObjectChar) continue;
      const RichObject* object = model.ObjectAt(start + i);
      if (!object || !object->object) continue;
      RECT r = ObjectRect(model, start + i);
      // ObjectRect answers in content coordinates; this moves the rectangle to where it is
      // painted.
      OffsetRect(&r, origin.x, origin.y - scrollY);
      if (r.bottom <= clip.top || r.top >= clip.bottom) continue;
      ComPtr<IViewObject> view;
      if (SUCCEEDED(object->object->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(view.Put()))) && view)
        view->Draw(DVASPECT_CONTENT, DCOfCairo(cr), &r);
      if (start + i >= selMin && start + i < selMax) {
        DWORD c = focused ? m_look.selectionColor : m_look.inactiveSelectionColor;
        // The object covers the selection painted behind it, so its own mark goes on top at alpha
        // 0x80, about half, and leaves the object visible.
        SetArgb(cr, (c & 0x00FFFFFF) | 0x80000000);
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_fill(cr);
      }
    }
  }
  if (showCaret) {
    RECT caret = CaretRect(model, model.Caret());
    OffsetRect(&caret, origin.x, origin.y - scrollY);
    SetArgb(cr, 0xFF000000);
    cairo_rectangle(cr, caret.left, caret.top, 1, caret.bottom - caret.top);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}
