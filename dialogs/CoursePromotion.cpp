/*
 * Builds the request for a course's promotion card, parses the reply into its fields, and names
 * the local picture file. The three functions share no state: each result depends on the arguments
 * alone.
 */
#include "dialogs/CoursePromotion.h"

#include <json/json.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "classroom/LeaveReport.h"

namespace {

std::string TextOf(const Json::Value& object, const char* key) {
  // A missing key yields a JSON null here, so it reads as empty just like a value of another type.
  const Json::Value& value = object[key];
  return value.isString() ? value.asString() : std::string();
}

}  // namespace

std::optional<CoursePromotion> CoursePromotion::Parse(std::string_view reply) {
  if (reply.size() > kMaxReplyBytes) return std::nullopt;
  // Cuts off stray bytes after the object: {"code":"1","items":{}}xyz is parsed without the xyz.
  // Stray bytes that contain a "}" themselves stay in the text and make the strict parse fail.
  const std::size_t end = reply.rfind('}');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string text(reply.substr(0, end + 1));

  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) return std::nullopt;
  const Json::Value& items = root["items"];
  // The code must be the string "1"; a numeric 1 reads as empty through TextOf and is refused.
  if (!items.isObject() || TextOf(root, "code") != "1") return std::nullopt;

  CoursePromotion card;
  card.title = TextOf(items, "title");
  card.intro = TextOf(items, "intro");
  card.img = TextOf(items, "img");
  card.url = TextOf(items, "url");
  card.cardText = text;
  return card;
}

std::string CoursePromotion::RequestUrl(int onlineType, const std::string& productionBase, const std::string& testBase,
                                        const std::string& code) {
  const std::string base = onlineType != 0 ? testBase + "/live_app/api/client/promote" : productionBase + "/main/toLive";
  return base + "?code=" + PercentEncodeQueryValue(code);
}

std::string CoursePromotion::PictureFileName(const std::string& code) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  // Unsigned, so that bytes above 0x7F are not sign-extended into the upper bits of the hash.
  for (unsigned char c : code) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[40];
  std::snprintf(name, sizeof name, "course_%016llx.jpg", static_cast<unsigned long long>(hash));
  return name;
}
