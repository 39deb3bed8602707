#include "classroom/LessonIds.h"

#include <cstdint>
#include <cstdio>

namespace lesson_ids {

namespace {

bool IsIdCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '@' || c == '-';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// FNV-1a, 64 bits: stable across runs and builds, so a picture keeps its file name.
std::uint64_t Hash(const std::string& text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

bool IsSafeId(const std::string& id) {
  if (id.empty() || id.find("..") != std::string::npos) return false;
  for (char c : id)
    if (!IsIdCharacter(c)) return false;
  return true;
}

std::string FileNameFor(const std::string& id) {
  if (IsSafeId(id)) return id;
  char name[32];
  std::snprintf(name, sizeof name, "id-%016llx", static_cast<unsigned long long>(Hash(id)));
  return name;
}

bool IsLessonDate(const std::string& date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!IsDigit(date[i])) return false;
  return true;
}

std::string DateOf(const std::string& courseTime) {
  const size_t blank = courseTime.find(' ');
  return blank == std::string::npos ? std::string() : courseTime.substr(0, blank);
}

}  // namespace lesson_ids
