/*
 * Implements the rich edit control: it turns input, clipboard data and program calls into changes
 * of the model, and lays out, scrolls and paints the result. An edit usually saves a snapshot for
 * undo, replaces text in the model, places the caret and ends in Changed, which only marks the
 * layout as out of date. Whatever needs lines or coordinates calls EnsureLayout first, and that
 * lays the content out through SetPos. UserInsert and UserDelete respect the read-only state, and
 * UserInsert the text limit too; SetText and ReplaceSel apply neither. Between edits,
 * m_pendingFormat keeps the format chosen for the next insertion at the caret, and m_bTyping tells
 * whether the last undo step belongs to a run of typing.
 */
#include "platform/dui/CRichEditUI.h"

#include <cairo.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"
#include "platform/dui/CRichEditServices.h"
#include "platform/dui/CScrollBarUI.h"
#include "platform/win32/Bitmap.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/TextInputBackend.h"
#include "platform/win32/Utf8.h"

namespace {

// An inch has 1440 twips and 96 pixels at the standard resolution, and 1440 / 96 = 15. A font of
// 12 pixels is thus 180 twips high.
constexpr int kTwipsPerPixel = 15;
// Each step is a snapshot of the complete content, so this number bounds the memory undo can take.
constexpr size_t kUndoSteps = 50;
// Pixels per wheel notch; LineUp and LineDown move a third of it, 16 pixels.
constexpr int kWheelStep = 48;

// The placeholder characters mean nothing outside the model, so they are taken out of text that
// goes to the clipboard.
std::wstring WithoutObjects(std::wstring text) {
  text.erase(std::remove(text.begin(), text.end(), CRichEditModel::kObjectChar), text.end());
  return text;
}

// Only blanks, tabs, paragraph ends and objects separate words. Punctuation belongs to the word: a
// double click in "a,b" selects all three characters.
bool IsWordChar(wchar_t ch) {
  return ch != L' ' && ch != L'\t' && ch != CRichEditModel::kParagraphEnd && ch != CRichEditModel::kObjectChar;
}

// The private clipboard format in which a copy keeps what its OLE callback made of the selection.
UINT MarkupClipboardFormat() {
  // Registering the same name gives the same number in every process of the session, so a copy
  // from one running instance can be pasted into another. The static keeps it to one registration
  // per process.
  static const UINT format = RegisterClipboardFormatW(L"RichEditOleMarkup");
  return format;
}

HGLOBAL TextHandle(const std::wstring& text) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (memory) std::wmemcpy(static_cast<wchar_t*>(GlobalLock(memory)), text.c_str(), text.size());
  return memory;
}

HGLOBAL Utf8Handle(const std::wstring& text) {
  const std::string utf8 = Utf8::FromWide(text);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, utf8.size() + 1);
  if (memory) std::copy(utf8.begin(), utf8.end(), static_cast<char*>(GlobalLock(memory)));
  return memory;
}

// Once SetClipboardData succeeds the system owns the handle and it must not be freed here; after a
// failure it is still ours. A bitmap is a GDI object and needs DeleteObject, the other formats are
// global memory. Null data is skipped, so a failed allocation only leaves that one format out.
void SetOrFree(UINT format, HANDLE data) {
  if (data && !SetClipboardData(format, data)) {
    if (format == CF_BITMAP) DeleteObject(data);
    else GlobalFree(data);
  }
}

// Gives null for a file that is missing, empty or not decodable as an image; SetOrFree then leaves
// the bitmap format out.
HBITMAP BitmapFromFile(const std::wstring& path) {
  std::ifstream in(Utf8::FromWide(path), std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  TImageInfo* image = bytes.empty() ? nullptr : CRenderEngine::LoadImage(bytes);
  if (!image) return nullptr;
  HBITMAP bitmap = CreateBitmapFromSurface(image->surface);
  CRenderEngine::FreeImage(image);
  return bitmap;
}

}  // namespace

CRichEditUI::CRichEditUI() : m_services(std::make_unique<CRichEditServices>(*this)) {
  m_dwBackColor = 0xFFFFFFFF;
}

CRichEditUI::~CRichEditUI() {
  // The timers refer to this control by pointer, so they have to stop before it is gone.
  if (m_pManager) m_pManager->KillTimer(this);
  CloseObjects();
}

void CRichEditUI::CloseObjects() {
  // Objects may outlive the edit (a caller's reference): they must stop calling its host.
  auto closeAll = [](const std::map<int, RichObject>& objects) {
    for (const auto& [position, object] : objects)
      if (object.object) object.object->Close(0);
  };
  // Save returns a copy, so the loop does not run over the model's own map while objects are being
  // closed.
  closeAll(m_model.Save().objects);
  // An object deleted from the text lives on in the undo snapshots and is closed there too. One
  // that occurs in several snapshots receives Close more than once.
  for (const CRichEditModel::Snapshot& s : m_undo) closeAll(s.objects);
  m_undo.clear();
  m_model.Clear();
  m_callback.Reset();
}

void* CRichEditUI::GetInterface(LPCTSTR pstrName) {
  // The pointer returned is a CRichEditUI pointer turned into void*, so the caller must cast it
  // back to exactly that type.
  if (std::wcscmp(pstrName, L"RichEdit") == 0) return this;
  return CContainerUI::GetInterface(pstrName);
}

UINT CRichEditUI::GetControlFlags() const { return IsEnabled() ? (UIFLAG_TABSTOP | UIFLAG_SETCURSOR) : 0; }

ITextServices* CRichEditUI::GetTextServices() const { return m_services->TextServices(); }
ITextHost* CRichEditUI::GetTextHost() const { return m_services->TextHost(); }
IRichEditOle* CRichEditUI::GetRichEditOle() const { return m_services->RichEditOle(); }
IDropTarget* CRichEditUI::GetTxDropTarget() const { return m_services->DropTarget(); }

