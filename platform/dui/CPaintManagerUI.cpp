#include "platform/dui/CPaintManagerUI.h"

#include <cairo.h>

#include <algorithm>

#include "platform/dui/CRenderEngine.h"
#include "platform/dui/CSkinResources.h"
#include "platform/win32/CairoDC.h"

namespace {

// The notifier and filter lists hold each listener once.
template <typename T>
bool AddOnce(std::vector<T*>& list, T* item) {
  if (!item || std::find(list.begin(), list.end(), item) != list.end()) return false;
  list.push_back(item);
  return true;
}

template <typename T>
bool RemoveOne(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

std::vector<CPaintManagerUI*>& Managers() {
  static std::vector<CPaintManagerUI*> managers;
  return managers;
}

std::string ToPath(const CDuiString& name) {
  std::string path = name.ToUtf8();
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

CControlUI* FindByName(CControlUI* pThis, void* pData) {
  return pThis->GetName() == static_cast<LPCTSTR>(pData) ? pThis : nullptr;
}

CControlUI* FindByPoint(CControlUI* pThis, void* pData) {
  return PtInRectUI(pThis->GetPos(), *static_cast<POINT*>(pData)) ? pThis : nullptr;
}

struct ClassSearch {
  LPCTSTR cls;
  int index;
};
CControlUI* FindByClass(CControlUI* pThis, void* pData) {
  auto* search = static_cast<ClassSearch*>(pData);
  if (std::wcscmp(pThis->GetClass(), search->cls) != 0) return nullptr;
  return search->index-- == 0 ? pThis : nullptr;
}

CControlUI* CollectTabStops(CControlUI* pThis, void* pData) {
  if ((pThis->GetControlFlags() & UIFLAG_TABSTOP) && pThis->IsKeyboardEnabled() && pThis->IsEnabled())
    static_cast<std::vector<CControlUI*>*>(pData)->push_back(pThis);
  return nullptr;
}

}  // namespace

CPaintManagerUI::CPaintManagerUI() {
  m_fonts[-1] = TFontInfo{};
  Managers().push_back(this);
}

CPaintManagerUI::~CPaintManagerUI() {
  auto& all = Managers();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  RemoveAllTimers();
  m_delayedCleanup.clear();
  m_notifiers.clear();
  m_pFocus = m_pEventHover = m_pEventClick = m_pEventKey = nullptr;
  m_pRoot.reset();
  m_delayedCleanup.clear();
  RemoveAllImages();
}

void CPaintManagerUI::Init(HWND hWnd) { m_hWndPaint = hWnd; }

void CPaintManagerUI::SetInstance(HINSTANCE hInst) { CSkinResources::SetInstance(hInst); }
HINSTANCE CPaintManagerUI::GetInstance() { return CSkinResources::GetInstance(); }
CDuiString CPaintManagerUI::GetInstancePath() { return CSkinResources::GetInstancePath(); }
void CPaintManagerUI::SetResourcePath(LPCTSTR pStrPath) { CSkinResources::SetResourcePath(pStrPath); }
CDuiString CPaintManagerUI::GetResourcePath() { return CSkinResources::GetResourcePath(); }
bool CPaintManagerUI::SetResourceZip(LPCTSTR pStrZip) { return CSkinResources::SetResourceZip(pStrZip); }
CDuiString CPaintManagerUI::GetResourceZip() { return CSkinResources::GetResourceZip(); }
void CPaintManagerUI::CloseResourceZip() { CSkinResources::CloseResourceZip(); }
CDuiString CPaintManagerUI::GetZipResourceFileName(UINT id) { return CSkinResources::GetZipResourceFileName(id); }
bool CPaintManagerUI::LoadResourceData(LPCTSTR pStrName, std::vector<unsigned char>& out) {
  return CSkinResources::LoadResourceData(pStrName, out);
}

namespace {
bool g_useHSL = false;
short g_H = 180;
short g_S = 100;
short g_L = 100;
}  // namespace

void CPaintManagerUI::SetHSL(bool bUseHSL, short H, short S, short L) {
  const bool changed = g_useHSL != bUseHSL || (bUseHSL && (g_H != H || g_S != S || g_L != L));
  g_useHSL = bUseHSL;
  g_H = std::clamp<short>(H, 0, 360);
  g_S = std::clamp<short>(S, 0, 200);
  g_L = std::clamp<short>(L, 0, 200);
  if (!changed) return;
  // Pictures are adjusted when they are decoded: decode them again.
  for (CPaintManagerUI* pm : Managers()) {
    pm->RemoveAllImages();
    pm->Invalidate();
  }
}

void CPaintManagerUI::GetHSL(short* H, short* S, short* L) {
  if (H) *H = g_H;
  if (S) *S = g_S;
  if (L) *L = g_L;
}

bool CPaintManagerUI::IsUseHSL() { return g_useHSL; }

std::vector<CPaintManagerUI*> CPaintManagerUI::GetPaintManagers() { return Managers(); }

void CPaintManagerUI::MessageLoop() {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!TranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}

bool CPaintManagerUI::TranslateMessage(const MSG* pMsg) {
  if (!pMsg) return false;
  const auto managers = Managers();
  for (CPaintManagerUI* pm : managers) {
    // The message goes to the manager of its window, or of the window that a child window sits in;
    // an owned pop-up (menu, drop-down) keeps its keys to itself.
    HWND hwnd = pMsg->hwnd;
    while (hwnd && hwnd != pm->m_hWndPaint && (static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)) & WS_CHILD))
      hwnd = ::GetParent(hwnd);
    if (!hwnd || hwnd != pm->m_hWndPaint) continue;
    LRESULT lRes = 0;
    if (pm->PreMessageHandler(pMsg->message, pMsg->wParam, pMsg->lParam, lRes)) return true;
  }
  return false;
}

