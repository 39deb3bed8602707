#include "platform/dui/COptionUI.h"

#include <cwchar>

#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CRenderEngine.h"

COptionUI::~COptionUI() {
  if (m_pManager && !m_sGroupName.IsEmpty()) m_pManager->RemoveOptionGroup(m_sGroupName, this);
}

void* COptionUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"Option") == 0) return this;
  return CButtonUI::GetInterface(pstrName);
}

void COptionUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  if (m_pManager && m_pManager != pManager && !m_sGroupName.IsEmpty()) m_pManager->RemoveOptionGroup(m_sGroupName, this);
  CButtonUI::SetManager(pManager, pParent, bInit);
  if (bInit && m_pManager && !m_sGroupName.IsEmpty()) m_pManager->AddOptionGroup(m_sGroupName, this);
}

void COptionUI::SetGroup(LPCTSTR pStrGroupName) {
  if (m_pManager && !m_sGroupName.IsEmpty()) m_pManager->RemoveOptionGroup(m_sGroupName, this);
  m_sGroupName = pStrGroupName;
  if (m_pManager && !m_sGroupName.IsEmpty()) m_pManager->AddOptionGroup(m_sGroupName, this);
  Selected(m_bSelected, false);
}

void COptionUI::Selected(bool bSelected, bool bSendNotify) {
  if (m_bSelected == bSelected) return;
  m_bSelected = bSelected;
  if (m_bSelected && m_pManager && !m_sGroupName.IsEmpty()) {
    if (const auto* group = m_pManager->GetOptionGroup(m_sGroupName)) {
      const auto members = *group;
      for (CControlUI* other : members)
        if (other != this)
          if (auto* option = static_cast<COptionUI*>(other->GetInterface(L"Option"))) option->Selected(false, bSendNotify);
    }
  }
  if (bSendNotify && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_SELECTCHANGED, m_bSelected ? 1 : 0);
  Invalidate();
}

bool COptionUI::Activate() {
  if (!CButtonUI::Activate()) return false;
  if (!m_sGroupName.IsEmpty()) Selected(true);
  else Selected(!m_bSelected);
  return true;
}

void COptionUI::SetSelectedImage(LPCTSTR pStrImage) {
  m_sSelectedImage = pStrImage;
  Invalidate();
}

void COptionUI::SetSelectedHotImage(LPCTSTR pStrImage) {
  m_sSelectedHotImage = pStrImage;
  Invalidate();
}

void COptionUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const CDuiString name(pstrName);
  bool b = false;
  DWORD color = 0;
  if (name == L"group") SetGroup(pstrValue);
  else if (name == L"selected") {
    if (DuiParse::Bool(pstrValue, b)) Selected(b, false);
  } else if (name == L"selectedimage") SetSelectedImage(pstrValue);
  else if (name == L"selectedhotimage") SetSelectedHotImage(pstrValue);
  else if (name == L"selectedbkcolor") {
    if (DuiParse::Color(pstrValue, color)) m_dwSelectedBkColor = color;
  } else if (name == L"selectedtextcolor") {
    if (DuiParse::Color(pstrValue, color)) SetSelectedTextColor(color);
  } else {
    CButtonUI::SetAttribute(pstrName, pstrValue);
  }
}

void COptionUI::PaintStatusImage(cairo_t* cr) {
  if (m_bSelected) {
    if (m_dwSelectedBkColor) CRenderEngine::DrawColor(cr, m_rcItem, m_dwSelectedBkColor);
    if ((m_uButtonState & UISTATE_HOT) && !m_sSelectedHotImage.IsEmpty() && DrawImage(cr, m_sSelectedHotImage)) return;
    if (!m_sSelectedImage.IsEmpty() && DrawImage(cr, m_sSelectedImage)) {
      if (!m_sForeImage.IsEmpty()) DrawImage(cr, m_sForeImage);
      return;
    }
  }
  CButtonUI::PaintStatusImage(cr);
}

void COptionUI::PaintText(cairo_t* cr) {
  if (m_bSelected && m_dwSelectedTextColor && IsEnabled()) {
    DrawLabelText(cr, m_sText, m_dwSelectedTextColor);
    return;
  }
  CButtonUI::PaintText(cr);
}
