// The five music players the music menu knows, and where each is installed: section
// [MusicPlayers] of config\config.ini names each player's program by the player's key. A path
// counts only when it is an existing executable file of at most 127 characters.
#pragma once

#include <array>
#include <string>

struct MusicPlayer {
  const wchar_t* key;       // in [MusicPlayers]
  const wchar_t* menuItem;  // the menu item's name
  const wchar_t* menuText;  // its text
};

class MusicPlayerCatalogue {
 public:
  static constexpr int kPlayers = 5;
  static constexpr std::size_t kMaxPathLength = 127;

  // In the order of CMainWindow::m_playerPaths: 网易云音乐, QQMusic, KwMusic7, 酷狗音乐, 多米音乐.
  static const std::array<MusicPlayer, kPlayers>& Players();
  // The order the menu lists them in (indexes into Players()).
  static const std::array<int, kPlayers>& MenuOrder();

  // The program of player `index` in iniFile; empty (and one log line saying why) when it is not
  // set, too long, or no executable file.
  static std::wstring ReadPath(const std::wstring& iniFile, int index);
};
