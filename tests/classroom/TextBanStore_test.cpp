// The chat bans of one lesson date in textconfig.ini: whole ids, the count as the list's size, the
// sections of several lessons, and nothing written that would not read back the same.
#include "classroom/TextBanStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win32/Utf8.h"
#include "platform/win32/profileapi.h"
#include "tests/classroom/TempProgramFolder.h"

namespace {

namespace fs = std::filesystem;

class TextBanStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(classroomtest::TempProgramFolder()) / ("bans_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
    file_ = Utf8::ToWide((folder_ / "textconfig.ini").string());
  }
  std::wstring Read(const wchar_t* section, const wchar_t* key) const {
    wchar_t value[256] = {};
    GetPrivateProfileStringW(section, key, L"<none>", value, 256, file_.c_str());
    return value;
  }
  fs::path folder_;
  std::wstring file_;
};

TEST_F(TextBanStoreTest, TheFirstBanOfTheDayMakesTheSectionsAndIdsCompareWhole) {
  TextBanStore store(file_, 42);
  ASSERT_TRUE(store.Add("s_12"));
  EXPECT_EQ(L"1", Read(L"Config", L"lecturecount"));
  EXPECT_EQ(L"42", Read(L"lecture001", L"lectureid"));
  EXPECT_EQ(L"s_12", Read(L"lecture001", L"studentname"));
  EXPECT_EQ(L"1", Read(L"lecture001", L"studentcount"));
  // "s_1" stands inside "s_12", and is still another student.
  ASSERT_TRUE(store.Add("s_1"));
  EXPECT_EQ(L"s_12,s_1", Read(L"lecture001", L"studentname"));
  EXPECT_EQ(L"2", Read(L"lecture001", L"studentcount"));
  ASSERT_TRUE(store.Add("s_12"));
  EXPECT_EQ(L"s_12,s_1", Read(L"lecture001", L"studentname")) << "banned twice, listed once";
  ASSERT_TRUE(store.Remove("s_1"));
  EXPECT_EQ(L"s_12", Read(L"lecture001", L"studentname"));
  EXPECT_EQ((std::vector<std::string>{"s_12"}), store.Load());
}

TEST_F(TextBanStoreTest, LiftingKeepsTheOthersAndTheCountIsTheListsSize) {
  TextBanStore store(file_, 42);
  for (const char* id : {"a", "b", "c"}) ASSERT_TRUE(store.Add(id));
  ASSERT_TRUE(store.Remove("b"));
  EXPECT_EQ(L"a,c", Read(L"lecture001", L"studentname"));
  EXPECT_EQ(L"2", Read(L"lecture001", L"studentcount"));
  ASSERT_TRUE(store.Remove("a"));
  ASSERT_TRUE(store.Remove("c"));
  EXPECT_EQ(L"", Read(L"lecture001", L"studentname"));
  EXPECT_EQ(L"0", Read(L"lecture001", L"studentcount"));
  EXPECT_TRUE(store.Remove("never")) << "an id that is not listed is not listed afterwards";
  EXPECT_TRUE(store.Load().empty());
}

TEST_F(TextBanStoreTest, ASecondLessonOfTheDateGetsTheNextSection) {
  TextBanStore first(file_, 42), second(file_, 43);
  ASSERT_TRUE(first.Add("s_1"));
  ASSERT_TRUE(second.Add("s_2"));
  EXPECT_EQ(L"2", Read(L"config", L"lecturecount"));
  EXPECT_EQ(L"43", Read(L"lecture002", L"lectureid"));
  EXPECT_EQ((std::vector<std::string>{"s_1"}), first.Load());
  EXPECT_EQ((std::vector<std::string>{"s_2"}), second.Load());
}

TEST_F(TextBanStoreTest, IdsThatWouldBreakTheListAreNeverWrittenAndABadFileHoldsNoBans) {
  TextBanStore store(file_, 42);
  for (const char* bad : {"a,b", "a=b", "[x]", "a\nb", "", "../x"}) EXPECT_FALSE(store.Add(bad)) << bad;
  EXPECT_FALSE(fs::exists(folder_ / "textconfig.ini")) << "nothing was written";
  // An unreadable file (a folder in its place) and one of garbage hold no bans.
  fs::create_directories(folder_ / "textconfig.ini");
  EXPECT_TRUE(store.Load().empty());
  EXPECT_FALSE(store.Add("s_1")) << "a write that fails says so";
  fs::remove_all(folder_ / "textconfig.ini");
  std::ofstream(folder_ / "textconfig.ini") << "\x01\x02 garbage [[[ =\n[lecture001\nstudentname=,,,\n";
  EXPECT_TRUE(store.Load().empty());
}

}  // namespace
