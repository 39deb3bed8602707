// The lesson JSON, the identifiers and dates that become file names, the member table's duplicates
// and the course card: each read from outside input, so each case is a bad input too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/CourseCard.h"
#include "classroom/LessonIds.h"
#include "classroom/LessonParser.h"
#include "classroom/MemberTable.h"

namespace {

// Feeds good, malformed and wrongly typed data to the rules between outside input and the
// classroom, and pins what each gives back: a lesson entered, refused or stopped, a usable file
// name, a member table with one entry per user, a course card or none. The tests run tables of
// cases through direct calls and mostly print the offending input on failure, so a new rule often
// needs just a new row. The text below is the complete, valid lesson; the bad-input test uses
// short texts of its own. No state is shared between tests.
const char kLesson[] = R"({"code":"1","items":{
  "user":{"user_id":7,"id":"a_200","sig":"SIG","head_image":"h"},
  "course":{"lecture_id":42,"course_name":"数学","lecture_name":"第一讲","rest_time":300,"course_length":2700,
            "course_time":"2024-03-05 19:00","group_id":"G1",
            "t_list":[{"id":"t_100","name":"王老师","type":1,"sex":1,"alive":1},
                      {"id":"a_200","name":"李助教","type":2,"sex":0,"alive":0}],
            "s_list":[{"id":"s_300","name":"张三","sex":1,"alive":1,"head_img":"http://x/1.jpg"}]}}})";

TEST(LessonParser, ReadsTheLessonAndTheOwnRoleWhereverTheOwnEntryStands) {
  LessonData lesson;
  ASSERT_EQ(LessonParser::Result::Entered, LessonParser::Parse(kLesson, lesson));
  EXPECT_EQ(7, lesson.userNumber);
  EXPECT_EQ("a_200", lesson.ownId);
  EXPECT_EQ(42, lesson.lectureId);
  EXPECT_EQ(300, lesson.secondsToStart);
  EXPECT_EQ("2024-03-05 19:00", lesson.courseTime);
  ASSERT_EQ(2u, lesson.teachers.size());
  ASSERT_EQ(1u, lesson.students.size());
  EXPECT_EQ("http://x/1.jpg", lesson.students[0].headImage);
  // The assistant's entry comes after the teacher's: the role is the own entry's, not the order's.
  EXPECT_EQ(2, lesson.OwnRole());
  // OwnRole looks the id up at each call, so changing ownId is enough and no new parse is needed.
  // "s_300" is not in the teacher list and gives 3, while "t_100" has type 1 there.
  lesson.ownId = "s_300";
  EXPECT_EQ(3, lesson.OwnRole()) << "a student's own entry never raises the role";
  lesson.ownId = "t_100";
  EXPECT_EQ(1, lesson.OwnRole());
}

