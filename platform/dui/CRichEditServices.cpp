/*
 * Presents one rich edit control through five COM-style interfaces, so that callers who work with
 * window messages or OLE can drive it. Messages enter at TxSendMessage and go on to Dispatch,
 * which turns them into calls on the control or reads of its model. Embedded objects and the text
 * host send requests the other way: a view change makes the control lay its content out again. The
 * faces hold no text, selection or formats themselves, only references to the control, so what
 * they report is the control's state at the time of the call.
 */
#include "platform/dui/CRichEditServices.h"

#include <algorithm>
#include <cwchar>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRichEditUI.h"

namespace {

// These are the platform's own message numbers. Senders pass them as plain integers, so the values
// cannot be renumbered here.
constexpr UINT EM_LINESCROLL = 0x00B6;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_POSFROMCHAR = 0x00D6;
constexpr UINT EM_CHARFROMPOS = 0x00D7;
constexpr WORD SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_TOP = 6, SB_BOTTOM = 7;

// A face of the control: counted, never deleted by its count (the control owns it).
template <class Interface>
class Face : public Interface {
 public:
  Face(CRichEditUI& edit, const IID& iid) : m_edit(edit), m_iid(iid) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    // Answers for IUnknown and the single interface of this face. The five faces do not lead to
    // one another through QueryInterface: IRichEditOle, for example, is reached through the
    // control or EM_GETOLEINTERFACE.
    if (iid == IID_IUnknown || iid == m_iid) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_count; }
  // Stops at zero because the count is unsigned: one Release too many would otherwise wrap to a
  // huge number. Reaching zero destroys nothing, as the face is a member of Faces.
  ULONG Release() override { return m_count > 0 ? --m_count : 0; }

 protected:
  CRichEditUI& m_edit;

 private:
  IID m_iid;
  // Starts at one on behalf of the control, so balanced AddRef and Release calls from outside
  // bring it back to one.
  ULONG m_count = 1;
};

class TextServicesFace : public Face<ITextServices> {
 public:
  TextServicesFace(CRichEditUI& edit, CRichEditServices& owner) : Face(edit, IID_ITextServices), m_owner(owner) {}
  HRESULT TxSendMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    bool known = false;
    // A message that is not handled also yields 0, so S_FALSE is the only way for the caller to
    // tell it from a real answer of 0.
    const LRESULT r = m_owner.Dispatch(msg, wParam, lParam, &known);
    if (result) *result = r;
    return known ? S_OK : S_FALSE;
  }
  // The returned BSTR belongs to the caller, who frees it with SysFreeString. Embedded objects
  // appear in it as their U+FFFC characters.
  HRESULT TxGetText(BSTR* text) override {
    if (!text) return E_POINTER;
    *text = SysAllocString(m_edit.Model().Text().c_str());
    return *text ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT TxSetText(LPCWSTR text) override {
    m_edit.SetText(text);
    return S_OK;
  }

 private:
  CRichEditServices& m_owner;
};

class TextHostFace : public Face<ITextHost> {
 public:
  explicit TextHostFace(CRichEditUI& edit) : Face(edit, IID_ITextHost) {}
  HRESULT TxGetClientRect(LPRECT rect) override {
    if (!rect) return E_POINTER;
    *rect = CRichEditServices::TextRectOf(m_edit);
    return S_OK;
  }
  // The rectangle is ignored and the whole control is repainted.
  void TxInvalidateRect(const RECT*, BOOL) override { m_edit.Invalidate(); }
  // The timer gives one tick: DoEvent of the control kills it when it fires. An animated object
  // therefore has to set it again for its next frame. Without a paint manager there is nothing to
  // run it, and the answer is FALSE.
  BOOL TxSetTimer(UINT id, UINT timeout) override {
    CPaintManagerUI* manager = m_edit.GetManager();
    return manager && manager->SetTimer(&m_edit, id, timeout) ? TRUE : FALSE;
  }
  void TxKillTimer(UINT id) override {
    if (CPaintManagerUI* manager = m_edit.GetManager()) manager->KillTimer(&m_edit, id);
  }
  void TxViewChange(BOOL) override { CRichEditServices::RelayoutOf(m_edit); }
  // The block behind data must begin with an NMHDR, which is filled in here. idFrom carries the
  // text services pointer, the same value DeliverData uses, so a parent with several edits can
  // tell them apart. SendMessageW returns after the parent has handled the notice, so the block
  // may live on the caller's stack.
  HRESULT TxNotify(DWORD code, void* data) override {
    CPaintManagerUI* manager = m_edit.GetManager();
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    if (!window || !data) return S_FALSE;
    auto* header = static_cast<NMHDR*>(data);
    header->hwndFrom = window;
    header->idFrom = reinterpret_cast<UINT_PTR>(m_edit.GetTextServices());
    header->code = code;
    ::SendMessageW(window, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(data));
    return S_OK;
  }
};

