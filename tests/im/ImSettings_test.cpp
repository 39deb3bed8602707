// Where the layer finds the broker.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/im/ImSettings.h"

namespace {

TEST(ImSettingsTest, BrokerAddressComesFromConfigIniWithLoopbackDefaults) {
  const auto dir = std::filesystem::temp_directory_path() / ("imsettings_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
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
    const auto file = dir / ("config" + std::to_string(n++) + ".ini");
    if (c.ini) std::ofstream(file) << c.ini;
    const auto s = veko::im::ImSettings::LoadFile(file.string());
    EXPECT_EQ(s.host, c.host) << (c.ini ? c.ini : "no file");
    EXPECT_EQ(s.port, c.port) << (c.ini ? c.ini : "no file");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
