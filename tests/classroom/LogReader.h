// The daily log of the test's program folder, for tests that check what was logged.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/classroom/TempProgramFolder.h"

namespace classroomtest {

inline std::string LogText() {
  std::string all;
  std::error_code ec;
  for (auto& e : std::filesystem::recursive_directory_iterator(TempProgramFolder() + "log", ec)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path());
    all += std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return all;
}

inline std::size_t CountInLog(const std::string& what) {
  const std::string text = LogText();
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace classroomtest
