#include "classroom/LeaveReport.h"

std::string PercentEncodeQueryValue(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string LeaveReportUrl(const std::string& stateUrl, const std::string& identifier, const std::string& groupId) {
  // Only a student's own account ("s_" as its prefix) reports; "vk_s_42" is not a student.
  if (identifier.rfind("s_", 0) != 0) return {};
  const std::string studentId = identifier.substr(2);
  return stateUrl + "?studentId=" + PercentEncodeQueryValue(studentId) + "&roomId=" + PercentEncodeQueryValue(groupId) +
         "&flag=0";
}

std::string ReplyForLog(const std::string& reply, std::size_t maxBytes) {
  if (reply.size() <= maxBytes) return reply;
  std::size_t end = maxBytes;
  // Step back over continuation bytes so the cut falls before a whole character.
  while (end > 0 && (static_cast<unsigned char>(reply[end]) & 0xC0) == 0x80) --end;
  return reply.substr(0, end);
}
