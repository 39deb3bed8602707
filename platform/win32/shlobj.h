// Special folders (SHGetSpecialFolderPathW). Only the desktop folder is known here.
#pragma once

#include "platform/win32/wintypes.h"

constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;

// The user's desktop folder: XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by
// default) when it names an existing folder (created first when create is set), else $HOME. No
// trailing slash; at most MAX_PATH characters with the terminator. FALSE for another folder id, a
// null buffer, no home folder, or a path too long.
BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create);

#define SHGetSpecialFolderPath SHGetSpecialFolderPathW
