// The recent-emoji popup (123 x 123): the last 16 different emoji sent, four rows of four; a click
// goes to the classroom window as WM_CLASS_INSERT_RECENT_EMOJI. The list is stored in
// <program folder>config/recentemoji.ini, section Config: count and emoji000 ... (oldest first).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dialogs/CEmojiGridUI.h"
#include "dialogs/ClassPopupWnd.h"

class EmojiRecentDlg : public ClassPopupWnd {
 public:
  static constexpr int kSlots = 16;
  std::array<std::string, kSlots> recent;
  int count = 0;
  CUIEmojisRecent* list = nullptr;  // "RecentEmoji"; owned by the paint manager

  static std::wstring IniPath();
  // The stored names (count clamped to 0..16, names not of the catalogue's form left out).
  static std::vector<std::string> ReadRecent();
  static void WriteRecent(const std::vector<std::string>& names);
  // recent and count from names; the grid built again when it exists.
  void SetRecent(const std::vector<std::string>& names);
  std::vector<std::string> Recent() const;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"EmojiRecentDlg_WINDOW"; }
  CDuiString GetSkinFile() override { return L"EmojiRecentDlg.xml"; }
  void InitWindow() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  CControlUI* CreateControl(LPCTSTR pstrClass) override;

 private:
  void BuildGrid();
};
