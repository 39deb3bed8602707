#include "platform/win32/PathUtil.h"

#include <algorithm>

#include "platform/win32/Utf8.h"

namespace {

template <typename C>
std::basic_string<C> Slashes(std::basic_string_view<C> path) {
  std::basic_string<C> out(path);
  std::replace(out.begin(), out.end(), static_cast<C>('\\'), static_cast<C>('/'));
  return out;
}

template <typename C>
std::basic_string<C> JoinPaths(std::basic_string_view<C> folder, std::basic_string_view<C> relative) {
  std::basic_string<C> out = Slashes(folder);
  std::basic_string<C> rel = Slashes(relative);
  if (out.empty()) return rel;
  if (rel.empty()) return out;
  const C slash = static_cast<C>('/');
  if (out.back() != slash) out.push_back(slash);
  size_t skip = 0;
  while (skip < rel.size() && rel[skip] == slash) ++skip;
  out.append(rel, skip, std::basic_string<C>::npos);
  return out;
}

}  // namespace

std::wstring PathUtil::ToSlashes(std::wstring_view path) { return Slashes(path); }
std::string PathUtil::ToSlashes(std::string_view path) { return Slashes(path); }

std::wstring PathUtil::Join(std::wstring_view folder, std::wstring_view relative) {
  return JoinPaths(folder, relative);
}
std::string PathUtil::Join(std::string_view folder, std::string_view relative) {
  return JoinPaths(folder, relative);
}

std::string PathUtil::ToNative(const wchar_t* path) {
  return path ? ToNative(std::wstring_view(path)) : std::string();
}

std::string PathUtil::ToNative(std::wstring_view path) {
  return Utf8::FromWide(Slashes(path));
}

std::string PathUtil::ToNative(const char* path) {
  return path ? Slashes(std::string_view(path)) : std::string();
}

std::wstring PathUtil::FromNative(std::string_view path) {
  return Utf8::ToWide(path, Utf8::Malformed::MaximalSubpart);
}
