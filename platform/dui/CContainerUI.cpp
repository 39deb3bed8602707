#include "platform/dui/CContainerUI.h"

#include <cairo.h>

#include <algorithm>
#include <cwchar>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CScrollBarUI.h"

CContainerUI::CContainerUI() = default;

CContainerUI::~CContainerUI() {
  // Children go first, while this container can still tell the manager about them.
  m_items.clear();
  m_pVerticalScrollBar.reset();
  m_pHorizontalScrollBar.reset();
}

void* CContainerUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"IContainer") == 0) return static_cast<IContainerUI*>(this);
  if (std::wcscmp(pstrName, L"Container") == 0) return static_cast<CContainerUI*>(this);
  return CControlUI::GetInterface(pstrName);
}

CControlUI* CContainerUI::GetItemAt(int iIndex) const {
  if (iIndex < 0 || iIndex >= static_cast<int>(m_items.size())) return nullptr;
  return m_items[static_cast<size_t>(iIndex)].get();
}

int CContainerUI::GetItemIndex(CControlUI* pControl) const {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].get() == pControl) return static_cast<int>(i);
  return -1;
}

bool CContainerUI::SetItemIndex(CControlUI* pControl, int iIndex) {
  const int from = CContainerUI::GetItemIndex(pControl);
  if (from < 0 || iIndex < 0 || iIndex >= static_cast<int>(m_items.size())) return false;
  auto item = std::move(m_items[static_cast<size_t>(from)]);
  m_items.erase(m_items.begin() + from);
  m_items.insert(m_items.begin() + iIndex, std::move(item));
  NeedUpdate();
  return true;
}

bool CContainerUI::Add(CControlUI* pControl) { return CContainerUI::AddAt(pControl, static_cast<int>(m_items.size())); }

bool CContainerUI::AddAt(CControlUI* pControl, int iIndex) {
  // Own children only: lists count the items of their body instead.
  if (!pControl || pControl == this || iIndex < 0 || iIndex > static_cast<int>(m_items.size())) return false;
  if (CContainerUI::GetItemIndex(pControl) >= 0) return false;
  m_items.insert(m_items.begin() + iIndex, std::unique_ptr<CControlUI>(pControl));
  if (m_pManager) m_pManager->InitControls(pControl, this);
  else pControl->SetManager(nullptr, this, false);
  if (IsVisible()) NeedUpdate();
  else pControl->SetInternVisible(false);
  return true;
}

bool CContainerUI::Remove(CControlUI* pControl) {
  const int index = CContainerUI::GetItemIndex(pControl);
  return index >= 0 && CContainerUI::RemoveAt(index);
}

bool CContainerUI::RemoveAt(int iIndex) {
  if (iIndex < 0 || iIndex >= static_cast<int>(m_items.size())) return false;
  auto item = std::move(m_items[static_cast<size_t>(iIndex)]);
  m_items.erase(m_items.begin() + iIndex);
  if (m_pManager) m_pManager->AddDelayedCleanup(std::move(item));
  NeedUpdate();
  return true;
}

void CContainerUI::RemoveAll() {
  auto items = std::move(m_items);
  m_items.clear();
  for (auto& item : items) {
    if (m_pManager) m_pManager->AddDelayedCleanup(std::move(item));
  }
  NeedUpdate();
}

CControlUI* CContainerUI::Detach(CControlUI* pControl) {
  const int index = CContainerUI::GetItemIndex(pControl);
  if (index < 0) return nullptr;
  CControlUI* raw = m_items[static_cast<size_t>(index)].release();
  m_items.erase(m_items.begin() + index);
  if (m_pManager) m_pManager->ReapObjects(raw);
  NeedUpdate();
  return raw;
}

void CContainerUI::SetInset(RECT rcInset) {
  m_rcInset = rcInset;
  NeedUpdate();
}

void CContainerUI::SetChildPadding(int iPadding) {
  m_iChildPadding = iPadding;
  NeedUpdate();
}

void CContainerUI::SetVisible(bool bVisible) {
  if (m_bVisible == bVisible) return;
  CControlUI::SetVisible(bVisible);
  for (auto& item : m_items) item->SetInternVisible(IsVisible());
}

void CContainerUI::SetInternVisible(bool bVisible) {
  CControlUI::SetInternVisible(bVisible);
  for (auto& item : m_items) item->SetInternVisible(IsVisible());
}

void CContainerUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  for (auto& item : m_items) item->SetManager(pManager, this, bInit);
  if (m_pVerticalScrollBar) m_pVerticalScrollBar->SetManager(pManager, this, bInit);
  if (m_pHorizontalScrollBar) m_pHorizontalScrollBar->SetManager(pManager, this, bInit);
  CControlUI::SetManager(pManager, pParent, bInit);
}

CControlUI* CContainerUI::FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) {
  if ((uFlags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
  if ((uFlags & UIFIND_ENABLED) && !IsEnabled()) return nullptr;
  const bool hitTest = (uFlags & UIFIND_HITTEST) != 0;
  if (hitTest && !PtInRectUI(m_rcItem, *static_cast<POINT*>(pData))) return nullptr;
  if ((uFlags & UIFIND_ME_FIRST) && (!hitTest || m_bMouseEnabled))
    if (CControlUI* me = Proc(this, pData)) return me;
  if (hitTest) {
    for (CScrollBarUI* bar : {m_pVerticalScrollBar.get(), m_pHorizontalScrollBar.get()})
      if (bar && bar->IsVisible())
        if (CControlUI* hit = bar->FindControl(Proc, pData, uFlags)) return hit;
  }
  const RECT content = GetContentRect();
  {
    const int n = static_cast<int>(m_items.size());
    for (int k = 0; k < n; ++k) {
      const int i = (uFlags & UIFIND_TOP_FIRST) ? n - 1 - k : k;
      CControlUI* child = m_items[static_cast<size_t>(i)].get();
      // Children outside the visible content (scrolled away) are not hit.
      if (hitTest && !child->IsFloat() && !PtInRectUI(content, *static_cast<POINT*>(pData))) continue;
      if (CControlUI* found = child->FindControl(Proc, pData, uFlags)) {
        if (hitTest && !m_bMouseChildEnabled) return m_bMouseEnabled ? Proc(this, pData) : nullptr;
        return found;
      }
    }
  }
  if (uFlags & UIFIND_ME_FIRST) return nullptr;
  if (hitTest && !m_bMouseEnabled) return nullptr;
  return Proc(this, pData);
}

RECT CContainerUI::GetContentRect() const {
  CDuiRect rc(m_rcItem);
  rc.Deflate(m_rcInset.left, m_rcInset.top, m_rcInset.right, m_rcInset.bottom);
  if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) rc.right -= m_pVerticalScrollBar->GetFixedWidth();
  if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
    rc.bottom -= m_pHorizontalScrollBar->GetFixedHeight();
  return rc;
}

void CContainerUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CControlUI::SetPos(rc, bNeedInvalidate);
  const RECT content = GetContentRect();
  for (size_t i = 0; i < m_items.size(); ++i) {
    CControlUI* child = m_items[i].get();
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      SetFloatPos(static_cast<int>(i));
      continue;
    }
    const RECT pad = child->GetPadding();
    child->SetPos(RECT{content.left + pad.left, content.top + pad.top, content.right - pad.right,
                       content.bottom - pad.bottom},
                  false);
  }
}

void CContainerUI::SetFloatPos(int iIndex) {
  if (iIndex < 0 || iIndex >= static_cast<int>(m_items.size())) return;
  CControlUI* child = m_items[static_cast<size_t>(iIndex)].get();
  const SIZE xy = child->GetFixedXY();
  RECT rc{m_rcItem.left + xy.cx, m_rcItem.top + xy.cy, 0, 0};
  rc.right = child->GetFixedWidth() > 0 ? rc.left + child->GetFixedWidth() : m_rcItem.right;
  rc.bottom = child->GetFixedHeight() > 0 ? rc.top + child->GetFixedHeight() : m_rcItem.bottom;
  child->SetPos(rc, false);
}

void CContainerUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_SCROLLWHEEL && m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible() &&
      m_pVerticalScrollBar->IsEnabled()) {
    if (LOWORD(event.wParam) == 0) LineUp();
    else LineDown();
    return;
  }
  CControlUI::DoEvent(event);
}

void CContainerUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  RECT rc{};
  int n = 0;
  bool b = false;
  if (name == L"inset") {
    if (DuiParse::Rect(pstrValue, rc)) SetInset(rc);
  } else if (name == L"childpadding") {
    if (DuiParse::Int(pstrValue, n)) SetChildPadding(n);
  } else if (name == L"mousechild") {
    if (DuiParse::Bool(pstrValue, b)) SetMouseChildEnabled(b);
  } else if (name == L"vscrollbar") {
    if (DuiParse::Bool(pstrValue, b)) EnableScrollBar(b, m_pHorizontalScrollBar != nullptr);
  } else if (name == L"hscrollbar") {
    if (DuiParse::Bool(pstrValue, b)) EnableScrollBar(m_pVerticalScrollBar != nullptr, b);
  } else {
    CControlUI::SetAttribute(pstrName, pstrValue);
  }
}

void CContainerUI::DoPaint(cairo_t* cr, const RECT& rcPaint) {
  RECT rcDraw;
  if (!IntersectRectUI(&rcDraw, rcPaint, m_rcItem)) return;
  CControlUI::DoPaint(cr, rcDraw);
  cairo_save(cr);
  cairo_rectangle(cr, rcDraw.left, rcDraw.top, rcDraw.right - rcDraw.left, rcDraw.bottom - rcDraw.top);
  cairo_clip(cr);
  if (m_cxyBorderRound.cx > 0 || m_cxyBorderRound.cy > 0) {
    // children stay inside the rounded outline
    CControlUI::PaintBorder(cr);
  }
  RECT content;
  const bool anyContent = IntersectRectUI(&content, rcDraw, GetContentRect());
  for (auto& item : m_items) {
    CControlUI* child = item.get();
    if (!child->IsVisible()) continue;
    RECT childPaint;
    if (child->IsFloat()) {
      if (IntersectRectUI(&childPaint, rcDraw, child->GetPos())) child->DoPaint(cr, childPaint);
    } else if (anyContent && IntersectRectUI(&childPaint, content, child->GetPos())) {
      child->DoPaint(cr, childPaint);
    }
  }
  for (CScrollBarUI* bar : {m_pVerticalScrollBar.get(), m_pHorizontalScrollBar.get()}) {
    RECT barPaint;
    if (bar && bar->IsVisible() && IntersectRectUI(&barPaint, rcDraw, bar->GetPos())) bar->DoPaint(cr, barPaint);
  }
  cairo_restore(cr);
}

SIZE CContainerUI::GetScrollPos() const {
  return SIZE{m_pHorizontalScrollBar ? m_pHorizontalScrollBar->GetScrollPos() : 0,
              m_pVerticalScrollBar ? m_pVerticalScrollBar->GetScrollPos() : 0};
}

SIZE CContainerUI::GetScrollRange() const {
  return SIZE{m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible() ? m_pHorizontalScrollBar->GetScrollRange() : 0,
              m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible() ? m_pVerticalScrollBar->GetScrollRange() : 0};
}

void CContainerUI::SetScrollPos(SIZE szPos) {
  const SIZE old = GetScrollPos();
  if (m_pVerticalScrollBar) m_pVerticalScrollBar->SetScrollPos(szPos.cy);
  if (m_pHorizontalScrollBar) m_pHorizontalScrollBar->SetScrollPos(szPos.cx);
  const SIZE now = GetScrollPos();
  if (now.cx == old.cx && now.cy == old.cy) return;
  m_bScrollProcess = true;
  SetPos(m_rcItem, true);
  m_bScrollProcess = false;
  Invalidate();
  if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_SCROLL, static_cast<WPARAM>(now.cy));
}

void CContainerUI::LineUp() {
  const int line = m_pVerticalScrollBar ? m_pVerticalScrollBar->GetLineSize() : 8;
  SIZE pos = GetScrollPos();
  pos.cy -= line;
  SetScrollPos(pos);
}

void CContainerUI::LineDown() {
  const int line = m_pVerticalScrollBar ? m_pVerticalScrollBar->GetLineSize() : 8;
  SIZE pos = GetScrollPos();
  pos.cy += line;
  SetScrollPos(pos);
}

void CContainerUI::PageUp() {
  const RECT content = GetContentRect();
  SIZE pos = GetScrollPos();
  pos.cy -= std::max<LONG>(1, content.bottom - content.top);
  SetScrollPos(pos);
}

