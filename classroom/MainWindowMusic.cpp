// Background music: the accompaniment of the AV wrapper, fed from the system mix or a music
// player found in config\config.ini [MusicPlayers].
#include <string>

#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "classroom/CMainWindow.h"
#include "classroom/ControlGeometry.h"
#include "classroom/MusicPlayerCatalogue.h"
#include "media/im/UserManager.h"
#include "platform/dui/CMenuElementUI.h"
#include "platform/dui/CMenuUI.h"
#include "platform/dui/CMenuWnd.h"
#include "platform/win32/Utf8.h"

namespace {

constexpr int kTeacher = 1;
constexpr int kMenuItemHeight = 25;
constexpr int kSystemMix = 1;
constexpr int kPlayerProgram = 2;
constexpr int kAccompanyVolume = 15;

}  // namespace

void CMainWindow::FindMusicPlayers() {
  const std::wstring ini = std::wstring(static_cast<const wchar_t*>(GetProgramFolder())) + L"config/config.ini";
  m_playerCount = 0;
  for (int i = 0; i < MusicPlayerCatalogue::kPlayers; ++i) {
    m_playerPaths[static_cast<std::size_t>(i)] = MusicPlayerCatalogue::ReadPath(ini, i);
    if (!m_playerPaths[static_cast<std::size_t>(i)].empty()) ++m_playerCount;
  }
}

void CMainWindow::OnPlayMusicClick() { OpenMusicMenu(m_ui.btnPlayMusic); }

void CMainWindow::OnAssPlayMusicClick() { OpenMusicMenu(m_ui.btnAssPlayMusic); }

POINT CMainWindow::MusicMenuPoint(const RECT& button, int playerCount) {
  const int height = playerCount * kMenuItemHeight + kMenuItemHeight;
  return POINT{button.left, button.top - height - 10};
}

void CMainWindow::OpenMusicMenu(CButtonUI* button) {
  if (!button) return;
  const POINT point = MusicMenuPoint(ControlScreenRect(m_hWnd, button), m_playerCount);
  auto* menu = new CMenuWnd();  // closes and deletes itself after a choice
  if (!menu->Init(nullptr, L"musicplayermenu.xml", point, &m_PaintManager, nullptr,
                  eMenuAlignment_Left | eMenuAlignment_Top)) {
    WriteLog(L"CMainWindow: the music menu could not open", 1);
    return;
  }
  for (int index : MusicPlayerCatalogue::MenuOrder()) {
    if (m_playerPaths[static_cast<std::size_t>(index)].empty()) continue;
    const MusicPlayer& player = MusicPlayerCatalogue::Players()[static_cast<std::size_t>(index)];
    auto* item = new CMenuElementUI();
    item->SetName(player.menuItem);
    item->SetText(player.menuText);
    item->SetFixedHeight(kMenuItemHeight);
    if (CMenuUI* list = menu->GetMenuUI()) list->Add(item);
    else delete item;
  }
  menu->ResizeMenu();
}

void CMainWindow::PlayMusic(const wchar_t* item, const std::wstring& playerPath, int sourceType) {
  if (!m_musicPlaying) {
    const int result = VideoView().m_sdkWrapper.OpenAccompany(Utf8::FromWide(playerPath), "", sourceType);
    if (result == 0) {
      m_musicPlaying = true;
      const bool teacher = g_userManager.GetRole() == kTeacher;
      SetControlVisible(teacher ? m_ui.btnPlayMusic : m_ui.btnAssPlayMusic, false);
      SetControlVisible(teacher ? m_ui.btnStopPlayMusic : m_ui.btnStopAssPlayMusic, true);
    } else {
      WriteLog((std::wstring(item) + L": play music Erro Code：" + std::to_wstring(result)).c_str(), 1);
    }
  }
  // Also while music plays or when it did not start.
  VideoView().m_sdkWrapper.SetAccompanyVolume(kAccompanyVolume);
}

void CMainWindow::OnMenuSysMix() { PlayMusic(L"Menu_SysMix", L"", kSystemMix); }

void CMainWindow::OnMenuWYCloud() { PlayMusic(L"Menu_WYCloud", m_playerPaths[0], kPlayerProgram); }

void CMainWindow::OnMenuQQ() { PlayMusic(L"Menu_QQ", m_playerPaths[1], kPlayerProgram); }

void CMainWindow::OnMenuKuWo() { PlayMusic(L"Menu_KuWo", m_playerPaths[2], kPlayerProgram); }

void CMainWindow::OnMenuKuGou() { PlayMusic(L"Menu_KuGou", m_playerPaths[3], kPlayerProgram); }

void CMainWindow::OnMenuDuoMi() { PlayMusic(L"Menu_DuoMi", m_playerPaths[4], kPlayerProgram); }

void CMainWindow::OnStopPlayMusicClick() { StopMusic(m_ui.btnPlayMusic, m_ui.btnStopPlayMusic); }

void CMainWindow::OnStopAssPlayMusicClick() { StopMusic(m_ui.btnAssPlayMusic, m_ui.btnStopAssPlayMusic); }

void CMainWindow::StopMusic(CButtonUI* playButton, CButtonUI* stopButton) {
  const int result = VideoView().m_sdkWrapper.CloseAccompany();
  if (result != 0) {
    // The stop button stays: the user can try again.
    WriteLog((L"CMainWindow: the music did not stop, code " + std::to_wstring(result)).c_str(), 1);
    return;
  }
  SetControlVisible(playButton, true);
  SetControlVisible(stopButton, false);
  m_musicPlaying = false;
}