bool CRichEditUI::SetOleCallback(IRichEditOleCallback* callback) {
  // A null callback switches the hook off: Copy and DeliverData test for it and then handle plain
  // text alone.
  m_callback = ComPtr<IRichEditOleCallback>(callback);
  return true;
}

LRESULT CRichEditUI::TxSendMessage(UINT msg, WPARAM wParam, LPARAM lParam, HRESULT* result) {
  bool known = false;
  const LRESULT r = m_services->Dispatch(msg, wParam, lParam, &known);
  if (result) *result = known ? S_OK : S_FALSE;
  return r;
}

// ---- Look and behaviour ------------------------------------------------------------------------

void CRichEditUI::SetReadOnly(bool bReadOnly) {
  m_bReadOnly = bReadOnly;
  Invalidate();
}

void CRichEditUI::SetWordWrap(bool bWordWrap) {
  m_look.wrap = bWordWrap;
  Relayout();
}

void CRichEditUI::SetAutoURLDetect(bool bAutoDetect) {
  m_look.autoUrl = bAutoDetect;
  Relayout();
}

void CRichEditUI::SetFont(int index) {
  m_iFont = index;
  // Marks the font as open again so that the index is looked up. Without a manager, or if it does
  // not know the index, the font stays open and DoInit tries once more.
  m_bFontResolved = false;
  ResolveDefaultFont();
}

void CRichEditUI::SetFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) {
  // Starts from the present default so that attributes without a parameter here, such as colour
  // and strikeout, survive.
  RichCharFormat f = m_model.FormatOfIndex(m_model.DefaultFormat());
  f.face = pStrFontName ? pStrFontName : L"";
  // The size is in pixels and at least 1, so 0 or a negative size gives 15 twips.
  f.height = std::max(1, nSize) * kTwipsPerPixel;
  f.effects = (f.effects & ~(CFE_BOLD | CFE_UNDERLINE | CFE_ITALIC)) | (bBold ? CFE_BOLD : 0) |
              (bUnderline ? CFE_UNDERLINE : 0) | (bItalic ? CFE_ITALIC : 0);
  m_model.SetDefaultFormat(f);
  m_bFontResolved = true;
  Relayout();
}

void CRichEditUI::ResolveDefaultFont() {
  // Runs until a font is set and then does nothing: SetFont by name and SetDefaultCharFormat both
  // set the flag, so an explicit choice is not overwritten by the manager's font.
  if (m_bFontResolved || !m_pManager) return;
  const TFontInfo* info = m_pManager->GetFontInfo(m_iFont);
  if (!info) return;
  SetFont(info->name, info->size, info->bold, info->underline, info->italic);
}

void CRichEditUI::SetTextColor(DWORD dwTextColor) {
  m_dwTextColor = dwTextColor;
  m_look.textColor = dwTextColor;
  Relayout();
}

void CRichEditUI::SetTextPadding(RECT rc) {
  m_rcTextPadding = rc;
  Relayout();
}

// Zero or less selects the default of 65536 characters. Only UserInsert enforces the limit; text
// already present is not cut when it is lowered.
void CRichEditUI::SetLimitText(int iChars) { m_nLimitText = iChars > 0 ? iChars : 65536; }

// Returns the previous mask, so a caller can switch notifications off and put the old mask back
// later.
DWORD CRichEditUI::SetEventMask(DWORD dwEventMask) { return std::exchange(m_dwEventMask, dwEventMask); }

bool CRichEditUI::SetDropAcceptFile(bool bAccept) {
  m_bAcceptDrops = bAccept;
  return true;
}

// ---- Text ----------------------------------------------------------------------------------------

CDuiString CRichEditUI::GetText() const { return CDuiString(m_model.Text()); }

void CRichEditUI::SetText(LPCTSTR pstrText) {
  m_model.Clear();
  m_pendingFormat = -1;
  m_model.Replace(0, 0, pstrText ? pstrText : L"", m_model.DefaultFormat());
  m_model.SetSelection(0, 0);
  // The snapshots describe the old content, so undo cannot lead back past a SetText. Passing false
  // to Changed means no text-changed notification goes out.
  m_undo.clear();
  Changed(false);
}

CDuiString CRichEditUI::GetTextRange(long nStartChar, long nEndChar) const {
  if (nEndChar < 0) nEndChar = m_model.Length();
  return CDuiString(m_model.GetText(nStartChar, nEndChar));
}

void CRichEditUI::ReplaceSel(LPCTSTR lpszNewText, bool bCanUndo) {
  // Without a snapshot the replacement has no undo step of its own, and the next Undo goes back to
  // the step before it, taking this change along.
  if (bCanUndo) SaveUndo(false);
  const int first = m_model.SelMin(), last = m_model.SelMax();
  int format = m_pendingFormat;
  // Replacing a selection takes the format of its first character. At a bare caret a pending
  // format comes first, then the format of the neighbouring character.
  if (first < last) format = m_model.FormatAt(first);
  else if (format < 0) format = m_model.FormatForInsertion(first);
  // The model normalises the text, so n can be smaller than the length passed in: "a", CR, LF, "b"
  // inserts 3 characters. The caret has to be placed by n.
  const int n = m_model.Replace(first, last, lpszNewText ? lpszNewText : L"", format);
  m_model.SetSelection(first + n, first + n);
  m_pendingFormat = -1;
  Changed(false);
}

long CRichEditUI::InsertText(long nInsertAfterChar, LPCTSTR lpstrText, bool bCanUndo) {
  // Works through the selection, so the caret moves to the end of the inserted text and that
  // position is returned. A negative position means the end of the text.
  SetSel(nInsertAfterChar, nInsertAfterChar);
  ReplaceSel(lpstrText, bCanUndo);
  return m_model.Caret();
}

