// Chat lines on real rich edits: headers, runs, markers, pictures by folder, line limits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>

#include "ChatTestSupport.h"
#include "classroom/ChatDisplay.h"
#include "dialogs/ChatRichEdit.h"

using namespace chattest;

namespace {

// A lesson folder under a scratch current directory, the program's res and emoji folders.
struct Scene {
  TempFolder dir;
  std::filesystem::path oldCwd = std::filesystem::current_path();
  ChatEdit recv{600, 400}, teacher{600, 400}, send{600, 100};
  ChatDisplay display;
  std::wstring res, emoji;
  Scene() {
    std::filesystem::create_directories(dir.path / "prog/res");
    std::filesystem::create_directories(dir.path / "prog/emoji");
    std::filesystem::create_directories(dir.path / "res/QuellanTempImage/7");
    for (const char* name : {"biaoji.bmp", "tip.png", "sendprise.png", "sendflower.png"})
      DrawPng(dir, std::string("prog/res/") + name, 12, 12);
    DrawPng(dir, "prog/emoji/1f604.png", 24, 24);
    DrawPng(dir, "res/QuellanTempImage/7/p.png", 40, 30);
    std::filesystem::current_path(dir.path);
    res = dir.File("prog/res/");
    emoji = dir.File("prog/emoji/");
    recv.edit->SetReadOnly(true);
    display.Attach(recv.edit, teacher.edit, send.edit);
    display.SetFolders(res, emoji, L"./res/QuellanTempImage/7/");
  }
  ~Scene() { std::filesystem::current_path(oldCwd); }
  std::wstring Text() const { return recv.edit->GetText().str(); }
  int Objects() const { return recv.edit->Model().ObjectCount(); }
  CHARFORMAT2W FormatAt(LONG a, LONG b) {
    CHARFORMAT2W f;
    RichEditSetSel(recv.Services(), a, b);
    RichEditGetSelCharFormat(recv.Services(), f);
    return f;
  }
};

std::wstring WithoutTimes(std::wstring text) {
  return std::regex_replace(text, std::wregex(L"\\d\\d:\\d\\d:\\d\\d"), L"T");
}

TEST(ChatDisplay, HeadersGroupBySenderAndRole) {
  Scene s;
  s.display.AppendChatLine(L"one", L"王老师", 1);
  s.display.AppendChatLine(L"two", L"王老师", 1);
  s.display.AppendChatLine(L"three", L"王老师", 3);  // same name, other role: a new header
  s.display.AppendChatLine(L"four", L"小明", 3);
  EXPECT_EQ(WithoutTimes(s.Text()), std::wstring(L"[老师]王老师  T\r\uFFFCone\r\uFFFCtwo\r王老师  T\r\uFFFCthree\r"
                                                 L"小明  T\r\uFFFCfour\r"));
  EXPECT_EQ(s.Objects(), 4);  // one marker a line
  // The role tag is bold green, a student's name orange, the body grey 宋体.
  CHARFORMAT2W tag = s.FormatAt(0, 4);
  EXPECT_EQ(tag.crTextColor, 0x60BE65u);
  EXPECT_TRUE(tag.dwEffects & CFE_BOLD);
  const LONG student = static_cast<LONG>(s.Text().find(L"小明"));
  EXPECT_EQ(s.FormatAt(student, student + 2).crTextColor, 0xF0AC2Bu);
  const LONG body = static_cast<LONG>(s.Text().find(L"four"));
  CHARFORMAT2W f = s.FormatAt(body, body + 4);
  EXPECT_EQ(f.crTextColor, 0x333333u);
  EXPECT_STREQ(f.szFaceName, L"宋体");
}

TEST(ChatDisplay, PicturesOnlyFromTheProgramsFolders) {
  Scene s;
  s.display.AppendChatLine(L"look/c[\"./res/QuellanTempImage/7/p.png\"]/c[\"" + s.emoji + L"1f604.png\"]", L"a", 3);
  EXPECT_EQ(s.Objects(), 3);  // marker, lesson picture, emoji
  // Text before a picture is in the chat font with the body indent.
  EXPECT_EQ(s.FormatAt(static_cast<LONG>(s.Text().find(L"look")), static_cast<LONG>(s.Text().find(L"look")) + 4).crTextColor, 0u);
  for (const std::wstring& foreign : {std::wstring(L"/etc/hostname"), std::wstring(L"./res/QuellanTempImage/7/../../../prog/x"),
                                      s.dir.File("res/QuellanTempImage/8/p.png"), std::wstring(L"http://evil/x.png")}) {
    const int before = s.Objects();
    s.display.AppendChatLine(L"/c[\"" + foreign + L"\"]", L"a", 3);
    EXPECT_EQ(s.Objects(), before + 1) << Utf8::FromWide(foreign);  // the marker only
    EXPECT_NE(s.Text().find(L"/c[\"" + foreign + L"\"]"), std::wstring::npos);
  }
  // The input box takes the user's own files, but never a path the markup cannot carry.
  const std::wstring own = DrawPng(s.dir, "mine.png", 10, 10);
  EXPECT_EQ(s.display.InsertChatPicture(s.send.edit, own), 1);
  EXPECT_EQ(s.display.InsertChatPicture(s.send.edit, DrawPng(s.dir, "q\".png", 10, 10)), 0);
}

TEST(ChatDisplay, PraiseFlowerTipAndFailedLines) {
  Scene s;
  s.display.AppendPraiseLine(L"小红", 3);
  s.display.AppendFlowerLine(L"小红", 3);
  s.display.AppendTipLine(L"老师开启了举手");
  s.display.AppendTipLine(L"");
  s.display.AppendEnterClassFailedLine(L"我");
  EXPECT_EQ(WithoutTimes(s.Text()), std::wstring(L"小红  T\r  \uFFFC\r    \uFFFC\r\uFFFC老师开启了举手\r进入教室失败，请退出教室重进！\r"));
  EXPECT_EQ(s.display.m_lastHeaderNick, L"我");
  EXPECT_EQ(s.Objects(), 3);
}

TEST(ChatDisplay, LongChatsLoseTheirOlderHalf) {
  Scene s;
  for (int i = 0; i < 799; ++i) s.display.AppendChatLine(L"line " + std::to_wstring(i), L"a", 3);
  LRESULT lines = 0;
  s.recv.Services()->TxSendMessage(EM_GETLINECOUNT, 0, 0, &lines);
  EXPECT_EQ(lines, 801);  // the header, 799 lines and the empty last one
  const LONG before = s.recv.edit->GetTextLength();
  s.display.AppendChatLine(L"newest", L"a", 3);
  EXPECT_LT(s.recv.edit->GetTextLength(), before / 2 + 20);
  EXPECT_NE(s.Text().find(L"newest"), std::wstring::npos);
  EXPECT_EQ(s.Text().find(L"line 10\r"), std::wstring::npos);
  EXPECT_TRUE(s.recv.edit->IsReadOnly());
}

}  // namespace

