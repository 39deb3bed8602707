// The updater's command line, the version texts and their order, the URLs handed over, and the
// back office's version record read without throwing.
#include <gtest/gtest.h>

#include "app/UpdateVersion.h"
#include "app/VersionRecord.h"
#include "updater/UpdaterCommandLine.h"

namespace {

// Checks the pure text functions that carry an update offer from the server's reply to the
// updater, mostly as tables of input and expected result. A reply gives a URL and a version
// number, the number becomes dotted text, and the updater takes both back out of one "url,version"
// line. The tests share no state and touch neither disk nor network, so a new case is usually just
// another row.
TEST(UpdaterCommandLineTest, SplitsAtTheFirstCommaAndTakesOnlyAVersionThatCannotNameAPath) {
  struct Case {
    const char* line;
    bool accepted;
    const char* url = "";
    const char* signatureUrl = "";
    const char* version = "";
  } cases[] = {
      {"https://updates.example.com/VekoClient-1.0.0.2.tar.xz,1.0.0.2", true,
       "https://updates.example.com/VekoClient-1.0.0.2.tar.xz", "https://updates.example.com/VekoClient-1.0.0.2.tar.xz.sig",
       "1.0.0.2"},
      {"https://h/p.tar.xz?token=abc,1.0.0.2", true, "https://h/p.tar.xz?token=abc", "https://h/p.tar.xz.sig?token=abc",
       "1.0.0.2"},
      {"http://127.0.0.1:8860/updates/VekoClient-2.0.0.0.tar.xz,2.0.0.0", true,
       "http://127.0.0.1:8860/updates/VekoClient-2.0.0.0.tar.xz", "http://127.0.0.1:8860/updates/VekoClient-2.0.0.0.tar.xz.sig",
       "2.0.0.0"},
      {"", false},
      {"1.0.0.2", false},                                   // no comma: no URL
      {"https://h/p,1.0.0.2,3", false},                     // the second comma stays in the version
      {"https://h/p,../../../etc/x", false},
      {"https://h/p,1.0.0.2/../../x", false},
      {"https://h/p,/tmp/x", false},
      {"https://h/p,1.0.0", false},
      {"https://h/p,1.0.0.2.5", false},
      {"https://h/p,1.0.0.1234567890", false},
      {"https://h/p,-1.0.0.2", false},
      {"https://h/p, 1.0.0.2", false},
      {"http://updates.example.com/p,1.0.0.2", false},     // plain http off loopback
      {"file:///tmp/p,1.0.0.2", false},
      {"ftp://127.0.0.1/p,1.0.0.2", false},
      {"https://user@h/p,1.0.0.2", false},
      {",1.0.0.2", false},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto request = ParseUpdaterCommandLine(c.line, &why);
    // Must stop the test on a mismatch, because the lines below read the request's fields.
    ASSERT_EQ(c.accepted, request.has_value()) << c.line;
    if (!request) {
      EXPECT_FALSE(why.empty()) << c.line;
      continue;
    }
    EXPECT_EQ(c.url, request->url);
    EXPECT_EQ(c.signatureUrl, request->signatureUrl);
    EXPECT_EQ(c.version, request->version);
  }
  // The query is cut before logging, since it can hold a token.
  EXPECT_EQ("https://h/p.tar.xz", UrlForLog("https://h/p.tar.xz?token=secret"));
}

TEST(UpdateVersionTest, VersionTextAndNumericOrder) {
  // The last three digits are one part each and everything before them is the first part: 1033
  // splits into 1, 0, 3, 3 and 20000 into 20, 0, 0, 0.
  EXPECT_EQ(L"1.0.3.3", VersionText(1033));
  EXPECT_EQ(L"20.0.0.0", VersionText(20000));
  EXPECT_EQ(L"1.2.0.3", VersionText(1203));
  EXPECT_EQ(L"0.0.0.0", VersionText(0));
  // The largest int: the first part takes all the remaining digits, 2147483, and is not limited to
  // one or two.
  EXPECT_EQ(L"2147483.6.4.7", VersionText(2147483647));
  struct Case {
    const char* a;
    const char* b;
    std::optional<int> order;
  } cases[] = {
      {"1.0.10.0", "1.0.9.0", 1},  // text order would say older
      {"20.0.0.0", "3.0.0.0", 1},
      {"1.0.0.1", "1.0.0.1", 0},
      {"1.0.0.1", "1.0.0.2", -1},
      {"999999999.0.0.0", "1.0.0.0", 1},
      {"1.0.0", "1.0.0.0", std::nullopt},
      {"1.0.0.x", "1.0.0.0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.order, CompareVersions(std::string(c.a), std::string(c.b))) << c.a << " " << c.b;
}

TEST(UpdateVersionTest, OnlyHttpsUrlsOrHttpToLoopbackAreHandedOn) {
  // The scheme's case does not matter, and plain http passes for loopback by address, by name and
  // in IPv6 form, with or without a port.
  for (const char* good : {"https://a.example/x", "HTTPS://a/x", "http://127.0.0.1:1/x", "http://localhost/x", "http://[::1]:80/x"})
    EXPECT_TRUE(IsAcceptableUpdateUrl(std::string(good))) << good;
  // A comma is refused because the updater splits its line at the first one, which would turn the
  // rest of the URL into the version. The loopback host must match as a whole:
  // "127.0.0.1.evil.example" only begins like it.
  for (const char* bad : {"http://a.example/x", "https://a/x,1", "https:///x", "https://a/x y", "https://a/\"x", "javascript:x",
                          "http://127.0.0.1.evil.example/x", "", "https://a@b/x"})
    EXPECT_FALSE(IsAcceptableUpdateUrl(std::string(bad))) << bad;
}

TEST(VersionRecordTest, ReadsOffersAndTellsUpToDateFromFailedWithoutThrowing) {
  using Kind = VersionReply::Kind;
  // The JSON types count: code "1" as text can be an offer, the number 1 is a failure, and other
  // code texts such as "0" mean no offer. The version must be text made of digits that fits an
  // int, so "2147483648", one above the largest, fails. Only 1 and true set forced; "yes" or a
  // missing field gives 0 without spoiling the offer.
  struct Case {
    const char* reply;
    Kind kind;
    int forced;
  } cases[] = {
      {R"({"code":"1","items":{"name":"n","url":"https://u/p","version":"1033","info":"a&&b","forced":1}})", Kind::Offer, 1},
      {R"({"code":"1","items":{"url":"https://u/p","version":"1033","forced":true}})", Kind::Offer, 1},
      {R"({"code":"1","items":{"url":"https://u/p","version":"1033","forced":"yes"}})", Kind::Offer, 0},
      {R"({"code":"1","items":{"url":"https://u/p","version":"1033"}})", Kind::Offer, 0},
      {R"({"code":"0","msg":"no update"})", Kind::NoOffer, 0},
      {R"({"code":"2"})", Kind::NoOffer, 0},
      {"", Kind::Failed, 0},
      {"<html>502</html>", Kind::Failed, 0},
      {R"({"code":1,"items":{}})", Kind::Failed, 0},
      {R"({"items":{"url":"https://u/p","version":"1033"}})", Kind::Failed, 0},
      {R"({"code":"1"})", Kind::Failed, 0},
      {R"({"code":"1","items":[1,2]})", Kind::Failed, 0},
      {R"({"code":"1","items":{"url":"https://u/p","version":1033}})", Kind::Failed, 0},
      {R"({"code":"1","items":{"url":"https://u/p","version":"-1"}})", Kind::Failed, 0},
      {R"({"code":"1","items":{"url":"https://u/p","version":"2147483648"}})", Kind::Failed, 0},
      {R"({"code":"1","items":{"url":"https://u/p","version":"10x"}})", Kind::Failed, 0},
      {R"({"code":"1","items":{"url":"https://u/p,9.9.9.9","version":"1033"}})", Kind::Failed, 0},
      {R"({"code":"1","items":{"url":"file:///etc/passwd","version":"1033"}})", Kind::Failed, 0},
      {R"({"code":"1","items":{"url":7,"version":"1033"}})", Kind::Failed, 0},
      {R"([1])", Kind::Failed, 0},
      {R"({"code":"1","items":{"url":"https://u/p","version":"1033"}} trailing)", Kind::Failed, 0},
  };
  for (const Case& c : cases) {
    const VersionReply reply = ParseVersionRecord(c.reply);
    EXPECT_EQ(c.kind, reply.kind) << c.reply;
    // Only an offer has a record to check. All offer rows use version 1033, so one expected text
    // serves them all.
    if (reply.kind == Kind::Offer) {
      EXPECT_EQ(L"1.0.3.3", reply.record.versionText) << c.reply;
      EXPECT_EQ(c.forced, reply.record.forced) << c.reply;
    }
  }
  // The second argument decides sys_type: 3 gives 2 and 1 gives 1, while the rest of the query
  // stays the same.
  EXPECT_EQ("http://b/api/student/updateInfoForJson?plat_type=2&sys_type=2&app_id=up", VersionRecordUrl(L"http://b", 3));
  EXPECT_EQ("http://b/api/student/updateInfoForJson?plat_type=2&sys_type=1&app_id=up", VersionRecordUrl(L"http://b", 1));
}

}  // namespace
