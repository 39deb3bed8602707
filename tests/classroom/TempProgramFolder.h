// Gives the test program a program folder of its own under /tmp, set before anything asks for it
// (the folder is decided once per process), and removed at exit. Include it in one source file.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace classroomtest {

inline const std::string& TempProgramFolder() {
  // Never destroyed: the exit handler below still reads it.
  static const std::string* folder = [] {
    char pattern[] = "/tmp/veko_classroom_XXXXXX";
    auto* made = new std::string(std::string(::mkdtemp(pattern)) + "/");
    ::setenv("VEKO_PROGRAM_FOLDER", made->c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      if (!std::getenv("VEKO_KEEP_PROGRAM_FOLDER")) std::filesystem::remove_all(TempProgramFolder(), ec);
    });
    return made;
  }();
  return *folder;
}

// Set up before main.
inline const bool kTempProgramFolderReady = !TempProgramFolder().empty();

}  // namespace classroomtest
