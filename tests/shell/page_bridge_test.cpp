// The page bridge without an engine: which pages it trusts, the command order, the lesson
// decoder and the page's start data.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>

#include "app/Globals.h"
#include "media/im/UserManager.h"
#include "shell/browser/BindingTest.h"
#include "shell/browser/BrowserGlobals.h"
#include "shell/browser/LessonDecoder.h"
#include "shell/browser/PageTrust.h"
#include "tests/shell/FakeBrowser.h"
#include "veko/BuildConfig.h"

namespace {

using client::binding_test::DecodeEscapes;
using client::binding_test::DecodeLesson;
using client::binding_test::Handler;
using client::binding_test::PageTrust;

// Collects bytes in value and emits six bits at a time; bits + 6 is the number of bits still
// waiting. For "A" (0x41) the loop emits 16, "Q", and keeps two bits. The tail pads those with
// zeros to 16, another "Q", and the fill gives "QQ==".
std::string Base64(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int value = 0, bits = -6;
  for (unsigned char c : bytes) {
    value = (value << 8) + c;
    bits += 8;
    while (bits >= 0) {
      out += alphabet[(value >> bits) & 0x3F];
      bits -= 6;
    }
  }
  if (bits > -6) out += alphabet[((value << 8) >> (bits + 8)) & 0x3F];
  while (out.size() % 4) out += '=';
  return out;
}

// An address must match a configured one in scheme, host and port, and its path must lie at or
// below the configured path. Scheme and host ignore case, and 443 is the same as no port for
// https. The path is matched by whole segments, so /students is not under /student, and climbing
// out with "..", plain or as %2e%2e, is refused. Text before an @ is not the host.
TEST(PageTrust, OnlyTheConfiguredOriginsAndTheProgramsWebFolder) {
  const auto root = std::filesystem::temp_directory_path() / ("veko-trust-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "web");
  // The sibling shares its first letters with web, so its row shows that the folder name is
  // matched as a whole.
  std::filesystem::create_directories(root / "web2");
  const std::string web = (root / "web").string() + "/";
  PageTrust trust({"http://127.0.0.1:8860/student", "https://school.example.net"}, web);
  struct Case {
    std::string url;
    bool trusted;
  } cases[] = {
      {"http://127.0.0.1:8860/student/main/toLogin", true},
      {"http://127.0.0.1:8860/student", true},
      {"HTTP://127.0.0.1:8860/student/x?a=1#b", true},
      {"https://school.example.net/main/index", true},
      {"https://SCHOOL.example.net:443/", true},
      {"http://127.0.0.1:8860/students/x", false},
      {"http://127.0.0.1:8860/student/../admin", false},
      {"http://127.0.0.1:8860/student/%2e%2e/admin", false},
      {"http://127.0.0.1:8861/student/x", false},
      {"https://127.0.0.1:8860/student/x", false},
      {"http://school.example.net/", false},
      {"https://school.example.evil.net/", false},
      {"https://school.example.net@evil.net/", false},
      {"https://school.example.net.evil.net/", false},
      {"http://user@127.0.0.1:8860/student/", false},
      {"http://127.0.0.1:8860.evil.net/student", false},
      {"file://" + web + "error.html", true},
      {"file://" + web + "veko-live-student/index.html", true},
      {"file://" + web + "../secret.html", false},
      {"file://" + web + "%2e%2e/secret.html", false},
      {"file://" + (root / "web2").string() + "/x.html", false},
      {"file://" + web, false},
      {"file://evil.net" + web + "error.html", false},
      {"about:blank", false},
      {"", false},
  };
  // The local pages need not exist to be judged: error.html is never written here, yet its address
  // is trusted. The folder's own address is not a page and is refused.
  for (const Case& c : cases) EXPECT_EQ(trust.Trusts(c.url), c.trusted) << c.url;
  std::filesystem::remove_all(root);
}

// Each escape is one UTF-16 unit of four hex digits, and the source strings hold a real backslash
// before each u. The pair d83d, de00 joins as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
TEST(LessonDecoder, EscapesBecomeTheLessonText) {
  struct Case {
    std::string escapes;
    std::wstring text;
  } cases[] = {
      {"\\u007b\\u007d", L"{}"},
      {"\\u004f\\u004b", L"OK"},
      {"\\u4f60\\u597d", L"你好"},
      {"\\ud83d\\ude00", L"\U0001F600"},       // a surrogate pair is one character
      {"\\ud83d\\u0041", L"\uFFFDA"},          // a lone surrogate is U+FFFD
      {"\\u0041\\u0000\\u0042", L"A"},         // cut at the first zero unit
      {"\\u0041 \\u0042", L"AB"},              // a blank between escapes
      {"\\u0041 zz \\u0042", L"A"},            // a blank inside: no more units than escapes
      {"\\u00", L""},                          // no digits: a zero unit
      {"", L""},
      {"{\"code\":1}", L""},                   // no escapes at all
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeEscapes(c.escapes), c.text) << c.escapes;
  // DecodeLesson takes off the Base64 layer first and then reads the escapes. Input that is no
  // Base64 ends as an empty text, not as an error.
  EXPECT_EQ(DecodeLesson(Base64("\\u007b\\u007d")), L"{}");
  EXPECT_EQ(DecodeLesson("!!!not base64***"), L"");
}

// Successes and failures go into one list, so an empty list proves that the query got no answer of
// either kind.
class CallbackRecorder : public CefMessageRouterBrowserSide::Callback {
 public:
  void Success(const CefString& response) override { answers.push_back(response.ToString()); }
  void Failure(int code, const CefString&) override { answers.push_back("failure " + std::to_string(code)); }
  std::vector<std::string> answers;
  IMPLEMENT_REFCOUNTING(CallbackRecorder);
};

// Sets the program's globals as a logged-in student would have them, with a fake browser on a
// trusted page. The globals outlive a test, so a test that changes the role or the online type
// relies on SetUp to put them back for the next one.
class BridgeTest : public testing::Test {
 protected:
  void SetUp() override {
    g_studentUrl = L"http://127.0.0.1:8860/student";
    g_teacherUrl = L"http://127.0.0.1:8860/teacher";
    g_userManager.SetRole(3);
    g_userManager.SetTeacherId(CString(L"t1"));
    g_onlineType = 0;
    browser_ = new FakeBrowser();
    browser_->Main().SetURL("http://127.0.0.1:8860/student/main/index");
    g_browser = browser_.get();
  }
  // The fake browser goes with the fixture, so the global must let go of it first.
  void TearDown() override { g_browser = nullptr; }

  // The asking frame is separate from the browser's main frame, so a test can give each its own
  // address. The result says whether the query was taken, not whether it was answered.
  bool Query(const std::string& request, const std::string& frameUrl = "http://127.0.0.1:8860/student/main/index") {
    CefRefPtr<FakeFrame> frame = new FakeFrame(browser_.get(), 2, false, frameUrl);
    return handler_.OnQuery(browser_.get(), frame.get(), 1, request, false, callback_.get());
  }

  Handler handler_;
  CefRefPtr<FakeBrowser> browser_;
  CefRefPtr<CallbackRecorder> callback_ = new CallbackRecorder();
};

// Commands are searched for inside the request, so text after them does no harm. A request naming
// both reload and init only reloads: one load and no answer. From a trusted page even an unknown
// or empty request counts as handled.
TEST_F(BridgeTest, FirstCommandFoundWinsAndOnlyInitAnswers) {
  EXPECT_TRUE(Query("veko://getMac?then=more"));
  ASSERT_EQ(browser_->Main().scripts.size(), 1u);
  // A search limited to position 0 is a test for the beginning; the rest depends on the machine's
  // network card.
  EXPECT_EQ(browser_->Main().scripts[0].rfind("window.setMac(\"", 0), 0u) << browser_->Main().scripts[0];
  EXPECT_TRUE(Query("veko://reload and veko://init"));
  ASSERT_EQ(browser_->Main().loaded.size(), 1u);
  EXPECT_EQ(browser_->Main().loaded[0], "http://127.0.0.1:8860/student/main/index");
  EXPECT_TRUE(callback_->answers.empty());
  EXPECT_TRUE(Query("veko://call?data=x"));
  EXPECT_TRUE(Query("veko://toggle?show"));
  EXPECT_TRUE(Query("no command"));
  EXPECT_TRUE(Query(""));
  EXPECT_TRUE(callback_->answers.empty());
  EXPECT_TRUE(Query("veko://init"));
  ASSERT_EQ(callback_->answers.size(), 1u);
}

// The first two queries fail by the asking frame, one of them only by its port. In the third the
// frame is trusted and the main page alone causes the refusal.
TEST_F(BridgeTest, UntrustedFramesAndPagesAreNotHandled) {
  EXPECT_FALSE(Query("veko://init", "http://127.0.0.1:8861/student/main/index"));
  EXPECT_FALSE(Query("veko://init", "https://evil.example/"));
  browser_->Main().SetURL("https://evil.example/");
  EXPECT_FALSE(Query("veko://init")) << "the main frame's page must be trusted too";
  EXPECT_TRUE(callback_->answers.empty());
}

TEST_F(BridgeTest, StartDataByRoleAndOnlineType) {
  g_userManager.SetLectureId(42);
  g_userManager.SetLectureName("数学");
  g_userManager.SetLectureTime("2026-01-01 10:00");
  g_userManager.SetUserNumber(7);
  struct Case {
    int role;
    int onlineType;
    const char* appUrl;
    int assistant;
  } cases[] = {{3, 0, VEKO_APP_TEST_URL, 0}, {3, 1, VEKO_APP_TEST_URL, 0}, {1, 0, VEKO_APP_URL, 0},
               {1, 1, VEKO_APP_TEST_URL, 0}, {2, 0, VEKO_APP_URL, 1},      {2, 1, VEKO_APP_TEST_URL, 1}};
  for (const Case& c : cases) {
    g_userManager.SetRole(c.role);
    g_onlineType = c.onlineType;
    // Cleared in each pass, so the check below sees what this call set and not the previous row's
    // result.
    g_pageInitDone = false;
    const std::string answer = Handler::PageInitAnswer();
    EXPECT_TRUE(g_pageInitDone);
    ASSERT_EQ(answer.back(), '\n');
    Json::Value data;
    ASSERT_TRUE(Json::Reader().parse(answer, data));
    EXPECT_EQ(data["app_url"].asString(), c.appUrl);
    EXPECT_EQ(data["isAssistant"].asInt(), c.assistant);
    EXPECT_EQ(data["lecture_id"].asInt(), 42);
    EXPECT_EQ(data["lecture_name"].asString(), "数学");
    EXPECT_EQ(data["user_id"].asInt(), 7);
    // The first blank in the whole answer is the one inside the lecture time, just before "10:00",
    // so none of the separators before it is followed by a blank.
    EXPECT_EQ(answer.find(' '), answer.find("10:00") - 1) << "compact: " << answer;
    EXPECT_EQ(Handler::PageInitAnswer(), answer) << "a second init gives the same data";
  }
  // With this teacher id the answer is a bare word and not JSON, although the lecture data is
  // still set.
  g_userManager.SetTeacherId(CString(L"\x03"));
  EXPECT_EQ(Handler::PageInitAnswer(), "Success");
}

// Double quotes, backslashes and line breaks are escaped so that the text cannot end the literal
// early. Single quotes stay as they are, because the literal stands in double quotes.
TEST(BridgeScript, TextGoesIntoPageScriptAsAStringLiteral) {
  EXPECT_EQ(Handler::SetMacScript("00-11-22-AA-BB-CC"), "window.setMac(\"00-11-22-AA-BB-CC\");");
  EXPECT_EQ(Handler::SetMacScript("');alert(1);('"), "window.setMac(\"');alert(1);('\");");
  EXPECT_EQ(Handler::SetMacScript("\"\\\n"), "window.setMac(\"\\\"\\\\\\n\");");
  EXPECT_EQ(Handler::SetMacScript(""), "window.setMac(\"\");");
}

}  // namespace
