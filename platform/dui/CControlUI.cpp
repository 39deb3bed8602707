#include "platform/dui/CControlUI.h"

#include <cairo.h>

#include <cwchar>
#include <cwctype>
#include <string>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"

namespace DuiParse {

namespace {
const wchar_t* SkipSpace(const wchar_t* p) {
  while (p && (*p == L' ' || *p == L'\t')) ++p;
  return p;
}

// Reads up to count comma-separated integers; all must be present and well-formed.
bool Ints(LPCTSTR value, long* out, int count) {
  if (!value) return false;
  const wchar_t* p = value;
  for (int i = 0; i < count; ++i) {
    p = SkipSpace(p);
    wchar_t* end = nullptr;
    const long v = std::wcstol(p, &end, 10);
    if (end == p) return false;
    out[i] = v;
    p = SkipSpace(end);
    if (i + 1 < count) {
      if (*p != L',') return false;
      ++p;
    }
  }
  return *SkipSpace(p) == 0;
}
}  // namespace

bool Int(LPCTSTR value, int& out) {
  long v = 0;
  if (!Ints(value, &v, 1)) return false;
  out = static_cast<int>(v);
  return true;
}

bool Bool(LPCTSTR value, bool& out) {
  if (!value) return false;
  if (std::wcscmp(value, L"true") == 0 || std::wcscmp(value, L"1") == 0) {
    out = true;
    return true;
  }
  if (std::wcscmp(value, L"false") == 0 || std::wcscmp(value, L"0") == 0) {
    out = false;
    return true;
  }
  return false;
}

bool Color(LPCTSTR value, DWORD& out) {
  if (!value) return false;
  const wchar_t* p = SkipSpace(value);
  if (*p == L'#') ++p;
  const size_t n = std::wcslen(p);
  if (n != 6 && n != 8) return false;
  DWORD v = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!std::iswxdigit(static_cast<wint_t>(p[i]))) return false;
    const wchar_t c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(p[i])));
    v = (v << 4) | static_cast<DWORD>(c <= L'9' ? c - L'0' : c - L'a' + 10);
  }
  out = n == 6 ? (0xFF000000 | v) : v;  // six digits are an opaque colour
  return true;
}

bool Rect(LPCTSTR value, RECT& out) {
  long v[4];
  if (!Ints(value, v, 4)) return false;
  out = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[2]), static_cast<LONG>(v[3])};
  return true;
}

bool Size(LPCTSTR value, SIZE& out) {
  long v[2];
  if (!Ints(value, v, 2)) return false;
  out = SIZE{static_cast<LONG>(v[0]), static_cast<LONG>(v[1])};
  return true;
}

}  // namespace DuiParse

CControlUI::CControlUI() = default;

CControlUI::~CControlUI() {
  OnDestroy(this);
  if (m_pManager) m_pManager->ReapObjects(this);
}

void* CControlUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"Control") == 0) return this;
  return nullptr;
}

bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }

void CControlUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  m_pManager = pManager;
  m_pParent = pParent;
  if (bInit && m_pManager) Init();
}

void CControlUI::SetText(LPCTSTR pstrText) {
  if (m_sText == pstrText) return;
  m_sText = pstrText;
  Invalidate();
}

void CControlUI::SetBkColor(DWORD dwColor) {
  m_dwBackColor = dwColor;
  Invalidate();
}

void CControlUI::SetBkColor2(DWORD dwColor) {
  m_dwBackColor2 = dwColor;
  Invalidate();
}

void CControlUI::SetBorderColor(DWORD dwColor) {
  m_dwBorderColor = dwColor;
  Invalidate();
}

void CControlUI::SetBorderSize(int nSize) {
  m_nBorderSize = nSize < 0 ? 0 : nSize;
  Invalidate();
}

void CControlUI::SetBorderRound(SIZE cxyRound) {
  m_cxyBorderRound = cxyRound;
  Invalidate();
}

void CControlUI::SetBkImage(LPCTSTR pStrImage) {
  m_sBkImage = pStrImage;
  Invalidate();
}

bool CControlUI::DrawImage(cairo_t* cr, LPCTSTR pStrImage, LPCTSTR pStrModify) {
  return CRenderEngine::DrawImageString(cr, m_pManager, m_rcItem, m_rcItem, pStrImage, pStrModify);
}

void CControlUI::SetPos(RECT rc, bool bNeedInvalidate) {
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  if (bNeedInvalidate && m_pManager && IsVisible()) m_pManager->Invalidate(m_rcItem);
  const bool sizeChanged = (rc.right - rc.left) != m_rcItem.GetWidth() || (rc.bottom - rc.top) != m_rcItem.GetHeight();
  m_rcItem = rc;
  m_bUpdateNeeded = false;
  if (bNeedInvalidate && m_pManager && IsVisible()) m_pManager->Invalidate(m_rcItem);
  if (sizeChanged && !m_bSetPos) {
    m_bSetPos = true;
    OnSize(this);
    m_bSetPos = false;
  }
}

void CControlUI::SetPadding(RECT rcPadding) {
  m_rcPadding = rcPadding;
  NeedParentUpdate();
}

