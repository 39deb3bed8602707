/*
 * Two independent conversions without shared state: one escapes bytes for a URL, the other turns
 * Base64 groups of four characters into up to three bytes each.
 */
#include "app/text/WebEncodings.h"

std::string UrlEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up are negative and would miss the test below. As
    // unsigned values, the UTF-8 bytes C3 A9 become "%C3%A9".
    const unsigned char b = static_cast<unsigned char>(ch);
    if (b >= 0x80) {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0x0F]);
    } else if (b == ' ') {
      out += "%20";
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

std::string Base64Decode(const char* data, int length, int* count) {
  std::string out;
  if (data == nullptr || length <= 0) return out;
  unsigned char table[256] = {};
  for (int i = 0; i < 26; ++i) {
    table['A' + i] = static_cast<unsigned char>(i);
    table['a' + i] = static_cast<unsigned char>(26 + i);
  }
  for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<unsigned char>(52 + i);
  table['+'] = 62;
  table['/'] = 63;

  auto emit = [&](unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    if (count) ++*count;
  };
  // A character past the end reads as '=': a short last group counts as padded.
  auto at = [&](int i) -> unsigned char { return i < length ? static_cast<unsigned char>(data[i]) : '='; };

  int p = 0;
  while (p < length) {
    if (data[p] == '\r' || data[p] == '\n') {
      ++p;
      continue;
    }
    const unsigned char c0 = at(p), c1 = at(p + 1), c2 = at(p + 2), c3 = at(p + 3);
    // Four 6-bit values fill 24 bits: "TWFu" is 19, 22, 5, 46, so v ends as 0x4D616E and the bytes
    // are "Man".
    unsigned v = (static_cast<unsigned>(table[c0]) << 18) | (static_cast<unsigned>(table[c1]) << 12);
    emit(v >> 16);
    // A '=' in third place ends the group after one byte, in fourth place after two: "TQ==" gives
    // "M", "TWE=" gives "Ma".
    if (c2 != '=') {
      v |= static_cast<unsigned>(table[c2]) << 6;
      emit(v >> 8);
      if (c3 != '=') {
        v |= table[c3];
        emit(v);
      }
    }
    p += 4;
  }
  return out;
}
