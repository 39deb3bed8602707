#include "platform/win32/profileapi.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("profile_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = (dir_ / "a.ini").wstring();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Put(const std::string& bytes) { std::ofstream(dir_ / "a.ini", std::ios::binary) << bytes; }
  std::string Bytes() const {
    std::ifstream in(dir_ / "a.ini", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::wstring Get(const wchar_t* section, const wchar_t* key, const wchar_t* def = L"DEF") const {
    wchar_t buf[256];
    DWORD n = GetPrivateProfileStringW(section, key, def, buf, 256, file_.c_str());
    return std::wstring(buf, n);
  }

  fs::path dir_;
  std::wstring file_;
};

TEST_F(ProfileTest, ReadsValuesWithWindowsRules) {
  Put("\xEF\xBB\xBF; leading comment\r\n"
      "[Config]\r\n"
      "StudentUrl = http://a/b \r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Single='x'\r\n"
      "HalfQuote=\"x\r\n"
      "Empty=\r\n"
      ";Hidden=1\r\n"
      "Inline=a ; not a comment\r\n"
      "Eq=a=b\r\n"
      "Dup=first\r\n"
      "Dup=second\r\n"
      "Chinese=老师端\r\n"
      "[Other]\r\n"
      "StudentUrl=other\r\n");
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* expected;
  } cases[] = {
      {L"Config", L"StudentUrl", L"http://a/b"},
      {L"config", L"STUDENTURL", L"http://a/b"},
      {L"Config", L"Quoted", L"  spaced  "},
      {L"Config", L"Single", L"x"},
      {L"Config", L"HalfQuote", L"\"x"},
      {L"Config", L"Empty", L""},
      {L"Config", L"Missing", L"DEF"},
      {L"Config", L"Hidden", L"DEF"},
      {L"Config", L";Hidden", L"DEF"},
      {L"Config", L"Inline", L"a ; not a comment"},
      {L"Config", L"Eq", L"a=b"},
      {L"Config", L"Dup", L"first"},
      {L"Config", L"Chinese", L"老师端"},
      {L"Other", L"StudentUrl", L"other"},
      {L"Nowhere", L"StudentUrl", L"DEF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Get(c.section, c.key), c.expected) << "[" << c.section << "] " << c.key;
}

TEST_F(ProfileTest, LfOnlyFileAndMissingFileAndDefaults) {
  Put("[S]\nk=v\nlast=no newline");
  EXPECT_EQ(Get(L"S", L"k"), L"v");
  EXPECT_EQ(Get(L"S", L"last"), L"no newline");

  file_ = (dir_ / "missing.ini").wstring();
  EXPECT_EQ(Get(L"S", L"k", L"dflt  "), L"dflt");  // Windows drops trailing blanks of the default
  EXPECT_EQ(Get(L"S", L"k", nullptr), L"");
}

TEST_F(ProfileTest, ReadsEveryLineEndAndStrayBytesAsWindowsDoes) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"lone CR", "[S]\rk=v\rÄrger=ä\r"},
      {"CR LF", "[S]\r\nk=v\r\nÄrger=ä\r\n"},
      {"LF", "[S]\nk=v\nÄrger=ä\n"},
      {"mixed", "[S]\r\nk=v\rÄrger=ä\n"},
  };
  for (const auto& c : cases) {
    Put(c.bytes);
    EXPECT_EQ(Get(L"s", L"K"), L"v") << c.name;
    EXPECT_EQ(Get(L"S", L"äRGER"), L"ä") << c.name << ": names compare without case beyond ASCII";
  }
  // Lines without '=' and stray NUL bytes give no names.
  Put(std::string("[A]\nplain line\nx=1\n\0\ny\0z=2\n=nameless\n[\0]\n[B]\n", 45));
  wchar_t buf[64];
  DWORD n = GetPrivateProfileStringW(L"A", nullptr, L"", buf, 64, file_.c_str());
  EXPECT_EQ(std::wstring(buf, n), std::wstring(L"x\0", 2));
  n = GetPrivateProfileStringW(nullptr, nullptr, L"", buf, 64, file_.c_str());
  EXPECT_EQ(std::wstring(buf, n), std::wstring(L"A\0B\0", 4));
  EXPECT_EQ(Get(L"A", L"plain line"), L"DEF");
  // A lone-CR file keeps its line ends when written.
  Put("[S]\rk=v\r");
  ASSERT_TRUE(WritePrivateProfileStringW(L"S", L"n", L"1", file_.c_str()));
  EXPECT_EQ(Bytes(), "[S]\rk=v\rn=1\r");
}

TEST_F(ProfileTest, TruncatesToTheBuffer) {
  Put("[S]\nk=abcdef\n");
  wchar_t buf[4] = {L'?', L'?', L'?', L'?'};
  EXPECT_EQ(GetPrivateProfileStringW(L"S", L"k", L"", buf, 4, file_.c_str()), 3u);
  EXPECT_EQ(std::wstring(buf), L"abc");
  EXPECT_EQ(GetPrivateProfileStringW(L"S", L"k", L"", buf, 0, file_.c_str()), 0u);
}

