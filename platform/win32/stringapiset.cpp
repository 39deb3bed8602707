#include "platform/win32/stringapiset.h"

#include "platform/win32/errhandlingapi.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr DWORD kErrorNoUnicodeTranslation = 1113;

int Fail(DWORD code) {
  SetLastError(code);
  return 0;
}

bool IsUtf8CodePage(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || codePage == CP_UTF8;
}

bool IsScalar(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

// Decodes UTF-8; a malformed sequence gives one U+FFFD per maximal subpart (Unicode's recommended
// practice). Returns false when invalid input was met.
bool DecodeUtf8(const unsigned char* s, size_t n, std::u32string& out) {
  bool clean = true;
  size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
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
    } else {
      out.push_back(kReplacement);
      clean = false;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      const unsigned char t = s[j];
      const unsigned char tlo = k == 0 ? lo : 0x80;
      const unsigned char thi = k == 0 ? hi : 0xBF;
      if (t < tlo || t > thi) {
        ok = false;
        break;
      }
      c = (c << 6) | (t & 0x3F);
    }
    if (ok) {
      out.push_back(c);
      i = j;
    } else {
      out.push_back(kReplacement);
      clean = false;
      i = j;  // the valid prefix is consumed; the offending byte starts the next round
    }
  }
  return clean;
}

bool EncodeUtf8(const wchar_t* s, size_t n, std::string& out) {
  bool clean = true;
  for (size_t i = 0; i < n; ++i) {
    char32_t c = static_cast<char32_t>(s[i]);
    if (!IsScalar(c)) {
      c = kReplacement;
      clean = false;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return clean;
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// GBK bytes to wide; an undecodable byte (or a cut sequence at the end) becomes U+FFFD.
bool DecodeGbk(const char* s, size_t n, std::u32string& out, bool& failed) {
  Iconv cv("WCHAR_T", "GBK");
  if (!cv.ok()) {
    failed = true;
    return false;
  }
  bool clean = true;
  char* in = const_cast<char*>(s);
  size_t inLeft = n;
  wchar_t buffer[256];
  while (inLeft > 0) {
    char* outPtr = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof(buffer);
    const size_t r = iconv(cv.get(), &in, &inLeft, &outPtr, &outLeft);
    const size_t produced = (sizeof(buffer) - outLeft) / sizeof(wchar_t);
    for (size_t k = 0; k < produced; ++k) out.push_back(static_cast<char32_t>(buffer[k]));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      out.push_back(kReplacement);
      clean = false;
      if (errno == EINVAL) break;  // cut multi-byte sequence at the end
      ++in;
      --inLeft;
    }
  }
  return clean;
}

bool EncodeGbk(const wchar_t* s, size_t n, char defaultChar, std::string& out, bool& failed) {
  Iconv cv("GBK", "WCHAR_T");
  if (!cv.ok()) {
    failed = true;
    return false;
  }
  bool clean = true;
  for (size_t i = 0; i < n; ++i) {
    wchar_t ch = s[i];
    char bytes[8];
    char* in = reinterpret_cast<char*>(&ch);
    size_t inLeft = sizeof(wchar_t);
    char* outPtr = bytes;
    size_t outLeft = sizeof(bytes);
    if (!IsScalar(static_cast<char32_t>(ch)) ||
        iconv(cv.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      iconv(cv.get(), nullptr, nullptr, nullptr, nullptr);
      out.push_back(defaultChar);
      clean = false;
      continue;
    }
    out.append(bytes, static_cast<size_t>(outPtr - bytes));
  }
  return clean;
}

template <typename C>
size_t SourceLength(const C* s, int length) {
  if (length >= 0) return static_cast<size_t>(length);
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n + 1;  // -1 includes the terminator
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength) {
  if (multiByte == nullptr || multiByteLength == 0 || multiByteLength < -1 || wideLength < 0 ||
      (wideLength > 0 && wide == nullptr))
    return Fail(ERROR_INVALID_PARAMETER);
  const size_t n = SourceLength(multiByte, multiByteLength);
  std::u32string out;
  bool clean;
  if (IsUtf8CodePage(codePage)) {
    clean = DecodeUtf8(reinterpret_cast<const unsigned char*>(multiByte), n, out);
  } else if (codePage == CP_GBK) {
    bool failed = false;
    clean = DecodeGbk(multiByte, n, out, failed);
    if (failed) return Fail(ERROR_INVALID_PARAMETER);
  } else {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  if (!clean && (flags & MB_ERR_INVALID_CHARS)) return Fail(kErrorNoUnicodeTranslation);
  if (out.size() > static_cast<size_t>(INT32_MAX)) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  const int needed = static_cast<int>(out.size());
  if (wideLength == 0) return needed;
  if (needed > wideLength) return Fail(ERROR_INSUFFICIENT_BUFFER);
  for (int i = 0; i < needed; ++i) wide[i] = static_cast<wchar_t>(out[static_cast<size_t>(i)]);
  return needed;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  if (usedDefaultChar) *usedDefaultChar = FALSE;
  if (wide == nullptr || wideLength == 0 || wideLength < -1 || multiByteLength < 0 ||
      (multiByteLength > 0 && multiByte == nullptr))
    return Fail(ERROR_INVALID_PARAMETER);
  const size_t n = SourceLength(wide, wideLength);
  std::string out;
  bool clean;
  if (IsUtf8CodePage(codePage)) {
    clean = EncodeUtf8(wide, n, out);
  } else if (codePage == CP_GBK) {
    bool failed = false;
    clean = EncodeGbk(wide, n, defaultChar ? *defaultChar : '?', out, failed);
    if (failed) return Fail(ERROR_INVALID_PARAMETER);
    if (!clean && usedDefaultChar) *usedDefaultChar = TRUE;
  } else {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  if (!clean && (flags & WC_ERR_INVALID_CHARS)) return Fail(kErrorNoUnicodeTranslation);
  if (out.size() > static_cast<size_t>(INT32_MAX)) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  const int needed = static_cast<int>(out.size());
  if (multiByteLength == 0) return needed;
  if (needed > multiByteLength) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(multiByte, out.data(), out.size());
  return needed;
}