long CRichEditUI::AppendText(LPCTSTR lpstrText, bool bCanUndo) {
  // With both ends negative SetSel puts the caret behind the last character, so ReplaceSel inserts
  // there without replacing anything.
  SetSel(-1, -1);
  ReplaceSel(lpstrText, bCanUndo);
  return m_model.Caret();
}

void CRichEditUI::Clear() {
  // Removes the selected text only; unlike SetText it leaves the rest of the content and the undo
  // steps in place.
  if (m_bReadOnly || m_model.SelMin() == m_model.SelMax()) return;
  ReplaceSel(L"", true);
}

// ---- Selection -----------------------------------------------------------------------------------

void CRichEditUI::GetSel(CHARRANGE& cr) const {
  cr.cpMin = m_model.SelMin();
  cr.cpMax = m_model.SelMax();
}

void CRichEditUI::GetSel(long& nStartChar, long& nEndChar) const {
  nStartChar = m_model.SelMin();
  nEndChar = m_model.SelMax();
}

int CRichEditUI::SetSel(CHARRANGE& cr) { return SetSel(cr.cpMin, cr.cpMax); }

int CRichEditUI::SetSel(long nStartChar, long nEndChar) {
  const int length = m_model.Length();
  // The end is settled before the start because a negative start is taken from it. In a text of 10
  // characters, (0, -1) gives 0 to 10, (3, 99) gives 3 to 10 and (-1, -1) gives a caret at 10.
  if (nEndChar < 0 || nEndChar > length) nEndChar = length;
  if (nStartChar < 0) nStartChar = nEndChar;
  m_model.SetSelection(nStartChar, nEndChar);
  // The pending format belongs to the old caret place, and a run of typing ends when the caret
  // moves, so the next character typed starts a new undo step.
  m_pendingFormat = -1;
  m_bTyping = false;
  Invalidate();
  return m_model.SelMax();
}

int CRichEditUI::SetSelNone() {
  m_model.SetSelection(m_model.Caret(), m_model.Caret());
  Invalidate();
  return m_model.Caret();
}

CDuiString CRichEditUI::GetSelText() const { return CDuiString(m_model.GetText(m_model.SelMin(), m_model.SelMax())); }

// ---- Formats -------------------------------------------------------------------------------------

namespace {

// Merges the attributes named in dwMask into base and keeps the others. With bold and italic in
// the mask but only bold in dwEffects, an italic and underlined base becomes bold and underlined:
// italic was named and is therefore switched off.
RichCharFormat FromCharFormat(const CHARFORMAT2W& cf, const RichCharFormat& base) {
  RichCharFormat f = base;
  // A name that fills the array may lack its terminator, so the length is bounded by LF_FACESIZE.
  if (cf.dwMask & CFM_FACE) f.face.assign(cf.szFaceName, wcsnlen(cf.szFaceName, LF_FACESIZE));
  if (cf.dwMask & CFM_SIZE) f.height = cf.yHeight;
  if (cf.dwMask & CFM_COLOR) {
    f.color = cf.crTextColor;
    // The automatic colour has no mask bit handled separately; it travels with CFM_COLOR. Setting
    // a plain colour thus turns it off, unless dwEffects asks for it.
    f.effects = (f.effects & ~CFE_AUTOCOLOR) | (cf.dwEffects & CFE_AUTOCOLOR);
  }
  f.effects = (f.effects & ~(cf.dwMask & (CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_LINK))) |
              (cf.dwEffects & cf.dwMask & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_LINK));
  return f;
}

// Fills in the fields whatever the mask says; a caller must look at dwMask to know which of them
// hold for the whole range.
void ToCharFormat(const RichCharFormat& f, DWORD mask, CHARFORMAT2W& cf) {
  cf.dwMask = mask;
  cf.dwEffects = f.effects;
  cf.yHeight = f.height;
  cf.crTextColor = f.color;
  // The array is zeroed and at most LF_FACESIZE - 1 characters are copied, so a longer name is cut
  // and still terminated.
  std::fill(std::begin(cf.szFaceName), std::end(cf.szFaceName), L'\0');
  std::wcsncpy(cf.szFaceName, f.face.c_str(), LF_FACESIZE - 1);
  cf.wWeight = (f.effects & CFE_BOLD) ? 700 : 400;
}

// A larger structure is accepted and its extra fields are ignored. A smaller one is refused, since
// reading or writing the full set of fields would run past its end.
bool SizeOk(UINT cbSize, size_t expected) { return cbSize >= expected; }

}  // namespace

DWORD CRichEditUI::GetDefaultCharFormat(CHARFORMAT2W& cf) const {
  if (!SizeOk(cf.cbSize, sizeof(CHARFORMAT2W))) return 0;
  constexpr DWORD all = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_LINK;
  ToCharFormat(m_model.FormatOfIndex(m_model.DefaultFormat()), all, cf);
  return cf.dwMask;
}

bool CRichEditUI::SetDefaultCharFormat(const CHARFORMAT2W& cf) {
  if (!SizeOk(cf.cbSize, sizeof(CHARFORMAT2W))) return false;
  m_model.SetDefaultFormat(FromCharFormat(cf, m_model.FormatOfIndex(m_model.DefaultFormat())));
  // Counts as an explicit font choice, so ResolveDefaultFont will not replace it later with the
  // manager's font.
  m_bFontResolved = true;
  Changed(false);
  return true;
}

DWORD CRichEditUI::GetSelectionCharFormat(CHARFORMAT2W& cf) const {
  if (!SizeOk(cf.cbSize, sizeof(CHARFORMAT2W))) return 0;
  DWORD uniform = 0;
  RichCharFormat f = m_model.RangeFormat(m_model.SelMin(), m_model.SelMax(), &uniform);
  // At a bare caret the pending format is what the next character will get, so a toolbar that asks
  // right after pressing "bold" sees it.
  if (m_model.SelMin() == m_model.SelMax() && m_pendingFormat >= 0) f = m_model.FormatOfIndex(m_pendingFormat);
  ToCharFormat(f, uniform, cf);
  return uniform;
}

