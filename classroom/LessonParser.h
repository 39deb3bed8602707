// The lesson JSON that the page hands over: parsed strictly from its bytes; a value of the wrong
// JSON type reads as missing (0, empty text, empty list).
#pragma once

#include <string>
#include <vector>

struct LessonMember {
  std::string id;
  std::string name;
  std::string headImage;
  int sex = 0;    // 0 female, otherwise male
  int alive = 0;  // 1 present in the classroom
  int type = 0;   // teachers' list only: 1 teacher, 2 assistant
};

struct LessonData {
  int userNumber = 0;  // user.user_id
  std::string ownId;   // user.id
  std::string signature;
  int lectureId = 0;
  std::string courseName;
  std::string lectureName;
  int secondsToStart = 0;  // rest_time
  int courseLength = 0;
  std::string courseTime;  // "<date> <time>"
  std::string groupId;
  std::vector<LessonMember> teachers;  // t_list
  std::vector<LessonMember> students;  // s_list

  // 1 teacher or 2 assistant when the own identifier is a teachers' entry of that type, else 3.
  int OwnRole() const;
};

class LessonParser {
 public:
  enum class Result {
    Entered,      // everything read
    NoSignature,  // user number and own identifier read, nothing else
    Refused,      // not JSON, code not "1", no items
  };

  // reason: why the text was refused (for the log), empty otherwise.
  static Result Parse(const std::string& text, LessonData& lesson, std::string* reason = nullptr);
};
