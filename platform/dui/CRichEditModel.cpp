/*
 * Edits a text held as parallel arrays: each character has an index into a table of character
 * formats and one into a table of paragraph formats, while embedded objects sit in a map keyed by
 * position. Replace and InsertObject change text, indices, objects and selection together, so
 * these stay aligned. A paragraph's format is read from its end mark, or from m_lastParaFormat for
 * the last paragraph, which has no mark. Edits finish by calling Changed, and Paragraphs rebuilds
 * its spans when m_revision differs from the one it last saw.
 */
#include "platform/dui/CRichEditModel.h"

#include <algorithm>

namespace {

// Folds CR LF, lone LF and lone CR into a single CR, so L"a\r\nb\nc" becomes L"a\rb\rc". NUL and
// kObjectChar are dropped, because a placeholder arriving as plain text would have no entry in
// m_objects.
std::wstring NormalizeInput(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t ch = text[i];
    if (ch == L'\r') {
      out += L'\r';
      if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else if (ch == L'\n') {
      out += L'\r';
    } else if (ch != 0 && ch != CRichEditModel::kObjectChar) {
      out += ch;
    }
  }
  return out;
}

}  // namespace

CRichEditModel::CRichEditModel() {
  // Index 0 exists in both tables from the start; ParaFormat falls back on it for a paragraph
  // number out of range.
  m_formats.push_back(RichCharFormat{});
  m_paraTable.push_back(RichParaFormat{});
}

int CRichEditModel::Clamp(int position) const { return std::clamp(position, 0, Length()); }

std::wstring CRichEditModel::GetText(int first, int last) const {
  first = Clamp(first);
  last = Clamp(last);
  if (last <= first) return std::wstring();
  return m_text.substr(static_cast<size_t>(first), static_cast<size_t>(last - first));
}

// Drops objects in [first, last) and moves those from last onwards by delta. With first equal to
// last nothing is dropped, which is how an insertion uses it.
void CRichEditModel::ShiftObjects(int first, int last, int delta) {
  m_objects.erase(m_objects.lower_bound(first), m_objects.lower_bound(last));
  if (delta == 0) return;
  std::vector<std::map<int, RichObject>::node_type> behind;
  // All nodes are taken out before one goes back: with objects at 4 and 5 and delta 1, moving 4
  // first would collide with the key 5.
  for (auto it = m_objects.lower_bound(last); it != m_objects.end();) behind.push_back(m_objects.extract(it++));
  for (auto& node : behind) {
    node.key() += delta;
    m_objects.insert(std::move(node));
  }
}

// Carries a position across an edit. Replacing 2..5 by four characters keeps 2 at 2, sends 3 and 5
// to 6, and 7 to 8. A position exactly at first stays, so a caret at the insertion point ends up
// before the new text.
int CRichEditModel::AdjustPosition(int position, int first, int last, int inserted) const {
  if (position <= first) return position;
  if (position < last) return first + inserted;
  return position - (last - first) + inserted;
}

// Searches forward for the end mark that closes the paragraph; a mark at position itself counts.
std::uint32_t CRichEditModel::ParaIndexAt(int position) const {
  const size_t end = m_text.find(kParagraphEnd, static_cast<size_t>(Clamp(position)));
  return end == std::wstring::npos ? m_lastParaFormat : m_paraFormats[end];
}

