// A course card pushed to the class ("pushclass" "info"): {"code":"1","items":{"title","intro",
// "img","url"}}, read strictly; anything else is no card.
#pragma once

#include <optional>
#include <string>

struct CourseCard {
  int serial = 0;           // which push it belongs to (only the newest is shown)
  std::wstring title;
  std::wstring intro;
  std::string imageUrl;
  std::string courseUrl;    // http or https only; empty otherwise (the card's Open does nothing)
  std::wstring picture;     // "./res/..." of the fetched picture; empty: the stand-by picture

  static std::optional<CourseCard> Parse(const std::string& utf8);
};
