// What the owners of list items (a list, a combo) do alike to their items: keep each item told its
// place, find the next item that can take the selection, and move the selection as items come and go.
#pragma once

class IContainerUI;

class CListOwnerItems {
 public:
  // Tells the items from `from` on their index.
  static void ReIndex(const IContainerUI& items, int from);
  // The first visible, enabled list item from iIndex (clamped) on in that direction; -1 if none.
  static int FindSelectable(const IContainerUI& items, int iIndex, bool bForward);
  // The item Up, Down, Home or End moves the selection to; false for any other key.
  static bool KeyTarget(const IContainerUI& items, int iCurSel, wchar_t chKey, int& iTarget);
  // Unselects the current item, if any, and leaves iCurSel at -1.
  static void Unselect(const IContainerUI& items, int& iCurSel);
  // The selection once the item at iRemoved is gone.
  static int SelectionAfterRemoval(int iCurSel, int iRemoved);
};
