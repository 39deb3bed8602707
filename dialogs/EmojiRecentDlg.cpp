/*
 * Keeps the recent emoji in memory, in an ini file and in a grid of four rows. At start-up
 * InitWindow passes the names from ReadRecent to SetRecent, which replaces the slots and rebuilds
 * the grid. SetRecent does not write the file; WriteRecent is a separate call. Hiding the popup
 * leaves the names and the grid in place.
 */
#include "dialogs/EmojiRecentDlg.h"

#include <algorithm>
#include <cstdio>

#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "dialogs/EmojiCatalogue.h"
#include "platform/win32/profileapi.h"

namespace {

constexpr int kCells = 4;

std::wstring Key(int i) {
  wchar_t key[16];
  // The number is padded to three digits: index 3 gives "emoji003".
  std::swprintf(key, 16, L"emoji%03d", i);
  return key;
}

}  // namespace

std::wstring EmojiRecentDlg::IniPath() { return GetProgramFolder().GetString() + std::wstring(L"config/recentemoji.ini"); }

std::vector<std::string> EmojiRecentDlg::ReadRecent() {
  const std::wstring ini = IniPath();
  int stored = static_cast<int>(GetPrivateProfileIntW(L"Config", L"count", 0, ini.c_str()));
  if (stored < 0 || stored > kSlots) {
    WriteLog((L"EmojiRecentDlg: count " + std::to_wstring(stored) + L" of " + ini + L" taken as 0..16").c_str(), 1);
    // A damaged count is pulled into range: -2 becomes 0 and 40 becomes 16.
    stored = std::clamp(stored, 0, kSlots);
  }
  std::vector<std::string> names;
  for (int i = 0; i < stored; ++i) {
    wchar_t value[1024] = {};
    GetPrivateProfileStringW(L"Config", Key(i).c_str(), L"", value, 1024, ini.c_str());
    const std::string name = CDuiString(value).ToUtf8();
    // A name of the wrong form is replaced by an empty one, so the later names keep their
    // positions and the result has as many items as the count.
    names.push_back(EmojiCatalogue::IsCatalogueName(name) ? name : std::string());
  }
  return names;
}

void EmojiRecentDlg::WriteRecent(const std::vector<std::string>& names) {
  const std::wstring ini = IniPath();
  // Keys left from a longer list are not deleted, but ReadRecent stops at this count and does not
  // reach them.
  WritePrivateProfileStringW(L"Config", L"count", std::to_wstring(names.size()).c_str(), ini.c_str());
  for (size_t i = 0; i < names.size(); ++i)
    WritePrivateProfileStringW(L"Config", Key(static_cast<int>(i)).c_str(), CDuiString::FromUtf8(names[i].c_str()),
                               ini.c_str());
}

std::vector<std::string> EmojiRecentDlg::Recent() const {
  // count is a public member, so it is clamped again before it bounds the copy.
  std::vector<std::string> names(recent.begin(), recent.begin() + std::clamp(count, 0, kSlots));
  return names;
}

void EmojiRecentDlg::SetRecent(const std::vector<std::string>& names) {
  // Clears all slots first, so a shorter list leaves no old names behind; names past the sixteenth
  // are ignored.
  recent.fill(std::string());
  count = static_cast<int>(std::min<size_t>(names.size(), kSlots));
  for (int i = 0; i < count; ++i) recent[static_cast<size_t>(i)] = names[static_cast<size_t>(i)];
  BuildGrid();
}

CControlUI* EmojiRecentDlg::CreateControl(LPCTSTR pstrClass) {
  if (CDuiString(pstrClass).CompareNoCase(L"EmojiRecentList") == 0) return new CUIEmojisRecent(m_PaintManager);
  return nullptr;
}

void EmojiRecentDlg::InitWindow() {
  // Must come before SetRecent, since BuildGrid does nothing while list is null.
  list = static_cast<CUIEmojisRecent*>(m_PaintManager.FindControl(L"RecentEmoji"));
  SetRecent(ReadRecent());
}

void EmojiRecentDlg::BuildGrid() {
  if (!list) return;
  list->SetTargetWindow(MainWindow());
  list->RemoveAll();
  for (int r = 0; r < kSlots / kCells; ++r) {
    EmojiRecentItem row;
    // Slots run row by row: row 2, column 1 is slot 2 * 4 + 1 = 9. Unused slots give empty cells,
    // so the grid has four rows even for an empty list.
    for (int c = 0; c < kCells; ++c) row.names.push_back(recent[static_cast<size_t>(r * kCells + c)]);
    list->AddNode(row);
  }
}

LRESULT EmojiRecentDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) ShowWindow(false, false);
  else if (uMsg == WM_MOUSELEAVE) ShowWindow(false, true);
  else if (uMsg == WM_CLOSE) {
    ShowWindow(false, false);
    // Skips the base class, so the close request hides the popup without destroying it.
    return 0;
  }
  return ClassPopupWnd::HandleMessage(uMsg, wParam, lParam);
}
