// Who counts as a teacher present in the class for the students' teacher-presence check.
#pragma once

#include <string>

// A member whose identifier begins with "t_" and who is online. ("t_" elsewhere in an identifier,
// as in "cat_3", names no teacher.)
inline bool CountsAsPresentTeacher(const std::string& identifier, bool online) {
  return online && identifier.rfind("t_", 0) == 0;
}
