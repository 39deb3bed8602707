#include "app/text/WebEncodings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UrlEncode, EscapesHighBytesAndBlanksOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a b", "a%20b"},
      {"\xC4", "%C4"},
      {"100%", "100%"},
      {"/web/a?x=1&y=#2:+", "/web/a?x=1&y=#2:+"},
      {"C:/\xE4\xB8\xAD.html", "C:/%E4%B8%AD.html"},
      {"\x01\t", "\x01\t"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

TEST(Base64Decode, DecodesStandardVectorsAndCountsBytes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"Zm9vYg==", "foob"},
      {"Zm9vYmE=", "fooba"},
      {"Zm9vYmFy", "foobar"},
      {"Zm9v\r\nYmFy\r\n", "foobar"},  // line breaks between groups
      {"Zm9vYg", "foob"},               // short last groups read as padded
      {"Zm9vYmE", "fooba"},
      {"Zm9vY", std::string("foo`", 4)},
      {"5Lit", "\xE4\xB8\xAD"},
      {"+/+/", "\xFB\xFF\xBF"},
      {"AAEA", std::string("\x00\x01\x00", 3)},
  };
  for (const Case& c : cases) {
    int count = 0;
    EXPECT_EQ(Base64Decode(c.in.data(), static_cast<int>(c.in.size()), &count), c.out) << c.in;
    EXPECT_EQ(count, static_cast<int>(c.out.size())) << c.in;
  }
}

TEST(Base64Decode, ToleratesNullCountAndNullOrEmptyData) {
  EXPECT_EQ(Base64Decode("Zm9v", 4, nullptr), "foo");
  int count = 5;
  EXPECT_EQ(Base64Decode(nullptr, 4, &count), "");
  EXPECT_EQ(Base64Decode("Zm9v", 0, &count), "");
  EXPECT_EQ(Base64Decode("Zm9v", -1, &count), "");
  EXPECT_EQ(count, 5);  // adds to the caller's counter, never resets it
  Base64Decode("Zg==", 4, &count);
  EXPECT_EQ(count, 6);
}

TEST(Base64Decode, NeverReadsPastTheGivenLength) {
  // The text goes on behind the length; only the first five characters count.
  const char text[] = "Zm9vYmFy";
  EXPECT_EQ(Base64Decode(text, 5, nullptr), std::string("foo\x60", 4));
}

}  // namespace
