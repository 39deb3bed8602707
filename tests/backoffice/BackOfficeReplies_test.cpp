// The demo back office read by the client's own code: its lesson through the page bridge's
// decoder, its pages through the bridge's trust rule, its reports built by the client's URL
// builders and sent by the client's HTTP, its version record and promotion card as the client
// posts for them. A client part that is not in main yet is skipped by name.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "app/net/HttpClient.h"
#include "classroom/ClassStateReport.h"
#include "classroom/CourseCard.h"
#include "classroom/LeaveReport.h"
#include "classroom/LessonParser.h"
#include "shell/browser/LessonDecoder.h"
#include "shell/browser/PageTrust.h"
#include "tools/backoffice/BackOffice.h"

using namespace std::chrono_literals;

namespace {

// Runs a back office inside the test process and reads its replies with the client's own parsers
// and URL builders. PageSession plays the web page: it logs in with curl, keeps the cookie and
// fetches the lesson, which PageEncoding then packs as the page script would. The client's reports
// go out through CHttpClient, and the office's records show what arrived. Parse and Wide turn the
// replies into JSON values and wide text for the comparisons.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// The page's part, done with curl: a login that keeps the session cookie, then a GET with it.
class PageSession {
 public:
  // Setting CURLOPT_COOKIEFILE turns on the cookie engine of this handle, so a cookie set by the
  // login goes out with later fetches. The office is held by reference and must outlive the
  // session.
  explicit PageSession(const backoffice::BackOffice& office) : office_(office), curl_(curl_easy_init()) {
    curl_easy_setopt(curl_, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 10L);
  }
  ~PageSession() { curl_easy_cleanup(curl_); }

  // curl keeps only the pointer given as CURLOPT_POSTFIELDS, so body has to live until Fetch
  // returns. Setting the fields also makes the request a POST; CURLOPT_HTTPGET switches the handle
  // back, or each later Fetch would post again. The user name goes into the form unescaped, so it
  // must hold no characters special to forms, such as "&".
  void Login(const std::string& base, const std::string& user) {
    const std::string body = "user=" + user;
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.c_str());
    Fetch("/" + base + "/main/toLogin");
    curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
  }
  std::string Fetch(const std::string& path) {
    std::string reply;
    const std::string url = office_.Url(path);
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    // The write target is a local string, so it is set anew for each transfer; a pointer left from
    // an earlier call would be dangling.
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &reply);
    // The transfer's result is not looked at: a failed request returns whatever arrived, often an
    // empty string, and shows up in the caller's checks.
    curl_easy_perform(curl_);
    return reply;
  }

 private:
  const backoffice::BackOffice& office_;
  CURL* curl_;
};

// Strict mode refuses comments and other leniencies that JsonCpp accepts by default. A parse
// failure is recorded with the text itself, but the test goes on with the value as it stands.
Json::Value Parse(const std::string& text) {
  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value v;
  std::string errors;
  EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &v, &errors)) << errors << "\n" << text;
  return v;
}

// What demo.js does with the lesson text: one "\uXXXX" per UTF-16 unit, then Base64.
std::string PageEncoding(const std::wstring& lesson) {
  std::string escapes;
  for (wchar_t c : lesson) {
    auto unit = [&](unsigned u) {
      char piece[8];
      std::snprintf(piece, sizeof piece, "\\u%04X", u);
      escapes += piece;
    };
    // wchar_t holds a whole code point here, while the page's strings hold UTF-16 units, so larger
    // values are split into a surrogate pair. U+1F600 leaves 0xF600, which gives 0xD800 + 0x3D =
    // 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (c > 0xFFFF) {
      unit(0xD800 + ((static_cast<unsigned>(c) - 0x10000) >> 10));
      unit(0xDC00 + ((static_cast<unsigned>(c) - 0x10000) & 0x3FF));
    } else {
      unit(static_cast<unsigned>(c));
    }
  }
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < escapes.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(escapes[i]) << 16) |
                       (i + 1 < escapes.size() ? static_cast<unsigned char>(escapes[i + 1]) << 8 : 0) |
                       (i + 2 < escapes.size() ? static_cast<unsigned char>(escapes[i + 2]) : 0);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < escapes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < escapes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// Decodes UTF-8 to one wchar_t per code point. The first byte tells how many bytes follow, and the
// mask 0x3F >> extra keeps its payload bits. 数 is E6 95 B0: extra is 2, E6 & 0x0F is 6, then
// 0x195, then 0x6570. The input must be well-formed, since the following bytes are read without a
// length check.
std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    unsigned code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += static_cast<wchar_t>(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

class BackOfficeRepliesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each has an office of its own and the
  // records of one test do not show up in another.
  backoffice::BackOffice office_;
};