bool CRichEditUI::SetSelectionCharFormat(const CHARFORMAT2W& cf) {
  if (!SizeOk(cf.cbSize, sizeof(CHARFORMAT2W))) return false;
  const int first = m_model.SelMin(), last = m_model.SelMax();
  // There is no character to change at a bare caret, so the format is kept for the next insertion.
  // Building on an earlier pending format lets calls add up: bold, then italic, leaves both set.
  // Moving the caret discards it.
  if (first == last) {
    const int base = m_pendingFormat >= 0 ? m_pendingFormat : m_model.FormatForInsertion(first);
    m_pendingFormat = m_model.AddFormat(FromCharFormat(cf, m_model.FormatOfIndex(base)));
    return true;
  }
  // An empty format can serve as the base here because ApplyFormat takes only the attributes in
  // the mask and leaves the others of each character alone.
  m_model.ApplyFormat(first, last, cf.dwMask, FromCharFormat(cf, RichCharFormat{}));
  Changed(false);
  return true;
}

DWORD CRichEditUI::GetParaFormat(PARAFORMAT2& pf) const {
  if (!SizeOk(pf.cbSize, sizeof(PARAFORMAT2))) return 0;
  // Describes the paragraph where the selection starts, even if the selection runs on into
  // paragraphs with other formats.
  const RichParaFormat& p = m_model.ParaFormat(m_model.ParagraphIndexOf(m_model.SelMin()));
  pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_SPACEBEFORE | PFM_SPACEAFTER |
              PFM_LINESPACING;
  pf.dxStartIndent = p.startIndent;
  pf.dxRightIndent = p.rightIndent;
  pf.dxOffset = p.offset;
  pf.wAlignment = p.alignment;
  pf.dySpaceBefore = p.spaceBefore;
  pf.dySpaceAfter = p.spaceAfter;
  pf.bLineSpacingRule = p.lineSpacingRule;
  pf.dyLineSpacing = p.lineSpacing;
  return pf.dwMask;
}

bool CRichEditUI::SetParaFormat(const PARAFORMAT2& pf) {
  if (!SizeOk(pf.cbSize, sizeof(PARAFORMAT2))) return false;
  RichParaFormat values;
  values.startIndent = pf.dxStartIndent;
  values.rightIndent = pf.dxRightIndent;
  values.offset = pf.dxOffset;
  // A structure that leaves the alignment at zero is read as left aligned; like the other values
  // it takes effect only if its bit is in dwMask.
  values.alignment = pf.wAlignment ? pf.wAlignment : PFA_LEFT;
  values.spaceBefore = pf.dySpaceBefore;
  values.spaceAfter = pf.dySpaceAfter;
  values.lineSpacingRule = pf.bLineSpacingRule;
  values.lineSpacing = pf.dyLineSpacing;
  m_model.ApplyParaFormat(m_model.SelMin(), m_model.SelMax(), pf.dwMask, values);
  Changed(false);
  return true;
}

// ---- Editing -------------------------------------------------------------------------------------

void CRichEditUI::SaveUndo(bool typing) {
  // Has to be called before the change, as it stores the state to return to. Typing "abc" saves
  // one snapshot, before the "a", so one Undo removes all three. The test for an empty list
  // matters after SetText, which clears the steps but leaves m_bTyping as it was.
  if (typing && m_bTyping && !m_undo.empty()) return;  // one step for a run of typing
  m_undo.push_back(m_model.Save());
  while (m_undo.size() > kUndoSteps) m_undo.pop_front();
  // Any other kind of edit sets this to false and thereby ends the run.
  m_bTyping = typing;
}

bool CRichEditUI::Undo() {
  if (m_undo.empty()) return false;
  m_model.Restore(m_undo.back());
  m_undo.pop_back();
  // Without this, typing after an Undo would count as part of the earlier run and get no snapshot
  // of its own.
  m_bTyping = false;
  m_pendingFormat = -1;
  Changed(true);
  return true;
}

bool CRichEditUI::UserInsert(const std::wstring& input) {
  if (m_bReadOnly) return false;
  std::wstring text;
  // Control characters other than tab and line breaks are dropped. A single-line edit stops at the
  // first line break, so pasting "one", LF, "two" enters "one".
  for (wchar_t ch : input) {
    if ((ch == L'\r' || ch == L'\n') && !m_bMultiLine) break;
    if (ch == L'\t' || ch == L'\r' || ch == L'\n' || (ch >= 0x20 && ch != 0x7F)) text += ch;
  }
  const int first = m_model.SelMin(), last = m_model.SelMax();
  // Characters about to be replaced count as free room: with a limit of 10, a length of 10 and 3
  // selected, 3 may be entered. The lower bound of 0 is needed because SetText can fill in more
  // than the limit.
  const int room = std::max(0, m_nLimitText - (m_model.Length() - (last - first)));
  if (static_cast<int>(text.size()) > room) text.resize(static_cast<size_t>(room));
  // Nothing to insert at a bare caret is no edit, so no undo step is wasted on it. With a
  // selection the edit goes on and removes the selected text.
  if (text.empty() && first == last) return false;
  // One character at a bare caret is treated as typing and can join a run; longer text or a
  // replaced selection gets a step to itself.
  SaveUndo(text.size() == 1 && first == last);
  int format = m_pendingFormat >= 0 ? m_pendingFormat : m_model.FormatForInsertion(first);
  if (first < last) format = m_model.FormatAt(first);
  const int n = m_model.Replace(first, last, text, format);
  m_model.SetSelection(first + n, first + n);
  m_pendingFormat = -1;
  // Must come before ScrollCaret, which relies on the dirty mark to lay out the new text before it
  // measures the caret.
  Changed(true);
  ScrollCaret();
  return true;
}

