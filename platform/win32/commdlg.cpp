/*
 * Turns the caller's OPENFILENAMEW into a SaveDialogRequest, has the desktop backend run it and
 * copies the chosen path back. The caller's buffer is written only just before TRUE is returned.
 */
#include "platform/win32/commdlg.h"

#include <cwchar>
#include <string>

#include "platform/win32/DesktopBackend.h"

BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) {
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
  DesktopBackend* desktop = GetDesktopBackend();
  if (!desktop) return FALSE;
  SaveDialogRequest request;
  request.owner = ofn->hwndOwner;
  request.title = ofn->lpstrTitle ? ofn->lpstrTitle : L"";
  request.fileName = ofn->lpstrFile;
  request.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : L"";
  request.overwritePrompt = (ofn->Flags & OFN_OVERWRITEPROMPT) != 0;
  // L"Text\0*.txt\0" gives one pair; a description with no pattern after it ends the list and is
  // dropped.
  for (const wchar_t* p = ofn->lpstrFilter; p && *p;) {
    const std::wstring description = p;
    p += description.size() + 1;
    if (!*p) break;
    const std::wstring pattern = p;
    p += pattern.size() + 1;
    request.filters.emplace_back(description, pattern);
  }
  std::wstring path;
  if (desktop->RunSaveDialog(request, path) != 1 || path.empty()) return FALSE;
  const size_t slash = path.rfind(L'/');
  const size_t dot = path.rfind(L'.');
  // A dot before the last slash belongs to a folder: with "txt", "/a.b/c" becomes "/a.b/c.txt".
  if (!request.defaultExtension.empty() && (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)))
    path += L"." + request.defaultExtension;
  if (path.size() + 1 > ofn->nMaxFile) return FALSE;
  std::wmemcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  return TRUE;
}
