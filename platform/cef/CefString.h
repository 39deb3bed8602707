// Engine string: UTF-8 inside, wide (UTF-32 wchar_t) on request.
#pragma once

#include <string>

class CefString {
 public:
  CefString() = default;
  CefString(const char* text) : utf8_(text ? text : "") {}
  CefString(const std::string& text) : utf8_(text) {}
  CefString(std::string&& text) : utf8_(std::move(text)) {}
  CefString(const wchar_t* text);
  CefString(const std::wstring& text);

  const std::string& ToString() const { return utf8_; }
  std::wstring ToWString() const;
  operator std::string() const { return utf8_; }
  operator std::wstring() const { return ToWString(); }
  const char* c_str() const { return utf8_.c_str(); }

  bool empty() const { return utf8_.empty(); }
  size_t length() const { return utf8_.length(); }
  void clear() { utf8_.clear(); }
  int compare(const CefString& other) const { return utf8_.compare(other.utf8_); }

  friend bool operator==(const CefString& a, const CefString& b) { return a.utf8_ == b.utf8_; }
  friend bool operator<(const CefString& a, const CefString& b) { return a.utf8_ < b.utf8_; }

  static std::string WideToUtf8(const std::wstring& wide);
  static std::wstring Utf8ToWide(const std::string& utf8);

 private:
  std::string utf8_;
};
