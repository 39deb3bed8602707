/*
 * Converts between UTF-8 and UTF-32 wide text without ever failing: what can't be converted
 * becomes U+FFFD and the rest is kept. The two returning functions wrap the appending ones, which
 * do the work and also report whether anything was replaced. Encoding checks one value at a time,
 * while decoding consumes a lead byte with its continuation bytes.
 */
#include "platform/win32/Utf8.h"

static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32");

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsScalar(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

}  // namespace

std::string Utf8::FromWide(std::wstring_view text) {
  std::string out;
  AppendUtf8(text, out);
  return out;
}

std::wstring Utf8::ToWide(std::string_view text, Malformed malformed) {
  std::wstring out;
  AppendWide(text, malformed, out);
  return out;
}

bool Utf8::AppendUtf8(std::wstring_view text, std::string& out) {
  bool clean = true;
  // A lower bound: each wide character gives at least one byte, and longer forms let the string
  // grow.
  out.reserve(out.size() + text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<char32_t>(wc);
    if (!IsScalar(c)) {
      c = kReplacement;
      clean = false;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // U+20AC becomes E2 82 AC: the top 4 bits go into the lead byte, then 6 bits into each
      // continuation byte.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return clean;
}

bool Utf8::AppendWide(std::string_view text, Malformed malformed, std::wstring& out) {
  bool clean = true;
  // Enough for the whole result, since no wide character comes from less than one byte.
  out.reserve(out.size() + text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      out += static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    // The lead byte fixes the length and the range of the first continuation byte, which rules
    // out overlong forms, surrogates and values above U+10FFFF.
    int need = 0;
    char32_t c = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      c = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      c = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    }
    // j stops on the first byte that doesn't fit, so that byte is read again as a possible lead.
    // For E2 82 41, MaximalSubpart gives one U+FFFD and then 'A'; EachByte steps back to i + 1 and
    // gives two before the 'A'. A byte that can't lead has need 0 and still advances by one.
    size_t j = i + 1;
    bool ok = need > 0;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n || s[j] < (k == 0 ? lo : 0x80) || s[j] > (k == 0 ? hi : 0xBF)) {
        ok = false;
        break;
      }
      c = (c << 6) | (s[j] & 0x3F);
    }
    if (ok) {
      out += static_cast<wchar_t>(c);
    } else {
      out += kReplacement;
      clean = false;
      if (malformed == Malformed::EachByte) j = i + 1;
    }
    i = j;
  }
  return clean;
}
