// The wire form of messages, the names that become topic levels, and the topic layout.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>

#include "platform/im/Envelope.h"
#include "platform/im/ImNames.h"
#include "platform/im/WireFormat.h"

#include "platform/im/MessageCodec.h"
#include "platform/im/MqttTransport.h"
#include "platform/im/PictureStore.h"
#include "platform/im/imcore.h"
#include "tests/im/ImTestClient.h"

namespace {

using veko::im::MessageCodec;

// Decode must return what Encode was given: the id and timestamp passed beside the message, and
// the elements by position, type and bytes.
TEST(MessageCodecTest, RoundTripKeepsIdTimestampAndElementsInOrder) {
  TIMMessage msg;
  // The explicit length of 3 keeps the zero byte in the string, since a plain literal would end at
  // "a". It comes back whole only if the codec works by stored length and not by terminator.
  msg.AddElem(TIMCustomElem(std::string("a\0b", 3)));
  msg.AddElem(TIMTextElem("{\"content\":\"中文\"}\n"));
  // An element without data still counts: the decoded message must have three elements, not two.
  msg.AddElem(TIMCustomElem(""));
  const std::string wire = MessageCodec::Encode(msg, "abc-7", 1767139200, nullptr);
  const auto decoded = MessageCodec::Decode(wire);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->message.GetMsgId(), "abc-7");
  EXPECT_EQ(decoded->message.GetTimestamp(), 1767139200u);
  ASSERT_EQ(decoded->message.GetElemCount(), 3);
  // The static casts rest on the order of the AddElem calls above (custom, text, custom), so a
  // change to that order has to be made here too.
  EXPECT_EQ(static_cast<const TIMCustomElem*>(decoded->message.GetElem(0))->data(), std::string("a\0b", 3));
  EXPECT_EQ(static_cast<const TIMTextElem*>(decoded->message.GetElem(1))->content(), "{\"content\":\"中文\"}\n");
  EXPECT_EQ(static_cast<const TIMCustomElem*>(decoded->message.GetElem(2))->data(), "");
  EXPECT_TRUE(decoded->message.GetSender().empty()) << "the sender never travels in the payload";
}

// Every case but the empty one alters a message that Decode accepts, in one place, so a refusal
// can be put down to that one change.
TEST(MessageCodecTest, MalformedInputIsRejected) {
  TIMMessage msg;
  msg.AddElem(TIMTextElem("hello"));
  const std::string good = MessageCodec::Encode(msg, "id", 1, nullptr);
  std::string bad_version = good;
  // The version is the byte right after the four bytes of magic.
  bad_version[4] = 9;
  std::string bad_type = good;
  // The sum walks the layout: magic 4, version 1, id length 4, the id "id" 2, timestamp 8, element
  // count 4. That makes 23, the index of the first element's type byte. A longer id in the Encode
  // call above would shift this index and the next one.
  bad_type[4 + 1 + 4 + 2 + 8 + 4] = 3;
  std::string huge_count = good;
  // Index 22 is the last byte of the element count. With 0x7F there the count is at least 127 in
  // either byte order, while the data holds a single element.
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
  // The unaltered message has to pass first; otherwise a Decode that refuses everything would
  // satisfy the loop below.
  ASSERT_TRUE(MessageCodec::Decode(good));
  for (const auto& [name, wire] : cases) EXPECT_FALSE(MessageCodec::Decode(wire)) << name;
}

// The extension comes from the last path component alone, lower-cased: "/tmp/a.p/ng" gives nothing
// because its dot belongs to a folder. An extension that is too long or holds a character such as
// '%' is dropped whole, not shortened or escaped.
TEST(MessageCodecTest, PictureExtensionsAreReducedToSafeOnes) {
  const std::pair<const char*, const char*> cases[] = {
      {"/tmp/a.png", "png"},  {"C:\\x\\b.JPG", "jpg"}, {"/tmp/a.tar.gz", "gz"}, {"/tmp/noext", ""},
      {"/tmp/dir.d/noext", ""}, {"/tmp/a.p/ng", ""},    {"/tmp/a.toolong", ""}, {"/tmp/a.p%g", ""},
      {"/tmp/a.", ""},
  };
  for (const auto& [path, ext] : cases) EXPECT_EQ(MessageCodec::SafeExtension(path), ext) << path;
}

// The length bound is 128 for both kinds of name: 128 letters pass and 129 fail. A '$' matters
// only in front, so "x$" is an identifier and "$SYS" is not, though both may be group ids. Control
// characters and the empty name fail both checks.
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

