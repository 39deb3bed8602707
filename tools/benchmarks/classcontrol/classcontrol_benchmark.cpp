// The lesson entry's reading of a lesson with 1,000 students (the strict parse into the lesson
// record, the member records with their picture file names, the de-duplication of the table)
// beside a bare jsoncpp parse of the same text. The ratio is printed at the end.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classroom/LessonIds.h"
#include "classroom/LessonParser.h"
#include "classroom/MemberTable.h"
#include "platform/win32/Utf8.h"
#include "tools/benchmarks/MedianRatio.h"

namespace {

// Two teachers and 1,000 students, 50 of them listed twice (as a page that lists a re-joined
// student again hands them over).
std::string Lesson() {
  std::string students;
  for (int i = 0; i < 1050; ++i) {
    const int n = i < 1000 ? i : i - 1000;
    if (i) students += ",";
    students += R"({"id":"s_)" + std::to_string(n) + R"(","name":"学生)" + std::to_string(n) +
                R"(","sex":)" + std::to_string(n % 2) + R"(,"alive":1,"head_img":"https://example.org/h/)" +
                std::to_string(n) + R"(.jpg"})";
  }
  return R"({"code":"1","items":{"user":{"user_id":9,"id":"t_100","sig":"x"},"course":{"lecture_id":42,)"
         R"("course_name":"数学","lecture_name":"第一讲","rest_time":-60,"course_length":2700,)"
         R"("course_time":"2024-03-05 19:00","group_id":"G1","t_list":[{"id":"t_100","name":"王老师","type":1,)"
         R"("sex":1,"alive":1},{"id":"a_200","name":"李助教","type":2,"sex":0,"alive":1}],"s_list":[)" +
         students + "]}}}";
}

const std::string& Text() {
  static const std::string text = Lesson();
  return text;
}

// A member record as the entry makes it; a head picture adds its (URL, file) to the downloads.
MemberInfo Record(const LessonMember& entry, std::vector<std::pair<std::string, std::string>>& downloads) {
  MemberInfo member;
  member.userId = Utf8::ToWide(entry.id).c_str();
  member.nickname = Utf8::ToWide(entry.name).c_str();
  member.headImageUrl = Utf8::ToWide(entry.headImage).c_str();
  member.platform = "pc";
  member.sex = entry.sex;
  member.online = entry.alive == 1;
  member.avatar = entry.sex ? L"man.png" : L"woman.png";
  if (!entry.headImage.empty()) downloads.emplace_back(entry.headImage, "./res/" + lesson_ids::FileNameFor(entry.id) + ".jpg");
  return member;
}

void BM_LessonEntryReading(benchmark::State& state) {
  for (auto _ : state) {
    LessonData lesson;
    if (LessonParser::Parse(Text(), lesson) != LessonParser::Result::Entered) state.SkipWithError("not entered");
    std::vector<MemberInfo> table;
    std::vector<std::pair<std::string, std::string>> downloads;
    table.reserve(lesson.teachers.size() + lesson.students.size());
    for (const LessonMember& entry : lesson.teachers) table.push_back(Record(entry, downloads));
    for (const LessonMember& entry : lesson.students) table.push_back(Record(entry, downloads));
    member_table::RemoveDuplicates(table);
    if (table.size() != 1002) state.SkipWithError("duplicates kept");
    benchmark::DoNotOptimize(table.data());
    benchmark::DoNotOptimize(downloads.data());
  }
}

void BM_BareJsoncppParse(benchmark::State& state) {
  for (auto _ : state) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    reader->parse(Text().data(), Text().data() + Text().size(), &root, &errors);
    benchmark::DoNotOptimize(root);
  }
}

}  // namespace

BENCHMARK(BM_LessonEntryReading)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareJsoncppParse)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  return bench::RunWithMedianRatio(argc, argv, "BM_LessonEntryReading", "BM_BareJsoncppParse",
                                   "lesson entry reading / bare jsoncpp parse, 1,000 students",
                                   "the entry's reading stays a small multiple of the parse");
}