TEST(LessonParser, RefusesOrStopsOnBadInputAndReadsWrongTypesAsMissing) {
  // Two stages are told apart. A text that is no object, a code other than the string "1" or a
  // missing or null items is Refused; past that, a signature that is missing, empty or no string
  // gives NoSignature. The last row shows that unknown keys and trailing blanks do no harm.
  struct {
    const char* text;
    LessonParser::Result result;
  } cases[] = {
      {"", LessonParser::Result::Refused},
      {"not json", LessonParser::Result::Refused},
      {R"([1,2])", LessonParser::Result::Refused},
      {R"({"code":1,"items":{}})", LessonParser::Result::Refused},  // a number is no "1"
      {R"({"code":"0","items":{}})", LessonParser::Result::Refused},
      {R"({"code":"1"})", LessonParser::Result::Refused},
      {R"({"code":"1","items":null})", LessonParser::Result::Refused},
      {R"({"code":"1","items":{"user":{"id":"s_1"}}})", LessonParser::Result::NoSignature},
      {R"({"code":"1","items":{"user":{"id":"s_1","sig":5}}})", LessonParser::Result::NoSignature},
      {R"({"code":"1","items":{"user":{"id":"s_1","sig":""}}})", LessonParser::Result::NoSignature},
      {R"({"code":"1","items":{"user":{"id":"s_1","sig":"x"}}, "extra":[1]} )", LessonParser::Result::Entered},
  };
  for (const auto& c : cases) {
    // A fresh lesson for each case, so nothing read from an earlier row can carry over.
    LessonData lesson;
    EXPECT_EQ(c.result, LessonParser::Parse(c.text, lesson)) << c.text;
  }
  LessonData lesson;
  // Wrong types in the optional fields do not stop the lesson: with a code, an id and a signature
  // it is still entered.
  ASSERT_EQ(LessonParser::Result::Entered,
            LessonParser::Parse(R"({"code":"1","items":{"user":{"id":"s_1","sig":"x","user_id":"7"},
              "course":{"lecture_id":"42","rest_time":1.5,"course_time":7,"t_list":{"id":"t"},
                        "s_list":[{"id":5,"name":"n","sex":"1","alive":true},"junk"]}}})",
                                lesson));
  // Nothing is converted: the string "7" does not become 7, and a rest_time of 1.5 is not cut to 1
  // but read as 0.
  EXPECT_EQ(0, lesson.userNumber);
  EXPECT_EQ(0, lesson.lectureId);
  EXPECT_EQ(0, lesson.secondsToStart);
  EXPECT_EQ("", lesson.courseTime);
  EXPECT_TRUE(lesson.teachers.empty()) << "a t_list that is no array is an empty list";
  // Of the two entries, the object stays despite its bad fields and the string "junk" is dropped.
  ASSERT_EQ(1u, lesson.students.size()) << "entries that are no objects are skipped";
  EXPECT_EQ("", lesson.students[0].id);
  EXPECT_EQ(0, lesson.students[0].sex);
  EXPECT_EQ(0, lesson.students[0].alive);
}

TEST(LessonIds, IdentifiersAndDatesThatMayFormFileNames) {
  // The accepted ids use letters, digits and "_", ".", "@" or "-". A single dot is fine but two in
  // a row are not, and an empty id, a separator, a blank, a line break or a non-ASCII letter is
  // refused.
  struct {
    const char* id;
    bool safe;
  } ids[] = {{"s_300", true},  {"t_1.a@b-c", true}, {"", false},     {"..", false},     {"a..b", false},
             {"../etc", false}, {"a/b", false},    {"a,b", false},   {"a=b", false},    {"[x]", false},
             {"a\nb", false},  {"a b", false},     {"张三", false}};
  for (const auto& c : ids) {
    EXPECT_EQ(c.safe, lesson_ids::IsSafeId(c.id)) << c.id;
    // Unlike IsSafeId, this must give a usable name for every id here, the empty one included; an
    // id that is already safe stays unchanged, so its file can be recognised by it.
    const std::string name = lesson_ids::FileNameFor(c.id);
    EXPECT_TRUE(lesson_ids::IsSafeId(name)) << c.id << " -> " << name;
    if (c.safe) EXPECT_EQ(c.id, name);
  }
  EXPECT_EQ(lesson_ids::FileNameFor("../x"), lesson_ids::FileNameFor("../x")) << "a stable name";
  // One shared fallback name for all unsafe ids would let two users' files overwrite each other.
  EXPECT_NE(lesson_ids::FileNameFor("../x"), lesson_ids::FileNameFor("../y"));

  EXPECT_TRUE(lesson_ids::IsLessonDate("2024-03-05"));
  // The form is strict: a missing leading zero, other separators, one extra character or letters
  // in place of digits each fail.
  for (const char* bad : {"", "2024-3-05", "2024/03/05", "../../etc", "2024-03-05x", "abcd-ef-gh"})
    EXPECT_FALSE(lesson_ids::IsLessonDate(bad)) << bad;
  // The date is the part before the blank, so the time is cut off.
  EXPECT_EQ("2024-03-05", lesson_ids::DateOf("2024-03-05 19:00"));
  EXPECT_EQ("", lesson_ids::DateOf("2024-03-05")) << "no blank, no date";
}