TEST_F(ProfileTest, ListsSectionsAndKeys) {
  Put("[A]\nx=1\ny=2\n[B]\nz=3\n");
  wchar_t buf[64];
  DWORD n = GetPrivateProfileStringW(nullptr, nullptr, L"", buf, 64, file_.c_str());
  EXPECT_EQ(std::wstring(buf, n), std::wstring(L"A\0B\0", 4));
  EXPECT_EQ(buf[n], L'\0');
  n = GetPrivateProfileStringW(L"a", nullptr, L"", buf, 64, file_.c_str());
  EXPECT_EQ(std::wstring(buf, n), std::wstring(L"x\0y\0", 4));
  n = GetPrivateProfileStringW(L"a", nullptr, L"", buf, 3, file_.c_str());  // too small: cut, two zeros
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(buf[1], L'\0');
  EXPECT_EQ(buf[2], L'\0');
}

TEST_F(ProfileTest, ParsesIntegersLikeWindows) {
  Put("[S]\na=15\nb=-7\nc=+8\nd=12abc\ne=abc\nf=\ng= 42 \nh=99999999999\ni=\"5\"\nj=1\n");
  struct Case {
    const wchar_t* key;
    int expected;
  } cases[] = {
      {L"a", 15}, {L"b", -7}, {L"c", 8}, {L"d", 12}, {L"e", 0}, {L"f", 33},
      {L"g", 42}, {L"h", 1215752191} /* wraps at 32 bits */, {L"i", 5}, {L"missing", 33}, {L"J", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW(L"S", c.key, 33, file_.c_str())), c.expected) << c.key;
  EXPECT_EQ(GetPrivateProfileIntW(L"S", L"a", 33, (dir_ / "none.ini").wstring().c_str()), 33u);
}

TEST_F(ProfileTest, WriteCreatesFileAndSection) {
  file_ = (dir_ / "new.ini").wstring();
  ASSERT_TRUE(WritePrivateProfileStringW(L"Config", L"AppId", L"123", file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"Config", L"Role", L"老师", file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"Second", L"k", L"v", file_.c_str()));
  EXPECT_EQ(Get(L"Config", L"AppId"), L"123");
  EXPECT_EQ(Get(L"Config", L"Role"), L"老师");
  EXPECT_EQ(Get(L"Second", L"k"), L"v");
}

TEST_F(ProfileTest, WriteKeepsTheRestOfTheFile) {
  const std::string original =
      "\xEF\xBB\xBF; keep me\r\n[A]\r\n  Key = old \r\nother=1\r\n\r\n[B]\r\nb=2\r\n";
  Put(original);
  ASSERT_TRUE(WritePrivateProfileStringW(L"a", L"key", L"new", file_.c_str()));
  EXPECT_EQ(Bytes(), "\xEF\xBB\xBF; keep me\r\n[A]\r\nKey=new\r\nother=1\r\n\r\n[B]\r\nb=2\r\n");

  ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"added", L"3", file_.c_str()));
  EXPECT_EQ(Bytes(), "\xEF\xBB\xBF; keep me\r\n[A]\r\nKey=new\r\nother=1\r\nadded=3\r\n\r\n[B]\r\nb=2\r\n");

  ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"other", nullptr, file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"B", nullptr, nullptr, file_.c_str()));
  EXPECT_EQ(Bytes(), "\xEF\xBB\xBF; keep me\r\n[A]\r\nKey=new\r\nadded=3\r\n\r\n");
}

TEST_F(ProfileTest, WriteKeepsLfEndingsAndAddsMissingFinalBreak) {
  Put("[A]\nx=1");
  ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"y", L"2", file_.c_str()));
  EXPECT_EQ(Bytes(), "[A]\nx=1\ny=2\n");
}

TEST_F(ProfileTest, WriteRefusesLineBreaksAndBadArguments) {
  Put("[A]\nx=1\n");
  EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"x", L"1\n[Evil]\ny=2", file_.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"x\r", L"1", file_.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringW(nullptr, L"x", L"1", file_.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"x", L"1", (dir_ / "no/such/dir.ini").wstring().c_str()));
  fs::create_directories(dir_ / "folder.ini");
  EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"x", L"1", (dir_ / "folder.ini").wstring().c_str()));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.ini"));
  EXPECT_EQ(Bytes(), "[A]\nx=1\n");
  EXPECT_TRUE(WritePrivateProfileStringW(L"Absent", L"x", nullptr, file_.c_str()));
  EXPECT_EQ(Bytes(), "[A]\nx=1\n");
}

TEST_F(ProfileTest, BackslashesInTheFileNameAreFolders) {
  fs::create_directories(dir_ / "config");
  std::wstring winPath = dir_.wstring() + L"\\config\\c.ini";
  ASSERT_TRUE(WritePrivateProfileStringW(L"S", L"k", L"v", winPath.c_str()));
  EXPECT_TRUE(fs::exists(dir_ / "config" / "c.ini"));
}

TEST_F(ProfileTest, WriteLeavesNoTemporaryFilesAndConcurrentWritesAllLand) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < 10; ++i) {
        std::wstring key = L"t" + std::to_wstring(t) + L"_" + std::to_wstring(i);
        WritePrivateProfileStringW(L"S", key.c_str(), L"1", file_.c_str());
      }
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 10; ++i) {
      std::wstring key = L"t" + std::to_wstring(t) + L"_" + std::to_wstring(i);
      EXPECT_EQ(Get(L"S", key.c_str()), L"1") << key;
    }
  int files = 0;
  for (auto& e : fs::directory_iterator(dir_)) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

}  // namespace