void CPaintManagerUI::Term() {
  for (CPaintManagerUI* pm : Managers()) pm->RemoveAllImages();
  CloseResourceZip();
}

void CPaintManagerUI::SetInitSize(int cx, int cy) {
  m_szInitWindowSize = SIZE{cx, cy};
  if (m_szClient.cx == 0 && m_szClient.cy == 0) m_szClient = m_szInitWindowSize;
  if (m_hWndPaint) ::SetWindowPos(m_hWndPaint, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void CPaintManagerUI::SetClientSize(int cx, int cy) {
  if (m_szClient.cx == cx && m_szClient.cy == cy) return;
  m_szClient = SIZE{cx, cy};
  if (m_pRoot) m_pRoot->NeedUpdate();
  m_bUpdateNeeded = true;
}

void CPaintManagerUI::SetWindowAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  SIZE sz{};
  RECT rc{};
  DWORD color = 0;
  if (name == L"size") {
    if (DuiParse::Size(pstrValue, sz)) SetInitSize(sz.cx, sz.cy);
  } else if (name == L"sizebox") {
    if (DuiParse::Rect(pstrValue, rc)) SetSizeBox(rc);
  } else if (name == L"caption") {
    if (DuiParse::Rect(pstrValue, rc)) SetCaptionRect(rc);
  } else if (name == L"roundcorner") {
    if (DuiParse::Size(pstrValue, sz)) SetRoundCorner(sz.cx, sz.cy);
  } else if (name == L"mininfo") {
    if (DuiParse::Size(pstrValue, sz)) SetMinInfo(sz.cx, sz.cy);
  } else if (name == L"maxinfo") {
    if (DuiParse::Size(pstrValue, sz)) SetMaxInfo(sz.cx, sz.cy);
  } else if (name == L"bkcolor") {
    if (DuiParse::Color(pstrValue, color)) SetWindowBkColor(color);
  }
}

void CPaintManagerUI::SetTransparent(int nOpacity) {
  if (!m_hWndPaint) return;
  const BYTE alpha = static_cast<BYTE>(std::clamp(nOpacity, 0, 255));
  const LONG exStyle = ::GetWindowLongW(m_hWndPaint, GWL_EXSTYLE);
  if (!(exStyle & WS_EX_LAYERED)) ::SetWindowLongW(m_hWndPaint, GWL_EXSTYLE, exStyle | static_cast<LONG>(WS_EX_LAYERED));
  ::SetLayeredWindowAttributes(m_hWndPaint, 0, alpha, LWA_ALPHA);
}

void CPaintManagerUI::AddFont(int id, LPCTSTR name, int size, bool bold, bool underline, bool italic,
                              bool isDefault) {
  TFontInfo info;
  info.name = name;
  info.size = size > 0 ? size : 12;
  info.bold = bold;
  info.underline = underline;
  info.italic = italic;
  m_fonts[id] = info;
  if (isDefault || m_nDefaultFont < 0) {
    m_nDefaultFont = id;
    m_fonts[-1] = info;
  }
}

const TFontInfo* CPaintManagerUI::GetFontInfo(int id) const {
  auto it = m_fonts.find(id);
  if (it == m_fonts.end()) it = m_fonts.find(-1);
  return &it->second;
}

const TImageInfo* CPaintManagerUI::GetImage(LPCTSTR name) { return GetImageEx(name, 0); }

const TImageInfo* CPaintManagerUI::GetImageEx(LPCTSTR name, DWORD mask) {
  if (!name || !*name) return nullptr;
  wchar_t key[16];
  std::swprintf(key, 16, L"|%08X", mask);
  const std::wstring cacheKey = std::wstring(name) + key;
  auto it = m_images.find(cacheKey);
  if (it != m_images.end()) return it->second;
  std::vector<unsigned char> bytes;
  TImageInfo* image = LoadResourceData(name, bytes) ? CRenderEngine::LoadImage(bytes, mask) : nullptr;
  m_images[cacheKey] = image;  // a missing picture is remembered too, so it is not read again each paint
  return image;
}

void CPaintManagerUI::RemoveAllImages() {
  for (auto& [key, image] : m_images) CRenderEngine::FreeImage(image);
  m_images.clear();
}

void CPaintManagerUI::AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList) {
  CDuiString name(pStrControlName);
  name.MakeLower();
  m_defaultAttrs[name.str()] = pStrControlAttrList;
}

