/*
 * Wraps its text by default and, when auto size is on and no height is fixed, reports the height
 * that the wrapped text needs.
 */
#include "platform/dui/CTextUI.h"

#include <cwchar>

#include "platform/dui/CRenderEngine.h"

CTextUI::CTextUI() { m_uTextStyle = DT_WORDBREAK; }

void* CTextUI::GetInterface(LPCTSTR pstrName) {
  if (std::wcscmp(pstrName, L"Text") == 0) return this;
  return CLabelUI::GetInterface(pstrName);
}

SIZE CTextUI::EstimateSize(SIZE szAvailable) {
  if (m_cxyFixed.cy != 0 || !m_bAutoCalcWidth) return CLabelUI::EstimateSize(szAvailable);
  // With auto size the height follows the wrapped text.
  const int width = (m_cxyFixed.cx ? m_cxyFixed.cx : szAvailable.cx) - m_rcTextPadding.left - m_rcTextPadding.right;
  const SIZE text = CRenderEngine::GetTextSize(m_pManager, m_sText, m_iFont, m_uTextStyle, width, m_bShowHtml);
  // The width stays the fixed one, or 0 if there is none. Text 34 high with a padding of 3 above
  // and below asks for 40.
  return SIZE{m_cxyFixed.cx, text.cy + m_rcTextPadding.top + m_rcTextPadding.bottom};
}
