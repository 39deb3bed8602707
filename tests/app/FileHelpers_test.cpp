/*
 * Pins down the path text helpers and the helpers that test for or clear out files and folders.
 * The text cases touch no disk; the others build a small tree under a new temporary folder, pass
 * its path on in wide form through PathUtil and then look at what is left. The deleting helpers
 * answer 1 even for a missing folder or a null path, so the disk and not the return value shows
 * what they did.
 */
#include "app/FileHelpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/PathUtil.h"

namespace fs = std::filesystem;

namespace {

// Backslashes come back as slashes, and the directory part keeps its last slash. A path without a
// separator is returned whole, so "b.exe" is its own directory part. The extension is what follows
// the last dot of the last name: "a.tar.gz" gives "gz", and "name." gives nothing.
TEST(PathTexts, DirectoryPartAndExtension) {
  struct Case {
    const wchar_t* path;
    const wchar_t* directory;
    const wchar_t* extension;
  } cases[] = {
      {L"C:\\a\\b.exe", L"C:/a/", L"exe"},
      {L"b.exe", L"b.exe", L"exe"},
      {L"C:\\x.y\\file", L"C:/x.y/", L""},  // a dot in a folder name is no extension
      {L"/x.y/file", L"/x.y/", L""},
      {L"file", L"file", L""},
      {L"a.tar.gz", L"a.tar.gz", L"gz"},
      {L"/log/", L"/log/", L""},
      {L"name.", L"name.", L""},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetDirectoryPart(c.path), c.directory) << c.path;
    EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path;
  }
  EXPECT_EQ(GetDirectoryPart(nullptr), L"");
  EXPECT_EQ(GetFileExtension(nullptr), L"");
}

class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name into its argument, so this has to be a writable array and not
    // a string literal.
    char pattern[] = "/tmp/veko-helpers-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(root_); }
  void Touch(const std::string& relative) const { std::ofstream(root_ + "/" + relative) << "x"; }
  // symlink_status looks at the link itself, so a removed link is told apart from a link whose
  // target is gone.
  bool Exists(const std::string& relative) const { return fs::exists(fs::symlink_status(root_ + "/" + relative)); }
  std::wstring Path(const std::string& relative) const { return PathUtil::FromNative(root_ + "/" + relative); }
  std::string root_;
};

TEST_F(FolderTest, ExistenceOfFilesAndFolders) {
  Touch("f.txt");
  fs::create_directory(root_ + "/d");
  EXPECT_TRUE(FileExists(Path("f.txt").c_str()));
  EXPECT_TRUE(FileExists(Path("d").c_str()));  // a folder counts
  EXPECT_FALSE(FileExists(Path("none").c_str()));
  EXPECT_TRUE(DirectoryExists(Path("d").c_str()));
  EXPECT_FALSE(DirectoryExists(Path("f.txt").c_str()));
  EXPECT_FALSE(DirectoryExists(Path("none").c_str()));
  EXPECT_FALSE(FileExists(nullptr));
  EXPECT_FALSE(FileExists(L""));
  EXPECT_FALSE(DirectoryExists(nullptr));
}

TEST_F(FolderTest, DeleteFolderContentsDoesNotDescendNorFollowLinks) {
  // The tree has one entry of each kind: a file, an empty folder, a full folder, and links to a
  // folder and to a file outside. The outside file shows whether a link was followed.
  fs::create_directories(root_ + "/target/full");
  fs::create_directory(root_ + "/target/empty");
  fs::create_directory(root_ + "/outside");
  Touch("target/a.txt");
  Touch("target/full/deep.txt");
  Touch("outside/keep.txt");
  fs::create_directory_symlink(root_ + "/outside", root_ + "/target/link");
  fs::create_symlink(root_ + "/outside/keep.txt", root_ + "/target/filelink");

  EXPECT_EQ(DeleteFolderContents(Path("target").c_str()), 1);
  EXPECT_FALSE(Exists("target/a.txt"));
  // An empty folder is removed, while a full one stays because nothing inside it is deleted first.
  EXPECT_FALSE(Exists("target/empty"));
  EXPECT_TRUE(Exists("target/full/deep.txt"));  // not descended
  EXPECT_FALSE(Exists("target/link"));          // the link is gone ...
  EXPECT_FALSE(Exists("target/filelink"));
  EXPECT_TRUE(Exists("outside/keep.txt"));  // ... its target is not

  // A folder given as a link is left alone.
  fs::create_directory_symlink(root_ + "/outside", root_ + "/toplink");
  EXPECT_EQ(DeleteFolderContents(Path("toplink").c_str()), 1);
  EXPECT_TRUE(Exists("outside/keep.txt"));
  EXPECT_EQ(DeleteFolderContents(Path("none").c_str()), 1);
  EXPECT_EQ(DeleteFolderContents(nullptr), 1);
}

TEST_F(FolderTest, DeleteLogFilesOnlyDirectlyInTheFolder) {
  fs::create_directory(root_ + "/sub");
  // A folder whose name ends in .log must survive; only files count.
  fs::create_directory(root_ + "/dir.log");
  Touch("a.log");
  Touch("B.LOG");
  Touch("a.txt");
  Touch("sub/c.log");
  EXPECT_EQ(DeleteLogFiles(PathUtil::FromNative(root_ + "/").c_str()), 1);
  EXPECT_FALSE(Exists("a.log"));
  // The extension is matched without regard to case.
  EXPECT_FALSE(Exists("B.LOG"));
  EXPECT_TRUE(Exists("a.txt"));
  EXPECT_TRUE(Exists("sub/c.log"));
  EXPECT_TRUE(Exists("dir.log"));
}

}  // namespace