// Escaping is what lets a group id hold '/', '+' or '#', which MQTT reads as a level separator and
// wildcards. '%' is escaped as well, because otherwise a group literally named "%2B" would decode
// to "+".
TEST(ImNamesTest, GroupIdsBecomeOneLiteralTopicLevel) {
  const std::pair<std::string, std::string> cases[] = {
      {"G1", "G1"},         {"@TGS#1", "@TGS%231"}, {"a/b", "a%2Fb"}, {"+", "%2B"},
      {"$SYS", "%24SYS"},   {"x$", "x$"},           {"50%", "50%25"}, {"组", "组"},
  };
  for (const auto& [group, level] : cases) {
    EXPECT_EQ(veko::im::EncodeTopicLevel(group), level);
    std::string back;
    // Decoding must undo encoding exactly, or a message would be filed under another group than
    // the one it was sent to.
    ASSERT_TRUE(veko::im::DecodeTopicLevel(level, &back)) << level;
    EXPECT_EQ(back, group);
  }
  std::string out;
  // A '%' needs two hex digits after it; a cut-off or non-hex escape fails the whole level and is
  // not taken literally.
  for (const char* bad : {"%", "%2", "%zz", "a%G1"}) EXPECT_FALSE(veko::im::DecodeTopicLevel(bad, &out)) << bad;
}

// A topic parses only as veko/g/<group>/<sender> with both levels filled and nothing after the
// sender. The group is unescaped on the way in, even where GroupTopic would not have escaped:
// "%40TGS%231" gives "@TGS#1", although '@' is written raw when sending.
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
    // The outputs are compared only after a successful parse; callers should not read them after a
    // false return.
    if (c.ok) {
      EXPECT_EQ(group, c.group);
      EXPECT_EQ(sender, c.sender);
    }
  }
}

// The send cap holds on receipt: a hand-made message with a picture one byte over it is refused.
TEST(MessageCodecTest, APictureOverTheSendCapIsRefusedOnReceipt) {
  // Writes the fields in wire order: magic, version 1, id, timestamp, a count of one, then an
  // image element made of its extension and its bytes. Building it by hand allows a size above the
  // cap without going through Encode.
  auto wire = [](std::size_t picture_bytes) {
    std::string out("VKIM", 4);
    veko::im::ByteWriter w(out);
    w.U8(1);
    w.Bytes("id");
    w.U64(1);
    w.U32(1);
    w.U8(kElemImage);
    w.Bytes("png");
    w.Bytes(std::string(picture_bytes, 'p'));
    return out;
  };
  // The cap is inclusive: exactly kMaxPictureBytes passes and one more byte fails.
  ASSERT_TRUE(MessageCodec::Decode(wire(MessageCodec::kMaxPictureBytes)));
  EXPECT_FALSE(MessageCodec::Decode(wire(MessageCodec::kMaxPictureBytes + 1)));
}

// The comparison covers every field for every kind, so a field that a kind does not use must also
// come back as the factory left it.
TEST(EnvelopeTest, EveryKindRoundTrips) {
  using veko::im::Envelope;
  const Envelope cases[] = {
      Envelope::Data("s1", 7, "content"),
      Envelope::Repair("teacher", "s2", 3, 9),
      Envelope::Gone("s3", 1, 1),
      Envelope::Tail("s4", 0, true),
      Envelope::Tail("s5", 42, false),
  };
  for (const Envelope& e : cases) {
    const auto back = Envelope::Decode(e.Encode());
    ASSERT_TRUE(back) << static_cast<int>(e.kind);
    EXPECT_EQ(back->kind, e.kind);
    EXPECT_EQ(back->session, e.session);
    EXPECT_EQ(back->seq, e.seq);
    EXPECT_EQ(back->content, e.content);
    EXPECT_EQ(back->target, e.target);
    EXPECT_EQ(back->target_session, e.target_session);
    EXPECT_EQ(back->first, e.first);
    EXPECT_EQ(back->last, e.last);
    EXPECT_EQ(back->ask, e.ask);
    EXPECT_FALSE(back->resent);
  }
  std::string resent = Envelope::Data("s1", 7, "content").Encode();
  // MarkResent edits the encoded packet in place, so a stored packet can be sent again without
  // being rebuilt. Only the flag may change: number and content must still decode as before.
  Envelope::MarkResent(&resent);
  const auto copy = Envelope::Decode(resent);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->resent);
  EXPECT_EQ(copy->seq, 7u);
  EXPECT_EQ(copy->content, "content");
}

// Any group member can publish anything on its own topic: what is no well-formed envelope, or
// names an impossible range or target, is refused.
TEST(EnvelopeTest, HostilePacketsAreRefused) {
  using veko::im::Envelope;
  const std::string data = Envelope::Data("s", 1, "x").Encode();
  std::string bad_kind = data;
  // Byte 4 is the version and byte 5 the kind, right after four leading bytes.
  bad_kind[5] = 9;
  std::string bad_version = data;
  bad_version[4] = 2;
  // The factories and Encode build impossible envelopes without complaint, so the limits are held
  // by Decode. Ranges include both ends: 1 to kMaxRange + 1 is one number more than allowed, and 5
  // to 4 is empty.
  const std::pair<const char*, std::string> cases[] = {
      {"truncated", data.substr(0, data.size() - 1)},
      {"trailing bytes", data + "x"},
      {"unknown kind", bad_kind},
      {"other version", bad_version},
      {"number 0", Envelope::Data("s", 0, "x").Encode()},
      {"no session", Envelope::Data("", 1, "x").Encode()},
      {"session too long", Envelope::Data(std::string(65, 's'), 1, "x").Encode()},
      {"range backwards", Envelope::Repair("t", "s", 5, 4).Encode()},
      {"range from 0", Envelope::Gone("s", 0, 4).Encode()},
      {"range too wide", Envelope::Repair("t", "s", 1, Envelope::kMaxRange + 1).Encode()},
      {"target with a wildcard", Envelope::Repair("a/#", "s", 1, 2).Encode()},
      {"ask flag of 2", [] {
         std::string t = Envelope::Tail("s", 1, true).Encode();
         // The ask flag is the last byte of a tail packet; 2 must be refused and not read as true.
         t.back() = 2;
         return t;
       }()},
  };
  for (const auto& [name, wire] : cases) EXPECT_FALSE(Envelope::Decode(wire)) << name;
}

