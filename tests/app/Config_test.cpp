#include "app/Config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Globals.h"
#include "veko/BuildConfig.h"

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::wstring& s, const std::wstring& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("config_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Settings from an earlier test must not leak into this one.
    g_studentUrl = g_teacherUrl = g_updateUrl = g_sendStateUrl = g_sendClassStateUrl = L"stale";
    g_accountType = g_appId = L"stale";
    g_onlineType = -1;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::wstring Write(const std::string& text) {
    std::ofstream(dir_ / "config.ini", std::ios::binary) << text;
    return (dir_ / "config.ini").wstring();
  }

  fs::path dir_;
};

TEST_F(ConfigTest, MissingFileGivesTheReadingDefaults) {
  ReadConfigFile((dir_ / "absent.ini").wstring());
  EXPECT_EQ(g_onlineType, 0);
  EXPECT_EQ(g_studentUrl, VEKO_DEFAULT_STUDENT_URL);
  EXPECT_EQ(g_teacherUrl, VEKO_DEFAULT_TEACHER_URL);
  EXPECT_EQ(g_updateUrl, VEKO_DEFAULT_UPDATE_URL);
  EXPECT_EQ(g_sendStateUrl, VEKO_DEFAULT_SEND_STATE_URL);
  EXPECT_TRUE(EndsWith(g_sendStateUrl, L"/api/dealLeatureRoomToPC"));
  // Not the static defaults: the class-state report's own URL, and account type 15.
  EXPECT_EQ(g_sendClassStateUrl, VEKO_DEFAULT_CLASS_STATE_URL);
  EXPECT_TRUE(EndsWith(g_sendClassStateUrl, L"/api/setClassIng"));
  EXPECT_NE(g_sendClassStateUrl, g_sendStateUrl);
  EXPECT_EQ(g_accountType, L"15");
  EXPECT_EQ(g_appId, VEKO_DEFAULT_APP_ID);
}

TEST_F(ConfigTest, FileValuesOverrideEachKey) {
  std::wstring ini = Write(
      "[Config]\n"
      "OnlineType=7\n"
      "StudentUrl=http://s.example/stu\n"
      "TeacherUrl=http://t.example/tea\n"
      "UpdateUrl=http://u.example\n"
      "SendStateUrl=http://u.example/api/dealLeatureRoomToPC\n"
      "SendClassStateUrl=http://u.example/api/setClassIng\n"
      "AccountType=815\n"
      "AppId=1234567890\n");
  ReadConfigFile(ini);
  EXPECT_EQ(g_onlineType, 7);  // any non-zero value counts as set
  EXPECT_EQ(g_studentUrl, L"http://s.example/stu");
  EXPECT_EQ(g_teacherUrl, L"http://t.example/tea");
  EXPECT_EQ(g_updateUrl, L"http://u.example");
  EXPECT_EQ(g_sendStateUrl, L"http://u.example/api/dealLeatureRoomToPC");
  EXPECT_EQ(g_sendClassStateUrl, L"http://u.example/api/setClassIng");
  EXPECT_EQ(g_accountType, L"815");
  EXPECT_EQ(g_appId, L"1234567890");
}

TEST_F(ConfigTest, PartialFileAndLongValues) {
  std::string longUrl = "http://long.example/" + std::string(5000, 'a');
  std::wstring ini = Write("[config]\r\nstudenturl=" + longUrl + "\r\nAccountType=\r\n");
  ReadConfigFile(ini);
  EXPECT_EQ(g_studentUrl, std::wstring(longUrl.begin(), longUrl.end()));  // read whole, past 710 characters
  EXPECT_EQ(g_accountType, L"");  // present but empty: no default
  EXPECT_EQ(g_teacherUrl, VEKO_DEFAULT_TEACHER_URL);
  EXPECT_EQ(g_onlineType, 0);
}

TEST_F(ConfigTest, ReadsConfigIniOfTheProgramFolder) {
  // The program folder of the test run (VEKO_PROGRAM_FOLDER) holds the shipped file.
  const char* folder = std::getenv("VEKO_PROGRAM_FOLDER");
  if (!folder || !fs::exists(fs::path(folder) / "config/config.ini")) GTEST_SKIP() << "no shipped config.ini";
  ReadConfigIni();
  EXPECT_NE(g_studentUrl, L"stale");
  EXPECT_NE(g_sendClassStateUrl, L"stale");
  EXPECT_TRUE(EndsWith(g_sendClassStateUrl, L"/api/setClassIng"));
  EXPECT_EQ(g_onlineType, 0);
  EXPECT_EQ(g_appId.size(), 10u);
}

}  // namespace
