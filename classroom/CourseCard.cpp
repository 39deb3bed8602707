#include "classroom/CourseCard.h"

#include <json/json.h>

#include <memory>

#include "platform/win32/Utf8.h"

namespace {

std::string Text(const Json::Value& object, const char* key) {
  const Json::Value& value = object[key];
  return value.isString() ? value.asString() : std::string();
}

bool IsHttp(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

std::optional<CourseCard> CourseCard::Parse(const std::string& utf8) {
  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(utf8.data(), utf8.data() + utf8.size(), &root, &errors) || !root.isObject()) return std::nullopt;
  const Json::Value& items = root["items"];
  if (!items.isObject() || Text(root, "code") != "1") return std::nullopt;
  CourseCard card;
  card.title = Utf8::ToWide(Text(items, "title"));
  card.intro = Utf8::ToWide(Text(items, "intro"));
  card.imageUrl = Text(items, "img");
  const std::string url = Text(items, "url");
  if (IsHttp(url)) card.courseUrl = url;
  return card;
}
