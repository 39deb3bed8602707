#include "classroom/ChatMessage.h"

#include <json/json.h>

#include <memory>
#include <sstream>

#include "platform/win32/Utf8.h"

std::string WriteChatMessage(const ChatMessage& message) {
  Json::Value root(Json::objectValue);
  root["content"] = Utf8::FromWide(message.content);
  root["headimage"] = Utf8::FromWide(message.headimage);
  root["nickname"] = Utf8::FromWide(message.nickname);
  root["sex"] = message.sex;
  if (message.type) root["type"] = *message.type;
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, root) + "\n";
}

bool ReadChatMessage(const std::string& utf8, ChatMessage& message) {
  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(utf8.data(), utf8.data() + utf8.size(), &root, &errors) || !root.isObject()) return false;
  const Json::Value& content = root["content"];
  const Json::Value& nickname = root["nickname"];
  const Json::Value& type = root["type"];
  if (!content.isString()) return false;
  if (!nickname.isNull() && !nickname.isString()) return false;
  if (!type.isNull() && !type.isInt()) return false;
  message = ChatMessage{};
  message.content = Utf8::ToWide(content.asString());
  message.nickname = nickname.isString() ? Utf8::ToWide(nickname.asString()) : std::wstring();
  if (root["headimage"].isString()) message.headimage = Utf8::ToWide(root["headimage"].asString());
  if (root["sex"].isInt()) message.sex = root["sex"].asInt();
  message.type = type.isInt() ? type.asInt() : 0;
  return true;
}
