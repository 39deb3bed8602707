// The student's leave report: the back office's state URL told which student left which room.
#pragma once

#include <string>

// "<stateUrl>?studentId=<id>&roomId=<room>&flag=0" with both values percent-encoded; the student id
// is the text after "s_" in the own identifier. Empty (no report) for an identifier without "s_".
std::string LeaveReportUrl(const std::string& stateUrl, const std::string& identifier, const std::string& groupId);

// A query value with every byte but the unreserved ones (letters, digits, "-._~") as "%XX".
std::string PercentEncodeQueryValue(const std::string& value);

// The reply as the log takes it: at most maxBytes, never cut inside a UTF-8 sequence.
std::string ReplyForLog(const std::string& reply, std::size_t maxBytes = 2048);
