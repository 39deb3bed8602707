/*
 * Checks the parsing and naming rules behind a course invitation without a window or a network. A
 * reply goes through Parse, which yields either a card with its fields and its exact text or
 * nothing. The request address and the picture's file name are both derived from the code the
 * teacher types, so the tests feed them characters that have a meaning in addresses and paths.
 */
#include "dialogs/CoursePromotion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kCard =
    R"({"code":"1","items":{"title":"高等数学","intro":"第一讲","img":"http://h/p.jpg","url":"https://h/c/1"}})";

TEST(CoursePromotionTest, ACardIsReadUpToItsLastBrace) {
  for (const std::string& reply : {kCard, kCard + "\r\n", kCard + "<!-- served by x -->", kCard + "\0garbage"}) {
    const auto card = CoursePromotion::Parse(reply);
    ASSERT_TRUE(card) << reply;
    EXPECT_EQ(card->title, "高等数学");
    EXPECT_EQ(card->intro, "第一讲");
    EXPECT_EQ(card->img, "http://h/p.jpg");
    EXPECT_EQ(card->url, "https://h/c/1");
    EXPECT_EQ(card->cardText, kCard);
  }
}

TEST(CoursePromotionTest, ARejectedOrBrokenReplyIsNoCard) {
  // The code must be the string "1", not the number, and items must be an object. In the case with
  // a second closing brace the cut falls after that brace, which leaves invalid JSON. The last
  // case would be valid but for its length.
  const std::string cases[] = {
      "",
      "no brace at all",
      R"({"code":"0","items":{"title":"x"}})",
      R"({"code":1,"items":{"title":"x"}})",
      R"({"code":"1"})",
      R"({"code":"1","items":"x"})",
      R"({"code":"1","items":null})",
      R"([{"code":"1","items":{}}])",
      R"({"code":"1","items":{}} })",
      R"({"code":"1",,"items":{}})",
      "{" + std::string(CoursePromotion::kMaxReplyBytes, ' ') + R"("code":"1","items":{}})",
  };
  for (const std::string& reply : cases) EXPECT_FALSE(CoursePromotion::Parse(reply)) << reply.substr(0, 60);
}

// A field of the wrong type does not reject the card; it only reads as empty text.
TEST(CoursePromotionTest, FieldsOfAnotherTypeReadEmpty) {
  const auto card = CoursePromotion::Parse(R"({"code":"1","items":{"title":7,"intro":["a"],"img":null,"url":{}}})");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->title, "");
  EXPECT_EQ(card->intro, "");
  EXPECT_EQ(card->img, "");
  EXPECT_EQ(card->url, "");
}

TEST(CoursePromotionTest, TheRequestEncodesTheCodeForTheServerOfTheOnlineType) {
  EXPECT_EQ(CoursePromotion::RequestUrl(0, "http://p", "http://t", "AB12"), "http://p/main/toLive?code=AB12");
  // Online type 1 changes both the server and the path.
  EXPECT_EQ(CoursePromotion::RequestUrl(1, "http://p", "http://t", "AB12"),
            "http://t/live_app/api/client/promote?code=AB12");
  EXPECT_EQ(CoursePromotion::RequestUrl(0, "http://p", "http://t", "a&b=c/../d 课"),
            "http://p/main/toLive?code=a%26b%3Dc%2F..%2Fd%20%E8%AF%BE");
}

TEST(CoursePromotionTest, ThePictureIsNamedByAHashOfTheCode) {
  // The code is free text, so its slashes and dots must not reach the file name. The same code has
  // to give the same name again.
  const std::string name = CoursePromotion::PictureFileName("../../etc/x");
  EXPECT_EQ(name.find('/'), std::string::npos);
  EXPECT_EQ(name.find(".."), std::string::npos);
  EXPECT_EQ(name.rfind("course_", 0), 0u);
  EXPECT_EQ(name, CoursePromotion::PictureFileName("../../etc/x"));
  EXPECT_NE(name, CoursePromotion::PictureFileName("../../etc/y"));
}

}  // namespace
