// Where the layer finds the broker.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/im/ImSettings.h"

namespace {

// Writes small config.ini files, loads them with ImSettings::LoadFile and checks that good values
// are taken and missing, malformed or out-of-range ones leave the default. Each test works in a
// temporary folder named after its process, so runs side by side don't overwrite each other's
// files.
TEST(ImSettingsTest, BrokerAddressComesFromConfigIniWithLoopbackDefaults) {
  const auto dir = std::filesystem::temp_directory_path() / ("imsettings_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // A null ini means that no file is written at all. The third case has CRLF line ends, which must
  // not end up in the host.
  const struct {
    const char* ini;
    const char* host;
    int port;
  } cases[] = {
      {nullptr, "127.0.0.1", 1883},
      {"[Config]\nStudentUrl=x\n", "127.0.0.1", 1883},
      {"[Config]\r\nImHost=10.0.0.5\r\nImPort=2883\r\n", "10.0.0.5", 2883},
      {"[Other]\nImHost=h\nImPort=1\n", "127.0.0.1", 1883},
      {"[Config]\nImPort=70000\n", "127.0.0.1", 1883},
      {"[Config]\nImPort=abc\n", "127.0.0.1", 1883},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A new file name per case, so the text of one case can't be read by the next.
    const auto file = dir / ("config" + std::to_string(n++) + ".ini");
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded.
    if (c.ini) std::ofstream(file) << c.ini;
    const auto s = veko::im::ImSettings::LoadFile(file.string());
    EXPECT_EQ(s.host, c.host) << (c.ini ? c.ini : "no file");
    EXPECT_EQ(s.port, c.port) << (c.ini ? c.ini : "no file");
  }
  std::filesystem::remove_all(dir);
}

TEST(ImSettingsTest, BoundsComeFromConfigIniAndOutOfRangeValuesKeepTheDefaults) {
  const auto dir = std::filesystem::temp_directory_path() / ("imlimits_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "config.ini";
  // Mixes good and bad values in one file, to show that a bad one falls back alone and doesn't
  // spoil its neighbours.
  std::ofstream(file) << "[Config]\nImHistoryMessages=500\nImHistorySeconds=120\nImRepairSeconds=0\n"
                         "ImReorderMessages=x\nImPictureCacheDays=7\nImPictureSenderMegabytes=16\n"
                         "ImKeepAliveSeconds=2\n";
  const auto s = veko::im::ImSettings::LoadFile(file.string());
  const veko::im::ImLimits defaults;
  EXPECT_EQ(s.limits.history_messages, 500u);
  EXPECT_EQ(s.limits.history_age, std::chrono::seconds(120));
  EXPECT_EQ(s.limits.repair_timeout, defaults.repair_timeout) << "0 s is out of range";
  EXPECT_EQ(s.limits.reorder_messages, defaults.reorder_messages);
  EXPECT_EQ(s.limits.picture_max_age, std::chrono::hours(24 * 7));
  // Megabytes are binary here: 16 shifted left by 20 is 16777216 bytes.
  EXPECT_EQ(s.limits.picture_bytes_per_sender, 16u << 20);
  EXPECT_EQ(s.limits.picture_bytes_total, defaults.picture_bytes_total);
  // Unlike the limits above, the expected value is written out: the file's 2 gives 10.
  EXPECT_EQ(s.keep_alive_seconds, 10) << "below libmosquitto's least";
  std::filesystem::remove_all(dir);
}

}  // namespace
