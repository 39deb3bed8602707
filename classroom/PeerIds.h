// The user ids that received commands and row clicks carry in wParam: copied at once (the sender's
// text lives only during the send), and checked against the lesson's members.
#pragma once

#include <string>

#include "platform/win32/wintypes.h"

// A copy of the const wchar_t* in wParam; empty for null.
std::wstring CopyPeerId(WPARAM wParam);
// A member of the lesson (the known-user list: the page's lists and every member that announced
// itself). Empty and unknown ids are refused with one log line naming the handler.
bool IsKnownPeer(const std::wstring& id, const wchar_t* handler);
// The nickname of a known user; false when the id is none.
bool KnownNickname(const std::string& id, std::string* nickname);