// Returns the number of characters inserted after normalizing, which can be less than text.size().
// The limits may come in either order; format must be an index from AddFormat.
int CRichEditModel::Replace(int first, int last, std::wstring_view text, int format) {
  first = Clamp(first);
  last = Clamp(last);
  if (last < first) std::swap(first, last);
  const std::wstring insert = NormalizeInput(text);
  if (insert.empty() && first == last) return 0;
  // Read before the text changes, since the edit may remove the mark that holds it. Inserted marks
  // take this format, so splitting a paragraph gives both halves the same one. Deleting a mark
  // instead joins two paragraphs under the format of the later one.
  const std::uint32_t para = ParaIndexAt(first);
  const auto n = static_cast<int>(insert.size());
  const auto f = static_cast<size_t>(first), l = static_cast<size_t>(last);

  // Objects: the replaced ones go, the ones behind move.
  ShiftObjects(first, last, n - (last - first));

  m_text.replace(f, l - f, insert);
  m_charFormats.erase(m_charFormats.begin() + static_cast<std::ptrdiff_t>(f),
                      m_charFormats.begin() + static_cast<std::ptrdiff_t>(l));
  m_charFormats.insert(m_charFormats.begin() + static_cast<std::ptrdiff_t>(f), insert.size(),
                       static_cast<std::uint32_t>(format));
  m_paraFormats.erase(m_paraFormats.begin() + static_cast<std::ptrdiff_t>(f),
                      m_paraFormats.begin() + static_cast<std::ptrdiff_t>(l));
  m_paraFormats.insert(m_paraFormats.begin() + static_cast<std::ptrdiff_t>(f), insert.size(), para);

  m_anchor = AdjustPosition(m_anchor, first, last, n);
  m_caret = AdjustPosition(m_caret, first, last, n);
  Changed(first);
  return n;
}

bool CRichEditModel::InsertObject(int position, RichObject object, int format) {
  if (!object.object) return false;
  position = Clamp(position);
  const std::uint32_t para = ParaIndexAt(position);
  // Frees the key at position, so the emplace below can't meet an object already there.
  ShiftObjects(position, position, 1);
  m_objects.emplace(position, std::move(object));
  // Written straight into the text, as Replace would filter this character out.
  m_text.insert(static_cast<size_t>(position), 1, kObjectChar);
  m_charFormats.insert(m_charFormats.begin() + position, static_cast<std::uint32_t>(format));
  m_paraFormats.insert(m_paraFormats.begin() + position, para);
  m_anchor = AdjustPosition(m_anchor, position, position, 1);
  m_caret = AdjustPosition(m_caret, position, position, 1);
  Changed(position);
  return true;
}

// Leaves the format tables and m_lastParaFormat alone, so the one empty paragraph that remains
// keeps its format.
void CRichEditModel::Clear() {
  m_objects.clear();
  m_text.clear();
  m_charFormats.clear();
  m_paraFormats.clear();
  m_anchor = m_caret = 0;
  Changed(0);
}

int CRichEditModel::TakeChangedFrom() const {
  const int from = m_changedFrom;
  // One past the last valid position stands for "nothing changed". Reading resets the value, so a
  // second reader would miss the change.
  m_changedFrom = Length() + 1;
  return from;
}

// Equal formats share one entry, and entries are only ever appended, so an index once handed out
// keeps its meaning.
int CRichEditModel::AddFormat(const RichCharFormat& format) {
  for (size_t i = 0; i < m_formats.size(); ++i)
    if (m_formats[i] == format) return static_cast<int>(i);
  m_formats.push_back(format);
  return static_cast<int>(m_formats.size() - 1);
}

int CRichEditModel::AddParaFormat(const RichParaFormat& format) {
  for (size_t i = 0; i < m_paraTable.size(); ++i)
    if (m_paraTable[i] == format) return static_cast<int>(i);
  m_paraTable.push_back(format);
  return static_cast<int>(m_paraTable.size() - 1);
}

int CRichEditModel::FormatAt(int position) const {
  if (position < 0 || position >= Length()) return m_defaultFormat;
  return static_cast<int>(m_charFormats[static_cast<size_t>(position)]);
}

// New text continues the format of the character before it; at position 0 it takes that of the
// first character.
int CRichEditModel::FormatForInsertion(int position) const {
  position = Clamp(position);
  if (position > 0) return FormatAt(position - 1);
  if (Length() > 0) return FormatAt(0);
  return m_defaultFormat;
}

