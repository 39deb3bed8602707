// The plug-in's device-name matching and its settings.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "plugins/recorder/PcmNames.h"
#include "plugins/recorder/RecorderSettings.h"

namespace {

using recorder::PcmEntry;
using recorder::PcmNames;

// Two entries share the description "USB Audio: USB Audio" and the earlier one wins, while
// "hw:1,0" is still reached by its own name. A description of two lines is found by its first line
// or by the whole text, but the mere beginning "USB" falls back to the default.
TEST(PcmNamesTest, ANameOrADescriptionFindsItsPcmAndAnythingElseTheDefault) {
  const std::vector<PcmEntry> entries = {
      {"plughw:1,0", "USB Audio: USB Audio"},
      {"hw:1,0", "USB Audio: USB Audio"},
      {"sysdefault:CARD=PCH", "HDA Intel PCH, ALC892 Analog\nDefault Audio Device"},
      {"pulse", "PulseAudio Sound Server"},
  };
  struct Case {
    const char* name;
    const char* pcm;
  };
  const Case cases[] = {
      {"Default", "default"},
      {"", "default"},
      {"default", "default"},
      {"USB Audio: USB Audio", "plughw:1,0"},
      {"pulse", "pulse"},
      {"PulseAudio Sound Server", "pulse"},
      {"HDA Intel PCH, ALC892 Analog", "sysdefault:CARD=PCH"},
      {"HDA Intel PCH, ALC892 Analog\nDefault Audio Device", "sysdefault:CARD=PCH"},
      {"hw:1,0", "hw:1,0"},
      {"A microphone that is gone", "default"},
      {"USB", "default"},
  };
  for (const Case& c : cases) EXPECT_EQ(PcmNames::Resolve(c.name, entries), c.pcm) << c.name;
}

TEST(RecorderSettingsTest, TheSystemMixComesFromTheConfigSection) {
  // mkdtemp writes the final name over the X's, so this must be an array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/veko_recorder_XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  const std::string ini = folder + "/config.ini";
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // LoadFile reads it. The key under [Other] must be passed over, and the blanks and the carriage
  // return around the value removed.
  std::ofstream(ini) << "; comment\r\n[Other]\r\nAvSystemMixPcm=wrong\r\n[Config]\r\nImPort=1883\r\n AvSystemMixPcm = null:440 \r\n";
  EXPECT_EQ(recorder::RecorderSettings::LoadFile(ini).systemMixPcm, "null:440");
  std::ofstream(ini) << "[Config]\nImPort=1883\n";
  EXPECT_EQ(recorder::RecorderSettings::LoadFile(ini).systemMixPcm, "");
  EXPECT_EQ(recorder::RecorderSettings::LoadFile(folder + "/missing.ini").systemMixPcm, "");
  std::filesystem::remove_all(folder);
}

}  // namespace
