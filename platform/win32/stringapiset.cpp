/*
 * Converts between wide text and UTF-8 or GBK under the Windows calling rules. Both entry points
 * check their arguments, turn the whole source into a temporary string, and only then compare its
 * size with the caller's buffer, so a size query and a real conversion run the same code. The
 * helpers report replaced characters as "not clean"; the flags decide whether that is an error.
 */
#include "platform/win32/stringapiset.h"

#include "platform/win32/Utf8.h"
#include "platform/win32/errhandlingapi.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;
constexpr DWORD kErrorNoUnicodeTranslation = 1113;

// Zero is the failure result of both converters, so they can return this call directly.
int Fail(DWORD code) {
  SetLastError(code);
  return 0;
}

bool IsUtf8CodePage(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || codePage == CP_UTF8;
}

// Surrogates D800 to DFFF and values above 10FFFF are no characters on their own.
bool IsScalar(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

// Owns one conversion descriptor; a copy would close it twice, hence the deleted copying. Check
// ok() before using get().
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
bool DecodeGbk(const char* s, size_t n, std::wstring& out, bool& failed) {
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
    // iconv may have converted some characters before it stopped, so the output is kept before the
    // error is handled.
    out.append(buffer, produced);
    if (r == static_cast<size_t>(-1)) {
      // The buffer is full, not the input bad: iconv has moved in and inLeft on, so the next round
      // resumes there. 300 ASCII bytes come out as 256 and then 44 characters.
      if (errno == E2BIG) continue;
      out.push_back(kReplacement);
      clean = false;
      if (errno == EINVAL) break;  // cut multi-byte sequence at the end
      // Skipping a single byte guarantees progress and gives the next byte a fresh start: FF 41
      // decodes to U+FFFD and "A".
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
  // One character per call, so that each failing character is replaced by exactly one default
  // character and its neighbours are untouched.
  for (size_t i = 0; i < n; ++i) {
    wchar_t ch = s[i];
    char bytes[8];
    char* in = reinterpret_cast<char*>(&ch);
    size_t inLeft = sizeof(wchar_t);
    char* outPtr = bytes;
    size_t outLeft = sizeof(bytes);
    if (!IsScalar(static_cast<char32_t>(ch)) ||
        iconv(cv.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      // Puts the descriptor back into its initial state, so a failed character cannot affect the
      // next one.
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
  // An explicit length is taken as it is: zeros inside count as text and no terminator is added.
  if (length >= 0) return static_cast<size_t>(length);
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n + 1;  // -1 includes the terminator
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength) {
  // A null target is allowed only with size 0, the size query. Lengths below -1 are refused here,
  // so SourceLength sees no negative value but -1.
  if (multiByte == nullptr || multiByteLength == 0 || multiByteLength < -1 || wideLength < 0 ||
      (wideLength > 0 && wide == nullptr))
    return Fail(ERROR_INVALID_PARAMETER);
  const size_t n = SourceLength(multiByte, multiByteLength);
  std::wstring out;
  bool clean;
  if (IsUtf8CodePage(codePage)) {
    clean = Utf8::AppendWide(std::string_view(multiByte, n), Utf8::Malformed::MaximalSubpart, out);
  } else if (codePage == CP_GBK) {
    bool failed = false;
    clean = DecodeGbk(multiByte, n, out, failed);
    if (failed) return Fail(ERROR_INVALID_PARAMETER);
  } else {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  // Without the flag, malformed input still succeeds and carries its replacement characters.
  if (!clean && (flags & MB_ERR_INVALID_CHARS)) return Fail(kErrorNoUnicodeTranslation);
  if (out.size() > static_cast<size_t>(INT32_MAX)) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  const int needed = static_cast<int>(out.size());
  // The size query: "ab" with length -1 returns 3, the terminator included.
  if (wideLength == 0) return needed;
  // Checked before the copy, so a buffer that is too small is left unwritten.
  if (needed > wideLength) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::copy(out.begin(), out.end(), wide);
  return needed;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  // Cleared ahead of the argument checks, so that even a refused call leaves a defined value.
  if (usedDefaultChar) *usedDefaultChar = FALSE;
  if (wide == nullptr || wideLength == 0 || wideLength < -1 || multiByteLength < 0 ||
      (multiByteLength > 0 && multiByte == nullptr))
    return Fail(ERROR_INVALID_PARAMETER);
  const size_t n = SourceLength(wide, wideLength);
  std::string out;
  bool clean;
  if (IsUtf8CodePage(codePage)) {
    clean = Utf8::AppendUtf8(std::wstring_view(wide, n), out);
  } else if (codePage == CP_GBK) {
    bool failed = false;
    // Only the first byte of defaultChar is used.
    clean = EncodeGbk(wide, n, defaultChar ? *defaultChar : '?', out, failed);
    if (failed) return Fail(ERROR_INVALID_PARAMETER);
    // Set in the GBK branch alone; for UTF-8 the flag stays FALSE even when the text was not
    // clean.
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
