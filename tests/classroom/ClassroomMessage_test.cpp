// The classroom message format: exact texts of the builders, the parser's answers to wrong types
// and missing keys, who a sender is, the page-text literal and the reassembly of page messages.
#include "classroom/ClassroomMessage.h"

#include <gtest/gtest.h>

#include "classroom/ClassroomSender.h"
#include "classroom/JsStringLiteral.h"
#include "classroom/WebReassembly.h"
#include "tests/classroom/LessonFixture.h"

namespace {

using namespace classroomtest;

ClassStateSnapshot Before() { return ClassStateSnapshot{}; }

// Each field shows up in the expected texts: classState 1 is written as "classin", and
// raiseHandMode as a questionseatstate of "open". Screen sharing stays off so that one text holds
// both "open" and "close".
ClassStateSnapshot InClassWithSpeaker() {
  ClassStateSnapshot s;
  s.classState = 1;
  s.classClock = 125;
  s.cameraOn = true;
  s.raiseHandMode = true;
  s.screenShareOn = false;
  s.speaker = MemberCard{"s_300", "Zhang", 1, "http://img/z.jpg"};
  return s;
}

TEST(ClassroomMessage, BuildersWriteTheExactTexts) {
  const ClassStateSnapshot before = Before();
  const ClassStateSnapshot in = InClassWithSpeaker();
  // The number 7 matches no known phase. The builder then leaves the state key out and writes the
  // rest as usual, so the receiver gets no false phase.
  ClassStateSnapshot unknownPhase;
  unknownPhase.classState = 7;
  // The texts are compared byte for byte, including the alphabetical key order and the closing
  // newline. Empty values are treated differently by each builder: Web leaves out an empty userid,
  // Native writes it as an empty string, and a heartbeat without a snapshot has no data key at
  // all.
  const struct {
    std::string built, expected;
  } cases[] = {
      {ClassroomMessage::Heartbeat(&before),
       "{\"client\":\"pc\",\"data\":{\"camerastate\":\"close\",\"questionseatstate\":\"close\",\"screensharestate\":"
       "\"close\",\"state\":\"classbefore\",\"time\":0},\"type\":\"heartbeat\"}\n"},
      {ClassroomMessage::Heartbeat(nullptr), "{\"client\":\"pc\",\"type\":\"heartbeat\"}\n"},
      {ClassroomMessage::Heartbeat(&unknownPhase),
       "{\"client\":\"pc\",\"data\":{\"camerastate\":\"close\",\"questionseatstate\":\"close\",\"screensharestate\":"
       "\"close\",\"time\":0},\"type\":\"heartbeat\"}\n"},
      {ClassroomMessage::ClassInfo("s_400", in),
       "{\"data\":{\"camerastate\":\"open\",\"nowspeaker\":{\"headimage\":\"http://img/z.jpg\",\"nickname\":\"Zhang\","
       "\"sex\":1,\"userid\":\"s_300\"},\"questionseatstate\":\"open\",\"screensharestate\":\"close\",\"state\":"
       "\"classin\",\"time\":125},\"type\":\"classinfo\",\"userid\":\"s_400\"}\n"},
      {ClassroomMessage::Native("opencamera", ""), "{\"data\":{\"type\":\"opencamera\",\"userid\":\"\"},\"type\":\"native\"}\n"},
      {ClassroomMessage::Native("openmic", "s_300"),
       "{\"data\":{\"type\":\"openmic\",\"userid\":\"s_300\"},\"type\":\"native\"}\n"},
      {ClassroomMessage::Online("Zhang", 1, "", false),
       "{\"data\":{\"headimage\":\"\",\"nickname\":\"Zhang\",\"sex\":1,\"textstate\":\"false\"},\"type\":\"online\"}\n"},
      {ClassroomMessage::Outline(), "{\"type\":\"outline\"}\n"},
      {ClassroomMessage::PushClass("{}", "Wang", "http://c/1"),
       "{\"info\":\"{}\",\"nickname\":\"Wang\",\"type\":\"pushclass\",\"url\":\"http://c/1\"}\n"},
      {ClassroomMessage::Web("", "state"), "{\"data\":\"state\",\"type\":\"web\"}\n"},
      {ClassroomMessage::Web("s_300", "state"), "{\"data\":\"state\",\"type\":\"web\",\"userid\":\"s_300\"}\n"},
      {ClassroomMessage::ChatLine("Li", 0, "", "/c[\"/p/a.png\"]", 3),
       "{\"content\":\"/c[\\\"/p/a.png\\\"]\",\"headimage\":\"\",\"nickname\":\"Li\",\"sex\":0,\"type\":3}\n"},
      // Non-ASCII goes out as \u escapes, which every JSON reader reads back to the same text.
      {ClassroomMessage::Outline() + ClassroomMessage::Native("bantext", "张"),
       "{\"type\":\"outline\"}\n{\"data\":{\"type\":\"bantext\",\"userid\":\"\\u5f20\"},\"type\":\"native\"}\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(ClassroomMessage, ParserRefusesWhatIsNotOneObjectAndGettersNeverThrow) {
  // Valid JSON is not enough. An array or a bare string at the top, a repeated key and text after
  // the closing brace are refused as well.
  for (const char* bad : {"", "not json", "[1,2]", "\"text\"", "{\"type\":\"native\"", "{\"a\":1,\"a\":2}",
                          "{\"type\":\"x\"} trailing"}) {
    EXPECT_FALSE(ClassroomMessage::Parse(bad).has_value()) << bad;
  }
  // Each text is parsed twice, once per getter, and typeError is expected if either read meets a
  // wrong type. A null or missing key gives the default without an error, while 1.5 read as an
  // integer is an error and gives 0 instead of being cut to 1.
  const struct {
    const char* text;
    const char* key;
    std::string expectText;
    int expectInteger;
    bool typeError;
  } cases[] = {
      {"{\"k\":\"v\"}", "k", "v", 0, true},  // Integer of a string is a type error
      {"{\"k\":5}", "k", "", 5, true},       // Text of an integer is a type error
      {"{\"k\":null}", "k", "", 0, false},
      {"{}", "k", "", 0, false},
      {"{\"k\":{\"x\":1}}", "k", "", 0, true},
      {"{\"k\":[1]}", "k", "", 0, true},
      {"{\"k\":1.5}", "k", "", 0, true},
  };
  for (const auto& c : cases) {
    auto text = ClassroomMessage::Parse(c.text);
    ASSERT_TRUE(text) << c.text;
    EXPECT_EQ(text->Root().Text(c.key), c.expectText) << c.text;
    auto number = ClassroomMessage::Parse(c.text);
    EXPECT_EQ(number->Root().Integer(c.key), c.expectInteger) << c.text;
    EXPECT_EQ(text->HasTypeError() || number->HasTypeError(), c.typeError) << c.text;
  }
  // IntegerOrZero is the lenient getter: a string gives 0 and no type error is recorded, so one
  // odd value does not cost the whole message.
  auto sex = ClassroomMessage::Parse("{\"data\":{\"sex\":\"1\"}}");
  EXPECT_EQ(sex->Root().Object("data").IntegerOrZero("sex"), 0);
  EXPECT_FALSE(sex->HasTypeError());
  // Asking for an object where there is a string gives something that can still be queried and has
  // no keys. Calls can therefore be chained without a check at each step, as long as HasTypeError
  // is asked before the values are used.
  auto nested = ClassroomMessage::Parse("{\"data\":\"x\"}");
  EXPECT_FALSE(nested->Root().Object("data").Has("type"));
  EXPECT_TRUE(nested->HasTypeError());
  // The bytes are read as received: escapes and UTF-8 give the same text.
  EXPECT_EQ(ClassroomMessage::Parse("{\"n\":\"\\u5f20\"}")->Root().Text("n"), "张");
  EXPECT_EQ(ClassroomMessage::Parse("{\"n\":\"张\"}")->Root().Text("n"), "张");
}

TEST(ClassroomSender, KindComesFromTheLessonRecordOnly) {
  // KindOf takes only an id and compares it with the lesson entered here, so the lesson has to be
  // set first. An id that differs in case or by a trailing space is a different member.
  EnterTestLesson(3, kStudent);
  EXPECT_EQ(KindOf(kTeacher), SenderKind::Teacher);
  EXPECT_EQ(KindOf(kAssistant), SenderKind::Assistant);
  EXPECT_EQ(KindOf(kStudent), SenderKind::Self);
  EXPECT_EQ(KindOf(kOtherStudent), SenderKind::Other);
  EXPECT_EQ(KindOf("T_100"), SenderKind::Other);  // byte-equal only
  EXPECT_EQ(KindOf("t_100 "), SenderKind::Other);
  EXPECT_EQ(KindOf(""), SenderKind::Other);
}

TEST(JsStringLiteral, PageTextStaysData) {
  // The literal is double-quoted, so a single quote passes unchanged while double quotes and
  // backslashes are escaped. The less-than sign is escaped so that page text cannot close a script
  // element, and a byte that is not valid UTF-8 becomes U+FFFD. The text with a nul needs its
  // length of 9 (3+1+4+1), or the string would end at the nul.
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "\"plain\""},
      {"it's \"quoted\"", "\"it's \\\"quoted\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"two\nlines\r\tend", "\"two\\nlines\\r\\tend\""},
      {"\xe2\x80\xa8 and \xe2\x80\xa9", "\"\\u2028 and \\u2029\""},
      {"</script><script>alert(1)</script>", "\"\\u003c/script>\\u003cscript>alert(1)\\u003c/script>\""},
      {"');alert(1);('", "\"');alert(1);('\""},
      {std::string("nul\0bell\x07", 9), "\"nul\\u0000bell\\u0007\""},
      {"上课", "\"上课\""},
      {"bad\xff", "\"bad\xef\xbf\xbd\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsStringLiteral(c.in), c.out) << c.in;
  EXPECT_EQ(CallFromNativeScript("x"), "window.callFromNative(\"x\");");
}

TEST(WebReassembly, PartsJoinInOrderWithinTheBounds) {
  // The joined text is compared only when the expected result is Complete, so it is left empty for
  // the other results.
  struct Part {
    int id, count, part;
    std::string data;
    WebReassembly::Result result;
    std::string joined;
  };
  using R = WebReassembly::Result;
  // In the id switch case, id 7 discards "old" and the return to id 6 discards "n", so the last
  // two parts give "o!" and not "old!". A repeated part replaces the earlier one, hence "yz". In
  // the size case "bb" goes one byte over the limit and the refusal also drops the stored first
  // part, which is why the following "b" is only Stored although it would have fitted.
  const struct {
    const char* name;
    std::vector<Part> parts;
  } cases[] = {
      {"out of order", {{1, 3, 3, "c", R::Stored, ""}, {1, 3, 1, "a", R::Stored, ""}, {1, 3, 2, "b", R::Complete, "abc"}}},
      {"duplicate counted once",
       {{2, 2, 1, "x", R::Stored, ""}, {2, 2, 1, "y", R::Stored, ""}, {2, 2, 2, "z", R::Complete, "yz"}}},
      {"one part", {{3, 1, 1, "whole", R::Complete, "whole"}}},
      {"out of range", {{4, 2, 0, "a", R::Refused, ""}, {4, 2, 3, "a", R::Refused, ""}, {4, 2, 1, "a", R::Stored, ""}}},
      {"count 0 and 300", {{5, 0, 1, "a", R::Refused, ""}, {5, 300, 1, "a", R::Refused, ""}}},
      {"id switch starts afresh",
       {{6, 2, 1, "old", R::Stored, ""}, {7, 2, 1, "n", R::Stored, ""}, {6, 2, 2, "!", R::Stored, ""},
        {6, 2, 1, "o", R::Complete, "o!"}}},
      {"same id again after completion", {{8, 1, 1, "a", R::Complete, "a"}, {8, 2, 2, "b", R::Stored, ""}}},
      {"joined size capped",
       {{9, 2, 1, std::string(WebReassembly::kMaxBytes - 1, 'a'), R::Stored, ""},
        {9, 2, 2, "bb", R::Refused, ""},
        {9, 2, 2, "b", R::Stored, ""}}},
  };
  for (const auto& c : cases) {
    // One buffer serves all parts of a case, since the cases are about what is kept between calls.
    // A new one for the next case keeps leftovers, such as the unfinished id 4, out of it.
    WebReassembly buffer;
    for (const Part& p : c.parts) {
      std::string joined;
      EXPECT_EQ(buffer.Add(p.id, p.count, p.part, p.data, &joined), p.result) << c.name << " part " << p.part;
      if (p.result == R::Complete) {
        EXPECT_EQ(joined, p.joined) << c.name;
      }
    }
  }
}

}  // namespace
