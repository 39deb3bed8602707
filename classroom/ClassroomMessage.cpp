/*
 * Reads received JSON commands through forgiving views and builds the texts this client sends.
 * Parse turns the bytes into one heap tree with a root view; nested views point into the same tree
 * and report wrong types to one shared mark, so a caller can read its keys first and test
 * HasTypeError once afterwards. The builders fill a Json::Value and serialize it through Write;
 * nothing is queued until a caller passes the text to Queue.
 */
#include "classroom/ClassroomMessage.h"

#include "media/im/MessageManager.h"

// ---- ClassroomFields ----------------------------------------------------------------------

const Json::Value* ClassroomFields::Member(const char* key) const {
  // A missing key and a JSON null both come back as nullptr, so the getters need one test for
  // either. The isObject test must precede find, which jsoncpp permits only on an object or null
  // value.
  if (!object_ || !object_->isObject()) return nullptr;
  const Json::Value* value = object_->find(key, key + std::char_traits<char>::length(key));
  if (!value || value->isNull()) return nullptr;
  return value;
}

void ClassroomFields::MarkTypeError() const {
  if (typeError_) *typeError_ = true;
}

bool ClassroomFields::Has(const char* key) const { return Member(key) != nullptr; }

bool ClassroomFields::IsObject(const char* key) const {
  const Json::Value* value = Member(key);
  return value && value->isObject();
}

bool ClassroomFields::IsText(const char* key) const {
  const Json::Value* value = Member(key);
  return value && value->isString();
}

std::string ClassroomFields::Text(const char* key) const {
  const Json::Value* value = Member(key);
  if (!value) return {};
  if (!value->isString()) {
    MarkTypeError();
    return {};
  }
  return value->asString();
}

int ClassroomFields::Integer(const char* key) const {
  const Json::Value* value = Member(key);
  if (!value) return 0;
  // isInt also accepts a real number with an integral value in int range: 3.0 reads as 3, while
  // 3.5, 3000000000 and "3" give 0 and set the mark. Without this test asInt could throw.
  if (!value->isInt()) {
    MarkTypeError();
    return 0;
  }
  return value->asInt();
}

int ClassroomFields::IntegerOrZero(const char* key) const {
  const Json::Value* value = Member(key);
  return value && value->isInt() ? value->asInt() : 0;
}

// Returns a usable view in each case, so calls can be chained: with no data key,
// Object("data").Text("type") gives an empty string and no mark. The view borrows the tree without
// keeping it alive, so it must not outlast the last copy of its message.
ClassroomFields ClassroomFields::Object(const char* key) const {
  const Json::Value* value = Member(key);
  if (!value) return ClassroomFields(nullptr, typeError_);
  if (!value->isObject()) {
    MarkTypeError();
    return ClassroomFields(nullptr, typeError_);
  }
  return ClassroomFields(value, typeError_);
}

// ---- Parsing ----------------------------------------------------------------------------------

std::optional<ClassroomMessage> ClassroomMessage::Parse(std::string_view utf8) {
  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  auto root = std::make_shared<Json::Value>();
  std::string errors;
  if (!reader->parse(utf8.data(), utf8.data() + utf8.size(), root.get(), &errors)) return std::nullopt;
  // Strict mode accepts an array as root, so text such as [1] parses but is turned away here.
  if (!root->isObject()) return std::nullopt;
  ClassroomMessage message;
  // fields_ keeps a raw pointer into the tree; as the tree lives on the heap behind a shared
  // pointer, copying or moving the message leaves it valid.
  message.root_ = std::move(root);
  message.typeError_ = std::make_shared<bool>(false);
  message.fields_ = ClassroomFields(message.root_.get(), message.typeError_);
  return message;
}

// ---- Building ---------------------------------------------------------------------------------

std::string ClassroomMessage::Write(const Json::Value& root) {
  Json::FastWriter writer;
  return writer.write(root);
}

