// The wire form of messages, the names that become topic levels, and the topic layout.
#include <gtest/gtest.h>

#include "platform/im/ImNames.h"

#include "platform/im/MessageCodec.h"
#include "platform/im/MqttTransport.h"
#include "platform/im/PictureStore.h"
#include "platform/im/imcore.h"

namespace {

using veko::im::MessageCodec;

TEST(MessageCodecTest, RoundTripKeepsIdTimestampAndElementsInOrder) {
  TIMMessage msg;
  msg.AddElem(TIMCustomElem(std::string("a\0b", 3)));
  msg.AddElem(TIMTextElem("{\"content\":\"中文\"}\n"));
  msg.AddElem(TIMCustomElem(""));
  const std::string wire = MessageCodec::Encode(msg, "abc-7", 1767139200, nullptr);
  const auto decoded = MessageCodec::Decode(wire);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->message.GetMsgId(), "abc-7");
  EXPECT_EQ(decoded->message.GetTimestamp(), 1767139200u);
  ASSERT_EQ(decoded->message.GetElemCount(), 3);
  EXPECT_EQ(static_cast<const TIMCustomElem*>(decoded->message.GetElem(0))->data(), std::string("a\0b", 3));
  EXPECT_EQ(static_cast<const TIMTextElem*>(decoded->message.GetElem(1))->content(), "{\"content\":\"中文\"}\n");
  EXPECT_EQ(static_cast<const TIMCustomElem*>(decoded->message.GetElem(2))->data(), "");
  EXPECT_TRUE(decoded->message.GetSender().empty()) << "the sender never travels in the payload";
}

TEST(MessageCodecTest, MalformedInputIsRejected) {
  TIMMessage msg;
  msg.AddElem(TIMTextElem("hello"));
  const std::string good = MessageCodec::Encode(msg, "id", 1, nullptr);
  std::string bad_version = good;
  bad_version[4] = 9;
  std::string bad_type = good;
  bad_type[4 + 1 + 4 + 2 + 8 + 4] = 3;
  std::string huge_count = good;
  huge_count[4 + 1 + 4 + 2 + 8 + 3] = 0x7F;
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"other magic", "XXXX" + good.substr(4)},
      {"other version", bad_version},
      {"truncated", good.substr(0, good.size() - 1)},
      {"trailing bytes", good + "x"},
      {"unknown element type", bad_type},
      {"element count past the data", huge_count},
  };
  ASSERT_TRUE(MessageCodec::Decode(good));
  for (const auto& [name, wire] : cases) EXPECT_FALSE(MessageCodec::Decode(wire)) << name;
}

TEST(MessageCodecTest, PictureExtensionsAreReducedToSafeOnes) {
  const std::pair<const char*, const char*> cases[] = {
      {"/tmp/a.png", "png"},  {"C:\\x\\b.JPG", "jpg"}, {"/tmp/a.tar.gz", "gz"}, {"/tmp/noext", ""},
      {"/tmp/dir.d/noext", ""}, {"/tmp/a.p/ng", ""},    {"/tmp/a.toolong", ""}, {"/tmp/a.p%g", ""},
      {"/tmp/a.", ""},
  };
  for (const auto& [path, ext] : cases) EXPECT_EQ(MessageCodec::SafeExtension(path), ext) << path;
}

TEST(ImNamesTest, IdentifiersMustStandRawInTopicsAndGroupIdsOnlyPrintable) {
  const struct {
    std::string name;
    bool identifier;
    bool group;
  } cases[] = {
      {"teacher_01", true, true},   {"用户", true, true},  {"a.b-c~d", true, true}, {"x$", true, true},
      {"@TGS#1", false, true},      {"a/b", false, true},  {"a+", false, true},     {"$SYS", false, true},
      {"", false, false},           {std::string(128, 'a'), true, true},  {std::string(129, 'a'), false, false},
      {"a\\b", true, true},        {std::string("a\nb"), false, false}, {std::string("a\0b", 3), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(veko::im::IsValidIdentifier(c.name), c.identifier) << c.name;
    EXPECT_EQ(veko::im::IsValidGroupId(c.name), c.group) << c.name;
  }
}

TEST(ImNamesTest, GroupIdsBecomeOneLiteralTopicLevel) {
  const std::pair<std::string, std::string> cases[] = {
      {"G1", "G1"},         {"@TGS#1", "@TGS%231"}, {"a/b", "a%2Fb"}, {"+", "%2B"},
      {"$SYS", "%24SYS"},   {"x$", "x$"},           {"50%", "50%25"}, {"组", "组"},
  };
  for (const auto& [group, level] : cases) {
    EXPECT_EQ(veko::im::EncodeTopicLevel(group), level);
    std::string back;
    ASSERT_TRUE(veko::im::DecodeTopicLevel(level, &back)) << level;
    EXPECT_EQ(back, group);
  }
  std::string out;
  for (const char* bad : {"%", "%2", "%zz", "a%G1"}) EXPECT_FALSE(veko::im::DecodeTopicLevel(bad, &out)) << bad;
}

TEST(MqttTopicTest, OnlyGroupTopicsWithOneSenderLevelParse) {
  using veko::im::MqttTransport;
  EXPECT_EQ(MqttTransport::GroupTopic("G1", "teacher"), "veko/g/G1/teacher");
  EXPECT_EQ(MqttTransport::GroupTopic("@TGS#1", "t"), "veko/g/@TGS%231/t");
  const struct {
    const char* topic;
    bool ok;
    const char* group;
    const char* sender;
  } cases[] = {
      {"veko/g/G1/teacher", true, "G1", "teacher"}, {"veko/g/G1/", false, "", ""},
      {"veko/g//teacher", false, "", ""},            {"veko/g/G1/a/b", false, "", ""},
      {"veko/s/teacher", false, "", ""},             {"other/g/G1/t", false, "", ""},
      {"veko/g/%40TGS%231/t", true, "@TGS#1", "t"},  {"veko/g/%4/t", false, "", ""},
  };
  for (const auto& c : cases) {
    std::string group, sender;
    EXPECT_EQ(MqttTransport::ParseTopic(c.topic, &group, &sender), c.ok) << c.topic;
    if (c.ok) {
      EXPECT_EQ(group, c.group);
      EXPECT_EQ(sender, c.sender);
    }
  }
}

TEST(PictureStoreTest, FileUrlsEscapeWhatAUrlCannotHold) {
  EXPECT_EQ(veko::im::PictureStore::FileUrl("/tmp/a b/图.png"), "file:///tmp/a%20b/%E5%9B%BE.png");
  EXPECT_EQ(veko::im::PictureStore::FileUrl("/tmp/x#1?.png"), "file:///tmp/x%231%3F.png");
}

}  // namespace
