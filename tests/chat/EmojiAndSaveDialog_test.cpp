// The emoji catalogue's pages and maps, and the save dialog's buffers.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/CSaveFileDialog.h"
#include "dialogs/EmojiCatalogue.h"

namespace {

std::string Entry(const std::string& member, const std::string& unicode, int order, const std::string& category) {
  return "\"" + member + "\":{\"unicode\":\"" + unicode + "\",\"emoji_order\":\"" + std::to_string(order) +
         "\",\"shortname\":\":" + unicode + ":\",\"category\":\"" + category + "\"}";
}

TEST(EmojiCatalogue, PagesFollowTheOrderAndKeepTheirCapacity) {
  std::string json = "{";
  for (int i = 0; i < 15; ++i) json += Entry("p" + std::to_string(100 + i), "1f6" + std::to_string(10 + i), i + 1, "people") + ",";
  for (int i = 0; i < 70; ++i) json += Entry("f" + std::to_string(100 + i), "2" + std::to_string(100 + i), 100 + i, "foods") + ",";
  json += Entry("x1", "abc", 2000, "people") + ",";             // order out of range: maps only
  json += Entry("x2", "bad\\\"name", 50, "people") + ",";     // not a catalogue name: nothing
  json += Entry("x3", "dead", 60, "other") + ",";               // another category: on no page
  json += Entry("y1", "aaaa", 70, "symbols") + "," + Entry("y2", "bbbb", 70, "symbols");  // the later name wins
  json += "}";
  EmojiCatalogue c;
  ASSERT_TRUE(c.Load(json));
  EXPECT_EQ(c.PageCount(0), 15);
  EXPECT_EQ(c.PageEntry(0, 14), "1f624");
  EXPECT_EQ(c.PageEntry(0, 15), "");
  EXPECT_EQ(c.PageCount(2), 67);  // the foods page holds 67
  EXPECT_EQ(c.PageCount(6), 1);
  EXPECT_EQ(c.PageEntry(6, 0), "bbbb");
  EXPECT_EQ(c.unicodeToShortname.at("abc"), ":abc:");
  EXPECT_EQ(c.shortnameToUnicode.at(":dead:"), "dead");
  EXPECT_EQ(c.unicodeToShortname.count("bad\"name"), 0u);
  EmojiCatalogue broken;
  EXPECT_FALSE(broken.Load("not json"));
  EXPECT_EQ(broken.PageCount(0), 0);
}

TEST(SaveFileDialog, BuffersStayTerminatedAndFiltersWhole) {
  CSaveFileDialog d;
  EXPECT_EQ(d.Record().Flags, 0x8040Eu);
  EXPECT_EQ(d.Record().nMaxFile, 260u);
  d.SetDefExt(std::wstring(100, L'e').c_str());
  EXPECT_EQ(std::wcslen(d.Record().lpstrDefExt), 63u);
  d.SetDefExt(L".jpg");
  EXPECT_STREQ(d.Record().lpstrDefExt, L"jpg");
  d.SetFileName(std::wstring(400, L'n').c_str());
  EXPECT_EQ(std::wcslen(d.Record().lpstrFile), 259u);
  // 30 pairs of 12 characters do not fit: only whole pairs go in, ended by two zeros.
  std::wstring filter;
  for (int i = 0; i < 30; ++i) filter += std::wstring(L"图像(*.jpg)", 9) + L'\0' + L"*.jpg" + L'\0';
  filter += L'\0';
  d.SetFilter(filter.c_str());
  const wchar_t* p = d.Record().lpstrFilter;
  int pairs = 0;
  while (*p) {
    p += std::wcslen(p) + 1;
    ASSERT_NE(*p, 0);
    p += std::wcslen(p) + 1;
    ++pairs;
  }
  EXPECT_EQ(pairs, 16);  // 16 x 16 characters and the closing zero fit in 260
  std::wstring title = L"保存图片";
  d.SetTitle(title.c_str());
  title = L"changed";
  EXPECT_STREQ(d.Record().lpstrTitle, L"保存图片");  // the dialog keeps its own copy
  d.SetFileName(L"未命名");
  EXPECT_EQ(d.DoModal(), 0);  // no display: cancelled
  EXPECT_EQ(d.GetPathName(), L"未命名");
}

}  // namespace