namespace {

void Merge(RichCharFormat& into, DWORD mask, const RichCharFormat& values) {
  if (mask & CFM_FACE) into.face = values.face;
  if (mask & CFM_SIZE) into.height = values.height;
  if (mask & CFM_COLOR) {
    into.color = values.color;
    // The automatic flag travels with the colour: setting an explicit colour has to clear it too.
    into.effects = (into.effects & ~CFE_AUTOCOLOR) | (values.effects & CFE_AUTOCOLOR);
  }
  for (DWORD bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT, CFM_LINK})
    if (mask & bit) into.effects = (into.effects & ~bit) | (values.effects & bit);  // CFE_x == CFM_x
}

DWORD SameBits(const RichCharFormat& a, const RichCharFormat& b) {
  DWORD same = 0;
  if (a.face == b.face) same |= CFM_FACE;
  if (a.height == b.height) same |= CFM_SIZE;
  if (a.color == b.color && (a.effects & CFE_AUTOCOLOR) == (b.effects & CFE_AUTOCOLOR)) same |= CFM_COLOR;
  for (DWORD bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT, CFM_LINK})
    if ((a.effects & bit) == (b.effects & bit)) same |= bit;
  return same;
}

constexpr DWORD kAllCharBits = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
                               CFM_STRIKEOUT | CFM_LINK;

}  // namespace

void CRichEditModel::ApplyFormat(int first, int last, DWORD mask, const RichCharFormat& values) {
  first = Clamp(first);
  last = Clamp(last);
  if (first >= last) return;
  std::map<std::uint32_t, std::uint32_t> mapped;  // old index -> new index
  for (int i = first; i < last; ++i) {
    std::uint32_t& index = m_charFormats[static_cast<size_t>(i)];
    auto it = mapped.find(index);
    // Each distinct old format is merged once, so a long run in one format costs a single table
    // search.
    if (it == mapped.end()) {
      RichCharFormat merged = m_formats[index];
      Merge(merged, mask, values);
      it = mapped.emplace(index, static_cast<std::uint32_t>(AddFormat(merged))).first;
    }
    index = it->second;
  }
  Changed(first);
}

// Returns the first character's format; uniform receives the mask bits on which the whole range
// agrees. An empty range reports all bits and the format that inserted text would get.
RichCharFormat CRichEditModel::RangeFormat(int first, int last, DWORD* uniform) const {
  first = Clamp(first);
  last = Clamp(last);
  DWORD same = kAllCharBits;
  if (first >= last) {
    if (uniform) *uniform = same;
    return m_formats[static_cast<size_t>(FormatForInsertion(first))];
  }
  const RichCharFormat& head = m_formats[m_charFormats[static_cast<size_t>(first)]];
  for (int i = first + 1; i < last && same; ++i) same &= SameBits(head, m_formats[m_charFormats[static_cast<size_t>(i)]]);
  if (uniform) *uniform = same;
  return head;
}

const std::vector<CRichEditModel::Span>& CRichEditModel::Paragraphs() const {
  if (m_spansRevision == m_revision) return m_spans;
  m_spans.clear();
  int start = 0;
  for (int i = 0; i < Length(); ++i) {
    if (m_text[static_cast<size_t>(i)] == kParagraphEnd) {
      m_spans.push_back(Span{start, i});
      start = i + 1;
    }
  }
  // The last span is added even when empty: L"a\r" gives {0, 1} and {2, 2}, so there is always at
  // least one paragraph.
  m_spans.push_back(Span{start, Length()});
  m_spansRevision = m_revision;
  return m_spans;
}

// A position on an end mark belongs to the paragraph it closes. The binary search works because
// span ends ascend.
int CRichEditModel::ParagraphIndexOf(int position) const {
  const std::vector<Span>& spans = Paragraphs();
  position = Clamp(position);
  // The first paragraph whose end mark lies at or after position.
  auto it = std::lower_bound(spans.begin(), spans.end(), position,
                             [](const Span& s, int p) { return s.end < p; });
  if (it == spans.end()) return static_cast<int>(spans.size()) - 1;
  return static_cast<int>(it - spans.begin());
}