void CControlUI::SetFixedXY(SIZE szXY) {
  m_cXY = szXY;
  NeedParentUpdate();
}

void CControlUI::SetFixedWidth(int cx) {
  if (cx < 0) return;
  m_cxyFixed.cx = cx;
  NeedParentUpdate();
}

void CControlUI::SetFixedHeight(int cy) {
  if (cy < 0) return;
  m_cxyFixed.cy = cy;
  NeedParentUpdate();
}

void CControlUI::SetMinWidth(int cx) {
  if (cx < 0) return;
  m_cxyMin.cx = cx;
  NeedParentUpdate();
}

void CControlUI::SetMaxWidth(int cx) {
  if (cx < 0) return;
  m_cxyMax.cx = cx;
  NeedParentUpdate();
}

void CControlUI::SetMinHeight(int cy) {
  if (cy < 0) return;
  m_cxyMin.cy = cy;
  NeedParentUpdate();
}

void CControlUI::SetMaxHeight(int cy) {
  if (cy < 0) return;
  m_cxyMax.cy = cy;
  NeedParentUpdate();
}

SIZE CControlUI::EstimateSize(SIZE) { return m_cxyFixed; }

void CControlUI::SetVisible(bool bVisible) {
  if (m_bVisible == bVisible) return;
  const bool wasVisible = IsVisible();
  m_bVisible = bVisible;
  if (m_bFocused && !bVisible && m_pManager) m_pManager->SetFocus(nullptr);
  if (IsVisible() != wasVisible) NeedParentUpdate();
}

void CControlUI::SetInternVisible(bool bVisible) {
  m_bInternVisible = bVisible;
  if (!bVisible && m_pManager && m_bFocused) m_pManager->SetFocus(nullptr);
}

void CControlUI::SetEnabled(bool bEnable) {
  if (m_bEnabled == bEnable) return;
  m_bEnabled = bEnable;
  if (!bEnable && m_bFocused && m_pManager) m_pManager->SetFocus(nullptr);
  Invalidate();
}

void CControlUI::SetFocus() {
  if (m_pManager) m_pManager->SetFocus(this);
}

void CControlUI::SetFloat(bool bFloat) {
  if (m_bFloat == bFloat) return;
  m_bFloat = bFloat;
  NeedParentUpdate();
}

CControlUI* CControlUI::FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) {
  if ((uFlags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
  if ((uFlags & UIFIND_ENABLED) && !IsEnabled()) return nullptr;
  if ((uFlags & UIFIND_HITTEST) && (!m_bMouseEnabled || !PtInRectUI(m_rcItem, *static_cast<POINT*>(pData))))
    return nullptr;
  return Proc(this, pData);
}

void CControlUI::Invalidate() {
  if (!IsVisible() || !m_pManager) return;
  // Only the part inside every parent can show.
  CDuiRect rc(m_rcItem);
  for (CControlUI* parent = m_pParent; parent; parent = parent->GetParent())
    if (!rc.Intersect(parent->GetPos())) return;
  m_pManager->Invalidate(rc);
}

void CControlUI::NeedUpdate() {
  if (!IsVisible()) return;
  m_bUpdateNeeded = true;
  Invalidate();
  if (m_pManager) m_pManager->NeedUpdate();
}

void CControlUI::NeedParentUpdate() {
  if (m_pParent) {
    m_pParent->NeedUpdate();
    m_pParent->Invalidate();
  } else {
    NeedUpdate();
  }
  if (m_pManager) m_pManager->NeedUpdate();
}

void CControlUI::Init() {
  DoInit();
  OnInit(this);
}

void CControlUI::Event(TEventUI& event) {
  if (OnEvent(&event)) DoEvent(event);
}

void CControlUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_SETFOCUS) {
    m_bFocused = true;
    Invalidate();
    return;
  }
  if (event.Type == UIEVENT_KILLFOCUS) {
    m_bFocused = false;
    Invalidate();
    return;
  }
  if (event.Type == UIEVENT_TIMER) {
    if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_TIMER, event.wParam, event.lParam);
    return;
  }
  // Mouse and key events a control does not use go to its parent (a click on a label selects the list row).
  if (m_pParent) m_pParent->DoEvent(event);
}

void CControlUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  RECT rc{};
  SIZE sz{};
  DWORD color = 0;
  int n = 0;
  bool b = false;
  if (name == L"pos") {
    if (!DuiParse::Rect(pstrValue, rc)) return;
    SetFixedXY(SIZE{rc.left, rc.top});
    SetFixedWidth(std::max<LONG>(0, rc.right - rc.left));
    SetFixedHeight(std::max<LONG>(0, rc.bottom - rc.top));
  } else if (name == L"padding") {
    if (DuiParse::Rect(pstrValue, rc)) SetPadding(rc);
  } else if (name == L"bkcolor" || name == L"bkcolor1") {
    if (DuiParse::Color(pstrValue, color)) SetBkColor(color);
  } else if (name == L"bkcolor2") {
    if (DuiParse::Color(pstrValue, color)) SetBkColor2(color);
  } else if (name == L"bordercolor") {
    if (DuiParse::Color(pstrValue, color)) SetBorderColor(color);
  } else if (name == L"bordersize") {
    if (DuiParse::Int(pstrValue, n)) SetBorderSize(n);
  } else if (name == L"borderround") {
    if (DuiParse::Size(pstrValue, sz)) SetBorderRound(sz);
  } else if (name == L"bkimage") {
    SetBkImage(pstrValue);
  } else if (name == L"width") {
    if (DuiParse::Int(pstrValue, n)) SetFixedWidth(n);
  } else if (name == L"height") {
    if (DuiParse::Int(pstrValue, n)) SetFixedHeight(n);
  } else if (name == L"minwidth") {
    if (DuiParse::Int(pstrValue, n)) SetMinWidth(n);
  } else if (name == L"minheight") {
    if (DuiParse::Int(pstrValue, n)) SetMinHeight(n);
  } else if (name == L"maxwidth") {
    if (DuiParse::Int(pstrValue, n)) SetMaxWidth(n);
  } else if (name == L"maxheight") {
    if (DuiParse::Int(pstrValue, n)) SetMaxHeight(n);
  } else if (name == L"name") {
    SetName(pstrValue);
  } else if (name == L"text") {
    SetText(pstrValue);
  } else if (name == L"tooltip") {
    SetToolTip(pstrValue);
  } else if (name == L"userdata") {
    SetUserData(pstrValue);
  } else if (name == L"tag") {
    if (DuiParse::Int(pstrValue, n)) SetTag(static_cast<UINT_PTR>(n));
  } else if (name == L"enabled") {
    if (DuiParse::Bool(pstrValue, b)) SetEnabled(b);
  } else if (name == L"mouse") {
    if (DuiParse::Bool(pstrValue, b)) SetMouseEnabled(b);
  } else if (name == L"keyboard") {
    if (DuiParse::Bool(pstrValue, b)) SetKeyboardEnabled(b);
  } else if (name == L"visible") {
    if (DuiParse::Bool(pstrValue, b)) SetVisible(b);
  } else if (name == L"float") {
    if (DuiParse::Bool(pstrValue, b)) SetFloat(b);
  }
}

CControlUI* CControlUI::ApplyAttributeList(LPCTSTR pstrList) {
  // name="value" pairs separated by blanks; values may use either quote.
  const std::wstring s(pstrList ? pstrList : L"");
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == L' ' || s[i] == L'\t' || s[i] == L'\n' || s[i] == L'\r')) ++i;
    const size_t keyStart = i;
    while (i < s.size() && s[i] != L'=' && s[i] != L' ') ++i;
    const std::wstring key = s.substr(keyStart, i - keyStart);
    if (i >= s.size() || s[i] != L'=') break;
    ++i;
    if (i >= s.size() || (s[i] != L'"' && s[i] != L'\'')) break;
    const wchar_t quote = s[i];
    const size_t end = s.find(quote, i + 1);
    if (end == std::wstring::npos) break;
    SetAttribute(key.c_str(), s.substr(i + 1, end - i - 1).c_str());
    i = end + 1;
  }
  return this;
}

void CControlUI::DoPaint(cairo_t* cr, const RECT& rcPaint) {
  RECT rcDraw;
  if (!IntersectRectUI(&rcDraw, rcPaint, m_rcItem)) return;
  cairo_save(cr);
  cairo_rectangle(cr, rcDraw.left, rcDraw.top, rcDraw.right - rcDraw.left, rcDraw.bottom - rcDraw.top);
  cairo_clip(cr);
  if (m_cxyBorderRound.cx > 0 || m_cxyBorderRound.cy > 0)
    CRenderEngine::ClipRoundRect(cr, m_rcItem, m_cxyBorderRound.cx, m_cxyBorderRound.cy);
  PaintBkColor(cr);
  PaintBkImage(cr);
  PaintStatusImage(cr);
  PaintText(cr);
  PaintBorder(cr);
  cairo_restore(cr);
}

void CControlUI::PaintBkColor(cairo_t* cr) {
  if (m_dwBackColor == 0) return;
  if (m_dwBackColor2 != 0) CRenderEngine::DrawGradient(cr, m_rcItem, m_dwBackColor, m_dwBackColor2, true);
  else CRenderEngine::DrawColor(cr, m_rcItem, m_dwBackColor);
}

void CControlUI::PaintBkImage(cairo_t* cr) {
  if (!m_sBkImage.IsEmpty()) DrawImage(cr, m_sBkImage);
}

void CControlUI::PaintStatusImage(cairo_t*) {}
void CControlUI::PaintText(cairo_t*) {}

void CControlUI::PaintBorder(cairo_t* cr) {
  if (m_nBorderSize <= 0 || m_dwBorderColor == 0) return;
  if (m_cxyBorderRound.cx > 0 || m_cxyBorderRound.cy > 0)
    CRenderEngine::DrawRoundRect(cr, m_rcItem, m_nBorderSize, m_cxyBorderRound.cx, m_cxyBorderRound.cy, m_dwBorderColor);
  else
    CRenderEngine::DrawRect(cr, m_rcItem, m_nBorderSize, m_dwBorderColor);
}
