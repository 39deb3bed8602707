// The chat bans of the lessons of one date, kept in <program folder>config/<date>/textconfig.ini
// (an INI file that earlier clients wrote too):
//   [config]      lecturecount = number of lesson sections
//   [lectureNNN]  lectureid = the lesson; studentname = the muted ids joined by ","; studentcount
// Identifiers are compared whole; only identifiers of the id pattern are ever written, so a stored
// list always splits back into the ids it was made of. Main thread (the file is not locked).
#pragma once

#include <string>
#include <vector>

class TextBanStore {
 public:
  // The most characters of "studentname" that are read.
  static constexpr size_t kMaxListLength = 10240;

  TextBanStore(std::wstring file, int lectureId);

  // The muted ids of this lesson; none when the file, the section or the list is missing.
  std::vector<std::string> Load() const;
  // True when the file now lists id for this lesson (it was written or was there already).
  bool Add(const std::string& id);
  // True when the file no longer lists id for this lesson.
  bool Remove(const std::string& id);

  const std::wstring& File() const { return file_; }

 private:
  // The section number (1 ... lecturecount) of this lesson, 0 when none.
  int FindSection() const;
  std::wstring SectionName(int number) const;
  // The list of a section; false when it fills the read limit (it may hold more than was read).
  bool ReadList(int section, std::vector<std::string>& ids) const;
  bool WriteList(int section, const std::vector<std::string>& ids);
  bool Write(const std::wstring& section, const wchar_t* key, const std::wstring& value);

  std::wstring file_;
  int lectureId_;
};
