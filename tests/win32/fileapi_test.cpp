/*
 * Runs the Win32 file calls against a real temporary folder and checks their effects through
 * std::filesystem, so a call is not judged by its own answer alone. The fixture creates a fresh
 * folder for each test and deletes it afterwards. The module file name test stands outside the
 * fixture and depends on an environment variable set by the runner.
 */
#include "platform/win32/fileapi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/PathUtil.h"
#include "platform/win32/errhandlingapi.h"

namespace fs = std::filesystem;

namespace {

class FileApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/veko-fileapi-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::wstring Path(const std::string& relative) const { return PathUtil::FromNative(root_ + "/" + relative); }
  // The temporary stream closes at the end of the statement, so the file is complete when Touch
  // returns.
  void Touch(const std::string& relative) const { std::ofstream(root_ + "/" + relative) << "x"; }

  std::string root_;
};

TEST_F(FileApiTest, AttributesOfFilesFoldersAndLinks) {
  Touch("file.txt");
  fs::create_directory(root_ + "/dir");
  fs::create_directory_symlink(root_ + "/dir", root_ + "/dirlink");
  fs::create_symlink(root_ + "/file.txt", root_ + "/filelink");
  fs::create_symlink(root_ + "/nowhere", root_ + "/dangling");

  EXPECT_EQ(GetFileAttributesW(Path("file.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesW(Path("dir").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(Path("dirlink").c_str()), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
  // FILE_ATTRIBUTE_NORMAL is only valid alone, so a link to a file carries just the reparse flag;
  // a link to a folder adds the directory flag.
  EXPECT_EQ(GetFileAttributesW(Path("filelink").c_str()), FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_EQ(GetFileAttributesW(Path("dangling").c_str()), FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_EQ(GetFileAttributesW(Path("missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(nullptr), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(L""), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileApiTest, BackslashesAreFolderSeparators) {
  ASSERT_TRUE(CreateDirectoryW(Path("a").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((Path("a") + L"\\b").c_str(), nullptr));
  EXPECT_TRUE(fs::is_directory(root_ + "/a/b"));
  EXPECT_FALSE(CreateDirectoryW((Path("a") + L"\\b").c_str(), nullptr));  // exists already
  Touch("a/b/c.log");
  EXPECT_EQ(GetFileAttributesW((Path("a") + L"\\b\\c.log").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(DeleteFileW((Path("a") + L"\\b\\c.log").c_str()));
  EXPECT_TRUE(RemoveDirectoryW((Path("a") + L"\\b").c_str()));
  // A backslash taken as an ordinary character would leave one entry named like "a\b" here instead
  // of nested folders.
  for (const auto& entry : fs::recursive_directory_iterator(root_))
    EXPECT_EQ(entry.path().string().find('\\'), std::string::npos);
}

TEST_F(FileApiTest, DeleteAndRemoveNeverFollowLinks) {
  const std::string outside = root_ + "/outside";
  fs::create_directory(outside);
  Touch("outside/keep.txt");
  fs::create_directory_symlink(outside, root_ + "/link");

  EXPECT_FALSE(RemoveDirectoryW(Path("link").c_str()));  // a link is no folder
  EXPECT_TRUE(DeleteFileW(Path("link").c_str()));        // removed as a link
  // symlink_status looks at the link itself; a plain exists would follow it and answer for the
  // target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root_ + "/link")));
  EXPECT_TRUE(fs::exists(outside + "/keep.txt"));

  EXPECT_FALSE(DeleteFileW(Path("outside").c_str()));      // a folder is no file
  EXPECT_FALSE(RemoveDirectoryW(Path("outside").c_str()));  // not empty
  EXPECT_FALSE(DeleteFileW(Path("missing").c_str()));
  // Read straight after the failing call, before another call can replace the error.
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(fs::exists(outside + "/keep.txt"));
}

TEST(ModuleFileName, ProgramPathUsesTheProgramFolderSetting) {
  const char* folder = std::getenv("VEKO_PROGRAM_FOLDER");
  ASSERT_NE(folder, nullptr) << "the test runner sets VEKO_PROGRAM_FOLDER";
  wchar_t path[4096];
  const DWORD n = GetModuleFileNameW(nullptr, path, 4096);
  ASSERT_GT(n, 0u);
  const std::wstring text(path, n);
  std::wstring expectedFolder = PathUtil::FromNative(folder);
  // The closing slash makes the prefix test match a whole folder name: "/opt/app" would otherwise
  // also match "/opt/application/x".
  if (expectedFolder.back() != L'/') expectedFolder += L'/';
  EXPECT_EQ(text.rfind(expectedFolder, 0), 0u) << text.c_str();
  EXPECT_EQ(text.substr(text.rfind(L'/') + 1), L"win32_fileapi_test");

  wchar_t small[5];
  // Five elements hold four characters and the terminator, yet the result is 5, so a result equal
  // to the size means the path was cut.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);  // cut, terminated, size returned
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(small[4], L'\0');
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 0), 0u);
}

}  // namespace
