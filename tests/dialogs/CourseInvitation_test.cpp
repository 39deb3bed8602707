// The teacher's course invitation against a loopback back office: the card asked for by code, its
// picture, the message sent to the class, and the replies that give no card.
#include <filesystem>
#include <string>

#include "classroom/ClassroomMessage.h"
#include "classroom/ClassroomThreads.h"
#include "dialogs/CoursePromotion.h"
#include "platform/win32/Utf8.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/fixtures/LoopbackHttpServer.h"

namespace {

using dialogtest::Click;
using dialogtest::Find;
using dialogtest::TakeQueuedMessages;

// A 2 x 2 PNG; its length is the literal's, without the terminator.
constexpr char kPngBytes[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x02\x00\x00"
    "\x00\xfd\xd4\x9a\x73\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x44\x0c\x10\x0a\x00\x1f\xee\x03"
    "\xfd\x8b\x5f\x14\xd4\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
// The explicit length matters because the picture holds zero bytes. Built from the bare pointer,
// the string would end at the first of them, right after the eight signature bytes.
const std::string kPng(kPngBytes, sizeof kPngBytes - 1);

// Each test gets its own loopback server and a fresh teacher window. The server is a member, so it
// is destroyed only after TearDown and still stands while the request thread is being stopped.
class CourseInvitationTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    dialogtest::SetConfigValue("PromoteUrl", server_.BaseUrl());
    window_ = OpenClassroom(1);
    ASSERT_NE(window_, nullptr);
    g_userManager.SetNickname(L"王老师");
  }
  void TearDown() override {
    // The request thread is stopped before the base class tears down, so that it does not run on
    // into the tear-down. The nickname is global state and is cleared for the tests that follow.
    g_classroomThreads.Stop("course-promote", std::chrono::seconds(15));
    g_userManager.SetNickname(L"");
    dialogtest::DialogTest::TearDown();
  }

  ClassNewClassPushDlg& Editor() { return window_->m_classNewClassPushDlg; }
  // The picture address goes into the JSON unescaped, so it must hold no quote or backslash.
  std::string Card(const std::string& img) const {
    return R"({"code":"1","items":{"title":"高等数学","intro":"第一讲 极限","img":")" + img +
           R"(","url":"https://school.example/c/9"}})";
  }
  // Asks for the card of the code and waits for the answer.
  void Ask(const wchar_t* code) {
    Editor().ShowWindow(true, true);
    Find(Editor(), L"pushcode")->SetText(code);
    Click(Find(Editor(), L"newpushbtn"));
    // The condition is checked before any message is pumped, so the click has to put the editor
    // into its requesting state before it returns; otherwise the wait would end at once. A failed
    // ASSERT here leaves only Ask, and the calling test goes on.
    ASSERT_TRUE(PumpUntil([this] { return !Editor().IsRequesting(); }, std::chrono::seconds(20)));
  }
  SIZE EditorSize() {
    RECT client{};
    ::GetClientRect(Editor().GetHWND(), &client);
    return SIZE{client.right, client.bottom};
  }
  bool Shown(const wchar_t* name) { return Find(Editor(), name)->IsVisible(); }

  vekotest::LoopbackHttpServer server_;
  CMainWindow* window_ = nullptr;
};

