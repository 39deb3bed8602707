/*
 * Fills the picker's lists from the emoji catalogue and switches between its pages. InitWindow
 * finds the controls, then loads the catalogue, then fills the lists; the order matters because
 * FillPages needs both the lists and the page counts. After that, clicks on the category buttons
 * only change the selected tab and the button pictures. Losing the activation or a close request
 * hides the window and keeps its contents.
 */
#include "dialogs/EmojiDlg.h"

#include <fstream>
#include <iterator>

#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "platform/win32/PathUtil.h"

namespace {

// Both tables follow the page order of EmojiCatalogue, so one index selects the list, the button
// and the page data.
const wchar_t* const kLists[] = {L"People", L"Nature", L"Foods", L"Activity", L"Travel", L"Objects", L"Symbols", L"Flags"};
const wchar_t* const kButtons[] = {L"btnPeople", L"btnNature", L"btnFoods",   L"btnActivity",
                                   L"btnTravel", L"btnObjects", L"btnSymbols", L"btnFlags"};
constexpr int kCells = 14;

}  // namespace

CControlUI* EmojiDlg::CreateControl(LPCTSTR pstrClass) {
  if (CDuiString(pstrClass).CompareNoCase(L"EmojiList") == 0) return new CEmojiUI(m_PaintManager);
  return nullptr;
}

void EmojiDlg::LoadCatalogue() {
  if (m_loaded) return;
  // Set before the file is read, so a missing or broken catalogue is logged once and not tried
  // again.
  m_loaded = true;
  const std::wstring path = GetProgramFolder().GetString() + std::wstring(L"emoji/emoji.json");
  std::ifstream in(PathUtil::ToNative(path), std::ios::binary);
  // A file that cannot be opened gives empty text, which Load refuses.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!Load(text)) WriteLog((L"EmojiDlg: no emoji catalogue in " + path).c_str(), 1);
}

void EmojiDlg::InitWindow() {
  for (int k = 0; k < kPageCount; ++k) {
    m_buttons[static_cast<size_t>(k)] = static_cast<CButtonUI*>(m_PaintManager.FindControl(kButtons[k]));
    m_lists[static_cast<size_t>(k)] = static_cast<CEmojiUI*>(m_PaintManager.FindControl(kLists[k]));
  }
  m_tabs = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl(L"tabs"));
  LoadCatalogue();
  FillPages();
}

void EmojiDlg::FillPages() {
  for (int k = 0; k < kPageCount; ++k) {
    CEmojiUI* list = m_lists[static_cast<size_t>(k)];
    if (!list) continue;
    list->SetTargetWindow(MainWindow());
    const int count = PageCount(k);
    // The last row takes the remainder: 67 names give 67 / 14 + 1 = 5 rows, the fifth with 11
    // names and 3 empty cells. An exact multiple of 14, or an empty page, ends with a blank row.
    const int rows = count / kCells + 1;
    for (int j = 0; j < rows; ++j) {
      EmojiRow row;
      for (int c = 0; c < kCells; ++c) row.names.push_back(PageEntry(k, j * kCells + c));
      list->AddNode(row);
    }
    // The foods page gets three more blank rows after its own.
    if (k == 2)
      for (int extra = 0; extra < 3; ++extra) list->AddNode(EmojiRow{false, L"", std::vector<std::string>(kCells)});
  }
}

int EmojiDlg::CurrentPage() const { return m_tabs ? m_tabs->GetCurSel() : 0; }

void EmojiDlg::Notify(TNotifyUI& msg) {
  if (msg.sType != DUI_MSGTYPE_CLICK) return;
  for (int k = 0; k < kPageCount; ++k) {
    if (msg.pSender != m_buttons[static_cast<size_t>(k)]) continue;
    const int shown = CurrentPage();
    // The old button gets its plain picture before the new one gets its hot picture, so a click on
    // the current page's button still leaves it hot.
    if (shown >= 0 && shown < kPageCount && m_buttons[static_cast<size_t>(shown)])
      m_buttons[static_cast<size_t>(shown)]->SetNormalImage((L"emoji" + std::to_wstring(shown + 1) + L".png").c_str());
    if (m_tabs) m_tabs->SelectItem(k);
    m_buttons[static_cast<size_t>(k)]->SetNormalImage((L"emoji" + std::to_wstring(k + 1) + L"hot.png").c_str());
    return;
  }
}

LRESULT EmojiDlg::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
    ShowWindow(false, false);
    shown = false;
    toggleArmed = false;
  } else if (uMsg == WM_CLOSE) {
    ShowWindow(false, false);
    shown = false;
    // Returns without the base class, so default processing does not destroy the window and it can
    // be shown again.
    return 0;
  }
  return ClassPopupWnd::HandleMessage(uMsg, wParam, lParam);
}
