// A chat line as it travels: the JSON object of one text element, written compactly with its keys
// in sorted order and one newline at the end, UTF-8.
#pragma once

#include <optional>
#include <string>

struct ChatMessage {
  std::wstring content;    // chat markup, "[点赞]", "[送花]", or "" announcing a picture
  std::wstring headimage;
  std::wstring nickname;
  int sex = 0;
  std::optional<int> type;  // the sender's role; praise and flower lines carry none
};

std::string WriteChatMessage(const ChatMessage& message);

// A received line (strict JSON from its UTF-8 bytes). False when it is no JSON object, when
// "content" is missing, null or no string, or when "nickname" is no string or "type" no integer
// (a missing nickname is empty, a missing type 0).
bool ReadChatMessage(const std::string& utf8, ChatMessage& message);