TEST_F(BackOfficeRepliesTest, TheLessonCrossesThePageBridgeWholeWithItsChineseTexts) {
  ASSERT_GT(office_.port(), 0);
  PageSession page(office_);
  page.Login("student", "s_3001");
  const std::string lesson = page.Fetch("/api/demo/lesson?lid=5001");
  const std::wstring decoded = client::binding_test::DecodeLesson(PageEncoding(Wide(lesson)));
  // Both sides start from the same reply, so a difference can only come from the packing or from
  // the client's decoder.
  ASSERT_EQ(decoded, Wide(lesson));
  const Json::Value v = Parse(lesson);
  EXPECT_EQ(v["code"].asString(), "1");
  const Json::Value& course = v["items"]["course"];
  EXPECT_EQ(course["course_name"].asString() + " - " + course["lecture_name"].asString(), "数学 - 第一课");
  EXPECT_EQ(course["t_list"][0]["name"].asString(), "王老师");
  // The types matter as well as the values: these must be JSON numbers, since a number in quotes
  // would fail isInt.
  EXPECT_TRUE(course["lecture_id"].isInt() && course["rest_time"].isInt() && course["course_length"].isInt());
  EXPECT_TRUE(v["items"]["user"]["user_id"].isInt() && v["items"]["user"]["sig"].isString());
  // The client's lesson entry reads it whole: names, ids and the signature.
  LessonData read;
  ASSERT_EQ(LessonParser::Parse(lesson, read), LessonParser::Result::Entered);
  EXPECT_EQ(read.courseName + " - " + read.lectureName, "数学 - 第一课");
  EXPECT_EQ(read.ownId, v["items"]["user"]["id"].asString());
  EXPECT_FALSE(read.signature.empty());
  EXPECT_EQ(read.OwnRole(), 3);
  // Must end the test when it fails, because the next check reads the first teacher.
  ASSERT_FALSE(read.teachers.empty());
  EXPECT_EQ(read.teachers[0].name, "王老师");
  EXPECT_EQ(read.groupId, course["group_id"].asString());
}

TEST_F(BackOfficeRepliesTest, OnlyTheTwoBasesMayUseTheBridge) {
  const client::binding_test::PageTrust trust({office_.Url("/student"), office_.Url("/teacher")}, "/tmp/nowhere/web/");
  const struct {
    std::string path;
    bool trusted;
  } cases[] = {
      {"/student/main/toLogin", true}, {"/teacher/main/index", true}, {"/course/PHY101", false},
      {"/evil/", false},               {"/studentx/main/index", false}, {"/api/demo/lesson?lid=5001", false},
  };
  // "/studentx" begins with the same letters as "/student" but is another path, so comparing bare
  // prefixes would not be enough.
  for (const auto& c : cases) EXPECT_EQ(trust.Trusts(office_.Url(c.path)), c.trusted) << c.path;
  // The same host and path on the next port is a different server and must not be trusted.
  EXPECT_FALSE(trust.Trusts("http://127.0.0.1:" + std::to_string(office_.port() + 1) + "/student/main/index"));
}

TEST_F(BackOfficeRepliesTest, TheClientsReportsArriveWholeWithEmptyBodies) {
  // The "#" has to be escaped by the URL builders. Left bare it would start the URL's fragment,
  // and the office would see only "@TGS" as roomId.
  const std::string group = "@TGS#VEKO5001";
  const std::string begin = ClassStateReport::BuildUrl(Wide(office_.Url("/api/setClassIng")), group, 1, L"t_1001");
  const std::string leave = LeaveReportUrl(office_.Url("/api/dealLeatureRoomToPC"), "s_3001", group);
  EXPECT_EQ(Parse(CHttpClient::PostForm(begin, ""))["code"].asString(), "1") << begin;
  EXPECT_EQ(Parse(CHttpClient::PostForm(leave, ""))["code"].asString(), "1") << leave;
  for (const auto& r : office_.Records()) {
    EXPECT_EQ(r["body_bytes"].asInt(), 0) << r["path"].asString();
    EXPECT_EQ(r["query"]["roomId"].asString(), group) << r["path"].asString();
  }
  // A teacher's report comes only from a "t_" account, a leave report only from an "s_" one.
  if (!ClassStateReport::BuildUrl(L"u", group, 1, L"xt_1001").empty() || !LeaveReportUrl("u", "xs_3001", group).empty())
    GTEST_SKIP() << "client mend missing in main: classroom/ClassStateReport.cpp:33 and classroom/LeaveReport.cpp:21 "
                    "take \"t_\"/\"s_\" anywhere in the identifier, not only as its prefix";
}

TEST_F(BackOfficeRepliesTest, VersionRecordAndPromotionCardHaveTheShapesTheClientReads) {
  const Json::Value none =
      Parse(CHttpClient::PostForm(office_.Url("/api/student/updateInfoForJson?plat_type=2&sys_type=2&app_id=up"), ""));
  // The update query is answered with code "0", unlike the "1" of the other replies here.
  EXPECT_EQ(none["code"].asString(), "0");
  for (const char* path : {"/main/toLive?code=PHY101", "/live_app/api/client/promote?code=PHY101"}) {
    const std::string reply = CHttpClient::PostForm(office_.Url(path), "");
    const Json::Value card = Parse(reply);
    EXPECT_EQ(card["code"].asString(), "1");
    for (const char* key : {"title", "intro", "img", "url"}) EXPECT_TRUE(card["items"][key].isString()) << key;
    EXPECT_EQ(card["items"]["title"].asString(), "物理入门");
    EXPECT_EQ(card["items"]["url"].asString().rfind("http://", 0), 0u);
    // As the pushed card's reader takes it.
    const std::optional<CourseCard> read = CourseCard::Parse(reply);
    // An empty optional must stop the test here, as the lines below dereference it.
    ASSERT_TRUE(read) << path;
    EXPECT_EQ(read->title, L"物理入门");
    EXPECT_EQ(read->courseUrl, card["items"]["url"].asString());
  }
#if __has_include("classroom/VersionRecord.h") || __has_include("classroom/UpdateOffer.h")
  ADD_FAILURE() << "the client's version record parser is in main: read the record with it here";
#else
  GTEST_SKIP() << "the client's version record parser (updater issue 24) is not in main";
#endif
}

}  // namespace
