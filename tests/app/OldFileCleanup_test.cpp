#include "app/OldFileCleanup.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ProgramFolder.h"
#include "platform/win32/PathUtil.h"

namespace fs = std::filesystem;

namespace {

// The program folder of these tests is a temporary tree; the setting is read at the first use,
// which comes after this environment is set up.
class TemporaryProgramFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/veko-program-XXXXXX";
    folder = mkdtemp(pattern);
    setenv("VEKO_PROGRAM_FOLDER", (folder + "/").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(folder); }
  static inline std::string folder;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new TemporaryProgramFolder);

class CleanupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = TemporaryProgramFolder::folder;
    ASSERT_EQ(GetExeDirectory(), PathUtil::FromNative(root_ + "/"));
    for (const auto& entry : fs::directory_iterator(root_)) fs::remove_all(entry.path());
  }
  void Folder(const std::string& relative, bool withFile = true) const {
    fs::create_directories(root_ + "/" + relative);
    if (withFile) std::ofstream(root_ + "/" + relative + "/f.txt") << "x";
  }
  void Touch(const std::string& relative) const { std::ofstream(root_ + "/" + relative) << "x"; }
  bool Exists(const std::string& relative) const { return fs::exists(fs::symlink_status(root_ + "/" + relative)); }
  std::string root_;
};

TEST_F(CleanupTest, ConfigFoldersOfEarlierDatesGo) {
  for (const char* name : {"2024-03-09", "2023-12-31", "2024-03-10", "2024-03-11"}) Folder(std::string("config/") + name);
  for (const char* name : {"2024-02-30", "backup", "2024-3-1", "2024_03_01", "20240301", "2024-03-0x"})
    Folder(std::string("config/") + name);
  Touch("config/config.ini");
  Touch("config/2024-01-01");  // a file, not a folder
  Folder("outside");
  fs::create_directory_symlink(root_ + "/outside", root_ + "/config/2024-01-02");

  EXPECT_EQ(DeleteConfigFoldersBefore(L"2024-03-10"), 1);
  EXPECT_FALSE(Exists("config/2024-03-09"));
  EXPECT_FALSE(Exists("config/2023-12-31"));
  EXPECT_TRUE(Exists("config/2024-03-10/f.txt"));
  EXPECT_TRUE(Exists("config/2024-03-11/f.txt"));
  for (const char* name : {"2024-02-30", "backup", "2024-3-1", "2024_03_01", "20240301", "2024-03-0x"})
    EXPECT_TRUE(Exists(std::string("config/") + name + "/f.txt")) << name;
  EXPECT_TRUE(Exists("config/config.ini"));
  EXPECT_TRUE(Exists("config/2024-01-01"));
  EXPECT_FALSE(Exists("config/2024-01-02"));  // the link went as a link
  EXPECT_TRUE(Exists("outside/f.txt"));
}

TEST_F(CleanupTest, ConfigCleanupWithAnInvalidDateRemovesNothing) {
  Folder("config/2024-03-09");
  for (const wchar_t* date : {L"", L"2024-13-01", L"zzzz", L"2024-03-10 19:00"}) {
    EXPECT_EQ(DeleteConfigFoldersBefore(date), 1);
    EXPECT_TRUE(Exists("config/2024-03-09/f.txt")) << date;
  }
  EXPECT_EQ(DeleteConfigFoldersBefore(nullptr), 1);
  fs::remove_all(root_ + "/config");
  EXPECT_EQ(DeleteConfigFoldersBefore(L"2024-03-10"), 1);  // no config folder at all
}

TEST_F(CleanupTest, LogDayFoldersOlderThanAWeekGo) {
  for (const char* name : {"20240303", "20240310", "20240302", "20240229", "20231231"}) Folder(std::string("log/") + name);
  Folder("log/2024030");       // 7 characters
  Folder("log/20240230");      // no such date
  Folder("log/2024ab01");
  Touch("log/20240101");       // a file
  Touch("log/1_LogFile.txt");
  Folder("outside");
  fs::create_directory_symlink(root_ + "/outside", root_ + "/log/20240101x");
  fs::create_directory_symlink(root_ + "/outside", root_ + "/log/20240102");

  EXPECT_EQ(DeleteOldLogFolders(L"20240310"), 1);
  EXPECT_TRUE(Exists("log/20240303/f.txt"));
  EXPECT_TRUE(Exists("log/20240310/f.txt"));
  EXPECT_FALSE(Exists("log/20240302"));
  EXPECT_FALSE(Exists("log/20240229"));
  EXPECT_FALSE(Exists("log/20231231"));
  EXPECT_TRUE(Exists("log/2024030/f.txt"));
  EXPECT_TRUE(Exists("log/20240230/f.txt"));
  EXPECT_TRUE(Exists("log/2024ab01/f.txt"));
  EXPECT_TRUE(Exists("log/20240101"));
  EXPECT_TRUE(Exists("log/1_LogFile.txt"));
  EXPECT_TRUE(Exists("log/20240101x"));
  EXPECT_FALSE(Exists("log/20240102"));  // removed as a link
  EXPECT_TRUE(Exists("outside/f.txt"));
}

TEST_F(CleanupTest, LogCleanupKeepsTheLastSevenDaysAcrossLeapFebruary) {
  Folder("log/20240226");
  Folder("log/20240227");
  EXPECT_EQ(DeleteOldLogFolders(L"20240305"), 1);
  EXPECT_FALSE(Exists("log/20240226"));
  EXPECT_TRUE(Exists("log/20240227/f.txt"));
}

TEST_F(CleanupTest, LogCleanupWithAnInvalidTodayRemovesNothing) {
  Folder("log/20000101");
  for (const wchar_t* today : {L"", L"2024", L"20241301", L"abcdefgh", L"2024-03-10"}) {
    EXPECT_EQ(DeleteOldLogFolders(today), 1);
    EXPECT_TRUE(Exists("log/20000101/f.txt")) << today;
  }
  EXPECT_EQ(DeleteOldLogFolders(nullptr), 1);
}

}  // namespace
