#include "platform/dui/CListOwnerItems.h"

#include <algorithm>

#include "platform/dui/CControlUI.h"
#include "platform/dui/IContainerUI.h"
#include "platform/dui/IListUI.h"
#include "platform/win32/winuser.h"

namespace {

IListItemUI* ListItem(CControlUI* control) {
  return control ? static_cast<IListItemUI*>(control->GetInterface(L"ListItem")) : nullptr;
}

}  // namespace

void CListOwnerItems::ReIndex(const IContainerUI& items, int from) {
  for (int i = from; i < items.GetCount(); ++i)
    if (IListItemUI* item = ListItem(items.GetItemAt(i))) item->SetIndex(i);
}

int CListOwnerItems::FindSelectable(const IContainerUI& items, int iIndex, bool bForward) {
  const int n = items.GetCount();
  if (n == 0) return -1;
  iIndex = std::clamp(iIndex, 0, n - 1);
  for (int i = iIndex; i >= 0 && i < n; i += bForward ? 1 : -1) {
    CControlUI* c = items.GetItemAt(i);
    if (c->GetInterface(L"ListItem") && c->IsVisible() && c->IsEnabled()) return i;
  }
  return -1;
}

bool CListOwnerItems::KeyTarget(const IContainerUI& items, int iCurSel, wchar_t chKey, int& iTarget) {
  switch (chKey) {
    case VK_UP: iTarget = FindSelectable(items, iCurSel - 1, false); return true;
    case VK_DOWN: iTarget = FindSelectable(items, iCurSel + 1, true); return true;
    case VK_HOME: iTarget = FindSelectable(items, 0, true); return true;
    case VK_END: iTarget = FindSelectable(items, items.GetCount() - 1, false); return true;
    default: return false;
  }
}

void CListOwnerItems::Unselect(const IContainerUI& items, int& iCurSel) {
  if (iCurSel < 0) return;
  if (IListItemUI* item = ListItem(items.GetItemAt(iCurSel))) item->Select(false);
  iCurSel = -1;
}

// The removed item takes the selection with it; later ones move up one place.
int CListOwnerItems::SelectionAfterRemoval(int iCurSel, int iRemoved) {
  if (iRemoved == iCurSel) return -1;
  return iRemoved < iCurSel ? iCurSel - 1 : iCurSel;
}
