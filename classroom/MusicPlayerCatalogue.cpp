/*
 * Two fixed tables and one ini look-up, with no state of its own. ReadPath takes an index into
 * Players(), reads that row's key and hands the path back only after the length and executable
 * tests. MenuOrder() holds the same kind of index, so both tables and kPlayers change together.
 */
#include "classroom/MusicPlayerCatalogue.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/Log.h"
#include "platform/win32/PathUtil.h"
#include "platform/win32/profileapi.h"

namespace {

void LogLeftOut(const MusicPlayer& player, const wchar_t* why) {
  WriteLog((std::wstring(L"FindMusicPlayers: ") + player.key + L" left out: " + why).c_str(), 1);
}

bool IsExecutableFile(const std::wstring& path) {
  const std::string native = PathUtil::ToNative(path);
  // A directory can pass the X_OK test as well, so S_ISREG is needed. stat follows links: a link
  // to a program counts.
  struct stat info {};
  return ::stat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(native.c_str(), X_OK) == 0;
}

}  // namespace

const std::array<MusicPlayer, MusicPlayerCatalogue::kPlayers>& MusicPlayerCatalogue::Players() {
  static const std::array<MusicPlayer, kPlayers> players = {{
      {L"网易云音乐", L"Menu_WYCloud", L"播放网易云音乐"},
      {L"QQMusic", L"Menu_QQ", L"播放QQ音乐"},
      {L"KwMusic7", L"Menu_KuWo", L"播放酷我音乐"},
      {L"酷狗音乐", L"Menu_KuGou", L"播放酷狗音乐"},
      {L"多米音乐", L"Menu_DuoMi", L"播放多米音乐"},
  }};
  return players;
}

const std::array<int, MusicPlayerCatalogue::kPlayers>& MusicPlayerCatalogue::MenuOrder() {
  static const std::array<int, kPlayers> order = {4, 3, 2, 0, 1};
  return order;
}

std::wstring MusicPlayerCatalogue::ReadPath(const std::wstring& iniFile, int index) {
  if (index < 0 || index >= kPlayers) return {};
  const MusicPlayer& player = Players()[static_cast<std::size_t>(index)];
  // One character beyond the limit tells a path that is too long from one that just fits.
  wchar_t value[kMaxPathLength + 2] = {};
  // The buffer takes 128 characters and the terminator: a path of 127 passes, a longer one arrives
  // as 128 and is refused below.
  GetPrivateProfileStringW(L"MusicPlayers", player.key, L"", value, kMaxPathLength + 2, iniFile.c_str());
  const std::wstring path(value);
  if (path.empty()) return {};
  if (path.size() > kMaxPathLength) {
    LogLeftOut(player, L"the path is longer than 127 characters");
    return {};
  }
  if (!IsExecutableFile(path)) {
    LogLeftOut(player, L"no executable file at the path");
    return {};
  }
  return path;
}
