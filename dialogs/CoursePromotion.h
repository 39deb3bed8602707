// The back office's promotion card of a course, as the invitation editor asks for it by course
// code: {"code":"1","items":{"title","intro","img","url"}}, possibly followed by stray bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct CoursePromotion {
  std::string title;  // UTF-8
  std::string intro;
  std::string img;    // picture URL
  std::string url;    // course page
  // The reply up to its last "}": the "info" of the "pushclass" message the students read.
  std::string cardText;

  // Replies longer than this are no card.
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

  // Empty for a reply without "}", too long, not one JSON object, without an "items" object, or
  // with a "code" other than "1". Fields of another JSON type read as empty.
  static std::optional<CoursePromotion> Parse(std::string_view reply);

  // "<base>/live_app/api/client/promote?code=<code>" on the test server (onlineType non-zero),
  // "<base>/main/toLive?code=<code>" otherwise; the code percent-encoded.
  static std::string RequestUrl(int onlineType, const std::string& productionBase, const std::string& testBase,
                                const std::string& code);
  // The picture's file name under res/: named by a hash of the code, never by the code itself.
  static std::string PictureFileName(const std::string& code);
};