// Slashes stay as separators, while spaces, '#', '?' and each UTF-8 byte outside ASCII are
// percent-escaped. An unescaped '#' or '?' would end the path early.
TEST(PictureStoreTest, FileUrlsEscapeWhatAUrlCannotHold) {
  EXPECT_EQ(veko::im::PictureStore::FileUrl("/tmp/a b/图.png"), "file:///tmp/a%20b/%E5%9B%BE.png");
  EXPECT_EQ(veko::im::PictureStore::FileUrl("/tmp/x#1?.png"), "file:///tmp/x%231%3F.png");
}

class PictureStoreFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = imtest::FreshTestFolder("impics");
    store_.SetFolder(folder_.string());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Sets the age after the content, because writing would reset the modification time. The unnamed
  // stream is closed at the end of its own statement, so nothing is flushed after the time is set.
  void MakeFile(const std::string& name, std::size_t bytes, int days_old) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * days_old);
    std::filesystem::last_write_time(path, when);
  }

  std::filesystem::path folder_;
  veko::im::PictureStore store_;
};

// A group member cannot fill the disk: each sender's bytes are bounded, and so are all together.
TEST_F(PictureStoreFolderTest, QuotasPerSenderAndInAll) {
  veko::im::ImLimits limits;
  limits.picture_bytes_per_sender = 250;
  limits.picture_bytes_total = 400;
  store_.SetLimits(limits);
  using R = veko::im::PictureStore::Refusal;
  // The rows build on each other. Sender a reaches 200, and 100 more would pass 250. b's 150
  // brings the total to 350; its next 100 fits its own 250 but would make 450. c's 50 fills the
  // 400 exactly, so one further byte fails. Refused saves must not count, or c's 50 would not fit.
  const struct {
    const char* sender;
    std::size_t bytes;
    R expected;
  } cases[] = {
      {"a", 100, R::None},        {"a", 100, R::None},  {"a", 100, R::SenderQuota}, {"b", 150, R::None},
      {"b", 100, R::TotalQuota},  {"c", 50, R::None},   {"c", 1, R::TotalQuota},
  };
  for (const auto& c : cases) {
    // Starts from a value no row expects, so Save has to set it on success as well as on refusal.
    R refusal = R::WriteFailed;
    const std::string url = store_.Save(c.sender, std::string(c.bytes, 'p'), "png", &refusal);
    EXPECT_EQ(refusal, c.expected) << c.sender << " " << c.bytes;
    EXPECT_EQ(url.empty(), c.expected != R::None);
  }
}

// At start the store removes its own old files and counts the rest toward the total; what is not
// its own, and what a link points at, is left alone.
TEST_F(PictureStoreFolderTest, CleaningAtStartRemovesOnlyItsOwnOldFiles) {
  veko::im::ImLimits limits;
  limits.picture_max_age = std::chrono::hours(72);
  limits.picture_bytes_total = 1000;
  store_.SetLimits(limits);
  MakeFile("pic_old_1.png", 10, 5);
  MakeFile("pic_fresh_1.png", 900, 1);
  MakeFile("notes.txt", 10, 30);
  // The target lies beside the folder, out of reach of the removal in TearDown.
  const auto outside = folder_.parent_path() / (folder_.filename().string() + "_target.png");
  std::ofstream(outside) << "keep";
  // Nine days is past the 72-hour limit, so a cleaner that followed the link would see an old file
  // under a "pic_" name.
  std::filesystem::last_write_time(outside, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 9));
  std::filesystem::create_symlink(outside, folder_ / "pic_link.png");

  // Only the five-day-old picture counts as removed; the text file is older still but lacks the
  // store's name pattern.
  EXPECT_EQ(store_.CleanOld(), 1);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "pic_old_1.png"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "pic_fresh_1.png"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(outside));
  veko::im::PictureStore::Refusal refusal{};
  // 900 + 200 passes the total of 1000 although this sender has saved nothing yet, so the refusal
  // comes from files found at start.
  EXPECT_TRUE(store_.Save("a", std::string(200, 'p'), "png", &refusal).empty()) << "the kept 900 bytes count";
  EXPECT_EQ(refusal, veko::im::PictureStore::Refusal::TotalQuota);
  std::filesystem::remove(outside);
}

}  // namespace