void CContainerUI::PageDown() {
  const RECT content = GetContentRect();
  SIZE pos = GetScrollPos();
  pos.cy += std::max<LONG>(1, content.bottom - content.top);
  SetScrollPos(pos);
}

void CContainerUI::HomeUp() { SetScrollPos(SIZE{GetScrollPos().cx, 0}); }
void CContainerUI::EndDown() { SetScrollPos(SIZE{GetScrollPos().cx, GetScrollRange().cy}); }

void CContainerUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal) {
  if (bEnableVertical && !m_pVerticalScrollBar) {
    m_pVerticalScrollBar = std::make_unique<CScrollBarUI>();
    m_pVerticalScrollBar->SetOwner(this);
    m_pVerticalScrollBar->SetManager(m_pManager, this, false);
    m_pVerticalScrollBar->SetVisible(false);
  } else if (!bEnableVertical && m_pVerticalScrollBar) {
    if (m_pManager) m_pManager->ReapObjects(m_pVerticalScrollBar.get());
    m_pVerticalScrollBar.reset();
  }
  if (bEnableHorizontal && !m_pHorizontalScrollBar) {
    m_pHorizontalScrollBar = std::make_unique<CScrollBarUI>();
    m_pHorizontalScrollBar->SetHorizontal(true);
    m_pHorizontalScrollBar->SetOwner(this);
    m_pHorizontalScrollBar->SetManager(m_pManager, this, false);
    m_pHorizontalScrollBar->SetVisible(false);
  } else if (!bEnableHorizontal && m_pHorizontalScrollBar) {
    if (m_pManager) m_pManager->ReapObjects(m_pHorizontalScrollBar.get());
    m_pHorizontalScrollBar.reset();
  }
  NeedUpdate();
}

void CContainerUI::EnsureVisible(CControlUI* pControl) {
  if (!pControl || !m_pVerticalScrollBar || !m_pVerticalScrollBar->IsVisible()) return;
  const RECT content = GetContentRect();
  const RECT& item = pControl->GetPos();
  SIZE pos = GetScrollPos();
  if (item.top < content.top) pos.cy -= content.top - item.top;
  else if (item.bottom > content.bottom) pos.cy += item.bottom - content.bottom;
  else return;
  SetScrollPos(pos);
}

void CContainerUI::ProcessScrollBar(RECT rc, int cxRequired, int cyRequired) {
  if (m_pVerticalScrollBar) {
    const int available = rc.bottom - rc.top;
    if (cyRequired > available) {
      const bool wasVisible = m_pVerticalScrollBar->IsVisible();
      m_pVerticalScrollBar->SetVisible(true);
      m_pVerticalScrollBar->SetScrollRange(cyRequired - available);
      const int w = m_pVerticalScrollBar->GetFixedWidth();
      m_pVerticalScrollBar->SetPos(RECT{m_rcItem.right - m_rcInset.right - w, rc.top, m_rcItem.right - m_rcInset.right,
                                        rc.bottom},
                                   false);
      if (!wasVisible && !m_bScrollProcess) {
        // the bar takes width from the content: lay out once more
        m_bScrollProcess = true;
        SetPos(m_rcItem, false);
        m_bScrollProcess = false;
      }
    } else if (m_pVerticalScrollBar->IsVisible()) {
      m_pVerticalScrollBar->SetScrollPos(0);
      m_pVerticalScrollBar->SetVisible(false);
      if (!m_bScrollProcess) {
        m_bScrollProcess = true;
        SetPos(m_rcItem, false);
        m_bScrollProcess = false;
      }
    }
  }
  if (m_pHorizontalScrollBar) {
    const int available = rc.right - rc.left;
    if (cxRequired > available) {
      m_pHorizontalScrollBar->SetVisible(true);
      m_pHorizontalScrollBar->SetScrollRange(cxRequired - available);
      const int h = m_pHorizontalScrollBar->GetFixedHeight();
      m_pHorizontalScrollBar->SetPos(
          RECT{rc.left, m_rcItem.bottom - m_rcInset.bottom - h, rc.right, m_rcItem.bottom - m_rcInset.bottom}, false);
    } else {
      m_pHorizontalScrollBar->SetScrollPos(0);
      m_pHorizontalScrollBar->SetVisible(false);
    }
  }
}