std::vector<MemberInfo> Table(std::initializer_list<std::pair<const wchar_t*, bool>> members) {
  std::vector<MemberInfo> table;
  for (const auto& [id, online] : members) {
    MemberInfo member;
    member.userId = id;
    member.online = online;
    // The number is the entry's position, taken before it is added: a second "A" in third place is
    // named "A-2", which lets a test see which duplicate survived.
    member.nickname = std::wstring(id) + L"-" + std::to_wstring(table.size());
    table.push_back(member);
  }
  return table;
}

TEST(MemberTable, DuplicatesGoWhereverTheyStandTheFirstStaysAndOnlineIsMerged) {
  struct {
    std::vector<MemberInfo> table;
    std::vector<std::wstring> ids;
  } cases[] = {
      {Table({}), {}},
      {Table({{L"A", true}}), {L"A"}},
      {Table({{L"A", true}, {L"A", true}, {L"B", true}, {L"B", true}}), {L"A", L"B"}},
      {Table({{L"A", true}, {L"A", true}, {L"B", true}, {L"C", true}, {L"C", true}}), {L"A", L"B", L"C"}},
      // The first id unique: later duplicates still go.
      {Table({{L"A", true}, {L"B", true}, {L"B", true}, {L"C", true}, {L"B", true}}), {L"A", L"B", L"C"}},
  };
  for (auto& c : cases) {
    // Duplicates are removed in place, so the test works on a copy and keeps c.table for the size
    // comparison below.
    std::vector<MemberInfo> table = c.table;
    const bool removed = member_table::RemoveDuplicates(table);
    std::vector<std::wstring> ids;
    for (const MemberInfo& m : table) ids.push_back(m.userId.str());
    // The order is that of first appearance: A, B, B, C, B gives A, B, C.
    EXPECT_EQ(c.ids, ids);
    // The return value must be true exactly when the table became shorter, so an empty or
    // duplicate-free table gives false.
    EXPECT_EQ(removed, c.ids.size() != c.table.size());
  }
  // The kept entry "A-0" is offline and the dropped "A-2" is online, so the flag has to move from
  // the later entry to the first while the nickname does not.
  std::vector<MemberInfo> table = Table({{L"A", false}, {L"B", true}, {L"A", true}});
  member_table::RemoveDuplicates(table);
  ASSERT_EQ(2u, table.size());
  EXPECT_TRUE(table[0].online) << "a member online in any entry is online";
  EXPECT_EQ(L"A-0", table[0].nickname.str()) << "the first entry stays";
}

TEST(CourseCard, OnlyACardWithCodeOneAndItemsAndOnlyWebLinks) {
  const auto card = CourseCard::Parse(
      R"({"code":"1","items":{"title":"物理","intro":"入门","img":"http://p/1.jpg","url":"https://c/1"}})");
  ASSERT_TRUE(card);
  EXPECT_EQ(L"物理", card->title);
  EXPECT_EQ("http://p/1.jpg", card->imageUrl);
  EXPECT_EQ("https://c/1", card->courseUrl);
  // As with the lesson, the code must be the string "1", not the number, and items must be an
  // object: an array is refused even when empty.
  for (const char* bad : {"", "{", R"({"code":"1"})", R"({"code":"2","items":{}})", R"({"code":1,"items":{}})",
                          R"({"code":"1","items":[]})"})
    EXPECT_FALSE(CourseCard::Parse(bad)) << bad;
  // A link that is neither http nor https costs only the link: the card itself still parses, with
  // an empty courseUrl.
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x", ""}) {
    // The link is put into the JSON unescaped, so a new case must not contain a quote or a
    // backslash.
    const auto other = CourseCard::Parse(std::string(R"({"code":"1","items":{"url":")") + link + "\"}}");
    ASSERT_TRUE(other) << link;
    EXPECT_EQ("", other->courseUrl) << link;
  }
}

}  // namespace