void CRichEditUI::UserDelete(bool forward) {
  if (m_bReadOnly) return;
  int first = m_model.SelMin(), last = m_model.SelMax();
  // A selection is deleted as it is, whatever the direction. Otherwise one character goes, the
  // next or the previous one; at the matching end of the text the range stays empty and nothing is
  // saved or reported.
  if (first == last) {
    if (forward) last = std::min(m_model.Length(), last + 1);
    else first = std::max(0, first - 1);
  }
  if (first == last) return;
  SaveUndo(false);
  // The text is empty, so no character takes the format passed here.
  m_model.Replace(first, last, L"", m_model.DefaultFormat());
  m_model.SetSelection(first, first);
  Changed(true);
  ScrollCaret();
}

bool CRichEditUI::InsertObjectAt(LONG cp, REOBJECT* object) {
  if (!object || !object->poleobj) return false;
  int position = cp;
  // This value is itself negative, so it has to be tested before the range check. The object then
  // replaces the selection; with an explicit position the selected text stays.
  if (cp == REO_CP_SELECTION) {
    const int first = m_model.SelMin(), last = m_model.SelMax();
    if (first < last) m_model.Replace(first, last, L"", m_model.DefaultFormat());
    position = first;
  } else if (cp < 0 || cp > m_model.Length()) {
    return false;
  }
  RichObject entry;
  entry.object = ComPtr<IOleObject>(object->poleobj);
  entry.clsid = object->clsid;
  entry.aspect = object->dvaspect;
  entry.flags = object->dwFlags;
  entry.user = object->dwUser;
  const int format = m_pendingFormat >= 0 ? m_pendingFormat : m_model.FormatForInsertion(position);
  if (!m_model.InsertObject(position, std::move(entry), format)) return false;
  // An object takes up one character, so inserted at 5 it leaves the caret at 6. For an explicit
  // position the model adjusts the selection itself.
  if (cp == REO_CP_SELECTION) m_model.SetSelection(position + 1, position + 1);
  m_pendingFormat = -1;
  Changed(false);
  return true;
}

void CRichEditUI::Copy() {
  const int first = m_model.SelMin(), last = m_model.SelMax();
  if (first == last) return;
  RichEditData data;
  data.text = WithoutObjects(m_model.GetText(first, last));
  // The callback sees the plain text and may change it, add markup or name a picture file. It runs
  // before the clipboard is opened, so the clipboard is not held while outside code works.
  if (m_callback) {
    const CHARRANGE range{first, last};
    m_callback->GetClipboardData(&range, RECO_COPY, &data);
  }
  HWND owner = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
  if (!OpenClipboard(owner)) return;
  // Drops the old content in its other formats too, so a reader cannot pick up a stale format next
  // to the new text.
  EmptyClipboard();
  SetOrFree(CF_UNICODETEXT, TextHandle(data.text));
  if (!data.markup.empty()) SetOrFree(MarkupClipboardFormat(), Utf8Handle(data.markup));
  if (!data.picturePath.empty()) SetOrFree(CF_BITMAP, BitmapFromFile(data.picturePath));
  CloseClipboard();
}

void CRichEditUI::Cut() {
  if (m_bReadOnly) return;
  Copy();
  UserDelete(true);
}

// Common end of paste and drop. The callback can refuse the data with a failure code, or answer
// S_OK with markup, in which case the markup goes out in a notice and nothing is inserted here. In
// the remaining cases the plain text is entered as if typed by the user, with its filter and
// limit.
void CRichEditUI::DeliverData(RichEditData& data, DWORD reco) {
  if (m_bReadOnly) return;
  if (m_callback) {
    const HRESULT hr = m_callback->QueryAcceptData(&data, reco, TRUE);
    if (FAILED(hr)) return;
    if (hr == S_OK && !data.markup.empty()) {
      NMOLEMARKUP notice;
      notice.nmhdr.hwndFrom = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
      notice.nmhdr.idFrom = reinterpret_cast<UINT_PTR>(GetTextServices());
      notice.nmhdr.code = EN_OLEMARKUP;
      // Points into data.markup, so a receiver that needs it after the message returns must copy
      // it.
      notice.markup = data.markup.c_str();
      // A window named by the callback takes precedence over the control's own. With neither, the
      // markup is not delivered.
      HWND to = data.notifyWindow ? data.notifyWindow : notice.nmhdr.hwndFrom;
      if (to) ::SendMessageW(to, WM_NOTIFY, notice.nmhdr.idFrom, reinterpret_cast<LPARAM>(&notice));
      return;
    }
  }
  if (!data.text.empty()) UserInsert(data.text);
}

void CRichEditUI::Paste() {
  if (m_bReadOnly) return;
  RichEditData data;
  HWND owner = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
  if (!OpenClipboard(owner)) return;
  // Clipboard handles belong to the system and may not be used after CloseClipboard, so the
  // contents are copied into data while it is open.
  if (HANDLE text = GetClipboardData(CF_UNICODETEXT)) data.text = static_cast<const wchar_t*>(GlobalLock(text));
  if (HANDLE markup = GetClipboardData(MarkupClipboardFormat()))
    data.markup = Utf8::ToWide(static_cast<const char*>(GlobalLock(markup)));
  CloseClipboard();
  // Comes after closing, so the callback and the window receiving the notice are free to open the
  // clipboard themselves.
  DeliverData(data, RECO_PASTE);
}

