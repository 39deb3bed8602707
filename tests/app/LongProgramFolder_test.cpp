// A program folder far longer than the old 260-character limit, with a non-ASCII name: every path
// built from it must be used whole.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Config.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/ProgramFolder.h"
#include "platform/win32/PathUtil.h"

namespace fs = std::filesystem;

namespace {

// The program folder is read at its first use, which comes after this environment is set up.
class LongProgramFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/veko-long-XXXXXX";
    root = mkdtemp(pattern);
    folder = root;
    for (int i = 0; i < 8; ++i) folder += "/" + std::string(40, static_cast<char>('a' + i)) + "\xE8\xAF\xBE";
    fs::create_directories(folder + "/config");
    setenv("VEKO_PROGRAM_FOLDER", (folder + "/").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(root); }
  static inline std::string root;
  static inline std::string folder;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LongProgramFolder);

TEST(LongProgramFolder, FolderLogAndConfigUseTheWholePath) {
  const std::wstring expected = PathUtil::FromNative(LongProgramFolder::folder + "/");
  ASSERT_GT(expected.size(), 300u);
  EXPECT_EQ(GetProgramFolder(), expected.c_str());
  EXPECT_EQ(GetExeDirectory(), expected);
  EXPECT_EQ(GetResFolder(), (expected + L"res/").c_str());

  ASSERT_EQ(WriteLog(L"line", 1), 1);
  const fs::path logFolder = fs::path(LongProgramFolder::folder) / "log";
  ASSERT_TRUE(fs::is_directory(logFolder));
  int files = 0;
  for (const auto& day : fs::directory_iterator(logFolder))
    for (const auto& file : fs::directory_iterator(day.path()))
      if (file.path().filename().string().starts_with("1_LogFile")) ++files;
  EXPECT_EQ(files, 1);

  std::ofstream(LongProgramFolder::folder + "/config/config.ini") << "[Config]\nAccountType=77\n";
  ReadConfigIni();
  EXPECT_EQ(g_accountType, L"77");
}

}  // namespace
