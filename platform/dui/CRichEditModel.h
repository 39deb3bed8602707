// The content of a rich edit: characters addressed by position, a format per character, a format
// per paragraph, the embedded objects and the selection. A paragraph ends with '\r' (the last one
// has no end mark); an embedded object is one U+FFFC character. Plain logic without a display;
// the control lays the content out and paints it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dui/RichEditApi.h"
#include "platform/ole/ComPtr.h"

struct RichCharFormat {
  std::wstring face;
  LONG height = 180;  // twips
  COLORREF color = 0;
  // CFE_BOLD, CFE_ITALIC, CFE_UNDERLINE, CFE_STRIKEOUT, CFE_LINK, CFE_AUTOCOLOR
  DWORD effects = CFE_AUTOCOLOR;
  bool operator==(const RichCharFormat&) const = default;
};

struct RichParaFormat {
  LONG startIndent = 0;  // twips
  LONG rightIndent = 0;
  LONG offset = 0;
  WORD alignment = PFA_LEFT;
  LONG spaceBefore = 0;
  LONG spaceAfter = 0;
  BYTE lineSpacingRule = 0;
  LONG lineSpacing = 0;
  bool operator==(const RichParaFormat&) const = default;
};

struct RichObject {
  ComPtr<IOleObject> object;
  CLSID clsid{};
  DWORD aspect = DVASPECT_CONTENT;
  DWORD flags = 0;
  DWORD user = 0;
};

class CRichEditModel {
 public:
  static constexpr wchar_t kObjectChar = 0xFFFC;
  static constexpr wchar_t kParagraphEnd = L'\r';

  struct Span {
    int start = 0;  // first character
    int end = 0;    // the end mark's position (or Length() for the last paragraph)
  };

  CRichEditModel();

  int Length() const { return static_cast<int>(m_text.size()); }
  const std::wstring& Text() const { return m_text; }
  // The characters of [first, last), both clamped to the text.
  std::wstring GetText(int first, int last) const;
  // Bumped by every change of text, formats or objects.
  std::uint64_t Revision() const { return m_revision; }
  // The first position a change touched since the last call (Length() + 1 when nothing changed);
  // everything before it is as it was, positions included. For the one layout of the content.
  int TakeChangedFrom() const;
  const std::vector<std::uint32_t>& CharFormats() const { return m_charFormats; }

  // Replaces [first, last) by text in the character format of that index. CR LF and LF become one
  // '\r', NUL and U+FFFC are dropped. Objects of the range are released. Returns the number of
  // characters inserted. The selection follows the text (see AdjustPosition).
  int Replace(int first, int last, std::wstring_view text, int format);
  // Puts object at position as one U+FFFC character.
  bool InsertObject(int position, RichObject object, int format);
  void Clear();

  // Character formats: a table of distinct formats, one index per character.
  int AddFormat(const RichCharFormat& format);
  const RichCharFormat& FormatOfIndex(int index) const { return m_formats[static_cast<size_t>(index)]; }
  void SetDefaultFormat(const RichCharFormat& format) {
    m_defaultFormat = AddFormat(format);
    Changed(0);
  }
  int DefaultFormat() const { return m_defaultFormat; }
  // The format of the character at position (the default one where there is none).
  int FormatAt(int position) const;
  // The format new text at position takes: the character before it, else the one at it.
  int FormatForInsertion(int position) const;
  // Sets the attributes of mask (CFM_*) of [first, last) to those of values.
  void ApplyFormat(int first, int last, DWORD mask, const RichCharFormat& values);
  // The format of the first character of [first, last); *uniform gets the CFM_* bits that are
  // the same over the whole range.
  RichCharFormat RangeFormat(int first, int last, DWORD* uniform) const;

  // Paragraphs, in text order.
  const std::vector<Span>& Paragraphs() const;
  int ParagraphIndexOf(int position) const;
  const RichParaFormat& ParaFormat(int paragraph) const;
  // Sets the attributes of mask (PFM_*) of every paragraph that [first, last] touches (a
  // non-empty range ending at a paragraph's start leaves that paragraph out).
  void ApplyParaFormat(int first, int last, DWORD mask, const RichParaFormat& values);

  // Objects, in text order.
  int ObjectCount() const { return static_cast<int>(m_objects.size()); }
  int ObjectPosition(int index) const;  // -1 when there is no such object
  const RichObject* ObjectAt(int position) const;

  // Selection: the anchor and the active end (caret).
  int Anchor() const { return m_anchor; }
  int Caret() const { return m_caret; }
  int SelMin() const { return m_anchor < m_caret ? m_anchor : m_caret; }
  int SelMax() const { return m_anchor < m_caret ? m_caret : m_anchor; }
  void SetSelection(int anchor, int caret);

  // The whole state, for undo. Objects are shared with the snapshot (counted references).
  struct Snapshot {
    std::wstring text;
    std::vector<std::uint32_t> charFormats;
    std::vector<std::uint32_t> paraFormats;
    std::uint32_t lastParaFormat = 0;
    std::map<int, RichObject> objects;
    int anchor = 0;
    int caret = 0;
  };
  Snapshot Save() const;
  void Restore(const Snapshot& snapshot);

 private:
  int Clamp(int position) const;
  int AddParaFormat(const RichParaFormat& format);
  // The paragraph format index of the paragraph holding position.
  std::uint32_t ParaIndexAt(int position) const;
  int AdjustPosition(int position, int first, int last, int inserted) const;
  // Drops the objects of [first, last) and moves those behind by delta.
  void ShiftObjects(int first, int last, int delta);
  void Changed(int from) {
    ++m_revision;
    m_spansRevision = ~std::uint64_t{0};
    if (from < m_changedFrom) m_changedFrom = from;
  }

  std::wstring m_text;
  std::vector<std::uint32_t> m_charFormats;  // one per character
  std::vector<std::uint32_t> m_paraFormats;  // one per character; read at the end marks
  std::uint32_t m_lastParaFormat = 0;        // the last paragraph's (it has no end mark)
  std::map<int, RichObject> m_objects;       // by position
  std::vector<RichCharFormat> m_formats;
  std::vector<RichParaFormat> m_paraTable;
  int m_defaultFormat = 0;
  int m_anchor = 0;
  int m_caret = 0;
  std::uint64_t m_revision = 1;
  mutable std::vector<Span> m_spans;
  mutable std::uint64_t m_spansRevision = 0;
  mutable int m_changedFrom = 0;
};
