#include "classroom/ChatMarkup.h"

#include "platform/ole/ChatMarkupWriter.h"
#include "platform/win32/Utf8.h"

namespace {

void AppendText(ChatMarkupTokens& tokens, const std::wstring& text) {
  if (text.empty()) return;
  if (tokens.empty() || tokens.back().kind != ChatMarkupToken::Kind::Text) tokens.push_back(ChatMarkupToken{});
  tokens.back().value += text;
}

}  // namespace

ChatMarkupTokens TokenizeChatMarkup(const std::wstring& markup) {
  ChatMarkupTokens tokens;
  const size_t n = markup.size();
  for (size_t i = 0; i < n;) {
    if (markup[i] == L'/' && i + 1 < n && markup[i + 1] == L'/') {
      AppendText(tokens, L"/");
      i += 2;
      continue;
    }
    if (markup.compare(i, 4, L"/c[\"") == 0) {
      const size_t close = markup.find(L"\"]", i + 4);
      if (close != std::wstring::npos && close > i + 4) {
        tokens.push_back(ChatMarkupToken{ChatMarkupToken::Kind::Picture, markup.substr(i + 4, close - i - 4)});
        i = close + 2;
        continue;
      }
    }
    AppendText(tokens, std::wstring(1, markup[i]));
    ++i;
  }
  return tokens;
}

std::wstring SerializeChatMarkup(const ChatMarkupTokens& tokens) {
  std::wstring out;
  for (const ChatMarkupToken& t : tokens)
    out += t.kind == ChatMarkupToken::Kind::Picture ? ChatMarkupOfPicture(t.value) : ChatMarkupOfText(t.value);
  return out;
}

std::wstring ChatMarkupOfText(const std::wstring& text) { return ChatMarkupText(text); }

std::wstring ChatMarkupOfPicture(const std::wstring& path) { return L"/c[\"" + path + L"\"]"; }

ChatMarkupTokens PicturesAsText(const ChatMarkupTokens& tokens) {
  ChatMarkupTokens out;
  for (const ChatMarkupToken& t : tokens)
    AppendText(out, t.kind == ChatMarkupToken::Kind::Picture ? ChatMarkupOfPicture(t.value) : t.value);
  return out;
}

bool EmojiUnicodeOfPath(const std::wstring& path, const std::wstring& emojiFolder, std::wstring& unicode) {
  if (emojiFolder.empty() || path.compare(0, emojiFolder.size(), emojiFolder) != 0) return false;
  const size_t dot = path.find(L".png", emojiFolder.size());
  if (dot == std::wstring::npos || dot == emojiFolder.size()) return false;
  unicode = path.substr(emojiFolder.size(), dot - emojiFolder.size());
  return true;
}

ChatMarkupTokens EmojiShortnamesToPictures(const ChatMarkupTokens& tokens,
                                           const std::map<std::string, std::string>& shortnameToUnicode,
                                           const std::wstring& emojiFolder) {
  ChatMarkupTokens out;
  bool open = false;     // a colon waits for its partner
  bool doomed = false;   // a picture lies inside the pair: no name can match
  std::wstring pending;  // from that colon on
  for (const ChatMarkupToken& t : tokens) {
    if (t.kind == ChatMarkupToken::Kind::Picture) {
      if (open) {
        AppendText(out, pending);
        pending.clear();
        doomed = true;
      }
      out.push_back(t);
      continue;
    }
    for (wchar_t ch : t.value) {
      if (ch != L':') {
        if (open) pending += ch;
        else AppendText(out, std::wstring(1, ch));
        continue;
      }
      if (!open) {
        open = true;
        pending = L":";
        continue;
      }
      pending += L':';
      auto it = doomed ? shortnameToUnicode.end() : shortnameToUnicode.find(Utf8::FromWide(pending));
      if (it != shortnameToUnicode.end())
        out.push_back(ChatMarkupToken{ChatMarkupToken::Kind::Picture, emojiFolder + Utf8::ToWide(it->second) + L".png"});
      else
        AppendText(out, pending);
      open = false;
      doomed = false;
      pending.clear();
    }
  }
  AppendText(out, pending);
  return out;
}