class ClientSiteFace : public Face<IOleClientSite> {
 public:
  explicit ClientSiteFace(CRichEditUI& edit) : Face(edit, IID_IOleClientSite) {}
  HRESULT SaveObject() override { return S_OK; }
  // An object calls this when its look or size has changed. The full relayout is needed because
  // the model's text and formats are unchanged by that.
  HRESULT OnViewChange() override {
    CRichEditServices::RelayoutOf(m_edit);
    return S_OK;
  }
};

class RichEditOleFace : public Face<IRichEditOle> {
 public:
  // The site pointer is kept without a count of its own: the site is a member of the same Faces
  // and is destroyed after this face.
  RichEditOleFace(CRichEditUI& edit, IOleClientSite* site) : Face(edit, IID_IRichEditOle), m_site(site) {}
  HRESULT GetClientSite(IOleClientSite** site) override {
    if (!site) return E_POINTER;
    m_site->AddRef();
    *site = m_site;
    return S_OK;
  }
  LONG GetObjectCount() override { return m_edit.Model().ObjectCount(); }
  // The object is found in one of three ways: by the position the caller put in cp, by the start
  // of the selection, or by its index in text order. In "ab", object, "c", object, index 1 leads
  // to position 4. The position found is written back to cp. A place without an object gives
  // E_INVALIDARG.
  HRESULT GetObject(LONG iob, REOBJECT* object, DWORD flags) override {
    if (!object || object->cbStruct < sizeof(REOBJECT)) return E_INVALIDARG;
    const CRichEditModel& model = m_edit.Model();
    int position = -1;
    if (iob == REO_IOB_USE_CP) position = object->cp;
    else if (iob == REO_IOB_SELECTION) position = model.SelMin();
    else position = model.ObjectPosition(iob);
    const RichObject* found = position >= 0 ? model.ObjectAt(position) : nullptr;
    if (!found) return E_INVALIDARG;
    object->cp = position;
    object->clsid = found->clsid;
    object->dvaspect = found->aspect;
    object->dwFlags = found->flags;
    object->dwUser = found->user;
    object->pstg = nullptr;
    SIZEL extent;
    found->object->GetExtent(DVASPECT_CONTENT, &extent);
    object->sizel = extent;
    // Both pointers are cleared first, so the caller sees null for whatever it did not request in
    // flags. A pointer that is handed out carries a reference the caller must release.
    object->poleobj = nullptr;
    object->polesite = nullptr;
    if (flags & REO_GETOBJ_POLEOBJ) {
      object->poleobj = found->object.Get();
      object->poleobj->AddRef();
    }
    if (flags & REO_GETOBJ_POLESITE) GetClientSite(&object->polesite);
    return S_OK;
  }
  HRESULT InsertObject(REOBJECT* object) override {
    if (!object || object->cbStruct < sizeof(REOBJECT) || !object->poleobj) return E_INVALIDARG;
    return CRichEditServices::InsertObject(m_edit, object->cp, object) ? S_OK : E_FAIL;
  }

 private:
  IOleClientSite* m_site;
};

class DropTargetFace : public Face<IDropTarget> {
 public:
  explicit DropTargetFace(CRichEditUI& edit) : Face(edit, IID_IDropTarget) {}
  HRESULT Drop(const std::vector<std::wstring>& files, POINT, DWORD* effect) override {
    // The effect starts as "none" and changes only when something came of the drop, so the drag
    // source learns about a refusal although the result is S_OK.
    if (effect) *effect = DROPEFFECT_NONE;
    if (m_edit.IsReadOnly() || files.empty()) return S_OK;
    // Only the file list is filled in. What becomes of it is up to the OLE callback that
    // DeliverData asks: it can put markup or text into the same data, which is why data is
    // inspected again afterwards.
    RichEditData data;
    data.files = files;
    const LONG before = m_edit.GetTextLength();
    CRichEditServices::Deliver(m_edit, data, RECO_DROP);
    if (effect && (!data.markup.empty() || m_edit.GetTextLength() != before)) *effect = DROPEFFECT_COPY;
    return S_OK;
  }
};

}  // namespace

// The members are built in the order of declaration and destroyed in reverse, so ole, which points
// to site, goes first.
struct CRichEditServices::Faces {
  Faces(CRichEditUI& edit, CRichEditServices& owner)
      : services(edit, owner), host(edit), site(edit), ole(edit, &site), drop(edit) {}
  TextServicesFace services;
  TextHostFace host;
  ClientSiteFace site;
  RichEditOleFace ole;
  DropTargetFace drop;
};

