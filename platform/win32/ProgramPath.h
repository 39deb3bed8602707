// Windows-style program names and command lines on Linux: "\" separators, "X.exe" names of our
// own programs (built as "X"), the program folder, and the quoting rules of command lines.
#pragma once

#include <string>
#include <vector>

class ProgramPath {
 public:
  // The folder of the running program with a trailing "/", decided at the first call;
  // VEKO_PROGRAM_FOLDER overrides it. Every layer asks here.
  static std::string ProgramFolder();
  // The executable a Windows program name names: the name itself, or without ".exe"; a relative
  // name is looked for in the current folder, then the program folder, then (a bare name) on PATH.
  // Empty when none is found.
  static std::string FindProgram(const std::wstring& name);
  // Whether the name names any existing file (executable or not) under the same rules.
  static bool Exists(const std::wstring& name);
  // Splits a command line by Windows' rules (blanks separate, quotes group, backslashes escape
  // quotes).
  static std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);
  // The argument quoted so that SplitCommandLine gives it back.
  static std::wstring QuoteArgument(const std::wstring& argument);
};