CDuiString CPaintManagerUI::GetDefaultAttributeList(LPCTSTR pStrControlName) const {
  CDuiString name(pStrControlName);
  name.MakeLower();
  auto it = m_defaultAttrs.find(name.str());
  return it == m_defaultAttrs.end() ? CDuiString() : it->second;
}

void CPaintManagerUI::AddOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl) {
  auto& group = m_optionGroups[pStrGroupName];
  if (std::find(group.begin(), group.end(), pControl) == group.end()) group.push_back(pControl);
}

const std::vector<CControlUI*>* CPaintManagerUI::GetOptionGroup(LPCTSTR pStrGroupName) const {
  auto it = m_optionGroups.find(pStrGroupName);
  return it == m_optionGroups.end() ? nullptr : &it->second;
}

void CPaintManagerUI::RemoveOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl) {
  auto it = m_optionGroups.find(pStrGroupName);
  if (it == m_optionGroups.end()) return;
  auto& group = it->second;
  group.erase(std::remove(group.begin(), group.end(), pControl), group.end());
  if (group.empty()) m_optionGroups.erase(it);
}

bool CPaintManagerUI::AttachDialog(CControlUI* pControl) {
  if (!pControl) return false;
  SetFocus(nullptr);
  m_pEventKey = m_pEventHover = m_pEventClick = nullptr;
  if (m_pRoot) AddDelayedCleanup(std::move(m_pRoot));
  m_pRoot.reset(pControl);
  m_bUpdateNeeded = true;
  m_bFirstLayout = true;
  if (m_szClient.cx == 0 && m_szClient.cy == 0) m_szClient = m_szInitWindowSize;
  return InitControls(pControl);
}

