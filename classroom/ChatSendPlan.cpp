#include "classroom/ChatSendPlan.h"

#include <algorithm>

#include "classroom/ChatMarkup.h"
#include "platform/win32/Utf8.h"

namespace {

constexpr ULONGLONG kStudentRateMs = 300;

bool IsMarker(const std::wstring& path, const std::wstring& resFolder) {
  for (const wchar_t* name : {L"biaoji.bmp", L"biaoji2.bmp", L"tip.png"})
    if (path == resFolder + name) return true;
  return false;
}

bool OnlyBlanks(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c == L' '; });
}

}  // namespace

bool AddRecentEmoji(std::vector<std::string>& recent, const std::string& unicode) {
  if (std::find(recent.begin(), recent.end(), unicode) != recent.end()) return false;
  if (recent.size() >= kRecentEmojiSlots) recent.erase(recent.begin(), recent.begin() + (recent.size() - kRecentEmojiSlots + 1));
  recent.push_back(unicode);
  return true;
}

ChatSendPlan PlanChatSend(const ChatSendInput& in) {
  ChatSendPlan plan;
  plan.recent = in.recent;

  // 1. Speak checks: the students' rate first, then the ban.
  if (in.role == 3 && in.now - in.lastSendTick < kStudentRateMs) {
    plan.toast = L"发言过于频繁，请稍候再试！";
  } else if (!in.textAllowed) {
    plan.toast = L"你已被老师禁言";
  }
  if (!plan.toast.empty()) {
    plan.refused = true;
    plan.touchTick = true;
    return plan;
  }

  // 3. Empty, blank and lone line ends send nothing.
  if (in.markup.empty()) {
    plan.refused = true;
    plan.toast = L"发送数据不能为空！";
    return plan;
  }
  if (OnlyBlanks(in.markup)) {
    plan.refused = true;
    plan.toast = L"发送数据不能为空格！";
    return plan;
  }
  if (in.markup == L"\r") {
    plan.refused = true;
    return plan;
  }

  // 4, 5. Emoji pictures become their short names; new ones join the recent list.
  const ChatMarkupTokens original = TokenizeChatMarkup(in.markup);
  ChatMarkupTokens working;
  for (const ChatMarkupToken& t : original) {
    std::wstring unicode;
    if (t.kind == ChatMarkupToken::Kind::Picture && EmojiUnicodeOfPath(t.value, in.emojiFolder, unicode)) {
      const std::string name = Utf8::FromWide(unicode);
      std::string shortname;
      if (in.unicodeToShortname) {
        auto it = in.unicodeToShortname->find(name);
        if (it != in.unicodeToShortname->end()) shortname = it->second;
      }
      plan.recentChanged |= AddRecentEmoji(plan.recent, name);
      if (!shortname.empty()) working.push_back(ChatMarkupToken{ChatMarkupToken::Kind::Text, Utf8::ToWide(shortname)});
      continue;
    }
    working.push_back(t);
  }

  // 6. At most five pictures, the display's markers counted.
  const auto pictures = std::count_if(working.begin(), working.end(),
                                      [](const ChatMarkupToken& t) { return t.kind == ChatMarkupToken::Kind::Picture; });
  if (pictures > kChatPictureLimit) {
    plan.refused = true;
    plan.toast = L"发送消息包含图片不能超过5张！";
    return plan;
  }

  // 7, 8. Markers stay home; each picture goes as an announcing empty line and the picture.
  std::map<std::wstring, std::wstring> copies;
  std::wstring pending;
  auto flushText = [&plan, &pending] {
    if (!pending.empty()) plan.items.push_back(ChatSendItem{false, pending, {}});
    pending.clear();
  };
  for (const ChatMarkupToken& t : working) {
    if (t.kind == ChatMarkupToken::Kind::Text) {
      pending += ChatMarkupOfText(t.value);
      continue;
    }
    if (IsMarker(t.value, in.resFolder)) continue;
    flushText();
    std::optional<std::wstring> copy = in.copyPicture ? in.copyPicture(t.value) : std::nullopt;
    if (!copy) {
      plan.leftOut.push_back(t.value);
      continue;
    }
    copies.emplace(t.value, *copy);
    plan.items.push_back(ChatSendItem{false, L"", {}});
    plan.items.push_back(ChatSendItem{true, {}, *copy});
  }

  // 9. The own line, with the copies in place of the pictures sent.
  ChatMarkupTokens echo;
  for (ChatMarkupToken t : original) {
    if (t.kind == ChatMarkupToken::Kind::Picture) {
      auto it = copies.find(t.value);
      if (it != copies.end()) t.value = it->second;
      else if (std::find(plan.leftOut.begin(), plan.leftOut.end(), t.value) != plan.leftOut.end()) continue;
    }
    echo.push_back(t);
  }
  plan.echo = SerializeChatMarkup(echo);
  plan.clearInput = true;

  // 10. The text behind the last picture.
  if (pending != L"\r") flushText();
  plan.touchTick = true;
  return plan;
}
