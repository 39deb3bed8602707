#include "platform/im/ImNames.h"

namespace veko::im {
namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool IsValidIdentifier(std::string_view identifier) {
  if (identifier.empty() || identifier.size() > 128 || identifier.front() == '$') return false;
  for (unsigned char c : identifier) {
    if (IsControl(c) || c == '/' || c == '+' || c == '#') return false;
  }
  return true;
}

bool IsValidGroupId(std::string_view group) {
  if (group.empty() || group.size() > 128) return false;
  for (unsigned char c : group) {
    if (IsControl(c)) return false;
  }
  return true;
}

std::string EncodeTopicLevel(std::string_view group) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < group.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(group[i]);
    if (c == '%' || c == '/' || c == '+' || c == '#' || IsControl(c) || (i == 0 && c == '$')) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool DecodeTopicLevel(std::string_view level, std::string* group) {
  group->clear();
  for (std::size_t i = 0; i < level.size(); ++i) {
    if (level[i] != '%') {
      *group += level[i];
      continue;
    }
    if (i + 2 >= level.size()) return false;
    const int hi = HexValue(level[i + 1]);
    const int lo = HexValue(level[i + 2]);
    if (hi < 0 || lo < 0) return false;
    *group += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

}  // namespace veko::im
