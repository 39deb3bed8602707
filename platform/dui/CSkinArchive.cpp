/*
 * Opens a zip read-only through libzip and copies single entries into memory, with one size bound
 * for the whole archive and another for each entry. Open stores the handle and path only once the
 * directory has passed the total check, so a failed Open leaves the object closed. Read then works
 * on that handle and writes a debug line when a bound or memory stops it.
 */
#include "platform/dui/CSkinArchive.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/win32/synchapi.h"

namespace {

void LogRefusal(const std::string& archive, const std::string& entry, const char* why) {
  char line[512];
  std::snprintf(line, sizeof line, "skin archive %s: %s%s%s\n", archive.c_str(), entry.c_str(),
                entry.empty() ? "" : ": ", why);
  OutputDebugStringA(line);
}

}  // namespace

CSkinArchive::~CSkinArchive() { Close(); }

bool CSkinArchive::Open(const std::string& path) {
  Close();
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!z) return false;
  // The directory's sizes are only claims: a total above the bound refuses the archive before any
  // entry is read; each entry is still bounded while it is read.
  zip_uint64_t total = 0;
  const zip_int64_t count = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
      // Each claim is capped at one past the bound before it is added, and the sum is tested after
      // every entry, so huge claimed sizes cannot wrap the 64-bit total.
      total += std::min<zip_uint64_t>(st.size, kMaxArchiveBytes + 1);
    }
    if (total > kMaxArchiveBytes) {
      LogRefusal(path, {}, "refused: its entries add up to more than the bound");
      zip_discard(z);
      return false;
    }
  }
  m_zip = z;
  m_path = path;
  return true;
}

void CSkinArchive::Close() {
  if (m_zip) zip_discard(m_zip);
  m_zip = nullptr;
  m_path.clear();
}

bool CSkinArchive::Read(const std::string& name, std::vector<unsigned char>& out) const {
  out.clear();
  if (!m_zip) return false;
  std::string entry = name;
  while (entry.rfind("./", 0) == 0) entry.erase(0, 2);
  zip_int64_t index = zip_name_locate(m_zip, entry.c_str(), ZIP_FL_ENC_UTF_8);
  // An exact match wins; only when there is none may the name differ in case.
  if (index < 0) index = zip_name_locate(m_zip, entry.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return false;
  zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
  if (!file) return false;
  // The claimed size is never used to allocate: the entry grows as its bytes arrive.
  bool ok = true;
  try {
    unsigned char chunk[64 * 1024];
    for (;;) {
      const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      // Tested before the chunk is appended, so out never grows past the bound; an entry of
      // exactly 64 MiB still passes.
      if (out.size() + static_cast<size_t>(n) > kMaxEntryBytes) {
        LogRefusal(m_path, entry, "refused: larger than the bound for one entry");
        ok = false;
        break;
      }
      out.insert(out.end(), chunk, chunk + n);
    }
  } catch (const std::bad_alloc&) {
    LogRefusal(m_path, entry, "refused: out of memory");
    ok = false;
  }
  zip_fclose(file);
  // The caller gets the whole entry or an empty buffer, never the part read before a failure.
  if (!ok) out.clear();
  return ok;
}