bool CPaintManagerUI::InitControls(CControlUI* pControl, CControlUI* pParent) {
  if (!pControl) return false;
  // Containers pass the manager down to their whole subtree.
  pControl->SetManager(this, pParent ? pParent : pControl->GetParent(), true);
  return true;
}

bool CPaintManagerUI::IsInSubtree(const CControlUI* pControl, const CControlUI* pRoot) {
  for (; pControl; pControl = pControl->GetParent())
    if (pControl == pRoot) return true;
  return false;
}

void CPaintManagerUI::ReapObjects(CControlUI* pControl) {
  if (!pControl) return;
  if (IsInSubtree(m_pEventKey, pControl)) m_pEventKey = nullptr;
  if (IsInSubtree(m_pEventHover, pControl)) m_pEventHover = nullptr;
  if (IsInSubtree(m_pEventClick, pControl)) m_pEventClick = nullptr;
  if (IsInSubtree(m_pFocus, pControl)) m_pFocus = nullptr;
  for (auto it = m_timers.begin(); it != m_timers.end();) {
    if (IsInSubtree(it->pSender, pControl)) {
      if (m_hWndPaint) ::KillTimer(m_hWndPaint, it->uWinTimer);
      it = m_timers.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = m_optionGroups.begin(); it != m_optionGroups.end();) {
    auto& group = it->second;
    group.erase(std::remove_if(group.begin(), group.end(), [&](CControlUI* c) { return IsInSubtree(c, pControl); }),
                group.end());
    it = group.empty() ? m_optionGroups.erase(it) : std::next(it);
  }
  for (auto& msg : m_asyncNotify)
    if (IsInSubtree(msg.pSender, pControl)) msg.pSender = nullptr;
}

void CPaintManagerUI::AddDelayedCleanup(std::unique_ptr<CControlUI> pControl) {
  if (!pControl) return;
  ReapObjects(pControl.get());
  if (m_nDispatchDepth == 0) {
    pControl.reset();
    return;
  }
  m_delayedCleanup.push_back(std::move(pControl));
}

void CPaintManagerUI::FlushDelayedCleanup() {
  if (m_nDispatchDepth > 0) return;
  while (!m_delayedCleanup.empty()) {
    auto batch = std::move(m_delayedCleanup);
    m_delayedCleanup.clear();
    batch.clear();
  }
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const {
  if (!m_pRoot) return nullptr;
  return m_pRoot->FindControl(FindByPoint, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindControl(LPCTSTR pstrName) const {
  if (!m_pRoot || !pstrName || !*pstrName) return nullptr;
  return m_pRoot->FindControl(FindByName, const_cast<LPTSTR>(pstrName), UIFIND_ALL);
}

CControlUI* CPaintManagerUI::FindSubControlByPoint(CControlUI* pParent, POINT pt) const {
  if (!pParent) pParent = m_pRoot.get();
  if (!pParent) return nullptr;
  return pParent->FindControl(FindByPoint, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const {
  if (!pParent) pParent = m_pRoot.get();
  if (!pParent || !pstrName || !*pstrName) return nullptr;
  return pParent->FindControl(FindByName, const_cast<LPTSTR>(pstrName), UIFIND_ALL);
}

CControlUI* CPaintManagerUI::FindSubControlByClass(CControlUI* pParent, LPCTSTR pstrClass, int iIndex) const {
  if (!pParent) pParent = m_pRoot.get();
  if (!pParent || !pstrClass) return nullptr;
  ClassSearch search{pstrClass, iIndex};
  return pParent->FindControl(FindByClass, &search, UIFIND_ALL);
}

void CPaintManagerUI::SetFocus(CControlUI* pControl) {
  if (pControl == m_pFocus) return;
  if (pControl && (pControl->GetManager() != this || !pControl->IsVisible() || !pControl->IsEnabled())) return;
  if (CControlUI* old = m_pFocus) {
    m_pFocus = nullptr;
    TEventUI event;
    event.Type = UIEVENT_KILLFOCUS;
    event.pSender = pControl;
    event.dwTimestamp = 0;
    DispatchEvent(old, event);
    SendNotify(old, DUI_MSGTYPE_KILLFOCUS);
  }
  if (pControl) {
    m_pFocus = pControl;
    TEventUI event;
    event.Type = UIEVENT_SETFOCUS;
    event.pSender = pControl;
    DispatchEvent(pControl, event);
    if (m_pFocus == pControl) SendNotify(pControl, DUI_MSGTYPE_SETFOCUS);
  }
}

bool CPaintManagerUI::SetNextTabControl(bool bForward) {
  if (!m_pRoot) return false;
  UpdateLayout();
  std::vector<CControlUI*> stops;
  m_pRoot->FindControl(CollectTabStops, &stops, UIFIND_VISIBLE | UIFIND_ENABLED | UIFIND_ME_FIRST);
  if (stops.empty()) return false;
  auto it = std::find(stops.begin(), stops.end(), m_pFocus);
  size_t next = 0;
  if (it == stops.end()) {
    next = bForward ? 0 : stops.size() - 1;
  } else {
    const size_t at = static_cast<size_t>(it - stops.begin());
    next = bForward ? (at + 1) % stops.size() : (at + stops.size() - 1) % stops.size();
  }
  SetFocus(stops[next]);
  return true;
}

void CPaintManagerUI::SetCapture() {
  if (m_hWndPaint) ::SetCapture(m_hWndPaint);
  m_bMouseCapture = true;
}

void CPaintManagerUI::ReleaseCapture() {
  if (m_hWndPaint && m_bMouseCapture) ::ReleaseCapture();
  m_bMouseCapture = false;
}

bool CPaintManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse) {
  if (!pControl) return false;
  for (auto& timer : m_timers) {
    if (timer.pSender == pControl && timer.nLocalID == nTimerID) {
      timer.uElapse = uElapse;
      if (m_hWndPaint) ::SetTimer(m_hWndPaint, timer.uWinTimer, uElapse, nullptr);
      return true;
    }
  }
  TimerInfo timer;
  timer.pSender = pControl;
  timer.nLocalID = nTimerID;
  timer.uElapse = uElapse;
  timer.uWinTimer = m_uNextTimerId++;
  if (m_uNextTimerId == 0) m_uNextTimerId = kFirstControlTimerId;
  if (m_hWndPaint && !::SetTimer(m_hWndPaint, timer.uWinTimer, uElapse, nullptr)) return false;
  m_timers.push_back(timer);
  return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID) {
  for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
    if (it->pSender == pControl && it->nLocalID == nTimerID) {
      if (m_hWndPaint) ::KillTimer(m_hWndPaint, it->uWinTimer);
      m_timers.erase(it);
      return true;
    }
  }
  return false;
}

void CPaintManagerUI::KillTimer(CControlUI* pControl) {
  for (auto it = m_timers.begin(); it != m_timers.end();) {
    if (it->pSender == pControl) {
      if (m_hWndPaint) ::KillTimer(m_hWndPaint, it->uWinTimer);
      it = m_timers.erase(it);
    } else {
      ++it;
    }
  }
}

void CPaintManagerUI::RemoveAllTimers() {
  if (m_hWndPaint)
    for (auto& timer : m_timers) ::KillTimer(m_hWndPaint, timer.uWinTimer);
  m_timers.clear();
}

UINT_PTR CPaintManagerUI::GetTimerWindowId(CControlUI* pControl, UINT nTimerID) const {
  for (const auto& timer : m_timers)
    if (timer.pSender == pControl && timer.nLocalID == nTimerID) return timer.uWinTimer;
  return 0;
}

bool CPaintManagerUI::AddNotifier(INotifyUI* pNotifier) { return AddOnce(m_notifiers, pNotifier); }

bool CPaintManagerUI::RemoveNotifier(INotifyUI* pNotifier) { return RemoveOne(m_notifiers, pNotifier); }

void CPaintManagerUI::SendNotify(TNotifyUI& Msg, bool bAsync) {
  Msg.ptMouse = m_ptLastMousePos;
  if (bAsync) {
    m_asyncNotify.push_back(Msg);
    return;
  }
  // A removed sender stays alive until this message ends (delayed clean-up), so the handlers may remove it.
  ++m_nDispatchDepth;
  if (Msg.pSender) Msg.pSender->OnNotify(&Msg);
  const auto notifiers = m_notifiers;
  for (INotifyUI* notifier : notifiers)
    if (std::find(m_notifiers.begin(), m_notifiers.end(), notifier) != m_notifiers.end()) notifier->Notify(Msg);
  --m_nDispatchDepth;
}

void CPaintManagerUI::SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam, LPARAM lParam,
                                 bool bAsync) {
  TNotifyUI msg;
  msg.pSender = pControl;
  msg.sType = pstrMessage;
  msg.wParam = wParam;
  msg.lParam = lParam;
  SendNotify(msg, bAsync);
}

void CPaintManagerUI::FlushAsyncNotify() {
  while (!m_asyncNotify.empty()) {
    auto pending = std::move(m_asyncNotify);
    m_asyncNotify.clear();
    for (auto& msg : pending) SendNotify(msg, false);
  }
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* pFilter) { return AddOnce(m_preFilters, pFilter); }

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* pFilter) { return RemoveOne(m_preFilters, pFilter); }

bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* pFilter) { return AddOnce(m_filters, pFilter); }

bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* pFilter) { return RemoveOne(m_filters, pFilter); }

