// The chat markup both ways, the chat line's JSON and the send plan.
#include <gtest/gtest.h>

#include "classroom/ChatMarkup.h"
#include "classroom/ChatMessage.h"
#include "classroom/ChatSendPlan.h"

namespace {

using Kind = ChatMarkupToken::Kind;

std::wstring Describe(const ChatMarkupTokens& tokens) {
  std::wstring out;
  for (const ChatMarkupToken& t : tokens) out += (t.kind == Kind::Picture ? L"[P:" : L"[T:") + t.value + L"]";
  return out;
}

// A double slash stands for one slash of text and /c["path"] for a picture. What merely resembles
// a picture, being unterminated, empty or of another letter, stays text and gets its slash doubled
// when written again, so the output can differ from the input yet has to read back as the same
// tokens.
TEST(ChatMarkup, TokensBothWays) {
  struct Case {
    std::wstring markup;
    std::wstring tokens;
    std::wstring back;  // serialised again
  };
  const Case cases[] = {
      {L"a//b/c[\"C:\\p\\x.png\"]c", L"[T:a/b][P:C:\\p\\x.png][T:c]", L"a//b/c[\"C:\\p\\x.png\"]c"},
      {L"//c[\"x\"]", L"[T:/c[\"x\"]]", L"//c[\"x\"]"},  // a typed /c["x"] is text
      {L"/c[\"a\"]/c[\"b\"]", L"[P:a][P:b]", L"/c[\"a\"]/c[\"b\"]"},
      {L"/c[\"a\"]tail", L"[P:a][T:tail]", L"/c[\"a\"]tail"},
      {L"/c[\"unterminated", L"[T:/c[\"unterminated]", L"//c[\"unterminated"},
      {L"/c[\"\"]", L"[T:/c[\"\"]]", L"//c[\"\"]"},
      {L"/f[\"007\"]", L"[T:/f[\"007\"]]", L"//f[\"007\"]"},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    const ChatMarkupTokens t = TokenizeChatMarkup(c.markup);
    EXPECT_EQ(Describe(t), c.tokens);
    EXPECT_EQ(SerializeChatMarkup(t), c.back);
    EXPECT_EQ(Describe(TokenizeChatMarkup(SerializeChatMarkup(t))), c.tokens);
  }
}

// Colons pair from the left and a pair uses up both. In a:b :smile: the first pair encloses "b ",
// which the map does not know, so the last colon is left without a partner. In :nope: :+1: the
// unknown pair is passed over whole, and the next one is found.
TEST(ChatMarkup, ShortnamesBecomeEmojiPicturesPairedFromTheLeft) {
  const std::map<std::string, std::string> map{{":smile:", "1f604"}, {":+1:", "1f44d"}};
  const std::wstring folder = L"/prog/emoji/";
  struct Case {
    std::wstring content, expected;
  };
  const Case cases[] = {
      {L"hi :smile:!", L"[T:hi ][P:/prog/emoji/1f604.png][T:!]"},
      {L"a:b :smile:", L"[T:a:b :smile:]"},  // the stray colon pairs with the first of :smile:
      {L":nope: :+1:", L"[T::nope: ][P:/prog/emoji/1f44d.png]"},
      {L"/:smile:", L"[T:/][P:/prog/emoji/1f604.png]"},
      {L"x:", L"[T:x:]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(EmojiShortnamesToPictures(TokenizeChatMarkup(c.content), map, folder)), c.expected);
  // The text slash is written as two and the picture brings its own, which makes three; read from
  // the left they come apart again as slash and picture.
  EXPECT_EQ(SerializeChatMarkup(EmojiShortnamesToPictures(TokenizeChatMarkup(L"/:smile:"), map, folder)),
            L"///c[\"/prog/emoji/1f604.png\"]");
}

TEST(ChatMessage, WrittenCompactSortedWithNewline) {
  ChatMessage m{L"A//b 你好", L"http://h/i.png", L"小明", 1, 3};
  EXPECT_EQ(WriteChatMessage(m),
            "{\"content\":\"A//b 你好\",\"headimage\":\"http://h/i.png\",\"nickname\":\"小明\",\"sex\":1,\"type\":3}\n");
  // An unset type drops its key instead of writing null; the other keys stay in alphabetical
  // order.
  m.type.reset();
  m.content = L"[点赞]";
  EXPECT_EQ(WriteChatMessage(m), "{\"content\":\"[点赞]\",\"headimage\":\"http://h/i.png\",\"nickname\":\"小明\",\"sex\":1}\n");
}

// Here content is the one key a line cannot do without. A content, nickname or type of the wrong
// kind rejects the whole line instead of falling back to a default, and so does anything after the
// object.
TEST(ChatMessage, ReceivedLinesAreCheckedStrictly) {
  struct Case {
    std::string json;
    bool ok;
    int type;
  };
  const Case cases[] = {
      {"{\"content\":\"x\",\"nickname\":\"n\",\"type\":2}", true, 2},
      {"{\"content\":\"x\"}", true, 0},
      {"not json", false, 0},
      {"[1]", false, 0},
      {"{\"nickname\":\"n\"}", false, 0},
      {"{\"content\":null}", false, 0},
      {"{\"content\":5}", false, 0},
      {"{\"content\":\"x\",\"type\":\"1\"}", false, 0},
      {"{\"content\":\"x\",\"nickname\":7}", false, 0},
      {"{\"content\":\"x\"} trailing", false, 0},
  };
  for (const Case& c : cases) {
    ChatMessage m;
    EXPECT_EQ(ReadChatMessage(c.json, m), c.ok) << c.json;
    if (c.ok) {
      // A missing type is read as 0; -1 would show that it was left unset.
      EXPECT_EQ(m.type.value_or(-1), c.type) << c.json;
    }
  }
}

// ---- Send plan ---------------------------------------------------------------------------------

struct Send {
  ChatSendInput in;
  std::map<std::string, std::string> shortnames{{"1f604", ":smile:"}};
  std::vector<std::wstring> copied;
  // The last send at 0 keeps the rate limit out of the way. in points at shortnames and its lambda
  // captures this, so a Send must not be copied or moved.
  Send() {
    in.now = 10000;
    in.lastSendTick = 0;
    in.emojiFolder = L"/prog/emoji/";
    in.resFolder = L"/prog/res/";
    in.unicodeToShortname = &shortnames;
    // Copies nothing on disk: /u/p1.png just becomes ./res/QuellanTempImage/7/p1.png, and a path
    // containing "missing" counts as a failed copy.
    in.copyPicture = [this](const std::wstring& source) -> std::optional<std::wstring> {
      if (source.find(L"missing") != std::wstring::npos) return std::nullopt;
      copied.push_back(source);
      return L"./res/QuellanTempImage/7/" + source.substr(source.rfind(L'/') + 1);
    };
  }
  ChatSendPlan Plan(const std::wstring& markup) {
    in.markup = markup;
    return PlanChatSend(in);
  }
};

// A picture's announcement is a text item with empty content, so it shows as a bare pair of
// quotes.
std::wstring Items(const ChatSendPlan& p) {
  std::wstring out;
  for (const ChatSendItem& i : p.items) out += i.picture ? L"<" + i.path + L">" : L"\"" + i.content + L"\"";
  return out;
}

// At 10000 a student who last sent at 9800 is 200 ticks away and refused, while 9000 gets past the
// rate check and meets the ban. Both refusals still ask for the tick to be updated; the complaints
// about empty input do not. A lone line break is dropped without a toast.
TEST(ChatSendPlan, SpeakChecksAndEmptyLines) {
  struct Case {
    int role;
    bool allowed;
    ULONGLONG last;
    std::wstring markup, toast;
    bool touch;
  };
  const Case cases[] = {
      {3, true, 9800, L"hi", L"发言过于频繁，请稍候再试！", true},
      {3, false, 9800, L"hi", L"发言过于频繁，请稍候再试！", true},  // the rate comes before the ban
      {3, false, 9000, L"hi", L"你已被老师禁言", true},
      {1, true, 9999, L"hi", L"", true},  // teachers have no rate limit
      {3, true, 0, L"", L"发送数据不能为空！", false},
      {3, true, 0, L"   ", L"发送数据不能为空格！", false},
      {3, true, 0, L"\r", L"", false},
  };
  for (const Case& c : cases) {
    Send s;
    s.in.role = c.role;
    s.in.textAllowed = c.allowed;
    s.in.lastSendTick = c.last;
    const ChatSendPlan p = s.Plan(c.markup);
    EXPECT_EQ(p.toast, c.toast) << c.role << " " << c.last;
    EXPECT_EQ(p.touchTick, c.touch);
    EXPECT_EQ(p.items.empty(), !c.toast.empty() || c.markup == L"\r" || c.markup.empty());
  }
}

TEST(ChatSendPlan, ItemsInOrderWithAnnouncementsAndCopies) {
  Send s;
  // Each picture is preceded by its announcement, which gives six items. Text keeps its doubled
  // slash both in the items and in the echo, and the echo names the copies instead of the user's
  // files.
  const ChatSendPlan p = s.Plan(L"A/c[\"/u/p1.png\"]B//x/c[\"/u/p2.png\"]");
  EXPECT_EQ(Items(p), L"\"A\"\"\"<./res/QuellanTempImage/7/p1.png>\"B//x\"\"\"<./res/QuellanTempImage/7/p2.png>");
  EXPECT_EQ(p.echo, L"A/c[\"./res/QuellanTempImage/7/p1.png\"]B//x/c[\"./res/QuellanTempImage/7/p2.png\"]");
  EXPECT_TRUE(p.clearInput);
  // A line of one picture: the announcement and the picture only.
  EXPECT_EQ(Items(s.Plan(L"/c[\"/u/p.png\"]")), L"\"\"<./res/QuellanTempImage/7/p.png>");
  // A typed "/c[..." is text, never a picture.
  EXPECT_EQ(Items(s.Plan(L"//c[\"//etc//hostname\"]")), L"\"//c[\"//etc//hostname\"]\"");
}

TEST(ChatSendPlan, PictureLimitCountsMarkersButNeverSendsThem) {
  Send s;
  std::wstring five, six;
  for (int i = 0; i < 4; ++i) five += L"/c[\"/u/p" + std::to_wstring(i) + L".png\"]";
  // six has to be built before five gets its marker: it is then four pictures and two markers,
  // which is over the limit, against four and one.
  six = five + L"/c[\"/prog/res/biaoji.bmp\"]/c[\"/prog/res/tip.png\"]";
  five += L"/c[\"/prog/res/biaoji.bmp\"]";
  const ChatSendPlan ok = s.Plan(five);
  EXPECT_TRUE(ok.toast.empty());
  EXPECT_EQ(std::count_if(ok.items.begin(), ok.items.end(), [](const ChatSendItem& i) { return i.picture; }), 4);
  const ChatSendPlan refused = s.Plan(six);
  EXPECT_EQ(refused.toast, L"发送消息包含图片不能超过5张！");
  EXPECT_TRUE(refused.items.empty());
  // A marker elsewhere than the res folder is a picture like any other.
  EXPECT_EQ(Items(s.Plan(L"/c[\"/u/biaoji.bmp\"]")), L"\"\"<./res/QuellanTempImage/7/biaoji.bmp>");
}

TEST(ChatSendPlan, EmojiBecomeShortNamesAndJoinTheRecentList) {
  Send s;
  // The known emoji turns into its short name and merges with the text around it into one item.
  // ffff has no short name, yet it still enters the recent list.
  ChatSendPlan p = s.Plan(L"hi/c[\"/prog/emoji/1f604.png\"]/c[\"/prog/emoji/ffff.png\"]!");
  EXPECT_EQ(Items(p), L"\"hi:smile:!\"");  // an emoji the map does not know disappears
  EXPECT_TRUE(p.recentChanged);
  EXPECT_EQ(p.recent, (std::vector<std::string>{"1f604", "ffff"}));
  // Reusing a listed emoji changes nothing.
  s.in.recent = p.recent;
  p = s.Plan(L"/c[\"/prog/emoji/1f604.png\"]");
  EXPECT_FALSE(p.recentChanged);
  // The 17th distinct emoji drops the oldest.
  std::vector<std::string> recent;
  // e0 to e15 fill the list; e16 then pushes e0 out, so e1 is the oldest left.
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(AddRecentEmoji(recent, "e" + std::to_string(i)));
  EXPECT_TRUE(AddRecentEmoji(recent, "e16"));
  EXPECT_EQ(recent.size(), 16u);
  EXPECT_EQ(recent.front(), "e1");
  EXPECT_EQ(recent.back(), "e16");
}

TEST(ChatSendPlan, MissingPicturesAreLeftOut) {
  Send s;
  // A failed copy drops the announcement too. The texts around it remain two items, though the
  // echo joins them.
  const ChatSendPlan p = s.Plan(L"a/c[\"/u/missing.png\"]b");
  EXPECT_EQ(Items(p), L"\"a\"\"b\"");
  EXPECT_EQ(p.leftOut, std::vector<std::wstring>{L"/u/missing.png"});
  EXPECT_EQ(p.echo, L"ab");
}

}  // namespace
