#include "classroom/LessonParser.h"

#include <json/json.h>

#include <memory>

namespace {

std::string Text(const Json::Value& object, const char* key) {
  const Json::Value& value = object.isObject() ? object[key] : Json::Value::nullSingleton();
  return value.isString() ? value.asString() : std::string();
}

int Integer(const Json::Value& object, const char* key) {
  const Json::Value& value = object.isObject() ? object[key] : Json::Value::nullSingleton();
  return value.isInt() ? value.asInt() : 0;
}

const Json::Value& Member(const Json::Value& object, const char* key) {
  return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

std::vector<LessonMember> Members(const Json::Value& list, bool withType) {
  std::vector<LessonMember> members;
  if (!list.isArray()) return members;
  for (const Json::Value& entry : list) {
    if (!entry.isObject()) continue;
    LessonMember member;
    member.id = Text(entry, "id");
    member.name = Text(entry, "name");
    member.headImage = Text(entry, "head_img");
    member.sex = Integer(entry, "sex");
    member.alive = Integer(entry, "alive");
    if (withType) member.type = Integer(entry, "type");
    members.push_back(std::move(member));
  }
  return members;
}

}  // namespace

int LessonData::OwnRole() const {
  if (ownId.empty()) return 3;
  for (const LessonMember& teacher : teachers) {
    if (teacher.id != ownId) continue;
    if (teacher.type == 1) return 1;
    if (teacher.type == 2) return 2;
  }
  return 3;
}

LessonParser::Result LessonParser::Parse(const std::string& text, LessonData& lesson, std::string* reason) {
  auto refuse = [reason](const char* why) {
    if (reason) *reason = why;
    return Result::Refused;
  };
  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  builder.settings_["allowComments"] = true;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject())
    return refuse("not a JSON object");
  if (Text(root, "code") != "1") return refuse("code is not \"1\"");
  const Json::Value& items = Member(root, "items");
  if (!items.isObject()) return refuse("no items");

  lesson = LessonData();
  const Json::Value& user = Member(items, "user");
  lesson.userNumber = Integer(user, "user_id");
  lesson.ownId = Text(user, "id");
  lesson.signature = Text(user, "sig");
  if (lesson.signature.empty()) {
    if (reason) *reason = "no sig";
    return Result::NoSignature;
  }
  const Json::Value& course = Member(items, "course");
  lesson.lectureId = Integer(course, "lecture_id");
  lesson.courseName = Text(course, "course_name");
  lesson.lectureName = Text(course, "lecture_name");
  lesson.secondsToStart = Integer(course, "rest_time");
  lesson.courseLength = Integer(course, "course_length");
  lesson.courseTime = Text(course, "course_time");
  lesson.groupId = Text(course, "group_id");
  lesson.teachers = Members(Member(course, "t_list"), true);
  lesson.students = Members(Member(course, "s_list"), false);
  if (reason) reason->clear();
  return Result::Entered;
}