bool CPaintManagerUI::PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  const auto filters = m_preFilters;
  for (IMessageFilterUI* filter : filters) {
    bool handled = false;
    const LRESULT result = filter->MessageHandler(uMsg, wParam, lParam, handled);
    if (handled) {
      lRes = result;
      return true;
    }
  }
  return false;
}

void CPaintManagerUI::DispatchEvent(CControlUI* pControl, TEventUI& event) {
  if (!pControl) return;
  ++m_nDispatchDepth;
  pControl->Event(event);
  --m_nDispatchDepth;
}

void CPaintManagerUI::Invalidate() {
  Invalidate(RECT{0, 0, m_szClient.cx, m_szClient.cy});
}

void CPaintManagerUI::Invalidate(const RECT& rcItem) {
  m_rcInvalid.Union(rcItem);
  if (m_hWndPaint) ::InvalidateRect(m_hWndPaint, &rcItem, FALSE);
}

void CPaintManagerUI::UpdateLayout() {
  if (!m_pRoot) return;
  if (m_bUpdateNeeded || m_pRoot->IsUpdateNeeded()) {
    m_bUpdateNeeded = false;
    m_pRoot->SetPos(RECT{0, 0, m_szClient.cx, m_szClient.cy}, true);
  }
  // Controls whose size changed inside an unchanged parent re-lay their own children.
  for (int pass = 0; pass < 4 && m_pRoot->IsUpdateNeeded(); ++pass)
    m_pRoot->SetPos(m_pRoot->GetPos(), true);
  if (m_bFirstLayout) {
    m_bFirstLayout = false;
    SendNotify(m_pRoot.get(), DUI_MSGTYPE_WINDOWINIT);
  }
}