void CRichEditUI::PasteSpecial(UINT uClipFormat) {
  // A request for text skips the private markup and the callback and enters the characters only;
  // other formats take the normal paste.
  if (uClipFormat != CF_UNICODETEXT && uClipFormat != CF_TEXT) {
    Paste();
    return;
  }
  std::wstring text;
  // CF_TEXT is asked for as Unicode too: nothing the user copied is lost to a code page.
  if (GetClipboardUnicodeText(m_pManager ? m_pManager->GetPaintWindow() : nullptr, text)) UserInsert(text);
}

bool CRichEditUI::CanPaste(UINT nFormat) const {
  if (m_bReadOnly) return false;
  // Format 0 asks whether Paste would find anything it reads: text or the private markup.
  if (nFormat == 0) return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(MarkupClipboardFormat());
  return IsClipboardFormatAvailable(nFormat == CF_TEXT ? CF_UNICODETEXT : nFormat);
}

// ---- Lines and scrolling -------------------------------------------------------------------------

RECT CRichEditUI::TextRect() const {
  // The area left for text after inset, padding and a visible scroll bar. For an item 200 wide
  // with inset 2 and padding 4 on both sides and a bar of 16, it runs from 6 to 178. It depends on
  // the bar being shown, so it is valid only once the layout is current.
  RECT rc = m_rcItem;
  rc.left += m_rcInset.left + m_rcTextPadding.left;
  rc.top += m_rcInset.top + m_rcTextPadding.top;
  rc.right -= m_rcInset.right + m_rcTextPadding.right;
  rc.bottom -= m_rcInset.bottom + m_rcTextPadding.bottom;
  if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) rc.right -= m_pVerticalScrollBar->GetFixedWidth();
  // A control smaller than its margins gives an empty rectangle, not one with negative size.
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

void CRichEditUI::Relayout(bool objectsChanged) {
  // An object can change its size without any change in the model, so what was laid out before has
  // to be discarded altogether.
  if (objectsChanged) m_layout.Reset();
  // Only marks the layout, so a series of changes costs a single layout at the next query or
  // paint.
  m_bLayoutDirty = true;
  Invalidate();
}

void CRichEditUI::EnsureLayout() const {
  if (!m_bLayoutDirty) return;
  // The layout is a cache of the content, so const queries such as GetLineCount may bring it up to
  // date.
  auto* self = const_cast<CRichEditUI*>(this);
  if (m_rcItem.right > m_rcItem.left && m_rcItem.bottom > m_rcItem.top) {
    self->SetPos(m_rcItem, false);
  } else {
    // A control without an area yet is laid out with width 0, so that line and position queries
    // work before it is placed.
    self->m_layout.Update(m_model, 0, m_look);
    m_bLayoutDirty = false;
  }
}

void CRichEditUI::Changed(bool byUser) {
  // Last step of a change. The notification is sent only for edits by the user, so a parent that
  // sets the text itself does not get its own change back.
  m_bModified = true;
  Relayout();
  if (byUser && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_TEXTCHANGED);
}

int CRichEditUI::GetLineCount() const {
  EnsureLayout();
  // An empty text still counts as one line.
  return std::max(1, m_layout.LineCount());
}

long CRichEditUI::LineFromChar(long nIndex) const {
  EnsureLayout();
  return m_layout.LineOf(m_model, nIndex < 0 ? m_model.Caret() : nIndex);
}

POINT CRichEditUI::PosFromChar(UINT nChar) const {
  EnsureLayout();
  const RECT rc = TextRect();
  const RECT caret = m_layout.CaretRect(m_model, static_cast<int>(nChar));
  // The layout measures from the top of the content, so the scroll offset is taken off: with the
  // text area at 10, scrolled by 48, a caret at 64 appears at 26. CharFromPos does the reverse.
  return POINT{rc.left + caret.left, rc.top - GetScrollPos().cy + caret.top};
}

int CRichEditUI::CharFromPos(POINT pt) const {
  EnsureLayout();
  const RECT rc = TextRect();
  return m_layout.PositionAt(POINT{pt.x - rc.left, pt.y - rc.top + GetScrollPos().cy});
}

void CRichEditUI::ScrollCaret() {
  EnsureLayout();
  if (!m_pVerticalScrollBar || !m_pVerticalScrollBar->IsVisible()) return;
  const RECT rc = TextRect();
  const RECT caret = m_layout.CaretRect(m_model, m_model.Caret());
  SIZE pos = GetScrollPos();
  const int visible = rc.bottom - rc.top;
  // Scrolls by the least amount that shows the caret. With 100 visible pixels, offset 0 and a
  // caret from 112 to 128, the new offset is 28; a caret already in view changes nothing.
  if (caret.top < pos.cy) pos.cy = caret.top;
  else if (caret.bottom > pos.cy + visible) pos.cy = caret.bottom - visible;
  else return;
  SetScrollPos(pos);
}

void CRichEditUI::LineUp() { SetScrollPos(SIZE{0, GetScrollPos().cy - kWheelStep / 3}); }
void CRichEditUI::LineDown() { SetScrollPos(SIZE{0, GetScrollPos().cy + kWheelStep / 3}); }
void CRichEditUI::PageUp() { CContainerUI::PageUp(); }
void CRichEditUI::PageDown() { CContainerUI::PageDown(); }
void CRichEditUI::HomeUp() { CContainerUI::HomeUp(); }

void CRichEditUI::SetScrollPos(SIZE szPos) {
  // The scroll range depends on the content height, so a pending layout is done before moving.
  // Otherwise the position would be judged against the old height.
  EnsureLayout();
  CContainerUI::SetScrollPos(szPos);
}

void CRichEditUI::EndDown() {
  EnsureLayout();
  CContainerUI::EndDown();
}

void CRichEditUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CControlUI::SetPos(rc, bNeedInvalidate);
  RECT text = TextRect();
  // The first pass measures the height with the scroll bar as it is now. ProcessScrollBar can then
  // show or hide the bar, which changes the width, so the text is laid out a second time below.
  m_layout.Update(m_model, text.right - text.left, m_look);
  // The padding is added because area, unlike TextRect, has only the inset taken off.
  const int required = m_layout.ContentHeight() + m_rcTextPadding.top + m_rcTextPadding.bottom;
  RECT area = m_rcItem;
  area.left += m_rcInset.left;
  area.top += m_rcInset.top;
  area.right -= m_rcInset.right;
  area.bottom -= m_rcInset.bottom;
  ProcessScrollBar(area, 0, required);
  text = TextRect();
  m_layout.Update(m_model, text.right - text.left, m_look);
  m_bLayoutDirty = false;
}

// ---- Input ---------------------------------------------------------------------------------------

void CRichEditUI::MoveCaret(int position, bool extend) {
  // Lets callers pass the caret plus or minus one without checking for the ends of the text.
  position = std::clamp(position, 0, m_model.Length());
  // Extending keeps the anchor and moves only the active end; otherwise both ends meet at the new
  // position.
  m_model.SetSelection(extend ? m_model.Anchor() : position, position);
  m_pendingFormat = -1;
  m_bTyping = false;
  ScrollCaret();
  Invalidate();
}

int CRichEditUI::LineEdge(int position, bool end) const {
  EnsureLayout();
  // Finds the edge by a hit test far outside the text, 1048576 pixels to the left or right. The
  // height is the middle of the caret, so the test does not fall on a neighbouring line.
  const RECT caret = m_layout.CaretRect(m_model, position);
  const int y = (caret.top + caret.bottom) / 2;
  return m_layout.PositionAt(POINT{end ? 1 << 20 : -(1 << 20), y});
}

int CRichEditUI::VerticalNeighbour(int position, int lines) const {
  EnsureLayout();
  RECT caret = m_layout.CaretRect(m_model, position);
  // One pixel beyond the caret's top or bottom lies in the adjacent line. Only the sign of lines
  // matters. Above the first line the result is the start of the text, below the last one its end.
  int y = lines < 0 ? caret.top - 1 : caret.bottom + 1;
  if (y < 0) return 0;
  if (y >= m_layout.ContentHeight()) return m_model.Length();
  return m_layout.PositionAt(POINT{caret.left, y});
}

void CRichEditUI::SelectWordAt(int position) {
  const std::wstring& text = m_model.Text();
  const int n = m_model.Length();
  position = std::clamp(position, 0, n);
  // An object is selected alone, as it is no word character and the search below would step around
  // it.
  if (position < n && text[static_cast<size_t>(position)] == CRichEditModel::kObjectChar) {
    m_model.SetSelection(position, position + 1);
  } else {
    // Grows in both directions from the position. In "ab cd", 4 gives 3 to 5, and 2, the blank,
    // gives 0 to 2, the word before it. Between two blanks the selection stays empty.
    int from = position, to = position;
    while (from > 0 && IsWordChar(text[static_cast<size_t>(from - 1)])) --from;
    while (to < n && IsWordChar(text[static_cast<size_t>(to)])) ++to;
    m_model.SetSelection(from, to);
  }
  Invalidate();
}

void CRichEditUI::OnKeyDown(TEventUI& event) {
  // The high bit tells that the key is down at this moment.
  const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const int caret = m_model.Caret();
  const bool selection = m_model.SelMin() != m_model.SelMax();
  switch (event.chKey) {
    // Without Shift, an arrow key first collapses a selection to its edge: with 3 to 7 selected,
    // Left goes to 3 and Right to 7, without a further step.
    case VK_LEFT: MoveCaret(!shift && selection ? m_model.SelMin() : caret - 1, shift); return;
    case VK_RIGHT: MoveCaret(!shift && selection ? m_model.SelMax() : caret + 1, shift); return;
    case VK_UP: MoveCaret(VerticalNeighbour(caret, -1), shift); return;
    case VK_DOWN: MoveCaret(VerticalNeighbour(caret, 1), shift); return;
    case VK_HOME: MoveCaret(ctrl ? 0 : LineEdge(caret, false), shift); return;
    case VK_END: MoveCaret(ctrl ? m_model.Length() : LineEdge(caret, true), shift); return;
    case VK_PRIOR: PageUp(); return;
    case VK_NEXT: PageDown(); return;
    case VK_DELETE: UserDelete(true); return;
    case VK_RETURN:
      // Enter and Ctrl+Enter are enabled separately, and neither does anything in a single-line
      // edit.
      if (m_bMultiLine && (ctrl ? m_bWantCtrlReturn : m_bWantReturn)) UserInsert(L"\r");
      return;
    default: break;
  }
  // Plain letters arrive again as UIEVENT_CHAR and are inserted there; handling them here as well
  // would enter them twice.
  if (!ctrl) return;
  switch (event.chKey) {
    case 'A': m_model.SetSelection(0, m_model.Length()); Invalidate(); return;
    case 'C': Copy(); return;
    case 'X': Cut(); return;
    case 'V': Paste(); return;
    case 'Z': Undo(); return;
    default: return;
  }
}