// This runs while the control itself is still being constructed. The faces may store the
// references here but must not call the control yet.
CRichEditServices::CRichEditServices(CRichEditUI& edit) : m_edit(edit), m_faces(std::make_unique<Faces>(edit, *this)) {}
// Defined here rather than in the header because unique_ptr needs the complete Faces type to
// delete it.
CRichEditServices::~CRichEditServices() = default;

ITextServices* CRichEditServices::TextServices() { return &m_faces->services; }
ITextHost* CRichEditServices::TextHost() { return &m_faces->host; }
IRichEditOle* CRichEditServices::RichEditOle() { return &m_faces->ole; }
IOleClientSite* CRichEditServices::ClientSite() { return &m_faces->site; }
IDropTarget* CRichEditServices::DropTarget() { return &m_faces->drop; }

RECT CRichEditServices::TextRectOf(const CRichEditUI& edit) { return edit.TextRect(); }
void CRichEditServices::RelayoutOf(CRichEditUI& edit) { edit.Relayout(true); }
void CRichEditServices::Deliver(CRichEditUI& edit, RichEditData& data, DWORD reco) { edit.DeliverData(data, reco); }
bool CRichEditServices::InsertObject(CRichEditUI& edit, LONG cp, REOBJECT* object) { return edit.InsertObjectAt(cp, object); }