void CPaintManagerUI::PaintTo(cairo_t* cr, const RECT& rcPaint) {
  UpdateLayout();
  cairo_save(cr);
  const RECT client{0, 0, m_szClient.cx, m_szClient.cy};
  if (m_szRoundCorner.cx > 0 && m_szRoundCorner.cy > 0)
    CRenderEngine::ClipRoundRect(cr, client, m_szRoundCorner.cx, m_szRoundCorner.cy);
  CRenderEngine::DrawColor(cr, rcPaint, m_dwWindowBkColor);
  if (m_pRoot) m_pRoot->DoPaint(cr, rcPaint);
  cairo_restore(cr);
  m_rcInvalid.Empty();
}

bool CPaintManagerUI::SaveToPng(LPCTSTR pstrPath) {
  UpdateLayout();
  if (m_szClient.cx <= 0 || m_szClient.cy <= 0) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_szClient.cx, m_szClient.cy);
  cairo_t* cr = cairo_create(surface);
  PaintTo(cr, RECT{0, 0, m_szClient.cx, m_szClient.cy});
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, ToPath(pstrPath).c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  {
    const auto filters = m_filters;
    for (IMessageFilterUI* filter : filters) {
      bool handled = false;
      const LRESULT result = filter->MessageHandler(uMsg, wParam, lParam, handled);
      if (handled) {
        lRes = result;
        return true;
      }
    }
  }
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  bool handled = false;
  ++m_nDispatchDepth;
  auto mouseEvent = [&](int type, CControlUI* target) {
    TEventUI event;
    event.Type = type;
    event.pSender = target;
    event.ptMouse = pt;
    event.wParam = wParam;
    event.lParam = lParam;
    event.wKeyState = static_cast<WORD>(wParam);
    DispatchEvent(target, event);
  };
  switch (uMsg) {
    case WM_SIZE:
      SetClientSize(LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam)));
      UpdateLayout();
      break;
    case WM_PAINT: {
      UpdateLayout();
      if (m_hWndPaint) {
        PAINTSTRUCT ps;
        // With a display the DC is the cairo context of the window's draw.
        if (HDC dc = ::BeginPaint(m_hWndPaint, &ps)) PaintTo(CairoOfDC(dc), ps.rcPaint);
        ::EndPaint(m_hWndPaint, &ps);
      }
      lRes = 0;
      handled = true;
      break;
    }
    case WM_TIMER: {
      for (const auto& timer : m_timers) {
        if (timer.uWinTimer != wParam) continue;
        TEventUI event;
        event.Type = UIEVENT_TIMER;
        event.pSender = timer.pSender;
        event.wParam = timer.nLocalID;
        event.lParam = lParam;
        CControlUI* target = timer.pSender;
        DispatchEvent(target, event);
        handled = true;
        break;
      }
      break;
    }
    case WM_MOUSEMOVE: {
      UpdateLayout();
      m_ptLastMousePos = pt;
      if (m_hWndPaint && !m_bMouseTracking) {
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_HOVER | TME_LEAVE;
        tme.hwndTrack = m_hWndPaint;
        tme.dwHoverTime = 400;
        m_bMouseTracking = ::TrackMouseEvent(&tme) != FALSE;
      }
      CControlUI* pNewHover = FindControl(pt);
      if (pNewHover && pNewHover->GetManager() != this) pNewHover = nullptr;
      if (pNewHover != m_pEventHover) {
        if (CControlUI* old = m_pEventHover) {
          m_pEventHover = nullptr;
          mouseEvent(UIEVENT_MOUSELEAVE, old);
        }
        if (pNewHover) {
          m_pEventHover = pNewHover;
          mouseEvent(UIEVENT_MOUSEENTER, pNewHover);
        }
      }
      if (m_pEventClick) mouseEvent(UIEVENT_MOUSEMOVE, m_pEventClick);
      else if (m_pEventHover) mouseEvent(UIEVENT_MOUSEMOVE, m_pEventHover);
      break;
    }
    case WM_MOUSEHOVER:
      m_bMouseTracking = false;
      if (m_pEventHover) mouseEvent(UIEVENT_MOUSEHOVER, m_pEventHover);
      break;
    case WM_MOUSELEAVE:
      m_bMouseTracking = false;
      if (CControlUI* old = m_pEventHover) {
        m_pEventHover = nullptr;
        if (!m_pEventClick) mouseEvent(UIEVENT_MOUSELEAVE, old);
        else m_pEventHover = old;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      UpdateLayout();
      m_ptLastMousePos = pt;
      CControlUI* pControl = FindControl(pt);
      if (!pControl || pControl->GetManager() != this) break;
      m_pEventClick = pControl;
      pControl->SetFocus();
      SetCapture();
      if (m_pEventClick == pControl) mouseEvent(uMsg == WM_LBUTTONDOWN ? UIEVENT_BUTTONDOWN : UIEVENT_DBLCLICK, pControl);
      break;
    }
    case WM_LBUTTONUP: {
      m_ptLastMousePos = pt;
      CControlUI* pControl = m_pEventClick;
      m_pEventClick = nullptr;
      ReleaseCapture();
      if (pControl) mouseEvent(UIEVENT_BUTTONUP, pControl);
      break;
    }
    case WM_RBUTTONDOWN: {
      UpdateLayout();
      m_ptLastMousePos = pt;
      CControlUI* pControl = FindControl(pt);
      if (!pControl || pControl->GetManager() != this) break;
      pControl->SetFocus();
      mouseEvent(UIEVENT_RBUTTONDOWN, pControl);
      break;
    }
    case WM_CONTEXTMENU: {
      if (m_pEventClick) break;
      if (CControlUI* pControl = FindControl(m_ptLastMousePos)) mouseEvent(UIEVENT_CONTEXTMENU, pControl);
      break;
    }
    case WM_MOUSEWHEEL: {
      UpdateLayout();
      POINT wheelPt = pt;  // screen coordinates, as Windows sends them
      if (m_hWndPaint) ::ScreenToClient(m_hWndPaint, &wheelPt);
      m_ptLastMousePos = wheelPt;
      CControlUI* pControl = FindControl(wheelPt);
      if (!pControl || pControl->GetManager() != this) break;
      const int zDelta = static_cast<SHORT>(HIWORD(wParam));
      TEventUI event;
      event.Type = UIEVENT_SCROLLWHEEL;
      event.pSender = pControl;
      event.ptMouse = wheelPt;
      event.wParam = MAKEWPARAM(zDelta < 0 ? 1 : 0, 0);  // SB_LINEDOWN : SB_LINEUP
      event.lParam = lParam;
      event.wKeyState = LOWORD(wParam);
      DispatchEvent(pControl, event);
      handled = true;
      lRes = 0;
      break;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: {
      if (uMsg == WM_KEYDOWN && wParam == static_cast<WPARAM>(VK_TAB)) {
        const bool back = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        SetNextTabControl(!back);
        handled = true;
        break;
      }
      if (!m_pFocus) break;
      TEventUI event;
      event.Type = uMsg == WM_KEYDOWN ? UIEVENT_KEYDOWN : uMsg == WM_KEYUP ? UIEVENT_KEYUP : UIEVENT_CHAR;
      event.pSender = m_pFocus;
      event.chKey = static_cast<wchar_t>(wParam);
      event.wParam = wParam;
      event.lParam = lParam;
      event.ptMouse = m_ptLastMousePos;
      m_pEventKey = m_pFocus;
      DispatchEvent(m_pFocus, event);
      m_pEventKey = nullptr;
      handled = uMsg != WM_KEYUP;
      break;
    }
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
      if (uMsg == WM_CAPTURECHANGED) m_bMouseCapture = false;
      break;
    default:
      break;
  }
  --m_nDispatchDepth;
  FlushAsyncNotify();
  FlushDelayedCleanup();
  return handled;
}