TEST_F(CourseInvitationTest, ACardWithItsPictureIsShownAndSentToTheClass) {
  const std::string card = Card(server_.Url("/pictures/course.png"));
  server_.Set("/main/toLive", vekotest::HttpReply::Ok(card + "\n<!-- end -->"));
  server_.Set("/pictures/course.png", vekotest::HttpReply::Ok(kPng));
  Ask(L"MATH 1&2");
  // One request for the card, then one for its picture. The ASSERT also guards the indexing below.
  ASSERT_EQ(server_.Requests().size(), 2u);
  // The space becomes %20 and the ampersand %26; a bare ampersand would end the code parameter at
  // "MATH 1".
  EXPECT_EQ(server_.Requests()[0].target, "/main/toLive?code=MATH%201%262");
  EXPECT_EQ(EditorSize().cy, 260);
  EXPECT_TRUE(Shown(L"btnSend"));
  EXPECT_TRUE(Shown(L"pushclassinfoVer"));
  EXPECT_EQ(static_cast<const wchar_t*>(Find(Editor(), L"title")->GetText()), std::wstring(L"高等数学"));
  const std::string picture = dialogtest::ProgramFolder() + "res/" + CoursePromotion::PictureFileName("MATH 1&2");
  EXPECT_EQ(Utf8::FromWide(static_cast<const wchar_t*>(Find(Editor(), L"image")->GetBkImage())), picture);
  EXPECT_TRUE(std::filesystem::exists(picture));

  Click(Find(Editor(), L"btnSend"));
  const std::vector<std::string> sent = TakeQueuedMessages();
  // OpenClassroom emptied the queue, so the single message comes from this click.
  ASSERT_EQ(sent.size(), 1u);
  // The message carries the card without the HTML comment that followed it in the reply.
  EXPECT_EQ(sent[0], ClassroomMessage::PushClass(card, "王老师", "https://school.example/c/9"));
  const auto parsed = ClassroomMessage::Parse(sent[0]);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Root().Text("info"), card);  // the reply's own bytes, UTF-8
  EXPECT_EQ(parsed->Root().Text("nickname"), "王老师");
  // Sent: the editor is back to the code, hidden.
  EXPECT_FALSE(dialogtest::IsShown(Editor().GetHWND()));
  EXPECT_EQ(EditorSize().cy, 140);
  EXPECT_FALSE(Shown(L"btnSend"));
  EXPECT_EQ(static_cast<const wchar_t*>(Find(Editor(), L"image")->GetBkImage()), std::wstring(L"course_img.jpg"));
}

// A failed picture does not cost the card: it is shown and can be sent, with the stand-by image in
// place.
TEST_F(CourseInvitationTest, APictureThatIsNoPictureLeavesTheStandByOne) {
  server_.Set("/main/toLive", vekotest::HttpReply::Ok(Card(server_.Url("/pictures/page.html"))));
  server_.Set("/pictures/page.html", vekotest::HttpReply::Ok("<html>no picture</html>"));
  Ask(L"C2");
  EXPECT_TRUE(Shown(L"btnSend"));
  EXPECT_EQ(static_cast<const wchar_t*>(Find(Editor(), L"image")->GetBkImage()), std::wstring(L"course_img.jpg"));
}

TEST_F(CourseInvitationTest, RepliesWithoutACardLeaveTheEditorAsItWas) {
  // In turn: a refused code, text without JSON, a body two bytes over the size limit, and an error
  // status. All four go through the same editor, so each also shows that the one before left it
  // usable.
  for (const vekotest::HttpReply& reply :
       {vekotest::HttpReply::Ok(R"({"code":"0","msg":"no such code"})"), vekotest::HttpReply::Ok("garbage without a brace"),
        vekotest::HttpReply::Ok("{" + std::string(CoursePromotion::kMaxReplyBytes, ' ') + "}"),
        vekotest::HttpReply::Status(500, "{}")}) {
    server_.Set("/main/toLive", reply);
    Ask(L"NOPE");
    EXPECT_EQ(EditorSize().cy, 140);
    EXPECT_FALSE(Shown(L"btnSend"));
    EXPECT_FALSE(Shown(L"pushclassinfoVer"));
  }
  EXPECT_TRUE(TakeQueuedMessages().empty());
}

TEST_F(CourseInvitationTest, ASilentBackOfficeIsGivenUpWithinTheRequestTimeOut) {
  vekotest::HttpReply silent;
  silent.mode = vekotest::HttpReply::Mode::kNeverAnswer;
  server_.Set("/main/toLive", silent);
  const auto start = std::chrono::steady_clock::now();
  Ask(L"SLOW");
  // This limit is shorter than the 20 seconds Ask waits, so a request that ends late, but within
  // Ask's wait, still fails here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  EXPECT_FALSE(Shown(L"btnSend"));
  EXPECT_EQ(EditorSize().cy, 140);
}

}  // namespace
