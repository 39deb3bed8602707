/*
 * Fills an OPENFILENAMEW record whose text pointers lead into the object's own members, then shows
 * the dialog. The setters go before DoModal; the chosen path comes back in the file buffer, which
 * GetPathName reads.
 */
#include "dialogs/CSaveFileDialog.h"

#include <cwchar>

CSaveFileDialog::CSaveFileDialog() {
  m_ofn.lStructSize = sizeof(OPENFILENAMEW);
  m_ofn.Flags = OFN_EXPLORER | OFN_EXTENSIONDIFFERENT | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  m_ofn.lpstrDefExt = m_defExt;
  m_ofn.lpstrFilter = m_filter;
  m_ofn.lpstrFile = m_file;
  m_ofn.nMaxFile = 260;
}

void CSaveFileDialog::SetDefExt(const wchar_t* extension) {
  if (extension && *extension == L'.') ++extension;
  // wcsncpy adds no zero when the text fills the whole count, so the last place is set by hand.
  std::wcsncpy(m_defExt, extension ? extension : L"", 63);
  m_defExt[63] = 0;
}

void CSaveFileDialog::SetFileName(const wchar_t* name) {
  std::wcsncpy(m_file, name ? name : L"", 259);
  m_file[259] = 0;
}

void CSaveFileDialog::SetFilter(const wchar_t* filter) {
  std::wmemset(m_filter, 0, 260);
  size_t used = 0;
  for (const wchar_t* p = filter; p && *p;) {
    const size_t description = std::wcslen(p);
    const wchar_t* pattern = p + description + 1;
    const size_t patternLength = std::wcslen(pattern);
    // For "PNG" and "*.png" the pair takes 3 + 1 + 5 + 1 = 10 characters, and 11 must be free.
    const size_t pair = description + 1 + patternLength + 1;
    if (!*pattern || used + pair + 1 > 260) break;  // whole pairs only, room for the closing zero
    std::wmemcpy(m_filter + used, p, pair);
    used += pair;
    p = pattern + patternLength + 1;
  }
}

void CSaveFileDialog::SetTitle(const wchar_t* title) {
  m_title = title ? title : L"";
  m_ofn.lpstrTitle = m_title.c_str();
}

INT_PTR CSaveFileDialog::DoModal() { return GetSaveFileNameW(&m_ofn); }
