#include "app/text/TextConversions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(TextConversions, IdentifiersPassAsciiByteForByteAndNeverCollide) {
  EXPECT_EQ(WidenString("teacher_01@veko"), L"teacher_01@veko");
  EXPECT_EQ(NarrowString(L"teacher_01@veko"), "teacher_01@veko");
  // Non-ASCII goes through UTF-8 both ways instead of being cut to a byte.
  EXPECT_EQ(WidenString("\xC3\xA9"), L"\u00E9");
  EXPECT_EQ(NarrowString(L"\u4E2D"), "\xE4\xB8\xAD");
  EXPECT_NE(NarrowString(L"\u4E2D"), NarrowString(L"\u002D"));
  EXPECT_NE(NarrowString(L"\u0141"), NarrowString(L"\u0041"));
  for (const std::wstring& id : {std::wstring(L"\u4E2D\u6587"), std::wstring(L"\U0001F600x"), std::wstring()})
    EXPECT_EQ(WidenString(NarrowString(id)), id);
}

TEST(TextConversions, Utf8ToAndFromCString) {
  CString out(L"old");
  Utf8ToCString("\xE4\xB8\xAD\xF0\x9F\x98\x80!", out);
  EXPECT_EQ(out, L"\u4E2D\U0001F600!");
  Utf8ToCString("", out);
  EXPECT_TRUE(out.IsEmpty());
  out = L"old";
  Utf8ToCString(nullptr, out);
  EXPECT_TRUE(out.IsEmpty());

  std::unique_ptr<char[]> utf8(CStringToUtf8(CString(L"\u4E2D\U0001F600!")));
  EXPECT_STREQ(utf8.get(), "\xE4\xB8\xAD\xF0\x9F\x98\x80!");
  std::unique_ptr<char[]> empty(CStringToUtf8(CString()));
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty.get(), "");
}

TEST(TextConversions, AnsiIsUtf8Here) {
  EXPECT_EQ(CStringToAnsi(CString(L"C:/\u4E2D.png")), "C:/\xE4\xB8\xAD.png");
  EXPECT_EQ(AnsiToCString(CStringA("C:/\xE4\xB8\xAD.png")), L"C:/\u4E2D.png");
}

TEST(TextConversions, Cp936ToWideDecodesGbkWhateverTheSystem) {
  struct Case {
    const char* gbk;
    const wchar_t* expected;
  } cases[] = {
      {"\xD6\xD0", L"\u4E2D"},
      {"[\xB1\xB1\xBE\xA9]", L"[\u5317\u4EAC]"},
      {"ip 1.2.3.4", L"ip 1.2.3.4"},
      {"", L""},
  };
  for (const Case& c : cases) {
    std::unique_ptr<wchar_t[]> wide(Cp936ToWide(c.gbk));
    EXPECT_STREQ(wide.get(), c.expected);
  }
  std::unique_ptr<wchar_t[]> none(Cp936ToWide(nullptr));
  ASSERT_NE(none, nullptr);
  EXPECT_STREQ(none.get(), L"");
}

}  // namespace
