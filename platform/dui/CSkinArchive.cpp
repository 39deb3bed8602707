#include "platform/dui/CSkinArchive.h"

#include <zip.h>

CSkinArchive::~CSkinArchive() { Close(); }

bool CSkinArchive::Open(const std::string& path) {
  Close();
  int error = 0;
  m_zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!m_zip) return false;
  m_path = path;
  return true;
}

void CSkinArchive::Close() {
  if (m_zip) zip_discard(m_zip);
  m_zip = nullptr;
  m_path.clear();
}

bool CSkinArchive::Read(const std::string& name, std::vector<unsigned char>& out) const {
  if (!m_zip) return false;
  std::string entry = name;
  while (entry.rfind("./", 0) == 0) entry.erase(0, 2);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(m_zip, entry.c_str(), ZIP_FL_ENC_UTF_8, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    if (zip_stat(m_zip, entry.c_str(), ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
  }
  zip_file_t* file = zip_fopen_index(m_zip, st.index, 0);
  if (!file) return false;
  out.resize(st.size);
  const zip_int64_t n = st.size ? zip_fread(file, out.data(), st.size) : 0;
  zip_fclose(file);
  if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
    out.clear();
    return false;
  }
  return true;
}
