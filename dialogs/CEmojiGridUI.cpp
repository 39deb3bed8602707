#include "dialogs/CEmojiGridUI.h"

#include "app/ProgramFolder.h"
#include "classroom/WindowMessages.h"
#include "platform/dui/CButtonUI.h"
#include "platform/dui/CDialogBuilder.h"

namespace {
constexpr int kRowHeight = 30;
}  // namespace

CEmojiGridUI::CEmojiGridUI(CPaintManagerUI& manager, int cells, const wchar_t* rowSkin, UINT clickMessage)
    : m_manager(manager), m_cells(cells), m_rowSkin(rowSkin), m_clickMessage(clickMessage) {}

int CEmojiGridUI::AddRow(const std::vector<std::string>& names) {
  CDialogBuilder builder;
  CControlUI* row = builder.Create(m_rowSkin.c_str(), nullptr, nullptr, &m_manager);
  if (!row) return 0;
  const std::wstring folder = GetProgramFolder().GetString() + std::wstring(L"emoji/");
  for (int k = 0; k < m_cells; ++k) {
    auto* cell = static_cast<CButtonUI*>(m_manager.FindSubControlByName(row, (L"emoji" + std::to_wstring(k + 1)).c_str()));
    if (!cell) continue;
    const std::string name = k < static_cast<int>(names.size()) ? names[static_cast<size_t>(k)] : std::string();
    if (name.empty()) {
      cell->SetEnabled(false);
      continue;
    }
    std::wstring image = L"file='" + folder + CDuiString::FromUtf8(name.c_str()).str() + L".png' dest='3,3,27,27'";
    if (image.size() > 258) image.resize(258);
    cell->SetBkImage(image.c_str());
    cell->SetTag(reinterpret_cast<UINT_PTR>(row));
    cell->OnNotify += [this, row, k](void* param) {
      auto* msg = static_cast<TNotifyUI*>(param);
      if (msg->sType == DUI_MSGTYPE_CLICK && m_target)
        ::SendMessageW(m_target, m_clickMessage, static_cast<WPARAM>(GetItemIndex(row)), static_cast<LPARAM>(k));
      return true;
    };
  }
  row->SetFixedHeight(kRowHeight);
  row->SetTag(reinterpret_cast<UINT_PTR>(row));
  if (!Add(row)) return 0;
  return GetCount();
}

CEmojiUI::CEmojiUI(CPaintManagerUI& manager) : CEmojiGridUI(manager, 14, L"emoji_list_item.xml", WM_CLASS_INSERT_EMOJI) {}
int CEmojiUI::AddNode(const EmojiRow& row, void*) { return AddRow(row.names); }

CUIEmojisRecent::CUIEmojisRecent(CPaintManagerUI& manager)
    : CEmojiGridUI(manager, 4, L"emoji_recent_list_item.xml", WM_CLASS_INSERT_RECENT_EMOJI) {}
int CUIEmojisRecent::AddNode(const EmojiRecentItem& row, void*) { return AddRow(row.names); }
