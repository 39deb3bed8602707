/*
 * Copies an id out of a message parameter and looks it up among g_userManager's known users.
 * IsKnownPeer converts the id to UTF-8, asks KnownNickname only whether it exists, and logs a
 * refusal.
 */
#include "classroom/PeerIds.h"

#include "app/Log.h"
#include "media/im/UserManager.h"
#include "platform/win32/Utf8.h"

std::wstring CopyPeerId(WPARAM wParam) {
  const auto* text = reinterpret_cast<const wchar_t*>(wParam);
  return text ? std::wstring(text) : std::wstring();
}

bool KnownNickname(const std::string& id, std::string* nickname) {
  for (const KnownUser& user : g_userManager.GetKnownUsers()) {
    if (user.identifier != id) continue;
    if (nickname) *nickname = user.nickname;
    return true;
  }
  return false;
}

bool IsKnownPeer(const std::wstring& id, const wchar_t* handler) {
  if (!id.empty() && KnownNickname(Utf8::FromWide(id), nullptr)) return true;
  // The cut keeps a long unknown id from filling the log.
  std::wstring shown = id.substr(0, 64);
  for (wchar_t& c : shown)
    if (c < 0x20) c = L'?';  // peer text never makes a line of its own in the log
  const std::wstring line = std::wstring(handler) + L": dropped, " + (id.empty() ? L"no user id" : L"unknown user " + shown);
  WriteLog(line.c_str(), 1);
  return false;
}
