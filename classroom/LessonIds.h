// The rules for page text that ends up in file names and stored lists: member identifiers and the
// lesson date.
#pragma once

#include <string>

namespace lesson_ids {

// [A-Za-z0-9_.@-]+ without "..": safe in a file name, in "studentname" of textconfig.ini (no ",",
// "=", "[" or line break) and in a path.
bool IsSafeId(const std::string& id);
// The file-name part for an identifier: the identifier itself when it is safe, else a hash of it
// ("id-" and 16 hex digits), so no page text ever forms a path.
std::string FileNameFor(const std::string& id);
// "YYYY-MM-DD" (digits and dashes in those places).
bool IsLessonDate(const std::string& date);
// The lesson's date: the course time up to its first blank; empty when it has none.
std::string DateOf(const std::string& courseTime);

}  // namespace lesson_ids
