/*
 * Reads and edits one lesson's list of muted ids in an INI file. FindSection looks the lesson up
 * by its id, ReadList and Split turn the stored text into ids, and Join and WriteList put it back.
 * Nothing is cached: Load, Add and Remove read the file afresh. An edit rewrites the whole list,
 * so a list that may have been cut off on reading is never written back.
 */
#include "classroom/TextBanStore.h"

#include <algorithm>
#include <cwchar>

#include "app/Log.h"
#include "app/text/TextConversions.h"
#include "classroom/LessonIds.h"
#include "platform/win32/profileapi.h"

namespace {

constexpr wchar_t kCountSection[] = L"config";
constexpr wchar_t kCountKey[] = L"lecturecount";

// Empty pieces are dropped: "a,,b" gives a and b, and an empty list gives no ids. With "a,b" the
// second search finds no comma, takes the size 3 instead, and at becomes 4, which ends the loop.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> ids;
  size_t at = 0;
  while (at <= list.size()) {
    const size_t comma = std::min(list.find(',', at), list.size());
    if (comma > at) ids.push_back(list.substr(at, comma - at));
    at = comma + 1;
  }
  return ids;
}

std::string Join(const std::vector<std::string>& ids) {
  std::string list;
  for (const std::string& id : ids) list += (list.empty() ? "" : ",") + id;
  return list;
}

void LogRefusedId(const char* what, const std::string& id) {
  const std::wstring line = L"TextBanStore: " + WidenString(what) + L" refused for the id \"" + WidenString(id) + L"\"";
  WriteLog(line.c_str(), 1);
}

}  // namespace

TextBanStore::TextBanStore(std::wstring file, int lectureId) : file_(std::move(file)), lectureId_(lectureId) {}

std::wstring TextBanStore::SectionName(int number) const {
  wchar_t name[32];
  // Pads to three digits: 7 gives lecture007, while 1000 gives lecture1000.
  std::swprintf(name, 32, L"lecture%003d", number);
  return name;
}

int TextBanStore::FindSection() const {
  const int count = static_cast<int>(GetPrivateProfileIntW(kCountSection, kCountKey, 0, file_.c_str()));
  for (int n = 1; n <= count; ++n) {
    if (static_cast<int>(GetPrivateProfileIntW(SectionName(n).c_str(), L"lectureid", 0, file_.c_str())) == lectureId_)
      return n;
  }
  return 0;
}

bool TextBanStore::ReadList(int section, std::vector<std::string>& ids) const {
  std::wstring buffer(kMaxListLength + 1, L'\0');
  const DWORD length = GetPrivateProfileStringW(SectionName(section).c_str(), L"studentname", L"", buffer.data(),
                                                static_cast<DWORD>(buffer.size()), file_.c_str());
  buffer.resize(length);
  ids = Split(NarrowString(buffer));
  // The buffer holds 10241 characters with the terminator, so a longer list is cut to 10240. That
  // length therefore means possibly incomplete, even when the list fits exactly.
  return length < kMaxListLength;
}

bool TextBanStore::Write(const std::wstring& section, const wchar_t* key, const std::wstring& value) {
  if (WritePrivateProfileStringW(section.c_str(), key, value.c_str(), file_.c_str())) return true;
  const std::wstring line = L"TextBanStore: cannot write " + std::wstring(key) + L" of [" + section + L"] in " + file_;
  WriteLog(line.c_str(), 1);
  return false;
}

bool TextBanStore::WriteList(int section, const std::vector<std::string>& ids) {
  const std::wstring name = SectionName(section);
  return Write(name, L"studentname", WidenString(Join(ids))) &&
         Write(name, L"studentcount", std::to_wstring(ids.size()));
}

std::vector<std::string> TextBanStore::Load() const {
  std::vector<std::string> ids;
  if (const int section = FindSection()) ReadList(section, ids);
  return ids;
}

bool TextBanStore::Add(const std::string& id) {
  if (!lesson_ids::IsSafeId(id)) {
    LogRefusedId("ban", id);
    return false;
  }
  int section = FindSection();
  if (section == 0) {
    const int count = static_cast<int>(GetPrivateProfileIntW(kCountSection, kCountKey, 0, file_.c_str()));
    section = std::max(count, 0) + 1;
    // The count is written last: until then FindSection does not look at the new section, so after
    // a failed write the next Add uses the same number again. With a count of 2 the new section is
    // lecture003.
    return Write(SectionName(section), L"lectureid", std::to_wstring(lectureId_)) && WriteList(section, {id}) &&
           Write(kCountSection, kCountKey, std::to_wstring(section));
  }
  std::vector<std::string> ids;
  if (!ReadList(section, ids)) {
    LogRefusedId("ban (the stored list is full)", id);
    return false;
  }
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) return true;
  ids.push_back(id);
  return WriteList(section, ids);
}

bool TextBanStore::Remove(const std::string& id) {
  const int section = FindSection();
  if (section == 0) return true;
  std::vector<std::string> ids;
  const bool whole = ReadList(section, ids);
  const auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) return true;
  // Rewriting a cut-off list would also lift the bans of the ids that were not read.
  if (!whole) {
    LogRefusedId("lifting a ban (the stored list is full)", id);
    return false;
  }
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  return WriteList(section, ids);
}
