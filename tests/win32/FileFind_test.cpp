#include "platform/win32/FileFind.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/PathUtil.h"
#include "platform/win32/fileapi.h"

namespace fs = std::filesystem;

namespace {

class FileFindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veko-find-XXXXXX";
    root_ = mkdtemp(pattern);
    for (const char* name : {"a.log", "B.LOG", "c.txt", "noext", "\xE4\xB8\xAD.log"}) std::ofstream(root_ + "/" + name) << "12345";
    fs::create_directory(root_ + "/sub.log");
    fs::create_directory_symlink(root_ + "/sub.log", root_ + "/link");
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<std::wstring> Names(const std::wstring& pattern) {
    std::vector<std::wstring> names;
    CFileFind finder;
    BOOL more = finder.FindFile(pattern.c_str());
    while (more) {
      more = finder.FindNextFile();
      names.push_back(finder.GetFileName().GetString());
    }
    return names;
  }

  std::wstring Root() const { return PathUtil::FromNative(root_); }
  std::string root_;
};

TEST_F(FileFindTest, PatternsMatchLikeWindows) {
  using V = std::vector<std::wstring>;
  EXPECT_EQ(Names(Root() + L"\\*.*"),
            (V{L".", L"..", L"B.LOG", L"a.log", L"c.txt", L"link", L"noext", L"sub.log", L"\u4E2D.log"}));
  EXPECT_EQ(Names(Root() + L"/*.log"), (V{L"B.LOG", L"a.log", L"sub.log", L"\u4E2D.log"}));
  EXPECT_EQ(Names(Root() + L"/?.txt"), (V{L"c.txt"}));
  EXPECT_EQ(Names(Root() + L"/*.none"), V{});
  EXPECT_EQ(Names(Root() + L"/missing/*.*"), V{});
}

TEST_F(FileFindTest, ReportsPathsKindsAndLinks) {
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile((Root() + L"/*.*").c_str()));
  int seen = 0;
  BOOL more = TRUE;
  while (more) {
    more = finder.FindNextFile();
    const std::wstring name = finder.GetFileName().GetString();
    ++seen;
    if (name == L"." || name == L"..") {
      EXPECT_TRUE(finder.IsDots());
    } else if (name == L"link") {
      EXPECT_TRUE(finder.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT));
      EXPECT_FALSE(finder.IsDots());
    } else if (name == L"sub.log") {
      EXPECT_TRUE(finder.IsDirectory());
      EXPECT_FALSE(finder.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT));
    } else if (name == L"c.txt") {
      EXPECT_FALSE(finder.IsDirectory());
      EXPECT_EQ(finder.GetLength(), 5u);
      EXPECT_EQ(finder.GetFilePath(), (Root() + L"/c.txt").c_str());
      EXPECT_EQ(finder.GetFileTitle(), L"c");
    }
  }
  EXPECT_EQ(seen, 9);
  EXPECT_FALSE(finder.FindNextFile());
}

}  // namespace
