#include "shell/browser/LessonDecoder.h"

#include <cctype>
#include <vector>

#include "app/text/WebEncodings.h"

namespace client::binding_test {

namespace {

// Reads a hexadecimal number with an optional "0x": up to the first non-digit; 0 without digits.
unsigned ReadHex(const std::string& piece) {
  size_t i = 0;
  if (piece.size() >= 2 && piece[0] == '0' && (piece[1] == 'x' || piece[1] == 'X')) i = 2;
  unsigned value = 0;
  for (; i < piece.size() && std::isxdigit(static_cast<unsigned char>(piece[i])); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(piece[i])));
    value = (value << 4) | static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10);
    value &= 0xFFFFFFu;  // only the low 16 bits count; keep the number from overflowing
  }
  return value;
}

std::wstring FromCodeUnits(const std::vector<char16_t>& units) {
  std::wstring text;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      text += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      text += L'\uFFFD';
    } else {
      text += static_cast<wchar_t>(u);
    }
  }
  return text;
}

}  // namespace

std::wstring DecodeEscapes(const std::string& escapes) {
  size_t count = 0;
  std::string spaced;
  for (size_t i = 0; i < escapes.size(); ++i) {
    if (escapes[i] == '\\' && i + 1 < escapes.size() && escapes[i + 1] == 'u') {
      spaced += " 0x";
      ++count;
      ++i;
    } else {
      spaced += escapes[i];
    }
  }
  std::vector<char16_t> units;
  size_t at = 0;
  while (units.size() < count) {
    while (at < spaced.size() && std::isspace(static_cast<unsigned char>(spaced[at]))) ++at;
    if (at >= spaced.size()) break;
    const size_t end = spaced.find_first_of(" \t\r\n\v\f", at);
    const unsigned unit = ReadHex(spaced.substr(at, end == std::string::npos ? std::string::npos : end - at)) & 0xFFFFu;
    if (unit == 0) break;
    units.push_back(static_cast<char16_t>(unit));
    at = end == std::string::npos ? spaced.size() : end;
  }
  return FromCodeUnits(units);
}

std::wstring DecodeLesson(const std::string& base64) {
  return DecodeEscapes(Base64Decode(base64.data(), static_cast<int>(base64.size()), nullptr));
}

}  // namespace client::binding_test
