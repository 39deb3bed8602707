// UTF-8 <-> wide text (wchar_t holds UTF-32 here). The one codec of the layers and the program;
// the code-page API (stringapiset.h) is built on it too.
#pragma once

#include <string>
#include <string_view>

class Utf8 {
 public:
  // How much of a malformed sequence one U+FFFD stands for. Overlong forms, encoded surrogates,
  // values above U+10FFFF, stray continuation bytes and cut sequences are all malformed.
  enum class Malformed {
    EachByte,        // one per offending byte, so the length of the damage stays visible
    MaximalSubpart,  // one per maximal subpart (Unicode's recommended practice, and Windows')
  };

  // A wide value that is no Unicode scalar (a surrogate, above U+10FFFF) becomes U+FFFD.
  static std::string FromWide(std::wstring_view text);
  static std::wstring ToWide(std::string_view text, Malformed malformed = Malformed::EachByte);

  // The same, appending to out; false when something had to be replaced.
  static bool AppendUtf8(std::wstring_view text, std::string& out);
  static bool AppendWide(std::string_view text, Malformed malformed, std::wstring& out);
};
