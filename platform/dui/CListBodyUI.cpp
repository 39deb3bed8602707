#include "platform/dui/CListBodyUI.h"

#include "platform/dui/CListUI.h"

void CListBodyUI::DoEvent(TEventUI& event) {
  if (m_pOwner) m_pOwner->DoEvent(event);
  else CVerticalLayoutUI::DoEvent(event);
}
