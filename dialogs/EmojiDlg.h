// The emoji picker above the chat input (442 x 302): eight pages of the emoji catalogue, 14
// pictures a row; a click on a picture goes to the classroom window as WM_CLASS_INSERT_EMOJI.
// It hides when it loses the activation and on the system close request.
#pragma once

#include <array>

#include "dialogs/CEmojiGridUI.h"
#include "dialogs/ClassPopupWnd.h"
#include "dialogs/EmojiCatalogue.h"

class EmojiDlg : public ClassPopupWnd, public EmojiCatalogue {
 public:
  // Owned by the classroom window's emoji button; the picker clears them when it hides.
  bool shown = false;
  bool toggleArmed = false;

  // The page "tabs" shows (0 people .. 7 flags).
  int CurrentPage() const;
  CEmojiUI* PageList(int page) const { return page >= 0 && page < kPageCount ? m_lists[static_cast<size_t>(page)] : nullptr; }

  // Loads <program folder>emoji/emoji.json (read only) and fills the pages. Also run by InitWindow.
  void LoadCatalogue();

 protected:
  LPCTSTR GetWindowClassName() const override { return L"EMOJIDLG_WINDOW"; }
  CDuiString GetSkinFile() override { return L"EmojiDlg.xml"; }
  void InitWindow() override;
  void Notify(TNotifyUI& msg) override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  CControlUI* CreateControl(LPCTSTR pstrClass) override;

 private:
  void FillPages();

  std::array<CEmojiUI*, kPageCount> m_lists{};
  std::array<CButtonUI*, kPageCount> m_buttons{};
  CTabLayoutUI* m_tabs = nullptr;
  bool m_loaded = false;
};