void CRichEditUI::DoEvent(TEventUI& event) {
  // With the mouse disabled, mouse events go to the base class and do not touch the selection.
  if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
    CContainerUI::DoEvent(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
      // The button may be released over another window after a focus change, so a drag is ended
      // here and cannot go on by itself.
      m_bSelecting = false;
      CControlUI::DoEvent(event);
      return;
    case UIEVENT_SETCURSOR:
      ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
      return;
    case UIEVENT_BUTTONDOWN: {
      if (!IsEnabled()) return;
      const int position = CharFromPos(event.ptMouse);
      const bool shift = (event.wKeyState & MK_SHIFT) != 0;
      // Shift extends from the existing anchor; a plain press sets a new one, from which the moves
      // that follow extend the selection.
      m_model.SetSelection(shift ? m_model.Anchor() : position, position);
      m_pendingFormat = -1;
      m_bTyping = false;
      m_bSelecting = true;
      Invalidate();
      return;
    }
    case UIEVENT_DBLCLICK:
      if (IsEnabled()) SelectWordAt(CharFromPos(event.ptMouse));
      return;
    case UIEVENT_MOUSEMOVE:
      if (m_bSelecting) {
        m_model.SetSelection(m_model.Anchor(), CharFromPos(event.ptMouse));
        Invalidate();
      }
      return;
    case UIEVENT_BUTTONUP:
      m_bSelecting = false;
      return;
    case UIEVENT_RBUTTONDOWN:
    case UIEVENT_CONTEXTMENU:
    case UIEVENT_MOUSEENTER:
    case UIEVENT_MOUSELEAVE:
    case UIEVENT_MOUSEHOVER:
      return;
    case UIEVENT_SCROLLWHEEL:
      // A low word of 0 means up, any other value down.
      SetScrollPos(SIZE{0, GetScrollPos().cy + (LOWORD(event.wParam) == 0 ? -kWheelStep : kWheelStep)});
      return;
    case UIEVENT_KEYDOWN:
      OnKeyDown(event);
      return;
    case UIEVENT_CHAR:
      // Backspace deletes and other control characters are dropped. Enter is among these, since
      // UIEVENT_KEYDOWN has already dealt with it.
      if (event.chKey == L'\b') UserDelete(false);
      else if (event.chKey >= 0x20 && event.chKey != 0x7F) UserInsert(std::wstring(1, event.chKey));
      return;
    case UIEVENT_TIMER:
      // An object's one-shot timer (a frame of an animation): paint again.
      if (m_pManager) m_pManager->KillTimer(this, static_cast<UINT>(event.wParam));
      Invalidate();
      return;
    default:
      CContainerUI::DoEvent(event);
  }
}

// ---- Painting and attributes ---------------------------------------------------------------------

void CRichEditUI::ReportCaret(const RECT& caret) {
  if (!m_pManager || !m_pManager->GetPaintWindow()) return;
  // Painting repeats often with the caret in place, so the input backend is told only when it has
  // moved.
  if (caret.left == m_rcReportedCaret.left && caret.top == m_rcReportedCaret.top) return;
  m_rcReportedCaret = caret;
  GetTextInputBackend().CaretMoved(m_pManager->GetPaintWindow(), caret);
}

void CRichEditUI::DoPaint(cairo_t* cr, const RECT& rcPaint) {
  RECT rcDraw;
  if (!IntersectRectUI(&rcDraw, rcPaint, m_rcItem)) return;
  CControlUI::DoPaint(cr, rcDraw);
  // Has to precede TextRect: the layout can show or hide the scroll bar and so change the text
  // area.
  EnsureLayout();
  const RECT text = TextRect();
  RECT clip;
  if (IntersectRectUI(&clip, rcDraw, text)) {
    // Confines the text to its own area, so scrolled lines do not run over the padding or the
    // scroll bar. The restore lifts the clip again before the bar is painted.
    cairo_save(cr);
    cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(cr);
    // A read-only edit shows no caret even when focused, and reports none to the input backend.
    const bool caret = IsFocused() && !m_bReadOnly;
    const int scroll = GetScrollPos().cy;
    m_layout.Paint(cr, m_model, POINT{text.left, text.top}, scroll, clip, IsFocused(), caret);
    cairo_restore(cr);
    if (caret) {
      RECT c = m_layout.CaretRect(m_model, m_model.Caret());
      ReportCaret(RECT{text.left + c.left, text.top - scroll + c.top, text.left + c.right, text.top - scroll + c.bottom});
    }
  }
  if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) {
    RECT bar;
    if (IntersectRectUI(&bar, rcDraw, m_pVerticalScrollBar->GetPos())) m_pVerticalScrollBar->DoPaint(cr, bar);
  }
}

void CRichEditUI::DoInit() {
  // Gives a font set by index before there was a manager its second chance to be looked up.
  ResolveDefaultFont();
  CContainerUI::DoInit();
}

// A value that cannot be parsed leaves the setting unchanged, and names not handled here go on to
// the base class.
void CRichEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  bool b = false;
  int n = 0;
  DWORD color = 0;
  RECT rc{};
  if (name == L"readonly") {
    if (DuiParse::Bool(pstrValue, b)) SetReadOnly(b);
  } else if (name == L"multiline") {
    if (DuiParse::Bool(pstrValue, b)) SetMultiLine(b);
  } else if (name == L"wantreturn") {
    if (DuiParse::Bool(pstrValue, b)) SetWantReturn(b);
  } else if (name == L"wantctrlreturn") {
    if (DuiParse::Bool(pstrValue, b)) SetWantCtrlReturn(b);
  } else if (name == L"wordwrap") {
    if (DuiParse::Bool(pstrValue, b)) SetWordWrap(b);
  } else if (name == L"autourl") {
    if (DuiParse::Bool(pstrValue, b)) SetAutoURLDetect(b);
  } else if (name == L"font") {
    if (DuiParse::Int(pstrValue, n)) SetFont(n);
  } else if (name == L"textcolor") {
    if (DuiParse::Color(pstrValue, color)) SetTextColor(color);
  } else if (name == L"textpadding") {
    if (DuiParse::Rect(pstrValue, rc)) SetTextPadding(rc);
  } else if (name == L"maxchar" || name == L"limittext") {
    if (DuiParse::Int(pstrValue, n)) SetLimitText(n);
  } else if (name == L"text") {
    SetText(pstrValue);
  } else if (name == L"rich" || name == L"autovscroll" || name == L"autohscroll" || name == L"wanttab") {
    // Always rich, always scrolling with the caret; Tab moves the focus.
  } else {
    CContainerUI::SetAttribute(pstrName, pstrValue);
  }
}
