// The Save As dialog of a chat picture: fixed buffers for the default extension, the filter list
// and the file name around GetSaveFileNameW. Texts are cut to their buffers, always terminated;
// a filter list is cut only between whole pairs; the title is kept by the dialog itself.
#pragma once

#include <string>

#include "platform/win32/commdlg.h"

class CSaveFileDialog {
 public:
  CSaveFileDialog();
  CSaveFileDialog(const CSaveFileDialog&) = delete;
  CSaveFileDialog& operator=(const CSaveFileDialog&) = delete;

  // A leading dot is dropped (the dialog adds one itself).
  void SetDefExt(const wchar_t* extension);
  void SetFileName(const wchar_t* name);
  void SetFlags(DWORD flags) { m_ofn.Flags = flags; }
  // Pairs of description and pattern, each ended by a zero, the list by a second zero.
  void SetFilter(const wchar_t* filter);
  void SetOwner(HWND owner) { m_ofn.hwndOwner = owner; }
  void SetTitle(const wchar_t* title);
  INT_PTR DoModal();
  std::wstring GetPathName() const { return m_file; }

  const OPENFILENAMEW& Record() const { return m_ofn; }

 private:
  OPENFILENAMEW m_ofn;
  wchar_t m_defExt[64] = {};
  wchar_t m_filter[260] = {};
  wchar_t m_file[260] = {};
  std::wstring m_title;
};
