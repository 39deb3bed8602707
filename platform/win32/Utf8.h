// UTF-8 <-> wide text for the layer's own needs (stderr, process arguments).
#pragma once

#include <string>

class Utf8 {
 public:
  static std::string FromWide(const std::wstring& text);
  // Invalid sequences become U+FFFD.
  static std::wstring ToWide(const std::string& text);
};
