// The chat markup inside a chat line's "content": "//" is one '/', /c["<path>"] a picture, any
// other character itself (so "/f[...]" and a '/' before anything else stay text). One tokeniser
// serves the send and the display, so a typed "/c[" (sent as "//c[") is never a picture.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ChatMarkupToken {
  enum class Kind { Text, Picture };
  Kind kind = Kind::Text;
  std::wstring value;  // the text as shown, or the picture's path
};
using ChatMarkupTokens = std::vector<ChatMarkupToken>;

// Adjacent text is merged into one token; a /c[" without a closing "] (or with nothing inside)
// is text.
ChatMarkupTokens TokenizeChatMarkup(const std::wstring& markup);
std::wstring SerializeChatMarkup(const ChatMarkupTokens& tokens);

// Text as markup: every '/' doubled.
std::wstring ChatMarkupOfText(const std::wstring& text);
std::wstring ChatMarkupOfPicture(const std::wstring& path);

// Every picture turned into the text of its reference (what a peer typed stays what it is).
ChatMarkupTokens PicturesAsText(const ChatMarkupTokens& tokens);

// "<emojiFolder><unicode>.png..." -> unicode (the name before the first ".png", at least one
// character) when path starts with emojiFolder.
bool EmojiUnicodeOfPath(const std::wstring& path, const std::wstring& emojiFolder, std::wstring& unicode);

// Short names between colons of the text to emoji pictures of emojiFolder. Colons pair strictly
// from the left over the text (pictures are not looked into); a pair whose name the map does not
// know stays text, both colons consumed.
ChatMarkupTokens EmojiShortnamesToPictures(const ChatMarkupTokens& tokens,
                                           const std::map<std::string, std::string>& shortnameToUnicode,
                                           const std::wstring& emojiFolder);
