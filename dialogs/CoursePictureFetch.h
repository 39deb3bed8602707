// The picture of a course card (a pushed course on the students' side, the promotion card on the
// teacher's): fetched from an http or https URL with a 10 s bound and a 5 MB cap into a file of its
// own in the program's res/ folder, kept only when it decodes as a picture. Blocks: call it from a
// worker thread.
#pragma once

#include <cstdint>
#include <string>

namespace course_picture {

constexpr long kTimeoutSeconds = 10;
constexpr std::int64_t kMaxBytes = 5 << 20;

// The fetched file's name relative to the program folder ("./res/course-<seconds>-<n>.jpg"), or
// empty when nothing usable came (no file is left behind then). folder: the res/ folder.
std::wstring Fetch(const std::string& url, const std::wstring& resFolder);

// Removes a file that Fetch made (a relative name as it returned it); other names are left alone.
void Remove(const std::wstring& name, const std::wstring& programFolder);

}  // namespace course_picture