namespace {

// A painted pane kept for looking at: the teacher's tag, CJK text, an emoji, a picture and forged
// markup shown as text.
TEST(ChatDisplay, PaintedPaneShowsWhatALessonShows) {
  Scene s;
  DrawPng(s.dir, "res/QuellanTempImage/7/photo.png", 120, 80, 0x6FA8DC);
  s.display.AppendChatLine(L"同学们好，今天讲分数 /c[\"" + s.emoji + L"1f604.png\"]", L"王老师", 1);
  s.display.AppendChatLine(L"/c[\"./res/QuellanTempImage/7/photo.png\"]", L"王老师", 1);
  s.display.AppendChatLine(L"老师好！", L"小明", 3);
  s.display.AppendChatLine(L"/c[\"/etc/hostname\"] 伪造的图片", L"捣蛋鬼", 3);
  s.display.AppendTipLine(L"老师开启了举手");
  s.recv.edit->SetPos(RECT{0, 0, 360, 400});
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 360, 400);
  cairo_t* cr = cairo_create(surface);
  s.recv.pm.PaintTo(cr, RECT{0, 0, 360, 400});
  cairo_destroy(cr);
  EXPECT_EQ(cairo_surface_write_to_png(surface, CHAT_TEST_OUTPUT_DIR "chat_pane.png"), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  EXPECT_EQ(s.Objects(), 5 + 2);  // five markers, the emoji and the photo
}

}  // namespace
