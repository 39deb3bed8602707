// The one path helper of the layer: Windows-era code writes "config\", "log\", "res\"; on disk every
// '\' is a '/', so no file name ever holds a backslash.
#pragma once

#include <string>
#include <string_view>

class PathUtil {
 public:
  // Every '\' becomes '/'.
  static std::wstring ToSlashes(std::wstring_view path);
  static std::string ToSlashes(std::string_view path);

  // folder + relative with exactly one '/' between them (none added when either is empty), all
  // backslashes mapped.
  static std::wstring Join(std::wstring_view folder, std::wstring_view relative);
  static std::string Join(std::string_view folder, std::string_view relative);

  // The UTF-8 form the system calls take, backslashes mapped. Null gives "".
  static std::string ToNative(const wchar_t* path);
  static std::string ToNative(std::wstring_view path);
  static std::string ToNative(const char* path);

  // The UTF-8 file name from the system back to a wide text (invalid bytes become U+FFFD).
  static std::wstring FromNative(std::string_view path);
};
