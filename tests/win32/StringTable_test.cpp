#include "platform/win32/StringTable.h"

#include <gtest/gtest.h>

namespace {

StringTable::Entry g_title{103, L"vekoshell"};

TEST(StringTable, LoadStringWCopiesCutsAndPointsAsWindowsDoes) {
  EXPECT_FALSE(StringTable::Add(103, L"other")) << "the first string of an id stays";
  wchar_t buf[16] = {L'?', L'?'};
  EXPECT_EQ(LoadStringW(nullptr, 103, buf, 16), 9);
  EXPECT_STREQ(buf, L"vekoshell");
  EXPECT_EQ(LoadStringW(nullptr, 103, buf, 5), 4);
  EXPECT_STREQ(buf, L"veko");
  buf[0] = L'?';
  EXPECT_EQ(LoadStringW(nullptr, 999, buf, 16), 0);
  EXPECT_EQ(buf[0], L'\0');
  const wchar_t* direct = nullptr;
  EXPECT_EQ(LoadStringW(nullptr, 103, reinterpret_cast<LPWSTR>(&direct), 0), 9);
  EXPECT_EQ(std::wstring(direct), L"vekoshell");
}

}  // namespace