const RichParaFormat& CRichEditModel::ParaFormat(int paragraph) const {
  const std::vector<Span>& spans = Paragraphs();
  if (paragraph < 0 || paragraph >= static_cast<int>(spans.size())) return m_paraTable[0];
  const Span& s = spans[static_cast<size_t>(paragraph)];
  const std::uint32_t index = s.end < Length() ? m_paraFormats[static_cast<size_t>(s.end)] : m_lastParaFormat;
  return m_paraTable[index];
}

void CRichEditModel::ApplyParaFormat(int first, int last, DWORD mask, const RichParaFormat& values) {
  first = Clamp(first);
  last = Clamp(last);
  if (last < first) std::swap(first, last);
  const int from = ParagraphIndexOf(first);
  int to = ParagraphIndexOf(last);
  const std::vector<Span>& spans = Paragraphs();
  const int changedFrom = spans[static_cast<size_t>(from)].start;
  // A range that stops right at a paragraph's start leaves that one out: in L"ab\rcd", 0..3
  // touches only the first. An empty range still formats the paragraph it stands in.
  if (last > first && to > from && spans[static_cast<size_t>(to)].start == last) --to;
  for (int p = from; p <= to; ++p) {
    // A copy, because AddParaFormat may reallocate the table that ParaFormat's reference points
    // into.
    RichParaFormat f = ParaFormat(p);
    if (mask & PFM_STARTINDENT) f.startIndent = values.startIndent;
    if (mask & PFM_RIGHTINDENT) f.rightIndent = values.rightIndent;
    if (mask & PFM_OFFSET) f.offset = values.offset;
    if (mask & PFM_ALIGNMENT) f.alignment = values.alignment;
    if (mask & PFM_SPACEBEFORE) f.spaceBefore = values.spaceBefore;
    if (mask & PFM_SPACEAFTER) f.spaceAfter = values.spaceAfter;
    if (mask & PFM_LINESPACING) {
      f.lineSpacingRule = values.lineSpacingRule;
      f.lineSpacing = values.lineSpacing;
    }
    const auto index = static_cast<std::uint32_t>(AddParaFormat(f));
    const Span& s = spans[static_cast<size_t>(p)];
    if (s.end < Length()) m_paraFormats[static_cast<size_t>(s.end)] = index;
    else m_lastParaFormat = index;
  }
  // Reported from the start of the first paragraph rather than from first, as the format affects
  // the whole of it.
  Changed(changedFrom);
}

// Objects are numbered in text order; the walk through the map is linear in index.
int CRichEditModel::ObjectPosition(int index) const {
  if (index < 0 || index >= ObjectCount()) return -1;
  auto it = m_objects.begin();
  std::advance(it, index);
  return it->first;
}

const RichObject* CRichEditModel::ObjectAt(int position) const {
  auto it = m_objects.find(position);
  return it == m_objects.end() ? nullptr : &it->second;
}

// The anchor may lie behind the caret; the order is kept, not sorted.
void CRichEditModel::SetSelection(int anchor, int caret) {
  m_anchor = Clamp(anchor);
  m_caret = Clamp(caret);
}

// The format tables are left out: they only grow, so the saved indices still fit when restored.
CRichEditModel::Snapshot CRichEditModel::Save() const {
  return Snapshot{m_text, m_charFormats, m_paraFormats, m_lastParaFormat, m_objects, m_anchor, m_caret};
}

void CRichEditModel::Restore(const Snapshot& snapshot) {
  m_text = snapshot.text;
  m_charFormats = snapshot.charFormats;
  m_paraFormats = snapshot.paraFormats;
  m_lastParaFormat = snapshot.lastParaFormat;
  m_objects = snapshot.objects;
  // Clamped after the text is back, so the limit is the restored length.
  m_anchor = Clamp(snapshot.anchor);
  m_caret = Clamp(snapshot.caret);
  Changed(0);
}