namespace {

const char* OpenOrClose(bool open) { return open ? "open" : "close"; }

// Null for a value outside 0 to 2; ClassStateObject then leaves the state key out.
const char* StateWord(int classState) {
  switch (classState) {
    case 0:
      return "classbefore";
    case 1:
      return "classin";
    case 2:
      return "classover";
    default:
      return nullptr;
  }
}

Json::Value Card(const MemberCard& member) {
  Json::Value card(Json::objectValue);
  card["userid"] = member.userId;
  card["nickname"] = member.nickname;
  card["sex"] = member.sex;
  card["headimage"] = member.headImageUrl;
  return card;
}

}  // namespace

Json::Value ClassroomMessage::ClassStateObject(const ClassStateSnapshot& state) {
  Json::Value data(Json::objectValue);
  if (const char* word = StateWord(state.classState)) data["state"] = word;
  data["time"] = state.classClock;
  data["camerastate"] = OpenOrClose(state.cameraOn);
  data["questionseatstate"] = OpenOrClose(state.raiseHandMode);
  data["screensharestate"] = OpenOrClose(state.screenShareOn);
  if (state.speaker) data["nowspeaker"] = Card(*state.speaker);
  return data;
}

std::string ClassroomMessage::Heartbeat(const ClassStateSnapshot* state) {
  Json::Value root(Json::objectValue);
  root["type"] = "heartbeat";
  root["client"] = "pc";
  if (state) root["data"] = ClassStateObject(*state);
  return Write(root);
}

std::string ClassroomMessage::ClassInfo(const std::string& userId, const ClassStateSnapshot& state) {
  Json::Value root(Json::objectValue);
  root["type"] = "classinfo";
  root["userid"] = userId;
  root["data"] = ClassStateObject(state);
  return Write(root);
}

std::string ClassroomMessage::Native(const std::string& command, const std::string& userId) {
  Json::Value root(Json::objectValue);
  root["type"] = "native";
  root["data"]["type"] = command;
  root["data"]["userid"] = userId;
  return Write(root);
}

std::string ClassroomMessage::Online(const std::string& nickname, int sex, const std::string& headImage,
                                     bool textAllowed) {
  Json::Value root(Json::objectValue);
  root["type"] = "online";
  root["data"]["nickname"] = nickname;
  root["data"]["sex"] = sex;
  root["data"]["headimage"] = headImage;
  root["data"]["textstate"] = textAllowed ? "true" : "false";
  return Write(root);
}

std::string ClassroomMessage::Outline() {
  Json::Value root(Json::objectValue);
  root["type"] = "outline";
  return Write(root);
}

std::string ClassroomMessage::PushClass(const std::string& info, const std::string& nickname,
                                        const std::string& url) {
  Json::Value root(Json::objectValue);
  root["type"] = "pushclass";
  root["info"] = info;
  root["nickname"] = nickname;
  root["url"] = url;
  return Write(root);
}

// data is written as a JSON string even when it holds JSON itself: {"a":1} goes out with its
// quotes escaped, and a receiver must parse it a second time.
std::string ClassroomMessage::Web(const std::string& userId, const std::string& data) {
  Json::Value root(Json::objectValue);
  root["type"] = "web";
  if (!userId.empty()) root["userid"] = userId;
  root["data"] = data;
  return Write(root);
}

// type is a number here, while the command builders put a word under that key; calling Type() on a
// parsed chat line would give an empty string and mark a type error.
std::string ClassroomMessage::ChatLine(const std::string& nickname, int sex, const std::string& headImage,
                                       const std::string& content, int type) {
  Json::Value root(Json::objectValue);
  root["nickname"] = nickname;
  root["sex"] = sex;
  root["headimage"] = headImage;
  root["content"] = content;
  root["type"] = type;
  return Write(root);
}

void ClassroomMessage::Queue(const std::string& json, bool lastInBatch) {
  CustomMsgItem item;
  item.elem.set_data(json);
  item.lastInBatch = lastInBatch;
  g_messageManager.m_outCustomQueue.Push(std::move(item));
}
