// A list of rows of emoji picture buttons (the picker's pages and the recent grid): each row is
// built from its row skin, a cell shows <program folder>emoji/<name>.png or is disabled when it has
// no name, and a click sends the row's index and the cell's column to the classroom window.
#pragma once

#include <string>
#include <vector>

#include "platform/dui/CListUI.h"
#include "platform/dui/CPaintManagerUI.h"

class CEmojiGridUI : public CListUI {
 public:
  CEmojiGridUI(CPaintManagerUI& manager, int cells, const wchar_t* rowSkin, UINT clickMessage);

  // Where the clicks go (the classroom window); none: clicks are dropped.
  void SetTargetWindow(HWND window) { m_target = window; }
  // One row: cell k shows names[k] (fewer names leave the rest empty). Returns the row count, 0
  // when the row skin cannot be built.
  int AddRow(const std::vector<std::string>& names);

 private:
  CPaintManagerUI& m_manager;
  int m_cells;
  std::wstring m_rowSkin;
  UINT m_clickMessage;
  HWND m_target = nullptr;
};

// The picker's page lists ("EmojiList" in skins): rows of 14 cells, clicks as WM_CLASS_INSERT_EMOJI.
struct EmojiRow {
  bool folder = false;
  std::wstring label;
  std::vector<std::string> names;  // 14
};
class CEmojiUI : public CEmojiGridUI {
 public:
  explicit CEmojiUI(CPaintManagerUI& manager);
  int AddNode(const EmojiRow& row, void* parent = nullptr);
};

// The recent grid ("EmojiRecentList"): rows of 4 cells, clicks as WM_CLASS_INSERT_RECENT_EMOJI.
struct EmojiRecentItem {
  bool folder = false;
  std::wstring label;
  std::vector<std::string> names;  // 4
};
class CUIEmojisRecent : public CEmojiGridUI {
 public:
  explicit CUIEmojisRecent(CPaintManagerUI& manager);
  int AddNode(const EmojiRecentItem& row, void* parent = nullptr);
};
