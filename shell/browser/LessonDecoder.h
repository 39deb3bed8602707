// The page hands over the lesson as Base64 of "\uXXXX" escapes, one per UTF-16 code unit.
#pragma once

#include <string>

namespace client::binding_test {

// The lesson text of "veko://toLive?data=" + data: Base64-decoded, each "\u" piece read as a
// hexadecimal code unit (a piece without digits gives 0; no more units than escapes), cut at
// the first 0 unit. Surrogate pairs become one character, a lone surrogate U+FFFD. Bad Base64 or
// escapes give an empty or short text, which the lesson entry rejects.
std::wstring DecodeLesson(const std::string& base64);
// The decoded escapes alone (after Base64).
std::wstring DecodeEscapes(const std::string& escapes);

}  // namespace client::binding_test