LRESULT CRichEditServices::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool* known) {
  CRichEditUI& edit = m_edit;
  *known = true;
  const CRichEditModel& model = edit.Model();
  switch (msg) {
    case WM_GETTEXTLENGTH: return model.Length();
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      if (!buffer || wParam == 0) return 0;
      // wParam counts the terminator too. For the text "hello" and wParam 4, three characters and
      // the zero are written and 3 is returned.
      const size_t n = std::min<size_t>(wParam - 1, model.Text().size());
      std::wmemcpy(buffer, model.Text().c_str(), n);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_SETTEXT:
      edit.SetText(reinterpret_cast<LPCWSTR>(lParam));
      return TRUE;
    case EM_GETTEXTRANGE: {
      auto* range = reinterpret_cast<TEXTRANGEW*>(lParam);
      if (!range || !range->lpstrText) return 0;
      // A negative cpMax stands for the end of the text. The message carries no buffer size, so
      // the caller must provide room for the range plus the terminator.
      const LONG last = range->chrg.cpMax < 0 ? model.Length() : range->chrg.cpMax;
      const std::wstring text = model.GetText(range->chrg.cpMin, last);
      std::wmemcpy(range->lpstrText, text.c_str(), text.size());
      range->lpstrText[text.size()] = 0;
      return static_cast<LRESULT>(text.size());
    }
    case EM_EXGETSEL:
      if (auto* range = reinterpret_cast<CHARRANGE*>(lParam)) edit.GetSel(*range);
      return 0;
    case EM_EXSETSEL:
      if (auto* range = reinterpret_cast<CHARRANGE*>(lParam)) return edit.SetSel(*range);
      return 0;
    case EM_GETSEL: {
      long first = 0, last = 0;
      edit.GetSel(first, last);
      if (auto* f = reinterpret_cast<DWORD*>(wParam)) *f = static_cast<DWORD>(first);
      if (auto* l = reinterpret_cast<DWORD*>(lParam)) *l = static_cast<DWORD>(last);
      // The packed result has 16 bits per position, so larger values are capped: 70000 is reported
      // as 65535. The two optional pointers above receive the full positions.
      return MAKELRESULT(static_cast<WORD>(std::min<long>(first, 0xFFFF)), static_cast<WORD>(std::min<long>(last, 0xFFFF)));
    }
    // The signed cast keeps -1 negative, which SetSel treats specially: 0 and -1 select
    // everything, -1 as the start collapses the selection to its end.
    case EM_SETSEL: return edit.SetSel(static_cast<long>(static_cast<LONG_PTR>(wParam)), static_cast<long>(lParam));
    case EM_REPLACESEL:
      edit.ReplaceSel(reinterpret_cast<LPCWSTR>(lParam), wParam != 0);
      return 0;
    case EM_GETSELTEXT: {
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      const CDuiString text = edit.GetSelText();
      // Copies the terminator as well. A null buffer just returns the length, which lets the
      // caller size its buffer first.
      if (buffer) std::wmemcpy(buffer, text.GetData(), static_cast<size_t>(text.GetLength()) + 1);
      return text.GetLength();
    }
    case EM_GETCHARFORMAT: {
      auto* cf = reinterpret_cast<CHARFORMAT2W*>(lParam);
      if (!cf) return 0;
      return wParam & SCF_SELECTION ? edit.GetSelectionCharFormat(*cf) : edit.GetDefaultCharFormat(*cf);
    }
    case EM_SETCHARFORMAT: {
      auto* cf = reinterpret_cast<const CHARFORMAT2W*>(lParam);
      if (!cf) return 0;
      // SCF_ALL is tested before SCF_SELECTION and so wins when both are set.
      // SetSelectionCharFormat works on the selection, so the whole text is selected for a moment
      // and the old range is put back afterwards, with the caret at its upper end. In an empty
      // text that last SetSel also drops the pending format set on the way.
      if (wParam & SCF_ALL) {
        long first = 0, last = 0;
        edit.GetSel(first, last);
        edit.SetSel(0, -1);
        const bool done = edit.SetSelectionCharFormat(*cf) && edit.SetDefaultCharFormat(*cf);
        edit.SetSel(first, last);
        return done;
      }
      return wParam & SCF_SELECTION ? edit.SetSelectionCharFormat(*cf) : edit.SetDefaultCharFormat(*cf);
    }
    case EM_GETPARAFORMAT:
      if (auto* pf = reinterpret_cast<PARAFORMAT2*>(lParam)) return edit.GetParaFormat(*pf);
      return 0;
    case EM_SETPARAFORMAT:
      if (auto* pf = reinterpret_cast<const PARAFORMAT2*>(lParam)) return edit.SetParaFormat(*pf);
      return 0;
    case EM_GETOLEINTERFACE: {
      // The interface is handed out with an added reference, which the caller releases.
      auto** out = reinterpret_cast<IRichEditOle**>(lParam);
      if (!out) return 0;
      *out = RichEditOle();
      (*out)->AddRef();
      return 1;
    }
    case EM_SETOLECALLBACK: return edit.SetOleCallback(reinterpret_cast<IRichEditOleCallback*>(lParam));
    case EM_GETLINECOUNT: return edit.GetLineCount();
    case EM_LINEFROMCHAR: return edit.LineFromChar(static_cast<long>(static_cast<LONG_PTR>(wParam)));
    case EM_POSFROMCHAR: {
      // The character index comes in lParam and the point goes out through wParam, the reverse of
      // what the names of the two parameters might suggest.
      const POINT p = edit.PosFromChar(static_cast<UINT>(lParam));
      if (auto* out = reinterpret_cast<POINT*>(wParam)) *out = p;
      return 0;
    }
    case EM_CHARFROMPOS:
      if (auto* p = reinterpret_cast<const POINT*>(lParam)) return edit.CharFromPos(*p);
      return 0;
    case EM_SETREADONLY:
      edit.SetReadOnly(wParam != 0);
      return TRUE;
    case EM_EXLIMITTEXT:
      edit.SetLimitText(static_cast<int>(lParam));
      return 0;
    case EM_GETLIMITTEXT: return edit.GetLimitText();
    case EM_AUTOURLDETECT:
      edit.SetAutoURLDetect(wParam != 0);
      return 0;
    case EM_GETAUTOURLDETECT: return edit.GetAutoURLDetect();
    case EM_SETEVENTMASK: return edit.SetEventMask(static_cast<DWORD>(lParam));
    case EM_GETEVENTMASK: return edit.GetEventMask();
    case EM_CANPASTE: return edit.CanPaste(static_cast<UINT>(wParam));
    case EM_PASTESPECIAL:
      edit.PasteSpecial(static_cast<UINT>(wParam));
      return 0;
    case WM_COPY: edit.Copy(); return 0;
    case WM_CUT: edit.Cut(); return 0;
    case WM_PASTE: edit.Paste(); return 0;
    case WM_CLEAR: edit.Clear(); return 0;
    case WM_UNDO:
    case EM_UNDO: return edit.Undo();
    case EM_CANUNDO: return edit.CanUndo();
    case EM_SCROLLCARET: edit.ScrollCaret(); return 0;
    case EM_LINESCROLL: {
      const int lines = static_cast<int>(lParam);
      // A negative count scrolls up: -3 makes three LineUp calls, a positive 3 makes three
      // LineDown calls.
      for (int i = 0; i < std::abs(lines); ++i) lines < 0 ? edit.LineUp() : edit.LineDown();
      return TRUE;
    }
    case WM_VSCROLL:
      switch (LOWORD(wParam)) {
        case SB_LINEUP: edit.LineUp(); break;
        case SB_LINEDOWN: edit.LineDown(); break;
        case SB_PAGEUP: edit.PageUp(); break;
        case SB_PAGEDOWN: edit.PageDown(); break;
        case SB_TOP: edit.HomeUp(); break;
        case SB_BOTTOM: edit.EndDown(); break;
        default: break;
      }
      return 0;
    // Clearing known is what makes both TxSendMessage functions report S_FALSE.
    default:
      *known = false;
      return 0;
  }
}
