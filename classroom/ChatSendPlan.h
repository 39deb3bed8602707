// What sending the chat input box does, decided without the window: the speak checks, the
// refusals, emoji pictures turned into short names, the recent-emoji list, the picture limit, the
// display's marker pictures left out, and the items in the order they go to the group (a text run,
// an empty line announcing each picture, the picture), with the local echo.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/wintypes.h"

struct ChatSendInput {
  std::wstring markup;  // of the input box (RichEditToMarkup)
  int role = 3;
  bool textAllowed = true;
  ULONGLONG now = 0;
  ULONGLONG lastSendTick = 0;
  std::wstring emojiFolder;  // <program folder>emoji/
  std::wstring resFolder;    // GetResFolder
  const std::map<std::string, std::string>* unicodeToShortname = nullptr;
  std::vector<std::string> recent;  // oldest first, at most 16
  // Copies a picture to the lesson's picture folder: the copy's path (forward slashes), or nothing
  // when the source cannot be copied. Called once per picture, in order.
  std::function<std::optional<std::wstring>(const std::wstring& source)> copyPicture;
};

struct ChatSendItem {
  bool picture = false;
  std::wstring content;  // a text item's "content" (markup)
  std::wstring path;     // a picture item's file
};

struct ChatSendPlan {
  // A refusal: the toast's text (empty when the line is dropped without a word or sent).
  std::wstring toast;
  bool refused = false;
  // g_lastChatSendTick becomes now: after the speak checks refused, or after a send.
  bool touchTick = false;
  std::vector<ChatSendItem> items;
  std::wstring echo;  // the own line for the display, with the copies' paths; empty: none
  bool clearInput = false;
  std::vector<std::string> recent;
  bool recentChanged = false;
  std::vector<std::wstring> leftOut;  // pictures whose source could not be copied
};

inline constexpr int kChatPictureLimit = 5;
inline constexpr size_t kRecentEmojiSlots = 16;

ChatSendPlan PlanChatSend(const ChatSendInput& input);

// Adds unicode to the recent list (oldest first): nothing when it is there, else appended, the
// oldest dropped when 16 are stored. True when the list changed.
bool AddRecentEmoji(std::vector<std::string>& recent, const std::string& unicode);
