// ClassroomMessage: the JSON text of one classroom command, carried as the data of a custom element
// in the lesson's group. Builders write it compactly (keys in ascending order, one line feed at the
// end); the parser reads the UTF-8 bytes as received, strictly, and its getters never throw: a key
// of the wrong JSON type marks the message (HasTypeError) and reads as empty or 0.
#pragma once

#include <json/json.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "classroom/ClassStateSnapshot.h"

// A read-only view of one JSON object of a parsed message. Views of one message share its
// type-error mark.
class ClassroomFields {
 public:
  ClassroomFields() = default;

  // Present and not null.
  bool Has(const char* key) const;
  // A string; "" when missing or null, "" and a type error for another type.
  std::string Text(const char* key) const;
  // An integer; 0 when missing or null, 0 and a type error for another type.
  int Integer(const char* key) const;
  // An integer when it is one, else 0; never a type error (the "sex" keys).
  int IntegerOrZero(const char* key) const;
  // An object; an empty view when missing or null, an empty view and a type error otherwise.
  ClassroomFields Object(const char* key) const;
  bool IsObject(const char* key) const;
  bool IsText(const char* key) const;

 private:
  friend class ClassroomMessage;
  ClassroomFields(const Json::Value* object, std::shared_ptr<bool> typeError)
      : object_(object), typeError_(std::move(typeError)) {}
  const Json::Value* Member(const char* key) const;
  void MarkTypeError() const;

  const Json::Value* object_ = nullptr;
  std::shared_ptr<bool> typeError_;
};

class ClassroomMessage {
 public:
  // Empty for text that is not one JSON object (strict: no comments, no duplicate keys, nothing
  // after it).
  static std::optional<ClassroomMessage> Parse(std::string_view utf8);

  const ClassroomFields& Root() const { return fields_; }
  std::string Type() const { return fields_.Text("type"); }
  bool HasTypeError() const { return *typeError_; }

  // ---- Builders: the exact texts peers read ----
  // {"client":"pc","data":<state>,"type":"heartbeat"}; without a state no "data" (other roles).
  static std::string Heartbeat(const ClassStateSnapshot* state);
  static std::string ClassInfo(const std::string& userId, const ClassStateSnapshot& state);
  // {"data":{"type":command,"userid":userId},"type":"native"}
  static std::string Native(const std::string& command, const std::string& userId);
  static std::string Online(const std::string& nickname, int sex, const std::string& headImage, bool textAllowed);
  static std::string Outline();
  static std::string PushClass(const std::string& info, const std::string& nickname, const std::string& url);
  // A page relay; an empty userId leaves the key out (for every member).
  static std::string Web(const std::string& userId, const std::string& data);
  // A chat line (the text element of a chat message): content in chat markup, type 1-3 by role.
  static std::string ChatLine(const std::string& nickname, int sex, const std::string& headImage,
                              const std::string& content, int type);

  // The class-state object of heartbeat and classinfo.
  static Json::Value ClassStateObject(const ClassStateSnapshot& state);
  static std::string Write(const Json::Value& root);

  // Puts one built message on the outgoing custom queue for the send pump.
  static void Queue(const std::string& json, bool lastInBatch = false);

 private:
  ClassroomMessage() = default;

  std::shared_ptr<Json::Value> root_;
  std::shared_ptr<bool> typeError_;
  ClassroomFields fields_;
};
